// How the fuzz targets that take more than one font file cut an input into its
// parts; shared by the targets and by the seed generator that writes their corpora.
//
// fuzz_general_font: the whole input is one font file (the normal font).
//
// fuzz_font_pair:    [selector u8] [normal length u16] [normal font] [big font]
//   selector bits 0-2: the big font's file name (kPairBigFontNames), which picks
//                      the encoding class and so the code page of the dispatch;
//            bits 3-4: drawing mode (3 is measured like 2).
//
// fuzz_unicode_font: [flags u8] [count u16] [units u16] [units x u16] [font]
//   flags bit 0: drawEscapes, bit 1: raw, bit 2: DrawText (else DrawUCText),
//         bit 3: vertical, bits 4-5: drawing mode, bit 6: also draw every unit
//         alone (DrawChar, DrawUCChar), bit 7: draw with a copy of the font
//         whose original has been emptied; count is DrawText's count, as a
//         signed 16-bit value.
//
// All integers are little-endian; a part cut short by the end of the input is
// simply shorter.
#ifndef SHX_FUZZ_INPUT_LAYOUT_H
#define SHX_FUZZ_INPUT_LAYOUT_H

namespace shxfuzz {

/// The big font's file name by selector; the first five pick an encoding class.
constexpr const char* kPairBigFontNames[8] = {
    "nippa1.shx", "hanzt1.shx", "korea1.shx", "hanzs1.shx", "@nippa3.shx", "big.shx", "NIPPA2.SHX", "ext",
};
constexpr int kPairNameMask = 0x07;
constexpr int kPairModeShift = 3;

enum UnicodeFlags : int {
    kDrawEscapes = 0x01,
    kRaw = 0x02,
    kUseDrawText = 0x04,
    kVertical = 0x08,
    kModeShift = 4,
    kModeMask = 0x30,
    kEachUnit = 0x40,
    kUseCopy = 0x80,
};

}  // namespace shxfuzz

#endif
