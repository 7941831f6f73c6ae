// Decoding a glyph program into operations, charging each the budget units
// the byte loop spends before it carries the operation out.
#include "geometry/arc_math.h"
#include "unifont/decoded_glyphs.h"
#include "unifont/glyph_cursor.h"

namespace Vorn {
namespace SHX {

namespace {

// Builds the operation list; every failure means "not plain".
class OpWriter {
public:
    OpWriter(GlyphOp* ops, std::uint32_t capacity) : ops_(ops), capacity_(capacity) {}

    /// Charges one budget unit to the next operation.
    void Spend() { ++pending_; }
    bool Add(GlyphOpKind kind, int b0 = 0, int b1 = 0, int b2 = 0, int b3 = 0, int b4 = 0) {
        // An operation charges at most a few units (a list's command, its
        // terminator and the next command); the byte loop checks each.
        if (count_ == capacity_ || pending_ > 255) return false;
        GlyphOp& op = ops_[count_++];
        op.d = shpoint3();
        op.kind = kind;
        op.cost = static_cast<std::uint8_t>(pending_);
        op.b[0] = static_cast<std::uint8_t>(b0);
        op.b[1] = static_cast<std::uint8_t>(b1);
        op.b[2] = static_cast<std::uint8_t>(b2);
        op.b[3] = static_cast<std::uint8_t>(b3);
        op.b[4] = static_cast<std::uint8_t>(b4);
        cost_ += pending_;
        pending_ = 0;
        return true;
    }
    std::uint32_t count() const { return count_; }
    std::uint32_t cost() const { return cost_; }

private:
    GlyphOp* ops_;
    std::uint32_t capacity_;
    std::uint32_t count_ = 0;
    std::uint32_t pending_ = 0;
    std::uint32_t cost_ = 0;
};

// A bulge too flat to bend is drawn as the displacement it ends at, exactly
// as GlyphBulgeArc decides.
bool AddBulge(OpWriter& out, int dx, int dy, int bulge) {
    const double h = bulge / kBulgeDivisor;
    if (h > -kBulgeThreshold && h < kBulgeThreshold) return out.Add(GlyphOpKind::kMove, dx, dy);
    return out.Add(GlyphOpKind::kBulgeArc, dx, dy, bulge);
}

}  // namespace

std::uint32_t DecodeGlyphProgram(const SHGlyph& glyph, GlyphOp* ops, std::uint32_t opCapacity, std::uint32_t& cost) {
    GlyphCursor in(glyph);
    OpWriter out(ops, opCapacity);
    int b, dx, dy, bulge;
    for (;;) {
        out.Spend();
        if (!in.Take(b)) return 0;
        if (b >= 16) {
            if (!out.Add(GlyphOpKind::kVector, b)) return 0;
            continue;
        }
        bool added = true;
        switch (b) {
            case 0:
            case 15:
                if (!out.Add(b == 0 ? GlyphOpKind::kEnd : GlyphOpKind::kEndBatch)) return 0;
                cost = out.cost();
                return out.count();
            case 1:
                added = out.Add(GlyphOpKind::kPenDown);
                break;
            case 2:
                added = out.Add(GlyphOpKind::kPenUp);
                break;
            case 3:
            case 4: {
                int n;
                if (!in.Take(n)) return 0;
                added = out.Add(b == 3 ? GlyphOpKind::kDivide : GlyphOpKind::kMultiply, n);
                break;
            }
            case 5:
                added = out.Add(GlyphOpKind::kPush);
                break;
            case 6:
                added = out.Add(GlyphOpKind::kPop);
                break;
            case 8:
                if (!in.TakeSigned(dx) || !in.TakeSigned(dy)) return 0;
                added = out.Add(GlyphOpKind::kMove, dx, dy);
                break;
            case 9:
                // The terminating pair is a (zero) displacement too.
                do {
                    out.Spend();
                    if (!in.TakeSigned(dx) || !in.TakeSigned(dy)) return 0;
                    if (!out.Add(GlyphOpKind::kMove, dx, dy)) return 0;
                } while (dx != 0 || dy != 0);
                break;
            case 10: {
                int r, octant;
                if (!in.Take(r) || !in.Take(octant)) return 0;
                added = out.Add(GlyphOpKind::kOctantArc, r, octant);
                break;
            }
            case 11: {
                int v[5];
                for (int& x : v) {
                    if (!in.Take(x)) return 0;
                }
                added = out.Add(GlyphOpKind::kFractionArc, v[0], v[1], v[2], v[3], v[4]);
                break;
            }
            case 12:
                if (!in.TakeSigned(dx) || !in.TakeSigned(dy) || !in.TakeSigned(bulge)) return 0;
                added = AddBulge(out, dx, dy, bulge);
                break;
            case 13:
                // The terminating pair draws nothing: its unit goes to the next operation.
                for (;;) {
                    out.Spend();
                    if (!in.TakeSigned(dx) || !in.TakeSigned(dy)) return 0;
                    if (dx == 0 && dy == 0) break;
                    if (!in.TakeSigned(bulge) || !AddBulge(out, dx, dy, bulge)) return 0;
                }
                break;
            default:  // 7 (sub-glyphs) and 14 (vertical-only prefixes) stay with the byte loop
                return 0;
        }
        if (!added) return 0;
    }
}

}  // namespace SHX
}  // namespace Vorn
