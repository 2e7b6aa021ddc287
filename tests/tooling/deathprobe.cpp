// A program of the sanitized build that a sanitizer ends as it is asked to, for
// check_deathmark.sh: "clean" ends well, "undefined" overflows an int, "freed" reads freed
// memory, "aborted" aborts, "child" has a forked child overflow an int while it ends well
// itself. It prints its process number, and a child's after it.

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int overflow() {
    volatile int most = INT_MAX;
    return most + 1;
}

int freedRead() {
    int* freed = new int[4];
    delete[] freed;
    volatile int* read = freed;
    return read[1];
}

}  // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    std::printf("%ld\n", long(::getpid()));
    std::fflush(stdout);
    if (std::strcmp(mode, "undefined") == 0) return overflow();
    if (std::strcmp(mode, "freed") == 0) return freedRead();
    if (std::strcmp(mode, "aborted") == 0) std::abort();
    if (std::strcmp(mode, "child") == 0) {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(overflow());
        std::printf("%ld\n", long(child));
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    return 0;
}
