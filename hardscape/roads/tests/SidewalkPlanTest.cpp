// Sidewalks and curbs in the plan: each surface in its material's plan look, the joint decals
// only where no plan look hides them, and the strip outline, the expansion joints and the curb
// line in their plan line styles an inch over the strip; in 3D the built model as it is.
#include "core/Mat4.h"
#include "hardscape/roads/Curb.h"
#include "hardscape/roads/Sidewalk.h"
#include "hardscape/roads/tests/RoadDataFixture.h"
#include "objects/tests/FakeDesignHost.h"
#include "plan/dimensions/WideLine.h"
#include "render/ContextMeshDrawPass.h"
#include "render/DrawQueue.h"
#include "render/MeshQueue.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"
#include "render/shaders/MeshItem.h"
#include "render/tests/PlanListFixture.h"
#include "shape/Curve.h"
#include "shape/tests/PlanView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kOutlineColour = 0xFF0000FFu;
constexpr uint32_t kJointColour = 0xFF00FF00u;
constexpr uint32_t kCurbColour = 0xFFFF0000u;

// The mesh draws of one pass as the shaders would be handed them.
struct RecordedMeshes : MeshDrawPass
{
    struct Item : MeshItem
    {
        RecordedMeshes* owner = nullptr;
        void QueueInShader() override { owner->drawn.push_back(this); }
        void ReturnToPool() override {}
    };
    int32_t MapShaderSlot(int32_t slot) const override { return slot; }
    MeshItem* TakeItem(int32_t) override
    {
        items.push_back(std::make_unique<Item>());
        items.back()->owner = this;
        return items.back().get();
    }
    MeshQueue& Queue() override { return queue; }
    RecordedMeshes()
    {
        queue.upload = [](const void*, uint32_t) { return BufferRef{}; };
        SetCurrentMeshDrawPass(this);
    }
    ~RecordedMeshes() override { SetCurrentMeshDrawPass(nullptr); }

    MeshQueue queue;
    std::vector<std::unique_ptr<Item>> items;
    std::vector<MeshItem*> drawn;
};

// What one draw of an object queued: each mesh through its own material's shader (the 3D look)
// or through another (a plan look), and the plan lines by their colour.
struct Drawn
{
    std::vector<const ModelMesh*> ownLook, planLook;
    std::vector<DrawQueue::Item> lines;

    int Times(const std::vector<const ModelMesh*>& list, const ModelMesh* mesh) const
    {
        return int(std::count(list.begin(), list.end(), mesh));
    }
    std::vector<const DrawQueue::Item*> Lines(uint32_t colour) const
    {
        std::vector<const DrawQueue::Item*> out;
        for (const DrawQueue::Item& item : lines)
            if (item.colour == colour)
                out.push_back(&item);
        return out;
    }
};

// A closed square strip 300 on a side: with slabs of 120, expansion and false joints, and the
// decals of both on the walk and of the joints on the curb.
void Square(Sidewalk& walk)
{
    walk.Outline().SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {300, 0, 0}, {300, 0, 300}, {0, 0, 300}},
                                 std::vector<int>(4, CurvePoint::Line), true);
    walk.Outline().Rebuild(0, 0.0f);
}

class SidewalkPlan : public RoadDataFixture
{
protected:
    void SetUp() override
    {
        RoadDataFixture::SetUp();
        m_view = OnePixelPlanView(1.0f);
        ActivatePlanView(m_view);
    }
    void TearDown() override
    {
        ShapeViewState::Current() = ShapeViewState();
        RenderContext::Activate(nullptr);
        DrawQueue::Clear();
    }

    // The square with joints of both kinds and lines of three colours.
    static void Lay(Sidewalk& walk)
    {
        Square(walk);
        walk.SlabLength = 120;
        walk.JointType = 2;
        walk.JointLineStyle = {1, 0.5f, 1, kJointColour};
        walk.SidewalkMaterial.PlanLineStyle = {1, 2.0f, 1, kOutlineColour};
        walk.CurbMaterial.PlanLineStyle = {1, 1.0f, 1, kCurbColour};
    }

    Drawn Draw(Sidewalk& walk, int viewKind)
    {
        m_view.viewKind = viewKind;
        ShapeViewState::Current().viewKind = viewKind;
        DrawQueue::Clear();
        Drawn out;
        {
            RecordedMeshes meshes;
            walk.Draw();
            FlushMeshQueue(meshes.queue);
            for (const MeshItem* item : meshes.drawn)
                (item->shaderSlot == item->mesh->material.GetShader() ? out.ownLook : out.planLook)
                    .push_back(item->mesh);
        }
        for (const DrawQueue::Item& item : DrawQueue::Items())
            if (item.kind == DrawQueue::Kind::WideLine)
                out.lines.push_back(item);
        return out;
    }

    static std::vector<const ModelMesh*> MeshesOfType(const Sidewalk& walk, int type)
    {
        std::vector<ModelMesh*> all;
        walk.GetModel()->Root()->CollectMeshes(all, true, 0);
        std::vector<const ModelMesh*> out;
        for (const ModelMesh* mesh : all)
            if (int(mesh->material.type) == type)
                out.push_back(mesh);
        return out;
    }

    RenderContext m_view;
};

} // namespace

TEST_F(SidewalkPlan, SurfacesDecalsAndLinesByThePlanLooks)
{
    TextureLoadingDesignHost textures(AnyTexture);
    ScopedHost<DesignHost> guard(textures);
    const struct Case
    {
        bool curb;
        bool walkLook;
        int walkLineType;
        bool curbLook;
        bool outline;          // the strip outline in the walk's plan line style
        uint32_t jointColour;  // the expansion joints' lines, 0 for none
        bool curbLine;         // the curb line in the curb's plan line style
        bool walkDecals, curbDecals;
    } cases[] = {
        {false, true, 1, false, true, kJointColour, false, false, false},
        {false, true, 0, false, false, 0, false, false, false},
        {false, false, 1, false, false, 0, false, true, true},
        {false, false, 1, true, false, 0, true, true, false},
        {false, true, 1, true, true, kJointColour, true, false, false},
        {true, false, 1, true, false, kCurbColour, true, false, false},
        {true, true, 1, false, true, kJointColour, false, false, true},
        {true, false, 1, false, false, 0, false, false, true},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Sidewalk> walk = c.curb ? std::make_unique<Curb>() : std::make_unique<Sidewalk>();
        Lay(*walk);
        walk->SidewalkMaterial.CustomView = c.walkLook;
        walk->SidewalkMaterial.PlanLineStyle.type = c.walkLineType;
        walk->CurbMaterial.CustomView = c.curbLook;
        walk->BuildMesh();
        const auto where = testing::Message() << "curb " << c.curb << " walk look " << c.walkLook << " type "
                                              << c.walkLineType << " curb look " << c.curbLook;
        // Slabs 6 high on level ground: the lines lie at 7.
        ASSERT_NEAR(walk->PeakHeight, 6.0f, 1e-3f) << where;
        const auto curbs = MeshesOfType(*walk, Sidewalk::kCurbSurface);
        const auto walks = MeshesOfType(*walk, Sidewalk::kWalkSurface);
        const auto walkDecals = MeshesOfType(*walk, Sidewalk::kWalkJointDecal);
        const auto curbDecals = MeshesOfType(*walk, Sidewalk::kCurbJointDecal);
        ASSERT_FALSE(curbs.empty()) << where;
        ASSERT_EQ(walks.empty(), c.curb) << where;
        ASSERT_EQ(walkDecals.size(), c.curb ? 0u : 2u) << where; // expansion and false joints
        ASSERT_EQ(curbDecals.size(), 1u) << where;
        int expansion = 0;
        for (const auto& joint : walk->JointLines)
            expansion += joint->falseJoint ? 0 : 1;
        ASSERT_GT(expansion, 0) << where;
        ASSERT_LT(size_t(expansion), walk->JointLines.size()) << where << ": false joints too";

        const Drawn plan = Draw(*walk, 0);
        for (const auto* surfaces : {&curbs, &walks})
            for (const ModelMesh* mesh : *surfaces) {
                EXPECT_EQ(plan.Times(plan.planLook, mesh), 1) << where;
                EXPECT_EQ(plan.Times(plan.ownLook, mesh), 0) << where << ": the 3D model in the plan";
            }
        for (const ModelMesh* mesh : walkDecals)
            EXPECT_EQ(plan.Times(plan.ownLook, mesh), c.walkDecals ? 1 : 0) << where;
        for (const ModelMesh* mesh : curbDecals)
            EXPECT_EQ(plan.Times(plan.ownLook, mesh), c.curbDecals ? 1 : 0) << where;

        const auto outline = plan.Lines(kOutlineColour);
        const auto joints = plan.Lines(kJointColour);
        const auto curbStyled = plan.Lines(kCurbColour);
        EXPECT_EQ(outline.size(), c.outline ? 1u : 0u) << where;
        const int jointCount = c.jointColour ? expansion : 0;
        EXPECT_EQ(int(joints.size()), c.jointColour == kJointColour ? jointCount : 0) << where;
        EXPECT_EQ(int(curbStyled.size()), (c.jointColour == kCurbColour ? jointCount : 0) + (c.curbLine ? 1 : 0))
            << where;
        for (const DrawQueue::Item& line : plan.lines)
            for (const Vec3& p : line.points)
                EXPECT_NEAR(p.y, 7.0f, 1e-3f) << where;
        if (c.outline && !joints.empty()) {
            EXPECT_LT(outline[0], joints[0]) << where << ": the outline first, then the joints";
        }

        // Only expansion joints have lines; each keeps the one it was first drawn with until
        // the next build.
        std::vector<const WideLine*> kept;
        for (const auto& joint : walk->JointLines) {
            EXPECT_EQ(joint->planLine != nullptr, c.jointColour != 0 && !joint->falseJoint) << where;
            kept.push_back(joint->planLine.get());
        }
        Draw(*walk, 0);
        for (size_t k = 0; k < kept.size(); ++k)
            EXPECT_EQ(walk->JointLines[k]->planLine.get(), kept[k]) << where;

        // In 3D the model is drawn as it is built, decals included, and no plan line.
        const Drawn model = Draw(*walk, 1);
        for (const auto* meshes : {&curbs, &walks, &walkDecals, &curbDecals})
            for (const ModelMesh* mesh : *meshes)
                EXPECT_EQ(model.Times(model.ownLook, mesh), 1) << where;
        EXPECT_TRUE(model.planLook.empty()) << where;
        EXPECT_TRUE(model.lines.empty()) << where;
    }
}

namespace {

// The plan of a device: what the plan's lists hold, in the order it draws them.
class SidewalkPlanOrder : public PlanListFixture
{
protected:
    void SetUp() override
    {
        UseRoadData();
        SetUpPlan(150, 150);
    }
    // The places of the mesh's items in the plan's drawing order.
    std::vector<int> PlacesOf(const std::vector<const ModelMesh*>& meshes) const
    {
        std::vector<int> places;
        int position = 0;
        for (int list = 0; list < PlanShader::kListCount; ++list)
            for (const ShaderItem* it = m_plan->lists[list].head; it; it = it->next, ++position)
                if (it->IsMeshItem() &&
                    std::count(meshes.begin(), meshes.end(), static_cast<const MeshItem*>(it)->mesh))
                    places.push_back(position);
        return places;
    }
};

} // namespace

// The joint decals lie on the slabs: the plan draws them after the surfaces, or the slabs would
// hide them.
TEST_F(SidewalkPlanOrder, JointDecalsOverTheSlabs)
{
    TextureLoadingDesignHost textures(AnyTexture);
    ScopedHost<DesignHost> guard(textures);
    Sidewalk walk;
    Square(walk);
    walk.BuildMesh();
    std::vector<ModelMesh*> all;
    walk.GetModel()->Root()->CollectMeshes(all, true, 0);
    std::vector<const ModelMesh*> surfaces, decals;
    for (const ModelMesh* mesh : all) {
        const int type = int(mesh->material.type);
        (type == Sidewalk::kWalkSurface || type == Sidewalk::kCurbSurface ? surfaces : decals).push_back(mesh);
    }
    ASSERT_FALSE(decals.empty());

    FlushShaders();
    if (!m_view->meshQueue.instancePool)
        m_view->meshQueue.instancePool = m_device->vertexPool;
    ContextMeshDrawPass meshes;
    SetCurrentMeshDrawPass(&meshes);
    walk.Draw();
    FlushMeshQueue(m_view->meshQueue);
    SetCurrentMeshDrawPass(nullptr);

    const std::vector<int> slabs = PlacesOf(surfaces), marks = PlacesOf(decals);
    ASSERT_EQ(slabs.size(), surfaces.size());
    ASSERT_EQ(marks.size(), decals.size());
    EXPECT_LT(*std::max_element(slabs.begin(), slabs.end()), *std::min_element(marks.begin(), marks.end()));
}
