// Splitting paths and the names the loaders store.
#include <gtest/gtest.h>

#include <string>
#include "fontfile/path_split.h"
#include "support/font_loading.h"

using namespace Vorn::SHX;
using namespace shxtest;

namespace {

// No character is lost: the drive keeps its colon, the directory its last separator and the
// extension its dot, so the four parts joined give the path again. The extension starts at the
// last dot after the last separator, so "name.tar.shx" yields ".shx" while "dir.d/name" has none.
TEST(SplitPath, DriveDirectoryNameExtension) {
    const struct {
        const wchar_t* path;
        const char* drive;
        const char* dir;
        const char* name;
        const char* ext;
    } cases[] = {
        {L"C:\\fonts\\NIPPA1.SHX", "C:", "\\fonts\\", "NIPPA1", ".SHX"},
        {L"/usr/share/fonts/roman.shx", "", "/usr/share/fonts/", "roman", ".shx"},
        {L"mixed/dir\\name.tar.shx", "", "mixed/dir\\", "name.tar", ".shx"},
        {L"dir.d/name", "", "dir.d/", "name", ""},
        {L"plain", "", "", "plain", ""},
        {L".shx", "", "", "", ".shx"},
        {L"D:x.y", "D:", "", "x", ".y"},
        {L"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.path));
        wchar_t drive[kSplitDrive], dir[kSplitDirectory], name[kSplitFileName], ext[kSplitExtension];
        ASSERT_TRUE(SplitPath(c.path, drive, dir, name, ext));
        EXPECT_EQ(c.drive, Narrow(drive));
        EXPECT_EQ(c.dir, Narrow(dir));
        EXPECT_EQ(c.name, Narrow(name));
        EXPECT_EQ(c.ext, Narrow(ext));
    }
}

TEST(SplitPath, PartsBeyondTheirBuffersAreRefused) {
    wchar_t dir[kSplitDirectory], name[kSplitFileName], ext[kSplitExtension];
    // The directory part is 129 characters long: two separators and 127 letters.
    const std::wstring longDir = L"/" + std::wstring(127, L'd') + L"/f.shx";
    EXPECT_FALSE(SplitPath(longDir.c_str(), nullptr, dir, name, ext));
    // The name "f" would have fitted, yet a refusal leaves it empty, so no partial result remains
    // in the buffers.
    EXPECT_EQ(0, name[0]);
    // Not asking for the directory lifts its limit.
    EXPECT_TRUE(SplitPath(longDir.c_str(), nullptr, nullptr, name, ext));
    EXPECT_EQ("f", Narrow(name));
    EXPECT_TRUE(SplitPath((std::wstring(127, L'n') + L".shx").c_str(), nullptr, nullptr, name, ext));
    EXPECT_FALSE(SplitPath((std::wstring(128, L'n') + L".shx").c_str(), nullptr, nullptr, name, ext));
    // The dot counts towards the extension: ".123456" is 7 characters and fits, ".1234567" is 8
    // and does not.
    EXPECT_TRUE(SplitPath(L"f.123456", nullptr, nullptr, name, ext));
    EXPECT_FALSE(SplitPath(L"f.1234567", nullptr, nullptr, name, ext));
}

// The ending is added unless the name already has it, and a different extension is kept in front
// of it: "big.font" becomes "big.font.shx". An empty path stays empty instead of turning into
// ".shx".
TEST(MakeStoredName, WholePathOrFileNameWithTheShxRule) {
    const struct {
        const wchar_t* path;
        bool fileNameOnly;
        const char* stored;
    } cases[] = {
        {L"dir/fontname", false, "dir/fontname.shx"}, {L"dir/fontname", true, "fontname.shx"},
        {L"a.shx", false, "a.shx"},                   {L"x.sh", false, "x.sh.shx"},
        {L"C:\\f\\NIPPA1", true, "NIPPA1.shx"},       {L"big.font", true, "big.font.shx"},
        {L"", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.path));
        wchar_t out[kFontNameCapacity];
        ASSERT_TRUE(MakeStoredName(c.path, kNameWorkBuffer, c.fileNameOnly, out));
        EXPECT_EQ(c.stored, Narrow(out));
    }
    wchar_t out[kFontNameCapacity];
    // The limit applies to the name with its ending: 505 characters plus 4 make 509, which is
    // accepted, and 510 is refused.
    EXPECT_TRUE(MakeStoredName((std::wstring(505, L'p')).c_str(), kNameWorkBuffer, false, out));
    EXPECT_FALSE(MakeStoredName((std::wstring(506, L'p')).c_str(), kNameWorkBuffer, false, out));
    // The buffer still held the 505-character result, so the zero shows that the refused call
    // emptied it.
    EXPECT_EQ(0, out[0]);
    EXPECT_FALSE(MakeStoredName(nullptr, kNameWorkBuffer, false, out));
}

}  // namespace
