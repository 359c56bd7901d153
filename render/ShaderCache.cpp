#include "render/ShaderCache.h"

#include "core/TextConv.h"

#include <algorithm>
#include <filesystem>

uint32_t HashShaderDefines(const ShaderDefines& definitions)
{
    uint32_t hash = 0;
    uint32_t weight = 1000;
    uint32_t i = 0;
    for (const auto& [name, value] : definitions) {
        ++i;
        uint32_t nameSum = 0;
        for (char16_t c : WideToUtf16(name))
            nameSum += c;
        hash += i * nameSum;
        for (char16_t c : WideToUtf16(value))
            hash += i * uint32_t(c) * weight++;
    }
    return hash;
}

std::string ResolveShaderPath(const std::wstring& path)
{
    std::string s = WideToUtf8(path);
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

std::string ShaderCachePath(const std::wstring& variantName, const std::wstring& sourcePath,
                            const char* entryPoint, const ShaderDefines* definitions)
{
    const std::filesystem::path source = ResolveShaderPath(sourcePath);
    std::string dir = source.parent_path().string();
    if (!dir.empty())
        dir += '/';
    std::string name = source.stem().string() + entryPoint;
    if (definitions)
        name += std::to_string(HashShaderDefines(*definitions));
    return dir + "release/" + name + "_" + WideToUtf8(variantName) + ".o";
}
