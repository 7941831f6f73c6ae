// Opening fonts by path and by name: every failure is a value with a reason,
// and nothing is printed.
#include <filesystem>

#include "text/text_fixture.h"

namespace shxtest {
namespace {

using text::ErrorCode;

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
    cut.resize(40);  // inside the shape index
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
        ::testing::internal::CaptureStdout();
        text::Expected<text::Font> f = text::Font::Open(c.normal, c.big);
        EXPECT_EQ("", ::testing::internal::GetCapturedStdout());
        ASSERT_FALSE(f.ok());
        EXPECT_EQ(c.code, f.error().code);
        EXPECT_NE(std::string::npos, f.error().message.find(c.reasonPart)) << f.error().message;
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

TEST(TextFontOpen, BundledFontsOpenByNameInAnyCase) {
    const std::vector<std::string> names = text::BundledFonts();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        text::Expected<text::Font> f = text::Font::OpenBundled(name);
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
