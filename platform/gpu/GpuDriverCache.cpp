#include "platform/gpu/GpuDriverCache.h"

#include "platform/gpu/GpuGl.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace gpu {

namespace {
// The index as the driver sizes it: its total of cached bytes (64 bits), then 65536 keys of 20
// bytes.
constexpr off_t kIndexBytes = 8 + 65536 * 20;
// Room the driver's first files want beside a new index before a cache is worth starting.
constexpr uint64_t kRoomForCache = 4u << 20;

struct DriverCacheState
{
    std::once_flag prepared;
    std::mutex lock;
    // The index that did not exist yet when the driver started: it gets its blocks once made.
    std::string pending;
    // What the first call decided, for the log once it is open.
    std::string note;
    bool noted = false;
};
DriverCacheState& State()
{
    static DriverCacheState state;
    return state;
}

// The driver's reading of a yes/no setting: unset or anything else gives the default.
bool DriverFlag(const char* name, bool otherwise)
{
    const char* value = std::getenv(name);
    if (!value)
        return otherwise;
    for (const char* yes : {"1", "true", "y", "yes"})
        if (strcasecmp(value, yes) == 0)
            return true;
    for (const char* no : {"0", "false", "n", "no"})
        if (strcasecmp(value, no) == 0)
            return false;
    return otherwise;
}

bool Set(const char* name) { return std::getenv(name) && *std::getenv(name); }

// The folder of the driver's multi-file cache, found as the driver finds it; empty when it
// keeps none there (turned off, the other kinds of cache, a program run with another user's
// rights).
std::string DriverCacheFolder()
{
    if (geteuid() != getuid())
        return {};
    const char* disable = std::getenv("MESA_SHADER_CACHE_DISABLE") ? "MESA_SHADER_CACHE_DISABLE" : "MESA_GLSL_CACHE_DISABLE";
    if (DriverFlag(disable, false) || DriverFlag("MESA_DISK_CACHE_SINGLE_FILE", false) ||
        DriverFlag("MESA_DISK_CACHE_DATABASE", false))
        return {};
    std::string base;
    if (Set("MESA_SHADER_CACHE_DIR"))
        base = std::getenv("MESA_SHADER_CACHE_DIR");
    else if (Set("MESA_GLSL_CACHE_DIR"))
        base = std::getenv("MESA_GLSL_CACHE_DIR");
    else if (Set("XDG_CACHE_HOME"))
        base = std::getenv("XDG_CACHE_HOME");
    else {
        const char* home = std::getenv("HOME");
        if (!home || !*home)
            if (const passwd* user = getpwuid(getuid()))
                home = user->pw_dir;
        if (!home || !*home)
            return {};
        base = std::string(home) + "/.cache";
    }
    return base + "/mesa_shader_cache";
}

// The bytes free to this user on the file system the path would be made on (its nearest
// existing folder); false when none can be asked.
bool FreeBytes(std::string path, uint64_t& free)
{
    for (;;) {
        struct statvfs fs;
        if (statvfs(path.c_str(), &fs) == 0) {
            free = uint64_t(fs.f_bavail) * fs.f_frsize;
            return true;
        }
        if (errno != ENOENT && errno != ENOTDIR)
            return false;
        const size_t slash = path.find_last_of('/');
        if (slash == std::string::npos || slash == 0) {
            path = slash == 0 ? "/" : ".";
            continue;
        }
        path.resize(slash);
    }
}

enum class Blocks { Missing, Held, Refused };

// Gives every page of an existing index a block, so that the driver's writes through its mapping
// never ask the file system for one. The file is only opened, never made or followed through a
// link, and its bytes stay as they are.
Blocks HoldIndexBlocks(const std::string& index, std::string& reason)
{
    const int fd = open(index.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT)
            return Blocks::Missing;
        // One the driver cannot open for writing either is one it never maps.
        return Blocks::Held;
    }
    struct stat st;
    Blocks result = Blocks::Held;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result = Blocks::Held;
    } else {
        // The driver sets the size it wants before it maps the file.
        const off_t size = st.st_size > kIndexBytes ? st.st_size : kIndexBytes;
        if (uint64_t(st.st_blocks) * 512 < uint64_t(size)) {
            if (const int error = posix_fallocate(fd, 0, size); error != 0) {
                reason = std::strerror(error);
                result = Blocks::Refused;
            }
        }
    }
    close(fd);
    return result;
}

void TurnDriverCacheOff(DriverCacheState& state, const std::string& folder, const std::string& reason)
{
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    state.note = "GPU: the driver's shader cache is off for this run (" + folder + ": " + reason +
                 "); programs are compiled again at every start";
}
} // namespace

void PrepareDriverShaderCache()
{
    DriverCacheState& state = State();
    std::call_once(state.prepared, [&state] {
        const std::string folder = DriverCacheFolder();
        if (folder.empty())
            return;
        const std::string index = folder + "/index";
        std::lock_guard guard(state.lock);
        std::string reason;
        switch (HoldIndexBlocks(index, reason)) {
        case Blocks::Held: return;
        case Blocks::Refused: TurnDriverCacheOff(state, folder, reason); return;
        case Blocks::Missing: break;
        }
        uint64_t free = 0;
        if (!FreeBytes(folder, free))
            return;
        if (free < uint64_t(kIndexBytes) + kRoomForCache) {
            TurnDriverCacheOff(state, folder, std::to_string(free) + " bytes free");
            return;
        }
        state.pending = index;
    });
}

void SettleDriverShaderCache()
{
    PrepareDriverShaderCache();
    DriverCacheState& state = State();
    std::lock_guard guard(state.lock);
    if (!state.pending.empty()) {
        std::string reason;
        if (HoldIndexBlocks(state.pending, reason) == Blocks::Refused)
            LogLine("GPU: no room to hold the driver's shader cache index %s (%s)", state.pending.c_str(),
                    reason.c_str());
        state.pending.clear();
    }
    if (!state.note.empty() && !state.noted) {
        LogLine("%s", state.note.c_str());
        state.noted = true;
    }
}

} // namespace gpu
