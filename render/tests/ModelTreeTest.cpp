/*
 * Builds small model trees in memory and checks what picking, copying, flattening, baking, merging
 * and screen measuring make of them. Most tests call ResetParts to get a root, hang parts under it
 * with AddPart and give them unit squares from Floor, whose corners are simple enough to work out
 * the expected numbers by hand. A part's matrix keeps its translation in elements 12 to 14, so the
 * tests move parts by writing local directly. Where a tree is changed between two queries,
 * MarkChanged comes before the second one. Two tests instead read models from bytes that the
 * fixture writer lays out.
 */
#include "render/tests/ModelFixtureWriter.h"
#include "render/tests/ModelTestSupport.h"

#include "core/MeshBuild.h"
#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "core/Rect2.h"
#include "core/ScreenRect.h"
#include "render/RenderContext.h"
#include "render/tests/ForwardView.h"
#include "render/MaterialAreas.h"
#include "render/MeshData.h"
#include "render/ModelMeshes.h"
#include "render/Part.h"
#include "shape/ShapeViewState.h"

#include <cmath>

namespace {

// A unit square lying flat (facing up) at height y, as a mesh with its picking tree.
ModelMesh* Floor(float y, const Material& material = Material())
{
    // The corners run so that (v1 - v0) x (v2 - v0) = (0, 0, 1) x (1, 0, 1) = (0, 1, 0), in
    // agreement with the stored normal. Texture u follows x and v follows z.
    const std::vector<MeshVertex> v = {{{0, y, 0}, {0, 1, 0}, 0, 0},
                                       {{0, y, 1}, {0, 1, 0}, 0, 1},
                                       {{1, y, 1}, {0, 1, 0}, 1, 1},
                                       {{1, y, 0}, {0, 1, 0}, 1, 0}};
    // Two triangles share the diagonal from corner 0 to corner 2. A mesh that is not handed to a
    // part has to be freed with DeleteModelMesh, as the test of transformed copies does.
    return CreateModelMesh(material, {0, 1, 2, 0, 2, 3}, v, false);
}

Part* AddPart(Part& parent, const std::wstring& name, float x = 0)
{
    // Taking the owner from the parent keeps the whole tree with one model, which TreeQueries
    // checks through CheckOwner.
    auto* part = new Part(name, parent.owner);
    // x is relative to the parent: a part at 1 under a part at 5 stands at 6 in the world.
    part->local[12] = x;
    parent.AddChild(part);
    return part;
}

} // namespace

TEST_F(ModelTest, PicksFindTheNearestTriangleWithinTheRay)
{
    Model model(L"pick");
    model.ResetParts();
    Part& root = *model.Root();
    root.AddMeshes({Floor(0)});
    Part* upper = AddPart(root, L"upper", 0);
    upper->AddMeshes({Floor(2)});
    PickQuery q;
    PickQuery::Init(q, {0.5f, 10, 0.5f}, {0.5f, -10, 0.5f}, 0);
    model.Pick(q, nullptr, 0);
    // The ray runs 20 straight down and crosses both floors, y = 2 after 8 and y = 0 after 10, so
    // the nearer one on the child part must win over the root's own.
    ASSERT_TRUE(q.Hit);
    EXPECT_NEAR(q.HitPoint.y, 2, 1e-5);
    EXPECT_NEAR(q.HitDist, 8, 1e-5);
    // HitRef has to be cast back; for a triangle hit it names the part that holds the mesh, not
    // the mesh or the model.
    EXPECT_EQ(reinterpret_cast<Part*>(q.HitRef), upper);

    // Ending exactly on the surface is not a hit: the hit must lie strictly within the ray.
    PickQuery exact;
    PickQuery::Init(exact, {0.5f, 10, 0.5f}, {0.5f, 2, 0.5f}, 0);
    model.Pick(exact, nullptr, 0);
    EXPECT_FALSE(exact.Hit);

    // A hidden or unpickable part is passed over.
    upper->flags &= ~Part::Visible;
    // The flag was written straight into the part, so the model has to be told before it is asked
    // again.
    model.MarkChanged();
    PickQuery below;
    PickQuery::Init(below, {0.5f, 10, 0.5f}, {0.5f, -10, 0.5f}, 0);
    model.Pick(below, nullptr, 0);
    ASSERT_TRUE(below.Hit);
    EXPECT_NEAR(below.HitPoint.y, 0, 1e-5);

    // Meshes that move on the GPU (skin, wind) are never hit.
    Model moving(L"moving");
    moving.ResetParts();
    ModelMesh* windy = Floor(0);
    // The values are all zero: having wind data at all rules the mesh out, however little it would
    // move. Without it, the same ray would hit at y = 0.
    windy->data->wind.assign(16, 0.0f);
    moving.Root()->AddMeshes({windy});
    PickQuery none;
    PickQuery::Init(none, {0.5f, 10, 0.5f}, {0.5f, -10, 0.5f}, 0);
    moving.Pick(none, nullptr, 0);
    EXPECT_FALSE(none.Hit);
}

TEST_F(ModelTest, PointPicksOnTheBoundsHitTheirMiddleInTheView)
{
    // Two floors 10 to 11 ahead of the eye, one at x 0..1 and height 0, one at x 4..5 and
    // height 2: bounds x 0..5, y 0..2, z 10..11, middle (2.5, 1, 10.5). The ray from the eye
    // through the middle passes between the floors.
    Model model(L"bounds");
    model.ResetParts();
    Part& root = *model.Root();
    // Set on the root, the shift of 10 in z carries over to the child "far" as well, which adds
    // its own 4 in x.
    root.local[14] = 10;
    root.AddMeshes({Floor(0)});
    AddPart(root, L"far", 4)->AddMeshes({Floor(2)});
    model.MarkChanged();
    RenderContext view = ForwardView();
    // Picks on the bounds find their view through this shared state. It points to a local, so it
    // is cleared again further down, before the view goes out of scope.
    ShapeViewState::Current().view = &view;
    const Vec3 middle{2.5f, 1.0f, 10.5f};
    const float toMiddle = std::sqrt(2.5f * 2.5f + 1.0f + 10.5f * 10.5f);

    struct Case
    {
        const char* what;
        // queryMode goes to PickQuery::Init and modelMode to Model::Pick. In the four combinations
        // below, the bounds are hit only when both are 1.
        int queryMode, modelMode;
        bool hitsBounds;
    };
    const Case cases[] = {
        {"a point pick of a model picked on its bounds", 1, 1, true},
        {"a point pick of a model picked on its triangles", 1, 0, false},
        {"a ground probe of a model picked on its bounds", 0, 1, false},
        {"a ground probe of a model picked on its triangles", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickQuery q;
        // Ending at three times the middle puts the middle a third of the way along, well inside
        // the ray. Between z 10 and 11 the ray is at x 2.38 to 2.62, past the near floor's edge at
        // 1 and short of the far one's at 4, so a triangle test finds nothing.
        PickQuery::Init(q, {0, 0, 0}, middle * 3.0f, 0, nullptr, nullptr, nullptr, c.queryMode);
        model.Pick(q, nullptr, c.modelMode);
        ASSERT_EQ(q.Hit, c.hitsBounds);
        if (!c.hitsBounds)
            continue;
        EXPECT_NEAR(q.HitPoint.x, middle.x, 1e-4f);
        EXPECT_NEAR(q.HitPoint.y, middle.y, 1e-4f);
        EXPECT_NEAR(q.HitPoint.z, middle.z, 1e-4f);
        // No triangle was hit that could give a normal or an item, so a bounds hit reports
        // straight up and item -1.
        EXPECT_NEAR(q.HitNormal.y, 1.0f, 1e-6f);
        EXPECT_NEAR(q.HitDist, toMiddle, 1e-3f);
        EXPECT_EQ(q.HitItem, -1);
    }

    // Through the near floor both picks hit: the triangles at the floor, the bounds at their
    // middle, further on. A ray ending before the middle, a nearer hit kept, or no view in
    // which to measure: no bounds hit.
    PickQuery floor;
    // Query mode 1 against model mode 0 tests the triangles. The ray comes down at x 0.5, z 10.5,
    // inside the near floor, and meets y = 0 after 10.
    PickQuery::Init(floor, {0.5f, 10, 10.5f}, {0.5f, -10, 10.5f}, 0, nullptr, nullptr, nullptr, 1);
    model.Pick(floor, nullptr, 0);
    ASSERT_TRUE(floor.Hit);
    EXPECT_NEAR(floor.HitDist, 10.0f, 1e-4f);
    PickQuery short_;
    // The middle is about 10.84 from the eye, so this ray stops some 0.11 before it.
    PickQuery::Init(short_, {0, 0, 0}, middle * 0.99f, 0, nullptr, nullptr, nullptr, 1);
    model.Pick(short_, nullptr, 1);
    EXPECT_FALSE(short_.Hit);
    PickQuery nearer;
    PickQuery::Init(nearer, {0, 0, 0}, middle * 3.0f, 0, nullptr, nullptr, nullptr, 1);
    // Written after Init, this stands for a hit found earlier at 5. The middle at 10.84 is further
    // away, so the pick must leave the query as it was.
    nearer.HitDist = 5.0f;
    model.Pick(nearer, nullptr, 1);
    EXPECT_FALSE(nearer.Hit);
    // Both the shape state's view and the active context are cleared, so that neither can serve as
    // the view to measure in.
    ShapeViewState::Current().view = nullptr;
    RenderContext::Activate(nullptr);
    PickQuery blind;
    PickQuery::Init(blind, {0, 0, 0}, middle * 3.0f, 0, nullptr, nullptr, nullptr, 1);
    model.Pick(blind, nullptr, 1);
    EXPECT_FALSE(blind.Hit);
}

TEST_F(ModelTest, InstancesShareGeometryAndResolveTheirOwnBones)
{
    fixture::PartSpec root;
    fixture::PartSpec bone;
    bone.name = "arm";
    // With an identity inverse bind the skin matrix equals the bone's world matrix, so a shift of
    // the arm can be read directly from element 12.
    bone.inverseBind = std::vector<float>(kIdentityMatrix.m, kIdentityMatrix.m + 16);
    bone.meshes.push_back(fixture::Quad(3));
    fixture::PartSpec body;
    body.name = "body";
    // Bone names are parted by a carriage return. No part is called "missing", so the second bone
    // must stay unresolved without spoiling the first.
    body.boneText = "arm\rmissing";
    body.meshes.push_back(fixture::Quad());
    // Each of the quad's four corners gets the same 16 raw bytes of weights, appended in corner
    // order.
    for (int i = 0; i < 4; ++i) {
        BoneWeights w{1, 0, 0, {1, 0, 0, 0}};
        const auto* p = reinterpret_cast<const uint8_t*>(&w);
        body.meshes.back().skin.insert(body.meshes.back().skin.end(), p, p + 16);
    }
    // The order matters: the checks below reach the arm as child 0 and the body as child 1.
    root.children = {bone, body};
    auto shared = std::make_unique<Model>(L"data\\people\\walker.bfm");
    ASSERT_TRUE(ReadModel(*shared, fixture::Writer(107).File(root)));

    Model instance(L"data\\people\\walker.bfm|3");
    instance.CopyFrom(*shared);
    EXPECT_EQ(instance.GetPath(), L"data\\people\\walker.bfm");
    // The copy holds the model it was made from; this count tells how many such holders there are.
    EXPECT_EQ(shared->useCount, 1);
    Part& arm = *instance.Root()->children[0];
    const PartSkin& skin = *instance.Root()->children[1]->skin;
    // Compared by address: the bone must be the arm in the instance's own tree, since an equally
    // named arm exists in the shared one.
    EXPECT_EQ(skin.bones[0].part, &arm);
    EXPECT_EQ(skin.bones[1].part, nullptr);
    arm.local[12] = 7;
    instance.MarkChanged();
    instance.UpdateMatrices();
    // Matrices sit one place after their bones: bones[0] drives matrices[1] and bones[1] drives
    // matrices[2].
    EXPECT_FLOAT_EQ(skin.matrices[1][12], 7);
    EXPECT_FLOAT_EQ(skin.matrices[2][12], 0); // unresolved: unchanged
    shared->UpdateMatrices();
    // Moving the instance's arm by 7 must not reach the shared model, whose own arm is still at 0
    // after its matrices are updated too.
    EXPECT_FLOAT_EQ(shared->Root()->children[1]->skin->matrices[1][12], 0);
    // The instance's meshes use the shared geometry.
    EXPECT_EQ(instance.Root()->children[1]->meshes[0]->data, shared->Root()->children[1]->meshes[0]->data);
    // The flag marks the geometry as borrowed: when such a mesh goes, the data must stay for the
    // model that owns it.
    EXPECT_TRUE(instance.Root()->children[1]->meshes[0]->sharesGeometry);

    // Letting the instance go leaves the shared model whole.
    {
        Model other;
        other.CopyFrom(*shared);
    }
    EXPECT_EQ(shared->Root()->children[1]->meshes[0]->data->VertexCount(), 4);
    // ResetParts gives up the hold on the base along with the parts, so the count falls back to 0
    // while the instance itself lives on.
    instance.ResetParts();
    EXPECT_EQ(shared->useCount, 0);
}

TEST_F(ModelTest, ACopyNamesTheFileItWasMadeFromEvenAfterItsBaseIsRenamed)
{
    // Paths as the resource names give them: options after "*", a copy number after "|".
    struct Case
    {
        const wchar_t* base;
        const wchar_t* renamedTo; // null: the base keeps its name
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"accessory\\Custom\\spider.bfm", nullptr, L"accessory\\Custom\\spider.bfm"},
        {L"accessory\\Custom\\spider.bfm", L"tmp_renamed7", L"accessory\\Custom\\spider.bfm"},
        {L"data\\trees\\oak.bfm*2", L"tmp_renamed8", L"data\\trees\\oak.bfm"},
    };
    for (const Case& c : cases) {
        Model shared(c.base);
        shared.ResetParts();
        shared.Root()->AddMeshes({Floor(0)});
        // For the last case the full name is "oak.bfm*2|12" under data\trees; both the copy number
        // and the options have to come off to give the expected path.
        Model copy(std::wstring(c.base) + L"|12");
        copy.CopyFrom(shared);
        // The renaming comes after CopyFrom, so a copy that looked up its base's present name
        // would answer with "tmp_renamed7".
        if (c.renamedTo)
            shared.name = c.renamedTo;
        EXPECT_EQ(copy.GetPath(), c.expected) << c.base;
        // A copy of the copy came from the same file.
        Model second(L"second");
        // The name "second" holds no path, so the right answer can only have come through the
        // first copy.
        second.CopyFrom(copy);
        EXPECT_EQ(second.GetPath(), c.expected) << c.base;
        // A model no copy of any other is its own path.
        Model plain(std::wstring(c.base) + L"|13");
        EXPECT_EQ(plain.GetPath(), c.expected) << c.base;
        copy.ResetParts();
        second.ResetParts();
    }
}

TEST_F(ModelTest, FlatteningKeepsTheFinestLevelInWorldPosition)
{
    Model model(L"lod");
    model.ResetParts();
    Part& root = *model.Root();
    root.local[13] = 10;
    for (int level = 0; level < 3; ++level) {
        Part* p = AddPart(root, L"level" + std::to_wstring(level), float(level + 1));
        // The level flags are neighbouring bits, so shifting Level0 by 1 and 2 gives the next two
        // levels.
        p->flags |= uint32_t(Part::Level0) << level;
        if (level)
            p->flags &= ~Part::Visible;
        // Level 0 stands at x = 1, level 1 at 2 and level 2 at 3, so the x of what remains tells
        // which level was kept.
        p->AddMeshes({Floor(0)});
    }
    EXPECT_TRUE(model.SetupLod());
    EXPECT_EQ(model.LodPart(2)->name, L"level2");
    model.Flatten(false);
    ASSERT_EQ(root.children.Count(), 1);
    const Part& kept = *root.children[0];
    // What is left is a plain part: no name, no level, and an identity placement because its
    // vertices have taken over the position.
    EXPECT_EQ(kept.name, L"");
    EXPECT_TRUE(kept.IsVisible());
    EXPECT_EQ(kept.DetailLevel(), -1);
    EXPECT_FLOAT_EQ(kept.local[12], 0);
    // Floor's corner (0, 0, 0) plus level 0's x of 1 and the root's y of 10 gives (1, 10, 0). An x
    // of 2 or 3 would mean a coarser level had survived.
    EXPECT_FLOAT_EQ(kept.meshes[0]->data->vertices[0].position.x, 1);
    EXPECT_FLOAT_EQ(kept.meshes[0]->data->vertices[0].position.y, 10);
    EXPECT_FALSE(model.HasLodLevels());

    // Two levels are no selector.
    Model two(L"two");
    two.ResetParts();
    for (int level = 0; level < 2; ++level)
        AddPart(*two.Root(), L"l")->flags |= uint32_t(Part::Level0) << level;
    EXPECT_FALSE(two.SetupLod());
}

TEST_F(ModelTest, TreeQueries)
{
    Model model(L"gate");
    model.ResetParts();
    Part& root = *model.Root();
    Part* post = AddPart(root, L"post", 5);
    AddPart(*post, L"Gate_L", 1);
    AddPart(*post, L"gate_r", 2)->flags &= ~Part::Visible;
    AddPart(root, L"fence");
    // FindByPrefix reports world matrices, so they have to be worked out before the search.
    model.UpdateMatrices();
    std::vector<PartPlacement> found;
    root.FindByPrefix(L"gate", found, kIdentityMatrix, false);
    // Upper and lower case count as the same, but gate_r is hidden and the last argument leaves
    // hidden parts out, so only Gate_L is found.
    ASSERT_EQ(found.size(), 1u);
    // This is the x of post. Gate_L's own shift of 1 is not included; with it the value would be
    // 6.
    EXPECT_FLOAT_EQ(found[0].matrix[12], 5); // the parent's world matrix
    found.clear();
    root.FindByPrefix(L"GATE", found, kIdentityMatrix, true);
    EXPECT_EQ(found.size(), 2u);
    // A search by name also ignores case, and it finds hidden parts without being asked to.
    EXPECT_EQ(root.FindByName(L"GATE_R")->name, L"gate_r");
    EXPECT_EQ(model.FindParent(root.FindByName(L"gate_r")), post);
    std::vector<Part*> all;
    root.CollectDescendants(all);
    // Post, Gate_L, gate_r and fence; the root does not count as its own descendant.
    EXPECT_EQ(all.size(), 4u);
    // The removal reaches below the direct children: gate_r lies two levels down. It comes after
    // the searches because they still need that part.
    EXPECT_EQ(root.RemoveHiddenChildren(), 1);
    EXPECT_EQ(post->children.Count(), 1);
    EXPECT_EQ(root.CheckOwner(&model), nullptr);
}

TEST_F(ModelTest, TransformedCopiesKeepFacesOutward)
{
    // This mesh goes to no part, so the pointer frees it with DeleteModelMesh; the copy below is
    // held the same way.
    std::unique_ptr<ModelMesh, void (*)(ModelMesh*)> floor(Floor(0), &DeleteModelMesh);
    Mat4 mirror = kIdentityMatrix;
    mirror[0] = -1;
    Mat4 uv = kIdentityMatrix;
    uv[0] = 2;
    uv[12] = 0.5f;
    std::unique_ptr<ModelMesh, void (*)(ModelMesh*)> copy(floor->Transformed(mirror, &uv, false), &DeleteModelMesh);
    // Mirroring x turns the faces over, so each triangle's order is reversed to make up for it: 0,
    // 1, 2 becomes 2, 1, 0 and 0, 2, 3 becomes 3, 2, 0.
    EXPECT_EQ(copy->data->indices, (std::vector<uint32_t>{2, 1, 0, 3, 2, 0}));
    EXPECT_FLOAT_EQ(copy->data->vertices[2].position.x, -1);
    // Corner 2 has u = 1, which the texture matrix takes to 1 * 2 + 0.5 = 2.5.
    EXPECT_FLOAT_EQ(copy->data->vertices[2].u, 2.5f);
    // The copy's first triangle still faces up.
    const auto& v = copy->data->vertices;
    const auto& i = copy->data->indices;
    const Vec3 n = Cross(v[i[1]].position - v[i[0]].position, v[i[2]].position - v[i[0]].position);
    const Vec3 n0 = Cross(floor->data->vertices[1].position - floor->data->vertices[0].position,
                          floor->data->vertices[2].position - floor->data->vertices[0].position);
    // Only the signs are compared. Had the indices kept their order, the mirrored triangle's
    // normal would have y = -1 instead of 1.
    EXPECT_EQ(n.y > 0, n0.y > 0);

    // World copies of a whole model, hidden parts included, holding the model.
    Model model(L"m");
    model.ResetParts();
    model.Root()->AddMeshes({Floor(0)});
    Part* hidden = AddPart(*model.Root(), L"fx_hidden", 4);
    hidden->AddMeshes({Floor(1)});
    {
        ModelMeshes meshes;
        meshes.AddModel(model);
        ASSERT_EQ(meshes.Count(), 2);
        // The hidden part's mesh comes second, and its corner at x 0 has moved to 4: the copies
        // are in world position, not in that of their part.
        EXPECT_FLOAT_EQ(meshes[1]->data->vertices[0].position.x, 4);
        EXPECT_EQ(model.useCount, 1);
    }
    // The collection gave its hold on the model back when it went out of scope.
    EXPECT_EQ(model.useCount, 0);
}

TEST_F(ModelTest, MaterialAreasCountFacesByMeasuringMode)
{
    Material m;
    m.type = 9;
    Model model(L"areas");
    model.ResetParts();
    model.Root()->local[0] = 2; // twice as wide
    model.Root()->AddMeshes({Floor(0, m)});
    MaterialAreaTable table;
    // The first entry asks for type 9, the type of the floor's material. The second asks for type
    // 10, which no mesh here has, so it must stay without rows.
    table.entries.push_back({9, 0, {}});
    table.entries.push_back({10, 2, {}});
    model.Root()->AddToMaterialList(table, kIdentityMatrix);
    ASSERT_EQ(table.entries[0].rows.size(), 1u);
    // The unit square stretched to twice its width has two triangles of area 1 each, summed into a
    // single row.
    EXPECT_NEAR(table.entries[0].rows[0].area, 2, 1e-5);
    EXPECT_TRUE(table.entries[1].rows.empty());
}

TEST_F(ModelTest, AMissingModelFileGivesTheDefaultModel)
{
    {
        fixture::PartSpec root;
        root.name = "default";
        root.meshes.push_back(fixture::Quad());
        const std::string bytes = fixture::Writer(107).File(root);
        DataFoldersFor().WriteProgramFile("data/default/default.bfm", bytes);
        DataFoldersFor().WriteProgramFile("data/trees/oak.bfm", bytes);
    }
    // The part after "*" holds options and is not in the file's name, so this must find the
    // oak.bfm written above.
    Model oak(L"data\\trees\\oak.bfm*scale=2");
    EXPECT_TRUE(oak.Load());
    EXPECT_TRUE(oak.flags & Model::Loaded);
    Model missing(L"data\\trees\\gone.bfm");
    // Load returns true here too, since the default model was read in its place. The Loaded flag
    // is what tells the two cases apart.
    EXPECT_TRUE(missing.Load());
    EXPECT_FALSE(missing.flags & Model::Loaded);
    EXPECT_EQ(missing.Root()->name, L"default");
    EXPECT_TRUE(Logged("Model data\\trees\\gone.bfm not found, loading data\\default\\default.bfm"));
}

namespace {
// The caller owns the returned model. Normals and texture places are the same for all points, as
// the screen rectangles depend on positions alone.
Model* MeshModel(const std::vector<Vec3>& points, const std::vector<uint32_t>& indices)
{
    std::vector<MeshVertex> vertices;
    for (const Vec3& p : points)
        vertices.push_back({p, {0, 0, -1}, 0, 0});
    auto* model = new Model(L"view");
    model->ResetParts();
    model->Root()->AddMeshes({CreateModelMesh(Material(), indices, vertices, false)});
    return model;
}
} // namespace

TEST_F(ModelTest, ScreenRectanglesFromBoundsOrHullPoints)
{
    const RenderContext view = ForwardView();
    // Small on screen (10 pixels): the rectangle of the projected bounds.
    std::unique_ptr<Model> small(MeshModel({{-1, -1, 10}, {1, -1, 10}, {1, 1, 10}}, {0, 1, 2}));
    const Rect2 a = small->GetViewRect(view, 7, 0);
    // In this view x lands at 50 + 50 * x / z, so the points at -1 and 1, 10 ahead, fall on 45 and
    // 55.
    EXPECT_NEAR(a.maxX - a.minX, 10, 0.01);
    EXPECT_EQ(small->viewRectContext, 7u);

    // Large: the hull points, which lie inside the box's corners here.
    std::unique_ptr<Model> large(
        MeshModel({{-20, 0, 10}, {20, 0, 30}, {0, 20, 20}, {0, -20, 20}}, {0, 1, 2, 0, 3, 1, 0, 2, 3, 1, 3, 2}));
    const Rect2 hull = large->GetViewRect(view, 8, 0);
    // The point (-20, 0, 10) lands at 50 - 100 = -50 and (20, 0, 30) at 50 + 33.3 = 83.3.
    EXPECT_NEAR(hull.minX, -50, 0.01);
    EXPECT_NEAR(hull.maxX, 50 + 100.0f / 3, 0.01);
    // The box's corners reach further.
    Rect2 corners = kEmptyRect2;
    Rect2FromProjectedBox(corners, large->GetBounds(), view);
    // The box pairs x = 20 with the near z = 10, a corner the mesh does not have, which lands at
    // 150.
    EXPECT_GT(corners.maxX, hull.maxX + 10);

    // A hull that projects to one point still covers a pixel.
    std::unique_ptr<Model> dot(MeshModel({{0, 0, 10}, {0, 0, 10}, {0, 0, 10}}, {0, 1, 2}));
    Rect2 r = kEmptyRect2;
    // Called on the mesh itself, because the model would measure something this small by its
    // bounds. The rectangle starts empty and is widened to one pixel around the point.
    dot->Root()->meshes[0]->AddToViewRect(kIdentityMatrix, r, view, nullptr);
    EXPECT_NEAR(r.maxX - r.minX, 1, 1e-4);
    EXPECT_NEAR(r.maxY - r.minY, 1, 1e-4);
}

TEST_F(ModelTest, BakingPutsEveryMeshInModelSpaceAndTheMatricesToIdentity)
{
    Model source(L"bake-source");
    source.ResetParts();
    source.Root()->local[12] = 10;
    Part* child = AddPart(*source.Root(), L"child", 0);
    child->local[13] = 5;
    child->AddMeshes({Floor(0)});

    Model copy(L"bake-copy");
    copy.CopyFrom(source);
    // The copy borrows the source's geometry, so baking must give it vertices of its own before
    // moving them.
    copy.UpdateIfDirty(true);
    ASSERT_EQ(copy.Root()->children.Count(), 1);
    const Part& baked = *copy.Root()->children[0];
    ASSERT_EQ(baked.meshes.Count(), 1);
    // Floor's first corner (0, 0, 0) under root (10, 0, 0) and child (0, 5, 0).
    const Vec3 p = baked.meshes[0]->data->vertices[0].position;
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 5, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    // The vertices now hold the whole placement; a matrix left as it was would apply the shift a
    // second time.
    for (const Part* part : {static_cast<const Part*>(copy.Root()), &baked})
        for (int k = 0; k < 16; ++k) {
            EXPECT_EQ(part->local[k], kIdentityMatrix[k]);
            EXPECT_EQ(part->world[k], kIdentityMatrix[k]);
        }
    // With its own geometry the copy no longer needs the source and lets it go.
    EXPECT_EQ(copy.baseModel.Get(), nullptr);
    EXPECT_EQ(copy.flags & 0xCu, 0xCu);
    // The source keeps its own geometry and placement.
    EXPECT_NEAR(source.Root()->children[0]->meshes[0]->data->vertices[0].position.y, 0, 1e-6);
    EXPECT_EQ(source.Root()->local[12], 10);

    // Without baking, or for a skinned model, only the matrices come up to date.
    Model plain(L"bake-plain");
    plain.CopyFrom(source);
    // Without the argument nothing is baked: the world matrices are computed, root (10, 0, 0) and
    // child (0, 5, 0) giving (10, 5, 0), and the base is kept.
    plain.UpdateIfDirty();
    EXPECT_NEAR(plain.Root()->children[0]->world[13], 5, 1e-6);
    EXPECT_NEAR(plain.Root()->children[0]->world[12], 10, 1e-6);
    EXPECT_NE(plain.baseModel.Get(), nullptr);
    Model skinned(L"bake-skinned");
    skinned.CopyFrom(source);
    // Setting the flag by hand is enough to keep baking away, even though it is asked for.
    skinned.flags |= Model::Skinned;
    skinned.UpdateIfDirty(true);
    EXPECT_EQ(skinned.Root()->local[12], 10);
    EXPECT_NE(skinned.baseModel.Get(), nullptr);
}

TEST_F(ModelTest, MeshesSharingAMaterialMergeIntoOneInTheOrderOfTheirFirst)
{
    Model model(L"merge");
    model.ResetParts();
    Material red, blue;
    red.SetColor(1, 0, 0, 1);
    blue.SetColor(0, 0, 1, 1);
    Part& root = *model.Root();
    root.AddMeshes({Floor(0, red), Floor(1, blue), Floor(2, red)});
    root.MergeMeshesByMaterial();
    // The red floors at heights 0 and 2 become one mesh in the place of the first, ahead of the
    // blue one that stood between them.
    ASSERT_EQ(root.meshes.Count(), 2);
    const MeshData& first = *root.meshes[0]->data;
    EXPECT_TRUE(root.meshes[0]->material.Equals(red, 1));
    ASSERT_EQ(first.vertices.size(), 8u);
    EXPECT_EQ(first.indices.size(), 12u);
    float lowest = 1e9f, highest = -1e9f;
    for (const MeshVertex& v : first.vertices) {
        lowest = std::min(lowest, v.position.y);
        highest = std::max(highest, v.position.y);
    }
    // Heights 0 and 2 show that both red floors are in the merged mesh, and the 8 vertices leave
    // no room for the blue one.
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 2);
    EXPECT_TRUE(root.meshes[1]->material.Equals(blue, 1));
    EXPECT_EQ(root.meshes[1]->data->vertices.size(), 4u);
}
