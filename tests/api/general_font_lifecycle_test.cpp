// The general font object's life: paths, loading, unloading, handlers,
// copies, and every block going back to the host allocator exactly once.
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>
#include "support/font_loading.h"
#include "support/malformed_fonts.h"
#include "support/recording_sink.h"
#include "support/text_matrix_reset.h"

using namespace Vorn::SHX;
using namespace shxtest;

namespace {

// Writes three small generated fonts to a temporary directory and follows font objects through
// loading, reloading, copying and destruction. The tests compare record pointers, kind fields and
// drawn strokes to see which objects share one load and which have let go of it. Where blocks are
// counted, the allocator is set up first and the font objects are gone before the final check, so
// a block still live then was never returned. The last test refuses allocations one at a time to
// run the same path through its failures.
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

// The directory must stay the first member. Members are initialised in declaration order and the
// three paths are written into it; it is also destroyed last.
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
    // With no path set the load fails before it creates any records, unlike a load of a missing
    // file, which leaves records behind.
    EXPECT_FALSE(font.LoadFont());
    EXPECT_EQ(kKindNone, font.kind);
    EXPECT_EQ(nullptr, font.fontSet);
    // A handler is a copy of the template, and there is none yet.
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
        // Null is ignored and the current path stays.
        font.SetNormalFont(nullptr);
        EXPECT_STREQ(L"first.shx", font.normalPath);
        // The argument is the very buffer being replaced, so the new copy has to be made before
        // the old one is released.
        font.SetNormalFont(font.normalPath);
        EXPECT_STREQ(L"first.shx", font.normalPath);
        // Six characters into "first.shx" leaves "shx". The source again lies inside the block
        // that is about to go.
        font.SetNormalFont(font.normalPath + 6);  // a tail of the current copy
        EXPECT_STREQ(L"shx", font.normalPath);
        font.SetNormalFont(L"second.shx");
        EXPECT_STREQ(L"second.shx", font.normalPath);
        font.SetExtFont(L"big.shx");
        EXPECT_STREQ(L"big.shx", font.extPath);
        // One block per path is left, so each replaced copy has gone back. The font object itself
        // is on the stack and is not counted.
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
        // Drawing reaches the font data along this chain, from the state to the pair and from the
        // pair to the font set and the staging record. A broken link would leave handlers pointing
        // at other data, since they copy the template's pair pointer.
        EXPECT_EQ(font.fontPair, font.templateState->fontPair);
        EXPECT_EQ(font.fontSet, font.fontPair->fontSet);
        EXPECT_EQ(font.staging, font.fontPair->staging);
        EXPECT_EQ(nullptr, font.templateState->sink);
        EXPECT_EQ(1.0, font.templateState->unitScale);
        const std::size_t afterFirst = allocator.live.size();

        font.SetExtFont(kanji.c_str());
        ASSERT_TRUE(font.LoadFont());
        EXPECT_EQ(kKindBigFont, font.kind);
        // A shapes font contributes 1 and a big font 0x100, so the pair reads 0x101, while kind
        // names only the file identified last.
        EXPECT_EQ(0x101u, font.loadedKinds);
        EXPECT_TRUE(IsLoaded(font.fontSet->normalDesc));
        EXPECT_TRUE(BigFontLoaded(*font.fontSet));
        // One more path and the big store's record; the first load's blocks are gone.
        EXPECT_EQ(afterFirst + 2, allocator.live.size());
        ASSERT_TRUE(font.LoadFont());
        // Loading the same paths again must not change the count; a rise would mean that a reload
        // leaks part of the previous load.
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
        // A big font is accepted in the normal role, and only its own bit is set.
        EXPECT_EQ(0x100u, font.loadedKinds);
    }
    {
        SHGeneralFont font;  // a shapes font as the extended font
        font.SetNormalFont(roman.c_str());
        font.SetExtFont(roman.c_str());
        // The load reports failure because of the extended font alone. The normal half stays
        // loaded, so shape 65 can be found and a handler can be acquired even though the call
        // returned false.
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
        // The records are created even though the file cannot be opened, which is why a handler is
        // still available after this failure. They go back with the font object.
        EXPECT_NE(nullptr, font.fontSet);
        EXPECT_NE(nullptr, font.templateState);
        SHDrawHandler* h = font.AcquireSHDrawHandler();
        ASSERT_NE(nullptr, h);
        h->Delete();
    }
    EXPECT_TRUE(allocator.live.empty());
}

// kind names the file identified last: a file that cannot be opened is never
// identified, so after the unload that starts every load it reads "none" or
// the normal font that did load.
TEST_F(GeneralFontLifecycle, KindAfterAFailedReload) {
    const std::wstring missing = Widen(dir.Path("missing.shx"));
    const struct {
        const char* what;
        const std::wstring* normal;
        const std::wstring* ext;
        const std::wstring* reloadNormal;  // null: keep the path
        const std::wstring* reloadExt;
        int kindBefore;
        int kindAfter;
    } cases[] = {
        {"shapes font, then a missing normal font", &roman, nullptr, &missing, nullptr, kKindShapes, kKindNone},
        {"pair, then a missing normal font", &roman, &kanji, &missing, nullptr, kKindBigFont, kKindNone},
        {"Unicode font, then a missing normal font", &han, nullptr, &missing, nullptr, kKindUnifont, kKindNone},
        {"shapes font, then a missing big font", &roman, nullptr, nullptr, &missing, kKindShapes, kKindShapes},
        {"pair, then a missing big font", &roman, &kanji, nullptr, &missing, kKindBigFont, kKindShapes},
    };
    // Take the pair with a missing big font: the unload sets kind to none, the normal font loads
    // and sets shapes, and the big font is never identified, so shapes remains. With a missing
    // normal font the result is none even though the big font's path is still set, so that file is
    // not identified after the first failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool shared : {false, true}) {
            SCOPED_TRACE(shared ? "a copy reloads" : "the only object reloads");
            SHGeneralFont font;
            font.SetNormalFont(c.normal->c_str());
            if (c.ext != nullptr) font.SetExtFont(c.ext->c_str());
            ASSERT_TRUE(font.LoadFont());
            ASSERT_EQ(c.kindBefore, font.kind);
            SHGeneralFont copy;
            if (shared) copy = font;
            SHGeneralFont& reloaded = shared ? copy : font;
            if (c.reloadNormal != nullptr) reloaded.SetNormalFont(c.reloadNormal->c_str());
            if (c.reloadExt != nullptr) reloaded.SetExtFont(c.reloadExt->c_str());
            StdoutCapture out;
            EXPECT_FALSE(reloaded.LoadFont());
            EXPECT_EQ("reading error\n", out.Text());
            EXPECT_EQ(c.kindAfter, reloaded.kind);
            if (shared) {
                // Loaded data is shared between copies, but kind belongs to each object, so the
                // reload of the copy must not show here.
                EXPECT_EQ(c.kindBefore, font.kind);
            }
        }
    }
}

TEST_F(GeneralFontLifecycle, UnifontIsOwnedAndLoadedKindsOutliveTheUnload) {
    CountingAllocator allocator;
    {
        SHGeneralFont font;
        font.SetNormalFont(han.c_str());
        ASSERT_TRUE(font.LoadFont());
        ASSERT_NE(nullptr, font.uniFont);
        // Two pointers lead to one Unicode font object, which must be released only once.
        EXPECT_EQ(font.uniFont, font.fontSet->normalDesc.shFont);
        font.SetNormalFont(roman.c_str());
        ASSERT_TRUE(font.LoadFont());
        EXPECT_EQ(nullptr, font.uniFont);
        // The bits accumulate over loads: 0x10 from the Unicode font and 1 from the shapes font.
        // The field therefore tells what this object has loaded so far, not what it holds now;
        // uniFont is already null.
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
        // Set on the template before acquiring, so that the value found in the handler shows the
        // state was copied.
        font.templateState->cursor = shpoint3(3, 4, 0);
        const std::size_t before = allocator.live.size();
        SHDrawHandler* h = font.AcquireSHDrawHandler();
        ASSERT_NE(nullptr, h);
        // One block for the handler and one for its own state.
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
        // The sink is set on the handler's state alone. The template and handlers acquired later
        // stay without one.
        EXPECT_EQ(nullptr, font.templateState->sink);
        SHDrawHandler* second = font.AcquireSHDrawHandler();
        EXPECT_EQ(nullptr, second->TextDraw());
        // Kept because the assignment below overwrites the only other pointer to this state, which
        // would then leak.
        SHDrawState* own = second->state;
        *second = *h;  // shares the first one's state; only one may be deleted
        EXPECT_EQ(h->state, second->state);
        EXPECT_EQ(&sink, second->TextDraw());
        // This releases the state both handlers point at. The second one must get its own state
        // back before it is deleted, or the same block would be released twice.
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
    // The object itself comes from the host allocator, and its constructor allocates nothing more.
    EXPECT_EQ(1u, allocator.live.size());
    font->SetNormalFont(roman.c_str());
    EXPECT_TRUE(font->LoadFont());
    delete font;
    EXPECT_TRUE(allocator.live.empty());
    EXPECT_EQ(0u, allocator.foreignReleases);
}

TEST_F(GeneralFontLifecycle, CopiesShareTheLoadedDataAndReleaseItOnce) {
    // Both orders are run, the original going first and the copy going first, since either one may
    // be the last holder that has to release the data.
    for (int order = 0; order < 2; ++order) {
        SCOPED_TRACE(order);
        CountingAllocator allocator;
        {
            SHGeneralFont* a = new SHGeneralFont();
            a->SetNormalFont(han.c_str());
            a->SetExtFont(kanji.c_str());
            ASSERT_TRUE(a->LoadFont());
            // The copy points at the same records but gets its own path strings, so each object
            // can change or free its paths independently.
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
            // The Unicode glyph and this big font glyph come from different stores, so both halves
            // of the pair are seen to survive.
            EXPECT_NE(nullptr, LocateShape(last->fontPair, 0x8140, last->templateState));
            delete last;
        }
        EXPECT_TRUE(allocator.live.empty());
        EXPECT_EQ(0u, allocator.foreignReleases);
    }
}

// What a handler of font draws for "A" from the origin.
std::string DrawnA(SHGeneralFont& font) {
    RecordingSink sink;
    SHDrawHandler* h = font.AcquireSHDrawHandler();
    if (h == nullptr) return "no handler";
    h->TextDraw(&sink);
    font.SetCursorPos(shpoint3(), h);
    font.DrawChar(L'A', h);
    h->Delete();
    return sink.Text();
}

// Copies share one Unicode font object. Whatever happens to one copy, the
// other keeps drawing it exactly as before, also once the first is gone.
TEST_F(GeneralFontLifecycle, CopyKeepsDrawingASharedUnicodeFont) {
    const std::wstring missing = Widen(dir.Path("missing.shx"));
    enum class Then { kNothing, kReloaded, kReloadFailed, kAssignedOver };
    for (Then then : {Then::kNothing, Then::kReloaded, Then::kReloadFailed, Then::kAssignedOver}) {
        SCOPED_TRACE(static_cast<int>(then));
        CountingAllocator allocator;
        {
            SHGeneralFont* a = new SHGeneralFont();
            a->SetNormalFont(han.c_str());
            ASSERT_TRUE(a->LoadFont());
            ResetTextMatrix();  // SetFontMetrics multiplies onto the shared matrix
            // A height of 2 turns the glyph's 2 units upwards into 4, which gives the expected
            // stroke from (0,0) to (0,4). It is set before the copy is made, so the copy draws
            // with the same placement.
            a->SetFontMetrics(0.0, 2.0, shpoint3(), 1.0, 0.0, 0, nullptr, 0.0, nullptr, nullptr);
            SHGeneralFont b(*a);
            ASSERT_EQ(a->uniFont, b.uniFont);
            const std::string before = DrawnA(b);
            ASSERT_EQ("V 0,0 -> 0,4\n", before);

            StdoutCapture out;
            // Declared ahead of the switch because a case label may not jump past its
            // initialisation. It stays empty except in the last case.
            SHGeneralFont other;
            switch (then) {
            case Then::kNothing:
                break;
            case Then::kReloaded:
                a->SetNormalFont(roman.c_str());
                EXPECT_TRUE(a->LoadFont());
                break;
            case Then::kReloadFailed:
                a->SetNormalFont(missing.c_str());
                EXPECT_FALSE(a->LoadFont());
                break;
            case Then::kAssignedOver:
                other.SetNormalFont(roman.c_str());
                ASSERT_TRUE(other.LoadFont());
                *a = other;
                break;
            }
            // Collects what was printed, such as the "reading error" of the failed reload; the
            // text is not compared here.
            out.Text();
            // Compared once while the changed object still exists and again after its deletion,
            // because either step could release the shared Unicode font too early.
            EXPECT_EQ(before, DrawnA(b));
            delete a;
            EXPECT_EQ(before, DrawnA(b));
            ASSERT_NE(nullptr, b.uniFont);
            EXPECT_TRUE(b.uniFont->HasUCGlyph(0x41));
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
        // Self-assignment must not release and then copy its own members. The object is still
        // empty here, so it has to stay empty.
        c = self;
        EXPECT_EQ(nullptr, c.fontSet);

        b = a;  // b's own Unicode font goes; it now shares a's data
        EXPECT_EQ(a.fontSet, b.fontSet);
        // The data it now shares comes from a shapes font, so there is no Unicode font to point
        // at.
        EXPECT_EQ(nullptr, b.uniFont);
        EXPECT_STREQ(a.normalPath, b.normalPath);
        c = b;  // three objects on one load
        EXPECT_EQ(a.templateState, c.templateState);

        // Loading again detaches only the object that loads.
        SHFontSet* shared = a.fontSet;
        c.SetNormalFont(kanji.c_str());
        ASSERT_TRUE(c.LoadFont());
        // The loading object gives up its share and builds new records, while the other two still
        // point at the old font set and can still find shape 65.
        EXPECT_NE(shared, c.fontSet);
        EXPECT_EQ(shared, a.fontSet);
        EXPECT_EQ(shared, b.fontSet);
        EXPECT_TRUE(LocateNormalShape(b.fontPair, 65, b.templateState));

        SHGeneralFont empty;
        a = empty;  // a drops its reference; b still holds the data
        EXPECT_EQ(nullptr, a.fontSet);
        // Assigning an empty font clears the paths too, whereas SetNormalFont with null keeps the
        // old one.
        EXPECT_EQ(nullptr, a.normalPath);
        EXPECT_EQ(kKindNone, a.kind);
        // By now b is the last of the three still holding that load, so its going out of scope
        // releases the data.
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
            // Copying a path can already hit the refusal. Taking the count here separates that
            // from a refusal inside the load, which must make the load return false.
            const long before = allocator.failures;
            const bool loaded = font.LoadFont();
            // A block the load could not have is a failed load, never a half-loaded success.
            if (allocator.failures > before) {
                EXPECT_FALSE(loaded);
            }
            // May be null in a failing round, either because the handler's own blocks were refused
            // or because the load left no template.
            SHDrawHandler* h = font.AcquireSHDrawHandler();
            if (allocator.failures == 0) {
                EXPECT_TRUE(loaded);
                EXPECT_NE(nullptr, h);
                completed = true;
            }
            if (h != nullptr) h->Delete();
            // Whatever the round left, fully loaded or not, must also survive being copied, and
            // destroying both objects must still return each block once.
            SHGeneralFont copy(font);
        }
        EXPECT_TRUE(allocator.live.empty());
        EXPECT_EQ(0u, allocator.foreignReleases);
    }
    EXPECT_TRUE(completed);
}

// The first run takes the shapes and big font paths through the loader, the second the Unicode
// font with its separately owned object.
TEST_F(GeneralFontLifecycle, HostAllocatorOutOfMemoryAnywhere) {
    RunWithFailingAllocation(roman, kanji);
    RunWithFailingAllocation(han, L"");
}

}  // namespace
