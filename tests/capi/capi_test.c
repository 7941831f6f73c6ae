/* The C API from C: the shared scenario against its golden geometry, the
 * failures with their statuses and messages, and the harmless calls. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <shx/shx_c.h>

#include "check.h"

/* A golden record: its tag and up to 16 numbers. */
typedef struct record {
    /* Holds 15 characters and the terminator, the width parse_record gives sscanf; the two change
       together. */
    char tag[16];
    double v[16];
    /* How many entries of v the row filled. The rest are left unset, so readers stop at n. */
    int n;
} record;

/* Reads a tag, then numbers until something is not a number or v is full. The %n stores how far
   each scan got without counting in sscanf's result, so p can step along the row: "ink 0 0 5 7"
   gives the tag "ink" and n = 4. A tag with no numbers is still a record; only a row without a tag
   returns 0. */
static int parse_record(const char* line, record* r) {
    const char* p = line;
    int used = 0;
    r->n = 0;
    if (sscanf(p, "%15s%n", r->tag, &used) != 1) return 0;
    p += used;
    while (r->n < 16 && sscanf(p, "%lf%n", &r->v[r->n], &used) == 1) {
        p += used;
        ++r->n;
    }
    return 1;
}

/* The tag and the count of numbers must match exactly, the numbers to within 1e-9 absolute. The
   count is compared first, so the loop stays inside what parse_record filled. */
static int agrees(const record* golden, const char* tag, const double* v, int n) {
    int i;
    if (strcmp(golden->tag, tag) != 0 || golden->n != n) return 0;
    for (i = 0; i < n; ++i) {
        if (fabs(golden->v[i] - v[i]) > 1e-9) return 0;
    }
    return 1;
}

/* One golden scenario: a plain layout, or with width and align rows a
 * paragraph layout, and with a big row a pair of fonts. */
static void test_golden_scenario(const char* path) {
    FILE* f = fopen(path, "r");
    char row[512];
    char font_name[64] = "";
    char big_name[64] = "";
    char text[256] = "";
    shx_paragraph paragraph;
    /* These live on the stack at roughly 150 bytes each, so 4,096 of them take some 600 KB;
       raising the bound costs stack. Rows past it are not stored, and a file that long then fails
       the count check near the end. */
    record golden[4096];
    size_t records = 0, i, k = 0, count;
    shx_style style;
    shx_font* font = NULL;
    shx_layout* layout = NULL;
    const shx_segment* segments;
    const shx_arc* arcs;
    const shx_circle* circles;
    const shx_glyph* glyphs;
    shx_box ink, advance_box;
    double advance;

    CHECK(f != NULL);
    if (f == NULL) return;
    CHECK(shx_style_init(&style) == SHX_OK);
    CHECK(shx_paragraph_init(&paragraph) == SHX_OK);
    while (fgets(row, sizeof row, f) != NULL) {
        /* Cuts at the first CR or LF, so files with either line ending give the same row, as does
           a last row without one. */
        row[strcspn(row, "\r\n")] = 0;
        if (strncmp(row, "font ", 5) == 0) {
            snprintf(font_name, sizeof font_name, "%.63s", row + 5);
        } else if (strncmp(row, "big ", 4) == 0) {
            snprintf(big_name, sizeof big_name, "%.63s", row + 4);
        } else if (strncmp(row, "width ", 6) == 0) {
            paragraph.width = atof(row + 6);
        } else if (strcmp(row, "align justify") == 0) {
            paragraph.align = SHX_PARAGRAPH_JUSTIFY;
        } else if (strncmp(row, "line ", 5) == 0) {
            if (text[0] != 0) strncat(text, "\n", sizeof text - strlen(text) - 1);
            /* The text rows are joined with newlines: "line a" and "line b" become "a\nb".
               strncat's bound counts the characters it may add and not the terminator, hence the
               extra 1 taken off. */
            strncat(text, row + 5, sizeof text - strlen(text) - 1);
        } else if (strncmp(row, "height ", 7) == 0) {
            style.height = atof(row + 7);
        } else if (strncmp(row, "rotation ", 9) == 0) {
            style.rotation = atof(row + 9);
        } else if (strcmp(row, "halign center") == 0) {
            style.halign = SHX_ALIGN_CENTER;
        } else if (strcmp(row, "valign middle") == 0) {
            style.valign = SHX_VALIGN_MIDDLE;
        } else if (strncmp(row, "position ", 9) == 0) {
            CHECK(sscanf(row + 9, "%lf %lf", &style.x, &style.y) == 2);
        } else if (row[0] != 0 && records < sizeof golden / sizeof golden[0]) {
            /* Whatever no branch above knows is taken for a geometry record, so a new kind of
               setup row needs its own branch or it shifts the records compared below. */
            CHECK(parse_record(row, &golden[records]));
            ++records;
        }
    }
    fclose(f);
    /* Without this an empty or cut-off file would let the comparison loops below pass with nothing
       compared. */
    CHECK(records > 10);

    /* With no big row big_name is still "", which opens the normal font alone. */
    CHECK(shx_font_open_bundled_pair(font_name, big_name, &font) == SHX_OK);
    if (font == NULL) return;
    /* shx_paragraph_init leaves the width 0, so a width row is what selects the paragraph layout;
       an align row by itself does not. */
    if (paragraph.width > 0) {
        CHECK(shx_layout_paragraphs_utf8(font, text, strlen(text), &style, &paragraph, NULL, &layout) == SHX_OK);
    } else {
        CHECK(shx_layout_utf8(font, text, strlen(text), &style, NULL, &layout) == SHX_OK);
    }
    if (layout == NULL) {
        shx_font_destroy(font);
        return;
    }
    CHECK(shx_layout_segments(layout, &segments, &count) == SHX_OK);
    /* k is not reset between the lists: the golden file holds all segments, then arcs, circles and
       glyphs, and each loop goes on where the last one stopped. The test against records keeps a
       layout with too much geometry from reading past the stored rows. */
    for (i = 0; i < count && k < records; ++i, ++k) {
        const double v[4] = {segments[i].from.x, segments[i].from.y, segments[i].to.x, segments[i].to.y};
        CHECK(agrees(&golden[k], "segment", v, 4));
    }
    CHECK(shx_layout_arcs(layout, &arcs, &count) == SHX_OK);
    for (i = 0; i < count && k < records; ++i, ++k) {
        const shx_arc* a = &arcs[i];
        /* The order of these nine numbers is the column order of the golden rows; it cannot change
           without writing the files anew. */
        const double v[9] = {a->centre.x, a->centre.y, a->radius, a->start, a->end,
                             a->axis_x.x, a->axis_x.y, a->axis_y.x, a->axis_y.y};
        CHECK(agrees(&golden[k], "arc", v, 9));
    }
    CHECK(shx_layout_circles(layout, &circles, &count) == SHX_OK);
    for (i = 0; i < count && k < records; ++i, ++k) {
        const shx_circle* c = &circles[i];
        const double v[7] = {c->centre.x, c->centre.y, c->radius, c->axis_x.x, c->axis_x.y, c->axis_y.x, c->axis_y.y};
        CHECK(agrees(&golden[k], "circle", v, 7));
    }
    CHECK(shx_layout_glyphs(layout, &glyphs, &count) == SHX_OK);
    for (i = 0; i < count && k < records; ++i, ++k) {
        const shx_glyph* g = &glyphs[i];
        /* The integer fields become doubles so that one comparison serves every kind of record. */
        const double v[9] = {g->code,      g->line,      g->first_segment, g->segment_count, g->first_arc,
                             g->arc_count, g->first_circle, g->circle_count, g->missing};
        CHECK(agrees(&golden[k], "glyph", v, 9));
    }
    CHECK(shx_layout_extents(layout, &ink, &advance_box, &advance) == SHX_OK);
    {
        const double a[4] = {ink.min_x, ink.min_y, ink.max_x, ink.max_y};
        const double b[4] = {advance_box.min_x, advance_box.min_y, advance_box.max_x, advance_box.max_y};
        /* Exactly three rows must remain. With 40 segments, 2 arcs, no circles and 5 glyphs, k is
           47 and records must be 50. Geometry missing from the layout leaves more than three rows,
           surplus geometry fewer, so this catches what the loops above pass over. It also guards
           the reads up to golden[k + 2]. */
        CHECK(k + 3 == records);
        if (k + 3 == records) {
            CHECK(agrees(&golden[k], "ink", a, 4));
            CHECK(agrees(&golden[k + 1], "advance_box", b, 4));
            CHECK(agrees(&golden[k + 2], "advance", &advance, 1));
        }
    }
    shx_layout_destroy(layout);
    shx_font_destroy(font);
}

static void test_paragraph_failures(void) {
    shx_font* font = NULL;
    /* The address serves as a value that is not null. It is no layout, so it must not be read or
       destroyed before a call has replaced it. */
    shx_layout* layout = (shx_layout*)&failures; /* must be overwritten with null */
    shx_style style;
    shx_paragraph paragraph;
    double height = -1;

    CHECK(shx_font_open_bundled("linea", &font) == SHX_OK);
    CHECK(shx_style_init(&style) == SHX_OK);
    CHECK(shx_paragraph_init(&paragraph) == SHX_OK);
    CHECK(paragraph.width == 0 && paragraph.align == SHX_PARAGRAPH_LEFT);
    /* A negative width is refused, while the default of 0 is valid. The message has to name the
       field at fault. */
    paragraph.width = -1;
    CHECK(shx_layout_paragraphs_utf8(font, "ab", 2, &style, &paragraph, NULL, &layout) == SHX_INVALID_ARGUMENT);
    CHECK(layout == NULL);
    CHECK(strstr(shx_last_error_message(), "width") != NULL);
    paragraph.width = 20;
    CHECK(shx_fit_height_utf8(font, "ab cd", 5, &style, &paragraph, 1, NULL, &height) == SHX_OK);
    CHECK(height > 0);
    /* Here a null paragraph is an error, although the layout calls take it for the default one.
       The height found above is overwritten with 0, so a failed call leaves no stale result. */
    CHECK(shx_fit_height_utf8(font, "ab cd", 5, &style, NULL, 1, NULL, &height) == SHX_INVALID_ARGUMENT);
    CHECK(height == 0);
    {
        /* The drafting user's diameter with its tolerance. */
        const shx_stack tolerance = {"+0.1", "-0.2", SHX_STACK_TOLERANCE};
        const shx_stack nullPart = {"+0.1", NULL, SHX_STACK_TOLERANCE};
        /* This is no printf format, so both percent signs reach the library: %%c is the diameter
           sign. The three bytes at the end are U+FFFC, which marks where the stack goes. */
        const char* note = "%%c25\xEF\xBF\xBC";
        const shx_glyph* glyphs;
        size_t count = 0;
        CHECK(shx_layout_stacks_utf8(font, note, strlen(note), &style, NULL, &tolerance, 1, NULL, &layout) == SHX_OK);
        CHECK(shx_layout_glyphs(layout, &glyphs, &count) == SHX_OK);
        /* The diameter sign, 2 and 5 are glyphs 0 to 2, "+0.1" is glyphs 3 to 6 and "-0.2" glyphs
           7 to 10, which makes 11. The marker itself adds none. */
        CHECK(count == 11);
        if (count == 11) {
            CHECK(glyphs[3].code == '+' && glyphs[7].code == '-');
            /* The upper part stands above the lower one. */
            CHECK(glyphs[3].origin.y > glyphs[7].origin.y);
            /* Glyphs 10 and 1 are both the digit 2, one in the stack and one in the plain text, so
               the ratio of their advances is the stack's scale, 0.7. */
            CHECK(fabs(glyphs[10].advance - 0.7 * glyphs[1].advance) < 1e-9);
        }
        shx_layout_destroy(layout);
        /* The variable still holds the address of the layout just destroyed, so the null check
           after this call shows that a failure writes the out-parameter. */
        CHECK(shx_layout_stacks_utf8(font, note, strlen(note), &style, NULL, &nullPart, 1, NULL, &layout) ==
              SHX_INVALID_ARGUMENT);
        CHECK(layout == NULL);
    }
    /* A null paragraph is the default one. */
    CHECK(shx_layout_paragraphs_utf8(font, "ab", 2, &style, NULL, NULL, &layout) == SHX_OK);
    shx_layout_destroy(layout);
    shx_font_destroy(font);
}

static void test_failures(void) {
    shx_font* font = (shx_font*)&failures; /* must be overwritten with null */
    shx_layout* layout = NULL;
    shx_style style;
    shx_options options;
    const uint32_t* missing;
    size_t count;
    int has = -1;

    CHECK(shx_font_open("/nonexistent/font.shx", NULL, &font) == SHX_NOT_FOUND);
    CHECK(font == NULL);
    CHECK(strstr(shx_last_error_message(), "/nonexistent/font.shx") != NULL);
    CHECK(shx_font_open_bundled("nosuchfont", &font) == SHX_NOT_FOUND);
    /* For an unknown name the message mentions a bundled font that does exist. */
    CHECK(strstr(shx_last_error_message(), "linea") != NULL);
    CHECK(shx_font_open(NULL, NULL, &font) == SHX_INVALID_ARGUMENT);
    /* With nowhere to put the font the call is refused before the path matters. */
    CHECK(shx_font_open("x", NULL, NULL) == SHX_INVALID_ARGUMENT);
    CHECK(strcmp(shx_status_name(SHX_DAMAGED), "damaged") == 0);

    CHECK(shx_style_init(&style) == SHX_OK);
    CHECK(shx_options_init(&options) == SHX_OK);
    /* Pins the defaults: escapes are on, and there is no extra work allowance per character. */
    CHECK(options.work_limit == shx_default_work_limit() && options.escapes == 1 && options.work_per_character == 0);
    CHECK(shx_font_open_bundled("linea", &font) == SHX_OK);
    /* has starts at -1 and the two calls expect 1 and then 0, so each must write it. A character
       without a glyph is an answer, not an error. */
    CHECK(shx_font_has_glyph(font, 'A', &has) == SHX_OK && has == 1);
    CHECK(shx_font_has_glyph(font, 0x65E5, &has) == SHX_OK && has == 0);

    CHECK(shx_layout_utf8(font, "ab\xff", 3, &style, NULL, &layout) == SHX_INVALID_TEXT);
    CHECK(layout == NULL);
    /* The offset counts bytes from the start of the text: "a" and "b" are bytes 0 and 1, the bad
       one is byte 2. */
    CHECK(shx_last_error_offset() == 2);
    style.height = -1;
    CHECK(shx_layout_utf8(font, "a", 1, &style, NULL, &layout) == SHX_INVALID_ARGUMENT);
    CHECK(shx_last_error_message()[0] != 0);
    /* A valid height again, so that the null font is the one thing wrong in the next call. */
    style.height = 1;
    CHECK(shx_layout_utf8(NULL, "a", 1, &style, NULL, &layout) == SHX_INVALID_ARGUMENT);

    /* A missing character is reported; an empty text is one empty line. */
    CHECK(shx_layout_utf8(font, "A\xe6\x97\xa5", 4, &style, &options, &layout) == SHX_OK);
    /* The 4 bytes are "A" and the three of U+65E5. The layout succeeds all the same, and the
       missing list holds code points, not bytes. */
    CHECK(shx_layout_missing(layout, &missing, &count) == SHX_OK && count == 1 && missing[0] == 0x65E5);
    CHECK(shx_layout_missing(layout, NULL, &count) == SHX_INVALID_ARGUMENT);
    shx_layout_destroy(layout);
    /* A null text is allowed when its length is 0; test_contract checks that it is refused with a
       length. */
    CHECK(shx_layout_utf8(font, NULL, 0, &style, NULL, &layout) == SHX_OK);
    {
        /* Starts as some address that is not null, so the check proves that an empty list is
           handed out as a null pointer. */
        const shx_segment* segments = (const shx_segment*)&count;
        CHECK(shx_layout_segments(layout, &segments, &count) == SHX_OK && count == 0 && segments == NULL);
    }
    shx_layout_destroy(layout);

    shx_font_destroy(font);
    /* Destroying null must do nothing, which lets cleanup code run whether or not a call
       succeeded. */
    shx_font_destroy(NULL);
    shx_layout_destroy(NULL);
}

/* What count_line gathers over one streaming call, and the number of lines after which it asks to
   stop. */
typedef struct line_count {
    size_t lines, segments, stop_after;
} line_count;

static int count_line(const shx_layout* line, void* user_data) {
    line_count* c = (line_count*)user_data;
    const shx_segment* segments;
    const shx_line* lines;
    size_t n, k;
    CHECK(shx_layout_lines(line, &lines, &k) == SHX_OK && k == 1);
    CHECK(shx_layout_segments(line, &segments, &n) == SHX_OK);
    c->segments += n;
    ++c->lines;
    return c->lines < c->stop_after;
}

/* The streamed lines hold the whole layout's segments, and the callback can stop. */
static void test_streamed_lines(void) {
    const char* text = "Angle 45%%d\nRadius 12.5\nthird";
    shx_font* font = NULL;
    shx_layout* whole = NULL;
    shx_style style;
    const shx_segment* segments;
    size_t count = 0, lines = 0;
    line_count c = {0, 0, 100};

    CHECK(shx_style_init(&style) == SHX_OK);
    style.rotation = 30;
    CHECK(shx_font_open_bundled("linea", &font) == SHX_OK);
    if (font == NULL) return;
    CHECK(shx_layout_utf8(font, text, strlen(text), &style, NULL, &whole) == SHX_OK);
    CHECK(shx_layout_segments(whole, &segments, &count) == SHX_OK);
    CHECK(shx_layout_lines_utf8(font, text, strlen(text), &style, NULL, count_line, &c, &lines) == SHX_OK);
    /* The library's own count, the callback's count and the whole layout's segments must agree. */
    CHECK(lines == 3 && c.lines == 3 && c.segments == count);
    c.lines = 0;
    c.stop_after = 1;
    /* Stopping early is a success, and the line at which the callback stopped is included in the
       count. */
    CHECK(shx_layout_lines_utf8(font, text, strlen(text), &style, NULL, count_line, &c, &lines) == SHX_OK);
    CHECK(lines == 1 && c.lines == 1);
    CHECK(shx_layout_lines_utf8(font, text, strlen(text), &style, NULL, NULL, NULL, &lines) == SHX_INVALID_ARGUMENT);
    shx_layout_destroy(whole);
    shx_font_destroy(font);
}

/* A pair by name draws double-byte text with the big font; the failures
 * carry the same statuses and messages as opening by path. */
static void test_bundled_pair(void) {
    static const char sun[] = "\xe6\x97\xa5"; /* U+65E5 */
    shx_font* font = (shx_font*)&failures; /* must be overwritten */
    shx_layout* layout = NULL;
    shx_style style;
    const shx_segment* segments;
    const uint32_t* missing;
    size_t count = 0;
    int has = -1;

    CHECK(shx_style_init(&style) == SHX_OK);
    /* Upper case on purpose: a bundled name is found whatever its case, as the lower-case name
       below opens a font too. */
    CHECK(shx_font_open_bundled_pair("linea", "NIPPA1", &font) == SHX_OK);
    if (font == NULL) return;
    CHECK(shx_font_has_glyph(font, 0x65E5, &has) == SHX_OK && has == 1);
    CHECK(shx_layout_utf8(font, sun, strlen(sun), &style, NULL, &layout) == SHX_OK);
    if (layout != NULL) {
        /* count is shared with the missing list in the next check, so the segments are judged
           before it is overwritten. */
        CHECK(shx_layout_segments(layout, &segments, &count) == SHX_OK && count > 0);
        CHECK(shx_layout_missing(layout, &missing, &count) == SHX_OK && count == 0);
        shx_layout_destroy(layout);
    }
    shx_font_destroy(font);

    /* No big name: the normal font alone. */
    CHECK(shx_font_open_bundled_pair("linea", NULL, &font) == SHX_OK);
    /* The same character as above, without a glyph now: it came from the big font. */
    CHECK(shx_font_has_glyph(font, 0x65E5, &has) == SHX_OK && has == 0);
    shx_font_destroy(font);
    CHECK(shx_font_open_bundled_pair("linea", "", &font) == SHX_OK);
    shx_font_destroy(font);

    CHECK(shx_font_open_bundled_pair("linea", "nosuchbig", &font) == SHX_NOT_FOUND);
    CHECK(font == NULL);
    CHECK(strstr(shx_last_error_message(), "nosuchbig") != NULL);
    /* A font that exists but is no big font is told apart from an unknown name, and a big font
       alone asks for a normal one. */
    CHECK(shx_font_open_bundled_pair("linea", "linea", &font) == SHX_WRONG_KIND);
    CHECK(shx_font_open_bundled_pair("nippa1", NULL, &font) == SHX_NEEDS_NORMAL_FONT);
    CHECK(font == NULL);
    CHECK(shx_font_open_bundled_pair(NULL, "nippa1", &font) == SHX_INVALID_ARGUMENT);
    CHECK(shx_font_open_bundled_pair("linea", "nippa1", NULL) == SHX_INVALID_ARGUMENT);
}

/* A hostile shapes font: "B" calls shape 1 250 times, and shape 1 is a
 * polyline of 1,000 half-circle bulges going back and forth, so each "B"
 * draws about 200,000 arcs. */
static int write_hostile_font(const char* path) {
    /* The sizes follow the bytes written below: pen down, the polyline code, 500 pairs of 6 bytes,
       2 bytes to end the polyline and 1 to end the shape make 3,005; 250 calls of 2 bytes and 3
       closing ones make 503. A change to either loop has to change them too. */
    unsigned char shape1[1 + 1 + 3000 + 2 + 1], shapeB[500 + 3], info[] = {10, 2, 0, 0};
    size_t n1 = 0, nb = 0, i;
    FILE* f;
    shape1[n1++] = 1;  /* pen down */
    shape1[n1++] = 13; /* polyline of bulges */
    for (i = 0; i < 500; ++i) {
        /* Each entry is x, y and bulge as signed bytes, so 0xFE is -2: every pair returns to its
           start and the shape ends where it began. */
        const unsigned char there[] = {2, 0, 127}, back[] = {0xFE, 0, 127};
        memcpy(shape1 + n1, there, 3);
        memcpy(shape1 + n1 + 3, back, 3);
        n1 += 6;
    }
    shape1[n1++] = 0;
    shape1[n1++] = 0; /* end of the polyline */
    shape1[n1++] = 0; /* end of the shape */
    for (i = 0; i < 250; ++i) {
        shapeB[nb++] = 7; /* sub-shape */
        shapeB[nb++] = 1;
    }
    /* The step that follows moves the pen to the next character without drawing. */
    shapeB[nb++] = 2;    /* pen up */
    shapeB[nb++] = 0x40; /* 4 units along +x */
    shapeB[nb++] = 0;
    f = fopen(path, "wb");
    if (f == NULL) return 0;
    {
        /* Header, first and last code, count; index of code and length (name byte included). */
        const unsigned short head[] = {0, 'B', 3, 0, (unsigned short)(sizeof info + 1), 1, (unsigned short)(n1 + 1),
                                       'B', (unsigned short)(nb + 1)};
        /* fputs leaves out the string's terminating zero, so the signature ends with the 0x1A byte
           and the header follows at once. */
        fputs("Tessarn-86 shapes 1.1\r\n\x1a", f);
        /* Low byte first whatever the host's own order. Shape 1 takes 3,005 + 1 = 3,006 bytes,
           0x0BBE, written as BE 0B. */
        for (i = 0; i < sizeof head / sizeof head[0]; ++i) {
            fputc(head[i] & 0xFF, f);
            fputc(head[i] >> 8, f);
        }
    }
    /* The zero before each body is its empty name, the byte added to each length above. The index
       holds lengths and no offsets, so the bodies must follow in the index's order. */
    fputc(0, f);
    fwrite(info, 1, sizeof info, f);
    fputc(0, f);
    fwrite(shape1, 1, n1, f);
    fputc(0, f);
    fwrite(shapeB, 1, nb, f);
    fputs("EOF", f);
    /* Buffered bytes may reach the disk only at the close, so its result counts as part of the
       writing. */
    return fclose(f) == 0;
}

/* The most memory the bounded layout may take: ThreadSanitizer's shadow
 * memory counts in the resident size too, so its builds get more room (the
 * unbounded layout takes some 3 GB either way). */
#if defined(__SANITIZE_THREAD__)
#define PEAK_BOUND_MB 1200
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
/* The feature test has an #if of its own because a compiler without __has_feature could not parse
   it on the line that asks whether it is defined. */
#define PEAK_BOUND_MB 1200
#endif
#endif
#ifndef PEAK_BOUND_MB
#define PEAK_BOUND_MB 400
#endif

/* The process's peak resident memory in MB, or -1 where the system does not say. */
static long peak_memory_mb(void) {
    char line[256];
    long kb = -1;
    FILE* f = fopen("/proc/self/status", "r");
    if (f == NULL) return -1;
    while (fgets(line, sizeof line, f) != NULL) {
        /* The row gives kB after some blanks, which strtol skips, and parsing stops at the unit:
           204800 kB is reported as 200 MB. */
        if (strncmp(line, "VmHWM:", 6) == 0) kb = strtol(line + 6, NULL, 10);
    }
    fclose(f);
    return kb < 0 ? -1 : kb / 1024;
}

/* 90 hostile characters would make some 18 million arcs (3 GB): the layout
 * stops at the geometry limit, in memory that follows the limit. */
static void test_geometry_limit(void) {
    const char* path = "capi_hostile_bulges.shx";
    char text[91];
    shx_font* font = NULL;
    shx_layout* layout = NULL;
    shx_style style;
    shx_options options;
    long peak;
    /* The font goes to the working directory under a fixed name and is removed at the end of the
       test. */
    CHECK(write_hostile_font(path));
    CHECK(shx_font_open(path, NULL, &font) == SHX_OK);
    memset(text, 'B', 90);
    text[90] = 0;
    CHECK(shx_style_init(&style) == SHX_OK);
    CHECK(shx_options_init(&options) == SHX_OK);
    CHECK(options.geometry_limit == shx_default_geometry_limit() && options.geometry_limit >= 1000000);
    CHECK(shx_layout_utf8(font, text, 90, &style, NULL, &layout) == SHX_GEOMETRY_LIMIT);
    CHECK(layout == NULL);
    CHECK(strstr(shx_last_error_message(), "geometry limit") != NULL);
    CHECK(strcmp(shx_status_name(SHX_GEOMETRY_LIMIT), "geometry limit reached") == 0);
    /* The peak belongs to the whole process and never falls, so it includes the tests that ran
       before. It is read here, ahead of the layout without a limit below, whose memory would
       otherwise count against the bound. */
    peak = peak_memory_mb();
    if (peak >= 0) {
        CHECK(peak < PEAK_BOUND_MB);
    }
    /* The limit is the caller's: one character fits without one. */
    options.geometry_limit = 0;
    CHECK(shx_layout_utf8(font, text, 1, &style, &options, &layout) == SHX_OK);
    shx_layout_destroy(layout);
    /* Far below what one character draws, so the same text that just passed now fails. */
    options.geometry_limit = 1000;
    CHECK(shx_layout_utf8(font, text, 1, &style, &options, &layout) == SHX_GEOMETRY_LIMIT);
    shx_font_destroy(font);
    remove(path);
}

/* A font whose "D" divides its lengths by 0 and then draws: the layout
 * fails and names the character, rather than handing out infinities. */
static void test_non_finite_glyph(void) {
    const char* path = "capi_divide_by_zero.shx";
    static const unsigned char font_bytes[] = {
        /* first code 0, last code 'D', 2 shapes; index: shape 0 of 5 bytes, 'D' of 6 */
        0, 0, 'D', 0, 2, 0, 0, 0, 5, 0, 'D', 0, 6, 0,
        0, 10, 2, 0, 0,        /* shape 0: no name, above 10, below 2 */
        0, 3, 0, 1, 0x24, 0,   /* 'D': no name, divide by 0, pen down, 2 units up */
        'E', 'O', 'F'};
    shx_font* font = NULL;
    shx_layout* layout = NULL;
    shx_style style;
    FILE* f = fopen(path, "wb");
    CHECK(f != NULL);
    if (f == NULL) return;
    fputs("Tessarn-86 shapes 1.1\r\n\x1a", f);
    /* The size comes from the array, so no terminator is written. The lengths in its index must be
       kept in step with the shape bytes by hand. */
    fwrite(font_bytes, 1, sizeof font_bytes, f);
    fclose(f);
    CHECK(shx_font_open(path, NULL, &font) == SHX_OK);
    CHECK(shx_style_init(&style) == SHX_OK);
    CHECK(shx_layout_utf8(font, "DD", 2, &style, NULL, &layout) == SHX_NOT_FINITE);
    CHECK(layout == NULL);
    /* U+0044 is "D", the character whose shape divides by 0. */
    CHECK(strstr(shx_last_error_message(), "U+0044") != NULL);
    CHECK(strcmp(shx_status_name(SHX_NOT_FINITE), "geometry not finite") == 0);
    shx_font_destroy(font);
    remove(path);
}

/* A chart's cells: glyphs drawn by their code, in a font and in its big
 * font; and a layout written as SVG. */
static void test_glyphs_by_code_and_svg(void) {
    shx_font* font = NULL;
    shx_font* pair = NULL;
    shx_layout* layout = NULL;
    shx_layout* typed = NULL;
    shx_style style;
    const shx_glyph* glyphs;
    const shx_segment* a;
    const shx_segment* b;
    size_t count = 0, typed_count = 0, length = 0;
    /* Not 0, so that an answer of 0 in the table below has to be written by the call. */
    uint32_t ch = 1;
    char* svg = NULL;
    const char degree[] = "\xC2\xB0";

    CHECK(shx_style_init(&style) == SHX_OK);
    CHECK(shx_font_open_bundled("linea", &font) == SHX_OK);
    if (font == NULL) return;
    /* Codes of the font and the characters that reach them, with 0 where none does; that is still
       a successful call. The degree sign U+00B0 is drawn by code 256, so code 0xB0 itself is
       reached by nothing. */
    const struct {
        uint32_t code, character;
    } reach[] = {{'A', 'A'}, {9, 9}, {256, 0xB0}, {257, 0xB1}, {258, 0x2205}, {0xB0, 0}, {0x2300, 0}, {0, 0}, {10, 0}};
    for (size_t i = 0; i < sizeof reach / sizeof reach[0]; ++i) {
        CHECK(shx_font_code_character(font, reach[i].code, SHX_GLYPH_NORMAL, &ch) == SHX_OK);
        CHECK(ch == reach[i].character);
    }
    /* Code 256 draws what typing the degree sign draws. */
    CHECK(shx_layout_glyph(font, 256, SHX_GLYPH_NORMAL, &style, NULL, &layout) == SHX_OK);
    CHECK(shx_layout_utf8(font, degree, strlen(degree), &style, NULL, &typed) == SHX_OK);
    if (layout != NULL && typed != NULL) {
        CHECK(shx_layout_glyphs(layout, &glyphs, &count) == SHX_OK && count == 1);
        /* The glyph reports the character, 0xB0, and not the code 256 it was asked for by. */
        CHECK(glyphs[0].code == 0xB0 && glyphs[0].missing == 0);
        CHECK(shx_layout_segments(layout, &a, &count) == SHX_OK && count > 0);
        CHECK(shx_layout_segments(typed, &b, &typed_count) == SHX_OK && typed_count == count);
        /* Compared byte for byte, with no tolerance: both ways must give identical numbers. The
           counts are tested again because memcmp would otherwise read past the shorter list. */
        CHECK(count == typed_count && memcmp(a, b, count * sizeof *a) == 0);
    }
    shx_layout_destroy(typed);

    /* The layout as SVG: one document, its length told. */
    CHECK(shx_layout_svg(layout, NULL, &svg, &length) == SHX_OK);
    /* The length leaves out the terminating zero. */
    CHECK(svg != NULL && strlen(svg) == length);
    if (svg != NULL) {
        CHECK(strncmp(svg, "<?xml", 5) == 0 && strstr(svg, "<path d=\"M") != NULL);
        /* "</svg>\n" has 7 characters; the length is tested first so that the pointer cannot fall
           before the start of the document. */
        CHECK(length > 7 && strcmp(svg + length - 7, "</svg>\n") == 0);
    }
    shx_string_free(svg);
    shx_string_free(NULL);
    /* Options past any sense still give a document, of finite numbers. */
    {
        shx_svg_options odd;
        CHECK(shx_svg_options_init(&odd) == SHX_OK);
        /* Minus infinity here, and not-a-number for the margin and one edge of the view. */
        odd.scale = -1.0 / 0.0;
        odd.margin = 0.0 / 0.0;
        odd.stroke_width = -3;
        odd.view.min_x = 0.0 / 0.0;
        odd.view.max_x = 5;
        CHECK(shx_layout_svg(layout, &odd, &svg, &length) == SHX_OK);
        CHECK(svg != NULL && strstr(svg, "nan") == NULL && strstr(svg, "inf") == NULL);
        shx_string_free(svg);
    }
    shx_layout_destroy(layout);
    layout = NULL;

    /* Codes no character reaches, and bad arguments, fail cleanly. */
    CHECK(shx_layout_glyph(font, 0xB0, SHX_GLYPH_NORMAL, &style, NULL, &layout) == SHX_INVALID_ARGUMENT);
    /* The message gives the code in decimal: 0xB0 is 176. */
    CHECK(layout == NULL && strstr(shx_last_error_message(), "176") != NULL);
    /* A valid code, but this font was opened without a big font; in the next call 7 names neither
       of the two. */
    CHECK(shx_layout_glyph(font, 'A', SHX_GLYPH_BIG, &style, NULL, &layout) == SHX_INVALID_ARGUMENT);
    CHECK(shx_layout_glyph(font, 'A', 7, &style, NULL, &layout) == SHX_INVALID_ARGUMENT);
    CHECK(shx_layout_glyph(NULL, 'A', SHX_GLYPH_NORMAL, &style, NULL, &layout) == SHX_INVALID_ARGUMENT);
    CHECK(shx_font_code_character(font, 'A', SHX_GLYPH_NORMAL, NULL) == SHX_INVALID_ARGUMENT);
    /* Both outputs are cleared on failure, although the variables still hold values from the calls
       above. */
    CHECK(shx_layout_svg(NULL, NULL, &svg, &length) == SHX_INVALID_ARGUMENT && svg == NULL && length == 0);
    CHECK(shx_svg_options_init(NULL) == SHX_INVALID_ARGUMENT);

    /* A big font's code: the Shift-JIS code of U+65E5 reaches that character. */
    CHECK(shx_font_open_bundled_pair("linea", "nippa1", &pair) == SHX_OK);
    if (pair != NULL) {
        CHECK(shx_font_code_character(pair, 0x93FA, SHX_GLYPH_BIG, &ch) == SHX_OK && ch == 0x65E5);
        CHECK(shx_layout_glyph(pair, 0x93FA, SHX_GLYPH_BIG, &style, NULL, &layout) == SHX_OK);
        if (layout != NULL) {
            CHECK(shx_layout_glyphs(layout, &glyphs, &count) == SHX_OK && count == 1);
            /* Again the Unicode character comes back, not the Shift-JIS code. */
            CHECK(glyphs[0].code == 0x65E5 && glyphs[0].missing == 0 && glyphs[0].segment_count > 0);
        }
        shx_layout_destroy(layout);
    }
    shx_font_destroy(pair);
    shx_font_destroy(font);
}

/* For the streaming calls where the status alone matters: it asks for every line and takes no user
   data. */
static int keep_going(const shx_layout* line, void* user_data) {
    (void)line;
    (void)user_data;
    return 1;
}

/* The fields and out-parameters the header promises: the work options take
 * effect, a null text with a length is refused, a null line count is
 * allowed, both metrics are written, and an unknown status has a name. */
static void test_contract(void) {
    static const char text[] = "Work, work";
    shx_font* font = NULL;
    shx_layout* layout = NULL;
    shx_style style;
    shx_options options;
    int ascent = -1, descent = -1;

    CHECK(shx_style_init(&style) == SHX_OK);
    CHECK(shx_font_open_bundled("linea", &font) == SHX_OK);
    if (font == NULL) return;

    CHECK(shx_font_metrics(font, &ascent, &descent) == SHX_OK);
    CHECK(ascent == 21 && descent == 7);
    /* Reset so that the next call, which leaves out the ascent, has to write the descent by
       itself. */
    descent = -1;
    CHECK(shx_font_metrics(font, NULL, &descent) == SHX_OK && descent == 7);
    CHECK(shx_font_metrics(NULL, &ascent, &descent) == SHX_INVALID_ARGUMENT);

    /* A limit of 1 stops any drawing text; the allowance per character lets
     * the same text through, and so does no limit at all. */
    CHECK(shx_options_init(&options) == SHX_OK);
    options.work_limit = 1;
    CHECK(shx_layout_utf8(font, text, strlen(text), &style, &options, &layout) == SHX_WORK_LIMIT);
    CHECK(layout == NULL);
    CHECK(shx_last_error_message()[0] != 0);
    /* The streaming call obeys the same limit and reports the same status. */
    CHECK(shx_layout_lines_utf8(font, text, strlen(text), &style, &options, keep_going, NULL, NULL) ==
          SHX_WORK_LIMIT);
    /* work_limit is still 1 here, so it is the allowance alone that lets the text through. */
    options.work_per_character = 1000;
    CHECK(shx_layout_utf8(font, text, strlen(text), &style, &options, &layout) == SHX_OK);
    shx_layout_destroy(layout);
    layout = NULL;
    /* With both at 0 the work is not limited at all. */
    options.work_limit = 0;
    options.work_per_character = 0;
    CHECK(shx_layout_utf8(font, text, strlen(text), &style, &options, &layout) == SHX_OK);
    shx_layout_destroy(layout);
    layout = (shx_layout*)&failures; /* must be overwritten with null */

    CHECK(shx_layout_utf8(font, NULL, 3, &style, NULL, &layout) == SHX_INVALID_ARGUMENT);
    CHECK(layout == NULL);
    CHECK(strstr(shx_last_error_message(), "text") != NULL);
    CHECK(shx_layout_lines_utf8(font, NULL, 3, &style, NULL, keep_going, NULL, NULL) == SHX_INVALID_ARGUMENT);

    /* No count wanted: the lines are still handed over. */
    CHECK(shx_layout_lines_utf8(font, "a\nb", 3, &style, NULL, keep_going, NULL, NULL) == SHX_OK);

    /* Over-long forms and encoded surrogates, refused where they start. */
    {
        /* The first two spell U+0000 and U+FFFF in more bytes than they need, the third is the
           surrogate U+D800. Each offset is that of the sequence's first byte, after the valid
           letters before it. None holds a zero byte, so strlen gives the full length. */
        static const struct {
            const char* text;
            int64_t offset;
        } bad[] = {{"a\xE0\x80\x80", 1}, {"ab\xF0\x8F\xBF\xBF", 2}, {"\xED\xA0\x80", 0}};
        size_t i;
        for (i = 0; i < sizeof bad / sizeof bad[0]; ++i) {
            CHECK(shx_layout_utf8(font, bad[i].text, strlen(bad[i].text), &style, NULL, &layout) == SHX_INVALID_TEXT);
            CHECK(layout == NULL && shx_last_error_offset() == bad[i].offset);
            /* Streaming must refuse the same text at the same offset as the whole layout does. */
            CHECK(shx_layout_lines_utf8(font, bad[i].text, strlen(bad[i].text), &style, NULL, keep_going, NULL,
                                        NULL) == SHX_INVALID_TEXT);
            CHECK(shx_last_error_offset() == bad[i].offset);
        }
    }

    /* Values outside the enumeration, above and below, still give a printable name. */
    CHECK(strcmp(shx_status_name((shx_status)99), "unknown status") == 0);
    CHECK(strcmp(shx_status_name((shx_status)-1), "unknown status") == 0);
    CHECK(strcmp(shx_status_name(SHX_WORK_LIMIT), "work limit reached") == 0);
    shx_font_destroy(font);
}

/* test_geometry_limit measures the peak memory of the whole process, so a test that needs much
   memory belongs after it. check_result turns the checks of all tests into the exit code. */
int main(void) {
    test_golden_scenario(SHX_TEXT_GOLDEN);
    test_golden_scenario(SHX_PARAGRAPH_GOLDEN);
    test_paragraph_failures();
    test_failures();
    test_bundled_pair();
    test_streamed_lines();
    test_geometry_limit();
    test_non_finite_glyph();
    test_glyphs_by_code_and_svg();
    test_contract();
    return check_result();
}
