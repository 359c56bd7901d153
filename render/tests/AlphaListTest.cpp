// The transparent list: its depth order, the states each child chooses, mirror grouping and
// a pane blended over the light.
#include "core/MathConst.h"
#include "core/Box3.h"
#include "core/Mat4.h"
#include "render/Camera.h"
#include "render/DrawQueue.h"
#include "render/MeshQueue.h"
#include "render/Mesh.h"
#include "render/MirrorSurface.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderTarget.h"
#include "render/shaders/AlphaMeshShader.h"
#include "render/shaders/AlphaShader.h"
#include "render/shaders/AlphaSymbolItem.h"
#include "render/shaders/AlphaWideLineShader.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/MeshItem.h"
#include "render/shaders/MirrorMaskItem.h"
#include "render/shaders/MirrorMaskShader.h"
#include "render/shaders/TransMaskShader.h"
#include "render/tests/FloatPicture.h"
#include "render/tests/HalfFloat.h"
#include "render/tests/ViewFixture.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {
constexpr int kAlphaListWidth = 32, kAlphaListHeight = 24;

class AlphaListTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        SetUpView(kAlphaListWidth, kAlphaListHeight);
        Begin();
    }
    AlphaShader* Alpha() { return static_cast<AlphaShader*>(m_device->GetShader(54)); }
    // A list item of a child, with the key.
    ShaderItem* Symbol(float key)
    {
        ShaderItem* item = m_device->GetShader(116)->TakeItem();
        item->sortKey = key;
        return item;
    }
    std::vector<float> Keys()
    {
        std::vector<float> keys;
        for (ShaderItem* it = Alpha()->queued.head; it; it = it->next)
            keys.push_back(it->sortKey);
        return keys;
    }

};
} // namespace

TEST_F(AlphaListTest, ListDrawsByDecreasingKeyWithTheAutomaticKeyLast)
{
    ASSERT_EQ(Alpha()->children.size(), 9u);
    EXPECT_EQ(Alpha()->children[4], m_device->GetShader(116));
    Shader* child = m_device->GetShader(116);
    for (float key : {300.0f, 9999998.0f, 500.0f})
        child->QueueItem(Symbol(key));
    EXPECT_EQ(Keys(), (std::vector<float>{500, 300, 9999998}));
    // A smaller key queued later draws last: the automatic key was never sorted in.
    child->QueueItem(Symbol(100));
    EXPECT_EQ(Keys(), (std::vector<float>{500, 300, 9999998, 100}));
    // Equal keys keep the order they were queued in.
    ShaderItem* first = Symbol(300);
    ShaderItem* second = Symbol(300);
    child->QueueItem(first);
    child->QueueItem(second);
    EXPECT_EQ(first->next, second);
    EXPECT_EQ(second->next->sortKey, 100);
    EXPECT_EQ(first->childIndex, 4);
}

TEST_F(AlphaListTest, ChildrenChooseTheirBlendingAndDepth)
{
    struct Case
    {
        int slot;
        float alpha, scalar;
        int blend, depth;
        float queuedAlpha;
    };
    const Case cases[] = {
        {112, 0.5f, 1.0f, 5, 1, 0.5f}, {112, 0.5f, 0.9f, 5, 1, 0.0f}, // below 1: no coverage of its own
        {113, 0.79f, 1.0f, 1, 1, 0.79f}, {113, 0.8f, 1.0f, 1, 2, 0.8f}, // nearly opaque mirrors write depth
        {114, 0.5f, 1.0f, 3, 1, 0.5f}, {115, 0.5f, 1.0f, 1, 0, 0.5f},
    };
    for (const Case& c : cases) {
        auto* item = static_cast<MeshItem*>(m_device->GetShader(c.slot)->TakeItem());
        ASSERT_NE(item, nullptr);
        item->parameters.block.colour[3] = c.alpha;
        item->parameters.block.materialScalar = c.scalar;
        m_device->GetShader(c.slot)->QueueItem(item);
        EXPECT_EQ(item->blendChoice, c.blend) << c.slot;
        EXPECT_EQ(item->depthStencilChoice, c.depth) << c.slot << " " << c.alpha;
        EXPECT_EQ(item->parameters.block.colour[3], c.queuedAlpha) << c.slot;
        EXPECT_EQ(item->childIndex, c.slot - 112);
        if (c.slot == 112) {
            // The glass keeps its opacity for the program in the block's spare word.
            float opacity = 0;
            std::memcpy(&opacity, &item->parameters.block.padding, sizeof opacity);
            EXPECT_EQ(opacity, c.alpha) << c.scalar;
        }
    }
}

TEST_F(AlphaListTest, CoplanarMirrorsShareOneReflection)
{
    auto* mirrors = static_cast<MirrorMaskShader*>(m_device->GetShader(139));
    ASSERT_NE(mirrors, nullptr);
    m_view->eye = {0, 100, 0};
    auto place = [](MirrorSurface& s, Vec3 normal, float height) {
        s.normal = normal;
        s.boundsMin = {-10, height, -10};
        s.boundsMax = {10, height, 10};
    };
    for (const auto& [apart, groups] : {std::pair{1.5f, 1u}, std::pair{2.0f, 2u}}) {
        MirrorSurface a, b;
        place(a, {0, 1, 0}, 0);
        place(b, {0.05f, 0.998f, 0}, 0);
        MirrorMaskItem* first = mirrors->AddMirror(a);
        MirrorMaskItem* second = mirrors->AddMirror(b);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_FLOAT_EQ(first->d, 0);
        second->d = -apart;
        EXPECT_EQ(MirrorMaskShader::GroupMirrors(mirrors->queued.head).size(), groups) << apart;
        mirrors->RecycleItems();
    }
    // Seen from behind its plane a mirror is not queued.
    MirrorSurface below;
    place(below, {0, 1, 0}, 200);
    EXPECT_EQ(mirrors->AddMirror(below), nullptr);
    EXPECT_TRUE(mirrors->queued.Empty());
}

// A mirror whose plane passes through the eye is queued, with its strength and the plane
// through its box's centre; one a hair behind is not.
TEST_F(AlphaListTest, AMirrorSeenFromItsPlaneIsQueued)
{
    auto* mirrors = static_cast<MirrorMaskShader*>(m_device->GetShader(139));
    ASSERT_NE(mirrors, nullptr);
    m_view->eye = {0, 100, 0};
    MirrorSurface level;
    level.normal = {0, 1, 0};
    level.boundsMin = {-10, 90, -10};
    level.boundsMax = {10, 110, 10};
    level.fade = 0.25f;
    MirrorMaskItem* item = mirrors->AddMirror(level);
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->d, -100);
    EXPECT_FLOAT_EQ(item->parms.strength, 0.25f);
    EXPECT_EQ(mirrors->queued.tail, item);
    mirrors->RecycleItems();
    m_view->eye = {0, 99.9f, 0};
    EXPECT_EQ(mirrors->AddMirror(level), nullptr);
    EXPECT_TRUE(mirrors->queued.Empty());
}

// A model's mirror parts register at one strength that fades with the eye's distance from the
// object: fully within 192 inches beyond its box, not at all past 288 (720 and 960 in modes 2, 3).
TEST_F(AlphaListTest, ModelMirrorsFadeWithTheDistanceBeyondTheObjectsBox)
{
    auto* mirrors = static_cast<MirrorMaskShader*>(m_device->GetShader(139));
    ASSERT_NE(mirrors, nullptr);
    MirrorSurface glass, pane;
    for (MirrorSurface* s : {&glass, &pane}) {
        s->normal = {0, 0, 1};
        s->boundsMin = {-10, 0, 0};
        s->boundsMax = {10, 20, 0};
    }
    const std::vector<MirrorSurface*> parts = {&glass, &pane};
    // A box of diagonal 40 (half 20) around the origin; the eye straight in front of the panes.
    const Box3 box = {-10, -10, -10 * std::sqrt(2.0f), 10, 10, 10 * std::sqrt(2.0f)};
    const struct
    {
        float eyeZ;
        int mode;
        float strength;
    } cases[] = {{20 + 192, 0, 1.0f}, {20 + 240, 0, 0.5f}, {20 + 288, 0, 0.0f}, {20 + 300, 0, 0.0f},
                 {20 + 840, 2, 0.5f}, {20 + 840, 3, 0.5f}, {20 + 840, 1, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eyeZ);
        m_view->eye = {0, 0, c.eyeZ};
        m_view->lighting.mode = c.mode;
        EXPECT_NEAR(RegisterModelMirrors(parts, {0, 0, 0}, box), c.strength, 1e-4f);
        int queued = 0;
        for (ShaderItem* it = mirrors->queued.head; it; it = it->next)
            ++queued;
        EXPECT_EQ(queued, c.strength > 0 ? 2 : 0);
        if (c.strength > 0) {
            EXPECT_NEAR(glass.fade, c.strength, 1e-4f);
        }
        mirrors->RecycleItems();
    }
    m_view->lighting.mode = 0;
}

// Every mirror-shaded mesh of a model, hidden parts too, becomes one surface at its part's world
// place; other meshes make none. The surfaces then register like any model's.
TEST_F(AlphaListTest, ModelMirrorMeshesBecomeSurfacesAtTheirWorldPlace)
{
    auto add = [](Part& part, const Box3& box, int32_t shader) {
        Material m;
        m.SetShader(shader);
        Mesh mesh;
        mesh.AddBox(box, kIdentityMatrix, 1.0f, true);
        std::vector<ModelMesh*> made;
        mesh.Finish(made, m, true, true);
        part.AddMeshes(made);
    };
    Model model(L"mirrors");
    model.ResetParts();
    add(*model.Root(), {-10, 0, -10, 10, 10, 10}, MeshShader);
    Mat4 turn = kIdentityMatrix;
    Mat4Translate(turn, 100, 0, 50);
    model.Root()->local = turn;
    auto* glass = new Part(L"glass", &model);
    Mat4 up = kIdentityMatrix;
    Mat4Translate(up, 0, 20, 0);
    glass->local = up;
    add(*glass, {-5, 0, 0, 5, 10, 0.5f}, AlphaMirrorShader);
    model.Root()->AddChild(glass);
    auto* hidden = new Part(L"hidden", &model);
    hidden->flags &= ~uint32_t(Part::Visible);
    add(*hidden, {0, 0, 0, 1, 1, 1}, AlphaMirrorShader);
    model.Root()->AddChild(hidden);
    model.MarkChanged();

    std::vector<std::unique_ptr<MirrorSurface>> items;
    items.push_back(std::make_unique<MirrorSurface>()); // emptied first
    CollectMirrorItems(model, items);
    ASSERT_EQ(items.size(), 2u);
    // The glass: its box moved by the part (up 20) and the root (100, 0, 50).
    EXPECT_NEAR(items[0]->boundsMin.x, 95, 1e-4f);
    EXPECT_NEAR(items[0]->boundsMin.y, 20, 1e-4f);
    EXPECT_NEAR(items[0]->boundsMin.z, 50, 1e-4f);
    EXPECT_NEAR(items[0]->boundsMax.x, 105, 1e-4f);
    EXPECT_NEAR(items[0]->boundsMax.y, 30, 1e-4f);
    EXPECT_NEAR(items[0]->boundsMax.z, 50.5f, 1e-4f);
    EXPECT_NEAR(items[1]->boundsMin.x, 100, 1e-4f);

    auto* mirrors = static_cast<MirrorMaskShader*>(m_device->GetShader(139));
    ASSERT_NE(mirrors, nullptr);
    m_view->lighting.mode = 0;
    m_view->eye = {100, 25, 200};
    const Box3 box = model.GetBounds();
    std::vector<MirrorSurface*> parts{items[0].get(), items[1].get()};
    for (MirrorSurface* p : parts)
        p->fade = 0.25f;
    EXPECT_NEAR(RegisterModelMirrors(parts, {100, 0, 50}, box), 1.0f, 1e-4f);
    for (MirrorSurface* p : parts)
        EXPECT_FLOAT_EQ(p->fade, 1.0f);
    mirrors->RecycleItems();
}

// Transparent meshes are keyed by how far they lie along the view, not by a world axis.
TEST_F(AlphaListTest, TransparentMeshesSortByViewDepth)
{
    LookAlong({1, 0, 0});
    Begin();
    Mat4 nearPane = kIdentityMatrix, farPane = kIdentityMatrix;
    nearPane.m[12] = 100;
    nearPane.m[14] = 500; // far off to the side in world z
    farPane.m[12] = 400;
    const Vec3 centre = {0, 0, 0};
    EXPECT_GT(TransparentSortKey(centre, farPane), TransparentSortKey(centre, nearPane));
    EXPECT_NEAR(TransparentSortKey(centre, farPane), 400, 1e-2f);
}

// A half-clear white pane over red light leaves pixels between the two.
TEST_F(AlphaListTest, PaneBlendsOverTheLight)
{
    const std::vector<float> red = [] {
        std::vector<float> p(size_t(kAlphaListWidth) * kAlphaListHeight * 4);
        for (size_t i = 0; i < p.size(); i += 4) {
            p[i] = 1;
            p[i + 3] = 1;
        }
        return p;
    }();
    DrawFloatPicture(m_target.hdr.target, m_target.size, red);
    m_context->ClearDepthStencil(m_target.depthStencil, true, true, 1.0f, 0);
    // A 3D ribbon through the draw queue: a quad 100 in ahead filling the view.
    DrawQueue::Item pane;
    pane.kind = DrawQueue::Kind::WideLine;
    pane.mode = 2;
    pane.points = {{-1000, -1000, 100}, {-1000, 1000, 100}, {1000, -1000, 100}, {1000, 1000, 100}};
    pane.uv = {0, 0, 0, 1, 1, 0, 1, 1};
    pane.colour = 0x80FFFFFFu;
    pane.value = 100;
    DrawQueue::Add(pane);
    DrawQueue::Clear();
    ASSERT_FALSE(Alpha()->queued.Empty());
    Alpha()->Draw();
    const std::vector<float> light = HalfTexelsToFloats(Read<Half4>(m_target.hdr.texture));
    const size_t centre = (size_t(kAlphaListHeight / 2) * kAlphaListWidth + kAlphaListWidth / 2) * 4;
    EXPECT_NEAR(light[centre], 1.0f, 0.02f);
    EXPECT_GT(light[centre + 1], 0.3f);
    EXPECT_LT(light[centre + 1], 0.7f);
}

// A transition draws its pieces over the picture; without pieces it draws nothing.
TEST_F(AlphaListTest, TransitionsDrawTheirPiecesOnly)
{
    auto* fade = static_cast<TransMaskShader*>(m_device->GetShader(157));
    ASSERT_NE(fade, nullptr);
    const float black[4] = {0, 0, 0, 1};
    m_context->ClearRenderTarget(m_target.ldrB.target, black);
    DrawTransition(*fade, m_target.ldrB.target, {}, 0.5f);
    EXPECT_EQ(fade->piecesDrawn, 0);
    EXPECT_EQ(Read<uint32_t>(m_target.ldrB.texture)[0] & 0xFFFFFF, 0u);
    // One whole-picture piece of a white picture: added over the black.
    DrawTransition(*fade, m_target.ldrB.target, {TransitionPiece{kIdentityMatrix, m_device->neutralTextures[0]}}, 0);
    EXPECT_EQ(fade->piecesDrawn, 1);
    EXPECT_GT(Read<uint32_t>(m_target.ldrB.texture)[size_t(kAlphaListHeight / 2 * kAlphaListWidth + kAlphaListWidth / 2)] & 255, 200u);
}
