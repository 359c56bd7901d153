#include "platform/shell/DesktopOpen.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

extern char** environ;

namespace shell {
namespace {

// How long a tool may take to say whether it found a program.
constexpr auto kToolTime = std::chrono::seconds(5);
// The most of a tool's answer that is read: a program name or a type fits many times over.
constexpr size_t kMaxAnswer = 4096;

// A file name as an argument that no tool takes for an option.
std::string AbsoluteArgument(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? std::string() : full.string();
}

// Runs the tool with its arguments. Returns its exit code, -1 when it could not be started,
// -2 when it was still running after kToolTime (it is then reaped in the background). With
// answer, the first line of its output is returned there; with a working folder the tool starts
// in it.
int Run(const std::vector<std::string>& args, std::string* answer,
        const std::string& workingFolder = {})
{
    int pipeEnds[2] = {-1, -1};
    if (answer && pipe2(pipeEnds, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (answer)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    const int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (answer)
        close(pipeEnds[1]);
    if (started != 0) {
        if (answer)
            close(pipeEnds[0]);
        return -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + kToolTime;
    std::string out;
    if (answer) {
        char buffer[512];
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd wait{pipeEnds[0], POLLIN, 0};
            if (left.count() <= 0 || poll(&wait, 1, int(left.count())) <= 0)
                break;
            const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
            if (got <= 0)
                break;
            out.append(buffer, size_t(got));
            if (out.size() > kMaxAnswer)
                break;
        }
        close(pipeEnds[0]);
        *answer = out.substr(0, std::min(out.find('\n'), kMaxAnswer));
    }
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0)
            return -1;
        if (std::chrono::steady_clock::now() >= deadline) {
            std::thread([child] { waitpid(child, nullptr, 0); }).detach();
            return -2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

bool OpenWithDefaultProgram(const std::string& path)
{
    const std::string file = AbsoluteArgument(path);
    if (file.empty())
        return false;
    const int result = Run({"xdg-open", file}, nullptr);
    return result == 0 || result == -2;
}

bool IsWebAddress(const std::string& address)
{
    std::string lower;
    for (char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F || c == '"' || c == '\'' || c == '`' || c == '\\' || c == '<' || c == '>')
            return false;
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix = scheme;
        if (lower.compare(0, prefix.size(), prefix) == 0)
            return lower.size() > prefix.size() && lower[prefix.size()] != '/';
    }
    return false;
}

bool OpenWebAddress(const std::string& address, const std::string& workingFolder)
{
    if (!IsWebAddress(address))
        return false;
    const int result = Run({"xdg-open", address}, nullptr, workingFolder);
    return result == 0 || result == -2;
}

std::string DefaultProgramFor(const std::string& path)
{
    const std::string file = AbsoluteArgument(path);
    std::string type, program;
    if (file.empty() || Run({"xdg-mime", "query", "filetype", file}, &type) != 0 || type.empty())
        return {};
    if (Run({"xdg-mime", "query", "default", type}, &program) != 0)
        return {};
    return program;
}

} // namespace shell
