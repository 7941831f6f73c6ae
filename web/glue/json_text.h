// A small writer of JSON text: the glue hands structured answers to the page
// as one string that the page parses, instead of many calls across.
#ifndef SHX_WEB_JSON_TEXT_H
#define SHX_WEB_JSON_TEXT_H

#include <string>

namespace Vorn {
namespace SHX {
namespace Web {

/// Builds one JSON value. The caller keeps the nesting right; commas between
/// members and items are put in by the writer.
class JsonText {
public:
    JsonText& BeginObject() { return Open('{'); }
    JsonText& EndObject() { return Close('}'); }
    JsonText& BeginArray() { return Open('['); }
    JsonText& EndArray() { return Close(']'); }
    /// A member name in an object; its value follows.
    JsonText& Key(const char* name);
    JsonText& String(const std::string& bytes);
    JsonText& Number(double value);
    JsonText& Integer(long long value);
    JsonText& Bool(bool value);
    JsonText& Null();

    const std::string& Text() const { return text_; }

private:
    void Separate();
    JsonText& Open(char bracket);
    JsonText& Close(char bracket);
    std::string text_;
    bool needComma_ = false;
};

/// Bytes read from a font (names, headers) as a JSON string's content: Latin-1
/// to UTF-8, control characters escaped.
std::string Latin1(const std::string& bytes);

}  // namespace Web
}  // namespace SHX
}  // namespace Vorn

#endif
