#pragma once

// A test's own open in place of the system's (open, open64), which the program's libraries and
// SQLite call instead: it refuses what the test says and passes every other call on.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <cerrno>
#include <cstdarg>

// Whether the caller of an open with these flags passed a mode.
constexpr bool passesMode(int flags) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

// For a test that does not listen to the system's answers.
inline void heardNothing(const char*, int, int) {}

// Defines the open NAME of the system in the test: refusal(path, flags) gives the errno with
// which the call fails, 0 to make it by the system's own NAME with the mode it was passed;
// heard(path, flags, answer) is then told the system's answer (0: opened, else its errno).
#define QUINTARA_TEST_OPEN_HEARD(NAME, refusal, heard)                                \
    extern "C" int NAME(const char* path, int flags, ...) {                           \
        mode_t mode = 0;                                                              \
        if (passesMode(flags)) {                                                      \
            va_list more;                                                             \
            va_start(more, flags);                                                    \
            mode = va_arg(more, mode_t);                                              \
            va_end(more);                                                             \
        }                                                                             \
        if (const int refused = refusal(path, flags); refused != 0) {                 \
            errno = refused;                                                          \
            return -1;                                                                \
        }                                                                             \
        using Call = int (*)(const char*, int, ...);                                  \
        static const Call system = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, #NAME)); \
        const int opened = system(path, flags, mode);                                 \
        const int error = errno;                                                      \
        heard(path, flags, opened < 0 ? error : 0);                                   \
        errno = error;                                                                \
        return opened;                                                                \
    }
#define QUINTARA_TEST_OPEN(NAME, refusal) QUINTARA_TEST_OPEN_HEARD(NAME, refusal, heardNothing)
