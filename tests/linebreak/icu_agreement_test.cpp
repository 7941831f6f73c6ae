// The generated classes and our pair rules hold to ICU's line-break
// iterator: on the Unicode test data, on random texts drawn from every
// class, and on drafting text in Latin, Japanese and Chinese.
#include <gtest/gtest.h>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "linebreak/line_break_cases.h"
#include "text/line_break.h"

namespace Vorn {
namespace SHX {
namespace Text {
namespace {

// Keeps one root-locale iterator for a whole test, since Of() gives it new text on each call.
// Check ok() first: Of() uses iterator_ without a test. The iterator refers to the string it was
// given, so nothing may step it after Of() returns and its local string is gone.
class IcuBreaks {
public:
    IcuBreaks() {
        UErrorCode status = U_ZERO_ERROR;
        iterator_.reset(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
        ok_ = U_SUCCESS(status) && iterator_ != nullptr;
    }
    bool ok() const { return ok_; }
    // Whether ICU allows a break before each character (index 0 unused).
    std::vector<bool> Of(const std::u32string& text) {
        icu::UnicodeString s = icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()),
                                                             static_cast<int32_t>(text.size()));
        // ICU counts UTF-16 units, the results count characters. For U+1F600 followed by 'a' the
        // map is 0, -1, 1, 2: the -1 marks the second half of the pair, the last entry the end of
        // the text.
        std::vector<int32_t> unitToPoint(static_cast<std::size_t>(s.length()) + 1, -1);
        for (int32_t u = 0, p = 0; u <= s.length(); u = s.moveIndex32(u, 1), ++p) {
            unitToPoint[static_cast<std::size_t>(u)] = p;
            // moveIndex32 stays at the end once there, so the loop condition alone would never
            // stop the loop.
            if (u == s.length()) break;
        }
        std::vector<bool> out(text.size(), false);
        iterator_->setText(s);
        for (int32_t b = iterator_->first(); b != icu::BreakIterator::DONE; b = iterator_->next()) {
            const int32_t p = unitToPoint[static_cast<std::size_t>(b)];
            // Leaves out the boundaries at the start and end of the text, which Ours() has no
            // entry for either.
            if (p > 0 && static_cast<std::size_t>(p) < text.size()) out[static_cast<std::size_t>(p)] = true;
        }
        return out;
    }

private:
    std::unique_ptr<icu::BreakIterator> iterator_;
    bool ok_ = false;
};

// Any kind but kNone counts as a break, because the boundaries taken from ICU carry no kind. Index
// 0 stays false on both sides, so whole vectors can be compared.
std::vector<bool> Ours(const std::u32string& text) {
    std::vector<BreakKind> kinds;
    FindLineBreaks(text, kinds);
    std::vector<bool> out(text.size(), false);
    for (std::size_t i = 1; i < text.size(); ++i) out[i] = kinds[i] != BreakKind::kNone;
    return out;
}

std::string Hex(const std::u32string& text) {
    std::string s;
    char buffer[16];
    for (char32_t c : text) {
        // Four digits at least, more above U+FFFF: 'A' and U+1F600 give " 0041 1F600".
        std::snprintf(buffer, sizeof buffer, " %04X", static_cast<unsigned>(c));
        s += buffer;
    }
    return s;
}

void ExpectSame(IcuBreaks& icu, const std::u32string& text, int& differ) {
    if (Ours(text) == icu.Of(text)) return;
    // Every differing text is counted but only the first 20 are printed; the caller's final check
    // on differ reports the total.
    if (++differ <= 20) ADD_FAILURE() << "ICU breaks differently in" << Hex(text);
}

TEST(IcuAgreementTest, OnTheUnicodeTestData) {
    IcuBreaks icu;
    ASSERT_TRUE(icu.ok());
    const std::vector<LineBreakCase> cases = ReadLineBreakCases(SHX_LINE_BREAK_TEST_FILE);
    if (cases.empty()) GTEST_SKIP() << "no " << SHX_LINE_BREAK_TEST_FILE;
    int differ = 0;
    // Only the texts of the file are used here; its expected breaks are not compared.
    for (const LineBreakCase& c : cases) ExpectSame(icu, c.text, differ);
    EXPECT_EQ(differ, 0) << "of " << cases.size();
}

// A few characters of every class the table holds, so that every pair of
// classes, with marks, spaces and numbers between, meets ICU.
TEST(IcuAgreementTest, OnRandomTextsOfEveryClass) {
    IcuBreaks icu;
    ASSERT_TRUE(icu.ok());
    std::vector<std::vector<char32_t>> byClass(64);
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates are not characters, and fromUTF32 would replace them, so ICU would judge
        // another text.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        std::vector<char32_t>& pool = byClass[static_cast<std::size_t>(LineBreakClassOf(c))];
        // The first few and then every 4099th, so that large classes show their variety.
        if (pool.size() < 4 || (c % 4099 == 0 && pool.size() < 40)) pool.push_back(c);
    }
    std::vector<char32_t> pool;
    for (const auto& p : byClass) pool.insert(pool.end(), p.begin(), p.end());
    // A fixed seed with plain remainders gives the same texts with every standard library, which
    // the standard distributions do not promise.
    std::mt19937 random(26);
    int differ = 0;
    for (int n = 0; n < 60000; ++n) {
        // Lengths run from 1 to 8; the spaces are placeholders that the next loop overwrites.
        std::u32string text(1 + random() % 8, U' ');
        for (char32_t& c : text) c = pool[random() % pool.size()];
        ExpectSame(icu, text, differ);
    }
    EXPECT_EQ(differ, 0);
}

TEST(IcuAgreementTest, OnDraftingText) {
    IcuBreaks icu;
    ASSERT_TRUE(icu.ok());
    int differ = 0;
    for (const char32_t* text :
         {U"\u2205" U"25 +0.1/-0.2 (see note 3), 4\u00D7M6-6H \u2014 thread depth 12.",
          U"\u56F3\u9762\u306E\u5BF8\u6CD5\u306F\u3001\u7279\u306B\u6307\u5B9A\u306E\u306A\u3044\u9650\u308A\u30DF\u30EA\u30E1\u30FC\u30C8\u30EB\u3068\u3059\u308B\u3002",
          U"\u300C\u6CE8\u8A18\u300D\u3092\u53C2\u7167\uFF08\u56F3\uFF13\uFF09\u3002\u30B9\u30DA\u30FC\u30B9\u30FC\u3042\u3041\u3063",
          U"M10\u00D71.5 \u30CD\u30B8 \u6DF1\u3055 20mm\u3001R5\u306E\u4E38\u3081\u3002",
          U"\u6240\u6709\u5C3A\u5BF8\u5747\u4EE5\u6BEB\u7C73\u4E3A\u5355\u4F4D\u3002 well-known self-evident e-mail"}) {
        ExpectSame(icu, text, differ);
    }
    EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
