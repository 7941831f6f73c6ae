// Random shape programs for the engine-equivalence tests: every shape code in
// a realistic mix, with sub-shape calls, extended sub-shapes and, for hostile
// fonts, stray bytes, unbalanced stacks, zero divisors and missing end bytes.
// The digests recorded from them depend on every number drawn here: change
// nothing in the order or the choices.
#ifndef SHX_TESTS_SUPPORT_RANDOM_PROGRAMS_H
#define SHX_TESTS_SUPPORT_RANDOM_PROGRAMS_H

#include <string>
#include <vector>
#include "support/exact_trace.h"
#include "support/font_builder.h"

namespace shxtest {

enum class Kind { kShapes, kBig, kUnifont };

struct ProgramStyle {
    Kind kind = Kind::kShapes;
    bool hostile = false;        // stray bytes, unbalanced stacks, zero divisors
    std::vector<int> subCodes;   // codes a sub-shape call may name
    std::vector<int> extCodes;   // big-font codes an extended sub-shape may name
};

/// A program of about the given number of commands, usually pen-up moved to a
/// start and ending with its end byte.
Bytes RandomProgram(Rng& r, const ProgramStyle& st, int commands);
/// A shape name of up to six letters.
std::string RandomName(Rng& r);

}  // namespace shxtest

#endif
