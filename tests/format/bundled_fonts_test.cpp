// The bundled fonts as the font model sees them.
#include <gtest/gtest.h>

#include <shx/font_model.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fm = Vorn::SHX::FontModel;

TEST(BundledFonts, ReadWithoutDefectsAndWriteBackUnchanged) {
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SHX_FONTS_DIR)) {
        if (entry.path().extension() != ".shx") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const fm::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const fm::ReadResult r = fm::ReadFont(bytes);
        ASSERT_TRUE(r.font.has_value());
        // The streamed part runs only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(r.defects.empty()) << r.defects.front().reason;
        EXPECT_TRUE(fm::Validate(*r.font).empty()) << fm::Validate(*r.font).front().reason;
        EXPECT_EQ(fm::WriteFont(*r.font).bytes, bytes);
        ++seen;
    }
    // An empty or wrong directory would otherwise pass without testing a font.
    EXPECT_GT(seen, 0);
}
