// A curtain's perspective frame: its tube and its rain; on a layer greyed out by "Disable (lock
// and gray) objects outside the current layer" the tube alone, during a walkthrough the rain alone.
#include "app/App.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/ContextMeshDrawPass.h"
#include "render/Model.h"
#include "render/shaders/ShaderItem.h"
#include "render/shaders/WaterCurtainItem.h"
#include "render/tests/ViewFixture.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "ui/tests/FakeUiHost.h"
#include "water/features/WaterCurtain.h"
#include "water/features/tests/WaterFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The tube models hold GPU meshes: they go with the device, not at the program's exit.
struct CurtainDeviceModels : FakeDesignHost
{
    // The list owns each model and the caller gets a bare pointer. That pointer stays good as the
    // list grows, since only the unique_ptrs move, and ends when TearDown clears the list.
    Model* CreateModel(const std::wstring& prefix) override
    {
        return models.emplace_back(std::make_unique<Model>(prefix)).get();
    }
    std::vector<std::unique_ptr<Model>> models;
};

struct WalkingUiHost : FakeUiHost
{
    // Read afresh at each call, so a test can switch the walkthrough on and off between frames of
    // the same curtain.
    bool WalkthroughRunning() override { return walking; }
    bool walking = false;
};

class CurtainDrawTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        SetUpView(32, 24);
        LookAlong({0, 0, 1});
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->ResetDesign();
    }
    void TearDown() override
    {
        // The curtain goes first, while the scene, the device and the models still exist. App lets
        // go of the scene before the scene is destroyed, so it never holds a dead pointer.
        curtain.reset();
        App::SetScene(nullptr);
        App::DestroyControl(scene);
        ViewFixture::TearDown();
        design.models.clear();
    }
    void FlushAll()
    {
        // Slots of the device's shader list may be null.
        for (Shader* s : m_device->shaders)
            if (s)
                s->Flush();
    }

    // Each host is declared before its guard: members are destroyed in reverse order, so a host
    // outlives the guard that refers to it.
    waterfixture::ClockHost clock;
    ScopedHost<RenderHost> clockGuard{clock};
    CurtainDeviceModels design;
    ScopedHost<DesignHost> designGuard{design};
    WalkingUiHost ui;
    ScopedHost<UiHost> uiGuard{ui};
    Settings settings;
    Scene* scene = nullptr;
    std::unique_ptr<WaterCurtain> curtain;
};

TEST_F(CurtainDrawTest, AGreyedLayerKeepsTheTubeAndAWalkthroughTheRain)
{
    curtain = std::make_unique<WaterCurtain>();
    // A straight run of 120 in across the view, 300 in along the direction the camera looks.
    curtain->InitFromPoints({{-60, 0, 300}, {60, 0, 300}}, std::vector<int>(2, CurvePoint::Line), false, 96);
    curtain->AdvFlags |= Object::AdvAbsoluteElevation;
    curtain->SetStateBits(Object::StateSaved, true);
    curtain->spacing = 12;
    curtain->Rebuild();
    curtain->BuildWater();
    ASSERT_FALSE(curtain->rainVertices.empty());
    ASSERT_NE(curtain->GetModel(), nullptr);
    // The curtain is on another layer than the current one in all three cases, so
    // DisableInactiveLayers alone decides whether it is greyed.
    scene->layers.current = 0;
    curtain->Layer = 1;
    const struct
    {
        bool disable, walking;
        bool tube, rain;
        const char* why;
    } cases[] = {
        {false, false, true, true, "an ordinary frame"},
        {true, false, true, false, "another layer while those outside the current one are disabled"},
        {false, true, false, true, "during a walkthrough"},
    };
    for (const auto& c : cases) {
        settings.DisableInactiveLayers = c.disable;
        ui.walking = c.walking;
        Begin();
        // The queues must start empty, or the rain counted below could be left over from the case
        // before.
        int before = 0;
        for (Shader* s : m_device->shaders)
            if (s)
                for (ShaderItem* it = s->queued.head; it; it = it->next)
                    ++before;
        ASSERT_EQ(before, 0);
        if (!m_view->meshQueue.instancePool)
            m_view->meshQueue.instancePool = m_device->vertexPool;
        // The pass lives for one case only, so the current pass is set back to null before it goes
        // out of scope.
        ContextMeshDrawPass meshes;
        SetCurrentMeshDrawPass(&meshes);
        curtain->Draw();
        // The tube is judged by the mesh queue's count, read before the flush.
        EXPECT_EQ(m_view->meshQueue.itemCount > 0, c.tube) << c.why;
        FlushMeshQueue(m_view->meshQueue);
        SetCurrentMeshDrawPass(nullptr);
        // The cast picks out curtain items among whatever else is queued. The whole rain is
        // expected as one item, however many streams it has.
        int rainItems = 0;
        for (int slot = 0; slot < 256; ++slot)
            if (Shader* shader = m_device->GetShader(slot))
                for (ShaderItem* it = shader->queued.head; it; it = it->next)
                    rainItems += dynamic_cast<WaterCurtainItem*>(it) ? 1 : 0;
        EXPECT_EQ(rainItems, c.rain ? 1 : 0) << c.why;
        // Empties the shader queues for the next case's check for zero.
        FlushAll();
    }
}

} // namespace
