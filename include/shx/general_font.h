/// \file
/// The general font object: a normal font and an optional big font drawn
/// through per-caller draw handlers.
#ifndef SHX_GENERAL_FONT_H
#define SHX_GENERAL_FONT_H

#include <cstddef>
#include <cstdint>
#include <shx/allocator.h>
#include <shx/draw_sink.h>
#include <shx/export.h>
#include <shx/types.h>

namespace Vorn {
namespace SHX {

class SHFont;
struct SHFontSet;
struct SHFontDesc;
struct SHFontPair;
struct SHDrawState;
struct SHLoadShare;

/// Kind codes reported in SHGeneralFont::kind.
enum : int { kKindShapes = 1, kKindBigFont = 8, kKindNone = 15, kKindUnifont = 16 };

/// Mirroring bits of the genFlags argument of SetFontMetrics.
enum : int { kGenBackward = 0x0010, kGenUpsideDown = 0x0100 };

/// A per-caller handle with its own drawing state, made only by
/// SHGeneralFont::AcquireSHDrawHandler and ended only by Delete. It borrows its
/// font's loaded data: delete it before the font is loaded again or destroyed.
class SHX_API SHDrawHandler {
public:
    /// Copies the state pointer: both handles then share one state, and only
    /// one of them may be deleted.
    SHDrawHandler& operator=(const SHDrawHandler& other);
    /// Gives the handler the host's sink (borrowed, may be null).
    void TextDraw(ASHDraw* sink);
    /// The sink given last, or null.
    ASHDraw* TextDraw();
    /// Releases the state and the handle itself; the handle is gone afterwards.
    void Delete();

    SHDrawState* state;  ///< owned drawing state

private:
    friend class SHGeneralFont;
    SHDrawHandler() {}
    ~SHDrawHandler() {}
    SHDrawHandler(const SHDrawHandler&) = delete;
};

/// A font pair: a normal font (a shapes font, a Unicode font or a big font)
/// and an optional extended font (a big font).
///
/// Typical use: SetNormalFont, SetExtFont, LoadFont, SetFontMetrics,
/// AcquireSHDrawHandler, TextDraw(sink) on the handler, then DrawChar per
/// character. Drawing members given a null handler work on the font's
/// template state, which has no sink and so is useful for measuring only.
///
/// Copies: copying (constructor or assignment) shares the loaded data, the
/// Unicode font object and the template with the source, as a bit copy would;
/// the sharing copies count their references, so the loaded data is released
/// once, by the last of them to unload or be destroyed. The path strings are
/// duplicated, so each copy owns its own. Loading again on one copy detaches
/// it from the shared data without touching the others'.
class SHX_API SHGeneralFont {
public:
    /// An empty font: kind 15, nothing loaded.
    SHGeneralFont();
    /// A copy that shares the loaded data (see the class).
    SHGeneralFont(const SHGeneralFont& other);
    /// Shares the other's loaded data (see the class).
    SHGeneralFont& operator=(const SHGeneralFont& other);
    /// Unloads and releases the paths.
    virtual ~SHGeneralFont();

    /// Blocks of font objects come from the host allocator, so delete on a
    /// font object goes back through ReleaseBlock.
    /// Both return null when the allocator has no memory (noexcept, so new
    /// then yields null instead of constructing at null).
    /// @{
    static void* operator new(std::size_t size) noexcept;
    static void* operator new(std::size_t size, Vell::Objects::IMemoryAllocator* allocator) noexcept;
    /// @}
    /// @{
    /// Gives the block back to the allocator recorded with it.
    static void operator delete(void* block);
    static void operator delete(void* block, Vell::Objects::IMemoryAllocator* allocator);
    /// @}

    /// Sets the normal font's path (copied); null keeps the previous path.
    void SetNormalFont(const wchar_t* path);
    /// Sets the extended (big) font's path (copied); null keeps the previous path.
    void SetExtFont(const wchar_t* path);
    /// Loads the normal font and, when a path is set, the extended font.
    /// Returns false when no normal path is set or either font fails to load
    /// (a normal font that did load stays usable).
    bool LoadFont();
    /// A new handler whose state copies the template; null before any load.
    /// The caller owns it and ends it with SHDrawHandler::Delete.
    SHDrawHandler* AcquireSHDrawHandler();

    /// Chooses drawing or measuring for the handler (or the template).
    void SetTexExMode(_SHXFontDrawingMode mode, SHDrawHandler* handler);
    /// Reads the measured box: minimum x, maximum x, minimum y, maximum y.
    void GetExtents(double& minX, double& maxX, double& minY, double& maxY, SHDrawHandler* handler);
    /// Resets the measured box to the point (0, 0).
    void InitTextExt(SHDrawHandler* handler);
    /// Places the pen.
    void SetCursorPos(const shpoint3& pos, SHDrawHandler* handler);
    /// Draws (or measures) one UTF-16 character.
    void DrawChar(wchar_t ch, SHDrawHandler* handler);
    /// Whether DrawChar of ch draws a glyph of the pair's own, rather than the
    /// question mark (or nothing): the character's shape in the normal font,
    /// its converted code in the big font, or the Unicode normal font's glyph,
    /// as dispatch would choose. A character above 0xFFFF, U+0000 and, with a
    /// big font, U+E800 to U+E8FF answer false. Reads the big-font encoding
    /// class as drawing does; draws nothing and changes no state a drawing
    /// depends on. False before a load.
    bool HasGlyph(wchar_t ch);
    /// Units above the baseline from the font's information shape (20 when it has none).
    int GetFontAscent();
    /// Units below the baseline from the font's information shape (8 when it has none).
    int GetFontDescent();

    /// Places the text that follows: rotation (radians), height, insertion point
    /// (x and y), width factor, oblique angle (radians), mirroring flags
    /// (kGenBackward, kGenUpsideDown) and elevation (z). The reserved arguments
    /// are ignored. The placement is multiplied onto the library-wide text
    /// matrix, so successive calls accumulate.
    void SetFontMetrics(double rotation, double height, const shpoint3& insertPoint, double widthFactor,
                        double obliqueAngle, int genFlags, double* reserved1, double elevation,
                        void* reserved2, const double* reserved3);

    int kind;               ///< kind of the file identified last (kKind...)
    std::uint32_t loadedKinds;  ///< OR of the kinds loaded so far (a big font adds 0x100)
    SHFont* uniFont;        ///< Unicode normal font engine, owned; or null
    wchar_t* normalPath;    ///< owned copy of the normal font's path
    wchar_t* extPath;       ///< owned copy of the extended font's path
    SHFontSet* fontSet;     ///< loaded data of both fonts, owned
    SHFontDesc* staging;    ///< scratch descriptor of the loaders, owned
    SHFontPair* fontPair;   ///< pair record the drawing states point to, owned
    SHDrawState* templateState;  ///< template drawing state, owned

private:
    void CopyBuffer(const wchar_t* src, wchar_t*& dst);
    void Unload();
    void ShareFrom(const SHGeneralFont& other);

    SHLoadShare* share;  ///< reference count of loaded data shared with copies; null when alone
};

}  // namespace SHX
}  // namespace Vorn

#endif
