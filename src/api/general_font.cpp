// The general font object: paths, loading and unloading a font pair, copies.
#include <shx/general_font.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <shx/unicode_font.h>
#include "api/load_share.h"
#include "engine/draw_state.h"
#include "fontfile/big_index.h"
#include "fontfile/font_file.h"

namespace Vorn {
namespace SHX {

namespace {

void* HostBlock(std::size_t size) { return ::operator new(size, Vell::Objects::ObjModel::mDefaultAllocator); }

// A zero-terminated copy of src from the host allocator, or null.
wchar_t* CopyOfPath(const wchar_t* src) {
    const std::size_t n = std::wcslen(src) + 1;
    // An impossible size asks for the largest one, which the allocator refuses.
    const std::size_t bytes = n > SIZE_MAX / sizeof(wchar_t) ? SIZE_MAX : n * sizeof(wchar_t);
    wchar_t* copy = static_cast<wchar_t*>(HostBlock(bytes));
    if (copy != nullptr) std::wmemcpy(copy, src, n);
    return copy;
}

// Each copy of a font owns its own path strings; a null source clears the path.
void DuplicatePath(const wchar_t* src, wchar_t*& dst) {
    wchar_t* copy = src == nullptr ? nullptr : CopyOfPath(src);
    ReleaseBlock(dst);
    dst = copy;
}

std::uint32_t KindBits(int kind) { return kind == kKindBigFont ? 0x100u : static_cast<std::uint32_t>(kind); }

void DestroyUnicodeFont(SHFont* font) {
    if (font == nullptr) return;
    font->~SHFont();
    ReleaseBlock(font);
}

}  // namespace

SHGeneralFont::SHGeneralFont()
    : kind(kKindNone), loadedKinds(0), uniFont(nullptr), normalPath(nullptr), extPath(nullptr), fontSet(nullptr),
      staging(nullptr), fontPair(nullptr), templateState(nullptr), share(nullptr) {}

SHGeneralFont::SHGeneralFont(const SHGeneralFont& other) : SHGeneralFont() {
    kind = other.kind;
    loadedKinds = other.loadedKinds;
    DuplicatePath(other.normalPath, normalPath);
    DuplicatePath(other.extPath, extPath);
    ShareFrom(other);
}

SHGeneralFont& SHGeneralFont::operator=(const SHGeneralFont& other) {
    if (this == &other) return *this;
    Unload();
    DuplicatePath(other.normalPath, normalPath);
    DuplicatePath(other.extPath, extPath);
    ShareFrom(other);
    kind = other.kind;
    loadedKinds = other.loadedKinds;
    return *this;
}

SHGeneralFont::~SHGeneralFont() {
    Unload();
    ReleaseBlock(normalPath);
    normalPath = nullptr;
    ReleaseBlock(extPath);
    extPath = nullptr;
}

void* SHGeneralFont::operator new(std::size_t size) noexcept { return HostBlock(size); }
void* SHGeneralFont::operator new(std::size_t size, Vell::Objects::IMemoryAllocator* allocator) noexcept {
    return ::operator new(size, allocator);
}
void SHGeneralFont::operator delete(void* block) { ReleaseBlock(block); }
void SHGeneralFont::operator delete(void* block, Vell::Objects::IMemoryAllocator*) { ReleaseBlock(block); }

void SHGeneralFont::SetNormalFont(const wchar_t* path) { CopyBuffer(path, normalPath); }

void SHGeneralFont::SetExtFont(const wchar_t* path) { CopyBuffer(path, extPath); }

void SHGeneralFont::CopyBuffer(const wchar_t* src, wchar_t*& dst) {
    if (src == nullptr || src == dst) return;
    // The new copy is made before the old one goes, so a src pointing into the
    // old copy (a tail of the current path) is still readable while copied.
    // Without memory the path ends up unset, so LoadFont refuses instead of
    // loading the previous file.
    wchar_t* copy = CopyOfPath(src);
    ReleaseBlock(dst);
    dst = copy;
}

void SHGeneralFont::ShareFrom(const SHGeneralFont& other) {
    if (other.uniFont == nullptr && other.fontSet == nullptr && other.staging == nullptr &&
        other.fontPair == nullptr && other.templateState == nullptr)
        return;
    SHLoadShare* s = other.share;
    if (s == nullptr) {
        void* block = HostBlock(sizeof(SHLoadShare));
        // Without a count the data cannot be shared safely: the copy stays empty.
        if (block == nullptr) return;
        s = ::new (block) SHLoadShare{1};
        // The count is bookkeeping shared by the copies, not a visible part of
        // the source, so it is attached to the source even through a const reference.
        const_cast<SHGeneralFont&>(other).share = s;
    }
    s->refs += 1;
    share = s;
    uniFont = other.uniFont;
    fontSet = other.fontSet;
    staging = other.staging;
    fontPair = other.fontPair;
    templateState = other.templateState;
}

bool SHGeneralFont::LoadFont() {
    if (normalPath == nullptr) return false;
    Unload();

    void* setBlock = HostBlock(sizeof(SHFontSet));
    void* stagingBlock = HostBlock(sizeof(SHFontDesc));
    void* pairBlock = HostBlock(sizeof(SHFontPair));
    void* stateBlock = HostBlock(sizeof(SHDrawState));
    if (setBlock == nullptr || stagingBlock == nullptr || pairBlock == nullptr || stateBlock == nullptr) {
        // Without all four records nothing can be loaded or drawn: give back
        // what was had and stay empty.
        ReleaseBlock(setBlock);
        ReleaseBlock(stagingBlock);
        ReleaseBlock(pairBlock);
        ReleaseBlock(stateBlock);
        return false;
    }
    std::memset(setBlock, 0, sizeof(SHFontSet));
    std::memset(stagingBlock, 0, sizeof(SHFontDesc));
    fontSet = static_cast<SHFontSet*>(setBlock);
    staging = static_cast<SHFontDesc*>(stagingBlock);
    fontPair = ::new (pairBlock) SHFontPair{nullptr, nullptr};
    templateState = ::new (stateBlock) SHDrawState();

    templateState->fontPair = fontPair;
    fontPair->fontSet = fontSet;
    fontPair->staging = staging;

    if (OpenFontFile(fontPair, normalPath, kRoleText, &kind) != 1) return false;
    loadedKinds |= KindBits(kind);
    if ((loadedKinds & 0x10u) != 0 && staging->shFont != nullptr) {
        if (uniFont != nullptr && uniFont != staging->shFont) DestroyUnicodeFont(uniFont);
        uniFont = staging->shFont;
    }
    if (extPath == nullptr) return true;
    if (OpenFontFile(fontPair, extPath, kRoleBigFont, &kind) != 1) return false;
    loadedKinds |= KindBits(kind);
    return true;
}

void SHGeneralFont::Unload() {
    if (share != nullptr) {
        if (share->refs > 1) {
            // Other copies still use the data: only this object's references go.
            share->refs -= 1;
            share = nullptr;
            uniFont = nullptr;
            fontSet = nullptr;
            staging = nullptr;
            fontPair = nullptr;
            templateState = nullptr;
            kind = kKindNone;
            return;
        }
        ReleaseBlock(share);
        share = nullptr;
    }
    DestroyUnicodeFont(uniFont);
    uniFont = nullptr;
    if (fontSet != nullptr) {
        DestroyPageStore(fontSet->store);
        std::free(fontSet->offsetTable);
        DestroyBigIndex(fontSet->bigIndex);
        DestroyPageStore(fontSet->bigStore);
        ReleaseBlock(fontSet);
        fontSet = nullptr;
    }
    ReleaseBlock(staging);
    staging = nullptr;
    if (fontPair != nullptr) {
        fontPair->fontSet = nullptr;
        fontPair->staging = nullptr;
        ReleaseBlock(fontPair);
        fontPair = nullptr;
    }
    ReleaseBlock(templateState);
    templateState = nullptr;
    kind = kKindNone;
}

}  // namespace SHX
}  // namespace Vorn
