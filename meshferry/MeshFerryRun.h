#pragma once

// One conversion as the program runs it: the four command-line arguments (source, destination,
// the destination's folder as model files store it, the log), without the program name;
// returns modelbridge's exit codes: 0 written, 1 a wrong command line, 10 the source cannot be
// read, 11 the model file cannot be written, 13 the source holds no triangles.
#include <string>
#include <vector>

namespace meshferry {

int RunMeshFerry(const std::vector<std::string>& arguments);

} // namespace meshferry
