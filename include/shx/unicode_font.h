/// \file
/// The Unicode font engine: a loaded Unicode SHX font with its own pen, placement
/// and measured box.
#ifndef SHX_UNICODE_FONT_H
#define SHX_UNICODE_FONT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <shx/allocator.h>
#include <shx/draw_sink.h>
#include <shx/export.h>
#include <shx/types.h>

namespace Vorn {
namespace SHX {

/// One glyph record: its definition bytes exactly as stored in the file
/// (name, zero byte, shape program), with the byte counts that bound them.
struct SHGlyph {
    std::uint32_t nameSize;   ///< name bytes including the zero byte (capped at byteCount)
    std::uint32_t byteCount;  ///< number of bytes in bytes[]
    unsigned char bytes[1];   ///< byteCount bytes (the record is allocated to fit)
};

class SHFont;
struct SHFontEngine;
struct DecodedGlyphStore;

/// A Unicode SHX font and the state to draw it. Draw and measure calls take the
/// sink (borrowed, may be null) with each call; drawMode decides which happens.
class SHX_API SHFont {
public:
    SHFont();
    /// Copies every setting; the glyphs are duplicated, so each object owns its own.
    SHFont(const SHFont& other);
    /// Copies every setting and duplicates the glyphs.
    SHFont& operator=(const SHFont& other);
    /// Releases the glyphs.
    ~SHFont();

    /// Objects are allocated through the host allocator (the default one, or
    /// the one given); a new-expression yields null when no memory can be had.
    /// @{
    static void* operator new(std::size_t size) noexcept;
    static void* operator new(std::size_t size, Vell::Objects::IMemoryAllocator* allocator) noexcept;
    /// @}
    /// @{
    /// Gives the block back to the allocator recorded with it.
    static void operator delete(void* block);
    static void operator delete(void* block, Vell::Objects::IMemoryAllocator* allocator);
    /// @}

    /// Reads a Unicode font from an open stream positioned at the file's start.
    /// True when the whole font was read; on failure no glyph stays.
    bool LoadFont(FILE* file);
    /// Places the text that follows; see SHGeneralFont::SetFontMetrics.
    void SetFontMetrics(double rotation, double height, const shpoint3& insertPoint, double widthFactor,
                        double obliqueAngle, int genFlags, double* reserved1, double elevation,
                        void* reserved2, const double* reserved3);

    /// False for a collection of shapes (encoding 2).
    bool IsFont() const;
    /// Whether the font has a glyph for code (0 to 0xFFFF).
    bool HasUCGlyph(int code) const;
    /// Whether DrawChar of ch would find a glyph of its own.
    bool HasGlyph(unsigned short ch) const;
    /// Whether c is the high byte of some glyph's code (0 never is).
    bool IsLeadingByte(char c) const;
    int GetFontAscent() const;   ///< header byte 0, or 0
    int GetFontDescent() const;  ///< header byte 1, or 0
    int GetFontModes() const;    ///< header byte 2, or 0
    int GetFontEncoding() const; ///< header byte 3, or 0
    int GetFontType() const;     ///< header byte 4, or 0

    /// Divisor of the vector length base: each glyph starts with unit vLenBase / scaling.
    void SetFontScaling(double scaling);
    /// Sets the vector length base (SetFontMetrics resets it to 1).
    void SetVLenBase(double base);
    /// The vector length base.
    double GetVLenBase() const;
    /// Sets the drawing mode (a _SHXFontDrawingMode; any value is kept).
    void SetTexExMode(int mode);
    /// The drawing mode.
    int GetTexExMode();
    /// Vertical text: vertical-only commands run.
    void SetVertical(bool vertical);
    /// Sets the pen position (the end of the last move is not touched).
    void SetCursorPos(const shpoint3& pos);
    /// Reads the pen position.
    void GetCursorPos(shpoint3& pos) const;
    /// Pen to the origin, measured box empty.
    void InitTextExt();
    /// Widens the caller's box (both input and output) by the measured box.
    void GetExtents(double& minX, double& maxX, double& minY, double& maxY);
    /// Widens the measured box by two points.
    void TextExt(const shpoint3& a, const shpoint3& b);
    /// In kMeasureAll, widens the box by the pen's last move.
    void DoTracking();

    /// Draws the glyph of a Unicode code (or "?"); 0 when drawn, -1 otherwise.
    int DrawUCChar(int code, ASHDraw* sink);
    /// Draws a character (a code-page character when encoding is 0).
    /// The code page is the current C locale's, read by the C library: in the
    /// "C" locale a byte 0x80 to 0xFF is no character on POSIX (-1, nothing
    /// drawn, and HasGlyph is false), while Windows' runtime reads it as the
    /// character of the same value.
    int DrawChar(wchar_t ch, ASHDraw* sink);
    /// Draws a zero-terminated text with escape sequences; returns the characters drawn.
    int DrawUCText(const wchar_t* text, bool drawEscapes, bool raw, ASHDraw* sink);
    /// As DrawUCText for at most count units of the plain part (-1: no limit).
    int DrawText(const wchar_t* text, bool drawEscapes, int count, bool raw, ASHDraw* sink);
    /// Draws one code without escape processing when draw is set; adds 1 to emitted.
    void EmitUCChar(int code, int& emitted, bool draw, ASHDraw* sink);
    /// Closes an open overscore or underscore line.
    void ControlCode1(bool& on, const shpoint3& start, double dx, double dy, ASHDraw* sink);

    // The engine's state, read and written directly by its drawing functions.
    std::uint8_t penDown;        ///< 1 pen down, 0 pen up; set at every glyph start
    bool overscoreOn;            ///< an overscore line is open
    bool underscoreOn;           ///< an underscore line is open
    bool vertical;               ///< vertical text: vertical-only commands run
    double unitScale;            ///< drawing length of one vector unit in the glyph being drawn
    double vLenBase;             ///< vector length base; codes 3 and 4 change it for later glyphs too
    double fontScaling;          ///< divisor of vLenBase at each glyph start
    shpoint3 overscoreStart;     ///< where the open overscore began
    shpoint3 underscoreStart;    ///< where the open underscore began
    shpoint3 dirVec[16];         ///< the sixteen vector directions in drawing coordinates
    shpoint3 cursor;             ///< pen position in drawing coordinates
    shpoint3 target;             ///< end point of the last straight move
    shpoint3 posStack[4];        ///< saved pen positions (codes 5 and 6)
    std::int32_t stackDepth;     ///< positions saved in posStack, 0 to 4
    SHGlyph** masterTable[256];  ///< glyph pages by high byte of the code, each 256 glyphs by low byte; owned
    std::int32_t encoding;       ///< header encoding byte: 0 Unicode codes, 2 shape collection
    double extMinX;              ///< measured box: least x
    double extMaxX;              ///< measured box: greatest x
    double extMinY;              ///< measured box: least y
    double extMaxY;              ///< measured box: greatest y
    std::int32_t drawMode;       ///< a _SHXFontDrawingMode value

private:
    friend struct SHFontEngine;

    const SHGlyph* FindGlyph(int code) const;
    void FreeMasterTable();
    void InitMasterTable();
    void CopyMasterTable(const SHFont& other);
    void SetEncodingFromHeader();
    int DrawUCEscText(const wchar_t* text, bool draw, ASHDraw* sink);
    void ControlCode(int code, ASHDraw* sink);
    void AcVector(shpoint3 pts[2], ASHDraw* sink);
    void AcCircle(const shpoint3& c, double r, ASHDraw* sink);
    void AcArc(const shpoint3& c, double r, double a, double b, ASHDraw* sink);
    void DrawVector(shpoint3 pts[2], ASHDraw* sink);
    void DrawVector(ASHDraw* sink);
    void DrawVector(bool pen, ASHDraw* sink);
    void DrawCircle(const shpoint3& c, double r, ASHDraw* sink);
    void DrawArc(const shpoint3& c, double r, double a, double b, ASHDraw* sink);
    void CaExt(shpoint3 out[4], bool full, shpoint3 c, double r, double z, double a, double b);

    std::int32_t glyphDepth;   ///< nesting of sub-glyph calls, bounded
    std::int32_t workLeft;     ///< commands the current top-level character may still run
    void* glyphBlock;          ///< a load's glyphs in one block, or null when each glyph is its own
    void* pageBlock;           ///< that load's glyph pages in one block
    DecodedGlyphStore* decoded;  ///< glyphs decoded at their first draw; freed with the glyphs
};

}  // namespace SHX
}  // namespace Vorn

#endif
