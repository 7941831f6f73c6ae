// The SHFont object: construction, copies, host-allocator blocks and settings.
#include <shx/unicode_font.h>

namespace Vorn {
namespace SHX {

namespace {

// The empty box is inside out, its minimum above its maximum, so the first TextExt call replaces
// all four limits. GetExtents on a box nothing was measured into changes no caller limit within
// these bounds.
constexpr double kEmptyBoxMin = 1e10;
constexpr double kEmptyBoxMax = -1e10;

}  // namespace

SHFont::SHFont()
    : penDown(1),
      overscoreOn(false),
      underscoreOn(false),
      vertical(false),
      unitScale(1.0),
      vLenBase(1.0),
      fontScaling(1.0),
      stackDepth(0),
      encoding(0),
      extMinX(0.0),
      extMaxX(0.0),
      extMinY(0.0),
      extMaxY(0.0),
      drawMode(0),
      glyphDepth(0),
      workLeft(0) {
    InitMasterTable();
}

// The assignment begins with FreeMasterTable, so the table must be initialised first; otherwise it
// would release indeterminate pointers.
SHFont::SHFont(const SHFont& other) {
    InitMasterTable();
    *this = other;
}

SHFont& SHFont::operator=(const SHFont& other) {
    // Without this test a self-assignment would free the very glyphs it is about to copy.
    if (this == &other) return *this;
    FreeMasterTable();
    penDown = other.penDown;
    overscoreOn = other.overscoreOn;
    underscoreOn = other.underscoreOn;
    vertical = other.vertical;
    unitScale = other.unitScale;
    vLenBase = other.vLenBase;
    fontScaling = other.fontScaling;
    overscoreStart = other.overscoreStart;
    underscoreStart = other.underscoreStart;
    for (int k = 0; k < 16; ++k) dirVec[k] = other.dirVec[k];
    cursor = other.cursor;
    target = other.target;
    for (int k = 0; k < 4; ++k) posStack[k] = other.posStack[k];
    stackDepth = other.stackDepth;
    encoding = other.encoding;
    extMinX = other.extMinX;
    extMaxX = other.extMaxX;
    extMinY = other.extMinY;
    extMaxY = other.extMaxY;
    drawMode = other.drawMode;
    // A copy is never in the middle of drawing.
    glyphDepth = 0;
    workLeft = 0;
    CopyMasterTable(other);
    return *this;
}

SHFont::~SHFont() { FreeMasterTable(); }

// Being noexcept, a null result makes the new-expression yield null without running the
// constructor, so callers must test the pointer.
void* SHFont::operator new(std::size_t size) noexcept {
    return ::operator new(size, Vell::Objects::ObjModel::mDefaultAllocator);
}

void* SHFont::operator new(std::size_t size, Vell::Objects::IMemoryAllocator* allocator) noexcept {
    return ::operator new(size, allocator);
}

void SHFont::operator delete(void* block) { ReleaseBlock(block); }

// The language calls this form only when a constructor throws after the matching allocator form of
// new.
void SHFont::operator delete(void* block, Vell::Objects::IMemoryAllocator*) { ReleaseBlock(block); }

void SHFont::SetFontScaling(double scaling) { fontScaling = scaling; }
void SHFont::SetVLenBase(double base) { vLenBase = base; }
double SHFont::GetVLenBase() const { return vLenBase; }
// Mode 0 sends geometry to the sink and any other mode measures it; above 1, pen-up moves widen
// the box too.
void SHFont::SetTexExMode(int mode) { drawMode = mode; }
int SHFont::GetTexExMode() { return drawMode; }
void SHFont::SetVertical(bool value) { vertical = value; }
void SHFont::SetCursorPos(const shpoint3& pos) { cursor = pos; }
void SHFont::GetCursorPos(shpoint3& pos) const { pos = cursor; }

// This also returns the pen to the origin, so a start position has to be set afterwards.
void SHFont::InitTextExt() {
    cursor = shpoint3();
    target = shpoint3();
    extMinX = extMinY = kEmptyBoxMin;
    extMaxX = extMaxY = kEmptyBoxMax;
}

// Widens the caller's box rather than overwriting it, so the arguments must hold valid limits on
// entry: minX of 0 stays 0 when the measured minimum is 2.
void SHFont::GetExtents(double& minX, double& maxX, double& minY, double& maxY) {
    if (extMinX < minX) minX = extMinX;
    if (extMaxX > maxX) maxX = extMaxX;
    if (extMinY < minY) minY = extMinY;
    if (extMaxY > maxY) maxY = extMaxY;
}

}  // namespace SHX
}  // namespace Vorn
