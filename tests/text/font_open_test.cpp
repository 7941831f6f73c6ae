// Opening fonts by path and by name: every failure is a value with a reason,
// and nothing is printed.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <shx/font_model.h>
#include <shx/shx_c.h>

#include "support/platform.h"
#include "text/text_fixture.h"

namespace shxtest {
namespace {

using text::ErrorCode;

// Opening fails with the code, the offset (-1: none) and a reason holding
// reasonPart, and prints nothing.
void ExpectRefused(const std::string& normal, const std::string& big, ErrorCode code, std::int64_t offset,
                   const char* reasonPart) {
    ::testing::internal::CaptureStdout();
    text::Expected<text::Font> f = text::Font::Open(normal, big);
    EXPECT_EQ("", ::testing::internal::GetCapturedStdout());
    ASSERT_FALSE(f.ok());
    EXPECT_EQ(code, f.error().code);
    EXPECT_EQ(offset, f.error().offset);
    EXPECT_NE(std::string::npos, f.error().message.find(reasonPart)) << f.error().message;
}

struct OpenCase {
    const char* what;
    std::string normal;  // file name inside the fixture folder, or a path
    std::string big;
    ErrorCode code;
    const char* reasonPart;
};

TEST(TextFontOpen, FailuresComeBackAsValuesWithAReason) {
    TempDir dir;
    const std::string shapes = dir.Write("normal.shx", SmallShapesFont());
    const std::string big = dir.Write("big.shx", BigFontOf({{0x8140, "", Program().Vec(3, 0).End()}}));
    const std::string notShx = dir.Write("notes.shx", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd',
                                                            ' ', 'o', 'f', ' ', 'f', 'o', 'n', 't', 's'});
    Bytes cut = SmallShapesFont();
    cut.resize(40);  // inside the shape index: its reading breaks off at offset 40
    const std::string damaged = dir.Write("cut.shx", cut);
    std::filesystem::create_directory(dir.Path("folder.shx"));

    const OpenCase cases[] = {
        {"missing file", dir.Path("none.shx"), "", ErrorCode::kNotFound, "no such font file"},
        {"a directory", dir.Path("folder.shx"), "", ErrorCode::kNotReadable, "not a regular file"},
        {"not a font", notShx, "", ErrorCode::kNotShx, "not an SHX font"},
        {"damaged", damaged, "", ErrorCode::kDamaged, "damaged at offset"},
        {"big font alone", big, "", ErrorCode::kNeedsNormalFont, "together with a normal font"},
        {"shapes font as big font", shapes, shapes, ErrorCode::kWrongKind, "not a big font"},
        {"missing big font", shapes, dir.Path("none.shx"), ErrorCode::kNotFound, "no such font file"},
        {"no path", "", "", ErrorCode::kNotFound, "no font path"},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused(c.normal, c.big, c.code, c.code == ErrorCode::kDamaged ? 40 : -1, c.reasonPart);
    }
}

TEST(TextFontOpen, DamageIsPlacedAtItsOffset) {
    TempDir dir;
    Bytes cut = SmallShapesFont();
    cut.resize(cut.size() - 3);  // the end marker is gone
    text::Expected<text::Font> f = text::Font::Open(dir.Write("cut.shx", cut));
    ASSERT_FALSE(f.ok());
    EXPECT_EQ(ErrorCode::kDamaged, f.error().code);
    EXPECT_EQ(static_cast<std::int64_t>(cut.size()), f.error().offset);
}

std::size_t HeaderEnd(const Bytes& b) {
    std::size_t i = 0;
    while (i < b.size() && b[i] != 0x1A) ++i;
    return i + 1;
}

Bytes UnifontWith(std::vector<Glyph> glyphs) {
    UnifontRecipe r;
    r.glyphs = std::move(glyphs);
    return BuildUnifont(r);
}

// Big fonts and Unicode fonts that their loaders refuse: the reason says
// where their reading fails, or what kind of font they are not.
TEST(TextFontOpen, RefusedBigAndUnicodeFontsAreExplained) {
    TempDir dir;
    const std::string normal = dir.Write("normal.shx", SmallShapesFont());
    const Glyph info{0, "", UnifontInfo(10, 2)};
    const Glyph shape{'A', "", Program().Vec(3, 0).End()};

    BigFontRecipe noInfo;
    noInfo.glyphs = {{'B', "", Program().Vec(5, 4).End()}};
    const Bytes bigNoInfo = BuildBigFont(noInfo);
    const std::size_t bigIndexAt = HeaderEnd(bigNoInfo) + 6;  // reserved, index size, range count
    Bytes bigCut = BigFontOf({{'B', "", Program().Vec(5, 4).End()}});
    bigCut.resize(bigIndexAt + 5);  // inside the first slot

    Bytes uniCut = UnifontWith({info, shape});
    const std::size_t lastRecordAt = uniCut.size() - 4 - shape.program.size() - 1;
    uniCut.resize(uniCut.size() - 2);
    Bytes uniVersion = UnifontWith({info, shape});
    uniVersion[21] = '2';  // "unifont 1.2"
    const Bytes uniShapes = UnifontWith({{0, "", UnifontInfo(10, 2, 0, 2)}, shape});

    const struct {
        const char* what;
        std::string normal, big;
        ErrorCode code;
        std::int64_t offset;
        const char* reasonPart;
    } cases[] = {
        {"big font without font information", normal, dir.Write("nippa1.shx", bigNoInfo), ErrorCode::kDamaged,
         static_cast<std::int64_t>(bigIndexAt), "no font information"},
        {"big font cut in its index", normal, dir.Write("cut1.shx", bigCut), ErrorCode::kDamaged,
         static_cast<std::int64_t>(bigIndexAt + 4), "index breaks off"},
        {"Unicode font cut in a glyph", dir.Write("ucut.shx", uniCut), "", ErrorCode::kDamaged,
         static_cast<std::int64_t>(lastRecordAt), "runs past the end"},
        {"Unicode font of another version", dir.Write("uver.shx", uniVersion), "", ErrorCode::kDamaged, 21,
         "header"},
        {"Unicode shape collection", dir.Write("ushapes.shx", uniShapes), "", ErrorCode::kWrongKind, -1,
         "collection of shapes"},
        {"Unicode shape collection with a big font", dir.Path("ushapes.shx"),
         dir.Write("big.shx", BigFontOf({})), ErrorCode::kWrongKind, -1, "collection of shapes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused(c.normal, c.big, c.code, c.offset, c.reasonPart);
    }
}

// Every cut and every byte set to 0xFF of a small font of each kind opens
// or fails with a reason; a damage offset lies inside the file; nothing is
// printed. Under the sanitizers this also holds the explanations to reading
// only the file's bytes.
TEST(TextFontOpen, EveryCutAndFlipOpensOrFailsWithAReason) {
    TempDir dir;
    const std::string normal = dir.Write("normal.shx", SmallShapesFont());
    const Bytes fonts[] = {
        SmallShapesFont({{'B', "b", Program().Down().Octant(2, 0x12).End()}}),
        BigFontOf({{0x8140, "", Program().Vec(3, 0).End()}, {'B', "", Program().Vec(5, 4).End()}}),
        UnifontWith({{0, "", UnifontInfo(10, 2)}, {'A', "", Program().Vec(3, 0).End()},
                     {0x4E2D, "", Program().Down().Vec(2, 4).End()}}),
    };
    for (std::size_t kind = 0; kind < 3; ++kind) {
        const Bytes& whole = fonts[kind];
        for (std::size_t variant = 0; variant < 2 * whole.size(); ++variant) {
            Bytes b = whole;
            if (variant < whole.size()) {
                b.resize(variant);
            } else {
                b[variant - whole.size()] = 0xFF;
            }
            const std::string path = dir.Write("variant.shx", b);
            ::testing::internal::CaptureStdout();
            text::Expected<text::Font> f = kind == 1 ? text::Font::Open(normal, path) : text::Font::Open(path);
            const std::string printed = ::testing::internal::GetCapturedStdout();
            ASSERT_EQ("", printed) << kind << "/" << variant;
            if (f.ok()) {
                EXPECT_TRUE(text::Layout(*f, "AB\xE4\xB8\xAD", text::Style()).ok());
                continue;
            }
            ASSERT_FALSE(f.error().message.empty());
            ASSERT_LE(f.error().offset, static_cast<std::int64_t>(b.size())) << f.error().message;
        }
    }
}

TEST(TextFontOpen, BundledFontsOpenByNameInAnyCase) {
    const std::vector<std::string> names = text::BundledFonts();
    ASSERT_FALSE(names.empty());
    const std::string dir = text::BundledFontsDirectory() + "/";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // A big font goes beside a normal font.
        const Vorn::SHX::FontModel::ReadResult file = Vorn::SHX::FontModel::ReadFontFile(dir + name + ".shx");
        const bool big = file.font && file.font->kind == Vorn::SHX::FontModel::Kind::BigFont;
        text::Expected<text::Font> f =
            big ? text::Font::Open(dir + "linea.shx", dir + name + ".shx") : text::Font::OpenBundled(name);
        ASSERT_TRUE(f.ok()) << f.error().message;
        EXPECT_GT(f->ascent(), 0);
    }
    EXPECT_TRUE(text::Font::OpenBundled("LINEA").ok());
    EXPECT_TRUE(text::Font::OpenBundled("Linea.SHX").ok());
    text::Expected<text::Font> unknown = text::Font::OpenBundled("nosuchfont");
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(ErrorCode::kNotFound, unknown.error().code);
    EXPECT_NE(std::string::npos, unknown.error().message.find("linea")) << "lists the bundled fonts";
    EXPECT_FALSE(text::Font::OpenBundled("../fonts/linea").ok()) << "a name is not a path";
    // A pair by name: a bundled big font draws the double-byte text.
    text::Expected<text::Font> pair = text::Font::OpenBundled("linea", "NIPPA1");
    ASSERT_TRUE(pair.ok()) << pair.error().message;
    EXPECT_TRUE(pair->has_big_font());
    EXPECT_TRUE(pair->HasGlyph(0x65E5));
    EXPECT_FALSE(text::Font::OpenBundled("linea").value().HasGlyph(0x65E5));
    EXPECT_EQ(ErrorCode::kNotFound, text::Font::OpenBundled("linea", "nosuchbig").error().code);
    // A Unicode font has its letters by their codes, whatever the locale's
    // code page can convert, and lays them out as themselves.
    text::Expected<text::Font> uni = text::Font::OpenBundled("polyglot");
    ASSERT_TRUE(uni.ok()) << uni.error().message;
    for (char32_t c : {U'A', U'\u03A9', U'\u0416'}) EXPECT_TRUE(uni->HasGlyph(c)) << std::hex << c;
    EXPECT_FALSE(uni->HasGlyph(0x65E5));
    text::Style style;
    text::Expected<text::Result> greek = text::Layout(*uni, std::u32string(U"\u03A9\u03BC"), style);
    ASSERT_TRUE(greek.ok()) << greek.error().message;
    EXPECT_TRUE(greek->missing.empty());
}

Bytes BundledBytes(const std::string& name) {
    std::ifstream in(text::BundledFontsDirectory() + "/" + name + ".shx", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file name is bytes: one that is not UTF-8 (here Latin-1, in the file
// name or in a folder) opens the file it names, and draws as the same font
// under its usual name does. A big font keeps the encoding class its file
// name gives it.
TEST(TextFontOpen, FileNamesThatAreNotUtf8OpenByTheirBytes) {
    if (!shxtest::kByteFileNames) GTEST_SKIP() << "Windows file names are Unicode";
    TempDir dir;
    const std::string linea = dir.Write("l\xEDnea.shx", BundledBytes("linea"));
    std::filesystem::create_directory(dir.Path("d\xE9j\xE0"));
    const std::string nippa = dir.Write("d\xE9j\xE0/nippa1.shx", BundledBytes("nippa1"));
    const std::string unnamedBig = dir.Write("n\xEEppa\xFF.shx", BundledBytes("nippa1"));
    const std::string polyglot = dir.Write("p\xF6lyglot.shx", BundledBytes("polyglot"));
    Bytes cut = SmallShapesFont();
    cut.resize(40);
    const std::string damaged = dir.Write("c\xFCt.shx", cut);

    const struct {
        const char* what;
        std::string normal, big;
        const char* bundledNormal;
        const char* bundledBig;
    } cases[] = {
        {"shapes font", linea, "", "linea", ""},
        {"shapes font with a big font", linea, nippa, "linea", "nippa1"},
        {"Unicode font", polyglot, "", "polyglot", ""},
        {"Unicode font with a big font", polyglot, nippa, "polyglot", "nippa1"},
    };
    const std::u32string sample = U"A\u03A9\u65E5";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        text::Expected<text::Font> f = text::Font::Open(c.normal, c.big);
        ASSERT_TRUE(f.ok()) << f.error().message;
        EXPECT_EQ(c.normal, f->path());
        EXPECT_EQ(c.big, f->big_path());
        text::Expected<text::Font> usual = text::Font::OpenBundled(c.bundledNormal, c.bundledBig);
        ASSERT_TRUE(usual.ok()) << usual.error().message;
        EXPECT_EQ(usual->HasGlyph(0x65E5), f->HasGlyph(0x65E5));
        const text::Expected<text::Result> got = text::Layout(*f, sample, text::Style());
        const text::Expected<text::Result> want = text::Layout(*usual, sample, text::Style());
        ASSERT_TRUE(got.ok() && want.ok());
        ASSERT_EQ(want->segments.size(), got->segments.size());
        EXPECT_FALSE(got->segments.empty());
        for (std::size_t i = 0; i < got->segments.size(); ++i) {
            EXPECT_EQ(want->segments[i].from.x, got->segments[i].from.x);
            EXPECT_EQ(want->segments[i].to.y, got->segments[i].to.y);
        }
        EXPECT_EQ(want->missing, got->missing);
    }
    // No class for a big font whose file name is not one of the known ones,
    // as under any other unknown name.
    text::Expected<text::Font> unknownClass = text::Font::Open(linea, unnamedBig);
    ASSERT_TRUE(unknownClass.ok()) << unknownClass.error().message;
    EXPECT_EQ(text::Font::Open(dir.Write("other.shx", BundledBytes("linea")), dir.Write("big.shx", BundledBytes("nippa1")))
                  ->HasGlyph(0x65E5),
              unknownClass->HasGlyph(0x65E5));
    // Refusals keep their reasons under such names too.
    ExpectRefused(damaged, "", ErrorCode::kDamaged, 40, "damaged at offset");
    ExpectRefused(linea, damaged, ErrorCode::kWrongKind, -1, "not a big font");
    ExpectRefused(dir.Path("n\xF6ne.shx"), "", ErrorCode::kNotFound, -1, "no such font file");
}

// Names beyond ASCII, in UTF-8 on every platform: on Windows they reach the
// file system as UTF-16.
TEST(TextFontOpen, FileNamesBeyondAsciiOpenOnEveryPlatform) {
    TempDir dir;
    // "日本", "フォント", "Café_ñ" and "データ": folders and files alike.
    const std::string japan = dir.Folder("\xE6\x97\xA5\xE6\x9C\xAC");
    const std::string a = dir.Folder("a");
    const std::string katakana = dir.Write("a/\xE3\x83\x95\xE3\x82\xA9\xE3\x83\xB3\xE3\x83\x88.shx",
                                           BundledBytes("linea"));
    const std::string accented = dir.Write("a/Caf\xC3\xA9_\xC3\xB1.shx", BundledBytes("linea"));
    const std::string inJapan = dir.Write("\xE6\x97\xA5\xE6\x9C\xAC/linea.shx", BundledBytes("linea"));
    const std::string big = dir.Write("\xE6\x97\xA5\xE6\x9C\xAC/nippa1.shx", BundledBytes("nippa1"));
    const std::string unicode = dir.Write("\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF.shx", BundledBytes("polyglot"));
    const struct {
        const char* what;
        std::string normal, big;
    } cases[] = {
        {"a katakana file name", katakana, ""},
        {"an accented file name", accented, ""},
        {"a Japanese folder", inJapan, ""},
        {"a big font in a Japanese folder", inJapan, big},
        {"a Unicode font", unicode, ""},
        {"a Unicode font with a big font", unicode, big},
    };
    const text::Expected<text::Font> usual = text::Font::OpenBundled("linea", "nippa1");
    ASSERT_TRUE(usual.ok()) << usual.error().message;
    const text::Result want = LayoutOrFail(*usual, "A\xE6\x97\xA5");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const text::Expected<text::Font> f = text::Font::Open(c.normal, c.big);
        ASSERT_TRUE(f.ok()) << f.error().message;
        EXPECT_EQ(c.normal, f->path());
        EXPECT_EQ(!c.big.empty(), f->HasGlyph(0x65E5));
        EXPECT_FALSE(LayoutOrFail(*f, "A\xE6\x97\xA5").segments.empty());
        // The C API takes the same names.
        shx_font* font = nullptr;
        EXPECT_EQ(SHX_OK, shx_font_open(c.normal.c_str(), c.big.empty() ? nullptr : c.big.c_str(), &font))
            << shx_last_error_message();
        shx_font_destroy(font);
    }
    EXPECT_EQ(want.segments.size(), LayoutOrFail(*text::Font::Open(inJapan, big), "A\xE6\x97\xA5").segments.size());
    // By name, in a folder of such a name.
    const std::string own = dir.Write("\xE6\x97\xA5\xE6\x9C\xAC/Caf\xC3\xA9zeichen.shx", SmallShapesFont());
    text::AddFontDirectory(japan);
    const text::Expected<text::Font> named = text::Font::OpenBundled("caf\xC3\xA9zeichen");
    ASSERT_TRUE(named.ok()) << named.error().message;
    // (Windows may join the folder with its own separator.)
    EXPECT_EQ(std::filesystem::u8path(own), std::filesystem::u8path(named->path()));
    // What is not there is still not found, under its name.
    shx_font* none = nullptr;
    EXPECT_EQ(SHX_NOT_FOUND, shx_font_open((japan + "/n\xC3\xB6ne.shx").c_str(), nullptr, &none));
    EXPECT_NE(std::string::npos, std::string(shx_last_error_message()).find("n\xC3\xB6ne.shx"));
}

TEST(TextFontOpen, AddedFoldersAreSearchedFirst) {
    TempDir dir;
    dir.Write("Mine.shx", SmallShapesFont());
    text::AddFontDirectory(dir.dir());
    text::Expected<text::Font> f = text::Font::OpenBundled("mine");
    ASSERT_TRUE(f.ok()) << f.error().message;
    EXPECT_EQ(10, f->ascent());
    EXPECT_EQ(2, f->descent());
}

TEST(TextFontOpen, AnEmptyFontRefusesToLayOut) {
    text::Expected<text::Result> r = text::Layout(text::Font(), "A", text::Style());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(ErrorCode::kInvalidArgument, r.error().code);
}

}  // namespace
}  // namespace shxtest
