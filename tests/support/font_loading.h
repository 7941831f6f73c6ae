// Loading fixture fonts from a temporary directory, through the general font
// object or straight through the identification with bare pair records.
#ifndef SHX_TESTS_SUPPORT_FONT_LOADING_H
#define SHX_TESTS_SUPPORT_FONT_LOADING_H

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <shx/shx.h>
#include "engine/draw_state.h"
#include "fontfile/big_index.h"
#include "fontfile/font_file.h"
#include "support/font_builder.h"

namespace shxtest {

/// A zero-filled font set, staging descriptor and pair, as LoadFont makes them,
/// on the C++ heap; what the loaders put inside is released with the object.
struct PairRecords {
    Vorn::SHX::SHFontSet set;
    Vorn::SHX::SHFontDesc staging;
    Vorn::SHX::SHFontPair pair;

    PairRecords() {
        std::memset(static_cast<void*>(&set), 0, sizeof set);
        std::memset(static_cast<void*>(&staging), 0, sizeof staging);
        pair.fontSet = &set;
        pair.staging = &staging;
    }
    ~PairRecords() {
        Vorn::SHX::DestroyPageStore(set.store);
        Vorn::SHX::DestroyBigIndex(set.bigIndex);
        Vorn::SHX::DestroyPageStore(set.bigStore);
        std::free(set.offsetTable);
        if (staging.shFont != nullptr) {
            staging.shFont->~SHFont();
            Vorn::SHX::ReleaseBlock(staging.shFont);
        }
    }
    PairRecords(const PairRecords&) = delete;
    PairRecords& operator=(const PairRecords&) = delete;
};

/// OpenFontFile on a font written to dir as name; kind receives the kind (or stays -1).
inline int OpenBytes(PairRecords& records, const TempDir& dir, const std::string& name, const Bytes& bytes,
                     int mode, int* kind = nullptr) {
    const std::wstring path = Widen(dir.Write(name, bytes));
    int found = -1;
    const int r = Vorn::SHX::OpenFontFile(&records.pair, path.c_str(), mode, &found);
    if (kind != nullptr) *kind = found;
    return r;
}

/// Writes the fonts and loads them into font; ext empty: no extended font.
inline bool LoadFonts(Vorn::SHX::SHGeneralFont& font, const TempDir& dir, const std::string& normalName,
                      const Bytes& normal, const std::string& extName = std::string(), const Bytes& ext = Bytes()) {
    font.SetNormalFont(Widen(dir.Write(normalName, normal)).c_str());
    if (!extName.empty()) font.SetExtFont(Widen(dir.Write(extName, ext)).c_str());
    return font.LoadFont();
}

/// A stored descriptor name as narrow text (each unit below 0x80 kept).
inline std::string Narrow(const wchar_t* name) {
    std::string s;
    for (const wchar_t* p = name; *p != 0; ++p) s.push_back(static_cast<char>(*p));
    return s;
}

/// Writes bytes to a file inside dir whose full path is exactly length
/// characters and ends with lastPart (at most 100 characters), making nested
/// directories as needed; returns the path.
inline std::string WriteAtLength(const TempDir& dir, std::size_t length, const std::string& lastPart,
                                 const Bytes& bytes) {
    std::string path = dir.dir();
    if (length < path.size() + 1 + lastPart.size()) throw std::runtime_error("length too short");
    while (length - path.size() > 1 + lastPart.size() + 200) {
        path += "/" + std::string(199, 'd');
        std::filesystem::create_directory(path);
    }
    const std::size_t fill = length - path.size() - 1 - lastPart.size();
    if (fill > 1) {
        path += "/" + std::string(fill - 1, 'e');
        std::filesystem::create_directory(path);
        path += "/" + lastPart;
    } else {
        path += "/" + std::string(fill, 'f') + lastPart;
    }
    if (path.size() != length) throw std::runtime_error("length not reached");
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) throw std::runtime_error("cannot write " + path);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

/// The definition bytes (n of them) where the pair's normal store is
/// positioned for code, or empty when the normal font does not define it.
inline Bytes NormalDefinition(Vorn::SHX::SHGeneralFont& font, int code, std::size_t n) {
    if (!Vorn::SHX::LocateNormalShape(font.fontPair, code, font.templateState)) return Bytes();
    Bytes out(n);
    out.resize(font.fontSet->store->Read(out.data(), static_cast<std::uint32_t>(n)));
    return out;
}

}  // namespace shxtest

#endif
