/*
 * Translates a glyph's position in a Hershey font into the Unicode characters it stands for. The
 * position first becomes the ASCII character of that place, and the chosen map then keeps it,
 * looks it up in a pair table or counts it through an alphabet. The list of maps serves the help
 * and the name check, while the translation compares names on its own, so a new map has to be
 * added in both places. The tables are constant, and no state passes between calls.
 */
#include "convert/hershey_maps.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

// One row of a lookup table: the ASCII place a glyph occupies in the font and the Unicode letter
// drawn there.
struct Pair {
    char ascii;
    char32_t code;
};

// greek.jhf: the letters at the places of the Latin letters they resemble or
// sound like; J, V, j and v hold symbols (middle dot, degree ring,
// multiplication and division signs) that the Latin sets supply.
const Pair kGreek[] = {
    {'A', 0x0391}, {'B', 0x0392}, {'C', 0x03A7}, {'D', 0x0394}, {'E', 0x0395}, {'F', 0x03A6}, {'G', 0x0393},
    {'H', 0x0397}, {'I', 0x0399}, {'K', 0x039A}, {'L', 0x039B}, {'M', 0x039C}, {'N', 0x039D}, {'O', 0x039F},
    {'P', 0x03A0}, {'Q', 0x0398}, {'R', 0x03A1}, {'S', 0x03A3}, {'T', 0x03A4}, {'U', 0x03A5}, {'W', 0x03A9},
    {'X', 0x039E}, {'Y', 0x03A8}, {'Z', 0x0396}, {'a', 0x03B1}, {'b', 0x03B2}, {'c', 0x03C7}, {'d', 0x03B4},
    {'e', 0x03B5}, {'f', 0x03C6}, {'g', 0x03B3}, {'h', 0x03B7}, {'i', 0x03B9}, {'k', 0x03BA}, {'l', 0x03BB},
    {'m', 0x03BC}, {'n', 0x03BD}, {'o', 0x03BF}, {'p', 0x03C0}, {'q', 0x03B8}, {'r', 0x03C1}, {'s', 0x03C3},
    {'t', 0x03C4}, {'u', 0x03C5}, {'w', 0x03C9}, {'x', 0x03BE}, {'y', 0x03C8}, {'z', 0x03B6},
};

// cyrillic.jhf: mostly by sound; the letters with no Latin counterpart sit
// at punctuation places. E repeats I (И) and is left out.
const Pair kCyrillic[] = {
    {'A', 0x0410}, {'B', 0x0411}, {'C', 0x042D}, {'D', 0x0414}, {'F', 0x0424}, {'G', 0x0413}, {'H', 0x0416},
    {'I', 0x0418}, {'J', 0x0427}, {'K', 0x041A}, {'L', 0x041B}, {'M', 0x041C}, {'N', 0x041D}, {'O', 0x041E},
    {'P', 0x041F}, {'Q', 0x0428}, {'R', 0x0420}, {'S', 0x0421}, {'T', 0x0422}, {'U', 0x042E}, {'V', 0x0412},
    {'W', 0x0429}, {'X', 0x0425}, {'Y', 0x0423}, {'Z', 0x0417}, {'[', 0x0415}, {']', 0x042A}, {'^', 0x042F},
    {'_', 0x042C}, {'`', 0x0426}, {'$', 0x042B}, {'a', 0x0430}, {'b', 0x0431}, {'c', 0x044D}, {'d', 0x0434},
    {'e', 0x0439}, {'f', 0x0444}, {'g', 0x0433}, {'h', 0x0436}, {'i', 0x0438}, {'j', 0x0447}, {'k', 0x043A},
    {'l', 0x043B}, {'m', 0x043C}, {'n', 0x043D}, {'o', 0x043E}, {'p', 0x043F}, {'q', 0x0448}, {'r', 0x0440},
    {'s', 0x0441}, {'t', 0x0442}, {'u', 0x044E}, {'v', 0x0432}, {'w', 0x0449}, {'x', 0x0445}, {'y', 0x0443},
    {'z', 0x0437}, {'{', 0x0435}, {'|', 0x044A}, {'}', 0x044F}, {'~', 0x044C}, {'%', 0x0446}, {'&', 0x044B},
};

// Index 0 is the space, so index 33 gives 0x20 + 33 = 0x41, the letter A. There is no upper bound
// here; each map limits the range itself.
char32_t AsciiOf(std::size_t index) {
    return static_cast<char32_t>(0x20 + index);
}

// Searches the table from the start and returns the first row that matches, so row order matters
// only if a place is listed twice. With kGreek, index 35 is C and gives U+03C7's capital, U+03A7.
// A place without a row, such as J, gives an empty result.
std::vector<char32_t> FromTable(const Pair* table, std::size_t n, std::size_t index) {
    const char32_t ascii = AsciiOf(index);
    for (std::size_t i = 0; i < n; ++i) {
        if (static_cast<char32_t>(table[i].ascii) == ascii) return {table[i].code};
    }
    return {};
}

// Letters A to Z and a to z of the sets that hold an alphabet in its own order.
std::vector<char32_t> Alphabetical(const char32_t* upper, std::size_t n, std::size_t index) {
    // The n capitals in upper also serve the small letters, which lie 0x20 higher in both the
    // Greek and the Cyrillic block. With the Greek alphabet, index 82 is the letter r, entry 17,
    // so U+03A3 + 0x20 gives U+03C3. Letters past the nth, here Y and Z, give nothing.
    const char32_t ascii = AsciiOf(index);
    if (ascii >= 'A' && ascii < 'A' + n) return {upper[ascii - 'A']};
    if (ascii >= 'a' && ascii < 'a' + n) return {upper[ascii - 'a'] + 0x20};
    return {};
}

// Greek capitals in alphabetical order; U+03A2 (no capital final sigma) is skipped.
const char32_t kGreekAlphabet[] = {0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396, 0x0397, 0x0398,
                                   0x0399, 0x039A, 0x039B, 0x039C, 0x039D, 0x039E, 0x039F, 0x03A0,
                                   0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03A6, 0x03A7, 0x03A8, 0x03A9};
// Cyrillic capitals А to Щ in alphabetical order.
const char32_t kCyrillicAlphabet[] = {0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418,
                                      0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421,
                                      0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429};

}  // namespace

const std::vector<HersheyMap>& HersheyMaps() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<HersheyMap> maps = {
        {"ascii", "records 1 to 95 are the characters space to ~"},
        {"ascii+degree", "as ascii, and record 96 (a small ring in most sets) is the degree sign"},
        {"greek", "the Greek letters of greek.jhf (letters at Latin places: C is chi, F phi, Q theta ...)"},
        {"greek-alphabetical", "the Greek letters of greekc.jhf (A to X and a to x in alphabetical order)"},
        {"cyrillic", "the Cyrillic letters of cyrillic.jhf (by sound, the rest at punctuation places)"},
        {"cyrillic-alphabetical", "the Cyrillic letters of cyrilc_1.jhf (A to Z and a to z: А to Щ)"},
        {"plus-minus", "only record 2 (at !), the plus-minus sign of mathlow.jhf and mathupp.jhf"},
        {"stops", "only the full stop, comma, colon and semicolon at their ASCII places (to take them from "
                  "another set, such as greekc.jhf, whose stops sit on the baseline)"},
    };
    return maps;
}

// The comparison is by content and case-sensitive: "Greek" is not a map.
bool IsHersheyMap(const std::string& name) {
    for (const HersheyMap& m : HersheyMaps()) {
        if (name == m.name) return true;
    }
    return false;
}

// An unknown map name gives the same empty result as a record the map leaves out, so only
// IsHersheyMap can tell the two apart.
std::vector<char32_t> MapHersheyRecord(const std::string& map, std::size_t index) {
    if (map == "ascii" || map == "ascii+degree") {
        // Index 94 is the tilde, the last printable ASCII character. Index 95 would be the delete
        // code 0x7F, which is why it needs its own case.
        if (index < 95) return {AsciiOf(index)};
        if (index == 95 && map == "ascii+degree") return {0x00B0};
        return {};
    }
    if (map == "plus-minus") return index == 1 ? std::vector<char32_t>{0x00B1} : std::vector<char32_t>{};
    if (map == "stops") {
        const char32_t c = AsciiOf(index);
        if (c == '.' || c == ',' || c == ':' || c == ';') return {c};
        return {};
    }
    if (map == "greek") return FromTable(kGreek, sizeof kGreek / sizeof kGreek[0], index);
    // The count must equal the length of kGreekAlphabet, because Alphabetical reads the array up
    // to it without another check; the same holds for the 26 Cyrillic letters below.
    if (map == "greek-alphabetical") return Alphabetical(kGreekAlphabet, 24, index);
    if (map == "cyrillic") return FromTable(kCyrillic, sizeof kCyrillic / sizeof kCyrillic[0], index);
    if (map == "cyrillic-alphabetical") return Alphabetical(kCyrillicAlphabet, 26, index);
    return {};
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
