// Identification of font files: signatures, header end, results, messages,
// roles and paths.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <string>
#include "support/font_loading.h"
#include "support/malformed_fonts.h"
#include "support/platform.h"

using namespace Vorn::SHX;
using namespace shxtest;

namespace {

// Copies the characters without a terminating NUL, so the file length equals the string length;
// "Tessarn-86 bigfont" gives exactly 18 bytes, which the length cases below depend on.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Code 0 holds the font's info record rather than a drawable symbol, and 65 is the one real glyph.
// The version goes into the header text as given, so a caller can ask for versions that
// ReadShapesVersion answers with -1.
Bytes SmallShapesFont(const std::string& version = "1.1") {
    ShapesFontRecipe recipe;
    recipe.version = version;
    recipe.glyphs = {{0, "small", ShapesInfo(8, 2)}, {65, "A", Program().Down().Vec(2, 4).End()}};
    return BuildShapesFont(recipe);
}

Bytes SmallBigFont() {
    BigFontRecipe recipe;
    recipe.glyphs = {{0, "big", ShapesInfo(8, 2)}, {0x8140, "x", Program().Vec(1, 0).End()}};
    return BuildBigFont(recipe);
}

Bytes SmallUnifont() {
    UnifontRecipe recipe;
    recipe.glyphs = {{0, "uni", UnifontInfo(8, 2)}, {0x41, "A", Program().Vec(1, 0).End()}};
    return BuildUnifont(recipe);
}

struct IdentifyCase {
    const char* what;
    Bytes bytes;
    int mode;
    int result;
    const char* message;
    int kind;  // -1: not written
};

// Three outcomes are kept apart: 1 loads, 0 means the file was identified but its kind does not
// suit the mode, and -1 means it was not identified. On 0 the kind is still written and nothing is
// printed. A -1 is silent for files under 19 bytes and prints the message from 19 bytes on:
// "Tessarn-86 bigfont" (18) is silent, the same text plus a blank (19) is not.
TEST(OpenFontFile, ResultsMessagesAndKinds) {
    Bytes tail = SmallShapesFont();
    // Index 17 is the blank after the 17 characters of "Tessarn-86 shapes"; the version text
    // starts one byte later, at 18, and stays intact.
    tail[17] = 'X';  // only 17 bytes of the shapes signature are compared
    Bytes oddVersion = SmallShapesFont("2.0");
    const IdentifyCase cases[] = {
        {"shapes font", SmallShapesFont(), kRoleText, 1, "", kKindShapes},
        {"shapes signature then any byte", tail, kRoleText, 1, "", kKindShapes},
        {"unknown version loads", oddVersion, kRoleText, 1, "", kKindShapes},
        {"big font", SmallBigFont(), kRoleBigFont, 1, "", kKindBigFont},
        {"unifont", SmallUnifont(), kRoleText, 1, "", kKindUnifont},
        {"shapes font refused as big font", SmallShapesFont(), kRoleBigFont, 0, "", kKindShapes},
        {"empty file", Bytes(), kRoleText, -1, "", -1},
        {"signature only", Text("Tessarn-86 shapes"), kRoleText, -1, "", -1},
        {"18 bytes", Text("Tessarn-86 bigfont"), kRoleText, -1, "", -1},
        {"19 bytes, no end of header", Text("Tessarn-86 bigfont "), kRoleText, -1, "reading error\n", -1},
        {"0x1A only inside the first 19 bytes", Text("Tessarn-86 bigfont\x1A" "abc"), kRoleText, -1,
         "reading error\n", -1},
        {"long header without 0x1A", Text("Tessarn-86 unifont 1.0\r\n and more text"), kRoleText, -1,
         "reading error\n", -1},
        {"unknown signature", Text("Tessarn-86 glyphs 1.0\r\n\x1A"), kRoleText, -1, "reading error\n", -1},
        {"wrong case", Text("tessarn-86 shapes 1.0\r\n\x1A"), kRoleText, -1, "reading error\n", -1},
    };
    TempDir dir;
    for (const IdentifyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh records for each case, so nothing loaded by an earlier case can affect a later
        // one.
        PairRecords records;
        // Preset to -1, a value no expected kind has, so that an untouched output can be told from
        // a written one.
        int kind = -1;
        StdoutCapture out;
        EXPECT_EQ(c.result, OpenBytes(records, dir, "f.shx", c.bytes, c.mode, &kind));
        EXPECT_EQ(c.message, out.Text());
        EXPECT_EQ(c.kind, kind);
        // The global stream must be closed and cleared on every outcome, success included; a
        // stream left behind here would leak into the next case.
        EXPECT_EQ(nullptr, gLoadFile);
    }
}

// A file that cannot be opened gives the same result and message as one with an unknown signature,
// and the kind stays unwritten.
TEST(OpenFontFile, MissingFileIsAReadingError) {
    TempDir dir;
    PairRecords records;
    int kind = -1;
    StdoutCapture out;
    EXPECT_EQ(-1, OpenFontFile(&records.pair, Widen(dir.Path("none.shx")).c_str(), kRoleText, &kind));
    EXPECT_EQ("reading error\n", out.Text());
    EXPECT_EQ(-1, kind);
    EXPECT_EQ(nullptr, gLoadFile);
}

TEST(OpenFontFile, PathOf1024CharactersIsRefusedUntouched) {
    TempDir dir;
    PairRecords records;
    // Must stay shorter than 1023 characters, because the subtraction that sizes the padding is
    // unsigned and would wrap.
    std::wstring base = Widen(dir.Path("f"));
    // A missing file: 1023 characters are tried (and not found), 1024 are not even tried.
    const std::wstring at1023 = base + std::wstring(1023 - base.size(), L'x');
    const std::wstring at1024 = at1023 + L"x";
    StdoutCapture out;
    EXPECT_EQ(-1, OpenFontFile(&records.pair, at1023.c_str(), kRoleText, nullptr));
    EXPECT_EQ(0, OpenFontFile(&records.pair, at1024.c_str(), kRoleText, nullptr));
    // One message for two calls: the 1023-character path printed it, and the 1024-character path
    // was turned away silently with 0 instead of -1.
    EXPECT_EQ("reading error\n", out.Text());
    EXPECT_EQ(0, OpenFontFile(&records.pair, nullptr, kRoleText, nullptr));
}

TEST(OpenFontFile, LongestAcceptedPathLoads) {
    TempDir dir;
    // Nested directories bring the path to exactly 1023 characters; a unifont
    // stores only its file name, which must stay within the splitter's 127.
    std::string path = dir.dir();
    // Adds 201 characters a round and stops while at least one more separator still fits below
    // 923. Starting from 20 characters, the path grows to 221, 422, 623 and 824, and the next
    // round would give 1025.
    while (path.size() + 1 + 200 < 1023 - 100) {
        path += "/" + std::string(200, 'd');
        std::filesystem::create_directory(path);
    }
    // Fills up to exactly 923 characters: from 824 that is a separator and 98 letters. The loop
    // ends at 722 or more, so this name never needs more than 200 letters.
    path += "/" + std::string(1023 - 100 - path.size() - 1, 'd');
    std::filesystem::create_directory(path);
    // The last 100 characters are one separator, 95 letters and the four of ".shx", so the name
    // without its extension is 95 long.
    path += "/" + std::string(100 - 1 - 4, 'u') + ".shx";
    ASSERT_EQ(1023u, path.size());
    const Bytes font = SmallUnifont();
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fwrite(font.data(), 1, font.size(), f);
    // Closing flushes the buffered bytes; the load below opens the file again by its path and must
    // find it complete.
    std::fclose(f);

    // Loads through the font object instead of OpenFontFile, so the path must also survive being
    // stored by SetNormalFont at its full length.
    SHGeneralFont general;
    general.SetNormalFont(Widen(path).c_str());
    EXPECT_TRUE(general.LoadFont());
    EXPECT_EQ(kKindUnifont, general.kind);
}

TEST(OpenFontFile, WidePathsAreOpenedAsUtf8) {
    if (!kUtf8FileNames) GTEST_SKIP() << "file names are UTF-16 here; the non-ASCII path test covers them";
    TempDir dir;
    // U+00E9 and U+1F600 (a surrogate pair in 16-bit units) in the file name.
    dir.Write("f\xC3\xA9\xF0\x9F\x98\x80.shx", SmallShapesFont());
    const std::wstring base = Widen(dir.dir() + "/f");
    // The surrogates are given as two separate units even where wchar_t has 32 bits, so the
    // conversion has to join them itself: 0xD83D and 0xDE00 make 0x1F600, written in UTF-8 as F0
    // 9F 98 80.
    const std::wstring good = base + std::wstring{L'\u00E9', wchar_t(0xD83D), wchar_t(0xDE00)} + L".shx";
    const std::wstring lone = base + std::wstring{L'\u00E9', wchar_t(0xD83D)} + L".shx";
    PairRecords records;
    int kind = -1;
    EXPECT_EQ(1, OpenFontFile(&records.pair, good.c_str(), kRoleText, &kind));
    EXPECT_EQ(kKindShapes, kind);
    PairRecords other;
    // Capturing starts after the good path was opened, so the message checked below belongs to the
    // lone surrogate alone.
    StdoutCapture out;
    EXPECT_EQ(-1, OpenFontFile(&other.pair, lone.c_str(), kRoleText, nullptr));
    EXPECT_EQ("reading error\n", out.Text());
}

// A surrogate without its partner has no UTF-8 form: the path is refused,
// never opened as a shorter path, as the path cut at the surrogate or with
// the surrogate's own three-byte form. Files under each of those names exist.
TEST(OpenFontFile, UnpairedSurrogatesRefuseThePath) {
    if (!kUtf8FileNames) GTEST_SKIP() << "file names are UTF-16 here, handed to the system unit by unit";
    TempDir dir;
    // These files make a wrong conversion visible: without them a mangled path would also end in
    // -1, merely for not being found. "g" is the path cut at the surrogate, "g.shx" the path with
    // it dropped, and ED A0 BD is 0xD83D encoded on its own. The two four-byte names are the
    // proper forms of U+10FFFF and U+10000, which the last two cases must open.
    for (const char* name : {"g", "g.shx", "g\xED\xA0\xBD.shx", "g\xED\xBF\xBF.shx", "g\xED\xAF\xBF.shx",
                             "g\xF4\x8F\xBF\xBF.shx", "g\xF0\x90\x80\x80.shx"})
        dir.Write(name, SmallShapesFont());
    const std::wstring base = Widen(dir.dir() + "/g");
    const struct {
        const char* what;
        std::wstring path;
        int result;
    } cases[] = {
        {"high surrogate before a dot", base + wchar_t(0xD83D) + L".shx", -1},
        {"high surrogate at the end", base + L".shx" + wchar_t(0xD83D), -1},
        {"high surrogate before another high one", base + wchar_t(0xDBFF) + wchar_t(0xDBFF) + L".shx", -1},
        {"low surrogate 0xDFFF alone", base + wchar_t(0xDFFF) + L".shx", -1},
        {"low surrogate 0xDC00 alone", base + wchar_t(0xDC00) + L".shx", -1},
        {"pair ending in 0xDFFF", base + wchar_t(0xDBFF) + wchar_t(0xDFFF) + L".shx", 1},
        {"pair of the lowest units", base + wchar_t(0xD800) + wchar_t(0xDC00) + L".shx", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PairRecords records;
        int kind = -1;
        StdoutCapture out;
        EXPECT_EQ(c.result, OpenFontFile(&records.pair, c.path.c_str(), kRoleText, &kind));
        EXPECT_EQ(c.result == 1 ? "" : "reading error\n", out.Text());
    }
}

// Version 1.0 answers 1, 1.1 answers 2 and other text -1. The function works on the global
// gLoadFile, so the test opens that stream itself.
TEST(ReadShapesVersion, ReadsOffset18AndKeepsThePosition) {
    const struct {
        const char* version;
        int result;
    } cases[] = {{"1.0", 1}, {"1.1", 2}, {"1.2", -1}, {"2.0", -1}};
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string path = dir.Write("v.shx", SmallShapesFont(c.version));
        gLoadFile = std::fopen(path.c_str(), "rb");
        ASSERT_NE(nullptr, gLoadFile);
        // Position 5 is neither the start nor the version's offset, so only a real save and
        // restore brings it back.
        std::fseek(gLoadFile, 5, SEEK_SET);
        EXPECT_EQ(c.result, ReadShapesVersion());
        EXPECT_EQ(5, std::ftell(gLoadFile));
        // ReadShapesVersion leaves the stream open, so it is closed here before the next round
        // writes v.shx again.
        CloseLoadFile();
    }
}

// The identification takes the version from the bytes it reads up to the end
// of the header; whatever the header's length, it must be what
// ReadShapesVersion reads at offset 18 (seen here through the version-1.0
// copy of code 127 to code 256).
TEST(ReadShapesVersion, TheIdentificationAgreesForEveryHeaderLength) {
    ShapesFontRecipe recipe;
    recipe.version = "1.0";
    recipe.glyphs = {{0, "small", ShapesInfo(8, 2)}, {127, "deg", Program().Down().Vec(2, 4).End()}};
    const Bytes built = BuildShapesFont(recipe);
    // Everything after the first 0x1A, which ends the header; the builder's header is dropped so
    // that the same glyph data can follow each header text below.
    const Bytes body(std::find(built.begin(), built.end(), 0x1A) + 1, built.end());
    // With its final blank this is 18 bytes long, which puts the header text exactly at offset 18.
    const std::string signature = "Tessarn-86 shapes ";
    TempDir dir;
    // The short texts matter most. With "1" the 0x1A lands at index 19, the first position after
    // the 19 bytes in which it does not count, and a three-character version at offset 18 would
    // run over it into the glyph data.
    for (const std::string text : {"1.0\r\n", "1.0", "1.1", "1.", "1", "1.0 and more text", "1.2"}) {
        SCOPED_TRACE("header text '" + text + "'");
        Bytes bytes = Text(signature + text);
        bytes.push_back(0x1A);
        bytes.insert(bytes.end(), body.begin(), body.end());
        const std::string path = dir.Write("v.shx", bytes);
        gLoadFile = std::fopen(path.c_str(), "rb");
        ASSERT_NE(nullptr, gLoadFile);
        const int version = ReadShapesVersion();
        // Closed before OpenFontFile runs, since that call uses the same global stream.
        CloseLoadFile();
        PairRecords records;
        ASSERT_EQ(1, OpenFontFile(&records.pair, Widen(path).c_str(), kRoleText, nullptr));
        // Only version 1.0 raises the last code to 256, by copying 127 there; any other answer
        // leaves the recipe's own last code. The check therefore separates 1 from the rest, not 2
        // from -1.
        EXPECT_EQ(version == 1 ? 256 : recipe.lastCode, records.set.normalDesc.lastCode);
    }
}

// Mode 0 accepts every class. Otherwise each role bit adds its own classes and a combined mode
// accepts their union: text brings text fonts and big fonts, so text with shape file accepts all
// three.
TEST(RoleAccepts, ModesAgainstClasses) {
    const struct {
        int mode;
        bool text, shapeFile, bigFont;
    } cases[] = {
        {0, true, true, true},
        {kRoleText, true, false, true},
        {kRoleShapeFile, false, true, false},
        {kRoleBigFont, false, false, true},
        {kRoleText | kRoleShapeFile, true, true, true},
        {kRoleShapeFile | kRoleBigFont, false, true, true},
        {kRoleText | kRoleShapeFile | kRoleBigFont, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(c.text, RoleAccepts(c.mode, FontClass::kTextFont));
        EXPECT_EQ(c.shapeFile, RoleAccepts(c.mode, FontClass::kShapeFile));
        EXPECT_EQ(c.bigFont, RoleAccepts(c.mode, FontClass::kBigFont));
    }
}

}  // namespace
