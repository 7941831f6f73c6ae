/* The C API of the shx text layer: open fonts, lay out UTF-8 text with a
 * style, read the result's arrays, free what was made.
 *
 * Every call returns a status (SHX_OK on success). After a failure,
 * shx_last_error_message() gives a one-line reason a person can act on and
 * shx_last_error_offset() the offset in the file or text it refers to; both
 * belong to the calling thread and hold until its next failing call.
 *
 * Handles are opaque. A font may be shared between threads; a layout belongs
 * to whoever holds it and may be read from several threads once made.
 * Destroying a null handle does nothing. Arrays read from a layout live as
 * long as the layout. Nothing here prints or aborts on bad input. */
#ifndef SHX_SHX_C_H
#define SHX_SHX_C_H

#include <stddef.h>
#include <stdint.h>

#include <shx/export.h>
#include <shx/version.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Why a call failed. */
typedef enum shx_status {
    SHX_OK = 0,
    SHX_NOT_FOUND = 1,          /* no file at the path, or no bundled font of that name */
    SHX_NOT_READABLE = 2,       /* not a regular file, or it cannot be read */
    SHX_NOT_SHX = 3,            /* not an SHX font */
    SHX_DAMAGED = 4,            /* an SHX font whose contents cannot be read */
    SHX_WRONG_KIND = 5,         /* a font of the wrong kind for its place */
    SHX_NEEDS_NORMAL_FONT = 6,  /* a big font given without a normal font */
    SHX_INVALID_ARGUMENT = 7,   /* a null pointer where one is needed, or a style value out of range */
    SHX_INVALID_TEXT = 8,       /* text that is not UTF-8 */
    SHX_WORK_LIMIT = 9,         /* the call used up its work limit */
    SHX_OUT_OF_MEMORY = 10
} shx_status;

typedef struct shx_font shx_font;
typedef struct shx_layout shx_layout;

/* Horizontal justification. */
enum {
    SHX_ALIGN_LEFT = 0,
    SHX_ALIGN_CENTER = 1,
    SHX_ALIGN_RIGHT = 2,
    SHX_ALIGN_ALIGNED = 3, /* the widest line fills (x, y) to (x2, y2), height scaled */
    SHX_ALIGN_MIDDLE = 4,  /* centred both ways */
    SHX_ALIGN_FIT = 5      /* the widest line fills (x, y) to (x2, y2), width scaled */
};
/* Vertical justification. */
enum { SHX_VALIGN_BASELINE = 0, SHX_VALIGN_BOTTOM = 1, SHX_VALIGN_MIDDLE = 2, SHX_VALIGN_TOP = 3 };

/* How text sits: angles in degrees, lengths in drawing units. Start from
 * shx_style_init, which fills in the defaults. */
typedef struct shx_style {
    double height;       /* of the capitals (the font's ascent); default 1 */
    double width_factor; /* default 1 */
    double oblique;      /* -85 to 85; default 0 */
    double rotation;     /* default 0 */
    int backward;        /* non-zero: mirrored along the baseline */
    int upside_down;     /* non-zero: mirrored across it */
    double line_spacing; /* baseline to baseline as a multiple of the height; default 1.6 */
    int halign;          /* SHX_ALIGN_... */
    int valign;          /* SHX_VALIGN_... */
    double x, y;         /* insertion point */
    double x2, y2;       /* end of the baseline for SHX_ALIGN_ALIGNED and SHX_ALIGN_FIT */
} shx_style;

/* A layout may do work_limit + work_per_character x (characters of the text)
 * units of work, then it ends with SHX_WORK_LIMIT; a work_limit of 0 means no
 * limit. */
typedef struct shx_options {
    int escapes;                 /* non-zero: read %%d, %%p, %%c, %%%, %%nnn, %%o, %%u; default 1 */
    uint64_t work_limit;         /* default shx_default_work_limit() */
    double tab_width;            /* tab stops as a multiple of the height; default 4 */
    uint64_t work_per_character; /* default 0; 1000 lets ordinary text of any length through */
} shx_options;

typedef struct shx_point {
    double x, y;
} shx_point;

/* Empty when min_x > max_x. */
typedef struct shx_box {
    double min_x, min_y, max_x, max_y;
} shx_box;

typedef struct shx_segment {
    shx_point from, to;
} shx_segment;

/* Points centre + axis_x cos t + axis_y sin t for t from start to end; while
 * circles stay round axis_x is (radius, 0), axis_y (0, radius), otherwise
 * radius is 0 (an ellipse's arc). */
typedef struct shx_arc {
    shx_point centre;
    double radius, start, end;
    shx_point axis_x, axis_y;
} shx_arc;

typedef struct shx_circle {
    shx_point centre;
    double radius;
    shx_point axis_x, axis_y;
} shx_circle;

/* One character as drawn: its geometry is the given ranges of the layout's
 * arrays. Overscore and underscore lines come as characters U+0305 and
 * U+0332 after their line's characters. */
typedef struct shx_glyph {
    uint32_t code, line;
    uint32_t first_segment, segment_count;
    uint32_t first_arc, arc_count;
    uint32_t first_circle, circle_count;
    uint32_t missing; /* 1: the font has no glyph for it (its fallback was drawn) */
    shx_point origin;
    double advance;
    shx_box ink;
} shx_glyph;

typedef struct shx_line {
    shx_point origin;
    double advance;
    shx_box ink;
    shx_box advance_box;
    uint32_t first_glyph, glyph_count;
} shx_line;

/* Defaults of the style and the options. */
SHX_API shx_status shx_style_init(shx_style* style);
SHX_API shx_status shx_options_init(shx_options* options);
SHX_API uint64_t shx_default_work_limit(void);

/* A font file (a shapes or Unicode font), with a big font when big_path is
 * neither null nor empty. *font is set (null on failure). */
SHX_API shx_status shx_font_open(const char* path, const char* big_path, shx_font** font);
/* A font by name ("linea", any case): the bundled fonts. */
SHX_API shx_status shx_font_open_bundled(const char* name, shx_font** font);
/* A normal font and a big font for double-byte text, both by name
 * ("linea", "nippa1"); a null or empty big_name opens the normal font alone. */
SHX_API shx_status shx_font_open_bundled_pair(const char* name, const char* big_name, shx_font** font);
SHX_API void shx_font_destroy(shx_font* font);
/* Font units above and below the baseline. */
SHX_API shx_status shx_font_metrics(const shx_font* font, int* ascent, int* descent);
/* *has = 1 when the font draws the character with a glyph of its own. */
SHX_API shx_status shx_font_has_glyph(const shx_font* font, uint32_t character, int* has);

/* Lays out length bytes of UTF-8 text (lines end at \n, \r\n or \r).
 * options may be null for the defaults. *layout is set (null on failure). */
SHX_API shx_status shx_layout_utf8(const shx_font* font, const char* text, size_t length, const shx_style* style,
                                   const shx_options* options, shx_layout** layout);
SHX_API void shx_layout_destroy(shx_layout* layout);

/* Receives each placed line of a streamed layout as a layout of that line
 * alone (valid during the call only; glyph.line is the line's index in the
 * text). Return non-zero to go on, 0 to stop. */
typedef int (*shx_line_callback)(const shx_layout* line, void* user_data);
/* Lays out like shx_layout_utf8 but hands each line to `each` as soon as it
 * is placed, so the geometry held stays bounded by one line. *lines (may be
 * null) receives the number of lines handed over. */
SHX_API shx_status shx_layout_lines_utf8(const shx_font* font, const char* text, size_t length,
                                         const shx_style* style, const shx_options* options,
                                         shx_line_callback each, void* user_data, size_t* lines);

/* The layout's arrays: *data is null when *count is 0. */
SHX_API shx_status shx_layout_segments(const shx_layout* layout, const shx_segment** data, size_t* count);
SHX_API shx_status shx_layout_arcs(const shx_layout* layout, const shx_arc** data, size_t* count);
SHX_API shx_status shx_layout_circles(const shx_layout* layout, const shx_circle** data, size_t* count);
SHX_API shx_status shx_layout_glyphs(const shx_layout* layout, const shx_glyph** data, size_t* count);
SHX_API shx_status shx_layout_lines(const shx_layout* layout, const shx_line** data, size_t* count);
/* Characters without a glyph, each once, in order of appearance. */
SHX_API shx_status shx_layout_missing(const shx_layout* layout, const uint32_t** data, size_t* count);
/* The ink and advance boxes of the whole text, and its longest line's advance. */
SHX_API shx_status shx_layout_extents(const shx_layout* layout, shx_box* ink, shx_box* advance_box,
                                      double* advance);

/* The reason for the calling thread's last failure ("" when none). */
SHX_API const char* shx_last_error_message(void);
/* Where in the file or the text it was found, or -1. */
SHX_API int64_t shx_last_error_offset(void);
/* A short fixed name of a status ("not found", ...). */
SHX_API const char* shx_status_name(shx_status status);
/* The version of the library the program runs with ("1.0.0"); the headers it
 * was built with say theirs in SHX_VERSION_STRING. */
SHX_API const char* shx_version(void);

#ifdef __cplusplus
}
#endif

#endif
