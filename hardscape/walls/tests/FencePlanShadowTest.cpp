// A board fence's drop shadow in the plan: its model's boards and posts darken the ground on the
// side the shadows fall to, only while its advanced property asks for it.
#include "app/App.h"
#include "hardscape/walls/Fence.h"
#include "objects/Object.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/PlanShadows.h"
#include "render/tests/PlanShadowView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Level ground at 0; the models and textures come from the program's managers, which go
// before the device with what they hold.
struct ProgramModelsOnLevelGround : FakeDesignHost
{
    Texture* LoadTexture(const std::wstring& path, uint32_t flags) override { return App::LoadTexture(path, flags); }
    Model* LoadModel(const std::wstring& path) override { return App::LoadModel(path); }
    Model* LoadModelCopy(const std::wstring& path) override { return App::LoadModelCopy(path); }
    Model* CreateModel(const std::wstring& prefix) override { return App::CreateModel(prefix); }
    bool SurfaceIsLevel(int) override { return false; }
    bool SurfaceHeight(float, float, int, float& y) override
    {
        y = 0.0f;
        return true;
    }
};

class FencePlanShadowTest : public PlanShadowView
{
protected:
    ProgramModelsOnLevelGround design;
    ScopedHost<DesignHost> guard{design};

    void SetUp() override
    {
        SetUpPlan(256);
        // The fence styles and models, from the program's data, in the test's program folder.
        std::filesystem::copy(ShaderSourceFolder() / ".." / "deck_fence",
                              Home().Path() / "data" / "deck_fence",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        // Its models come from the program's managers, gone with them before the device.
        App::CreateResourceManagers();
        Fence::InitDefaultProps();
        // Across the view along z, under the eye; its shadow falls 24 in along +x.
        m_fence = std::make_unique<Fence>();
        m_fence->InitFromPoints({{0, 0, -80}, {0, 0, 80}});
        m_fence->Rebuild();
        m_fence->AdvFlags |= Object::AdvCustomShadowOffset;
        m_fence->PlanShadowOffset = 24;
    }
    void TearDown() override
    {
        // The model's buffers go back to the device before it is released.
        m_fence.reset();
        App::DestroyResourceManagers();
        PlanShadowView::TearDown();
    }

    std::unique_ptr<Fence> m_fence;
};

TEST_F(FencePlanShadowTest, TheFenceDarkensTheGroundOnTheShadowSideOnlyWhenAsked)
{
    ASSERT_TRUE(m_fence->HasState(Object::StatePlanShadow));
    ASSERT_NE(m_fence->GetFenceModel(), nullptr);
    const std::vector<Object*> objects = {m_fence.get()};
    {
        PlanShadows shadows;
        const std::vector<uint32_t> pixels = RenderShadows(shadows, objects);
        ASSERT_FALSE(pixels.empty());
        EXPECT_LT(ShadowAt(shadows, pixels, 28, 20), 200) << "beside the fence along +x";
        EXPECT_EQ(ShadowAt(shadows, pixels, -28, 20), 255) << "nothing on the other side";
    }
    m_fence->AdvFlags &= ~uint32_t(Object::AdvPlanShadow);
    PlanShadows shadows;
    const std::vector<uint32_t> pixels = RenderShadows(shadows, objects);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(ShadowAt(shadows, pixels, 28, 20), 255);
}

} // namespace
