/// \file
/// Umbrella header of the shx library.
#ifndef SHX_SHX_H
#define SHX_SHX_H

#include <shx/export.h>
#include <shx/version.h>
#include <shx/types.h>
#include <shx/draw_sink.h>
#include <shx/allocator.h>
#include <shx/general_font.h>
#include <shx/unicode_font.h>

#endif
