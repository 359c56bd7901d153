/*
 * SetUp ends a test early if the device or its compute support is missing; derived fixtures
 * release their resources before calling this TearDown, which destroys the device.
 */
#pragma once

// The GPU layer's tests: one off-screen device with compute programs per test.
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"

#include <gtest/gtest.h>

#include <memory>

class GpuTestDevice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gpu::Result r = gpu::kOk;
        m_device = gpu::Device::Create(gpu::DeviceOptions{}, &r);
        ASSERT_TRUE(m_device) << "no OpenGL 4.5 context (EGL surfaceless)";
        ASSERT_TRUE(m_device->Adapter().computeShaders);
        m_context = m_device->GetImmediateContext();
    }
    void TearDown() override
    {
        // Still null if SetUp failed, since gtest runs TearDown even then.
        if (m_context)
            m_context->ClearState();
        m_device.reset();
    }

    std::unique_ptr<gpu::Device> m_device;
    gpu::Context* m_context = nullptr;
};
