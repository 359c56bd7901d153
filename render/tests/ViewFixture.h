#pragma once

// A headless device with the full shader table, one target set and a perspective view over it
// that a test makes current with Begin; the lighting and camera are the test's to change.
#include "core/MathConst.h"
#include "core/Mat4.h"
#include "render/Camera.h"
#include "render/RenderTarget.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/Shader.h"
#include "render/tests/ProgramFolderFixture.h"

#include <memory>

class ViewFixture : public ProgramFolderFixture
{
protected:
    void SetUpView(int width, int height)
    {
        ProgramFolderFixture::SetUp();
        CreateAllShaders();
        const int32_t size[2] = {width, height};
        m_target.Create(size, nullptr, true);
        Mat4PerspectiveFov(m_projection, kPi / 3, float(width) / float(height), 6, 48000);
    }
    void TearDown() override
    {
        // Queued items hold references until their shaders hand them back.
        for (Shader* s : m_device->shaders)
            if (s)
                s->Flush();
        RenderContext::Activate(nullptr);
        m_view.reset();
        m_target.Release();
        ProgramFolderFixture::TearDown();
    }
    void Begin(int32_t kind = 2, uint32_t purpose = 1)
    {
        RenderContext::Activate(nullptr);
        m_view = std::make_unique<RenderContext>(kind, purpose, &m_target, nullptr, m_camera, m_projection, kPi / 3,
                                                 6, 48000, 0, &m_lighting, true);
        RenderContext::Activate(m_view.get());
    }
    // The plan's own projection, straight down, 100 inches each way from the middle at 0.1 inch
    // a pixel, made current.
    void BeginPlan()
    {
        m_projection = {};
        m_projection[0] = m_projection[5] = 1.0f / 100;
        m_projection[10] = 1.0f / 115200;
        m_projection[14] = 0.5f;
        m_projection[15] = 1;
        m_camera.SetView({0, 100, 0}, 0, kPi / 2);
        Begin(0, 1);
        m_view->unitsPerPixel = 0.1f;
    }
    // Looks from the origin along the direction.
    void LookAlong(const Vec3& direction)
    {
        Mat4LookAt(m_camera.view, {0, 0, 0}, direction, {0, 1, 0});
        m_camera.world = m_camera.view;
        Mat4Invert(m_camera.world);
    }

    RenderTarget m_target;
    Camera m_camera;
    Mat4 m_projection;
    LightingRecord m_lighting;
    std::unique_ptr<RenderContext> m_view;
};
