/** \file
 * The C API of the shx text layer: open fonts, lay out UTF-8 text with a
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

/** Why a call failed. */
typedef enum shx_status {
    SHX_OK = 0,
    SHX_NOT_FOUND = 1,          /**< no file at the path, or no bundled font of that name */
    SHX_NOT_READABLE = 2,       /**< not a regular file, or it cannot be read */
    SHX_NOT_SHX = 3,            /**< not an SHX font */
    SHX_DAMAGED = 4,            /**< an SHX font whose contents cannot be read */
    SHX_WRONG_KIND = 5,         /**< a font of the wrong kind for its place */
    SHX_NEEDS_NORMAL_FONT = 6,  /**< a big font given without a normal font */
    SHX_INVALID_ARGUMENT = 7,   /**< a null pointer where one is needed, or a style value out of range */
    SHX_INVALID_TEXT = 8,       /**< text that is not UTF-8 */
    SHX_WORK_LIMIT = 9,         /**< the call used up its work limit */
    SHX_OUT_OF_MEMORY = 10,     /**< memory ran out */
    SHX_GEOMETRY_LIMIT = 11,    /**< the call would hold more geometry than its geometry_limit */
    SHX_NOT_FINITE = 12         /**< a glyph reaches beyond finite numbers (the message names its character) */
} shx_status;

/** An open font or font pair (shx_font_open and its kin; shx_font_destroy). */
typedef struct shx_font shx_font;
/** A laid-out text (shx_layout_utf8; shx_layout_destroy). */
typedef struct shx_layout shx_layout;

/** Horizontal justification. */
enum {
    SHX_ALIGN_LEFT = 0,
    SHX_ALIGN_CENTER = 1,
    SHX_ALIGN_RIGHT = 2,
    SHX_ALIGN_ALIGNED = 3, /**< the widest line fills (x, y) to (x2, y2), height scaled */
    SHX_ALIGN_MIDDLE = 4,  /**< centred both ways */
    SHX_ALIGN_FIT = 5      /**< the widest line fills (x, y) to (x2, y2), width scaled */
};
/** Vertical justification. */
enum { SHX_VALIGN_BASELINE = 0, SHX_VALIGN_BOTTOM = 1, SHX_VALIGN_MIDDLE = 2, SHX_VALIGN_TOP = 3 };

/** How text sits: angles in degrees, lengths in drawing units. Start from
 * shx_style_init, which fills in the defaults. */
typedef struct shx_style {
    double height;       /**< of the capitals (the font's ascent); default 1 */
    double width_factor; /**< default 1 */
    double oblique;      /**< -85 to 85; default 0 */
    double rotation;     /**< default 0 */
    int backward;        /**< non-zero: mirrored along the baseline */
    int upside_down;     /**< non-zero: mirrored across it */
    double line_spacing; /**< baseline to baseline as a multiple of the height; default 1.6 */
    int halign;          /**< SHX_ALIGN_... */
    int valign;          /**< SHX_VALIGN_... */
    double x;            /**< insertion point, x */
    double y;            /**< insertion point, y */
    double x2;           /**< end of the baseline for SHX_ALIGN_ALIGNED and SHX_ALIGN_FIT, x */
    double y2;           /**< end of the baseline for SHX_ALIGN_ALIGNED and SHX_ALIGN_FIT, y */
} shx_style;

/** A layout may do work_limit + work_per_character x (characters of the text)
 * units of work, then it ends with SHX_WORK_LIMIT; a work_limit of 0 means no
 * limit. It may hold geometry_limit segments, arcs and circles together (a
 * streamed layout: in one line), then it ends with SHX_GEOMETRY_LIMIT; 0
 * means no limit. Start from shx_options_init, which fills in the defaults. */
typedef struct shx_options {
    int escapes;                 /**< non-zero: read %%d, %%p, %%c, %%%, %%nnn, %%o, %%u; default 1 */
    uint64_t work_limit;         /**< default shx_default_work_limit() */
    double tab_width;            /**< tab stops as a multiple of the height; default 4 */
    uint64_t work_per_character; /**< default 0; 1000 lets ordinary text of any length through */
    uint64_t geometry_limit;     /**< default shx_default_geometry_limit() */
} shx_options;

/** A point in drawing units. */
typedef struct shx_point {
    double x; /**< x */
    double y; /**< y */
} shx_point;

/** A box in drawing units; empty when min_x > max_x. */
typedef struct shx_box {
    double min_x; /**< left */
    double min_y; /**< bottom */
    double max_x; /**< right */
    double max_y; /**< top */
} shx_box;

/** A straight segment. */
typedef struct shx_segment {
    shx_point from; /**< start */
    shx_point to;   /**< end */
} shx_segment;

/** Points centre + axis_x cos t + axis_y sin t for t from start to end; while
 * circles stay round axis_x is (radius, 0), axis_y (0, radius), otherwise
 * radius is 0 (an ellipse's arc). */
typedef struct shx_arc {
    shx_point centre; /**< centre */
    double radius;    /**< radius, or 0 for an ellipse's arc */
    double start;     /**< first angle t, in radians */
    double end;       /**< last angle t, in radians */
    shx_point axis_x; /**< the vector t = 0 points along */
    shx_point axis_y; /**< the vector t = pi/2 points along */
} shx_arc;

/** A full circle, or an ellipse: centre + axis_x cos t + axis_y sin t for t
 * all round; radius is 0 for an ellipse. */
typedef struct shx_circle {
    shx_point centre; /**< centre */
    double radius;    /**< radius, or 0 for an ellipse */
    shx_point axis_x; /**< the vector t = 0 points along */
    shx_point axis_y; /**< the vector t = pi/2 points along */
} shx_circle;

/** One character as drawn: its geometry is the given ranges of the layout's
 * arrays. Overscore and underscore lines come as characters U+0305 and
 * U+0332 after their line's characters. */
typedef struct shx_glyph {
    uint32_t code;          /**< the character (after escapes) */
    uint32_t line;          /**< index of its line */
    uint32_t first_segment; /**< index of its first segment */
    uint32_t segment_count; /**< number of its segments */
    uint32_t first_arc;     /**< index of its first arc */
    uint32_t arc_count;     /**< number of its arcs */
    uint32_t first_circle;  /**< index of its first circle */
    uint32_t circle_count;  /**< number of its circles */
    uint32_t missing;       /**< 1: the font has no glyph for it (its fallback was drawn) */
    shx_point origin;       /**< where its pen started */
    double advance;         /**< how far it moved the pen along the baseline */
    shx_box ink;            /**< the box of its geometry */
} shx_glyph;

/** One line of a layout. */
typedef struct shx_line {
    shx_point origin;       /**< where its baseline starts (the pen before its first character) */
    double advance;         /**< its length along the baseline */
    shx_box ink;            /**< the box of its geometry */
    shx_box advance_box;    /**< the box of the rectangle from descender to cap line over the advance */
    uint32_t first_glyph;   /**< index of its first glyph */
    uint32_t glyph_count;   /**< number of its glyphs */
} shx_line;

/** Fills in the style's defaults. */
SHX_API shx_status shx_style_init(shx_style* style);
/** Fills in the options' defaults. */
SHX_API shx_status shx_options_init(shx_options* options);
/** The work limit shx_options_init sets. */
SHX_API uint64_t shx_default_work_limit(void);
/** The geometry limit shx_options_init sets. */
SHX_API uint64_t shx_default_geometry_limit(void);

/** A font file (a shapes or Unicode font), with a big font when big_path is
 * neither null nor empty. *font is set (null on failure). */
SHX_API shx_status shx_font_open(const char* path, const char* big_path, shx_font** font);
/** A font by name ("linea", any case): the bundled fonts. */
SHX_API shx_status shx_font_open_bundled(const char* name, shx_font** font);
/** A normal font and a big font for double-byte text, both by name
 * ("linea", "nippa1"); a null or empty big_name opens the normal font alone. */
SHX_API shx_status shx_font_open_bundled_pair(const char* name, const char* big_name, shx_font** font);
/** Closes a font; a null font does nothing. */
SHX_API void shx_font_destroy(shx_font* font);
/** Font units above and below the baseline. */
SHX_API shx_status shx_font_metrics(const shx_font* font, int* ascent, int* descent);
/** *has = 1 when the font draws the character with a glyph of its own. */
SHX_API shx_status shx_font_has_glyph(const shx_font* font, uint32_t character, int* has);

/** Lays out length bytes of UTF-8 text (lines end at LF, CR LF or CR).
 * options may be null for the defaults. *layout is set (null on failure). */
SHX_API shx_status shx_layout_utf8(const shx_font* font, const char* text, size_t length, const shx_style* style,
                                   const shx_options* options, shx_layout** layout);
/** How the lines of a paragraph sit across its width. */
enum {
    SHX_PARAGRAPH_LEFT = 0,
    SHX_PARAGRAPH_CENTER = 1,
    SHX_PARAGRAPH_RIGHT = 2,
    SHX_PARAGRAPH_JUSTIFY = 3,    /**< every line but a paragraph's last fills the width */
    SHX_PARAGRAPH_JUSTIFY_ALL = 4 /**< every line fills the width */
};

/** Paragraphs: each line of the text wraps at `width` where the Unicode
 * line-breaking rules allow; lengths in drawing units. Start from
 * shx_paragraph_init (no wrapping, left: a layout exactly as without). */
typedef struct shx_paragraph {
    double width;               /**< 0: no wrapping */
    int align;                  /**< SHX_PARAGRAPH_... */
    double first_indent;        /**< extra indent of a paragraph's first line (down to -left_indent) */
    double left_indent;         /**< indent of every line */
    double space_before;        /**< added above a paragraph (not the first) */
    double space_after;         /**< added below a paragraph (not the last) */
    double exact_line_distance; /**< baseline to baseline; 0 takes the style's line_spacing */
} shx_paragraph;

/** How the two parts of a stack sit. */
enum {
    SHX_STACK_BAR = 0,      /**< one over the other with a horizontal bar (a fraction) */
    SHX_STACK_DIAGONAL = 1, /**< side by side with a slanted bar (a fraction) */
    SHX_STACK_TOLERANCE = 2 /**< one over the other without a bar (a tolerance) */
};

/** Two short texts laid out as one unit on the line, at 0.7 of the text's
 * size (see the C++ Stack). */
typedef struct shx_stack {
    const char* upper; /**< UTF-8, NUL-terminated: the numerator or the upper deviation */
    const char* lower; /**< UTF-8, NUL-terminated: the denominator or the lower deviation */
    int kind;          /**< SHX_STACK_... */
} shx_stack;

/** The defaults of a paragraph. */
SHX_API shx_status shx_paragraph_init(shx_paragraph* paragraph);
/** Lays out paragraphs like shx_layout_utf8 with a paragraph style (null:
 * the defaults); the layout's lines are the wrapped lines. */
SHX_API shx_status shx_layout_paragraphs_utf8(const shx_font* font, const char* text, size_t length,
                                              const shx_style* style, const shx_paragraph* paragraph,
                                              const shx_options* options, shx_layout** layout);
/** Lays out paragraphs like shx_layout_paragraphs_utf8, the text's U+FFFC
 * characters standing for the `count` stacks, in order. */
SHX_API shx_status shx_layout_stacks_utf8(const shx_font* font, const char* text, size_t length,
                                          const shx_style* style, const shx_paragraph* paragraph,
                                          const shx_stack* stacks, size_t count, const shx_options* options,
                                          shx_layout** layout);
/** The largest height at which the text, wrapped at paragraph->width, takes
 * at most max_lines lines with no word broken inside (*height). */
SHX_API shx_status shx_fit_height_utf8(const shx_font* font, const char* text, size_t length, const shx_style* style,
                                       const shx_paragraph* paragraph, uint32_t max_lines,
                                       const shx_options* options, double* height);
/** Frees a layout and its arrays; a null layout does nothing. */
SHX_API void shx_layout_destroy(shx_layout* layout);

/** Receives each placed line of a streamed layout as a layout of that line
 * alone (valid during the call only; glyph.line is the line's index in the
 * text). Return non-zero to go on, 0 to stop. */
typedef int (*shx_line_callback)(const shx_layout* line, void* user_data);
/** Lays out like shx_layout_utf8 but hands each line to `each` as soon as it
 * is placed, so the geometry held stays bounded by one line. *lines (may be
 * null) receives the number of lines handed over. */
SHX_API shx_status shx_layout_lines_utf8(const shx_font* font, const char* text, size_t length,
                                         const shx_style* style, const shx_options* options,
                                         shx_line_callback each, void* user_data, size_t* lines);

/** @{ */
/** One of the layout's arrays: *data is null when *count is 0. */
SHX_API shx_status shx_layout_segments(const shx_layout* layout, const shx_segment** data, size_t* count);
SHX_API shx_status shx_layout_arcs(const shx_layout* layout, const shx_arc** data, size_t* count);
SHX_API shx_status shx_layout_circles(const shx_layout* layout, const shx_circle** data, size_t* count);
SHX_API shx_status shx_layout_glyphs(const shx_layout* layout, const shx_glyph** data, size_t* count);
SHX_API shx_status shx_layout_lines(const shx_layout* layout, const shx_line** data, size_t* count);
/** @} */
/** Characters without a glyph, each once, in order of appearance. */
SHX_API shx_status shx_layout_missing(const shx_layout* layout, const uint32_t** data, size_t* count);
/** The ink and advance boxes of the whole text, and its longest line's advance. */
SHX_API shx_status shx_layout_extents(const shx_layout* layout, shx_box* ink, shx_box* advance_box,
                                      double* advance);

/** Which font of a pair a glyph code refers to. */
enum {
    SHX_GLYPH_NORMAL = 0, /**< the font itself (the normal font of a pair) */
    SHX_GLYPH_BIG = 1     /**< the big font of a pair */
};
/** *character receives the character whose drawing reaches the glyph stored
 * under code in the font (source SHX_GLYPH_NORMAL) or its big font
 * (SHX_GLYPH_BIG), 0 when none does: a Unicode font's code itself; a shapes
 * font's code, except 256, 257, 258 (reached by U+00B0, U+00B1, U+2205) and
 * the codes those leave unreached; a big font's code through its code page. */
SHX_API shx_status shx_font_code_character(const shx_font* font, uint32_t code, int source, uint32_t* character);
/** Lays out the glyph stored under code, as a chart's cell shows it: that
 * character alone, without escapes or tab stops. SHX_INVALID_ARGUMENT when
 * no character reaches the code. *layout is set (null on failure). */
SHX_API shx_status shx_layout_glyph(const shx_font* font, uint32_t code, int source, const shx_style* style,
                                    const shx_options* options, shx_layout** layout);

/** How an SVG document shows a layout; lengths in drawing units. Start from
 * shx_svg_options_init. The strings may be null (their defaults). */
typedef struct shx_svg_options {
    shx_box view;        /**< the part shown before the margin; empty (min_x > max_x, the default): the ink box */
    double margin;       /**< default 0; half the stroke width is added */
    double stroke_width; /**< default 0.1 */
    double scale;        /**< document units per drawing unit; default 1 */
    const char* unit;    /**< "" or null (pixels), "mm" or "in" */
    const char* color;   /**< stroke colour; default "#000000" */
    const char* background; /**< fill behind the drawing; null, "" or "none" for none */
    const char* title;   /**< UTF-8; null or "" for none */
} shx_svg_options;
/** Fills in the SVG options' defaults. */
SHX_API shx_status shx_svg_options_init(shx_svg_options* options);
/** The layout as an SVG document, the same bytes the C++ API, Python, the
 * WebAssembly module and the shx tool write for it. *svg receives a
 * NUL-terminated string of *length bytes (length may be null), freed with
 * shx_string_free. options may be null for the defaults. */
SHX_API shx_status shx_layout_svg(const shx_layout* layout, const shx_svg_options* options, char** svg,
                                  size_t* length);
/** Frees a string made by this API; null does nothing. */
SHX_API void shx_string_free(char* text);

/** Pen paths (shx/stroke_paths.h): a layout's geometry as pen-down runs in
 * the order the font drew it, reordered and flattened on request. */
typedef struct shx_paths shx_paths;

/** One step of a path, from where the step before it ended: a line (kind 0)
 * to `to`, or an arc (kind 1) through centre + axis_x cos t + axis_y sin t,
 * t from from_t to to_t (downwards when the pen goes clockwise). */
typedef struct shx_path_step {
    int kind;         /**< 0: a line, 1: an arc */
    shx_point to;     /**< where the step ends */
    shx_point centre; /**< an arc's centre */
    shx_point axis_x; /**< an arc's vector at t = 0 */
    shx_point axis_y; /**< an arc's vector at t = pi/2 */
    double from_t;    /**< an arc's first t */
    double to_t;      /**< an arc's last t */
} shx_path_step;

/** A path starts at `start` and takes steps first_step .. first_step +
 * step_count - 1; glyph is the index of the layout's glyph it belongs to. */
typedef struct shx_path {
    uint32_t glyph;      /**< index of its glyph in the layout */
    shx_point start;     /**< where the pen goes down */
    uint32_t first_step; /**< index of its first step */
    uint32_t step_count; /**< number of its steps */
} shx_path;

/** Travel with the pen down and up (from the home point to the first path and
 * between paths), and the lifts between paths. */
typedef struct shx_pen_stats {
    double pen_down; /**< travel with the pen down */
    double pen_up;   /**< travel with the pen up */
    size_t lifts;    /**< lifts between paths */
    size_t paths;    /**< number of paths */
} shx_pen_stats;

/** The layout's geometry as pen paths in drawing order. */
SHX_API shx_status shx_layout_paths(const shx_layout* layout, shx_paths** paths);
/** Frees the paths; null does nothing. */
SHX_API void shx_paths_destroy(shx_paths* paths);
/** Reorders the paths in place to shorten the travel with the pen up, from
 * (home_x, home_y); reverse non-zero lets paths run backwards; work_limit
 * bounds the improvement passes (0 skips them; shx_default_order_work() is
 * the library's default). */
SHX_API shx_status shx_paths_order(shx_paths* paths, double home_x, double home_y, int reverse, uint64_t work_limit);
/** The library's default work limit of shx_paths_order. */
SHX_API uint64_t shx_default_order_work(void);
/** The paths and their steps, living as long as the paths. */
SHX_API shx_status shx_paths_get(const shx_paths* paths, const shx_path** data, size_t* count,
                                 const shx_path_step** steps, size_t* step_count);
/** The paths as polylines with every arc cut into chords within tolerance:
 * polyline i is points offsets[i] .. offsets[i + 1] - 1 (count + 1 offsets).
 * The arrays live until the next call on the same paths or their destruction. */
SHX_API shx_status shx_paths_flatten(shx_paths* paths, double tolerance, const shx_point** points,
                                     const uint32_t** offsets, size_t* count);
/** The travel and lifts of the paths in their order, from (home_x, home_y). */
SHX_API shx_status shx_paths_stats(const shx_paths* paths, double home_x, double home_y, shx_pen_stats* stats);

/** The reason for the calling thread's last failure ("" when none). */
SHX_API const char* shx_last_error_message(void);
/** Where in the file or the text it was found, or -1. */
SHX_API int64_t shx_last_error_offset(void);
/** A short fixed name of a status ("not found", ...). */
SHX_API const char* shx_status_name(shx_status status);
/** The version of the library the program runs with ("1.0.0"); the headers it
 * was built with say theirs in SHX_VERSION_STRING. */
SHX_API const char* shx_version(void);

#ifdef __cplusplus
}
#endif

#endif
