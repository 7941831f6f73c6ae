/* Pen paths through the C API, from C: a text's paths cover its geometry,
 * ordering shortens the travel, flattening keeps the ends, and bad arguments
 * fail with SHX_INVALID_ARGUMENT. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <shx/shx_c.h>

#include "check.h"

/* Lays out a two-line text, sums its segment lengths as a reference, and holds the pen paths built
   from that layout to it before and after reordering. The same paths object is then flattened,
   given bad arguments and destroyed, so later checks see the reordered paths. Failed checks only
   add to a counter, and the exit status comes from that count unless an object needed further on
   is missing. */
int main(void) {
    static const char text[] = "Pen paths 0123\nsecond line";
    shx_font* font = NULL;
    shx_layout* layout = NULL;
    shx_paths* paths = NULL;
    shx_style style;
    const shx_segment* segments;
    const shx_path* list;
    const shx_path_step* steps;
    const shx_point* points;
    const uint32_t* offsets;
    size_t segment_count = 0, count = 0, step_count = 0, lines = 0, i;
    shx_pen_stats before, after;
    double length = 0.0;

    CHECK(shx_style_init(&style) == SHX_OK);
    style.height = 5;
    CHECK(shx_font_open_bundled("scripta", &font) == SHX_OK);
    /* CHECK does not stop the run, so a null handle has to end it here before later calls use it. */
    if (font == NULL) return 1;
    CHECK(shx_layout_utf8(font, text, strlen(text), &style, NULL, &layout) == SHX_OK);
    if (layout == NULL) return 1;
    CHECK(shx_layout_segments(layout, &segments, &segment_count) == SHX_OK);
    for (i = 0; i < segment_count; ++i) {
        length += hypot(segments[i].to.x - segments[i].from.x, segments[i].to.y - segments[i].from.y);
    }

    CHECK(shx_layout_paths(layout, &paths) == SHX_OK);
    if (paths == NULL) return 1;
    CHECK(shx_paths_get(paths, &list, &count, &steps, &step_count) == SHX_OK);
    CHECK(step_count == segment_count); /* the font draws segments only */
    /* Fewer paths than steps means that some path joins several segments into one stroke. */
    CHECK(count > 10 && count < step_count);
    CHECK(steps[0].kind == 0);
    CHECK(fabs(list[0].start.x - segments[0].from.x) < 1e-12 && fabs(steps[0].to.x - segments[0].to.x) < 1e-12);

    CHECK(shx_paths_stats(paths, 0, 0, &before) == SHX_OK);
    CHECK(fabs(before.pen_down - length) < 1e-9 * length);
    /* The pen lifts only between paths, so 12 paths give 11 lifts. */
    CHECK(before.paths == count && before.lifts == count - 1);
    CHECK(shx_paths_order(paths, 0, 0, 1, shx_default_order_work()) == SHX_OK);
    CHECK(shx_paths_stats(paths, 0, 0, &after) == SHX_OK);
    CHECK(after.pen_up < before.pen_up);
    /* Reordering may change the travel but must not drop or repeat a stroke. */
    CHECK(fabs(after.pen_down - before.pen_down) < 1e-9 * length);
    CHECK(after.paths == before.paths);

    CHECK(shx_paths_flatten(paths, 0.01, &points, &offsets, &lines) == SHX_OK);
    CHECK(lines == count && offsets[0] == 0);
    /* Ordering has run since the first get, so the list is fetched again to match the flattened
       points. */
    CHECK(shx_paths_get(paths, &list, &count, &steps, &step_count) == SHX_OK);
    CHECK(fabs(points[0].x - list[0].start.x) < 1e-12 && fabs(points[0].y - list[0].start.y) < 1e-12);
    /* The offsets have one entry more than there are lines; a last path of 3 steps spans 4 points. */
    CHECK(offsets[lines] == offsets[lines - 1] + 1 + list[lines - 1].step_count); /* its start, then a point a line */

    CHECK(shx_paths_flatten(paths, 0, &points, &offsets, &lines) == SHX_INVALID_ARGUMENT);
    CHECK(shx_paths_order(NULL, 0, 0, 1, 0) == SHX_INVALID_ARGUMENT);
    shx_paths_destroy(paths);
    /* The variable still holds the destroyed pointer, so this shows that the failing call resets
       it to null. */
    CHECK(shx_layout_paths(NULL, &paths) == SHX_INVALID_ARGUMENT && paths == NULL);
    CHECK(strstr(shx_last_error_message(), "layout is null") != NULL);
    CHECK(shx_paths_stats(NULL, 0, 0, &after) == SHX_INVALID_ARGUMENT);
    shx_paths_destroy(NULL);

    CHECK(shx_layout_paths(layout, &paths) == SHX_OK);
    shx_paths_destroy(paths);
    shx_layout_destroy(layout);
    shx_font_destroy(font);
    return check_result();
}
