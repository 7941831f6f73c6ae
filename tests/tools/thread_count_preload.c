/* Counts the threads a program starts, for the tool's tests. Preloaded into
 * the tool, it wraps pthread_create and, at exit, writes the number of
 * threads started to the file SHX_THREAD_COUNT_FILE names. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>

static int started;

typedef int (*create_fn)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*), void* arg) {
    static create_fn real;
    if (real == NULL) *(void**)&real = dlsym(RTLD_NEXT, "pthread_create");
    const int r = real(thread, attr, start, arg);
    if (r == 0) __atomic_add_fetch(&started, 1, __ATOMIC_RELAXED);
    return r;
}

__attribute__((destructor)) static void report(void) {
    const char* path = getenv("SHX_THREAD_COUNT_FILE");
    FILE* f = path != NULL ? fopen(path, "w") : NULL;
    if (f == NULL) return;
    fprintf(f, "%d\n", __atomic_load_n(&started, __ATOMIC_RELAXED));
    fclose(f);
}
