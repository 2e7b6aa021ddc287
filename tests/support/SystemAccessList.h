#pragma once

// A test's own getxattr in place of the system's: it fails the reads of an access list by a
// descriptor's name (/proc/self/fd/N, as the program reads one) where the test says, and passes
// every other call on.

#include "shell/AccessList.h"

#include <dlfcn.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <QByteArrayView>
#include <cerrno>

// Whether a getxattr of the attribute name at path reads an access list by a descriptor's name.
inline bool readsListByDescriptor(const char* path, const char* name) {
    return QByteArrayView(name) == AccessList::kAttribute &&
           QByteArrayView(path).startsWith("/proc/self/fd/");
}

// Defines the system's getxattr in the test: answer() gives, for each such read, the errno with
// which it fails, 0 to make it by the system's own getxattr.
#define QUINTARA_TEST_LIST_READ(answer)                                                       \
    extern "C" ssize_t getxattr(const char* path, const char* name, void* value, size_t size) \
        __THROW {                                                                             \
        if (readsListByDescriptor(path, name))                                                \
            if (const int failed = answer(); failed != 0) {                                   \
                errno = failed;                                                               \
                return -1;                                                                    \
            }                                                                                 \
        using Call = ssize_t (*)(const char*, const char*, void*, size_t);                    \
        static const Call system = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, "getxattr"));    \
        return system(path, name, value, size);                                               \
    }
