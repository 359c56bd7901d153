#pragma once

// A full disk or a quota, as far as one process sees it: the files it writes may grow to limit
// bytes at most. The writes past it fail with EFBIG rather than end the process (SIGXFSZ
// ignored). For a child process of a test: the limit stays with the process.
#include <csignal>
#include <sys/resource.h>

// The soft limit before, to give back with another call.
inline rlim_t LimitFileSizes(rlim_t limit)
{
    signal(SIGXFSZ, SIG_IGN);
    rlimit size{};
    getrlimit(RLIMIT_FSIZE, &size);
    const rlim_t was = size.rlim_cur;
    size.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &size);
    return was;
}
