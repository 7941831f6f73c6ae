/* The C API from the package: the library's version is the headers', and a
 * bundled font lays out text. */
#include <stdio.h>
#include <string.h>

#include <shx/shx_c.h>

int main(void) {
    shx_font* font = NULL;
    shx_layout* layout = NULL;
    shx_style style;
    const shx_segment* segments;
    size_t count = 0;
    if (strcmp(shx_version(), SHX_VERSION_STRING) != 0) {
        fprintf(stderr, "library %s, headers %s\n", shx_version(), SHX_VERSION_STRING);
        return 1;
    }
    if (shx_font_open_bundled("linea", &font) != SHX_OK) {
        fprintf(stderr, "%s\n", shx_last_error_message());
        return 1;
    }
    shx_style_init(&style);
    if (shx_layout_utf8(font, "Conan", 5, &style, NULL, &layout) != SHX_OK ||
        shx_layout_segments(layout, &segments, &count) != SHX_OK || count == 0) {
        fprintf(stderr, "no layout: %s\n", shx_last_error_message());
        return 1;
    }
    printf("shx %s: %zu segments\n", shx_version(), count);
    shx_layout_destroy(layout);
    shx_font_destroy(font);
    return 0;
}
