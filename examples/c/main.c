/* Lays out text with the C API in a bundled font and prints its segments. */
#include <stdio.h>
#include <string.h>

#include <shx/shx_c.h>

/* Opens the font, fills in a style, lays out the first argument or a default text, and prints each
   segment as start x, y and end x, y, returning 1 if opening or layout fails. */
int main(int argc, char** argv) {
    /* Not a printf format: both percent signs reach the layout call. */
    const char* words = argc > 1 ? argv[1] : "Angle 45%%d\nRadius 12.5";
    shx_font* font = NULL;
    shx_layout* layout = NULL;
    shx_style style;
    const shx_segment* segments;
    size_t count, i;

    if (shx_font_open_bundled("linea", &font) != SHX_OK) {
        fprintf(stderr, "%s\n", shx_last_error_message());
        return 1;
    }
    /* Must precede the assignments, since the local struct starts out indeterminate. */
    shx_style_init(&style);
    style.height = 2.5;
    style.rotation = 30;
    style.halign = SHX_ALIGN_CENTER;
    style.valign = SHX_VALIGN_MIDDLE;
    style.x = 10;
    style.y = 5;
    if (shx_layout_utf8(font, words, strlen(words), &style, NULL, &layout) != SHX_OK) {
        fprintf(stderr, "%s\n", shx_last_error_message());
        shx_font_destroy(font);
        return 1;
    }
    /* The segments are read before the layout is destroyed. */
    shx_layout_segments(layout, &segments, &count);
    for (i = 0; i < count; ++i) {
        printf("%.6f %.6f %.6f %.6f\n", segments[i].from.x, segments[i].from.y, segments[i].to.x, segments[i].to.y);
    }
    shx_layout_destroy(layout);
    shx_font_destroy(font);
    return 0;
}
