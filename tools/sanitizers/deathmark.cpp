// Linked into every program of the sanitized build (the program, the tests, the tools): where
// AddressSanitizer or UndefinedBehaviorSanitizer ends a process, it leaves a mark in the folder
// QUINTARA_SANITIZER_MARKS names, a file "mark.PID" holding the program's path. A report whose
// text went nowhere (a child whose output was thrown away, a program whose output a test reads
// and drops) still fails the run that way.
//
// GCC links two runtimes side by side, each with its own death callbacks: the one the program
// reaches by the name __sanitizer_set_death_callback is AddressSanitizer's, and
// UndefinedBehaviorSanitizer's is asked of its own library. The callback runs while a process
// dies, maybe in a signal handler, maybe after memory went wrong: it only opens, writes and
// closes, from text made before (at start, and again in a forked child).

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" void __sanitizer_set_death_callback(void (*callback)());

namespace {

char folder[4000];    // empty: no marks asked for
char markPath[4096];  // where this process leaves its mark: folder, "/mark." and a number
char program[4097];   // the program's path, and a line's end
std::size_t programLength = 0;

void nameMark() {
    std::snprintf(markPath, sizeof markPath, "%s/mark.%ld", folder, long(::getpid()));
}

void leaveMark() {
    if (!markPath[0]) return;
    const int fd = ::open(markPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return;
    if (::write(fd, program, programLength) < 0) {
        // Nothing more can be done while the process dies.
    }
    ::close(fd);
}

__attribute__((constructor)) void askForMarks() {
    const char* asked = std::getenv("QUINTARA_SANITIZER_MARKS");
    if (!asked || !*asked || std::strlen(asked) >= sizeof folder) return;
    std::strcpy(folder, asked);
    const ssize_t length = ::readlink("/proc/self/exe", program, sizeof program - 2);
    programLength = length > 0 ? std::size_t(length) : 0;
    program[programLength++] = '\n';
    nameMark();
    // A forked child dies under a name of its own.
    ::pthread_atfork(nullptr, nullptr, nameMark);
    __sanitizer_set_death_callback(leaveMark);
    using Set = void (*)(void (*)());
    if (void* undefined = ::dlopen("libubsan.so.1", RTLD_LAZY | RTLD_NOLOAD))
        if (const auto set =
                reinterpret_cast<Set>(::dlsym(undefined, "__sanitizer_set_death_callback")))
            set(leaveMark);
}

}  // namespace
