// Pools in a design: the pool pass builds them in order, cuts overlapping pools into one another
// and lets a raised spa take over the tile and finish of the pool underneath it.
#include "app/App.h"
#include "document/Scene.h"
#include "document/tests/DesignFixture.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"
#include "shape/kernels/OutlineBsp.h"
#include "document/Cmd.h"
#include "document/tests/DataFolders.h"
#include "objects/ClassIds.h"
#include "water/pools/Pool.h"
#include "water/pools/PoolWizard.h"
#include "app/tests/LogCapture.h"
#include "core/PickQuery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct OpenDesignHost : FakeDesignHost
{
    explicit OpenDesignHost(Scene* open) : open(open) {}
    Scene* OpenDesign() override { return open; }
    Scene* open;
};

// Pictures by name, so that a mesh shows whose material it wears. They live as long as the
// process, as the program's do: caches that load once (the default textures, the pools' glass)
// keep what the first test's host gave them.
struct PicturedDesignHost : OpenDesignHost
{
    using OpenDesignHost::OpenDesignHost;
    Texture* LoadTexture(const std::wstring& name, uint32_t) override
    {
        // Never freed: the default textures' references let go only at exit.
        static auto* pictures = new std::map<std::wstring, std::unique_ptr<Texture>>;
        auto& picture = (*pictures)[name];
        if (!picture)
            picture = std::make_unique<Texture>(name, 0);
        return picture.get();
    }
};

std::vector<Vec3> PlanRect(float x0, float z0, float x1, float z1)
{
    return {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}};
}

class PoolScene : public DesignFixture
{
protected:
    Pool* AddPool(const std::vector<Vec3>& points, float height)
    {
        auto* pool = static_cast<Pool*>(App::CreateControl(Pool::kClassId));
        Shape drawn;
        drawn.SetFromPoints(kIdentityMatrix, points, {0, 0, 0, 0}, true);
        pool->AssignShape(drawn, 0, nullptr);
        pool->Height = height;
        scene->AddObject(pool);
        return pool;
    }
    static std::vector<ModelMesh*> Meshes(const Pool& pool, uint32_t kind)
    {
        std::vector<ModelMesh*> all, out;
        if (Model* model = pool.GetModel(); model && model->Root())
            model->Root()->CollectMeshes(all, true, 0);
        for (ModelMesh* m : all)
            if (m && m->material.type == kind && m->data)
                out.push_back(m);
        return out;
    }
    // Triangles of the kind whose middle lies inside the plan rectangle.
    static int TrianglesInside(const Pool& pool, uint32_t kind, float x0, float z0, float x1, float z1)
    {
        int n = 0;
        for (const ModelMesh* m : Meshes(pool, kind))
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
    OpenDesignHost* host = nullptr;
};

} // namespace

TEST_F(PoolScene, ARaisedSpaCutsIntoThePoolUnderIt)
{
    PicturedDesignHost design(scene);
    ScopedHost<DesignHost> guard(design);
    Pool* lower = AddPool(PlanRect(0, 0, 240, 480), 0);
    // The spa straddles the pool's edge at x 240; it stands 12 higher.
    Pool* upper = AddPool(PlanRect(150, 100, 300, 200), 12);
    Settle();
    ASSERT_FALSE(Meshes(*lower, Pool::kCopingKind).empty());
    ASSERT_FALSE(Meshes(*upper, Pool::kCopingKind).empty());
    EXPECT_TRUE(ComparePoolOrder(upper, lower));
    EXPECT_FLOAT_EQ(lower->floorLessOne, -37.0f);
    EXPECT_FLOAT_EQ(upper->lowestElevation, -37.0f) << "the spa reaches the pool's floor less one";
    EXPECT_FLOAT_EQ(upper->bounds.minY, -37.5f);
    // No coping or water of the lower pool inside the spa's outer outline (x 138..312, z 88..212).
    EXPECT_EQ(TrianglesInside(*lower, Pool::kCopingKind, 140, 90, 310, 210), 0);
    EXPECT_EQ(TrianglesInside(*upper, Pool::kCopingKind, 140, 90, 310, 210) > 0, true);
    // The spa's faces inside the pool: the pool's tile band from -15 to -3, its finish below.
    const std::vector<ModelMesh*> band = Meshes(*upper, Pool::kTileKind);
    float lo = 1e9f, hi = -1e9f;
    bool bandFromLower = false;
    for (const ModelMesh* m : band)
        for (const MeshVertex& v : m->data->vertices)
            if (v.position.x < 239.0f && v.position.y < 0.0f) {
                lo = std::min(lo, v.position.y);
                hi = std::max(hi, v.position.y);
                bandFromLower = true;
            }
    ASSERT_TRUE(bandFromLower);
    EXPECT_NEAR(lo, -15.0f, 1e-2f);
    EXPECT_NEAR(hi, -3.0f, 1e-2f);
    // Below the band the spa's outer face (x 138) takes the pool's finish, as a wall face; its own
    // wall stays above the band, none of it within.
    float finishLo = 1e9f, finishHi = -1e9f;
    int withinBand = 0;
    for (const ModelMesh* m : Meshes(*upper, Pool::kWallKind))
        for (const MeshVertex& v : m->data->vertices)
            if (v.position.x < 145.0f && v.position.y < 0.0f) {
                withinBand += v.position.y > -14.9f && v.position.y < -3.1f ? 1 : 0;
                if (v.position.y < -3.1f) {
                    EXPECT_EQ(m->material.GetColorTexturePath(), lower->finishMaterial.material3D.texture);
                    finishLo = std::min(finishLo, v.position.y);
                    finishHi = std::max(finishHi, v.position.y);
                }
            }
    EXPECT_EQ(withinBand, 0);
    ASSERT_LT(finishLo, finishHi) << "the outer face under the band is finished";
    EXPECT_NEAR(finishHi, -15.0f, 1e-2f) << "the finish starts where the band stops";
    EXPECT_LT(finishLo, -30.0f) << "and reaches down towards the pool's floor";

    // A change of the pool underneath rebuilds the spa in the same update.
    const ModelMesh* before = Meshes(*upper, Pool::kCopingKind).front();
    lower->SetProperty(14, L"14");
    Settle();
    ASSERT_FALSE(Meshes(*upper, Pool::kCopingKind).empty());
    EXPECT_NE(Meshes(*upper, Pool::kCopingKind).front(), before);

    // The spa's water answers picks beside the pool (x 270) until it is taken out, at once.
    PickQuery query;
    PickQuery::Init(query, {270, 100, 150}, {270, -100, 150}, 0);
    scene->PickRay(query);
    EXPECT_LT(query.WaterDist, kNone);
    scene->RemoveObject(upper);
    PickQuery after;
    PickQuery::Init(after, {270, 100, 150}, {270, -100, 150}, 0);
    scene->PickRay(after);
    EXPECT_EQ(after.WaterDist, kNone) << "a removed pool is no longer picked";
    // Without the spa the pool is whole again.
    Settle();
    EXPECT_GT(TrianglesInside(*lower, Pool::kCopingKind, 140, 90, 310, 210), 0);
}

TEST_F(PoolScene, WithoutThePoolUnderneathTheSpaReachesItsOwnFloorAgain)
{
    OpenDesignHost design(scene);
    ScopedHost<DesignHost> guard(design);
    Pool* lower = AddPool(PlanRect(0, 0, 240, 480), 0);
    Pool* upper = AddPool(PlanRect(150, 100, 300, 200), 12);
    Settle();
    ASSERT_FLOAT_EQ(upper->lowestElevation, -37.0f);
    scene->RemoveObject(lower);
    Settle();
    // Its own floor less one: 12 - 36 - 1.
    EXPECT_FLOAT_EQ(upper->lowestElevation, -25.0f);
    EXPECT_FLOAT_EQ(upper->bounds.minY, -25.5f);
}

TEST_F(PoolScene, WithoutTheOptionsTheSpaKeepsItsMaterials)
{
    OpenDesignHost design(scene);
    ScopedHost<DesignHost> guard(design);
    AddPool(PlanRect(0, 0, 240, 480), 0);
    Pool* upper = AddPool(PlanRect(150, 100, 300, 200), 12);
    upper->UseOverlapTile = upper->UseOverlapFinish = false;
    Settle();
    for (const ModelMesh* m : Meshes(*upper, Pool::kTileKind))
        for (const MeshVertex& v : m->data->vertices)
            EXPECT_GE(v.position.y, 12.0f - 3.0f - 12.0f - 1e-2f) << "only its own band, under its own coping";
}

namespace {

// Runs the commands as the program does, keeping them for an undo.
struct CommandHost : OpenDesignHost
{
    using OpenDesignHost::OpenDesignHost;
    void DoCommand(std::unique_ptr<Cmd> cmd) override
    {
        cmd->Do();
        done.push_back(std::move(cmd));
    }
    std::vector<std::unique_ptr<Cmd>> done;
};

} // namespace

TEST_F(PoolScene, TheWizardCentresTheFirstStyleOnTheLotInOneUndoableStep)
{
    // The style the program ships, in a program folder of the test's own.
    DataFolders folders;
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_TRUE(source);
    std::ifstream shipped(std::string(source) + "/data/pool/style/Pool Style1.sty", std::ios::binary);
    folders.WriteProgramFile("data/pool/style/Pool Style1.sty",
                             std::string(std::istreambuf_iterator<char>(shipped), {}));
    CommandHost design(scene);
    ScopedHost<DesignHost> guard(design);
    scene->GetTerrain()->SetLotSize(2400, 1800);
    const size_t before = scene->GetObjectList().UpdateOrder().size();
    PoolWizPage3::AddStyle(PoolWizPage2::kFirstStyle, nullptr);
    ASSERT_EQ(design.done.size(), 1u) << "one command";
    Settle();
    Pool* pool = nullptr;
    for (Object* o : scene->GetObjectList().UpdateOrder())
        if (o && o->IsKindOf(Pool::kClassId))
            pool = static_cast<Pool*>(o);
    ASSERT_NE(pool, nullptr) << "the style's pool in the design";
    const Vec3 centre = Box3Center(pool->bounds);
    EXPECT_NEAR(centre.x, 1200.0f, 0.5f);
    EXPECT_NEAR(centre.z, 900.0f, 0.5f);
    // The style's decking, 2 high on the ground, holds the pool; its wall stands beside.
    EXPECT_FLOAT_EQ(pool->topElevation, 2.0f) << "on the style's decking";
    int deckings = 0, walls = 0;
    for (Object* o : scene->GetObjectList().UpdateOrder()) {
        deckings += o && o->IsKindOf(ClassIds::PoolDecking) ? 1 : 0;
        walls += o && o->IsKindOf(ClassIds::PoolWall) ? 1 : 0;
    }
    EXPECT_EQ(deckings, 1);
    EXPECT_EQ(walls, 1);
    design.done.back()->Undo();
    EXPECT_EQ(scene->GetObjectList().UpdateOrder().size(), before) << "undone in one step";

    // A style that cannot be read says "Error opening %s" (6138), adds nothing and runs no command.
    LogCapture capture;
    PoolWizPage3::AddStyle(L"data\\pool\\style\\No Such Style.sty", nullptr);
    EXPECT_EQ(design.done.size(), 1u);
    EXPECT_EQ(scene->GetObjectList().UpdateOrder().size(), before);
    EXPECT_NE(capture.Text().find(L"Error box 6138"), std::wstring::npos);
}

// A selection pick (mode 1) straight down through the pool's edge: the edge is hit at its point,
// at that point's distance from the ray's start, with item 0, as its pick is specified; what
// stands over the edge is nearer. (The outline's own pick gave the edge the distance between
// the ray and the edge, about 0, so that the pool came before a plant standing on its edge.)
TEST_F(PoolScene, TheEdgeIsHitAtItsDistanceFromTheRaysStart)
{
    PicturedDesignHost design(scene);
    ScopedHost<DesignHost> guard(design);
    Pool* pool = AddPool(PlanRect(0, 0, 240, 480), 0);
    Settle();
    static std::vector<PickQuery> hits;
    hits.clear();
    const auto collect = [](PickQuery& q) {
        hits.push_back(q);
        q.HitDist = 9999999.0f;
        q.HitObject = nullptr;
        q.Hit = false;
    };
    const Vec3 start{240, 5000, 240};
    PickQuery query;
    PickQuery::Init(query, start, {240, -5000, 240}, PickQuery::SkipHidden | PickQuery::FilteredObjects, nullptr,
                    collect, nullptr, 1);
    pool->IntersectRay(query);
    const auto edge = std::find_if(hits.begin(), hits.end(), [](const PickQuery& q) { return q.HitItem == 0; });
    ASSERT_NE(edge, hits.end()) << "no edge hit among " << hits.size();
    EXPECT_EQ(edge->HitObject, pool);
    EXPECT_NEAR(edge->HitPoint.x, 240, 0.5f);
    EXPECT_NEAR(edge->HitDist, Length(edge->HitPoint - start), 1e-2f);
    EXPECT_GT(edge->HitDist, 4900.0f);
}
