// A card pulled out in the middle of a batch, which no test can do by hand: preloaded into the
// program, it fails each rename whose source file is named $MORVANE_FAIL_RENAME with EIO.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int named(const char *path) {
    const char *name = getenv("MORVANE_FAIL_RENAME");
    const char *slash = strrchr(path, '/');
    return name && strcmp(slash ? slash + 1 : path, name) == 0;
}

int renameat2(int olddirfd, const char *oldpath, int newdirfd, const char *newpath,
              unsigned int flags) {
    if (named(oldpath)) {
        errno = EIO;
        return -1;
    }
    int (*real)(int, const char *, int, const char *, unsigned int) =
        (int (*)(int, const char *, int, const char *, unsigned int))dlsym(RTLD_NEXT, "renameat2");
    return real(olddirfd, oldpath, newdirfd, newpath, flags);
}
