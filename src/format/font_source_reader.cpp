// Reading source text into a Font value. Each line holds one statement: a
// word, then its operands; the first error stops the reading.
#include <shx/font_source.h>

#include <cctype>
#include <deque>
#include <set>
#include <string_view>

#include "source_words.h"

namespace Vorn {
namespace SHX {
namespace FontModel {

namespace {

// Turns font source text into a Font, one line at a time. The lexer cuts a line into tokens,
// Statement picks a handler by the first word, and the handler checks the operands and writes
// straight into the Font. A failure travels back as false with its line, column and message, up to
// Compile. The font statement has to come first, because later statements are checked against its
// kind. A shape statement opens a shape that takes the fields and commands after it, until the
// next shape or a trailing or preserved statement. Tokens are views that last only until the next
// line is read.
enum class TokenKind { Word, Number, String };

// One token, held small: a word's or a number's text is a view of its line,
// a string's bytes a view of the line's decoded strings, so that a line of
// many operands costs no allocation for each.
struct Token {
    TokenKind kind = TokenKind::Word;
    // Counted from 1 in bytes, so a tab or one byte of a multi-byte character takes one column.
    int column = 0;
    // Meaningful only when kind is Number; otherwise it stays 0.
    long long number = 0;
    std::string_view text;  // a word, a number as written, or a string's bytes
};

// No definition of any kind of font holds more bytes (a Unicode font's
// length field is 16 bits), and every operand is at least a byte, so a
// statement with more tokens, or a program growing past it, cannot be
// written: the reading stops there instead of holding it all.
constexpr std::size_t kMaxDefinitionBytes = 65535;
// The 16 leave room for the statement's word beside its operands: a trailing line with 65535 bytes
// is 65536 tokens and still passes the limit of 65551.
constexpr std::size_t kMaxStatementTokens = kMaxDefinitionBytes + 16;

struct Failure {
    int line = 0;
    int column = 0;
    std::string message;
};

// Serves a single line. It holds a view of the text and a reference to the caller's string store,
// so both must outlive the lexer and the tokens it produces.
class LineLexer {
public:
    LineLexer(std::string_view line, int lineNo, std::deque<std::string>& strings)
        : s_(line), line_(lineNo), strings_(strings) {}

    // Splits the line; false (and the error) at a malformed token or past
    // what a statement can hold.
    bool Split(std::vector<Token>& out, Failure& error);
    // The column just past the last byte, where a missing operand is reported: for the line "slot"
    // it is 5.
    int EndColumn() const { return static_cast<int>(s_.size()) + 1; }

private:
    // Takes a zero-based offset into the line and stores it as a column counted from 1. Returning
    // false lets callers report and leave in one statement.
    bool Fail(Failure& error, std::size_t at, const std::string& why) {
        error = {line_, static_cast<int>(at) + 1, why};
        return false;
    }
    bool Number(std::size_t& i, Token& t, Failure& error);
    bool String(std::size_t& i, Token& t, Failure& error);

    std::string_view s_;
    int line_;
    std::deque<std::string>& strings_;  // decoded strings; a deque keeps them in place
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Expects i on a minus sign or a digit and, on success, leaves it just past the number. For
// example, 0x1F gives 1 * 16 + 15 = 31.
bool LineLexer::Number(std::size_t& i, Token& t, Failure& error) {
    const std::size_t start = i;
    const bool negative = s_[i] == '-';
    if (negative) ++i;
    long long v = 0;
    std::size_t digits = 0;
    const bool hex = i + 1 < s_.size() && s_[i] == '0' && (s_[i + 1] == 'x' || s_[i + 1] == 'X');
    if (hex) i += 2;
    for (; i < s_.size(); ++i, ++digits) {
        const int d = hex ? HexDigit(s_[i]) : (std::isdigit(static_cast<unsigned char>(s_[i])) ? s_[i] - '0' : -1);
        if (d < 0) break;
        v = v * (hex ? 16 : 10) + d;
        // Tested after every digit, so v is at most 0xFFFFFFFF before the next multiplication and
        // cannot overflow a long long, however many digits follow. The sign is applied later, so
        // the limit holds for the magnitude.
        if (v > 0xFFFFFFFFLL) return Fail(error, start, "a number out of range");
    }
    // No digits means a lone minus sign or a bare 0x. The second test refuses a number that runs
    // into other text, such as 12ab, while 12#note is the number 12 and a comment.
    if (digits == 0 || (i < s_.size() && !std::isspace(static_cast<unsigned char>(s_[i])) && s_[i] != '#')) {
        return Fail(error, start, hex ? "expected hexadecimal digits after 0x" : "expected a number");
    }
    t.kind = TokenKind::Number;
    t.number = negative ? -v : v;
    // Keeps the spelling of the source, so that an error can quote 0x1F rather than 31.
    t.text = s_.substr(start, i - start);
    return true;
}

bool LineLexer::String(std::size_t& i, Token& t, Failure& error) {
    // start stays on the opening quote, since a missing closing quote is reported there, while i
    // moves on to the first character.
    const std::size_t start = i++;
    t.kind = TokenKind::String;
    strings_.emplace_back();
    std::string& text = strings_.back();
    for (;;) {
        if (i >= s_.size()) return Fail(error, start, "a string without its closing quote");
        const char c = s_[i++];
        if (c == '"') break;
        if (c != '\\') {
            text.push_back(c);
            continue;
        }
        // The line ends in a backslash; the error points at that backslash.
        if (i >= s_.size()) return Fail(error, i - 1, "a string without its closing quote");
        const char e = s_[i++];
        switch (e) {
            case '"':
            case '\\':
                text.push_back(e);
                break;
            case 'r':
                text.push_back('\r');
                break;
            case 'n':
                text.push_back('\n');
                break;
            case 't':
                text.push_back('\t');
                break;
            case 'x': {
                // Here i is at the first digit and i - 2 at the backslash. Each digit is
                // bounds-checked by itself, so a line ending in \x or \x4 gives -1 and an error
                // instead of a read past the end. \x41 gives 4 * 16 + 1 = 65.
                const int hi = i < s_.size() ? HexDigit(s_[i]) : -1;
                const int lo = i + 1 < s_.size() ? HexDigit(s_[i + 1]) : -1;
                if (hi < 0 || lo < 0) return Fail(error, i - 2, "expected two hexadecimal digits after \\x");
                text.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                break;
            }
            default:
                return Fail(error, i - 2, "an unknown escape (use \\\" \\\\ \\r \\n \\t or \\xHH)");
        }
    }
    if (i < s_.size() && !std::isspace(static_cast<unsigned char>(s_[i])) && s_[i] != '#') {
        return Fail(error, i, "expected a space after the string");
    }
    // Taken only once the string is complete, because appending may move its characters and leave
    // an earlier view dangling.
    t.text = text;
    return true;
}

// Appends the line's tokens to out. A blank line or one with only a comment succeeds with no
// tokens, and Read then skips it.
bool LineLexer::Split(std::vector<Token>& out, Failure& error) {
    std::size_t i = 0;
    while (i < s_.size()) {
        const char c = s_[i];
        // Read cuts lines at \n only, so the \r of a \r\n ending arrives here and has to count as
        // blank.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A # inside a quoted string does not get here, because String has already consumed it as
        // text.
        if (c == '#') break;
        Token t;
        t.column = static_cast<int>(i) + 1;
        if (c == '"') {
            if (!String(i, t, error)) return false;
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            if (!Number(i, t, error)) return false;
        } else if (std::isalpha(static_cast<unsigned char>(c))) {
            // The token's default kind is already Word. Hyphens belong to a word, as in arc-part,
            // and the word ends at the first other character, with no space required.
            const std::size_t start = i;
            while (i < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i])) || s_[i] == '-')) ++i;
            t.text = s_.substr(start, i - start);
        } else {
            return Fail(error, i, std::string("unexpected character '") + c + "'");
        }
        // Tested before the token is added, so the error points at the first token too many.
        if (out.size() == kMaxStatementTokens) {
            return Fail(error, t.column - 1,
                        "a statement longer than any definition can hold (" + std::to_string(kMaxDefinitionBytes) +
                            " bytes)");
        }
        out.push_back(t);
    }
    return true;
}

// Holds the state that lasts from line to line. Read does not reset it, so each source needs a
// fresh reader, as Compile makes one.
class SourceReader {
public:
    bool Read(const std::string& text, Font& font, Failure& error);

private:
    bool Statement(const std::vector<Token>& t, int endColumn);
    bool FileField(const std::vector<Token>& t);
    bool ShapeField(const std::vector<Token>& t);
    bool CommandLine(const std::vector<Token>& t, const OpWord& w);

    bool Fail(int column, const std::string& why) {
        error_ = {line_, column, why};
        return false;
    }
    // The operand at i as a number from lo to hi.
    bool NumberAt(const std::vector<Token>& t, std::size_t i, long long lo, long long hi, long long& v);
    // Appends to out without clearing it, so repeated lines of bytes run together. With no
    // operands it adds nothing and succeeds. At a bad operand the bytes before it stay in out, but
    // the reading ends there.
    bool ByteList(const std::vector<Token>& t, std::size_t from, FontModel::Bytes& out);
    bool NoMore(const std::vector<Token>& t, std::size_t n);
    bool Once(const Token& word);
    // Whether the shape's definition still fits any kind of font.
    bool ProgramFits(const std::vector<Token>& t);

    Font* font_ = nullptr;
    bool haveKind_ = false;
    // The open shape, or null before the first shape and after a trailing or preserved statement.
    // It points into the font's list, so it is taken again after each push_back.
    Shape* shape_ = nullptr;
    // Set by the first command or data statement of the open shape; from then on slot and length
    // are refused.
    bool shapeHasCommands_ = false;
    // Words of the font fields that may appear once in the whole source. Duplicates within a shape
    // are found through the shape's own optional values instead.
    std::set<std::string> seen_;
    int line_ = 0;
    int endColumn_ = 1;
    Failure error_;
};

// A missing operand is reported at the end of the line, a wrong one at its own column. v is
// written only on success; both bounds are allowed values.
bool SourceReader::NumberAt(const std::vector<Token>& t, std::size_t i, long long lo, long long hi, long long& v) {
    const std::string range = "a number from " + std::to_string(lo) + " to " + std::to_string(hi);
    if (i >= t.size()) return Fail(endColumn_, "expected " + range);
    if (t[i].kind != TokenKind::Number) return Fail(t[i].column, "expected " + range);
    if (t[i].number < lo || t[i].number > hi) {
        return Fail(t[i].column, "expected " + range + ", not " + std::string(t[i].text));
    }
    v = t[i].number;
    return true;
}

// n counts the tokens the statement may have, its first word included, so t[n] is the first one
// too many.
bool SourceReader::NoMore(const std::vector<Token>& t, std::size_t n) {
    if (t.size() > n) return Fail(t[n].column, "expected the end of the line after '" + std::string(t[0].text) + "'");
    return true;
}

bool SourceReader::ByteList(const std::vector<Token>& t, std::size_t from, FontModel::Bytes& out) {
    for (std::size_t i = from; i < t.size(); ++i) {
        long long v = 0;
        if (!NumberAt(t, i, 0, 255, v)) return false;
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return true;
}

// Counts the program, the name and one byte more: a name of 5 bytes leaves 65535 - 5 - 1 = 65529
// for the program. It runs after the bytes are appended, so a program can exceed the limit by one
// statement's bytes at most before the reading stops.
bool SourceReader::ProgramFits(const std::vector<Token>& t) {
    if (shape_->program.size() + shape_->name.size() + 1 <= kMaxDefinitionBytes) return true;
    return Fail(t[0].column, "the shape grows longer than any definition can hold (" +
                                 std::to_string(kMaxDefinitionBytes) + " bytes)");
}

bool SourceReader::Once(const Token& word) {
    if (!seen_.insert(std::string(word.text)).second) {
        return Fail(word.column, "'" + std::string(word.text) + "' is given twice");
    }
    return true;
}

bool SourceReader::FileField(const std::vector<Token>& t) {
    const std::string w(t[0].text);
    const Kind kind = font_->kind;
    long long v = 0;
    auto onlyFor = [&](Kind k) {
        if (kind == k) return true;
        return Fail(t[0].column, "'" + w + "' belongs to a " + KindName(k) + " font, not a " + KindName(kind) + " one");
    };
    if (w == "header") {
        if (!Once(t[0])) return false;
        if (t.size() < 2 || t[1].kind != TokenKind::String) {
            return Fail(t.size() < 2 ? endColumn_ : t[1].column, "expected the header as a quoted string");
        }
        font_->header = t[1].text;
        return NoMore(t, 2);
    }
    if (w == "first-code" || w == "last-code") {
        // The order decides which error is reported: the wrong kind of font first, then a repeated
        // word, then a bad operand.
        if (!onlyFor(Kind::Shapes) || !Once(t[0]) || !NumberAt(t, 1, 0, 65535, v)) return false;
        (w == "first-code" ? font_->firstCode : font_->lastCode) = static_cast<std::uint16_t>(v);
        return NoMore(t, 2);
    }
    if (w == "end-marker") {
        if (!onlyFor(Kind::Shapes) || !Once(t[0])) return false;
        // The kind is tested too because a quoted "yes" has the same text as the word yes.
        if (t.size() < 2 || (t[1].text != "yes" && t[1].text != "no") || t[1].kind != TokenKind::Word) {
            return Fail(t.size() < 2 ? endColumn_ : t[1].column, "expected yes or no");
        }
        font_->endMarker = t[1].text == "yes";
        return NoMore(t, 2);
    }
    if (w == "reserved") {
        if (!onlyFor(Kind::BigFont) || !Once(t[0]) || !NumberAt(t, 1, 0, 65535, v)) return false;
        font_->reserved = static_cast<std::uint16_t>(v);
        return NoMore(t, 2);
    }
    if (w == "index-size") {
        if (!onlyFor(Kind::BigFont) || !Once(t[0]) || !NumberAt(t, 1, -32768, 32767, v)) return false;
        font_->indexSize = static_cast<int>(v);
        return NoMore(t, 2);
    }
    if (w == "escape") {
        long long last = 0;
        // There is no Once here: each escape statement adds another range, in source order.
        if (!onlyFor(Kind::BigFont) || !NumberAt(t, 1, 0, 65535, v) || !NumberAt(t, 2, 0, 65535, last)) return false;
        font_->escapeRanges.push_back({static_cast<std::uint16_t>(v), static_cast<std::uint16_t>(last)});
        return NoMore(t, 3);
    }
    if (w == "stored-count") {
        if (!Once(t[0]) || !NumberAt(t, 1, -32768, 65535, v)) return false;
        font_->storedCount = static_cast<int>(v);
        return NoMore(t, 2);
    }
    // May be repeated, each line appending to the bytes of the ones before, so long data can be
    // split over several lines.
    if (w == "trailing") return ByteList(t, 1, font_->trailing);
    if (w == "preserved") {
        // Created before any byte is read, so a bare preserved statement gives a present but empty
        // value, which differs from none. A second statement finds it there and appends.
        if (!font_->preserved) font_->preserved.emplace();
        return ByteList(t, 1, *font_->preserved);
    }
    // Command words and shape fields land here as well when no shape is open, hence the wording of
    // the message.
    return Fail(t[0].column, "expected a shape, a command or a font field, not '" + w + "'");
}

// Statement sends only slot and length here, so whatever is not slot is length.
bool SourceReader::ShapeField(const std::vector<Token>& t) {
    const std::string w(t[0].text);
    long long v = 0;
    if (shapeHasCommands_) return Fail(t[0].column, "'" + w + "' comes before the shape's commands");
    if (w == "slot") {
        if (font_->kind != Kind::BigFont) return Fail(t[0].column, "only a big font's shapes have a slot");
        if (shape_->slot) return Fail(t[0].column, "'slot' is given twice");
        if (!NumberAt(t, 1, 0, 32766, v)) return false;
        shape_->slot = static_cast<int>(v);
    } else {
        if (shape_->storedLength) return Fail(t[0].column, "'length' is given twice");
        if (!NumberAt(t, 1, -32768, 65535, v)) return false;
        shape_->storedLength = static_cast<int>(v);
    }
    return NoMore(t, 2);
}

// Builds one Command from the operands, has Assemble turn it into bytes and appends them to the
// open shape. i is the next token to read, and NoMore uses it at the end to refuse leftovers.
bool SourceReader::CommandLine(const std::vector<Token>& t, const OpWord& w) {
    Command c;
    c.op = w.op;
    std::size_t i = 1;
    long long v = 0;
    // The arcs' octant: start, count, direction and the optional unused bit.
    auto octant = [&](int& byte) {
        long long start = 0, count = 0;
        if (!NumberAt(t, i, 0, 7, start) || !NumberAt(t, i + 1, 0, 7, count)) return false;
        i += 2;
        Octant o;
        o.start = static_cast<int>(start);
        o.count = static_cast<int>(count);
        // The bounds test has to come first, as the direction may be missing altogether.
        if (i >= t.size() || t[i].kind != TokenKind::Word ||
            (t[i].text != kClockwise && t[i].text != kCounterClockwise)) {
            return Fail(i < t.size() ? t[i].column : endColumn_, "expected the direction, cw or ccw");
        }
        o.clockwise = t[i++].text == kClockwise;
        if (i < t.size() && t[i].kind == TokenKind::Word && t[i].text == kSpareBit) {
            o.spareBit = true;
            ++i;
        }
        byte = EncodeOctant(o);
        return true;
    };
    if (w.op == Op::OctantArc) {
        int byte = 0;
        // i is already 2 when octant runs, because || finishes its left side first. In "arc 10 1 2
        // cw" the first operand is 10, the start 1 and the count 2.
        if (!NumberAt(t, i++, 0, 255, v) || !octant(byte)) return false;
        c.operands = {static_cast<int>(v), byte};
    } else if (w.op == Op::FractionalArc) {
        long long from = 0, to = 0;
        int byte = 0;
        if (!NumberAt(t, 1, 0, 255, from) || !NumberAt(t, 2, 0, 255, to) || !NumberAt(t, 3, 0, 65535, v)) return false;
        i = 4;
        if (!octant(byte)) return false;
        // The radius is one number in the source but two operands in the command, high byte first:
        // 300 becomes 1 and 44, as 1 * 256 + 44 = 300.
        c.operands = {static_cast<int>(from), static_cast<int>(to), static_cast<int>(v >> 8),
                      static_cast<int>(v & 0xFF), byte};
    } else {
        for (; i < t.size(); ++i) {
            if (t[i].kind != TokenKind::Number) return Fail(t[i].column, "expected a number");
            // A token may hold up to 4294967295 either way, so this bound keeps the cast to int
            // exact. Whether the value suits the command is left to Assemble.
            if (t[i].number < -65536 || t[i].number > 65536) return Fail(t[i].column, "a number out of range");
            c.operands.push_back(static_cast<int>(t[i].number));
        }
    }
    if (!NoMore(t, i)) return false;
    // Commands are assembled one by one as they are read, so that a refusal can be reported at the
    // line and word that caused it.
    const BytesResult r = Assemble({c}, DialectOf(font_->kind));
    if (!r.ok()) {
        // Drops the text up to the first colon and space and puts the source word in its place: an
        // error of the form "A: why" on a vec line becomes "'vec' why".
        const std::size_t colon = r.error.find(": ");
        const std::string why = colon == std::string::npos ? r.error : r.error.substr(colon + 2);
        return Fail(t[0].column, "'" + std::string(t[0].text) + "' " + why);
    }
    shape_->program.insert(shape_->program.end(), r.bytes.begin(), r.bytes.end());
    shapeHasCommands_ = true;
    return ProgramFits(t);
}

// Needs at least one token, which Read ensures. Until the kind is known only the font statement is
// accepted; after that a shape statement, then the open shape's words, then the font fields are
// tried.
bool SourceReader::Statement(const std::vector<Token>& t, int endColumn) {
    endColumn_ = endColumn;
    if (t[0].kind != TokenKind::Word) return Fail(t[0].column, "expected a word at the start of the line");
    const std::string w(t[0].text);
    if (!haveKind_) {
        if (w != kFontWord) return Fail(t[0].column, "expected 'font' and the kind (shapes, bigfont or unifont) first");
        for (Kind k : {Kind::Shapes, Kind::BigFont, Kind::Unifont}) {
            if (t.size() > 1 && t[1].kind == TokenKind::Word && t[1].text == KindName(k)) {
                font_->kind = k;
                // The kind's default header stands unless a later header statement replaces it.
                font_->header = DefaultHeader(k);
                haveKind_ = true;
            }
        }
        if (!haveKind_) return Fail(t.size() > 1 ? t[1].column : endColumn_, "expected shapes, bigfont or unifont");
        return NoMore(t, 2);
    }
    if (w == kFontWord) return Fail(t[0].column, "'font' is given twice");
    if (w == "shape") {
        long long code = 0;
        if (!NumberAt(t, 1, 0, 65535, code)) return false;
        if (t.size() < 3 || t[2].kind != TokenKind::String) {
            return Fail(t.size() < 3 ? endColumn_ : t[2].column, "expected the shape's name as a quoted string");
        }
        // The escape \x00 can put a zero byte into any string, so the name has to be checked after
        // decoding.
        if (t[2].text.find('\0') != std::string::npos) return Fail(t[2].column, "a name may not hold a zero byte");
        Shape s;
        s.code = static_cast<std::uint16_t>(code);
        s.name = t[2].text;
        std::size_t n = 3;
        if (t.size() > 3 && t[3].kind == TokenKind::Word && t[3].text == "unended") {
            s.nameEnded = false;
            n = 4;
        }
        if (!NoMore(t, n)) return false;
        font_->shapes.push_back(s);
        // Points at the element in the list, not at the local s, so that later statements change
        // the font itself.
        shape_ = &font_->shapes.back();
        shapeHasCommands_ = false;
        return true;
    }
    // Words the shape does not know fall through to the font fields, so a field such as header may
    // stand between a shape's statements without closing it.
    if (shape_ != nullptr) {
        if (w == "slot" || w == "length") return ShapeField(t);
        if (w == kDataWord) {
            if (!ByteList(t, 1, shape_->program)) return false;
            shapeHasCommands_ = true;
            return ProgramFits(t);
        }
        // The lookup uses strcmp and needs a terminated string, which w provides and the token's
        // view does not.
        if (const OpWord* op = FindOpWord(w.c_str())) {
            if (!shape_->nameEnded) return Fail(t[0].column, "a shape whose name is unended has no program");
            return CommandLine(t, *op);
        }
    }
    // Closes the shape: until the next shape statement, commands, data, slot and length are
    // refused.
    if (w == "trailing" || w == "preserved") shape_ = nullptr;
    return FileField(t);
}

bool SourceReader::Read(const std::string& text, Font& font, Failure& error) {
    font_ = &font;
    std::size_t at = 0;
    // Kept from line to line, so that their room is kept too.
    std::vector<Token> tokens;
    std::deque<std::string> strings;
    // With <= the text has at least one line even when empty, so line_ is 1 or more in every
    // error. After a final line break, one last empty line is read.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string_view line = std::string_view(text).substr(at, end - at);
        ++line_;
        LineLexer lexer(line, line_, strings);
        tokens.clear();
        strings.clear();
        if (!lexer.Split(tokens, error)) return false;
        // The lexer writes its failure straight into error, while statements leave theirs in
        // error_, which is copied out here.
        if (!tokens.empty() && !Statement(tokens, lexer.EndColumn())) {
            error = error_;
            return false;
        }
        at = end + 1;
    }
    // Reached without a kind only when the text holds nothing but blanks and comments; the error
    // names its last line.
    if (!haveKind_) {
        error = {line_, 1, "expected 'font' and the kind (shapes, bigfont or unifont)"};
        return false;
    }
    return true;
}

}  // namespace

// A font read only in part is not handed out: on failure the result carries the error alone, and
// the font is moved into it only after the whole text has been read.
CompileResult Compile(const std::string& text) {
    CompileResult result;
    Font font;
    SourceReader reader;
    Failure error;
    if (!reader.Read(text, font, error)) {
        result.error = {error.line, error.column, error.message};
        return result;
    }
    result.font = std::move(font);
    return result;
}

}  // namespace FontModel
}  // namespace SHX
}  // namespace Vorn
