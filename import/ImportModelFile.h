#pragma once

// One model file the user chose, as a loaded model: the program's own format directly, 3D
// Studio files through the built-in reader, SketchUp files through modelbridge and FBX, OBJ
// and COLLADA files through meshferry, both converters beside the program.
#include <cstdint>
#include <string>
#include <vector>

class Model;

// The converter's program and its arguments for one conversion: source, destination (both
// full paths as the system names them), the destination's folder as model files store it,
// and the converter log.
struct ConverterCall
{
    std::string program;
    std::vector<std::string> arguments;
};

// The call ImportModelFile starts for a converted source, or an empty program for an extension
// no converter takes; the paths are full paths of the program's form.
ConverterCall MakeConverterCall(const std::wstring& source, const std::wstring& destination,
                                const std::wstring& relativeFolder, const std::wstring& extension);

// resultCode: 0 success, otherwise the converter's exit code or 1; converted: false only for
// a source already in the program's format; extension as the name spells it ("." included);
// formatName the format's display name (left as passed for an extension no row takes). The
// caller owns the model.
Model* ImportModelFile(const std::wstring& sourcePath, const std::wstring& destinationPath, uint32_t& resultCode,
                       bool& converted, std::wstring& extension, std::wstring& formatName);
