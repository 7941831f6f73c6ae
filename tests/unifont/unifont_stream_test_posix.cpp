// A Unicode font read record by record, as from a stream that cannot be
// measured (a pipe) or a file too long to take in one block (over 64 MiB):
// the same glyphs as the one-block reading of the same bytes.
#include "unifont/unifont_fixture.h"

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <sstream>
#include <thread>

namespace unitest {
namespace {

// Every glyph the font holds, with its bytes, as text.
std::string Glyphs(const SHFont& font) {
    std::ostringstream out;
    for (int h = 0; h < 256; ++h) {
        if (font.masterTable[h] == nullptr) continue;
        for (int l = 0; l < 256; ++l) {
            const Vorn::SHX::SHGlyph* g = font.masterTable[h][l];
            if (g == nullptr) continue;
            out << h * 256 + l << ":" << g->byteCount << "/" << g->nameSize << ":";
            for (std::uint32_t i = 0; i < g->byteCount; ++i) out << static_cast<int>(g->bytes[i]) << ",";
            out << "\n";
        }
    }
    return out.str();
}

// A font whose second record of code 0x41 claims fewer bytes than it holds,
// so that the reading goes on inside them: the case where reading records
// one by one and reading them from one block could part ways.
Bytes OddFont() {
    shxtest::UnifontRecipe recipe;
    recipe.glyphs = {Header(), Tagged(0x41), Tagged(0x3F), Tagged(0x4E2D)};
    Glyph shortened = Tagged(0x42);
    shortened.lengthOverride = 2;
    recipe.glyphs.push_back(shortened);
    recipe.glyphs.push_back(Tagged(0x43));
    return shxtest::BuildUnifont(recipe);
}

using StreamReading = UnifontTest;

TEST_F(StreamReading, APipeGivesTheGlyphsOfTheFile) {
    const Bytes bytes = OddFont();
    SHFont fromFile;
    ASSERT_TRUE(LoadBytes(fromFile, bytes));
    const std::string expected = Glyphs(fromFile);
    ASSERT_NE(expected.find("20013:"), std::string::npos);  // U+4E2D

    // A reading that stops early must fail the test, not end it by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    ASSERT_EQ(0, pipe(fds));
    std::thread writer([&] {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = write(fds[1], bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        close(fds[1]);
    });
    FILE* in = fdopen(fds[0], "rb");
    ASSERT_NE(in, nullptr);
    SHFont fromPipe;
    const bool loaded = fromPipe.LoadFont(in);
    std::fclose(in);
    writer.join();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(expected, Glyphs(fromPipe));
}

TEST_F(StreamReading, AFileOverSixtyFourMebibytesGivesTheSameGlyphs) {
    const Bytes bytes = OddFont();
    SHFont small;
    ASSERT_TRUE(LoadBytes(small, bytes));
    // The same records followed by zeros up to just past 64 MiB (a sparse
    // file): too long for one block, read record by record.
    const std::string path = dir_.Write("long.shx", bytes);
    std::filesystem::resize_file(path, (std::uintmax_t{64} << 20) + 1);
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    SHFont large;
    const bool loaded = large.LoadFont(f);
    std::fclose(f);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Glyphs(small), Glyphs(large));
}

}  // namespace
}  // namespace unitest
