// The README's example host is the program in the tree, to the letter.
#include <gtest/gtest.h>

#include <string>

#include "tool_harness.h"

namespace shxtool {
namespace {

TEST(ReadmeTest, TheExampleHostIsTheProgramInTheTree) {
    const std::string source = std::string(SHX_FONTS_DIR) + "/..";
    const std::string readme = ReadFile(source + "/README.md");
    const std::string open = "<!-- example-host -->\n```cpp\n";
    const std::size_t from = readme.find(open);
    ASSERT_NE(from, std::string::npos) << "the README has no example host block";
    const std::size_t to = readme.find("```\n<!-- end -->", from + open.size());
    ASSERT_NE(to, std::string::npos);
    EXPECT_EQ(readme.substr(from + open.size(), to - from - open.size()),
              ReadFile(source + "/examples/host/main.cpp"));
}

}  // namespace
}  // namespace shxtool
