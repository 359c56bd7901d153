#pragma once

// A headless device for a camera path's film: fonts for its captions, the full shader table
// without sun rays and anti-aliasing, and the lighting block replaced by a probe that paints the
// whole frame by where the eye stands, one colour before a boundary in x and another behind it.
#include "platform/window/WindowHandle.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/Shader.h"
#include "render/tests/ProgramFolderFixture.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

class EyeProbe final : public Shader
{
public:
    EyeProbe(float boundary, const float (&before)[4], const float (&behind)[4]) : Shader(L"[Eye]"), m_boundary(boundary)
    {
        std::copy(before, before + 4, m_before);
        std::copy(behind, behind + 4, m_behind);
    }
    void Draw() override
    {
        const RenderContext* c = RenderContext::Current();
        g_D3DContext->ClearRenderTarget(c->target->hdr.target, c->eye.x < m_boundary ? m_before : m_behind);
    }
    int GetIndex() const override { return 30; }

private:
    float m_boundary;
    float m_before[4], m_behind[4];
};

class PathFilmFixture : public ProgramFolderFixture
{
protected:
    static void TearDownTestSuite() { StopWindowSystem(); }
    void SetUpFilm(float boundary, const float (&before)[4], const float (&behind)[4])
    {
        ProgramFolderFixture::SetUp();
        ASSERT_TRUE(StartWindowSystem());
        CreateAllShaders();
        WithoutRaysAndAntiAliasing();
        delete m_device->shaders[30];
        m_device->shaders[30] = new EyeProbe(boundary, before, behind);
        m_settings = std::make_unique<Settings>();
        m_settings->SoundVolume = 0;
    }

    std::unique_ptr<Settings> m_settings;
};
