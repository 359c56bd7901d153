#pragma once

// A headless device for render tests: EGL surfaceless (llvmpipe on CI), a log of its own and
// the test shaders copied into a temporary program folder. No GL context is a failure, never a
// skipped test.
#include "app/App.h"
#include "app/tests/LogFixture.h"
#include "core/TextConv.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The shipped shader folder: the source tree's, or the data folder beside the programs (tests
// run in the build tree's tests folder).
inline std::filesystem::path ShaderSourceFolder()
{
    if (const char* dir = std::getenv("SODWICK_SOURCE_DIR"); dir && *dir)
        return std::filesystem::path(dir) / "data/shader";
    return std::filesystem::path("../bin/data/shader");
}

class ShaderFolderFixture : public LogFixture
{
protected:
    // Copies the test shaders into a folder of this test (caches are written beside them).
    std::filesystem::path CopyShaders()
    {
        const std::filesystem::path dir = Home().Path() / "shader";
        std::filesystem::create_directories(dir);
        for (const char* name : {"testinc.h", "testmesh.s", "testpacking.s"})
            std::filesystem::copy_file(ShaderSourceFolder() / name, dir / name,
                                       std::filesystem::copy_options::overwrite_existing);
        return dir;
    }
};

class DeviceFixture : public ShaderFolderFixture
{
protected:
    void SetUp() override
    {
        ShaderFolderFixture::SetUp();
        m_device = new Device();
        m_device->Create(nullptr);
        ASSERT_NE(g_D3DDevice, nullptr) << "no OpenGL 4.5 context could be made (EGL surfaceless)";
        m_context = g_D3DContext;
    }
    void TearDown() override
    {
        delete m_device;
        LogFixture::TearDown();
    }

    // Level 0 of a texture, top row first.
    template <class Pixel> std::vector<Pixel> Read(gpu::Texture2D* t)
    {
        std::vector<Pixel> pixels(size_t(t->Desc().width) * t->Desc().height);
        EXPECT_EQ(m_context->ReadTexture(t, pixels.data(), t->Desc().width * sizeof(Pixel)), gpu::kOk);
        return pixels;
    }

    Device* m_device = nullptr;
    gpu::Context* m_context = nullptr;
};

// Channels of an RGBA8 pixel (red in the lowest byte) within one step of the expected ones.
inline ::testing::AssertionResult NearRgba(uint32_t pixel, int r, int g, int b, int a)
{
    const int got[4] = {int(pixel & 255), int(pixel >> 8 & 255), int(pixel >> 16 & 255), int(pixel >> 24)};
    const int want[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i)
        if (std::abs(got[i] - want[i]) > 1)
            return ::testing::AssertionFailure() << "pixel " << got[0] << "," << got[1] << "," << got[2] << ","
                                                 << got[3] << " expected " << r << "," << g << "," << b << "," << a;
    return ::testing::AssertionSuccess();
}
