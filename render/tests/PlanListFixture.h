#pragma once

// A headless device with the full shader table and a plan render context over a small target,
// made current, for tests that look at what an object queues into the plan's lists: which
// child of the plan an item went to, in which list, and in what order the plan draws them.
#include "core/MathConst.h"
#include "core/Mat4.h"
#include "render/Camera.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/PlanShader.h"
#include "render/shaders/ShaderItem.h"
#include "render/tests/ProgramFolderFixture.h"

#include <gtest/gtest.h>

#include <memory>

class PlanListFixture : public ProgramFolderFixture
{
protected:
    // An item of the plan and its place in the order the plan draws its lists and their items.
    struct PlanListItem
    {
        const ShaderItem* item = nullptr;
        int list = -1;
        int position = -1;
    };

    // The plan looks straight down from eye (x, 1000, z).
    void SetUpPlan(float eyeX, float eyeZ)
    {
        ProgramFolderFixture::SetUp();
        CreateAllShaders();
        const int32_t size[2] = {64, 64};
        m_target.Create(size, nullptr, false);
        Mat4 projection;
        Mat4PerspectiveFov(projection, kPi / 2, 1, 1, 4000);
        m_camera.SetView({eyeX, 1000, eyeZ}, 0, kPi / 2);
        m_view = std::make_unique<RenderContext>(0, 1u, &m_target, nullptr, m_camera, projection, kPi / 2, 1, 4000,
                                                 0, nullptr, true);
        RenderContext::Activate(m_view.get());
        m_plan = dynamic_cast<PlanShader*>(m_device->GetShader(0));
        ASSERT_NE(m_plan, nullptr);
    }
    void TearDown() override
    {
        FlushShaders();
        RenderContext::Activate(nullptr);
        m_view.reset();
        m_target.Release();
        ProgramFolderFixture::TearDown();
    }
    // Every shader hands back what it holds: the plan's lists start empty again.
    void FlushShaders()
    {
        for (Shader* s : m_device->shaders)
            if (s)
                s->Flush();
    }
    // The first item of the plan's child, or none.
    PlanListItem FindPlanItem(int child) const
    {
        int position = 0;
        for (int list = 0; list < PlanShader::kListCount; ++list)
            for (const ShaderItem* it = m_plan->lists[list].head; it; it = it->next, ++position)
                if (it->childIndex == child)
                    return {it, list, position};
        return {};
    }

    RenderTarget m_target;
    Camera m_camera;
    std::unique_ptr<RenderContext> m_view;
    PlanShader* m_plan = nullptr;
};
