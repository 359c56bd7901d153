// Fence gates in a design: the keys a gate writes, its host link read back through the
// stream's map, and a gate whose fence was not read with it.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "document/ObjectList.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/buildings/HostLink.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/FenceGate.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Texture.h"
#include "app/App.h"
#include "core/TextCompare.h"
#include "core/MeshBuild.h"
#include "core/PickQuery.h"
#include "render/Model.h"
#include "render/ModelMeshes.h"
#include "render/Part.h"
#include "render/SceneRenderer.h"
#include "hardscape/walls/tests/GatePicks.h"
#include "render/tests/ForwardView.h"
#include "shape/tests/PlanView.h"
#include "shape/ShapeViewState.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

class FenceGateTest : public DesignFixture
{
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        SetProgramFolder(FromNativePath(source));
        SuperFileMgr::Create();
        Fence::InitDefaultProps();
    }
    Fence* NewFence(const std::vector<Vec3>& points)
    {
        auto* fence = static_cast<Fence*>(App::CreateControl(Fence::kClassId));
        fence->InitFromPoints(points);
        scene->AddObject(fence);
        return fence;
    }
    // A gate hung at the fraction of the fence's first segment.
    FenceGate* NewGate(Fence* fence, float dist)
    {
        auto* gate = static_cast<FenceGate*>(App::CreateControl(FenceGate::kClassId));
        scene->AddObject(gate);
        HostLink link;
        FindFencePoint(*fence, {0, 0, 0}, &link, nullptr, nullptr);
        link.ID = fence->GetShape()->curves[0]->points[0].id;
        link.Dist = dist;
        gate->AttachToFence(link);
        return gate;
    }
    static std::vector<std::wstring> Keys(const std::wstring& text)
    {
        std::vector<std::wstring> keys;
        std::wistringstream lines(text);
        for (std::wstring line; std::getline(lines, line);)
            keys.push_back(line.substr(0, line.find(L'=')));
        return keys;
    }
    template <class T> static T* First(const std::vector<Object*>& objects)
    {
        for (Object* o : objects)
            if (o->ClassId() == T::kClassId)
                return static_cast<T*>(o);
        return nullptr;
    }

};

TEST_F(FenceGateTest, HostLinkTakesTheHandleOfTheObjectReadFromIt)
{
    Fence* fence = NewFence({{0, 0, 0}, {96, 0, 0}});
    struct Case
    {
        const wchar_t* text;
        bool mapped; // the stored handle (5, 6) names the fence in the stream's map
        ObjectHandle host;
        int id;
        float dist;
    } cases[] = {
        {L"Index=5\r\nMagic=6\r\nID=3\r\nDist=0.25\r\n", true, fence->Handle(), 3, 0.25f},
        {L"Index=5\r\nMagic=6\r\nID=3\r\nDist=0.25\r\n", false, kNoHandle, 3, 0.25f},
        {L"Index=5\r\nMagic=7\r\nID=3\r\nDist=0.25\r\n", true, kNoHandle, 3, 0.25f},  // Magic differs
        {L"Other=1\r\n", true, kNoHandle, 0, 0.0f},                                    // nothing stored
        {L"Index=5\r\nMagic=6\r\nID=2\r\nDist=7\r\n", true, fence->Handle(), 2, 1.0f}, // a fraction
    };
    for (const Case& c : cases) {
        PersistStream in{std::wstring_view(c.text)};
        if (c.mapped)
            in.ObjectMap()[ObjectHandle{5, 6}] = fence;
        HostLink link;
        link.ID = 99;
        link.Dist = 0.5f;
        HostLink::Load(link, in);
        EXPECT_EQ((ObjectHandle{link.Index, link.Magic}), c.host) << c.text;
        EXPECT_EQ(link.ID, c.id) << c.text;
        EXPECT_FLOAT_EQ(link.Dist, c.dist) << c.text;
    }
}

TEST_F(FenceGateTest, AGateWritesItsPathBeforeItsPlacementAndItsLinkLast)
{
    Fence* fence = NewFence({{0, 0, 0}, {96, 0, 0}});
    FenceGate* gate = NewGate(fence, 0.5f);
    gate->ModelPath = L"data\\deck_fence\\gate\\gate10.bfm";
    PersistStream out;
    gate->Save(out);
    EXPECT_EQ(Keys(out.Text()),
              (std::vector<std::wstring>{L"Index", L"Magic", L"Layer", L"AdvFlags", L"PlanShadowOffset", L"Path",
                                         L"Xform", L"Width", L"OpenAngle", L"SwitchHingeSide", L"Index", L"Magic",
                                         L"ID", L"Dist"}));
}

TEST_F(FenceGateTest, ReopenedGatesHangOnTheirFenceAtTheirPlace)
{
    Fence* fence = NewFence({{0, 0, 0}, {96, 0, 0}, {96, 0, 96}});
    FenceGate* gate = NewGate(fence, 0.5f);
    gate->OpenAngle = 30;
    gate->SwitchHingeSide = true;
    ASSERT_EQ(gate->GetHostLink(), fence->Handle());
    PersistStream out;
    scene->GetObjectList().Save(out);
    const std::vector<Object*> loaded = LoadIntoNewDesign(out.Text());
    auto* readFence = First<Fence>(loaded);
    auto* readGate = First<FenceGate>(loaded);
    ASSERT_TRUE(readFence && readGate);
    EXPECT_EQ(readGate->GetHostLink(), readFence->Handle());
    EXPECT_EQ((ObjectHandle{readGate->hostLink.Index, readGate->hostLink.Magic}), readFence->Handle());
    EXPECT_EQ(readGate->hostLink.ID, readFence->GetShape()->curves[0]->points[0].id);
    EXPECT_FLOAT_EQ(readGate->hostLink.Dist, 0.5f);
    EXPECT_FLOAT_EQ(readGate->OpenAngle, 30.0f);
    EXPECT_TRUE(readGate->SwitchHingeSide);
    EXPECT_EQ(readFence->Gates, std::vector<ObjectHandle>{readGate->Handle()});
    // The gate stands 48 inches along the first segment.
    EXPECT_NEAR(readGate->GetTransform().m[12], 48.0f, 1e-3f);
}

TEST_F(FenceGateTest, AGateReadWithoutItsFenceGoesToTheNearestFenceOrStaysDetached)
{
    // The design the gate is read into: two fences, the second nearer the gate's place (x 48,
    // z 100), one hidden fence nearer still.
    Fence* far = NewFence({{0, 0, 0}, {96, 0, 0}});
    Fence* near = NewFence({{0, 0, 90}, {96, 0, 90}});
    Fence* hidden = NewFence({{0, 0, 99}, {96, 0, 99}});
    hidden->SetStateBits(Object::StateHidden, true);
    (void)far;
    const std::wstring gate = L"[Class]=FenceGate\r\nIndex=40\r\nMagic=41\r\nIndex=30\r\nMagic=31\r\nLayer=0\r\n"
                              L"Path=data\\deck_fence\\gate\\gate10.bfm\r\n"
                              L"Xform=1,0,0,0,0,1,0,0,0,0,1,0,48,0,100,1\r\nWidth=36\r\n"
                              L"Index=30\r\nMagic=31\r\nID=1\r\nDist=0.5\r\n";
    const std::wstring text = L"Other=1\r\n[SceneObjects]=0\r\n" + gate + L"[Class]=END_OBJECTS\r\nFilterCount=0\r\n";
    PersistStream in{std::wstring_view(text)};
    std::vector<Object*> loaded = scene->GetObjectList().Load(in);
    auto* read = First<FenceGate>(loaded);
    ASSERT_NE(read, nullptr) << "a gate without its fence is kept";
    EXPECT_EQ(read->GetHostLink(), near->Handle());
    EXPECT_EQ((ObjectHandle{read->hostLink.Index, read->hostLink.Magic}), near->Handle());
    EXPECT_EQ(near->Gates, std::vector<ObjectHandle>{read->Handle()});
    EXPECT_NEAR(read->GetTransform().m[14], 90.0f, 1e-3f);

    // A design without fences: detached, where it was.
    const std::vector<Object*> alone = LoadIntoNewDesign(text);
    auto* lone = First<FenceGate>(alone);
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(lone->GetHostLink(), kNoHandle);
    EXPECT_EQ(lone->hostLink.Index, -1);
    EXPECT_NEAR(lone->GetTransform().m[12], 48.0f, 1e-3f);
    EXPECT_NEAR(lone->GetTransform().m[14], 100.0f, 1e-3f);
}

// A square of side 4 lying flat at height y, centred on (x, z).
ModelMesh* Leaf(float x, float y, float z)
{
    const std::vector<MeshVertex> v = {{{x - 2, y, z - 2}, {0, 1, 0}, 0, 0},
                                       {{x - 2, y, z + 2}, {0, 1, 0}, 0, 1},
                                       {{x + 2, y, z + 2}, {0, 1, 0}, 1, 1},
                                       {{x + 2, y, z - 2}, {0, 1, 0}, 1, 0}};
    return CreateModelMesh(Material(), {0, 1, 2, 0, 2, 3}, v, false);
}

TEST_F(FenceGateTest, APointPickTakesAnUnlockedGateByItsBoundsAndEveryOtherPickByItsParts)
{
    // A gate 100 ahead of the eye whose model is two squares, one at x -16 on the ground and
    // one at x 16 at height 60: bounds x -18..18, y 0..60, z 98..102 in the world, middle
    // (0, 30, 100). The ray from the eye through the middle passes between the squares.
    auto* gate = static_cast<FenceGate*>(App::CreateControl(FenceGate::kClassId));
    scene->AddObject(gate);
    Mat4 place = kIdentityMatrix;
    place.m[14] = 100;
    gate->SetTransform(place);
    PickQuery none;
    PickQuery::Init(none, {0, 0, 0}, {0, 60, 200}, 0, nullptr, nullptr, nullptr, 1);
    gate->IntersectRay(none);
    EXPECT_FALSE(none.Hit) << "no model, nothing to hit";

    auto model = std::make_unique<Model>(L"gate");
    model->ResetParts();
    model->Root()->AddMeshes({Leaf(-16, 0, 0), Leaf(16, 60, 0)});
    gate->GateModel.Reset(model.get());
    gate->SetTransform(place);
    RenderContext view = ForwardView();
    ShapeViewState::Current().view = &view;

    struct Case
    {
        const char* what;
        bool locked;
        int mode;
        Vec3 start, end;
        bool hit;
        Vec3 point;
    };
    const Case cases[] = {
        {"a point pick of an unlocked gate", false, 1, {0, 0, 0}, {0, 60, 200}, true, {0, 30, 100}},
        {"a point pick of a locked gate", true, 1, {0, 0, 0}, {0, 60, 200}, false, {}},
        {"a ground probe", false, 2, {0, 0, 0}, {0, 60, 200}, false, {}},
        {"a ground probe onto the raised square", false, 2, {16, 100, 100}, {16, -100, 100}, true, {16, 60, 100}},
        {"a point pick of a locked gate onto the raised square", true, 1, {16, 100, 100}, {16, -100, 100}, true,
         {16, 60, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gate->SetStateBits(Object::StateLocked, c.locked);
        PickQuery q;
        PickQuery::Init(q, c.start, c.end, 0, nullptr, nullptr, nullptr, c.mode);
        gate->IntersectRay(q);
        ASSERT_EQ(q.Hit, c.hit);
        if (!c.hit)
            continue;
        EXPECT_EQ(q.HitObject, gate);
        EXPECT_NEAR(q.HitPoint.x, c.point.x, 1e-3f);
        EXPECT_NEAR(q.HitPoint.y, c.point.y, 1e-3f);
        EXPECT_NEAR(q.HitPoint.z, c.point.z, 1e-3f);
        EXPECT_NEAR(q.HitDist, std::sqrt(LengthSq(c.point - c.start)), 1e-3f);
    }
    ShapeViewState::Current().view = nullptr;
    gate->GateModel.Reset();
}

TEST_F(FenceGateTest, AModelWithoutBothLeavesHangsWholeUnderANewRoot)
{
    auto* gate = static_cast<FenceGate*>(App::CreateControl(FenceGate::kClassId));
    scene->AddObject(gate);
    gate->Width = 0;
    Mat4 place = kIdentityMatrix;
    place.m[12] = 40;
    gate->SetTransform(place);
    // No such file: the copy is the default model, a single leaf.
    gate->SetModel(L"data\\deck_fence\\gate\\no such gate.bfm");
    Model* model = gate->GetGateModel();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->Root(), nullptr);
    EXPECT_EQ(model->Root()->name, L"");
    ASSERT_EQ(model->Root()->children.Count(), 1);
    EXPECT_EQ(model->Root()->children[0]->name, L"$GateRootPart");
    EXPECT_FALSE(gate->IsDouble);
    EXPECT_GE(gate->NaturalWidth, 1.0f);
    EXPECT_FLOAT_EQ(gate->Width, gate->NaturalWidth);
    // The new root stands where the gate stands.
    EXPECT_FLOAT_EQ(model->Root()->local.m[12], 40.0f);
    std::vector<Model*> models;
    gate->GetModels(models);
    EXPECT_EQ(models, std::vector<Model*>{model});
}

} // namespace

// In the plan a selected or highlighted gate outlines the rectangle its model covers on
// screen; the move tool offers a gate none of its handles, whatever the kind.
TEST_F(FenceGateTest, APlanGateOutlinesItsModelsRectangleAndTakesNoMoveHandles)
{
    auto* gate = static_cast<FenceGate*>(App::CreateControl(FenceGate::kClassId));
    scene->AddObject(gate);
    for (int kind = 0; kind <= 4; ++kind)
        EXPECT_FALSE(gate->AllowsMoveMode(kind)) << kind;

    // The model of the pick test above, 100 ahead: bounds x -18..18, y 0..60, z 98..102. Seen
    // at 90 degrees over 100 pixels, x spans 50 -+ 18 x 50 / 98, y runs from 50 - 60 x 50 / 98
    // down to 50.
    auto model = std::make_unique<Model>(L"gate");
    model->ResetParts();
    model->Root()->AddMeshes({Leaf(-16, 0, 0), Leaf(16, 60, 0)});
    gate->GateModel.Reset(model.get());
    Mat4 place = kIdentityMatrix;
    place.m[14] = 100;
    gate->SetTransform(place);
    RenderContext view = ForwardView();
    view.viewKind = 0;
    view.purpose = 1;
    ShapeViewState::Current().view = &view;
    RenderContext::Activate(&view);
    struct Case
    {
        const char* what;
        bool selected, highlighted;
        int outlines, flag;
    };
    for (const Case& c : {Case{"neither", false, false, 0, 0}, Case{"selected", true, false, 1, 0},
                          Case{"highlighted", false, true, 1, 1}}) {
        SCOPED_TRACE(c.what);
        gate->SetStateBits(Object::StateSelected, c.selected);
        gate->SetStateBits(Object::StateHighlighted, c.highlighted);
        GetSceneRenderer().records.clear();
        gate->Draw();
        int outlines = 0;
        for (const SceneRenderer::Record& r : GetSceneRenderer().records) {
            if (r.call != SceneRenderer::Call::RectOutline)
                continue;
            ++outlines;
            EXPECT_EQ(r.flag, c.flag);
            EXPECT_NEAR(r.rect.minX, 50 - 18 * 50 / 98.0f, 1.0f);
            EXPECT_NEAR(r.rect.maxX, 50 + 18 * 50 / 98.0f, 1.0f);
            EXPECT_NEAR(r.rect.minY, 50 - 60 * 50 / 98.0f, 1.0f);
            EXPECT_NEAR(r.rect.maxY, 50, 1.0f);
        }
        EXPECT_EQ(outlines, c.outlines);
    }
    // Only the plan shows it.
    view.viewKind = 2;
    GetSceneRenderer().records.clear();
    gate->Draw();
    for (const SceneRenderer::Record& r : GetSceneRenderer().records)
        EXPECT_NE(r.call, SceneRenderer::Call::RectOutline);
    RenderContext::Activate(nullptr);
    ShapeViewState::Current().view = nullptr;
    gate->GateModel.Reset();
}

namespace {

// Every picture loads, except the fence's own.
struct FencePictureMissing : FakeDesignHost
{
    explicit FencePictureMissing(Scene* open) : open(open) {}
    Scene* OpenDesign() override { return open; }
    Texture* LoadTexture(const std::wstring& path, uint32_t) override
    {
        if (path.find(L"missing") != std::wstring::npos)
            return nullptr;
        // Pictures named as asked, alive as long as the objects that hold them.
        static std::vector<std::unique_ptr<Texture>> loaded;
        loaded.push_back(std::make_unique<Texture>(path, 0));
        return loaded.back().get();
    }
    Scene* open;
};

} // namespace

// A fence whose picture cannot be loaded still dresses its gate: in the plain white picture.
TEST_F(FenceGateTest, AGateOfAFenceWithoutAPictureWearsThePlainWhiteOne)
{
    Fence* fence = NewFence({{0, 0, 0}, {96, 0, 0}});
    FenceGate* gate = NewGate(fence, 0.5f);
    gate->SetModel(FenceGate::kDefaultModel);
    FencePictureMissing design(scene);
    ScopedHost<DesignHost> guard(design);
    fence->SetProperty(21, L"data\\deck_fence\\missing.jpg");  // the texture row
    ASSERT_EQ(fence->GetTexture(), nullptr);
    gate->Rebuild();
    Model* model = gate->GetGateModel();
    ASSERT_TRUE(model && model->Root());
    std::vector<ModelMesh*> meshes;
    model->Root()->CollectMeshes(meshes, true, 0);
    ASSERT_FALSE(meshes.empty());
    for (ModelMesh* mesh : meshes) {
        const Texture* texture = mesh->material.GetColorTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(EqualNoCase(texture->name, L"data\\default\\default_white.dds"));
    }
}

// A click on a gate from straight above takes the gate, not the fence that hosts it: in a
// perspective looking down, and in the plan, where a gate is a sliver a pixel or two across, also
// a few pixels off it. Beside the opening the fence is taken.
TEST_F(FenceGateTest, AClickFromAboveOnAGateTakesTheGate)
{
    Fence* fence = NewFence({{0, 0, 0}, {192, 0, 0}});
    FenceGate* gate = NewGate(fence, 0.5f);
    gate->SetModel(FenceGate::kDefaultModel);
    const Box3 box = BuildFenceAndGate(*fence, *gate);
    ASSERT_FALSE(Box3IsEmpty(box));
    const Vec3 middle = Box3Center(box);
    RenderContext down = ViewFrom({middle.x, 1000, middle.z}, {middle.x, 0, middle.z}, {0, 0, 1}, 2000);
    down.viewKind = 2;
    RenderContext plan = PlanViewFromAbove(middle, 4.0f);
    plan.viewKind = 0;
    for (RenderContext* view : {&down, &plan}) {
        const bool inPlan = view == &plan;
        RenderContext::Activate(view);
        ShapeViewState::Current().view = view;
        for (const bool fenceFirst : {true, false}) {
            SCOPED_TRACE(std::string(inPlan ? "in the plan, " : "in a perspective, ") +
                         (fenceFirst ? "the fence offered first" : "the gate offered first"));
            EXPECT_EQ(TakenFromAbove(fence, gate, middle.x, middle.z, fenceFirst), gate) << "on the gate";
            if (inPlan) {
                EXPECT_EQ(TakenFromAbove(fence, gate, middle.x, box.maxZ + 12, fenceFirst), gate)
                    << "3 pixels off the gate";
            }
            EXPECT_EQ(TakenFromAbove(fence, gate, 20, 0, fenceFirst), fence) << "on the fence beside the opening";
        }
    }
    RenderContext::Activate(nullptr);
    ShapeViewState::Current().view = nullptr;
}

// From above, the shipped double gate (36 in wide, its leaves 1.5 in thick) is a sliver that its
// meshes alone draw as a dot in the plan: the plan outlines the box of each mesh where the gate
// stands. Closed, the two leaves fill the opening along the fence; opened by 90 degrees they
// stand across it, each 18 in long, turned about the hinges at the gate's ends.
TEST_F(FenceGateTest, ThePlanFootprintFollowsTheLeaves)
{
    Fence* fence = NewFence({{0, 0, 0}, {192, 0, 0}});
    FenceGate* gate = NewGate(fence, 0.5f);
    gate->SetModel(FenceGate::kDefaultModel);
    BuildFenceAndGate(*fence, *gate);
    Model* model = gate->GetGateModel();
    ASSERT_TRUE(model && model->Root());
    struct Case
    {
        float angle;
        float minX, maxX, across; // the footprint's extent along the fence and its depth across it
    } cases[] = {
        {0, 96 - 18, 96 + 18, 1.5f},
        {90, 96 - 18 - 0.75f, 96 + 18 + 0.75f, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        gate->OpenAngle = c.angle;
        gate->PoseLeaves();
        model->UpdateMatrices();
        std::vector<Vec3> corners;
        GateFootprints(*model->Root(), corners);
        ASSERT_GE(corners.size(), 8u) << "a box for each leaf";
        ASSERT_EQ(corners.size() % 4, 0u);
        Box3 seen = kEmptyBox3;
        for (const Vec3& p : corners)
            Box3Extend(seen, p);
        EXPECT_NEAR(seen.minX, c.minX, 0.3f);
        EXPECT_NEAR(seen.maxX, c.maxX, 0.3f);
        EXPECT_NEAR(seen.maxZ - seen.minZ, c.across, 0.9f);
        EXPECT_NEAR(seen.maxY, 72, 0.5f) << "at the leaves' top";
    }
}
