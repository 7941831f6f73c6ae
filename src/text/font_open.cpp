// Opening fonts: the file checks, then the core's load with the library-wide
// state held, then the one placement every layout draws with.
#include <cstdio>
#include <new>

#include "fontfile/font_records.h"
#include "paths/utf8_path.h"
#include "text/core_path.h"
#include "text/font_check.h"
#include "text/font_data.h"
#include "text/font_paths.h"

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

const shpoint3 kOrigin(0.0, 0.0, 0.0);

// The -1 fills the offset field, since these failures belong to no place in the file's bytes.
Error Fail(ErrorCode code, const std::string& message) { return Error{code, message, -1}; }

Error OutOfMemory() { return Fail(ErrorCode::kOutOfMemory, "out of memory while loading a font"); }

// Unit height, no rotation: with the identity text matrix this places
// nothing, so the engines draw in font units from where the pen is put.
void PlaceInFontUnits(SHGeneralFont& f) {
    f.SetFontMetrics(0.0, 1.0, kOrigin, 1.0, 0.0, 0, nullptr, 0.0, nullptr, nullptr);
}
void PlaceInFontUnits(SHFont& f) {
    f.SetFontMetrics(0.0, 1.0, kOrigin, 1.0, 0.0, 0, nullptr, 0.0, nullptr, nullptr);
}

Expected<std::shared_ptr<FontData>> LoadUnicodeAlone(const std::string& path, const CheckedFile& file,
                                                     bool collections) {
    auto data = std::make_shared<FontData>();
    data->path = path;
    data->kind = FontKind::kUnifont;
    data->unicode.reset(new SHFont());  // the class's own new yields null without memory
    if (!data->unicode) return OutOfMemory();
    std::FILE* f = Paths::OpenUtf8Path(path, "rb");
    if (f == nullptr) return Fail(ErrorCode::kNotReadable, "cannot open " + path);
    bool loaded;
    {
        ExclusiveSection alone;
        loaded = data->unicode->LoadFont(f);
        if (loaded && data->unicode->IsFont()) PlaceInFontUnits(*data->unicode);
    }
    std::fclose(f);
    if (!loaded) return ExplainLoadFailure(path, file);
    if (!data->unicode->IsFont() && !collections) {
        return Fail(ErrorCode::kWrongKind, path + " is a collection of shapes (encoding 2), not a text font");
    }
    data->ascent = data->unicode->GetFontAscent();
    data->descent = data->unicode->GetFontDescent();
    return data;
}

// Covers a shape font alone and either kind of normal font paired with a big font. `big` is null
// exactly when bigPath is empty.
Expected<std::shared_ptr<FontData>> LoadGeneral(const std::string& path, const CheckedFile& normal,
                                                const std::string& bigPath, const CheckedFile* big) {
    auto data = std::make_shared<FontData>();
    data->path = path;
    data->bigPath = bigPath;
    // The kind describes the normal font only. A Unicode font with a big font reports kUnifont
    // although `unicode` stays null, so code that picks an engine must test the pointers, not the
    // kind.
    data->kind = normal.kind == FileKind::kUnifont ? FontKind::kUnifont : FontKind::kShapes;
    data->general.reset(new SHGeneralFont());
    if (!data->general) return OutOfMemory();
    // Both live to the end of the function, so the pointers handed over by c_str() still hold
    // during LoadFont.
    CorePath wide;
    CorePath wideBig;
    Error unreachable;
    if (!wide.Prepare(path, unreachable)) return unreachable;
    if (big != nullptr && !wideBig.Prepare(bigPath, unreachable)) return unreachable;
    data->general->SetNormalFont(wide.c_str());
    if (big != nullptr) data->general->SetExtFont(wideBig.c_str());
    bool loaded;
    bool normalLoaded;
    {
        ExclusiveSection alone;
        loaded = data->general->LoadFont();
        // A descriptor is loaded when it has a stored name.
        normalLoaded = data->general->fontSet != nullptr && data->general->fontSet->normalDesc.name[0] != 0;
        if (loaded) {
            // The class is asked of the section that surrounded the load, so this must stay inside
            // the block. HasGlyph and the layout later open their DrawSection with it.
            if (big != nullptr) data->encodingClass = alone.CurrentEncodingClass();
            PlaceInFontUnits(*data->general);
            data->ascent = data->general->GetFontAscent();
            data->descent = data->general->GetFontDescent();
        }
    }
    if (loaded) return data;
    // Picks the file to blame. If the normal font got its stored name and the pair still failed,
    // the big font is explained; without a big font, or without that name, the normal one is.
    if (big == nullptr || !normalLoaded) return ExplainLoadFailure(path, normal);
    return ExplainLoadFailure(bigPath, *big);
}

}  // namespace

Expected<Font> OpenFontData(const std::string& path, const std::string& bigPath, bool collections) {
    CheckedFile normal;
    Error error;
    if (path.empty()) return Fail(ErrorCode::kNotFound, "no font path given");
    if (!IdentifyFontFile(path, normal, error)) return error;
    if (normal.kind == FileKind::kBigFont) {
        return Fail(ErrorCode::kNeedsNormalFont,
                    path + " is a big font: open it as the second font, together with a normal font");
    }
    if (normal.shapeCollection) {
        return Fail(ErrorCode::kWrongKind, path + " is a shape file (its codes do not start at 0), not a text font");
    }
    CheckedFile big;
    if (!bigPath.empty()) {
        if (!IdentifyFontFile(bigPath, big, error)) return error;
        if (big.kind != FileKind::kBigFont) {
            return Fail(ErrorCode::kWrongKind, bigPath + " is not a big font; the second font must be one");
        }
    }
    Expected<std::shared_ptr<FontData>> data =
        normal.kind == FileKind::kUnifont && bigPath.empty()
            ? LoadUnicodeAlone(path, normal, collections)
            : LoadGeneral(path, normal, bigPath, bigPath.empty() ? nullptr : &big);
    if (!data) return data.error();
    return Font(std::move(*data));
}

Expected<Font> Font::Open(const std::string& path) { return OpenFontData(path, std::string(), false); }

Expected<Font> Font::OpenForGlyphs(const std::string& path) { return OpenFontData(path, std::string(), true); }

Expected<Font> Font::Open(const std::string& normalPath, const std::string& bigPath) {
    return OpenFontData(normalPath, bigPath, false);
}

namespace {

// The path of a font by name, or the error that lists the bundled ones.
bool FindByName(const std::string& name, std::string& path, Error& error) {
    path = FindNamedFont(name);
    if (!path.empty()) return true;
    std::string known;
    // Only the bundled fonts are listed, not those in added folders. The separator is left out
    // while the list is empty, so two names give "a, b".
    for (const std::string& n : BundledFonts()) known += (known.empty() ? "" : ", ") + n;
    error = Fail(ErrorCode::kNotFound,
                 "no font named " + name + (known.empty() ? std::string() : " (bundled: " + known + ")"));
    return false;
}

}  // namespace

Expected<Font> Font::OpenBundled(const std::string& name) { return OpenBundled(name, std::string()); }

Expected<Font> Font::OpenBundled(const std::string& name, const std::string& bigName) {
    std::string path, bigPath;
    Error error;
    if (!FindByName(name, path, error)) return error;
    if (!bigName.empty() && !FindByName(bigName, bigPath, error)) return error;
    return OpenFontData(path, bigPath, false);
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
