// Fonts the benchmarks draw with, built once per process and kept on disk.
#ifndef SHX_BENCH_BENCH_FONTS_H
#define SHX_BENCH_BENCH_FONTS_H

#include <shx/shx.h>
#include <string>
#include "support/counting_sink.h"

namespace shxbench {

using shxtest::CountingSink;

/// A shapes font with every printable ASCII code: strokes, an arc and a sub-shape each.
const std::string& ShapesFontPath();
/// A big font named as a Japanese one, with a few thousand double-byte codes.
const std::string& BigFontPath();
/// A Unicode font with the printable ASCII codes.
const std::string& UnifontPath();

}  // namespace shxbench

#endif
