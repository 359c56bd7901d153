#pragma once

// Photo objects drawn on a headless device the way the plan view draws them: a small square
// frame looking straight down on the photo plane, the photograph a flat grey behind them.
#include "app/App.h"
#include "core/MathConst.h"
#include "render/Camera.h"
#include "render/RenderTarget.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/tests/AppResourcesHost.h"
#include "render/tests/FunctionItems.h"
#include "render/tests/ProgramFolderFixture.h"
#include "settings/Settings.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace zezavtest {

constexpr int kRenderFrame = 64;
constexpr uint32_t kRenderPhotoGrey = 0xFF808080u;

class ZezavRenderFixture : public ProgramFolderFixture
{
protected:
    using Pixels = std::vector<std::array<uint8_t, 4>>;

    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        CreateAllShaders();
        App::InstallServices();
        App::CreateResourceManagers();
        m_resourcesHost = std::make_unique<ScopedHost<DesignHost>>(m_resources);
        m_settings = std::make_unique<Settings>();
        m_settings->ZezavTimeOfDay = 0;
        const int32_t size[2] = {kRenderFrame, kRenderFrame};
        m_target.Create(size, nullptr, false);
    }
    void TearDown() override
    {
        m_target.Release();
        m_settings.reset();
        App::DestroyResourceManagers();
        m_resourcesHost.reset();
        ProgramFolderFixture::TearDown();
    }

    // The frame seen from `height` above (cx, cz), the photograph's +z (its top) up the frame,
    // drawn by `draw` within `bounds`: with a field of view of 90 degrees, or, as the plan view
    // sees the photograph, orthographic over the same square of the photo plane.
    Pixels Render(float cx, float cz, float height, const Box3& bounds, std::function<void()> draw,
                  bool orthographic = false)
    {
        Camera camera;
        camera.SetView({cx, height, cz}, 0, kPi / 2);
        Mat4 projection;
        Mat4PerspectiveFov(projection, kPi / 2, 1, 1, 1000);
        if (orthographic) {
            projection = kIdentityMatrix;
            projection.m[0] = projection.m[5] = 1.0f / height;
            projection.m[10] = 1.0f / 999.0f;
            projection.m[14] = -1.0f / 999.0f;
        }
        {
            RenderContext view(0, 1u, &m_target, nullptr, camera, projection, kPi / 2, 1, 1000, 0, nullptr, true);
            RenderContext::Activate(&view);
            FunctionItems items(bounds, std::move(draw));
            m_device->Render(&items, kRenderPhotoGrey, nullptr);
            RenderContext::Activate(nullptr);
        }
        return Read<std::array<uint8_t, 4>>(m_target.colour.texture);
    }

    static const std::array<uint8_t, 4>& At(const Pixels& pixels, int x, int y)
    {
        return pixels[size_t(y) * kRenderFrame + size_t(x)];
    }
    static int Red(const Pixels& pixels, int x, int y) { return At(pixels, x, y)[0]; }

    AppResourcesHost m_resources;
    std::unique_ptr<ScopedHost<DesignHost>> m_resourcesHost;
    std::unique_ptr<Settings> m_settings;
    RenderTarget m_target;
};

} // namespace zezavtest
