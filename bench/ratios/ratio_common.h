// What the rows of the ratio table share: the placement every row draws
// with, the counting sink, the timing of works in turns, the general font
// drawing a text, callgrind's counts and the rows themselves.
#ifndef SHX_BENCH_RATIOS_RATIO_COMMON_H
#define SHX_BENCH_RATIOS_RATIO_COMMON_H

#include <functional>
#include <string>
#include <vector>

#include <shx/shx.h>

namespace shxratios {

/// One short run of every row, no callgrind (--short).
extern bool gShort;

/// The placement every row draws with: rotated, stretched and slanted text.
constexpr double kRotation = 0.3, kHeight = 2.5, kWidth = 0.8, kOblique = 0.2;

// A sink that counts calls and keeps a checksum of the points, so that no
// drawing can be optimised away and peers pay for the same work.
class Sink : public Vorn::SHX::ASHDraw {
public:
    using shpoint3 = Vorn::SHX::shpoint3;
    void Vector(const shpoint3& a, const shpoint3& b) override {
        ++calls;
        sum += a.x + b.y;
    }
    void Circle(const shpoint3& c, double r, const shpoint3&) override {
        ++calls;
        sum += c.x + r;
    }
    void Arc(const shpoint3& c, const shpoint3&, const shpoint3&, double r, double, double) override {
        ++calls;
        sum += c.x + r;
    }
    long calls = 0;
    double sum = 0;
};

double NowNs();

/// The time of one call of each work: the median over 7 runs (1 in short
/// mode), each run repeating the call for at least 30 ms (1 ms) and taking the
/// mean. The works take their runs in turns, so that a change in the load of a
/// shared machine weighs on all of them alike rather than on whichever ran then.
std::vector<double> MedianNsEach(const std::vector<std::function<void()>>& works);

/// A general font with one handler drawing into a sink, placed as every row.
struct GeneralFont {
    Vorn::SHX::SHGeneralFont font;
    Vorn::SHX::SHDrawHandler* handler = nullptr;

    explicit GeneralFont(const std::string& normal, const std::string& big = std::string());
    ~GeneralFont();
    GeneralFont(const GeneralFont&) = delete;
    GeneralFont& operator=(const GeneralFont&) = delete;
    void Draw(const std::wstring& text, Vorn::SHX::ASHDraw* sink,
              Vorn::SHX::_SHXFontDrawingMode mode = Vorn::SHX::kDraw);
};

/// Instructions callgrind counts for `shx_ratios --workload name`, or a
/// negative value without valgrind.
double InstructionsOf(const std::string& workload);

struct Row {
    std::string name;
    std::string measured;
    std::string target;
    bool met;  ///< ignored for rows without a target
};

/// The table, in the order the rows are printed.
extern std::vector<Row> gRows;

std::string Fmt(const char* f, double a);
void AtLeast(const std::string& name, double v, double target);
void AtMost(const std::string& name, double v, double target, const char* f = "%.2f");
long FileSize(const std::string& path);

}  // namespace shxratios

#endif
