// The general font object's life: paths, loading, unloading, handlers,
// copies, and every block going back to the host allocator exactly once.
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>
#include "support/font_loading.h"
#include "support/malformed_fonts.h"
#include "support/recording_sink.h"

using namespace Vorn::SHX;
using namespace shxtest;

namespace {

Bytes Roman() {
    ShapesFontRecipe recipe;
    recipe.glyphs = {{0, "roman", ShapesInfo(21, 7)}, {65, "A", Program().Down().Vec(2, 4).End()}};
    return BuildShapesFont(recipe);
}

Bytes Kanji() {
    BigFontRecipe recipe;
    recipe.glyphs = {{0, "kanji", ShapesInfo(24, 6)}, {0x8140, "sp", Program().Up().Vec(8, 0).End()}};
    return BuildBigFont(recipe);
}

Bytes Han() {
    UnifontRecipe recipe;
    recipe.glyphs = {{0, "han", UnifontInfo(9, 3)}, {0x41, "A", Program().Down().Vec(2, 4).End()}};
    return BuildUnifont(recipe);
}

struct Fixture : ::testing::Test {
    TempDir dir;
    std::wstring roman = Widen(dir.Write("roman.shx", Roman()));
    std::wstring kanji = Widen(dir.Write("kanji.shx", Kanji()));
    std::wstring han = Widen(dir.Write("han.shx", Han()));
};

using GeneralFontLifecycle = Fixture;

TEST_F(GeneralFontLifecycle, FreshObjectIsEmpty) {
    SHGeneralFont font;
    EXPECT_EQ(kKindNone, font.kind);
    EXPECT_EQ(0u, font.loadedKinds);
    EXPECT_EQ(nullptr, font.uniFont);
    EXPECT_EQ(nullptr, font.normalPath);
    EXPECT_EQ(nullptr, font.extPath);
    EXPECT_EQ(nullptr, font.fontSet);
    EXPECT_EQ(nullptr, font.staging);
    EXPECT_EQ(nullptr, font.fontPair);
    EXPECT_EQ(nullptr, font.templateState);
    EXPECT_FALSE(font.LoadFont());
    EXPECT_EQ(kKindNone, font.kind);
    EXPECT_EQ(nullptr, font.fontSet);
    EXPECT_EQ(nullptr, font.AcquireSHDrawHandler());
}

TEST_F(GeneralFontLifecycle, PathsAreCopiedReplacedAndNeverCleared) {
    CountingAllocator allocator;
    {
        SHGeneralFont font;
        std::wstring path = L"first.shx";
        font.SetNormalFont(path.c_str());
        ASSERT_NE(nullptr, font.normalPath);
        EXPECT_NE(path.c_str(), font.normalPath);
        path[0] = L'X';  // the font holds its own copy
        EXPECT_STREQ(L"first.shx", font.normalPath);
        font.SetNormalFont(nullptr);
        EXPECT_STREQ(L"first.shx", font.normalPath);
        font.SetNormalFont(font.normalPath);
        EXPECT_STREQ(L"first.shx", font.normalPath);
        font.SetNormalFont(font.normalPath + 6);  // a tail of the current copy
        EXPECT_STREQ(L"shx", font.normalPath);
        font.SetNormalFont(L"second.shx");
        EXPECT_STREQ(L"second.shx", font.normalPath);
        font.SetExtFont(L"big.shx");
        EXPECT_STREQ(L"big.shx", font.extPath);
        EXPECT_EQ(2u, allocator.live.size());
    }
    EXPECT_TRUE(allocator.live.empty());
    EXPECT_EQ(0u, allocator.foreignReleases);
}

TEST_F(GeneralFontLifecycle, LoadLinksTheRecordsAndReloadReleasesTheFirst) {
    CountingAllocator allocator;
    {
        SHGeneralFont font;
        font.SetNormalFont(roman.c_str());
        ASSERT_TRUE(font.LoadFont());
        EXPECT_EQ(kKindShapes, font.kind);
        EXPECT_EQ(1u, font.loadedKinds);
        ASSERT_NE(nullptr, font.templateState);
        EXPECT_EQ(font.fontPair, font.templateState->fontPair);
        EXPECT_EQ(font.fontSet, font.fontPair->fontSet);
        EXPECT_EQ(font.staging, font.fontPair->staging);
        EXPECT_EQ(nullptr, font.templateState->sink);
        EXPECT_EQ(1.0, font.templateState->unitScale);
        const std::size_t afterFirst = allocator.live.size();

        font.SetExtFont(kanji.c_str());
        ASSERT_TRUE(font.LoadFont());
        EXPECT_EQ(kKindBigFont, font.kind);
        EXPECT_EQ(0x101u, font.loadedKinds);
        EXPECT_TRUE(IsLoaded(font.fontSet->normalDesc));
        EXPECT_TRUE(BigFontLoaded(*font.fontSet));
        // One more path and the big store's record; the first load's blocks are gone.
        EXPECT_EQ(afterFirst + 2, allocator.live.size());
        ASSERT_TRUE(font.LoadFont());
        EXPECT_EQ(afterFirst + 2, allocator.live.size());
    }
    EXPECT_TRUE(allocator.live.empty());
    EXPECT_EQ(0u, allocator.foreignReleases);
}

TEST_F(GeneralFontLifecycle, RolesOfTheTwoPaths) {
    {
        SHGeneralFont font;  // a big font as the normal font
        font.SetNormalFont(kanji.c_str());
        EXPECT_TRUE(font.LoadFont());
        EXPECT_EQ(0x100u, font.loadedKinds);
    }
    {
        SHGeneralFont font;  // a shapes font as the extended font
        font.SetNormalFont(roman.c_str());
        font.SetExtFont(roman.c_str());
        EXPECT_FALSE(font.LoadFont());
        EXPECT_EQ(kKindShapes, font.kind);
        EXPECT_TRUE(LocateNormalShape(font.fontPair, 65, font.templateState));
        SHDrawHandler* h = font.AcquireSHDrawHandler();
        ASSERT_NE(nullptr, h);
        h->Delete();
    }
}

TEST_F(GeneralFontLifecycle, FailedLoadKeepsItsRecordsUntilTheNextLoad) {
    CountingAllocator allocator;
    {
        SHGeneralFont font;
        font.SetNormalFont(Widen(dir.Path("missing.shx")).c_str());
        StdoutCapture out;
        EXPECT_FALSE(font.LoadFont());
        EXPECT_EQ("reading error\n", out.Text());
        EXPECT_EQ(kKindNone, font.kind);
        EXPECT_NE(nullptr, font.fontSet);
        EXPECT_NE(nullptr, font.templateState);
        SHDrawHandler* h = font.AcquireSHDrawHandler();
        ASSERT_NE(nullptr, h);
        h->Delete();
    }
    EXPECT_TRUE(allocator.live.empty());
}

TEST_F(GeneralFontLifecycle, UnifontIsOwnedAndLoadedKindsOutliveTheUnload) {
    CountingAllocator allocator;
    {
        SHGeneralFont font;
        font.SetNormalFont(han.c_str());
        ASSERT_TRUE(font.LoadFont());
        ASSERT_NE(nullptr, font.uniFont);
        EXPECT_EQ(font.uniFont, font.fontSet->normalDesc.shFont);
        font.SetNormalFont(roman.c_str());
        ASSERT_TRUE(font.LoadFont());
        EXPECT_EQ(nullptr, font.uniFont);
        EXPECT_EQ(0x11u, font.loadedKinds);
    }
    EXPECT_TRUE(allocator.live.empty());
}

TEST_F(GeneralFontLifecycle, HandlersCopyTheTemplateAndOwnTheirState) {
    CountingAllocator allocator;
    {
        SHGeneralFont font;
        font.SetNormalFont(roman.c_str());
        ASSERT_TRUE(font.LoadFont());
        font.templateState->cursor = shpoint3(3, 4, 0);
        const std::size_t before = allocator.live.size();
        SHDrawHandler* h = font.AcquireSHDrawHandler();
        ASSERT_NE(nullptr, h);
        EXPECT_EQ(before + 2, allocator.live.size());
        ASSERT_NE(nullptr, h->state);
        EXPECT_NE(font.templateState, h->state);
        EXPECT_EQ(font.fontPair, h->state->fontPair);
        EXPECT_EQ(3.0, h->state->cursor.x);
        EXPECT_EQ(0, std::memcmp(font.templateState->dirVec, h->state->dirVec, sizeof h->state->dirVec));
        EXPECT_EQ(nullptr, h->TextDraw());

        RecordingSink sink;
        h->TextDraw(&sink);
        EXPECT_EQ(&sink, h->TextDraw());
        EXPECT_EQ(nullptr, font.templateState->sink);
        SHDrawHandler* second = font.AcquireSHDrawHandler();
        EXPECT_EQ(nullptr, second->TextDraw());
        SHDrawState* own = second->state;
        *second = *h;  // shares the first one's state; only one may be deleted
        EXPECT_EQ(h->state, second->state);
        EXPECT_EQ(&sink, second->TextDraw());
        h->Delete();
        second->state = own;
        second->Delete();
        EXPECT_EQ(before, allocator.live.size());
    }
    EXPECT_TRUE(allocator.live.empty());
}

TEST_F(GeneralFontLifecycle, HeapFontGoesBackThroughTheHostAllocator) {
    CountingAllocator allocator;
    SHGeneralFont* font = new SHGeneralFont();
    EXPECT_EQ(1u, allocator.live.size());
    font->SetNormalFont(roman.c_str());
    EXPECT_TRUE(font->LoadFont());
    delete font;
    EXPECT_TRUE(allocator.live.empty());
    EXPECT_EQ(0u, allocator.foreignReleases);
}

TEST_F(GeneralFontLifecycle, CopiesShareTheLoadedDataAndReleaseItOnce) {
    for (int order = 0; order < 2; ++order) {
        SCOPED_TRACE(order);
        CountingAllocator allocator;
        {
            SHGeneralFont* a = new SHGeneralFont();
            a->SetNormalFont(han.c_str());
            a->SetExtFont(kanji.c_str());
            ASSERT_TRUE(a->LoadFont());
            SHGeneralFont* b = new SHGeneralFont(*a);
            EXPECT_EQ(a->fontSet, b->fontSet);
            EXPECT_EQ(a->templateState, b->templateState);
            EXPECT_EQ(a->uniFont, b->uniFont);
            EXPECT_EQ(a->kind, b->kind);
            EXPECT_EQ(a->loadedKinds, b->loadedKinds);
            EXPECT_NE(a->normalPath, b->normalPath);
            EXPECT_STREQ(a->normalPath, b->normalPath);
            EXPECT_STREQ(a->extPath, b->extPath);
            SHGeneralFont* first = order == 0 ? a : b;
            SHGeneralFont* last = order == 0 ? b : a;
            delete first;
            // The survivor still has everything.
            EXPECT_NE(nullptr, last->uniFont);
            EXPECT_TRUE(last->uniFont->HasUCGlyph(0x41));
            EXPECT_NE(nullptr, LocateShape(last->fontPair, 0x8140, last->templateState));
            delete last;
        }
        EXPECT_TRUE(allocator.live.empty());
        EXPECT_EQ(0u, allocator.foreignReleases);
    }
}

TEST_F(GeneralFontLifecycle, AssignmentAndReloadOfACopy) {
    CountingAllocator allocator;
    {
        SHGeneralFont a;
        a.SetNormalFont(roman.c_str());
        ASSERT_TRUE(a.LoadFont());
        SHGeneralFont b;
        b.SetNormalFont(han.c_str());
        ASSERT_TRUE(b.LoadFont());
        SHGeneralFont c;
        SHGeneralFont& self = c;
        c = self;
        EXPECT_EQ(nullptr, c.fontSet);

        b = a;  // b's own Unicode font goes; it now shares a's data
        EXPECT_EQ(a.fontSet, b.fontSet);
        EXPECT_EQ(nullptr, b.uniFont);
        EXPECT_STREQ(a.normalPath, b.normalPath);
        c = b;  // three objects on one load
        EXPECT_EQ(a.templateState, c.templateState);

        // Loading again detaches only the object that loads.
        SHFontSet* shared = a.fontSet;
        c.SetNormalFont(kanji.c_str());
        ASSERT_TRUE(c.LoadFont());
        EXPECT_NE(shared, c.fontSet);
        EXPECT_EQ(shared, a.fontSet);
        EXPECT_EQ(shared, b.fontSet);
        EXPECT_TRUE(LocateNormalShape(b.fontPair, 65, b.templateState));

        SHGeneralFont empty;
        a = empty;  // a drops its reference; b still holds the data
        EXPECT_EQ(nullptr, a.fontSet);
        EXPECT_EQ(nullptr, a.normalPath);
        EXPECT_EQ(kKindNone, a.kind);
        EXPECT_TRUE(LocateNormalShape(b.fontPair, 65, b.templateState));
    }
    EXPECT_TRUE(allocator.live.empty());
    EXPECT_EQ(0u, allocator.foreignReleases);
}

// Every host allocation in turn fails: the operation fails cleanly and every
// block that was had goes back.
void RunWithFailingAllocation(const std::wstring& normal, const std::wstring& ext) {
    bool completed = false;
    for (long failAt = 0; !completed && failAt < 64; ++failAt) {
        SCOPED_TRACE(failAt);
        FailingAllocator allocator(failAt);
        {
            SHGeneralFont font;
            font.SetNormalFont(normal.c_str());
            if (!ext.empty()) font.SetExtFont(ext.c_str());
            const bool loaded = font.LoadFont();
            SHDrawHandler* h = font.AcquireSHDrawHandler();
            if (allocator.failures == 0) {
                EXPECT_TRUE(loaded);
                EXPECT_NE(nullptr, h);
                completed = true;
            }
            if (h != nullptr) h->Delete();
            SHGeneralFont copy(font);
        }
        EXPECT_TRUE(allocator.live.empty());
        EXPECT_EQ(0u, allocator.foreignReleases);
    }
    EXPECT_TRUE(completed);
}

TEST_F(GeneralFontLifecycle, HostAllocatorOutOfMemoryAnywhere) {
    RunWithFailingAllocation(roman, kanji);
    RunWithFailingAllocation(han, L"");
}

}  // namespace
