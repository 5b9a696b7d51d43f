// The bare rename loop a batch is measured against: reads pairs of paths from standard input,
// each path ended by a zero byte, renames the first of each pair to the second with renameat2,
// never replacing a file, and prints how many milliseconds the loop took. Fails when a rename
// did.
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

int main(void) {
    size_t size = 0;
    size_t capacity = 1 << 20;
    char* bytes = malloc(capacity);
    for (size_t got; bytes && (got = fread(bytes + size, 1, capacity - size, stdin)) > 0;) {
        size += got;
        if (size == capacity) bytes = realloc(bytes, capacity *= 2);
    }
    size_t count = 0;
    for (size_t at = 0; bytes && at < size; ++at) count += bytes[at] == '\0';
    const char** paths = malloc((count + 1) * sizeof *paths);
    if (!bytes || !paths) return 2;
    size_t listed = 0;
    for (size_t at = 0; listed < count; at += strlen(bytes + at) + 1) paths[listed++] = bytes + at;

    struct timespec start, end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    int failed = 0;
    for (size_t i = 0; i + 1 < count; i += 2) {
        if (renameat2(AT_FDCWD, paths[i], AT_FDCWD, paths[i + 1], RENAME_NOREPLACE) != 0)
            failed = 1;
    }
    clock_gettime(CLOCK_MONOTONIC, &end);
    printf("%.1f\n", (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6);
    return failed;
}
