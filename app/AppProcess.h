#pragma once

// Ending this process and starting the next one, through the hooks App::SetProcessHooks
// installs (tests), else for real.
#include <string>
#include <vector>

[[noreturn]] void ExitProcessNow(int code);
bool StartProcess(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder);
