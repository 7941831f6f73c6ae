// The big font's index in memory against the walk through the file's slots:
// every code, every probe limit, the result, the slot and where the store is
// left must agree, on indexes with clustered chains, repeated codes, empty
// runs, no empty slot at all and slots cut off by the end of the data.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>
#include "fontfile/big_index.h"
#include "fontfile/font_file.h"

using namespace Vorn::SHX;

namespace {

struct StoreDeleter {
    void operator()(SHPageStore* s) const { DestroyPageStore(s); }
};
struct IndexDeleter {
    void operator()(SHBigIndex* i) const { DestroyBigIndex(i); }
};

struct Layout {
    const char* what;
    int size;
    int filled;         ///< slots given an entry
    int distinctCodes;  ///< codes drawn from, so that some repeat
    int cutSlots;       ///< slots at the end that the data does not hold whole
};

void Put(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

class BigIndexAgainstWalk : public ::testing::TestWithParam<Layout> {};

TEST_P(BigIndexAgainstWalk, EveryCodeAndProbeLimitAgrees) {
    const Layout& l = GetParam();
    std::mt19937 rng(static_cast<unsigned>(l.size * 31 + l.filled));
    const std::uint32_t offset = 37;
    std::vector<std::uint8_t> bytes(offset + 8 * static_cast<std::size_t>(l.size), 0);
    std::vector<std::uint16_t> codes;
    for (int i = 0; i < l.distinctCodes; ++i) codes.push_back(static_cast<std::uint16_t>(rng()));
    // Entries go where the file's own hash sends them, onward to the next free slot,
    // which makes the clusters real files have.
    std::vector<bool> used(l.size, false);
    for (int n = 0; n < l.filled; ++n) {
        const std::uint16_t code = codes[rng() % codes.size()];
        std::uint32_t slot = static_cast<std::uint32_t>(((code & 0xFF) << 8) | (code >> 8)) % l.size;
        while (used[slot]) slot = (slot + 1) % l.size;
        used[slot] = true;
        const std::size_t at = offset + 8 * static_cast<std::size_t>(slot);
        Put(bytes, at, code, 2);
        Put(bytes, at + 2, rng() % 300, 2);
        Put(bytes, at + 4, 1 + rng() % 100000, 4);
    }
    bytes.resize(bytes.size() - 8 * l.cutSlots + (l.cutSlots > 0 ? 5 : 0));

    std::unique_ptr<SHPageStore, StoreDeleter> store(CreatePageStore());
    ASSERT_EQ(bytes.size(), store->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    std::unique_ptr<SHBigIndex, IndexDeleter> index(BuildBigIndex(store.get(), offset, l.size));
    ASSERT_NE(nullptr, index);
    ASSERT_TRUE(BigIndexDescribes(index.get(), store.get(), offset, l.size));
    EXPECT_FALSE(BigIndexDescribes(index.get(), store.get(), offset + 8, l.size));

    std::vector<std::uint16_t> probe(codes.begin(), codes.end());
    for (int i = 0; i < 300; ++i) probe.push_back(static_cast<std::uint16_t>(rng()));
    for (std::uint16_t code : probe) {
        for (int limit : {-1, 0, 1, 2, 3, 7, l.size / 2, l.size - 1, l.size, l.size + 5, INT32_MAX}) {
            BigIndexSlot walked{1, 1, 1}, found{1, 1, 1};
            store->Seek(3);
            const int byWalk = FindBigFontEntry(nullptr, code, &walked, store.get(), offset, l.size, limit);
            const std::int32_t walkPos = store->pos;
            store->Seek(3);
            const int byIndex = FindInBigIndex(*index, code, &found, limit);
            ASSERT_EQ(byWalk, byIndex) << l.what << " code " << code << " limit " << limit;
            EXPECT_EQ(walkPos, store->pos) << l.what << " code " << code << " limit " << limit;
            EXPECT_EQ(walked.code, found.code);
            EXPECT_EQ(walked.length, found.length);
            EXPECT_EQ(walked.position, found.position);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BigIndexAgainstWalk,
                         ::testing::Values(Layout{"sparse", 200, 90, 80, 0}, Layout{"crowded", 300, 294, 250, 0},
                                           Layout{"full", 97, 97, 60, 0}, Layout{"repeated codes", 150, 120, 12, 0},
                                           Layout{"cut short", 120, 100, 90, 3}, Layout{"one slot", 1, 1, 1, 0},
                                           Layout{"empty", 50, 0, 5, 0}),
                         [](const ::testing::TestParamInfo<Layout>& i) {
                             std::string n = i.param.what;
                             for (char& c : n) c = c == ' ' ? '_' : c;
                             return n;
                         });

TEST(BigIndex, RefusesWhatItCannotHold) {
    std::unique_ptr<SHPageStore, StoreDeleter> store(CreatePageStore());
    EXPECT_EQ(nullptr, BuildBigIndex(store.get(), 0, 0));
    EXPECT_EQ(nullptr, BuildBigIndex(store.get(), 0, -5));
    EXPECT_EQ(nullptr, BuildBigIndex(nullptr, 0, 10));
    EXPECT_EQ(nullptr, BuildBigIndex(store.get(), 0xFFFFFFF0u, 10));  // slots past 32-bit positions
    EXPECT_FALSE(BigIndexDescribes(nullptr, store.get(), 0, 10));
    DestroyBigIndex(nullptr);
}

}  // namespace
