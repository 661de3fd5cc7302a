// Loaded into sample-data with LD_PRELOAD: counts the process's calls of
// rename, renameat and renameat2 and, as the environment asks, stops the
// process with SIGKILL just before or just after the n-th one, makes the n-th
// fail, or answers a swap (RENAME_EXCHANGE) as a file system that cannot.
//   RENAME_KILL_BEFORE=n   RENAME_KILL_AFTER=n   RENAME_FAIL_AT=n (EIO)
//   RENAME_NO_EXCHANGE=1 (EINVAL, not counted)
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>

static long calls;

static long setting(const char* name) {
    const char* value = getenv(name);
    return value ? atol(value) : 0;
}

// Counts the call; its failure's errno, or 0 to go on.
static int before(void) {
    ++calls;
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
    int error = before();
    if (error) {
        errno = error;
        return -1;
    }
    int (*call)(const char*, const char*) = (int (*)(const char*, const char*))real("rename");
    return after(call(from, to));
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    int error = before();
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
    int error = before();
    if (error) {
        errno = error;
        return -1;
    }
    int (*call)(int, const char*, int, const char*, unsigned int) =
        (int (*)(int, const char*, int, const char*, unsigned int))real("renameat2");
    return after(call(fromFolder, from, toFolder, to, flags));
}
