// Gate leaves of both gate kinds, the panel gate's keys and its relinking when read.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/MeshBuild.h"
#include "core/tests/TempFolder.h"
#include "document/ObjectList.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/buildings/HostLink.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/FenceGate.h"
#include "hardscape/walls/PanelFence.h"
#include "hardscape/walls/PanelFenceGate.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The swing tests open gates by 30 degrees. The sine is exactly 0.5, so a point 18 from its hinge
// ends 9 off the line and one 36 away ends 18 off it.
constexpr float kCos30 = 0.8660254f;

// A box from x0 to x1, 0..60 high, 2 deep around z.
ModelMesh* Slab(float x0, float x1, float z = 0.0f)
{
    std::vector<MeshVertex> v;
    std::vector<uint32_t> idx;
    const float xs[2] = {x0, x1}, ys[2] = {0, 60}, zs[2] = {z - 1, z + 1};
    // The three bits of i pick the corner: bit 0 the x, bit 1 the y, bit 2 the z. So i = 5 is (x1,
    // 0, z + 1). The index table below relies on this numbering.
    for (int i = 0; i < 8; ++i)
        v.push_back({{xs[i & 1], ys[(i >> 1) & 1], zs[(i >> 2) & 1]}, {0, 1, 0}, 0, 0});
    // Two triangles for each of the six sides, in the order low z, high z, bottom, top, x0, x1.
    const uint32_t faces[] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                              2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    idx.assign(std::begin(faces), std::end(faces));
    return CreateModelMesh(Material(), idx, v, false);
}

// Gives each test a scene, a design host that collects material rows and a folder for models it
// writes itself. The helpers build on each other: WriteModel makes a model, NewPanelFence a host
// for it, HangGate joins the two, and Through then measures where a point of a part has ended up.
class GateLeavesTest : public DesignFixture
{
protected:
    MaterialRowsDesignHost design;
    // Declared after design because it refers to it: members are destroyed in reverse order, so
    // the guard is gone before the host it holds.
    ScopedHost<DesignHost> guard{design};
    TempFolder temp;

    void SetUp() override
    {
        DesignFixture::SetUp();
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        // A fatal failure here ends SetUp and keeps the test body from running, so no null pointer
        // reaches FromNativePath.
        ASSERT_NE(source, nullptr);
        // Gate models are named by relative paths such as data\deck_fence\gate\gate11.bfm, so the
        // folder has to be set before a gate takes its model.
        SetProgramFolder(FromNativePath(source));
        SuperFileMgr::Create();
        PanelFence::InitDefaultProps();
        Fence::InitDefaultProps();
    }
    // A model file of named parts below an unnamed root, each one slab.
    std::wstring WriteModel(const std::string& name, const std::vector<std::pair<std::wstring, Vec3>>& parts)
    {
        Model model(L"test");
        model.ResetParts();
        // The Vec3 is not a point here: x and y are the two ends of the slab along x, and z is the
        // middle of its depth. {10, 46, 7} gives a slab from x 10 to 46 and z 6 to 8.
        for (const auto& [partName, span] : parts) {
            auto* part = new Part(partName, &model);
            part->AddMeshes({Slab(span.x, span.y, span.z)});
            model.Root()->AddChild(part);
        }
        const std::wstring path = FromNativePath((temp / name).string());
        // EXPECT and not ASSERT, since the fatal macros return without a value and cannot stand in
        // a function that returns one.
        EXPECT_TRUE(model.WriteFile(path, nullptr));
        return path;
    }
    // Where the point of the part's own frame ends in the gate model's frame (or the world's).
    static Vec3 Through(Model* model, const wchar_t* partName, Vec3 p)
    {
        // The world matrix is read straight from the part below, so it has to be brought up to
        // date after a property change first.
        model->UpdateMatrices();
        Part* part = model->Root()->FindByName(partName);
        EXPECT_NE(part, nullptr) << "no part";
        if (!part)
            return {};
        // p is the function's own copy, so transforming it in place leaves the caller's point
        // alone.
        Mat4TransformPoints(part->world, &p, 1);
        return p;
    }
    template <class T> static T* First(const std::vector<Object*>& objects)
    {
        // Matches the exact class id, so an object of a derived class with its own id is passed
        // over. Null when there is none, which callers have to check.
        for (Object* o : objects)
            if (o->ClassId() == T::kClassId)
                return static_cast<T*>(o);
        return nullptr;
    }
    static std::vector<std::wstring> Keys(const std::wstring& text)
    {
        // Keeps order and duplicates, so a key written twice appears twice. A line without '=' is
        // kept whole, because find then gives npos and substr takes everything.
        std::vector<std::wstring> keys;
        std::wistringstream lines(text);
        for (std::wstring line; std::getline(lines, line);)
            keys.push_back(line.substr(0, line.find(L'=')));
        return keys;
    }
    PanelFence* NewPanelFence(const std::vector<Vec3>& points)
    {
        auto* fence = static_cast<PanelFence*>(App::CreateControl(PanelFence::kClassId));
        fence->InitFromPoints(points);
        scene->AddObject(fence);
        // Built before it is returned, so that a gate can be hung on it at once.
        fence->Rebuild();
        return fence;
    }
    PanelFenceGate* HangGate(PanelFence* fence, const std::wstring& model, float dist)
    {
        auto* gate = static_cast<PanelFenceGate*>(App::CreateControl(PanelFenceGate::kClassId));
        gate->SetModel(model);
        scene->AddObject(gate);
        // The link names the fence by handle, the start of the run by the id of its first point,
        // and the place by a fraction: 0.5 on a fence 200 long puts the gate's centre at x 100.
        HostLink link{fence->Handle().Index, fence->Handle().Magic,
                      fence->GetShape()->curves[0]->points[0].id, dist};
        gate->AttachToFence(link);
        return gate;
    }
};

TEST_F(GateLeavesTest, ADoubleBoardGateOpensBothLeavesTheSameWayAboutItsEnds)
{
    auto* gate = static_cast<FenceGate*>(App::CreateControl(FenceGate::kClassId));
    // With a width of 0 the gate takes the natural width of the model in SetModel, which is why
    // both widths are expected to be 36.
    gate->Width = 0;
    gate->SetModel(FenceGate::kDefaultModel);
    ASSERT_TRUE(gate->IsDouble);
    EXPECT_FLOAT_EQ(gate->NaturalWidth, 36.0f);
    EXPECT_FLOAT_EQ(gate->Width, 36.0f);
    // Fetched once and used for every angle below: the property changes have to move the parts of
    // this same model.
    Model* model = gate->GetGateModel();
    // At rest and natural width the leaves keep their own places.
    EXPECT_NEAR(Through(model, L"gate_l", {0, 0, 0}).x, 0.0f, 1e-4f);
    for (bool hinge : {false, true}) {
        SCOPED_TRACE(hinge ? "hinge side switched" : "hinge side as drawn");
        // Property 16 is the hinge side and 15 the opening angle in degrees. The expected values
        // do not depend on the hinge side, because a double gate has a hinge at both ends.
        gate->SetProperty(16, hinge ? L"1" : L"0");
        gate->SetProperty(15, L"30");
        // The leaves meet at x = 0; each turns by 30 degrees about its own end.
        const Vec3 left = Through(model, L"gate_l", {0, 0, 0});
        const Vec3 right = Through(model, L"gate_r", {0, 0, 0});
        // The left leaf runs from its hinge at -18 to 0, so its free end goes to -18 + 18 * 0.866
        // = -2.41, and the right one mirrors it at 2.41.
        EXPECT_NEAR(left.x, -18.0f + 18.0f * kCos30, 1e-3f);
        EXPECT_NEAR(right.x, 18.0f - 18.0f * kCos30, 1e-3f);
        EXPECT_NEAR(std::fabs(left.z), 9.0f, 1e-3f);
        // The leaves point towards each other, so they reach the same side only when they turn by
        // opposite angles. With equal angles the two z values would differ in sign.
        EXPECT_NEAR(left.z, right.z, 1e-3f) << "both leaves swing to the same side";
        // The hinges stay.
        EXPECT_NEAR(Through(model, L"gate_l", {-18, 0, 0}).x, -18.0f, 1e-3f);
        EXPECT_NEAR(Through(model, L"gate_r", {18, 0, 0}).x, 18.0f, 1e-3f);
    }
}

TEST_F(GateLeavesTest, ASingleBoardGateHangsUnderANewRootAndTurnsAboutOneEnd)
{
    // Only "gate_l": no double gate.
    const std::wstring lone = WriteModel("lone.bfm", {{L"gate_l", {-18, 18, 0}}});
    // hingeX is the end that stays and freeX the end that swings, in the frame of $GateRootPart.
    // Switching the hinge side swaps the two.
    struct Case
    {
        std::wstring model;
        bool hinge;
        float hingeX, freeX;
    } cases[] = {
        {L"data\\deck_fence\\gate\\gate11.bfm", false, -18, 18},
        {L"data\\deck_fence\\gate\\gate11.bfm", true, 18, -18},
        {lone, false, -18, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hinge);
        auto* gate = static_cast<FenceGate*>(App::CreateControl(FenceGate::kClassId));
        gate->Width = 0;
        // Set before SetModel, so the model is hung with the hinge side already known.
        gate->SwitchHingeSide = c.hinge;
        gate->SetModel(c.model);
        EXPECT_FALSE(gate->IsDouble);
        Model* model = gate->GetGateModel();
        ASSERT_TRUE(model && model->Root());
        EXPECT_TRUE(model->Root()->name.empty());
        // ASSERT, because the next line reads the first child.
        ASSERT_EQ(model->Root()->children.Count(), 1);
        EXPECT_EQ(model->Root()->children[0]->name, L"$GateRootPart");
        gate->SetProperty(15, L"0");
        EXPECT_NEAR(Through(model, L"$GateRootPart", {c.freeX, 0, 0}).x, c.freeX, 1e-4f) << "at rest";
        gate->SetProperty(15, L"30");
        const Vec3 free = Through(model, L"$GateRootPart", {c.freeX, 0, 0});
        // The leaf is 36 long: hinged at -18 the free end goes to -18 + 36 * 0.866 = 13.18,
        // switched it goes from -18 to -13.18.
        EXPECT_NEAR(free.x, c.hingeX + (c.freeX - c.hingeX) * kCos30, 1e-3f);
        EXPECT_NEAR(std::fabs(free.z), 18.0f, 1e-3f);
        EXPECT_NEAR(Through(model, L"$GateRootPart", {c.hingeX, 0, 0}).x, c.hingeX, 1e-3f);
    }
}

TEST_F(GateLeavesTest, BoardGateValuesReadFromAFileAreBounded)
{
    // Text as it stands in a file, then the values expected after reading. A width that is zero,
    // negative or not finite becomes 36. An angle is held within -160 to 160, and one that is not
    // a number becomes 0.
    struct Case
    {
        const wchar_t* width;
        const wchar_t* angle;
        float w, a;
    } cases[] = {
        {L"48", L"45", 48, 45},    {L"0", L"45", 36, 45},     {L"-3", L"nan", 36, 0},
        {L"inf", L"500", 36, 160}, {L"nan", L"-500", 36, -160},
    };
    for (const Case& c : cases) {
        const std::wstring text = std::wstring(L"Index=1\r\nMagic=2\r\nLayer=0\r\n") +
                                  L"Path=data\\deck_fence\\gate\\gate10.bfm\r\nWidth=" + c.width +
                                  L"\r\nOpenAngle=" + c.angle + L"\r\nSwitchHingeSide=0\r\n";
        // The stream is given a view of text, so text is a named local that lives until Load has
        // finished.
        PersistStream in{std::wstring_view(text)};
        auto* gate = static_cast<FenceGate*>(App::CreateControl(FenceGate::kClassId));
        gate->Load(in);
        EXPECT_FLOAT_EQ(gate->Width, c.w) << c.width;
        EXPECT_FLOAT_EQ(gate->OpenAngle, c.a) << c.angle;
    }
}

TEST_F(GateLeavesTest, APanelGateTurnsItsLeafOrItsWholeModelAboutOneEnd)
{
    // One fence serves all the cases and their gates gather at the same spot, so each case
    // measures only its own gate's model.
    PanelFence* fence = NewPanelFence({{0, 0, 0}, {200, 0, 0}});
    // "gate" wins over a "gate_l" found before it; no part named "gate..." turns the whole.
    const std::wstring both = WriteModel("both.bfm", {{L"gate_l", {-18, 0, 0}}, {L"gate", {-18, 18, 0}}});
    const std::wstring none = WriteModel("none.bfm", {{L"body", {-18, 18, 0}}});
    struct Case
    {
        const char* what;
        std::wstring model;
        bool hinge;
        const wchar_t* part;  // the part whose free end is followed
        // Expected LeafCount. With 0 the whole model is turned, so the end of "body" has to move
        // just as a leaf would.
        int leaves;
        float hingeX, freeX;  // along the gate from its centre
    } cases[] = {
        {"a gate leaf", PanelFenceGate::kDefaultModel, false, L"gate", 1, -18, 18},
        {"a gate leaf, switched", PanelFenceGate::kDefaultModel, true, L"gate", 1, 18, -18},
        {"gate after gate_l", both, false, L"gate", 1, -18, 18},
        {"no leaf", none, false, L"body", 0, -18, 18},
        {"no leaf, switched", none, true, L"body", 0, 18, -18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* gate = static_cast<PanelFenceGate*>(App::CreateControl(PanelFenceGate::kClassId));
        // Hinge side and model are set before the gate is attached, so that attaching places the
        // finished model.
        gate->SwitchHingeSide = c.hinge;
        gate->SetModel(c.model);
        scene->AddObject(gate);
        HostLink link{fence->Handle().Index, fence->Handle().Magic, fence->GetShape()->curves[0]->points[0].id,
                      0.5f};
        gate->AttachToFence(link);
        ASSERT_TRUE(gate->HasHost());
        EXPECT_EQ(gate->LeafCount, c.leaves);
        EXPECT_FLOAT_EQ(gate->Width, 36.0f);
        Model* model = gate->GetGateModel();
        // Closed: the gate's centre on the line at 100.
        gate->SetProperty(15, L"0");
        // The mirror of a switched hinge is undone on the leaf: the model's own ends stay.
        const float freeEnd = c.freeX;
        // The fence runs along x, so a closed gate only shifts by 100: an end at 18 lies at 118.
        // The height of 30 has no effect, as the turn is about an upright axis.
        EXPECT_NEAR(Through(model, c.part, {freeEnd, 30, 0}).x, 100.0f + c.freeX, 1e-3f);
        gate->SetProperty(15, L"30");
        const Vec3 open = Through(model, c.part, {freeEnd, 30, 0});
        // Hinged at -18 the free end comes to 100 - 18 + 36 * 0.866 = 113.18, and with the hinge
        // switched to 86.82.
        EXPECT_NEAR(open.x, 100.0f + c.hingeX + (c.freeX - c.hingeX) * kCos30, 1e-3f);
        EXPECT_NEAR(std::fabs(open.z), 18.0f, 1e-3f);
        EXPECT_NEAR(Through(model, c.part, {c.hingeX, 30, 0}).x, 100.0f + c.hingeX, 1e-3f);
    }
}

TEST_F(GateLeavesTest, AnOffCentreGateModelIsCentredOnItsLine)
{
    PanelFence* fence = NewPanelFence({{0, 0, 0}, {200, 0, 0}});
    const std::wstring off = WriteModel("off.bfm", {{L"gate", {10, 46, 7}}});
    PanelFenceGate* gate = HangGate(fence, off, 0.5f);
    // The slab spans x 10 to 46 and z 6 to 8, so its middle is (28, 7) and the centring moves it
    // by the negative of that. Elements 12 and 14 are the x and z of the translation.
    EXPECT_NEAR(gate->CentringMatrix.m[12], -28.0f, 1e-4f);
    EXPECT_NEAR(gate->CentringMatrix.m[14], -7.0f, 1e-4f);
    const Box3 b = gate->GetGateModel()->GetBounds();
    EXPECT_NEAR((b.minX + b.maxX) * 0.5f, 100.0f, 1e-3f);
    EXPECT_NEAR((b.minZ + b.maxZ) * 0.5f, 0.0f, 1e-3f);
}

TEST_F(GateLeavesTest, APanelGateWritesTheGateKeysAndIsRelinkedOrKeptWhenRead)
{
    PanelFence* fence = NewPanelFence({{0, 0, 0}, {200, 0, 0}});
    PanelFenceGate* gate = HangGate(fence, PanelFenceGate::kDefaultModel, 0.5f);
    // An angle other than the closed position, so that the reading further down shows the value
    // really went through the file.
    gate->SetProperty(15, L"45");
    PersistStream out;
    gate->Save(out);
    // The order counts as well as the names. Index and Magic come twice: first the gate's own,
    // then those of the fence in the host link, followed by its point ID and Dist.
    EXPECT_EQ(Keys(out.Text()),
              (std::vector<std::wstring>{L"Index", L"Magic", L"Layer", L"AdvFlags", L"PlanShadowOffset", L"Path",
                                         L"Xform", L"Width", L"OpenAngle", L"SwitchHingeSide", L"Index", L"Magic",
                                         L"ID", L"Dist"}));

    // With its fence: relinked to the fence read with it.
    PersistStream saved;
    scene->GetObjectList().Save(saved);
    const std::vector<Object*> loaded = LoadIntoNewDesign(saved.Text());
    auto* readFence = First<PanelFence>(loaded);
    auto* readGate = First<PanelFenceGate>(loaded);
    ASSERT_TRUE(readFence && readGate);
    // The link has to hold the handle of the newly read fence, and that fence has to list the gate
    // exactly once in return.
    EXPECT_EQ(readGate->GetHostLink(), readFence->Handle());
    EXPECT_EQ(readFence->Gates, std::vector<ObjectHandle>{readGate->Handle()});
    EXPECT_FLOAT_EQ(readGate->OpenAngle, 45.0f);
    EXPECT_FLOAT_EQ(readGate->hostLink.Dist, 0.5f);

    // Without it: the nearest visible panel fence of the design, or, with none, kept detached
    // and out of the material list.
    std::wstring alone = out.Text();
    // The gate's own keys wrapped by hand as an object list with a single object, so that no fence
    // comes with it.
    const std::wstring text = L"Other=1\r\n[SceneObjects]=0\r\n[Class]=PanelFenceGate\r\n" + alone +
                              L"[Class]=END_OBJECTS\r\nFilterCount=0\r\n";
    // A second candidate, 60 away from the saved gate, so that the choice between two fences is
    // put to the test.
    PanelFence* other = NewPanelFence({{0, 0, 60}, {200, 0, 60}});
    PersistStream in{std::wstring_view(text)};
    const std::vector<Object*> pasted = scene->GetObjectList().Load(in);
    auto* near = First<PanelFenceGate>(pasted);
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(near->GetHostLink(), fence->Handle()) << "the fence at z 0 is nearer than the one at 60";
    (void)other;

    const std::vector<Object*> lone = LoadIntoNewDesign(text);
    auto* kept = First<PanelFenceGate>(lone);
    ASSERT_NE(kept, nullptr) << "a gate without a fence is kept";
    EXPECT_FALSE(kept->HasHost());
    // A gate without a host keeps the place it was saved with.
    EXPECT_NEAR(kept->GetTransform().m[12], gate->GetTransform().m[12], 1e-3f);
    design.rows.clear();
    kept->AddToMaterialList();
    EXPECT_TRUE(design.rows.empty());
    // The counter-check: a gate with a host does add its row, so the empty list above comes from
    // the missing fence.
    near->AddToMaterialList();
    ASSERT_EQ(design.rows.size(), 1u);
    EXPECT_EQ(design.rows[0].item, 8338);
    EXPECT_FLOAT_EQ(design.rows[0].quantity, 1.0f);
}

} // namespace
