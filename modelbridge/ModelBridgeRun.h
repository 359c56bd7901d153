#pragma once

// One conversion as the program runs it: the four command-line arguments (without the program
// name), the SketchUp backend to read with; returns the exit code.
#include <string>
#include <vector>

class SkpApi;

namespace modelbridge {

int RunModelBridge(const std::vector<std::string>& arguments, SkpApi& api);

} // namespace modelbridge
