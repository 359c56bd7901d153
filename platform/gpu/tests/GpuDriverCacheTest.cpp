// The driver's shader cache on a full disk. Mesa maps its cache index for writing: a page of it
// without a block behind it, written while the disk is full, ends the process with SIGBUS. Each
// case runs in a child of its own (the driver reads its settings once per process), with the
// cache on a small tmpfs mounted in a mount namespace of the child's own, so nothing of it is
// seen outside or left behind. Mounting needs root, as CI runs; elsewhere the cases are skipped.
#include "platform/gpu/GpuBlob.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuHlslCompiler.h"
#include "platform/gpu/GpuShader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The driver's index: its byte total, then 65536 keys of 20 bytes.
constexpr off_t kIndexBytes = 8 + 65536 * 20;

// Exit codes of a child whose check failed (a signal says more on its own).
enum Failure { kNoMount = 10, kNoDevice, kNotCompiled, kCacheOff, kCacheOn, kIndexSparse, kNotFull };

// A tmpfs of size bytes over the folder, in a mount namespace of this process alone: the
// folder's own files stay as they are, unseen by this process only.
bool MountPrivateTmpfs(const std::string& folder, const char* size)
{
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", folder.c_str(), "tmpfs", 0, size) == 0;
}

// The folder the children mount over.
std::string SmallFolder() { return std::filesystem::temp_directory_path().string(); }

// Whether this machine lets a child mount a tmpfs of its own (the probe runs in a fork: nothing
// but system calls).
bool CanMountPrivately()
{
    if (geteuid() != 0)
        return false;
    const std::string folder = SmallFolder();
    const pid_t child = fork();
    if (child == 0)
        _exit(MountPrivateTmpfs(folder, "size=1m") ? 0 : 1);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Writes zeros until the file system refuses more.
bool Fill(const std::string& folder)
{
    const int fd = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    static const char block[4096] = {};
    while (write(fd, block, sizeof block) > 0) {
    }
    close(fd);
    struct statvfs fs;
    return statvfs(folder.c_str(), &fs) == 0 && fs.f_bavail == 0;
}

// Programs the driver has never seen, so that each is compiled and entered into its cache.
bool CompileNewPrograms(gpu::Device& device, int count)
{
    for (int i = 0; i < count; ++i) {
        gpu::HlslSource source;
        source.path = "compute.s";
        source.text = "RWStructuredBuffer<uint> Out : register(u0);\n"
                      "[numthreads(1, 1, 1)] void CS(uint3 id : SV_DispatchThreadID) { Out[id.x] = id.x * " +
                      std::to_string(1000 + i) + "u + " + std::to_string(getpid()) + "u; }\n";
        source.entryPoint = "CS";
        source.target = "cs_5_0";
        gpu::Blob* spirv = nullptr;
        std::string messages;
        if (gpu::CompileHlsl(source, &spirv, &messages) != gpu::kOk || !spirv)
            return false;
        gpu::Shader* shader = nullptr;
        const gpu::Result made =
            device.CreateShader(gpu::ShaderStage::Compute, spirv->Data(), spirv->Size(), "compute", &shader);
        spirv->Release();
        if (made != gpu::kOk || !shader)
            return false;
        shader->Release();
    }
    return true;
}

bool IndexHeld(const std::string& index)
{
    struct stat st;
    return stat(index.c_str(), &st) == 0 && st.st_size >= kIndexBytes &&
           uint64_t(st.st_blocks) * 512 >= uint64_t(st.st_size);
}

enum class Start { FullNoIndex, SparseIndexThenFull, NoIndexThenFull };

// The child: the cache folder on an 8 MB tmpfs, the disk full before or after the device starts,
// then programs the driver writes into its cache. Exits 0 when the process survived and the
// cache is as the case expects.
[[noreturn]] void RunChild(Start start)
{
    const std::string small = SmallFolder();
    if (!MountPrivateTmpfs(small, "size=8m"))
        _exit(kNoMount);
    unsetenv("MESA_SHADER_CACHE_DISABLE");
    unsetenv("MESA_GLSL_CACHE_DISABLE");
    setenv("MESA_SHADER_CACHE_DIR", (small + "/cache").c_str(), 1);
    const std::string folder = small + "/cache/mesa_shader_cache";
    const std::string index = folder + "/index";
    if (start == Start::SparseIndexThenFull) {
        // As an earlier run leaves it: sized, a few pages written.
        std::filesystem::create_directories(folder);
        const int fd = open(index.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 || ftruncate(fd, kIndexBytes) != 0 || pwrite(fd, "\1", 1, 0) != 1)
            _exit(kNoMount);
        close(fd);
    }
    if (start == Start::FullNoIndex && !Fill(small))
        _exit(kNotFull);
    gpu::Result r = gpu::kOk;
    std::unique_ptr<gpu::Device> device = gpu::Device::Create(gpu::DeviceOptions{}, &r);
    if (!device)
        _exit(kNoDevice);
    // Programs first: a cache index left to fault in its blocks ends the child with SIGBUS here.
    if (start != Start::FullNoIndex && !Fill(small))
        _exit(kNotFull);
    if (!CompileNewPrograms(*device, 24))
        _exit(kNotCompiled);
    const bool off = std::getenv("MESA_SHADER_CACHE_DISABLE") != nullptr;
    if (start == Start::FullNoIndex && !off)
        _exit(kCacheOn);
    if (start != Start::FullNoIndex && off)
        _exit(kCacheOff);
    if (start != Start::FullNoIndex && !IndexHeld(index))
        _exit(kIndexSparse);
    device.reset();
    _exit(0);
}

class GpuDriverCacheTest : public ::testing::TestWithParam<Start>
{
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        if (!CanMountPrivately())
            GTEST_SKIP() << "mounting a tmpfs needs root and a mount namespace of the test's own (CI runs as root)";
    }
};

// Full before the start, no index yet: the cache stays off and the programs are compiled all
// the same. An index of an earlier run, or one the driver makes at the start, gets its blocks
// while there is room, so the cache stays on and the disk may fill afterwards.
TEST_P(GpuDriverCacheTest, AFullDiskNeverEndsTheProcess)
{
    EXPECT_EXIT(RunChild(GetParam()), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Starts, GpuDriverCacheTest,
                         ::testing::Values(Start::FullNoIndex, Start::SparseIndexThenFull, Start::NoIndexThenFull),
                         [](const ::testing::TestParamInfo<Start>& info) {
                             switch (info.param) {
                             case Start::FullNoIndex: return std::string("FullBeforeTheStart");
                             case Start::SparseIndexThenFull: return std::string("EarlierIndexThenFull");
                             case Start::NoIndexThenFull: return std::string("NewIndexThenFull");
                             }
                             return std::string();
                         });

} // namespace
