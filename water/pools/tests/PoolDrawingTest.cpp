// A pool drawn: in the plan, with a plan look of its own the finish fills the floor in that look,
// over the floor mesh that it replaces; in 3D its glass walls show the water's caustic light.
#include "core/MathConst.h"
#include "core/Mat4.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Camera.h"
#include "render/ContextMeshDrawPass.h"
#include "render/MeshQueue.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/CausticsMeshShader.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/PlanShader.h"
#include "render/shaders/PlanShapeShader.h"
#include "render/shaders/ShaderItem.h"
#include "render/tests/ProgramFolderFixture.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "terrain/Terrain.h"
#include "water/pools/Pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The plan numbers its children from slot 82: the shape fills are this one.
constexpr int kPoolDrawingFillChild = PlanShapeShader::kSlot - 82;

// Walks every list of the plan shader and counts the items queued for the fill child. It sees only
// what is still waiting, so it must run after drawing and before the shaders are flushed.
int PoolDrawingFills(const PlanShader& plan)
{
    int n = 0;
    for (int list = 0; list < PlanShader::kListCount; ++list)
        for (const ShaderItem* it = plan.lists[list].head; it; it = it->next)
            n += it->childIndex == kPoolDrawingFillChild ? 1 : 0;
    return n;
}

// Sets up a 64 x 64 target and an active plan context, so that a pool can be drawn and the shader
// queues inspected without comparing pixels.
class PoolDrawing : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        // The shaders must exist before GetShader is asked for the plan shader below.
        CreateAllShaders();
        const int32_t size[2] = {64, 64};
        m_target.Create(size, nullptr, false);
        Mat4 projection;
        Mat4PerspectiveFov(projection, kPi / 2, 1, 1, 4000);
        // The camera stands 1000 above (120, 240), the middle of the 240 x 480 pools drawn here,
        // well within the far distance of 4000.
        m_camera.SetView({120, 1000, 240}, 0, kPi / 2);
        m_view = std::make_unique<RenderContext>(0, 1u, &m_target, nullptr, m_camera, projection, kPi / 2, 1, 4000,
                                                 0, nullptr, true);
        RenderContext::Activate(m_view.get());
        m_plan = dynamic_cast<PlanShader*>(m_device->GetShader(0));
        ASSERT_NE(m_plan, nullptr);
        terrain.SetLotSize(2400, 2400);
    }
    void TearDown() override
    {
        // The queues are emptied while the context is still active and its target still exists.
        Flush();
        RenderContext::Activate(nullptr);
        m_view.reset();
        m_target.Release();
        ProgramFolderFixture::TearDown();
    }
    void Flush()
    {
        for (Shader* s : m_device->shaders)
            if (s)
                s->Flush();
    }
    // Flushes first, so that the count covers this one Draw. The mesh pass is a local object, so
    // it is current only while the pool draws and the mesh queue is flushed, and is cleared before
    // it goes out of scope.
    int FillsDrawn(Pool& pool)
    {
        Flush();
        // A queue without an instance pool borrows the device's.
        if (!m_view->meshQueue.instancePool)
            m_view->meshQueue.instancePool = m_device->vertexPool;
        ContextMeshDrawPass meshes;
        SetCurrentMeshDrawPass(&meshes);
        pool.Draw();
        FlushMeshQueue(m_view->meshQueue);
        SetCurrentMeshDrawPass(nullptr);
        return PoolDrawingFills(*m_plan);
    }

    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    Terrain terrain;
    RenderTarget m_target;
    Camera m_camera;
    std::unique_ptr<RenderContext> m_view;
    // Belongs to the device; the fixture only looks into its lists.
    PlanShader* m_plan = nullptr;
};

} // namespace

TEST_F(PoolDrawing, AFinishWithAPlanLookOfItsOwnFillsTheFloorInIt)
{
    Pool pool;
    Shape drawn;
    drawn.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {240, 0, 0}, {240, 0, 480}, {0, 0, 480}}, {0, 0, 0, 0}, true);
    pool.AssignShape(drawn, 0, nullptr);
    // The pool is in no scene, so the test runs both build steps itself, with the pool alone in
    // the overlap list.
    pool.Rebuild();
    pool.BuildWithOverlaps({&pool});
    ASSERT_NE(pool.GetModel(), nullptr);
    EXPECT_EQ(FillsDrawn(pool), 0) << "the 3D look: the floor mesh alone";

    pool.finishMaterial.CustomView = true;
    pool.finishMaterial.planMaterial.texture = L"data\\region\\paver222.jpg";
    // The material was changed directly, so the pool is marked as changed before it is built
    // again.
    pool.MarkChanged(1);
    pool.Rebuild();
    pool.BuildWithOverlaps({&pool});
    EXPECT_EQ(FillsDrawn(pool), 1) << "its own plan look: one fill over the floor";
}

TEST_F(PoolDrawing, GlassWallsQueueCausticsOnlyWhereTheWaterMovesEnough)
{
    Pool pool;
    Shape drawn;
    drawn.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {240, 0, 0}, {240, 0, 480}, {0, 0, 480}}, {0, 0, 0, 0}, true);
    pool.AssignShape(drawn, 0, nullptr);
    // One glass wall, the far short edge.
    pool.Outline().curves[0]->points[2].data[1] = 5;
    // The edge value has to be set before this build. Point 2 is (240, 0, 480), so its edge runs
    // to (0, 0, 480) and is 240 long.
    pool.Rebuild();
    pool.BuildWithOverlaps({&pool});
    // With no glass meshes the queued cases would compare 0 with 0 and prove nothing.
    ASSERT_FALSE(pool.glassMeshes.empty());
    Mat4 projection;
    Mat4PerspectiveFov(projection, kPi / 2, 1, 1, 4000);
    // Same target, camera and projection as the plan context, but with 1 as the first argument
    // where that one has 0.
    RenderContext view3d(1, 1u, &m_target, nullptr, m_camera, projection, kPi / 2, 1, 4000, 0, nullptr, true);
    RenderContext::Activate(&view3d);
    auto* caustics = static_cast<CausticsMeshShader*>(m_device->GetShader(52));
    ASSERT_NE(caustics, nullptr);
    // Effects 0 and 1 queue nothing, 2 and 5 do, and 9 shows that a larger number doesn't by
    // itself bring caustics.
    const struct
    {
        int effect;
        bool queued;
    } cases[] = {{0, false}, {1, false}, {2, true}, {5, true}, {9, false}};
    for (const auto& c : cases) {
        // Without this, the items of effect 2 would still be queued when effect 5 is counted.
        Flush();
        pool.WaterEffect = c.effect;
        pool.Draw();
        int items = 0;
        for (const ShaderItem* it = caustics->queued.head; it; it = it->next)
            ++items;
        // One item is expected per glass mesh, not one per pool.
        EXPECT_EQ(items, c.queued ? int(pool.glassMeshes.size()) : 0) << "effect " << c.effect;
    }
    Flush();
    // view3d is local, so the fixture's context is made active again before it is destroyed.
    RenderContext::Activate(m_view.get());
}
