// The state the core keeps process-wide, managed for the text API's callers.
//
// The engines read one text matrix, one big-font encoding class and, while a
// font loads, one file stream, all shared by every font object in the
// process. Every layout of this API draws in font units with the identity
// text matrix and places the geometry itself, so layouts can run side by
// side as long as the matrix stays the identity while any of them runs and
// the encoding class is the one of their big font. Loads run alone.
//
// The matrix and the encoding class that were there before are put back as
// soon as no call of this API is running, so hosts that drive the core
// classes directly between calls see them as they left them.
#ifndef SHX_TEXT_CORE_STATE_H
#define SHX_TEXT_CORE_STATE_H

namespace Vorn {
namespace SHX {
namespace Text {

/// Encoding class of a font without a big font: draws with any class.
constexpr int kAnyEncoding = -1;

/// While it lives, the text matrix is the identity and, unless the class is
/// kAnyEncoding, the encoding class is `encodingClass`. Sections of the same
/// class (and of kAnyEncoding) may overlap; but a font with a big font
/// converts characters through code-page converters that every font shares,
/// so sections of any class other than kAnyEncoding run one at a time.
class DrawSection {
public:
    explicit DrawSection(int encodingClass);
    ~DrawSection();
    DrawSection(const DrawSection&) = delete;
    DrawSection& operator=(const DrawSection&) = delete;

private:
    int class_;
};

/// While it lives nothing else of this API runs: for loading fonts and for
/// the one-time placement of a loaded font. The text matrix is the identity
/// inside; the matrix and the encoding class are restored at the end.
class ExclusiveSection {
public:
    ExclusiveSection();
    ~ExclusiveSection();
    ExclusiveSection(const ExclusiveSection&) = delete;
    ExclusiveSection& operator=(const ExclusiveSection&) = delete;

    /// The encoding class the core holds now (after a big font's load: its class).
    int CurrentEncodingClass() const;
};

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
