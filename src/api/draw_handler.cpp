// Draw handlers: per-caller copies of a font's template drawing state.
#include <shx/general_font.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include "engine/draw_state.h"

namespace Vorn {
namespace SHX {

SHDrawHandler* SHGeneralFont::AcquireSHDrawHandler() {
    if (templateState == nullptr) return nullptr;
    Vell::Objects::IMemoryAllocator* allocator = Vell::Objects::ObjModel::mDefaultAllocator;
    void* handleBlock = ::operator new(sizeof(SHDrawHandler), allocator);
    if (handleBlock == nullptr) return nullptr;
    void* stateBlock = ::operator new(sizeof(SHDrawState), allocator);
    if (stateBlock == nullptr) {
        ReleaseBlock(handleBlock);
        return nullptr;
    }
    SHDrawHandler* handler = ::new (handleBlock) SHDrawHandler();
    SHDrawState* state = ::new (stateBlock) SHDrawState();
    std::memcpy(static_cast<void*>(state), static_cast<const void*>(templateState), sizeof(SHDrawState));
    // The byte copy would leave the read-ahead pointer in the template's
    // buffer; it is moved to the same place in the handler's own buffer.
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(templateState->readBuf);
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(templateState->bufPtr);
    if (at >= first && at <= first + sizeof templateState->readBuf) state->bufPtr = state->readBuf + (at - first);
    handler->state = state;
    return handler;
}

SHDrawHandler& SHDrawHandler::operator=(const SHDrawHandler& other) {
    state = other.state;
    return *this;
}

void SHDrawHandler::TextDraw(ASHDraw* sink) {
    if (state != nullptr) state->sink = sink;
}

ASHDraw* SHDrawHandler::TextDraw() { return state == nullptr ? nullptr : state->sink; }

void SHDrawHandler::Delete() {
    if (state != nullptr) {
        ReleaseBlock(state);
        state = nullptr;
    }
    void* block = this;
    this->~SHDrawHandler();
    ReleaseBlock(block);
}

}  // namespace SHX
}  // namespace Vorn
