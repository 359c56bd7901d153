// The pool decking: its keys and class table, the slab it builds on level ground, and how the
// pools standing in it cut it.
#include "app/App.h"
#include "core/PickQuery.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "document/tests/DesignFixture.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "water/pools/Pool.h"
#include "water/pools/PoolDecking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<Vec3> DeckRect(float x0, float z0, float x1, float z1)
{
    return {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}};
}

struct DeckingHost : MaterialRowsDesignHost
{
    explicit DeckingHost(Scene* open) : open(open) {}
    Scene* OpenDesign() override { return open; }
    Scene* open;
};

size_t DeckKeyAt(const std::wstring& text, const wchar_t* key, size_t from = 0)
{
    return text.find(std::wstring(L"\n") + key + L"=", from);
}

std::vector<ModelMesh*> DeckMeshes(const Model* model, uint32_t kind)
{
    std::vector<ModelMesh*> all, out;
    if (model && model->Root())
        model->Root()->CollectMeshes(all, true, 0);
    for (ModelMesh* m : all)
        if (m && m->material.type == kind && m->data && !m->data->indices.empty())
            out.push_back(m);
    return out;
}

// The y range of every vertex of the kind.
std::pair<float, float> DeckYRange(const Model* model, uint32_t kind)
{
    float lo = 1e9f, hi = -1e9f;
    for (const ModelMesh* m : DeckMeshes(model, kind))
        for (const MeshVertex& v : m->data->vertices) {
            lo = std::min(lo, v.position.y);
            hi = std::max(hi, v.position.y);
        }
    return {lo, hi};
}

// Triangles of the kind whose middle lies strictly inside the plan rectangle.
int DeckTrianglesInside(const Model* model, uint32_t kind, float x0, float z0, float x1, float z1)
{
    int n = 0;
    for (const ModelMesh* m : DeckMeshes(model, kind))
        for (size_t t = 0; t + 2 < m->data->indices.size(); t += 3) {
            const Vec3 c = (m->data->vertices[m->data->indices[t]].position +
                            m->data->vertices[m->data->indices[t + 1]].position +
                            m->data->vertices[m->data->indices[t + 2]].position) *
                           (1.0f / 3.0f);
            if (c.x > x0 && c.x < x1 && c.z > z0 && c.z < z1)
                ++n;
        }
    return n;
}

class DeckingScene : public DesignFixture
{
protected:
    PoolDecking* AddDecking(const std::vector<Vec3>& points)
    {
        auto* deck = static_cast<PoolDecking*>(App::CreateControl(PoolDecking::kClassId));
        deck->InitFromDrawing(points, std::vector<int>(points.size(), 0));
        deck->Elevation = 0;
        deck->Height = 2;
        deck->CopingType = 1;
        deck->CopingHeight = 2;
        deck->TileSize = 8;
        scene->AddObject(deck);
        return deck;
    }
    Pool* AddPool(const std::vector<Vec3>& points)
    {
        auto* pool = static_cast<Pool*>(App::CreateControl(Pool::kClassId));
        Shape drawn;
        drawn.SetFromPoints(kIdentityMatrix, points, {0, 0, 0, 0}, true);
        pool->AssignShape(drawn, 0, nullptr);
        pool->Height = 0;
        scene->AddObject(pool);
        return pool;
    }
};

} // namespace

TEST(PoolDeckingKeys, InOrderAndRoundTrip)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard(design);
    PoolDecking deck;
    deck.InitFromDrawing(DeckRect(0, 0, 480, 720), {0, 0, 0, 0});
    deck.Elevation = 3;
    PersistStream out;
    deck.Save(out);
    const std::wstring text = out.Text();
    EXPECT_NE(text.find(L"DeckingVersion=102"), std::wstring::npos);
    const wchar_t* order[] = {L"DeckingVersion", L"Elevation",      L"Height",     L"CopingType", L"CopingLength",
                              L"CopingHeight",   L"CopingOverhang", L"SingleTile", L"AutoTrim",   L"AddTile",
                              L"TileSize",       L"NumCurves"};
    size_t at = 0;
    for (const wchar_t* key : order) {
        const size_t next = DeckKeyAt(text, key, at);
        ASSERT_NE(next, std::wstring::npos) << std::string(key, key + wcslen(key));
        at = next;
    }
    EXPECT_NE(text.find(L"\nCopingType=1\r\n"), std::wstring::npos) << "written as an unsigned number";
    PoolDecking back;
    PersistStream in(text);
    back.Load(in);
    EXPECT_EQ(back.Elevation, 3.0f);
    PersistStream again;
    back.Save(again);
    EXPECT_EQ(again.Text(), text);
}

TEST(PoolDeckingKeys, MissingKeysAndBadValues)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard(design);
    PoolDecking deck;
    PersistStream in(std::wstring(L"DeckingVersion=102\n"));
    deck.Load(in);
    EXPECT_EQ(deck.Elevation, 0.0f);
    EXPECT_EQ(deck.Height, 0.0f);
    EXPECT_EQ(deck.CopingType, 0u);
    EXPECT_EQ(deck.CopingLength, 9.0f);
    EXPECT_EQ(deck.CopingHeight, 0.0f);
    EXPECT_EQ(deck.CopingOverhang, 0.0f);
    EXPECT_TRUE(deck.SingleTile);
    EXPECT_TRUE(deck.AutoTrim);
    EXPECT_TRUE(deck.AddTile) << "kept from the constructor";
    EXPECT_EQ(deck.TileSize, 0.0f);

    // A stored type past the list is kept as read and builds as None; numbers that are not
    // finite keep the decking's own.
    PoolDecking odd;
    PersistStream bad(std::wstring(L"DeckingVersion=102\nElevation=nan\nHeight=inf\nCopingType=9\nTileSize=nan\n"));
    odd.Load(bad);
    EXPECT_EQ(odd.CopingType, 9u);
    EXPECT_EQ(odd.CopingTypeInUse(), 0u);
    EXPECT_EQ(odd.Elevation, 0.0f);
    EXPECT_EQ(odd.Height, 2.0f);
    EXPECT_EQ(odd.TileSize, 8.0f);
}

TEST(PoolDeckingTable, ClassRows)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard(design);
    PoolDecking::InitDefaultProps();
    const PropList& table = PoolDecking::DefaultProps();
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table[0].id, 11);
    EXPECT_EQ(table[0].value, L"Add Pool Decking");
    const struct
    {
        int id;
        const wchar_t* value;
    } values[] = {{15, L"data\\region\\paver208.jpg"}, {36, L"0.000000"}, {37, L"2.000000"}, {38, L"1"},
                  {41, L"0"}, {67, L"1"}, {68, L"16.000000"}, {69, L"2.000000"}, {70, L"0.000000"}, {73, L"1"},
                  {74, L"data\\region\\paver139.jpg"}, {84, L"0"}, {85, L"8.000000"}};
    for (const auto& v : values) {
        ASSERT_NE(table.Find(v.id), nullptr) << v.id;
        EXPECT_EQ(table.ValueOf(v.id), v.value) << v.id;
    }
    bool paver219 = false;
    for (int id = 44; id <= 65; ++id)
        paver219 = paver219 || table.ValueOf(id) == L"data\\region\\paver219.jpg";
    EXPECT_TRUE(paver219);
    for (int id : {42, 71, 86, 87, 88, 89})
        EXPECT_EQ(table.Find(id), nullptr) << id << " is a row of a decking only";
    PoolDecking deck;
    PropList rows;
    deck.GetProps(rows);
    ASSERT_NE(rows.Find(87), nullptr);
    EXPECT_EQ(rows.Find(87)->extra1, L"16767656");
    for (int id : {42, 71, 86, 88, 89})
        EXPECT_NE(rows.Find(id), nullptr) << id;
}

TEST_F(DeckingScene, SlabOnLevelGround)
{
    DeckingHost design(scene);
    ScopedHost<DesignHost> guard(design);
    PoolDecking* deck = AddDecking(DeckRect(0, 0, 480, 720));
    Settle();
    EXPECT_FLOAT_EQ(deck->GetTopElevation(), 2.0f);
    const Box3 b = deck->GetBounds3D();
    EXPECT_FLOAT_EQ(b.minX, -2.0f);
    EXPECT_FLOAT_EQ(b.maxX, 482.0f);
    EXPECT_FLOAT_EQ(b.minZ, -2.0f);
    EXPECT_FLOAT_EQ(b.maxZ, 722.0f);
    EXPECT_FLOAT_EQ(b.minY, 0.0f);
    EXPECT_FLOAT_EQ(b.maxY, 2.0f);
    // Top 2, coping 2 thick so its base is 0, the slab 2 below that: bottom -2; the band of 8
    // is cut off at the bottom, 0 .. -2.
    Model* model = deck->GetModel();
    EXPECT_NEAR(DeckYRange(model, PoolDecking::kSlabKind).first, -2.0f, 1e-4f);
    EXPECT_NEAR(DeckYRange(model, PoolDecking::kSlabKind).second, 2.0f, 1e-4f);
    const auto band = DeckYRange(model, PoolDecking::kTileKind);
    EXPECT_NEAR(band.first, -2.0f, 1e-4f);
    EXPECT_NEAR(band.second, 0.0f, 1e-4f);
    EXPECT_FALSE(DeckMeshes(model, PoolDecking::kCopingKind).empty());

    // None: no coping, the band starts at the top.
    deck->SetProperty(67, L"0");
    Settle();
    EXPECT_TRUE(DeckMeshes(model, PoolDecking::kCopingKind).empty());
    EXPECT_NEAR(DeckYRange(model, PoolDecking::kTileKind).second, 2.0f, 1e-4f);
    // Seamless: the coping is made of the slab's material and kind.
    deck->SetProperty(67, L"3");
    Settle();
    EXPECT_TRUE(DeckMeshes(model, PoolDecking::kCopingKind).empty());
    // The absolute elevation ignores the ground.
    deck->AdvFlags |= 0x400;
    deck->Elevation = 10;
    deck->MarkChanged(1);
    Settle();
    EXPECT_FLOAT_EQ(deck->GetTopElevation(), 12.0f);
}

TEST_F(DeckingScene, APoolInsideStandsOnItAndCutsIt)
{
    DeckingHost design(scene);
    ScopedHost<DesignHost> guard(design);
    PoolDecking* deck = AddDecking(DeckRect(0, 0, 480, 480));
    Pool* pool = AddPool(DeckRect(120, 120, 360, 360));
    Settle();
    EXPECT_FLOAT_EQ(pool->topElevation, 2.0f) << "the pool stands on the decking's top";
    Model* model = deck->GetModel();
    EXPECT_EQ(DeckTrianglesInside(model, PoolDecking::kSlabKind, 125, 125, 355, 355), 0);
    EXPECT_GT(DeckTrianglesInside(model, PoolDecking::kSlabKind, 10, 10, 100, 470), 0);
    ASSERT_EQ(deck->trimmingPools.size(), 1u);

    // The area: 480 x 480 less the pool's outer outline, 240 + 2 x 12 of wall a side.
    design.rows.clear();
    deck->AddToMaterialList();
    EXPECT_NEAR(deck->area, 480.0f * 480.0f - 264.0f * 264.0f, 2.0f);
    // The perimeter: the decking's edge and the pool's outer outline.
    EXPECT_NEAR(deck->perimeter, 4 * 480.0f + 4 * 264.0f, 2.0f);
    // Rows: the top ("Pool Decking Top"), the coping ring ("Pool Decking Coping") and the tile
    // band ("Pool Decking Tile"); no accents, so no "Pool Decking Accent".
    std::set<int> items;
    for (const auto& row : design.rows) {
        EXPECT_EQ(row.category, 6525);
        EXPECT_EQ(row.kind, 9);
        EXPECT_GT(row.quantity, 0.0f) << row.item;
        items.insert(row.item);
    }
    EXPECT_EQ(items, (std::set<int>{5500, 5505, 5508}));

    // Without trimming the slab runs under the pool.
    deck->SetProperty(38, L"0");
    Settle();
    EXPECT_GT(DeckTrianglesInside(model, PoolDecking::kSlabKind, 125, 125, 355, 355), 0);
    deck->SetProperty(38, L"1");
    Settle();
    EXPECT_EQ(DeckTrianglesInside(model, PoolDecking::kSlabKind, 125, 125, 355, 355), 0);

    // Deleting the pool leaves the slab whole.
    scene->RemoveObject(pool);
    Settle();
    EXPECT_GT(DeckTrianglesInside(model, PoolDecking::kSlabKind, 125, 125, 355, 355), 0);
}

// The cut follows a moved pool in the very update that moves it; another object's move leaves
// the decking alone; a pool reaching past the decking stands on the ground instead.
TEST_F(DeckingScene, TheCutFollowsItsPoolInTheSameUpdate)
{
    DeckingHost design(scene);
    ScopedHost<DesignHost> guard(design);
    PoolDecking* deck = AddDecking(DeckRect(0, 0, 480, 480));
    Pool* pool = AddPool(DeckRect(120, 120, 360, 360));
    Pool* other = AddPool(DeckRect(1000, 1000, 1240, 1240));
    Settle();
    ASSERT_EQ(DeckTrianglesInside(deck->GetModel(), PoolDecking::kSlabKind, 125, 125, 355, 355), 0);
    EXPECT_FLOAT_EQ(other->topElevation, 0.0f) << "a pool off the decking stands on the ground";

    pool->Translate(pool->GetTransform(), pool->GetMovePivot(), {-80, 0, 0});
    ++FrameCount;
    scene->Update();
    Model* model = deck->GetModel();
    ASSERT_EQ(deck->trimmingPools.size(), 1u);
    EXPECT_EQ(deck->trimmingPools[0].rebuildFrame, pool->RebuildFrame);
    EXPECT_EQ(DeckTrianglesInside(model, PoolDecking::kSlabKind, 45, 125, 275, 355), 0);
    EXPECT_GT(DeckTrianglesInside(model, PoolDecking::kSlabKind, 300, 125, 355, 355), 0);

    // The slab's meshes stay the very ones built.
    const std::vector<ModelMesh*> built = DeckMeshes(model, PoolDecking::kSlabKind);
    std::vector<const MeshData*> builtData;
    for (const ModelMesh* m : built)
        builtData.push_back(m->data);
    other->Translate(other->GetTransform(), other->GetMovePivot(), {100, 0, 0});
    ++FrameCount;
    scene->Update();
    std::vector<const MeshData*> afterData;
    for (const ModelMesh* m : DeckMeshes(model, PoolDecking::kSlabKind))
        afterData.push_back(m->data);
    EXPECT_EQ(afterData, builtData) << "an unrelated object's move";

    // One corner past the decking's edge: the pool no longer stands on it, nor cuts it.
    Pool* straddling = AddPool(DeckRect(400, 200, 560, 300));
    Settle();
    EXPECT_FLOAT_EQ(straddling->topElevation, 0.0f);
    EXPECT_GT(DeckTrianglesInside(deck->GetModel(), PoolDecking::kSlabKind, 405, 205, 475, 295), 0);
}

// A pool flush with its decking and Seamless coping runs its coping on into the decking only
// where its wall and the decking look alike.
TEST_F(DeckingScene, SeamlessCopingWantsTheDeckingsOwnLook)
{
    DeckingHost design(scene);
    ScopedHost<DesignHost> guard(design);
    PoolDecking* deck = AddDecking(DeckRect(0, 0, 480, 480));
    Pool* pool = AddPool(DeckRect(120, 120, 360, 360));
    pool->CopingType = 3;
    auto copingSummary = [&] {
        std::vector<ModelMesh*> meshes;
        if (Model* model = pool->GetModel(); model && model->Root())
            model->Root()->CollectMeshes(meshes, true, 0);
        double sum = 0;
        size_t n = 0;
        for (const ModelMesh* m : meshes)
            if (m && m->data)
                for (uint32_t i : m->data->indices) {
                    const Vec3& v = m->data->vertices[i].position;
                    sum += double(v.x) * 3 + double(v.y) * 7 + double(v.z) * 11;
                    ++n;
                }
        return std::make_pair(n, sum);
    };
    const struct
    {
        const wchar_t* texture;
        float angle;
        bool ownShading;
    } looks[] = {
        {nullptr, 0, false}, {L"data\\region\\paver139.jpg", 0, false}, {nullptr, 45, false}, {nullptr, 0, true}};
    std::vector<std::pair<size_t, double>> seen;
    for (const auto& look : looks) {
        pool->wallMaterial = deck->deckingMaterial.material3D;
        if (look.texture)
            pool->wallMaterial.texture = look.texture;
        pool->wallMaterial.angle = look.angle;
        if (look.ownShading) {
            // Its own shading values (metallic 50 %) in place of the defaults: another colour.
            pool->wallMaterial.defaultRender = false;
            pool->wallMaterial.Metallic = 50;
        }
        pool->MarkChanged(1);
        Settle();
        ASSERT_FLOAT_EQ(pool->topElevation, 2.0f);
        seen.push_back(copingSummary());
    }
    EXPECT_NE(seen[0], seen[1]) << "another picture: a coping of its own";
    EXPECT_EQ(seen[1], seen[2]) << "the same picture turned is no seamless match either";
    EXPECT_EQ(seen[1], seen[3]) << "the same picture laid alike but shaded apart is no seamless match";
}

TEST_F(DeckingScene, MovesAndPicks)
{
    DeckingHost design(scene);
    ScopedHost<DesignHost> guard(design);
    PoolDecking* deck = AddDecking(DeckRect(0, 0, 480, 480));
    Settle();
    const Mat4 start = deck->GetTransform();
    deck->Translate(start, {0, 0, 0}, {0, 5, 0}, true, true);
    EXPECT_EQ(deck->Elevation, 0.0f) << "within 6 of 0 snaps to 0";
    deck->Translate(start, {0, 0, 0}, {0, 5000, 0}, true, false);
    EXPECT_EQ(deck->Elevation, 3600.0f);
    deck->Translate(start, {0, 0, 0}, {0, 0, 0}, true, false);
    Settle();

    PickQuery hit;
    PickQuery::Init(hit, {240, 100, 240}, {240, -100, 240}, 0, nullptr, nullptr, nullptr, 2);
    deck->IntersectRay(hit);
    EXPECT_TRUE(hit.Hit);
    EXPECT_NEAR(hit.HitPoint.y, 2.0f, 1e-4f);
    // An open outline has no inside to pick in the plane modes.
    deck->Outline().curves[0]->closed = false;
    deck->Outline().Rebuild(0, 2.0f);
    for (int mode : {2, 6, 7}) {
        PickQuery q;
        PickQuery::Init(q, {240, 100, 240}, {240, -100, 240}, 0, nullptr, nullptr, nullptr, mode);
        deck->IntersectRay(q);
        EXPECT_FALSE(q.Hit) << mode;
    }
}
