#include "text/core_state.h"

#include <condition_variable>
#include <mutex>

#include "fontfile/font_file.h"
#include "geometry/xform.h"

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

struct SavedCore {
    shxform matrix;
    shxform inverse;
    int inverseValid;
    int encoding;
};

SavedCore Save() { return SavedCore{gTextMatrix, gTextInverse, gTextInverseValid, gBigFontEncoding}; }

void Restore(const SavedCore& s) {
    ++gPlacementEpoch;
    gTextMatrix = s.matrix;
    gTextInverse = s.inverse;
    gTextInverseValid = s.inverseValid;
    gBigFontEncoding = s.encoding;
}

// The identity with a current inverse: the arc code then only reads it.
void UseIdentity() {
    ++gPlacementEpoch;
    gTextMatrix.mat = gIdentity;
    gTextMatrix.type = 0;
    gTextInverse.mat = gIdentity;
    gTextInverse.type = 0;
    gTextInverseValid |= 1;
}

struct Gate {
    std::mutex m;
    std::condition_variable cv;
    int active = 0;         // draw sections running
    int keyed = 0;          // of which with an encoding class
    int keyedClass = 0;     // their class while keyed > 0
    int keyedWaiting = 0;   // keyed sections waiting to enter
    int exclusiveWaiting = 0;
    bool exclusive = false;
    SavedCore saved{};
    // Pairs with a big font convert through code pages (shared converters,
    // the locale cache, the C library's multibyte state): one at a time.
    std::mutex convert;
};

Gate& TheGate() {
    static Gate gate;
    return gate;
}

}  // namespace

DrawSection::DrawSection(int encodingClass) : class_(encodingClass) {
    Gate& g = TheGate();
    const bool keyedClass = encodingClass != kAnyEncoding;
    {
        std::unique_lock<std::mutex> lock(g.m);
        const bool keyed = encodingClass != kAnyEncoding;
        if (keyed) ++g.keyedWaiting;
        // Waiting loads go first; a class waits until the running class has
        // drained, and newcomers of the running class let a waiting one in.
        g.cv.wait(lock, [&] {
            if (g.exclusive || g.exclusiveWaiting > 0) return false;
            if (!keyed) return true;
            return g.keyed == 0 || (g.keyedClass == encodingClass && g.keyedWaiting == 1);
        });
        if (keyed) --g.keyedWaiting;
        if (g.active == 0) {
            g.saved = Save();
            UseIdentity();
        }
        if (keyed) {
            if (g.keyed == 0) {
                g.keyedClass = encodingClass;
                gBigFontEncoding = encodingClass;
            }
            ++g.keyed;
        }
        ++g.active;
        ++gMessagesMuted;
    }
    if (keyedClass) g.convert.lock();
}

DrawSection::~DrawSection() {
    Gate& g = TheGate();
    if (class_ != kAnyEncoding) g.convert.unlock();
    std::lock_guard<std::mutex> lock(g.m);
    if (class_ != kAnyEncoding) --g.keyed;
    if (--g.active == 0) Restore(g.saved);
    --gMessagesMuted;
    g.cv.notify_all();
}

ExclusiveSection::ExclusiveSection() {
    Gate& g = TheGate();
    std::unique_lock<std::mutex> lock(g.m);
    ++g.exclusiveWaiting;
    g.cv.wait(lock, [&] { return !g.exclusive && g.active == 0; });
    --g.exclusiveWaiting;
    g.exclusive = true;
    ++gMessagesMuted;
    g.saved = Save();
    UseIdentity();
}

ExclusiveSection::~ExclusiveSection() {
    Gate& g = TheGate();
    std::lock_guard<std::mutex> lock(g.m);
    Restore(g.saved);
    --gMessagesMuted;
    g.exclusive = false;
    g.cv.notify_all();
}

int ExclusiveSection::CurrentEncodingClass() const { return gBigFontEncoding; }

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
