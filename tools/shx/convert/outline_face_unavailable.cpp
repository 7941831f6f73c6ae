// The outline reader of a build without FreeType (the Windows cross build):
// every font is refused with the reason.
#include "convert/outline_face.h"

namespace Vorn {
namespace SHX {
namespace Tool {

struct OutlineFace::Impl {};

OutlineFace::OutlineFace() : impl_(new Impl) {}
OutlineFace::~OutlineFace() = default;

bool OutlineFace::Open(const std::string&, int, std::string& error) {
    error = "this build of shx reads no outline fonts (it was built without FreeType)";
    return false;
}

int OutlineFace::UnitsPerEm() const { return 0; }
int OutlineFace::Ascender() const { return 0; }
int OutlineFace::Descender() const { return 0; }
int OutlineFace::CapHeight() const { return 0; }
int OutlineFace::FaceCount() const { return 0; }
std::string OutlineFace::FamilyName() const { return std::string(); }
bool OutlineFace::HasChar(char32_t) const { return false; }
bool OutlineFace::Outline(char32_t, double, GlyphOutline&) const { return false; }

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
