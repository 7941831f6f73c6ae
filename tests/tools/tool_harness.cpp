/*
 * Runs the tool as a child process and turns what it leaves behind into values a test can compare:
 * exit status and streams, a flat list of SVG shapes, or pixels. Run lies under everything that
 * starts a program, including the external converters that rasterise SVG and PDF before ReadPng
 * loads the result. ParseSvg fills an SvgModel by walking the element tree, and CompareSvg sets
 * two such models side by side. The model's view box also links pixels to drawing units, so an SVG
 * has to be parsed before InkInDrawingUnits or ToPixels can use it. Environment variables can put
 * another tool in place of the built one.
 */
#include "tool_harness.h"

#include <png.h>
#include <sys/wait.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace shxtool {

namespace {

// The child wrote through a duplicate of this file's descriptor, which shares its offset, so the
// position is at the end of the output until the rewind.
std::string Slurp(FILE* f) {
    std::string s;
    std::rewind(f);
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    return s;
}

// Regular temporary files stand in for pipes, so the child can fill both output streams to any
// length without blocking on a reader. The status is set only after a normal exit; if a temporary
// file or the fork fails, or a signal ends the child, it keeps its initial value.
RunResult Run(const std::string& program, const std::vector<std::string>& args, const std::string& stdinText) {
    RunResult r;
    FILE* in = std::tmpfile();
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    if (in == nullptr || out == nullptr || err == nullptr) return r;
    std::fwrite(stdinText.data(), 1, stdinText.size(), in);
    // The input has to leave the stdio buffer and the offset has to return to 0 before the fork,
    // because the child reads the descriptor directly and would otherwise start at the end of the
    // file.
    std::fflush(in);
    std::rewind(in);
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of all, so that vector must not change between here and
    // execv.
    for (std::string& a : all) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fileno(in), 0);
        dup2(fileno(out), 1);
        dup2(fileno(err), 2);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. _exit leaves the stdio buffers copied from the parent
        // unflushed, and 127 is the status a shell gives for a command it cannot find.
        _exit(127);
    }
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.status = WEXITSTATUS(status);
    r.out = Slurp(out);
    r.err = Slurp(err);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    return r;
}

// The whole text has to be a number: "12px" is refused, although v then already holds 12, so
// callers must go by the result and not by v.
bool Number(const char* text, double& v) {
    if (text == nullptr || *text == 0) return false;
    char* end = nullptr;
    v = std::strtod(text, &end);
    return end != text && *end == 0;
}

// Splits path data into commands with their numbers: "M0 0L1 2 3 4" gives M with two values and L
// with four. Only absolute M, L and A are known; any other letter fails as a number, and so does a
// number before the first command. Empty data succeeds with no commands.
bool ParsePath(const char* d, std::vector<PathCommand>& out) {
    const char* p = d;
    while (*p) {
        if (*p == ' ' || *p == ',' || *p == '\n') {
            ++p;
            continue;
        }
        // strchr would also find the terminating zero, but the loop condition has already ruled
        // that out.
        if (std::strchr("MLA", *p) != nullptr) {
            out.push_back(PathCommand{*p, {}});
            ++p;
            continue;
        }
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        if (end == p || out.empty()) return false;
        out.back().values.push_back(v);
        p = end;
    }
    for (const PathCommand& c : out) {
        // An arc takes seven numbers, the others a coordinate pair. Multiples are allowed because
        // a command may repeat without its letter, so 14 values under A are two arcs.
        const std::size_t n = c.op == 'A' ? 7 : 2;
        if (c.values.size() % n != 0 || c.values.empty()) return false;
    }
    return true;
}

// What a shape inherits from the groups around it. Walk takes it by value, so a group's attributes
// reach its descendants but not its siblings.
struct Context {
    std::string groupClass;
    int line = 0;
    std::string code;
    std::string problem;
};

// Shapes are appended depth first in document order, which CompareSvg relies on to pair them.
// Elements other than groups and the listed shapes are skipped with all they contain. A bad path
// sets the error without ending the walk, so the last one found is reported.
void Walk(const tinyxml2::XMLElement* e, Context ctx, SvgModel& model, std::string& error) {
    for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c != nullptr; c = c->NextSiblingElement()) {
        const std::string name = c->Name();
        if (name == "g") {
            Context inner = ctx;
            if (const char* cls = c->Attribute("class")) inner.groupClass = cls;
            // The class may be inherited, so a group without a class inside the text group can
            // also set the stroke width.
            if (inner.groupClass == "text") {
                double w;
                if (Number(c->Attribute("stroke-width"), w)) model.strokeWidth = w;
            }
            if (const char* l = c->Attribute("data-line")) inner.line = std::atoi(l);
            if (const char* code = c->Attribute("data-code")) inner.code = code;
            if (const char* problem = c->Attribute("data-problem")) inner.problem = problem;
            Walk(c, inner, model, error);
            continue;
        }
        if (name != "path" && name != "circle" && name != "ellipse" && name != "rect" && name != "text") continue;
        SvgShape s;
        s.kind = name;
        s.groupClass = ctx.groupClass;
        s.line = ctx.line;
        s.code = ctx.code;
        s.problem = ctx.problem;
        if (const char* cls = c->Attribute("class")) s.ownClass = cls;
        for (const tinyxml2::XMLAttribute* a = c->FirstAttribute(); a != nullptr; a = a->Next()) {
            double v;
            if (std::strcmp(a->Name(), "d") == 0) {
                if (!ParsePath(a->Value(), s.commands)) error = std::string("bad path data: ") + a->Value();
            } else if (Number(a->Value(), v)) {
                // Only attributes that are numbers throughout are kept; a colour such as "#102030"
                // is dropped and so plays no part in a comparison.
                s.numbers[a->Name()] = v;
            }
        }
        model.shapes.push_back(s);
    }
}

}  // namespace

// A final newline adds no empty line, so "shx: error: x\n" counts as one, while blank lines in
// between do count.
std::vector<std::string> RunResult::ErrLines() const {
    std::vector<std::string> lines;
    std::istringstream in(err);
    std::string l;
    while (std::getline(in, l)) lines.push_back(l);
    return lines;
}

std::string ToolPath() {
    const char* other = std::getenv("SHX_TOOL_UNDER_TEST");
    // A variable that is set but empty counts as unset.
    return other != nullptr && *other != 0 ? other : SHX_TOOL_PATH;
}

// Compares the paths as text, so another spelling of the same file counts as a different tool.
bool ToolIsThisBuilds() { return ToolPath() == SHX_TOOL_PATH; }

bool ToolHasCairoAndFreeType() { return !ToolIsWindows(); }

bool ToolIsWindows() {
    const char* windows = std::getenv("SHX_TOOL_UNDER_TEST_WINDOWS");
    // Only the first character is looked at: unset, empty or starting with '0' means no.
    return windows != nullptr && *windows != 0 && *windows != '0';
}

RunResult RunTool(const std::vector<std::string>& args, const std::string& stdinText) {
    return Run(ToolPath(), args, stdinText);
}

RunResult RunShell(const std::string& script) {
    // The script reaches the tool as "$SHX". The path is put between single quotes, so it must not
    // contain one itself.
    return Run("/bin/sh", {"-c", "SHX='" + ToolPath() + "'; " + script}, std::string());
}

std::string BundledFont(const std::string& file) {
    return std::string(SHX_FONTS_DIR) + "/" + file;
}

// A file that cannot be opened reads as an empty string, just like an empty file; FileExists tells
// the two apart.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// A directory that cannot be opened gives an empty list. The names are sorted because the
// iteration order is unspecified.
std::vector<std::string> ListDir(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The pointers lead into shapes and last only as long as the model lives and that vector is left
// alone.
std::vector<const SvgShape*> SvgModel::OfClass(const std::string& groupClass) const {
    std::vector<const SvgShape*> v;
    for (const SvgShape& s : shapes) {
        if (s.groupClass == groupClass) v.push_back(&s);
    }
    return v;
}

bool ParseSvg(const std::string& text, SvgModel& model, std::string& error) {
    model = SvgModel();
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) {
        error = std::string("not XML: ") + doc.ErrorStr();
        return false;
    }
    const tinyxml2::XMLElement* svg = doc.RootElement();
    if (svg == nullptr || std::strcmp(svg->Name(), "svg") != 0) {
        error = "the root element is not <svg>";
        return false;
    }
    // The sizes must be plain numbers; "10mm" fails here.
    if (!Number(svg->Attribute("width"), model.width) || !Number(svg->Attribute("height"), model.height)) {
        error = "no width or height";
        return false;
    }
    const char* vb = svg->Attribute("viewBox");
    if (vb == nullptr || std::sscanf(vb, "%lf %lf %lf %lf", &model.viewBox[0], &model.viewBox[1], &model.viewBox[2],
                                     &model.viewBox[3]) != 4) {
        error = "no viewBox";
        return false;
    }
    // Walk only ever sets the error, so text left over from the caller would otherwise count as a
    // failure.
    error.clear();
    Walk(svg, Context(), model, error);
    return error.empty();
}

// Takes a as the expected picture and b as the actual one, and describes the first difference, or
// returns an empty string if there is none. The tolerance is absolute and inclusive, and applies
// to sizes, coordinates and attributes alike. The shapes' problem and ownClass are not compared.
std::string CompareSvg(const SvgModel& a, const SvgModel& b, double tol) {
    auto near = [tol](double x, double y) { return std::fabs(x - y) <= tol; };
    if (!near(a.width, b.width) || !near(a.height, b.height)) return "the picture size differs";
    for (int i = 0; i < 4; ++i) {
        if (!near(a.viewBox[i], b.viewBox[i])) return "the view box differs";
    }
    if (!near(a.strokeWidth, b.strokeWidth)) return "the stroke width differs";
    if (a.shapes.size() != b.shapes.size()) {
        return "expected " + std::to_string(a.shapes.size()) + " elements, got " + std::to_string(b.shapes.size());
    }
    for (std::size_t i = 0; i < a.shapes.size(); ++i) {
        const SvgShape& x = a.shapes[i];
        const SvgShape& y = b.shapes[i];
        const std::string where = "element " + std::to_string(i + 1) + " (" + x.kind + ")";
        if (x.kind != y.kind || x.groupClass != y.groupClass || x.line != y.line || x.code != y.code) {
            return where + ": a different element or group";
        }
        if (x.commands.size() != y.commands.size()) return where + ": a different number of path commands";
        for (std::size_t k = 0; k < x.commands.size(); ++k) {
            if (x.commands[k].op != y.commands[k].op || x.commands[k].values.size() != y.commands[k].values.size()) {
                return where + ": path command " + std::to_string(k + 1) + " differs";
            }
            for (std::size_t j = 0; j < x.commands[k].values.size(); ++j) {
                if (!near(x.commands[k].values[j], y.commands[k].values[j])) {
                    return where + ": number " + std::to_string(j + 1) + " of path command " + std::to_string(k + 1) +
                           " is " + std::to_string(y.commands[k].values[j]) + ", expected " +
                           std::to_string(x.commands[k].values[j]);
                }
            }
        }
        if (x.numbers.size() != y.numbers.size()) return where + ": different attributes";
        // With equal counts, finding each name of x in y is enough to show that both have the same
        // attributes.
        for (const auto& kv : x.numbers) {
            auto it = y.numbers.find(kv.first);
            if (it == y.numbers.end() || !near(kv.second, it->second)) return where + ": attribute " + kv.first;
        }
    }
    return std::string();
}

// Both ends are inclusive, so a single pixel gives a box whose minimum equals its maximum.
void PixelBox::Add(int x, int y) {
    if (empty) {
        minX = maxX = x;
        minY = maxY = y;
        empty = false;
        return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

PixelBox Picture::DarkBox(int threshold) const {
    PixelBox b;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = At(x, y);
            // All three channels must be below the threshold, so pure red with its 255 is not
            // dark.
            if (p[0] < threshold && p[1] < threshold && p[2] < threshold) b.Add(x, y);
        }
    }
    return b;
}

// The corners are inclusive and clipped to the picture; a rectangle wholly outside it, or with its
// corners reversed, counts 0.
int Picture::CountDark(int x0, int y0, int x1, int y1, int threshold) const {
    int n = 0;
    for (int y = std::max(0, y0); y <= std::min(height - 1, y1); ++y) {
        for (int x = std::max(0, x0); x <= std::min(width - 1, x1); ++x) {
            const unsigned char* p = At(x, y);
            if (p[0] < threshold && p[1] < threshold && p[2] < threshold) ++n;
        }
    }
    return n;
}

bool ReadPng(const std::string& pngPath, Picture& picture, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, pngPath.c_str())) {
        error = std::string("cannot read the PNG: ") + image.message;
        return false;
    }
    // Transparent pixels are put on white, as a viewer shows them.
    image.format = PNG_FORMAT_RGB;
    // The size macro depends on the format, which therefore has to be set first. RGB has no alpha,
    // so libpng blends onto the background passed below.
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image), 0);
    png_color white{255, 255, 255};
    if (!png_image_finish_read(&image, &white, rgb.data(), 0, nullptr)) {
        error = std::string("cannot decode the PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    // Filling with 255 makes every pixel opaque in advance; the loop then writes three of each
    // four bytes, taking pixel 2's red from rgb[6] to rgba[8].
    picture.rgba.assign(static_cast<std::size_t>(picture.width) * picture.height * 4, 255);
    for (std::size_t i = 0; i < rgb.size() / 3; ++i) {
        for (int c = 0; c < 3; ++c) picture.rgba[4 * i + c] = rgb[3 * i + c];
    }
    return true;
}

bool RenderSvg(const std::string& svgPath, Picture& picture, std::string& error) {
    const std::string pngPath = svgPath + ".png";
    // The white background keeps unpainted areas from counting as dark ink.
    const RunResult r = Run(SHX_RSVG_CONVERT, {"-b", "white", "-o", pngPath, svgPath}, std::string());
    if (r.status != 0) {
        error = "rsvg-convert failed: " + r.err;
        return false;
    }
    const bool ok = ReadPng(pngPath, picture, error);
    std::remove(pngPath.c_str());
    return ok;
}

bool RenderPdf(const std::string& pdfPath, double dpi, Picture& picture, std::string& error, int page) {
    const std::string stem = pdfPath + ".page";
    const std::string n = std::to_string(page);
    // -singlefile keeps pdftoppm from adding a page number to the name, so the output is exactly
    // stem plus ".png".
    const RunResult r = Run(SHX_PDFTOPPM,
                            {"-png", "-singlefile", "-f", n, "-l", n, "-r", std::to_string(dpi), pdfPath, stem},
                            std::string());
    if (r.status != 0) {
        error = "pdftoppm failed: " + r.err;
        return false;
    }
    const bool ok = ReadPng(stem + ".png", picture, error);
    std::remove((stem + ".png").c_str());
    return ok;
}

// Takes the pixels' outer edges back to drawing units and removes half a stroke on each side,
// leaving the box of the pen's path. With view box 0 -10 20 12, a picture 200 wide and stroke 1,
// there are 10 pixels per unit: columns 20 to 59 give x from 2.5 to 5.5, and rows 30 to 79 give y
// from 2.5 to 6.5. The + 1 reaches the far edge of the last pixel. One scale serves both
// directions, so the pixels must be square in drawing units.
Box InkInDrawingUnits(const Picture& picture, const SvgModel& svg) {
    const PixelBox ink = picture.DarkBox();
    Box b;
    if (ink.empty) return b;
    const double ppu = picture.width / svg.viewBox[2];
    const double half = svg.strokeWidth / 2;
    b.empty = false;
    b.minX = svg.viewBox[0] + ink.minX / ppu + half;
    b.maxX = svg.viewBox[0] + (ink.maxX + 1) / ppu - half;
    b.maxY = -(svg.viewBox[1] + ink.minY / ppu) - half;
    b.minY = -(svg.viewBox[1] + (ink.maxY + 1) / ppu) + half;
    return b;
}

bool MeasuredBox(const std::string& json, const std::string& which, Box& box) {
    std::size_t at;
    if (which == "text") {
        at = json.find("\"text\": {");
    } else {
        at = json.find("{\"line\": " + which.substr(5) + ",");
    }
    if (at == std::string::npos) return false;
    // The object is cut at the first closing brace, so it must hold no nested object.
    const std::size_t end = json.find('}', at);
    const std::string obj = json.substr(at, end - at);
    box = Box();
    // An empty box is still a successful reading; false means that the object or one of its four
    // numbers was not found.
    if (obj.find("\"empty\": true") != std::string::npos) return true;
    auto get = [&](const char* key, double& v) {
        const std::size_t k = obj.find(std::string("\"") + key + "\": ");
        if (k == std::string::npos) return false;
        // The 4 covers the two quotes, the colon and the space around the key.
        v = std::strtod(obj.c_str() + k + std::strlen(key) + 4, nullptr);
        return true;
    };
    box.empty = false;
    return get("minX", box.minX) && get("maxX", box.maxX) && get("minY", box.minY) && get("maxY", box.maxY);
}

// Drawing y points up and SVG y down, hence the minus. With view box 0 -10 20 12 on 200 by 120
// pixels, the point (5, 4) lands at (50, 60). The result fits a picture rendered at the SVG's own
// width and height.
void ToPixels(const SvgModel& svg, double x, double y, double& px, double& py) {
    px = (x - svg.viewBox[0]) * svg.width / svg.viewBox[2];
    py = (-y - svg.viewBox[1]) * svg.height / svg.viewBox[3];
}

}  // namespace shxtool
