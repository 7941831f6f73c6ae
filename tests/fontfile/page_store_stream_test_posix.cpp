// The paged store filled from a stream it cannot measure (a pipe): page by
// page, every byte in place, and no page taken past the last byte, also when
// the stream ends exactly on a page boundary.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "fontfile/page_store.h"
#include "shx_limits.h"

namespace {

using namespace Vorn::SHX;

// The bytes as a pipe's read end, written by a thread of their own.
class PipeStream {
public:
    explicit PipeStream(const std::vector<std::uint8_t>& bytes) {
        // A reading that stops early must fail the test, not end it by a signal.
        std::signal(SIGPIPE, SIG_IGN);
        int fds[2];
        if (pipe(fds) != 0) return;
        read_ = fdopen(fds[0], "rb");
        const int out = fds[1];
        writer_ = std::thread([out, bytes] {
            std::size_t done = 0;
            while (done < bytes.size()) {
                const ssize_t n = write(out, bytes.data() + done, bytes.size() - done);
                if (n <= 0) break;
                done += static_cast<std::size_t>(n);
            }
            close(out);
        });
    }
    ~PipeStream() {
        if (read_ != nullptr) std::fclose(read_);
        if (writer_.joinable()) writer_.join();
    }
    std::FILE* file() const { return read_; }

private:
    std::FILE* read_ = nullptr;
    std::thread writer_;
};

TEST(PageStoreStream, APipeFillsWholePagesAndNoMore) {
    const std::uint32_t page = kStorePageSize;
    for (std::uint32_t length : {0u, 1u, page - 1, page, page + 1, 3 * page, 3 * page + 7}) {
        SCOPED_TRACE(length);
        std::vector<std::uint8_t> bytes(length);
        for (std::uint32_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + (i >> 10));
        PipeStream stream(bytes);
        ASSERT_NE(stream.file(), nullptr);
        SHPageStore* store = CreatePageStore();
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->WriteFrom(stream.file()));
        EXPECT_EQ(static_cast<std::int32_t>(length), store->size);
        EXPECT_EQ(static_cast<std::int32_t>((length + page - 1) / page), store->pageCount);
        std::vector<std::uint8_t> back(length + 1, 0xEE);
        store->Seek(0);
        EXPECT_EQ(length, store->Read(back.data(), length + 1));
        back.resize(length);
        EXPECT_TRUE(back == bytes);
        DestroyPageStore(store);
    }
}

}  // namespace
