#include "platform/tasks/ChildProcess.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <csignal>
#include <thread>

ChildResult RunInChildProcess(const std::function<bool()>& work, int timeoutMs, size_t memoryBytes)
{
    const pid_t pid = fork();
    if (pid < 0)
        return ChildResult::Unavailable;
    if (pid == 0) {
        // The child starts with the parent's address space, which may be large already: the
        // budget comes on top of it.
        size_t used = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            unsigned long pages = 0;
            if (std::fscanf(statm, "%lu", &pages) == 1)
                used = size_t(pages) * size_t(sysconf(_SC_PAGESIZE));
            std::fclose(statm);
        }
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = rlim_t(used + memoryBytes);
        setrlimit(RLIMIT_AS, &limit);
        rlimit noCore{};
        setrlimit(RLIMIT_CORE, &noCore);
        // A backstop should the parent be gone before it ends the child.
        alarm(unsigned(timeoutMs / 1000 + 2));
        bool ok = false;
        try {
            ok = work();
        } catch (...) {
            _exit(3);
        }
        // No destructors or exit handlers of the parent's copy run in the child.
        _exit(ok ? 0 : 1);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
            return ChildResult::Unavailable;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return ChildResult::TimedOut;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) {
        const int code = WEXITSTATUS(status);
        return code == 0 ? ChildResult::Done : code == 1 ? ChildResult::Failed : ChildResult::Crashed;
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        return ChildResult::TimedOut;
    return ChildResult::Crashed;
}
