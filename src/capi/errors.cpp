// The calling thread's last failure, and the names of the statuses.
#include <string>

#include "capi/handles.h"

namespace Vorn {
namespace SHX {
namespace CApi {

namespace {

// An SHX_OK return does not reset this record, so it means something only right after a call on
// the same thread that returned a failure.
struct LastError {
    std::string message;
    // -1 means no offset applies; FailArgument passes it too.
    std::int64_t offset = -1;
};

// Each thread gets its own record on first use, so no lock is needed.
LastError& ThreadError() {
    thread_local LastError last;
    return last;
}

}  // namespace

shx_status Fail(const Text::Error& error) {
    LastError& last = ThreadError();
    // Copying the message can itself run out of memory. The text is then dropped, but the offset
    // and status still reach the caller.
    try {
        last.message = error.message;
    } catch (...) {
        last.message.clear();
    }
    last.offset = error.offset;
    return static_cast<shx_status>(error.code);
}

shx_status FailArgument(const char* message) {
    return Fail(Text::Error{Text::ErrorCode::kInvalidArgument, message, -1});
}

}  // namespace CApi
}  // namespace SHX
}  // namespace Vorn

extern "C" {

// The pointer goes into the thread's own string, so the next failure on this thread can invalidate
// it; copy the text to keep it.
const char* shx_last_error_message(void) { return Vorn::SHX::CApi::ThreadError().message.c_str(); }

int64_t shx_last_error_offset(void) { return Vorn::SHX::CApi::ThreadError().offset; }

const char* shx_status_name(shx_status status) {
    switch (status) {
        case SHX_OK: return "ok";
        case SHX_NOT_FOUND: return "not found";
        case SHX_NOT_READABLE: return "not readable";
        case SHX_NOT_SHX: return "not an SHX font";
        case SHX_DAMAGED: return "damaged";
        case SHX_WRONG_KIND: return "wrong kind of font";
        case SHX_NEEDS_NORMAL_FONT: return "big font without a normal font";
        case SHX_INVALID_ARGUMENT: return "invalid argument";
        case SHX_INVALID_TEXT: return "invalid text";
        case SHX_WORK_LIMIT: return "work limit reached";
        case SHX_OUT_OF_MEMORY: return "out of memory";
        case SHX_GEOMETRY_LIMIT: return "geometry limit reached";
        case SHX_NOT_FINITE: return "geometry not finite";
    }
    // Reached for a number that matches no case.
    return "unknown status";
}

}  // extern "C"
