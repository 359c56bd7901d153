/*
 * Builds single stretches of railing with RailBuilder::BuildSection into the fixture's model and
 * measures the geometry that comes out. Each kind of piece gets a material type of its own, so
 * Vertices can pick posts, rails or balusters back out of the finished model, and Centres and
 * Bounds reduce them to the numbers the tests compare. An Args record holds a plain level run, and
 * a test changes just the fields it is about before it calls Build. A test that builds more than
 * once resets the model's parts in between, so that it measures the latest build alone.
 */
#include "core/Box3.h"
#include "core/Mat4.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/decks/RailBuilder.h"
#include "hardscape/decks/RailProfileCatalog.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Materials told apart by their kind: posts 1, top rail 2, bottom rail 3, balusters 4.
Material Kind(int kind)
{
    // The colour is the same for all kinds; what tells them apart is the third argument, which
    // Vertices reads back as material.type.
    const float white[4] = {1, 1, 1, 1};
    return Material(white, nullptr, kind, -1, false);
}

// Loads what BuildSection needs, wraps its long argument list in Args and Build, and offers
// helpers that turn the built model back into points, centres and boxes.
class RailBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A null result ends the set-up at the check below, before a string is made from it. The
        // program folder and the file manager are set before the catalogs load.
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        SetProgramFolder(FromNativePath(source));
        SuperFileMgr::Create();
        model.ResetParts();
        GetTopRailCatalog().Load();
        GetBottomRailCatalog().Load();
        // Index 0 is the default for both rails and a test reads At(0)->height directly, so an
        // empty catalog has to stop here.
        ASSERT_GE(GetTopRailCatalog().profiles.size(), 1u);
        ASSERT_GE(GetBottomRailCatalog().profiles.size(), 1u);
    }

    // The defaults give a level run of 48 along x with both rails and both posts. A null baluster
    // model means plain boxes, null cap and trim models mean none, and a rail index of -1 leaves
    // that rail out.
    struct Args
    {
        std::vector<Vec3> line{{0, 0, 0}, {48, 0, 0}};
        Model* baluster = nullptr;
        Model* cap = nullptr;
        Model* trim = nullptr;
        int top = 0, bottom = 0;
        float height = 36, post = 3.5f, spacing = 4, width = 1.5f, depth = 1.5f;
        bool blocks = false, startPost = true, endPost = true, under = false;
        float topStart = 0, topEnd = 0, bottomStart = 0, bottomEnd = 0;
    };

    // Returns the length BuildSection reports. Both posts are based on the line itself, at the y
    // of its first and last points, so the line must hold at least one point.
    float Build(const Args& a)
    {
        // Every point gets the same cut along z with scale 1, which is a square cut for a run
        // along x.
        std::vector<Vec3> mitres(a.line.size(), Vec3{0, 0, 1});
        std::vector<float> scales(a.line.size(), 1.0f);
        RailBuilder builder;
        return builder.BuildSection(a.line, mitres, scales, model.Root(), Kind(1), Kind(2), Kind(3), Kind(4),
                                    a.baluster, a.cap, a.trim, a.top, a.bottom, a.height, a.post, a.spacing, a.width,
                                    a.depth, a.blocks, a.startPost, a.endPost, a.topStart, a.topEnd, a.bottomStart,
                                    a.bottomEnd, true, true, a.under, a.line.front().y, a.line.back().y, nullptr);
    }

    // Every vertex of the meshes of the kind, placed by their parts.
    std::vector<Vec3> Vertices(int kind)
    {
        // The placements carry world matrices, so these are brought up to date before they are
        // collected.
        model.UpdateMatrices();
        std::vector<Vec3> out;
        std::vector<MeshPlacement> placed;
        model.Root()->CollectMeshPlacements(placed);
        for (const MeshPlacement& p : placed)
            if (int(p.mesh->material.type) == kind)
                for (const MeshVertex& v : p.mesh->data->vertices) {
                    // The vertex is copied before it is moved: the mesh data stays in its own
                    // space, and several instances can share it.
                    Vec3 q = v.position;
                    Mat4TransformPoints(p.world, &q, 1);
                    out.push_back(q);
                }
        return out;
    }

    // The centres in x of the boxes whose vertices these are, boxes at least 2 apart.
    static std::vector<float> Centres(const std::vector<Vec3>& vertices, float halfWidth)
    {
        std::vector<float> xs;
        for (const Vec3& v : vertices)
            xs.push_back(v.x);
        // Once sorted, a box's left edge comes before its right edge, which the loop below relies
        // on.
        std::sort(xs.begin(), xs.end());
        std::vector<float> centres;
        // The first x of a box is taken as its left edge, and later values within the full width
        // belong to the same box. With a half width of 0.75, x = 4.583 gives the centre 5.333;
        // 6.083 is 1.5 further on, within 1.51, and is skipped; 9.917 starts the next box.
        for (float x : xs)
            if (centres.empty() || x - (centres.back() - halfWidth) > 2 * halfWidth + 0.01f)
                centres.push_back(x + halfWidth);
        return centres;
    }

    // Starting from the empty box means that an empty list gives an empty box back, which callers
    // have to rule out before they compare its sides.
    static Box3 Bounds(const std::vector<Vec3>& vertices)
    {
        Box3 box = kEmptyBox3;
        for (const Vec3& v : vertices)
            Box3Extend(box, v);
        return box;
    }

    // A model of one box mesh in the material.
    static std::unique_ptr<Model> BoxModel(const Box3& box, const std::wstring& material)
    {
        // The caller owns the model and must keep it until the checks are done, as the tests
        // compare its mesh data pointers with those in the built railing.
        auto made = std::make_unique<Model>(L"test");
        made->ResetParts();
        Mesh mesh;
        mesh.AddBox(box, kIdentityMatrix, 1.0f / 24.0f, true);
        Material m;
        m.name = material;
        // Finish hands back the meshes it makes through this list, and AddMeshes hangs them on the
        // root, where the tests find the box as meshes[0].
        std::vector<ModelMesh*> meshes;
        mesh.Finish(meshes, m, true, true);
        made->Root()->AddMeshes(meshes);
        made->MarkChanged();
        made->UpdateMatrices();
        return made;
    }

    // Members are destroyed in reverse order, so the host is installed before the model is made
    // and is still there when the model goes.
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    Model model{L"railing"};
};

} // namespace

TEST_F(RailBuilderTest, LevelBalustersSpreadEvenlyAsPlainBoxes)
{
    Args a;
    const float length = Build(a);
    EXPECT_FLOAT_EQ(length, 48.0f);
    // trunc(48 / 5.5) = 8 balusters, 9 equal gaps of 48 / 9 from the first point.
    const std::vector<Vec3> balusters = Vertices(4);
    const std::vector<float> centres = Centres(balusters, 0.75f);
    ASSERT_EQ(centres.size(), 8u);
    // The first centre is 48 * 1 / 9 = 5.33 and the last 48 * 8 / 9 = 42.67, so no baluster stands
    // at either end, where the posts are.
    for (size_t k = 0; k < centres.size(); ++k)
        EXPECT_NEAR(centres[k], 48.0f * float(k + 1) / 9.0f, 1e-3f);
    EXPECT_NEAR(centres[0], 5.33f, 0.01f);
    // 1.5 x 1.5 in plan, from the bottom rail's top (4 + 1.5) to the top rail's underside (36 - 1.5).
    const Box3 box = Bounds(balusters);
    EXPECT_NEAR(box.maxZ - box.minZ, 1.5f, 1e-4f);
    EXPECT_NEAR(box.minY, 5.5f, 1e-4f);
    EXPECT_NEAR(box.maxY, 34.5f, 1e-4f);
    // The heights 5.5 and 34.5 above hold only while both first profiles are 1.5 high; a changed
    // catalog shows up here as the cause.
    const float topH = GetTopRailCatalog().At(0)->height, bottomH = GetBottomRailCatalog().At(0)->height;
    EXPECT_FLOAT_EQ(topH, 1.5f);
    EXPECT_FLOAT_EQ(bottomH, 1.5f);
}

// A single point has no direction, so the result is 0 and the root stays bare. Child parts are
// counted as well, because instanced balusters hang on children of the root.
TEST_F(RailBuilderTest, ShortPolylinesBuildNothing)
{
    Args a;
    a.line = {{0, 0, 0}};
    EXPECT_EQ(Build(a), 0.0f);
    EXPECT_EQ(model.Root()->CountMeshes(), 0);
    EXPECT_EQ(model.Root()->children.Count(), 0);
}

TEST_F(RailBuilderTest, ReturnsTheLengthInSpace)
{
    Args a;
    // The second leg runs 40 in z and climbs 40, so it is 56.57 long in space and the total is
    // 86.57. Measured in plan the total would be 70.
    a.line = {{0, 0, 0}, {30, 0, 0}, {30, 40, 40}};
    EXPECT_NEAR(Build(a), 30.0f + std::sqrt(3200.0f), 1e-3f);
}

TEST_F(RailBuilderTest, SupportBlocksByPlanLength)
{
    struct Case
    {
        float length;
        std::vector<float> centres;
    };
    // The blocks cut the run into equal parts: one at 20 halves a run of 40, two at 66.67 and
    // 133.33 cut 200 into thirds, and a run of 36 gets none.
    const Case cases[] = {{40, {20}}, {36, {}}, {200, {200.0f / 3.0f, 400.0f / 3.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        model.ResetParts();
        Args a;
        a.line = {{0, 0, 0}, {c.length, 0, 0}};
        a.blocks = true;
        a.bottom = -1;  // the bottom-rail material then colours the blocks alone
        Build(a);
        const std::vector<Vec3> blocks = Vertices(3);
        const std::vector<float> centres = Centres(blocks, 0.5f);
        // This must stop the test on a mismatch, as the loop below indexes the expected centres by
        // the number found.
        ASSERT_EQ(centres.size(), c.centres.size());
        for (size_t k = 0; k < centres.size(); ++k)
            EXPECT_NEAR(centres[k], c.centres[k], 1e-3f);
        // No blocks means an empty box with no heights to compare. Where there are blocks, they
        // fill the gap from the line up to the bottom rail at 4.
        if (!blocks.empty()) {
            EXPECT_NEAR(Bounds(blocks).minY, 0.0f, 1e-4f);
            EXPECT_NEAR(Bounds(blocks).maxY, 4.0f, 1e-4f);
        }
    }
}

TEST_F(RailBuilderTest, InfillHeightsAndPostHeights)
{
    struct Case
    {
        int bottom;
        float height;
        bool under;
        float infillBottom, infillTop, postTop;
    };
    // With both rails the infill runs from 4 + 1.5 = 5.5 to 36 - 1.5 = 34.5. In the last row the
    // top would be 6 - 1.5 = 4.5, below the bottom at 5.5, so the infill keeps a height of 0.1 and
    // ends at 5.6.
    const Case cases[] = {
        {0, 36, false, 5.5f, 34.5f, 38.0f},   // posts 2 above the rail
        {0, 36, true, 5.5f, 34.5f, 34.5f},    // posts under the top rail
        {-1, 36, false, 4.0f, 34.5f, 38.0f},  // no bottom rail: from 4 above the line
        {0, 6, false, 5.5f, 5.6f, 8.0f},      // top rail below the bottom rail's top: 0.1
    };
    for (const Case& c : cases) {
        // The trace packs the case into one number: 36 is the plain case, 1036 the one with posts
        // under the rail and -64 the one without a bottom rail.
        SCOPED_TRACE(c.height + float(c.bottom) * 100 + (c.under ? 1000.0f : 0.0f));
        model.ResetParts();
        Args a;
        a.bottom = c.bottom;
        a.height = c.height;
        a.under = c.under;
        Build(a);
        const Box3 infill = Bounds(Vertices(4));
        ASSERT_FALSE(Box3IsEmpty(infill));
        EXPECT_NEAR(infill.minY, c.infillBottom, 1e-4f);
        EXPECT_NEAR(infill.maxY, c.infillTop, 1e-4f);
        const Box3 posts = Bounds(Vertices(1));
        EXPECT_NEAR(posts.maxY, c.postTop, 1e-4f);
        EXPECT_NEAR(posts.minY, 0.0f, 1e-4f);
        // The post box is 0.2 wider than the post size.
        EXPECT_NEAR(posts.maxZ - posts.minZ, 3.7f, 1e-4f);
    }
}

// An index past the end of the catalog and a negative one both mean no rail, and the rest of the
// section is built as usual, with the same 8 balusters.
TEST_F(RailBuilderTest, OutOfRangeRailsKeepPostsAndBalusters)
{
    Args a;
    a.top = 99;
    a.bottom = -1;
    Build(a);
    EXPECT_FALSE(Vertices(1).empty());
    EXPECT_TRUE(Vertices(2).empty());
    EXPECT_TRUE(Vertices(3).empty());
    // No rail profile: balusters from 4 above the line to the top-rail height.
    const std::vector<Vec3> balusters = Vertices(4);
    EXPECT_EQ(Centres(balusters, 0.75f).size(), 8u);
    EXPECT_NEAR(Bounds(balusters).minY, 4.0f, 1e-4f);
    EXPECT_NEAR(Bounds(balusters).maxY, 36.0f, 1e-4f);
}

// The number of balusters comes from a division by spacing plus width, so these sizes must not
// reach it as they are. Zero and negative values are raised to the bounds first, while a NaN
// spacing gives no balusters.
TEST_F(RailBuilderTest, DegenerateBalusterSizesCountNothingWithoutEnd)
{
    struct Case
    {
        float spacing, width;
        size_t count;
    };
    // Bounded at spacing 1.5 and width 0.25: trunc(48 / 1.75) = 27.
    const Case cases[] = {{0, 0, 27}, {-5, -5, 27}, {NAN, 1.5f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        model.ResetParts();
        Args a;
        a.spacing = c.spacing;
        a.width = c.width;
        Build(a);
        const std::vector<Vec3> balusters = Vertices(4);
        // 0.125 is half the bounded width of 0.25. In the NaN case there are no vertices, so the
        // count is 0.
        EXPECT_EQ(Centres(balusters, 0.125f).size(), c.count);
        for (const Vec3& v : balusters)
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
}

TEST_F(RailBuilderTest, CapMaterialsAndTrims)
{
    // The name of the cap's material decides its look: "wood" in whatever case is replaced by the
    // post material, and another name such as "brass" stays.
    const std::unique_ptr<Model> woodCap = BoxModel({-2, 0, -2, 2, 1, 2}, L"wOoD");
    const std::unique_ptr<Model> metalCap = BoxModel({-2, 0, -2, 2, 1, 2}, L"brass");
    const std::unique_ptr<Model> trim = BoxModel({-2.5f, 0, -2.5f, 2.5f, 2, 2.5f}, L"stone");
    struct Case
    {
        Model* cap;
        int capKind;
    };
    // -1: the cap keeps its own material.
    for (const Case& c : {Case{woodCap.get(), 1}, Case{metalCap.get(), -1}}) {
        model.ResetParts();
        Args a;
        a.cap = c.cap;
        a.trim = trim.get();
        Build(a);
        std::vector<MeshPlacement> placed;
        model.Root()->CollectMeshPlacements(placed);
        int caps = 0, trims = 0;
        for (const MeshPlacement& p : placed) {
            // Caps and trims are placed as instances that point at the source model's mesh data,
            // so comparing data pointers tells which model a placement came from.
            if (!p.mesh->sharesGeometry)
                continue;
            if (p.mesh->data == c.cap->Root()->meshes[0]->data) {
                ++caps;
                if (c.capKind == -1) {
                    EXPECT_EQ(p.mesh->material.name, L"brass");
                    EXPECT_EQ(p.mesh->material.type, c.cap->Root()->meshes[0]->material.type);
                } else {
                    EXPECT_EQ(int(p.mesh->material.type), c.capKind);
                }
            } else if (p.mesh->data == trim->Root()->meshes[0]->data) {
                ++trims;
                EXPECT_EQ(int(p.mesh->material.type), 1);
            }
        }
        // One cap and one trim for each of the two end posts.
        EXPECT_EQ(caps, 2);
        EXPECT_EQ(trims, 2);
    }
}

TEST_F(RailBuilderTest, ModelBalustersInstancedLevelClippedOnASlope)
{
    const std::unique_ptr<Model> spindle = BoxModel({-0.75f, 0, -0.75f, 0.75f, 30, 0.75f}, L"metal");
    Args a;
    a.baluster = spindle.get();
    Build(a);
    int instances = 0;
    // On a level run each baluster is a child part whose mesh shares the spindle's data. The
    // condition adds 1 for a match and 0 otherwise.
    for (const Part* child : model.Root()->children)
        for (const ModelMesh* mesh : child->meshes)
            instances += mesh->sharesGeometry && mesh->data == spindle->Root()->meshes[0]->data;
    EXPECT_EQ(instances, 8);

    // Rising 24 over 48: the balusters are cut copies between the two slope planes.
    model.ResetParts();
    a.line = {{0, 0, 0}, {48, 24, 0}};
    Build(a);
    instances = 0;
    // Sharing is not asked for here: a clipped baluster needs vertices of its own, so no mesh may
    // point at the spindle's data.
    for (const Part* child : model.Root()->children)
        for (const ModelMesh* mesh : child->meshes)
            instances += mesh->data == spindle->Root()->meshes[0]->data;
    EXPECT_EQ(instances, 0);
    int cut = 0;
    // The cut copies hang on the root itself and keep the spindle's material, so the name finds
    // them and their positions are read without a child's matrix.
    for (const ModelMesh* mesh : model.Root()->meshes)
        if (mesh->material.name == L"metal") {
            ++cut;
            // Every vertex lies between the planes: 5.5 and 34.5 above the sloping line.
            for (const MeshVertex& v : mesh->data->vertices) {
                // The line rises 0.5 per unit of x. At x = 20 it is 10 high, so a vertex there has
                // to lie between 15.5 and 44.5.
                const float line = v.position.x * 0.5f;
                EXPECT_GE(v.position.y - line, 5.5f - 0.01f);
                EXPECT_LE(v.position.y - line, 34.5f + 0.01f);
            }
        }
    // The number of cut meshes is left open; this makes sure that the loop above had something to
    // check.
    EXPECT_GE(cut, 1);
}

// The model is 12 wide and 4 high, yet it appears once, stretched to fill the opening: 3.7 / 2 =
// 1.85 from each post centre, so from 1.85 to 46.15 in x.
TEST_F(RailBuilderTest, WideModelMakesOnePanel)
{
    const std::unique_ptr<Model> panel = BoxModel({-6, 0, -0.5f, 6, 4, 0.5f}, L"lattice");
    Args a;
    a.baluster = panel.get();
    Build(a);
    int panels = 0;
    for (const ModelMesh* mesh : model.Root()->meshes)
        if (mesh->material.name == L"lattice") {
            ++panels;
            Box3 box = kEmptyBox3;
            for (const MeshVertex& v : mesh->data->vertices)
                Box3Extend(box, v.position);
            // From post face to post face (3.7 wide posts), between the rails.
            EXPECT_NEAR(box.minX, 1.85f, 1e-3f);
            EXPECT_NEAR(box.maxX, 48 - 1.85f, 1e-3f);
            EXPECT_NEAR(box.minY, 5.5f, 1e-3f);
            EXPECT_NEAR(box.maxY, 34.5f, 1e-3f);
        }
    EXPECT_EQ(panels, 1);
    // The panel keeps its own material, so nothing carries the baluster kind.
    EXPECT_TRUE(Vertices(4).empty());
}

TEST_F(RailBuilderTest, RailExtensionsAreMeasuredInPlan)
{
    Args a;
    a.bottom = -1;
    // A negative extension shortens the rail and a positive one lengthens it: from 0 + 2 = 2 to 48
    // + 3 = 51.
    a.topStart = -2;
    a.topEnd = 3;
    Build(a);
    const Box3 rail = Bounds(Vertices(2));
    EXPECT_NEAR(rail.minX, 2.0f, 1e-3f);
    EXPECT_NEAR(rail.maxX, 51.0f, 1e-3f);
    // Up a slope of 3 in 4 the extension is still a plan distance.
    model.ResetParts();
    // This run is 40 in plan and 50 in space. Measured along the slope, an extension of 3 would
    // move the end by 2.4, to 42.4; the expected 43 tells the two apart.
    a.line = {{0, 0, 0}, {40, 30, 0}};
    Build(a);
    const Box3 sloped = Bounds(Vertices(2));
    EXPECT_NEAR(sloped.minX, 2.0f, 0.05f);
    EXPECT_NEAR(sloped.maxX, 43.0f, 0.05f);
}
