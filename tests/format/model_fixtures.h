// Fonts the font model's tests read, write and decompile: one fixture of
// each kind and a set of damaged files, each with the defect it holds.
#ifndef SHX_TESTS_FORMAT_MODEL_FIXTURES_H
#define SHX_TESTS_FORMAT_MODEL_FIXTURES_H

#include <shx/font_model.h>

#include <string>
#include <vector>

#include "support/font_builder.h"

namespace shxformat {

namespace fm = Vorn::SHX::FontModel;

shxtest::Bytes ShapesFixture();
/// Escape ranges, a code that probes past its hash slot and an extended sub-shape.
shxtest::Bytes BigFixture();
shxtest::Bytes UnifontFixture();

struct Fixture {
    const char* name;
    shxtest::Bytes (*make)();
    fm::Kind kind;
};
extern const Fixture kFixtures[3];

struct DamageCase {
    const char* what;
    shxtest::Bytes bytes;
    std::size_t offset;  ///< where the defect lies
    const char* reason;  ///< a part of its reason
};
std::vector<DamageCase> DamageCases();

shxtest::Bytes Header(const std::string& text);

}  // namespace shxformat

#endif
