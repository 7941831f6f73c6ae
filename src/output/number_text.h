// Numbers printed straight into a buffer, for the writers' hot paths.
#ifndef SHX_OUTPUT_NUMBER_TEXT_H
#define SHX_OUTPUT_NUMBER_TEXT_H

namespace Vorn {
namespace SHX {
namespace Text {

/// The most characters PutNumber writes (a double's whole digits and six decimals).
constexpr int kMaxNumberChars = 400;
/// AppendNumber's text written at `at`, which has room for kMaxNumberChars
/// (decimals 0 to 6); returns the end of what was written.
char* PutNumber(char* at, double v, int decimals = 4);

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
