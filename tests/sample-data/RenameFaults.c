// Loaded into sample-data with LD_PRELOAD: counts the process's calls of
// rename, renameat and renameat2 and, as the environment asks, stops the
// process with SIGKILL just before or just after the n-th one, makes the n-th
// fail, answers a swap (RENAME_EXCHANGE) as a file system that cannot, or
// holds the process before the n-th, or the first to a given name, until the
// test lets it go on: it makes the file <path>.reached, then waits for <path>.go.
//   RENAME_KILL_BEFORE=n   RENAME_KILL_AFTER=n   RENAME_FAIL_AT=n (EIO)
//   RENAME_NO_EXCHANGE=1 (EINVAL, not counted)
//   RENAME_PAUSE_FILE=path with RENAME_PAUSE_AT=n or RENAME_PAUSE_TO=name
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long calls;

static long setting(const char* name) {
    const char* value = getenv(name);
    return value ? atol(value) : 0;
}

static void pause_here(void) {
    const char* path = getenv("RENAME_PAUSE_FILE");
    if (!path) return;
    char reached[4096];
    char go[4096];
    snprintf(reached, sizeof reached, "%s.reached", path);
    snprintf(go, sizeof go, "%s.go", path);
    FILE* mark = fopen(reached, "w");
    if (mark) fclose(mark);
    // A test that never lets go must not leave the process behind for ever.
    const struct timespec tick = {0, 10 * 1000 * 1000};
    for (int i = 0; i < 6000 && access(go, F_OK) != 0; ++i) nanosleep(&tick, NULL);
}

// Counts the call; its failure's errno, or 0 to go on.
static int before(const char* to) {
    ++calls;
    const char* pauseTo = getenv("RENAME_PAUSE_TO");
    if (calls == setting("RENAME_PAUSE_AT") || (pauseTo && strcmp(pauseTo, to) == 0)) pause_here();
    if (calls == setting("RENAME_KILL_BEFORE")) raise(SIGKILL);
    return calls == setting("RENAME_FAIL_AT") ? EIO : 0;
}

static int after(int result) {
    int error = errno;
    if (calls == setting("RENAME_KILL_AFTER")) raise(SIGKILL);
    errno = error;
    return result;
}

static void* real(const char* name) {
    return dlsym(RTLD_NEXT, name);
}

int rename(const char* from, const char* to) {
    int error = before(to);
    if (error) {
        errno = error;
        return -1;
    }
    int (*call)(const char*, const char*) = (int (*)(const char*, const char*))real("rename");
    return after(call(from, to));
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    int error = before(to);
    if (error) {
        errno = error;
        return -1;
    }
    int (*call)(int, const char*, int, const char*) = (int (*)(int, const char*, int, const char*))real("renameat");
    return after(call(fromFolder, from, toFolder, to));
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) {
    if ((flags & RENAME_EXCHANGE) && setting("RENAME_NO_EXCHANGE")) {
        errno = EINVAL;
        return -1;
    }
    int error = before(to);
    if (error) {
        errno = error;
        return -1;
    }
    int (*call)(int, const char*, int, const char*, unsigned int) =
        (int (*)(int, const char*, int, const char*, unsigned int))real("renameat2");
    return after(call(fromFolder, from, toFolder, to, flags));
}
