/*
 * Names, frames and stores compiled shaders. ShaderCachePath builds a logical name that
 * ShaderCacheFile places below the user's cache folder. PackCachedShader and UnpackCachedShader
 * both rely on DefinitionText, so a change to that text makes stored files fail the comparison.
 * The only state held here is a process-wide map of kept bytes, guarded by its mutex.
 */
#include "render/ShaderCache.h"

#include "core/AtomicFile.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/shell/KnownFolders.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>

// Order counts: i numbers the definitions from 1, and the weight runs on from one value to the
// next instead of restarting. The single definition A=1 gives 1 x 65 + 1 x 49 x 1000 = 49065.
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
    // An empty list differs from a null one here: it hashes to 0 and so adds the digit 0 to the
    // name.
    if (definitions)
        name += std::to_string(HashShaderDefines(*definitions));
    return dir + "release/" + name + "_" + WideToUtf8(variantName) + ".o";
}

namespace {
// The first bytes of a cache file: the compiled blob (SPIR-V) never starts with them.
constexpr char kCacheMark[4] = {'S', 'W', 'D', 'F'};

// The zero after each name and value keeps apart lists that would read alike when joined, such as
// AB=C and A=BC. A null list and an empty one both give empty text.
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
    // Low byte first on every machine: a list of 300 bytes (0x12C) is stored as 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        file += static_cast<char>(list.size() >> (8 * i) & 0xFF);
    file += list;
    file.append(static_cast<const char*>(blob), size);
    return file;
}

bool UnpackCachedShader(const std::string& file, const ShaderDefines* definitions, std::string* blob)
{
    constexpr size_t kHeader = sizeof kCacheMark + 4;
    // The size test must come first: it keeps the length bytes readable and file.size() - kHeader
    // below from wrapping.
    if (file.size() < kHeader || file.compare(0, sizeof kCacheMark, kCacheMark, sizeof kCacheMark) != 0)
        return false;
    uint64_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= uint64_t(uint8_t(file[sizeof kCacheMark + i])) << (8 * i);
    // The length comes from the file: it must lie inside it.
    if (length > file.size() - kHeader || file.compare(kHeader, length, DefinitionText(definitions)) != 0)
        return false;
    // Written only after every check, so a rejected file leaves the caller's blob as it was.
    blob->assign(file, kHeader + length);
    return true;
}

std::string ShaderCacheFile(const std::string& cachePath)
{
    const std::string cache = shell::KnownFolderPath(shell::KnownFolder::Cache);
    if (cache.empty())
        return {};
    std::error_code ec;
    std::filesystem::path data = NativePath(ProgramFolder() + L"data");
    const std::filesystem::path real = std::filesystem::weakly_canonical(data, ec);
    // If the links cannot be resolved, the key is taken from the unresolved path instead.
    if (!ec)
        data = real;
    // FNV-1a: short, and the same from run to run (std::hash need not be).
    uint64_t key = 14695981039346656037ull;
    for (const unsigned char c : data.string())
        key = (key ^ c) * 1099511628211ull;
    char folder[17];
    std::snprintf(folder, sizeof folder, "%016llx", static_cast<unsigned long long>(key));
    // A source named by a full path keeps its whole path below the key.
    const std::filesystem::path name = std::filesystem::path(cachePath).lexically_normal().relative_path();
    return (std::filesystem::path(cache) / "sodwick-designer" / "shaders" / folder / name).string();
}

bool WriteShaderCacheFile(const std::string& file, const std::string& bytes)
{
    const std::filesystem::path path(file);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        // Passes the folder error on through errno, where callers look for the reason.
        errno = ec.value();
        return false;
    }
    return WriteFileAtomically(path, bytes.data(), bytes.size());
}

namespace {
struct KeptShaders
{
    std::mutex lock;
    std::map<std::string, std::string> files;
};
// Built on first use, which C++ makes thread-safe, so no start-up order matters.
KeptShaders& Kept()
{
    static KeptShaders kept;
    return kept;
}
} // namespace

void KeepShaderInMemory(const std::string& file, const std::string& bytes)
{
    KeptShaders& kept = Kept();
    std::lock_guard guard(kept.lock);
    kept.files[file] = bytes;
}

// Copies the bytes out under the lock, so a later KeepShaderInMemory for the same file cannot
// change what the caller holds.
bool KeptShader(const std::string& file, std::string* bytes)
{
    KeptShaders& kept = Kept();
    std::lock_guard guard(kept.lock);
    const auto it = kept.files.find(file);
    if (it == kept.files.end())
        return false;
    *bytes = it->second;
    return true;
}
