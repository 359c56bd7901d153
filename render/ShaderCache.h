#pragma once

// Naming of compiled-shader cache files: beside the source in a "release" folder, named after
// the source, the entry point, a hash of the definitions and the variant. The files themselves
// live in the user's cache folder, never beside the sources (ShaderCacheFile).
#include "render/Device.h"

#include <cstdint>
#include <string>

// Sum over definitions i = 1..n of i x (UTF-16 units of the name) plus, for every UTF-16 unit c
// of the value, i x c x w with w running from 1000 over all value characters; wraps at 32 bits.
uint32_t HashShaderDefines(const ShaderDefines& definitions);

// A stored data path as a path of this system: either separator, relative to the working
// folder (the program folder).
std::string ResolveShaderPath(const std::wstring& path);

// "<dir>/release/<title><entry>[<hash>]_<variant>.o"; no hash digits without a definition list.
// Different definition lists can share a hash, so a cache file also holds the list it was
// compiled with (PackCachedShader), and a file of another list is compiled again.
std::string ShaderCachePath(const std::wstring& variantName, const std::wstring& sourcePath,
                            const char* entryPoint, const ShaderDefines* definitions);

// The cache file's bytes: a mark, the definition list (names and values) and the compiled blob.
std::string PackCachedShader(const ShaderDefines* definitions, const void* blob, size_t size);
// The compiled blob of a cache file made for exactly this definition list; false for a file of
// another list, a damaged one or one without the list.
bool UnpackCachedShader(const std::string& file, const ShaderDefines* definitions, std::string* blob);

// The cache file of a cache path: "<cache>/sodwick-designer/shaders/<key>/<cachePath>", where
// <cache> is $XDG_CACHE_HOME or ~/.cache and <key> stands for the folder the program's data
// really is (links followed): two builds of the program with their own shader sources never
// take each other's programs. Empty when the user has no home.
std::string ShaderCacheFile(const std::string& cachePath);

// Stores a cache file: its folders made, the bytes in a file made new beside it and renamed over
// it. False, with errno set, when that fails.
bool WriteShaderCacheFile(const std::string& file, const std::string& bytes);

// Compiled programs that could not be stored (a full disk, a read-only cache folder) are kept
// for the rest of the run instead: a cache not kept is no reason to stop or to compile again.
void KeepShaderInMemory(const std::string& file, const std::string& bytes);
// The bytes kept for a cache file in this run; false when none were.
bool KeptShader(const std::string& file, std::string* bytes);
