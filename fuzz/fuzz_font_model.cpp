// The font model on arbitrary bytes: reading never fails to write back the
// bytes it read, and the source text of what it read compiles back to the
// same bytes; the bytes read as source text compile or fail cleanly. Any
// difference aborts, so libFuzzer reports it as a finding.
#include <shx/font_model.h>
#include <shx/font_source.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace fm = Vorn::SHX::FontModel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fm::ReadResult r = fm::ReadFont(data, size);
    if (r.font) {
        const fm::Bytes input(data, data + size);
        if (fm::WriteFont(*r.font).bytes != input) std::abort();
        const fm::CompileResult c = fm::Compile(fm::Decompile(*r.font));
        if (!c.ok() || fm::WriteFont(*c.font).bytes != input) std::abort();
        fm::Validate(*r.font);
        for (const fm::Shape& s : r.font->shapes) fm::CheckProgram(s, fm::DialectOf(r.font->kind));
    }
    const fm::CompileResult text = fm::Compile(std::string(reinterpret_cast<const char*>(data), size));
    if (text.ok()) {
        const fm::BytesResult written = fm::WriteFont(*text.font);
        if (written.ok()) fm::ReadFont(written.bytes);
    }
    return 0;
}
