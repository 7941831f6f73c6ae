/* The C tests' one check: a failed condition is printed with its place and
 * counted; main returns check_result() at the end. */
#ifndef SHX_TESTS_CAPI_CHECK_H
#define SHX_TESTS_CAPI_CHECK_H

#include <stdio.h>

static int failures = 0;

#define CHECK(cond)                                                                  \
    do {                                                                             \
        if (!(cond)) {                                                               \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            ++failures;                                                              \
        }                                                                            \
    } while (0)

/* 0 when every check held, else 1 after saying how many failed. */
static int check_result(void) {
    if (failures == 0) return 0;
    fprintf(stderr, "%d checks failed\n", failures);
    return 1;
}

#endif
