// The paged byte store: page boundaries, size rules, the most-recently-used
// list, the page limit and where its memory comes from.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <vector>
#include "fontfile/page_store.h"
#include "shx_limits.h"
#include "support/counting_allocator.h"

using namespace Vorn::SHX;

namespace {

constexpr std::uint32_t kPage = kStorePageSize;

struct StoreDeleter {
    void operator()(SHPageStore* s) const { DestroyPageStore(s); }
};
using Store = std::unique_ptr<SHPageStore, StoreDeleter>;

Store NewStore() {
    Store s(CreatePageStore());
    EXPECT_NE(s, nullptr);
    return s;
}

std::vector<std::uint8_t> Pattern(std::size_t n, std::uint32_t seed = 1) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>((i * 131 + seed * 7 + (i >> 8)) & 0xFF);
    return v;
}

// The list must be a proper circle through the sentinel in both directions,
// hold pageCount nodes with distinct page numbers, none above highPage.
void ExpectListSound(const SHPageStore& s) {
    std::set<int> seen;
    int forward = 0;
    const SHPage* node = s.pages.next;
    while (node != &s.pages && forward <= kMaxStorePages) {
        EXPECT_EQ(node->next->prev, node);
        EXPECT_TRUE(seen.insert(node->pageNo).second) << "page " << node->pageNo << " twice";
        EXPECT_LE(node->pageNo, s.highPage);
        ++forward;
        node = node->next;
    }
    EXPECT_EQ(forward, s.pageCount);
    int backward = 0;
    for (const SHPage* n = s.pages.prev; n != &s.pages && backward <= kMaxStorePages; n = n->prev) ++backward;
    EXPECT_EQ(backward, s.pageCount);
}

}  // namespace

TEST(PageStore, NewStoreIsEmpty) {
    Store s = NewStore();
    EXPECT_EQ(s->pageCount, 0);
    EXPECT_EQ(s->highPage, 0u);
    EXPECT_EQ(s->pos, 0);
    EXPECT_EQ(s->size, 0);
    EXPECT_EQ(s->pages.next, &s->pages);
    EXPECT_EQ(s->pages.prev, &s->pages);
    std::uint8_t b[4];
    EXPECT_EQ(s->Read(b, 4), 0u);
    EXPECT_EQ(s->pageCount, 0);
    DestroyPageStore(nullptr);
}

TEST(PageStore, FullPagePlusOneHundred) {
    Store s = NewStore();
    const auto data = Pattern(kPage + 100);
    EXPECT_EQ(s->Write(data.data(), kPage + 100), kPage + 100);
    EXPECT_EQ(s->size, static_cast<std::int32_t>(kPage + 100));
    EXPECT_EQ(s->pos, static_cast<std::int32_t>(kPage + 100));
    EXPECT_EQ(s->pageCount, 2);
    EXPECT_EQ(s->highPage, 1u);

    std::uint8_t buf[100];
    s->Seek(s->size - 10);
    EXPECT_EQ(s->Read(buf, 100), 10u);
    EXPECT_EQ(std::memcmp(buf, data.data() + kPage + 90, 10), 0);
    EXPECT_EQ(s->pos, s->size);
    EXPECT_EQ(s->Read(buf, 1), 0u);  // at size
    s->Seek(s->size + 50);
    EXPECT_EQ(s->Read(buf, 1), 0u);  // beyond size
    ExpectListSound(*s);
}

TEST(PageStore, ReadsAndWritesAcrossPageBoundaries) {
    Store s = NewStore();
    const auto data = Pattern(3 * kPage);
    ASSERT_EQ(s->Write(data.data(), 3 * kPage), 3 * kPage);
    struct Case { std::uint32_t start, count; } cases[] = {
        {kPage - 4, 10}, {kPage - 1, 2}, {kPage, 1}, {0, 3 * kPage}, {kPage - 7, kPage + 14}, {2 * kPage - 1, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> buf(c.count);
        s->Seek(static_cast<std::int32_t>(c.start));
        ASSERT_EQ(s->Read(buf.data(), c.count), c.count) << c.start;
        EXPECT_EQ(std::memcmp(buf.data(), data.data() + c.start, c.count), 0) << c.start;
        EXPECT_EQ(s->pos, static_cast<std::int32_t>(c.start + c.count));
    }
    // A write straddling two pages lands in both.
    const std::uint8_t patch[6] = {1, 2, 3, 4, 5, 6};
    s->Seek(static_cast<std::int32_t>(2 * kPage - 3));
    EXPECT_EQ(s->Write(patch, 6), 6u);
    std::uint8_t back[8];
    s->Seek(static_cast<std::int32_t>(2 * kPage - 4));
    ASSERT_EQ(s->Read(back, 8), 8u);
    const std::uint8_t want[8] = {data[2 * kPage - 4], 1, 2, 3, 4, 5, 6, data[2 * kPage + 3]};
    EXPECT_EQ(std::memcmp(back, want, 8), 0);
    EXPECT_EQ(s->size, static_cast<std::int32_t>(3 * kPage));
}

TEST(PageStore, SeekZeroLengthAndSizeRules) {
    Store s = NewStore();
    const auto data = Pattern(300);
    s->Write(data.data(), 300);
    s->Seek(120);
    s->Seek(-5);
    EXPECT_EQ(s->pos, 120);
    EXPECT_EQ(s->Write(data.data(), 0), 0u);
    EXPECT_EQ(s->Read(nullptr, 0), 0u);
    EXPECT_EQ(s->pos, 120);

    s->Seek(0);
    std::vector<std::uint8_t> all(300);
    EXPECT_EQ(s->Read(all.data(), 300), 300u);
    EXPECT_EQ(all, data);

    // Overwriting inside the content keeps size.
    s->Seek(10);
    s->Write(data.data(), 20);
    EXPECT_EQ(s->size, 300);

    // Writing beyond size raises it to the end of the write; the gap reads as zeros.
    s->Seek(static_cast<std::int32_t>(2 * kPage + 5));
    EXPECT_EQ(s->Write(data.data(), 7), 7u);
    EXPECT_EQ(s->size, static_cast<std::int32_t>(2 * kPage + 12));
    std::vector<std::uint8_t> gap(kPage + 10, 0xEE);
    s->Seek(static_cast<std::int32_t>(kPage - 5));
    ASSERT_EQ(s->Read(gap.data(), gap.size()), gap.size());
    for (std::uint8_t b : gap) ASSERT_EQ(b, 0);
    ExpectListSound(*s);
}

TEST(PageStore, OversizedRequests) {
    Store s = NewStore();
    const auto data = Pattern(200);
    s->Write(data.data(), 200);

    // The write limit is checked before anything is touched.
    s->Seek(50);
    EXPECT_EQ(s->Write(data.data(), kMaxStoreWrite), 0u);
    EXPECT_EQ(s->Write(data.data(), 0xFFFFFFFFu), 0u);
    EXPECT_EQ(s->pos, 50);
    EXPECT_EQ(s->size, 200);
    EXPECT_EQ(s->pageCount, 1);

    // pos + n wraps in 32 bits: the read must still end at size.
    std::vector<std::uint8_t> buf(150);
    s->Seek(50);
    EXPECT_EQ(s->Read(buf.data(), 0xFFFFFFF0u), 150u);
    EXPECT_EQ(std::memcmp(buf.data(), data.data() + 50, 150), 0);
}

TEST(PageStore, RandomAccessMatchesAByteVector) {
    std::mt19937 rng(20240607);
    Store s = NewStore();
    std::vector<std::uint8_t> model;
    const std::uint32_t span = 40 * kPage;
    for (int op = 0; op < 3000; ++op) {
        const std::uint32_t start = rng() % span;
        const std::uint32_t n = (rng() % 4 == 0) ? rng() % (3 * kPage) : rng() % 64;
        s->Seek(static_cast<std::int32_t>(start));
        if (rng() % 2 == 0) {
            const auto data = Pattern(n, static_cast<std::uint32_t>(op));
            ASSERT_EQ(s->Write(data.data(), n), n);
            if (n > 0 && model.size() < start + n) model.resize(start + n, 0);
            std::copy(data.begin(), data.end(), model.begin() + start);
        } else {
            std::vector<std::uint8_t> buf(n);
            const std::uint32_t expect =
                start >= model.size() ? 0 : std::min<std::uint32_t>(n, static_cast<std::uint32_t>(model.size()) - start);
            ASSERT_EQ(s->Read(buf.data(), n), expect) << "op " << op;
            ASSERT_TRUE(std::equal(buf.begin(), buf.begin() + expect, model.begin() + start)) << "op " << op;
        }
        ASSERT_EQ(s->size, static_cast<std::int32_t>(model.size()));
        // The page of the last byte touched is the most recently used.
        if (n > 0 && static_cast<std::int32_t>(start) < s->size) {
            ASSERT_EQ(s->pages.prev->pageNo, static_cast<std::uint32_t>(s->pos - 1) / kPage) << "op " << op;
        }
    }
    ExpectListSound(*s);
    EXPECT_LE(s->pageCount, 43);  // starts within 40 pages, runs up to 3 pages long
}

TEST(PageStore, StopsAtThePageLimit) {
    Store s = NewStore();
    const std::uint32_t limitBytes = kMaxStorePages * kPage;
    const auto data = Pattern(limitBytes);
    EXPECT_EQ(s->Write(data.data(), limitBytes), limitBytes);
    EXPECT_EQ(s->pageCount, kMaxStorePages);

    // A write that needs a 257th page stops at the limit and reports what it did.
    s->Seek(static_cast<std::int32_t>(limitBytes - 4));
    EXPECT_EQ(s->Write(data.data(), 10), 4u);
    EXPECT_EQ(s->pos, static_cast<std::int32_t>(limitBytes));
    EXPECT_EQ(s->size, static_cast<std::int32_t>(limitBytes));
    EXPECT_EQ(s->Write(data.data(), 1), 0u);
    EXPECT_EQ(s->pageCount, kMaxStorePages);

    // Everything stored is still there.
    std::vector<std::uint8_t> back(limitBytes);
    s->Seek(0);
    ASSERT_EQ(s->Read(back.data(), limitBytes), limitBytes);
    EXPECT_EQ(std::memcmp(back.data(), data.data(), limitBytes - 4), 0);
    EXPECT_EQ(std::memcmp(back.data() + limitBytes - 4, data.data(), 4), 0);
    ExpectListSound(*s);
}

TEST(PageStore, PageLimitWithScatteredPages) {
    Store s = NewStore();
    const std::uint8_t b[2] = {7, 9};
    for (int i = 0; i < kMaxStorePages; ++i) {
        s->Seek(static_cast<std::int32_t>(3u * i * kPage));
        ASSERT_EQ(s->Write(b, 1), 1u) << i;
    }
    EXPECT_EQ(s->pageCount, kMaxStorePages);
    // A page in a gap inside size would be a new page: the read stops short.
    std::uint8_t out[4] = {};
    s->Seek(static_cast<std::int32_t>(kPage - 2));
    EXPECT_EQ(s->Read(out, 4), 2u);
    s->Seek(static_cast<std::int32_t>(3 * kPage));
    EXPECT_EQ(s->Read(out, 1), 1u);
    EXPECT_EQ(out[0], 7);
    ExpectListSound(*s);
}

TEST(PageStore, FarPositionsAreRefusedNotAliased) {
    Store s = NewStore();
    const std::uint8_t b[4] = {1, 2, 3, 4};
    s->Write(b, 4);
    // Page numbers above 16 bits would alias page 0 in a 16-bit page number.
    s->Seek(static_cast<std::int32_t>(0x10000u * kPage));
    EXPECT_EQ(s->Write(b, 4), 0u);
    s->Seek(0x7FFFFFF0);
    EXPECT_EQ(s->Write(b, 4), 0u);
    EXPECT_EQ(s->size, 4);
    s->Seek(static_cast<std::int32_t>(0xFFFFu * kPage + kPage - 2));
    EXPECT_EQ(s->Write(b, 4), 2u);  // the last page that fits, up to its end
    std::uint8_t out[4];
    s->Seek(0);
    ASSERT_EQ(s->Read(out, 4), 4u);
    EXPECT_EQ(std::memcmp(out, b, 4), 0);
}

TEST(PageStore, RecordComesFromTheAllocatorOfItsCreation) {
    shxtest::CountingAllocator first(64);
    SHPageStore* s = CreatePageStore();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(s) % 64, 0u);
    EXPECT_EQ(first.allocations, 1u);
    const auto data = Pattern(2 * kPage);
    s->Write(data.data(), 2 * kPage);
    EXPECT_EQ(first.allocations, 1u);  // pages come from the C heap
    {
        shxtest::CountingAllocator second(8);
        DestroyPageStore(s);
        EXPECT_EQ(second.deallocations, 0u);
    }
    EXPECT_EQ(first.deallocations, 1u);
    EXPECT_EQ(first.foreignReleases, 0u);
    EXPECT_TRUE(first.live.empty());
}
