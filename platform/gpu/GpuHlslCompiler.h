#pragma once

// HLSL to SPIR-V at run time (glslang's HLSL front end). The SPIR-V is what the shader cache
// stores; Device::CreateShader turns it into a GL program.
#include "platform/gpu/GpuTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace gpu {

struct HlslDefine
{
    std::string name;
    std::string value;
};

// Finds an include: the requested name and the path of the file that includes it; gives the
// text and the resolved path (for nested includes). False when there is no such file.
using IncludeLoader = std::function<bool(const std::string& requested, const std::string& includer,
                                         std::string* text, std::string* resolved)>;

struct HlslSource
{
    std::string path; // for messages and relative includes
    std::string text;
    std::string entryPoint;
    std::string target; // "vs_4_0", "ps_5_0", "cs_5_0": the stage comes from the prefix
    std::vector<HlslDefine> defines;
    IncludeLoader includes; // empty: files relative to the including file's folder
};

// On success *spirv holds the SPIR-V words; on failure the compiler's messages are in
// *messages and the result is kErrFail (kErrInvalidArg for an unknown target).
Result CompileHlsl(const HlslSource& source, Blob** spirv, std::string* messages);

// Stage of a target profile; false for an unknown one.
bool StageOfTarget(const std::string& target, ShaderStage* stage);

} // namespace gpu
