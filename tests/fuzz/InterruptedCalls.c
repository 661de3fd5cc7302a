// Loaded with LD_PRELOAD: calls of a function fail with EINTR, as calls do
// under a signal whose handler was installed without SA_RESTART (libFuzzer's
// -timeout installs one), the first n or every n-th, as INTERRUPT_<function>
// says:
//   INTERRUPT_sendfile=2 INTERRUPT_unlinkat="every 3"
// for sendfile, copy_file_range, open, fopen64, write, unlinkat and remove.
// Each interrupted call is told on standard error ("interrupted sendfile"),
// so a test sees that its calls were the ones interrupted. A process that is
// interrupted kMostInterruptions times ends with status 3: its calls never
// get through.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/sendfile.h>
#include <unistd.h>

enum { kSendfile, kCopyFileRange, kOpen, kFopen64, kWrite, kUnlinkat, kRemove, kFunctions };
static const char* const names[kFunctions] = {"sendfile", "copy_file_range", "open", "fopen64",
                                              "write",    "unlinkat",        "remove"};
static long calls[kFunctions];
static long interruptions;
enum { kMostInterruptions = 100 };

static void* real(const char* name) {
    return dlsym(RTLD_NEXT, name);
}

// Whether this call fails; errno is then EINTR.
static int interrupted(int function) {
    char variable[64];
    snprintf(variable, sizeof variable, "INTERRUPT_%s", names[function]);
    const char* which = getenv(variable);
    if (!which) return 0;
    const long call = ++calls[function];
    const int periodic = strncmp(which, "every ", 6) == 0;
    const long n = atol(periodic ? which + 6 : which);
    if (periodic ? n < 1 || call % n != 0 : call > n) return 0;
    ssize_t (*say)(int, const void*, size_t) = (ssize_t (*)(int, const void*, size_t))real("write");
    char line[64];
    int length = snprintf(line, sizeof line, "interrupted %s\n", names[function]);
    if (say(STDERR_FILENO, line, (size_t)length) < 0) {}
    if (++interruptions == kMostInterruptions) {
        length = snprintf(line, sizeof line, "interrupted %d times\n", kMostInterruptions);
        if (say(STDERR_FILENO, line, (size_t)length) < 0) {}
        _exit(3);
    }
    errno = EINTR;
    return 1;
}

ssize_t sendfile(int to, int from, off_t* offset, size_t count) {
    if (interrupted(kSendfile)) return -1;
    ssize_t (*call)(int, int, off_t*, size_t) = (ssize_t (*)(int, int, off_t*, size_t))real("sendfile");
    return call(to, from, offset, count);
}

ssize_t copy_file_range(int from, off64_t* fromOffset, int to, off64_t* toOffset, size_t count, unsigned int flags) {
    if (interrupted(kCopyFileRange)) return -1;
    ssize_t (*call)(int, off64_t*, int, off64_t*, size_t, unsigned int) =
        (ssize_t (*)(int, off64_t*, int, off64_t*, size_t, unsigned int))real("copy_file_range");
    return call(from, fromOffset, to, toOffset, count, flags);
}

int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list rest;
        va_start(rest, flags);
        mode = va_arg(rest, mode_t);
        va_end(rest);
    }
    if (interrupted(kOpen)) return -1;
    int (*call)(const char*, int, ...) = (int (*)(const char*, int, ...))real("open");
    return call(path, flags, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    if (interrupted(kFopen64)) return NULL;
    FILE* (*call)(const char*, const char*) = (FILE * (*)(const char*, const char*)) real("fopen64");
    return call(path, mode);
}

ssize_t write(int fd, const void* bytes, size_t count) {
    if (interrupted(kWrite)) return -1;
    ssize_t (*call)(int, const void*, size_t) = (ssize_t (*)(int, const void*, size_t))real("write");
    return call(fd, bytes, count);
}

int unlinkat(int folder, const char* path, int flags) {
    if (interrupted(kUnlinkat)) return -1;
    int (*call)(int, const char*, int) = (int (*)(int, const char*, int))real("unlinkat");
    return call(folder, path, flags);
}

int remove(const char* path) {
    if (interrupted(kRemove)) return -1;
    int (*call)(const char*) = (int (*)(const char*))real("remove");
    return call(path);
}
