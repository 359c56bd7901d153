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

namespace {
// The first bytes of a cache file: the compiled blob (SPIR-V) never starts with them.
constexpr char kCacheMark[4] = {'S', 'W', 'D', 'F'};

std::string DefinitionText(const ShaderDefines* definitions)
{
    std::string text;
    if (definitions) {
        for (const auto& [name, value] : *definitions) {
            text += WideToUtf8(name);
            text += '\0';
            text += WideToUtf8(value);
            text += '\0';
        }
    }
    return text;
}
} // namespace

std::string PackCachedShader(const ShaderDefines* definitions, const void* blob, size_t size)
{
    const std::string list = DefinitionText(definitions);
    std::string file(kCacheMark, sizeof kCacheMark);
    for (int i = 0; i < 4; ++i)
        file += static_cast<char>(list.size() >> (8 * i) & 0xFF);
    file += list;
    file.append(static_cast<const char*>(blob), size);
    return file;
}

bool UnpackCachedShader(const std::string& file, const ShaderDefines* definitions, std::string* blob)
{
    constexpr size_t kHeader = sizeof kCacheMark + 4;
    if (file.size() < kHeader || file.compare(0, sizeof kCacheMark, kCacheMark, sizeof kCacheMark) != 0)
        return false;
    uint64_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= uint64_t(uint8_t(file[sizeof kCacheMark + i])) << (8 * i);
    // The length comes from the file: it must lie inside it.
    if (length > file.size() - kHeader || file.compare(kHeader, length, DefinitionText(definitions)) != 0)
        return false;
    blob->assign(file, kHeader + length);
    return true;
}
