// Running the built shx tool and reading what it writes: its output streams,
// the SVG as a structure of numbers, and the picture a real SVG renderer
// (rsvg-convert) makes of it.
#ifndef SHX_TESTS_TOOLS_TOOL_HARNESS_H
#define SHX_TESTS_TOOLS_TOOL_HARNESS_H

#include <map>
#include <string>
#include <vector>

namespace shxtool {

struct RunResult {
    int status = -1;  ///< exit status, or -1 when the tool did not exit normally
    std::string out;  ///< standard output
    std::string err;  ///< standard error
    /// Standard error split into lines (without the newlines).
    std::vector<std::string> ErrLines() const;
};

/// The tool the tests run: this build's, or the program SHX_TOOL_UNDER_TEST
/// names (another build's tool, such as the Windows one started through Wine).
std::string ToolPath();
/// Whether the tool is this build's own (the install test needs that).
bool ToolIsThisBuilds();
/// Whether the tool under test is a Windows program (SHX_TOOL_UNDER_TEST_WINDOWS
/// is set): it knows no FIFOs, devices, links or modes of POSIX files.
bool ToolIsWindows();
/// Whether the tool under test draws PNG and PDF (cairo) and reads outline
/// fonts (FreeType): the Windows tool is made without both, which Debian does
/// not build for MinGW.
bool ToolHasCairoAndFreeType();
/// Why a test of PNG, PDF or outline fonts is skipped.
constexpr const char* kNoCairoOrFreeType = "the tool under test is made without cairo and FreeType";
/// Runs the tool with args (and stdinText on its standard input).
RunResult RunTool(const std::vector<std::string>& args, const std::string& stdinText = std::string());
/// Runs a POSIX shell script in which $SHX is the tool, for what an argument
/// list cannot express (closed streams, redirections, resource limits).
RunResult RunShell(const std::string& script);
/// A bundled font in the source tree.
std::string BundledFont(const std::string& file);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
/// Names of the entries of a directory, sorted.
std::vector<std::string> ListDir(const std::string& dir);

/// One drawing command of a path: M, L or A with its numbers.
struct PathCommand {
    char op = 0;
    std::vector<double> values;
};

/// One drawn element of an SVG file.
struct SvgShape {
    std::string kind;                       ///< path, circle, ellipse, rect or text
    std::string groupClass;                 ///< class of the innermost enclosing group
    int line = 0;                           ///< data-line of the enclosing line group, 0 outside one
    std::string code;                       ///< data-code of the enclosing chart cell, if any
    std::string problem;                    ///< data-problem of the enclosing chart cell, if any
    std::string ownClass;                   ///< the element's own class ("mark" for a chart's cross)
    std::vector<PathCommand> commands;      ///< paths only
    std::map<std::string, double> numbers;  ///< numeric attributes (cx, r, x, width ...)
};

struct SvgModel {
    double width = 0, height = 0;  ///< in pixels
    double viewBox[4] = {0, 0, 0, 0};
    double strokeWidth = 0;  ///< of the text group
    std::vector<SvgShape> shapes;
    /// Shapes of a class ("line" shapes of a line are the glyph geometry).
    std::vector<const SvgShape*> OfClass(const std::string& groupClass) const;
};

/// False (and why) when text is not an SVG file of the form the tool writes.
bool ParseSvg(const std::string& text, SvgModel& model, std::string& error);
/// Structural comparison: same elements in the same order, every number
/// within tolerance. Empty when alike, else the first difference.
std::string CompareSvg(const SvgModel& expected, const SvgModel& actual, double tolerance);

/// A box of pixels, or empty.
struct PixelBox {
    bool empty = true;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    void Add(int x, int y);
};

/// An RGBA picture.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* At(int x, int y) const { return &rgba[4 * (static_cast<size_t>(y) * width + x)]; }
    /// Pixels darker than threshold (on a white background) in every channel.
    PixelBox DarkBox(int threshold = 128) const;
    int CountDark(int x0, int y0, int x1, int y1, int threshold = 128) const;
};

/// Reads a PNG file, transparent pixels put on white.
bool ReadPng(const std::string& pngPath, Picture& picture, std::string& error);
/// Renders svgPath with rsvg-convert on white and reads the PNG.
bool RenderSvg(const std::string& svgPath, Picture& picture, std::string& error);
/// Renders the first page of a PDF with pdftoppm at dpi and reads it.
bool RenderPdf(const std::string& pdfPath, double dpi, Picture& picture, std::string& error, int page = 1);

/// A measured box as `shx measure --json` prints it.
struct Box {
    bool empty = true;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
};
/// The box of the whole text ("text") or of line n ("line n") in the JSON
/// output of `shx measure`; false when it is not there.
bool MeasuredBox(const std::string& json, const std::string& which, Box& box);

/// The box of the dark pixels of a picture of the drawing svg describes (its
/// view box filling the picture), in drawing units, with the half stroke
/// width that the round caps add taken off again.
Box InkInDrawingUnits(const Picture& picture, const SvgModel& svg);

/// A drawing-coordinate point of the SVG in pixels of its rendering.
void ToPixels(const SvgModel& svg, double x, double y, double& px, double& py);

}  // namespace shxtool

#endif
