// The generated code-page tables and their lookup: every table is found by
// its code page and nothing else is, and the lookup never looks beyond the
// tables it is given (a table placed right after them must stay unseen).
#include <gtest/gtest.h>

#include <set>
#include "engine/codepage_tables.h"

namespace {

namespace shx = Vorn::SHX;

TEST(CodePageTables, TheLookupStopsAtTheEndOfItsTables) {
    const std::uint16_t index[256] = {};
    // The third entry lies just past the two searched: a lookup reading one
    // entry too far would return it.
    const shx::CodePageTable tables[] = {
        {932, index, nullptr, nullptr}, {936, index, nullptr, nullptr}, {437, index, nullptr, nullptr}};
    EXPECT_EQ(&tables[0], shx::FindCodePageTable(tables, 2, 932));
    EXPECT_EQ(&tables[1], shx::FindCodePageTable(tables, 2, 936));
    EXPECT_EQ(nullptr, shx::FindCodePageTable(tables, 2, 437));
    EXPECT_EQ(nullptr, shx::FindCodePageTable(tables, 0, 932));
}

TEST(CodePageTables, EachDispatchCodePageHasOneTableAndNoOtherHasAny) {
    const std::set<unsigned> expected = {874,  932,  936,  949,  950,  1250, 1251, 1252,
                                         1253, 1254, 1255, 1256, 1257, 1258, 1361};
    ASSERT_EQ(static_cast<int>(expected.size()), shx::kCodePageTableCount);
    std::set<unsigned> found;
    for (unsigned cp = 0; cp <= 0xFFFF; ++cp) {
        const shx::CodePageTable* t = shx::FindCodePageTable(cp);
        if (t == nullptr) continue;
        // Only ever an entry of the generated array, and the one asked for.
        ASSERT_GE(t, shx::kCodePageTables) << cp;
        ASSERT_LT(t, shx::kCodePageTables + shx::kCodePageTableCount) << cp;
        EXPECT_EQ(cp, t->codePage);
        found.insert(cp);
    }
    EXPECT_EQ(expected, found);
    EXPECT_EQ(nullptr, shx::FindCodePageTable(0xFFFFFFFFu));
}

}  // namespace
