#pragma once

// Starting a program as a separate process, directly (never through a command shell, never
// searched for along PATH), and waiting for it in steps.
#include <string>
#include <vector>

namespace shell {

// Starts the program file with the arguments (argument 0 is the program's path), in the folder
// (the caller's own when empty), with the caller's environment and no open files but standard
// input from /dev/null. Answers the process id, or -1 with the system error code in *error.
int StartChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder, int* error);
// Waits at most ms milliseconds for the child to end: 1 ended (and reaped), 0 still running,
// -1 the wait failed (no such child). When it ended, *exitCode (when given) is its exit code, or
// 128 plus the signal that ended it.
int WaitChildProcess(int pid, int ms, int* exitCode = nullptr);

} // namespace shell
