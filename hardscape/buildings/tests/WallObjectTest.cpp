// Doors and windows: their records, sizes, placement on house walls, following the house, the
// cut through the walls, the plan symbol choice and the class tables.
#include "app/App.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "plan/print/MatList.h"
#include "core/GeomTests.h"
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "document/PersistStream.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/buildings/Building.h"
#include "hardscape/buildings/Door.h"
#include "hardscape/buildings/Window.h"
#include "objects/ObjectTable.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "plan/objects/CadLine.h"
#include "plan/objects/CadRect.h"
#include "plan/objects/CadShape.h"
#include "plan/objects/CadSymbol.h"
#include "shape/Poly.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/SceneRenderer.h"
#include "render/tests/ForwardView.h"
#include "shape/Curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A house outline on the ground: x runs along the front wall, z goes back and y is up. Wall 0 goes
// from (0,0,0) to (100,0,0), so a distance of 0.5 on it is x 50; wall 1 goes from there to
// (100,0,50).
const std::vector<Vec3> kRect{{0, 0, 0}, {100, 0, 0}, {100, 0, 50}, {0, 0, 50}};

// Builds a closed box of 8 shared corners and 12 triangles. The mesh is handed over as a raw
// pointer, which AddPart passes on to its part.
ModelMesh* BoxMesh(const Box3& b)
{
    auto* mesh = new ModelMesh;
    mesh->data = new MeshData;
    std::vector<MeshVertex>& v = mesh->data->vertices;
    // The three bits of k choose the corner: bit 0 the larger x, bit 1 the larger y, bit 2 the
    // larger z. Corner 5 is therefore maxX, minY, maxZ, and the face table below relies on this
    // numbering.
    for (int k = 0; k < 8; ++k)
        v.push_back({{(k & 1) ? b.maxX : b.minX, (k & 2) ? b.maxY : b.minY, (k & 4) ? b.maxZ : b.minZ},
                     {0, 1, 0}, 0, 0});
    // Outward faces of the box, two triangles each.
    const uint32_t faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    // Each face is split along the diagonal from its first to its third corner: {0, 2, 6, 4}
    // becomes 0, 2, 6 and 0, 6, 4, both with the same winding.
    for (const auto& f : faces)
        for (uint32_t i : {f[0], f[1], f[2], f[0], f[2], f[3]})
            mesh->data->indices.push_back(i);
    // The bounds are stored by hand and must match the corners, since tests read the sizes of the
    // models from boxes like this one.
    mesh->data->bounds = b;
    return mesh;
}

// Makes one part with a mesh for each box and hangs it under the model's root, so the model must
// already have a root when this is called.
Part* AddPart(Model& model, const wchar_t* name, const std::vector<Box3>& boxes, bool hidden = false)
{
    auto* part = new Part(name, &model);
    for (const Box3& b : boxes)
        part->meshes.Add(BoxMesh(b));
    // Just the Visible bit is cleared and the other flags stay. The cast makes the complement an
    // unsigned mask of the flags' width.
    if (hidden)
        part->flags &= ~uint32_t(Part::Visible);
    model.Root()->AddChild(part);
    return part;
}

// Models by path: a 36 x 48 window with its clip box through the wall; a door 36 x 80 whose trim
// is a frame 0.5 deep and that has no clip; a door with hidden trim; a model whose lowest point
// lies 10 below its origin.
struct Models : FakeDesignHost
{
    // Holds the models for as long as the host lives, because LoadModelCopy gives out plain
    // pointers to them. The vector may grow and move its entries, but the models themselves stay
    // where they are.
    std::vector<std::unique_ptr<Model>> made;
    // Set by the fixture once its scene exists; until then OpenDesign returns null.
    Scene* design = nullptr;
    Scene* OpenDesign() override { return design; }
    // The model is chosen by words anywhere in the path, folders included, with case respected and
    // the first match taken. A path under data\building\window is thus the window whatever its
    // file name, and a path with none of the words, such as door.bfm or Garage Door16x7.bfm, is
    // the door with visible trim. No file is read.
    Model* LoadModelCopy(const std::wstring& path) override
    {
        made.push_back(std::make_unique<Model>(path));
        Model& m = *made.back();
        m.ResetParts();
        if (path.find(L"clip") != std::wstring::npos || path.find(L"window") != std::wstring::npos ||
            path.find(L"Window") != std::wstring::npos) {
            AddPart(m, L"body", {{-18, 0, -1, 18, 48, 1}});
            AddPart(m, L"fx_clip", {{-18, 0, -8, 18, 48, 8}}, true);
        } else if (path.find(L"hiddentrim") != std::wstring::npos) {
            AddPart(m, L"leaf", {{-18, 0, -2, 18, 80, 3}});
            AddPart(m, L"trim", {{-20, 0, 0, 20, 82, 0.5f}}, true);
        } else if (path.find(L"low") != std::wstring::npos) {
            AddPart(m, L"body", {{-18, -10, -1, 18, 40, 1}});
        } else {
            AddPart(m, L"leaf", {{-18, 0, -2, 18, 80, 3}});
            AddPart(m, L"trim", {{-20, 0, 0, -18, 82, 0.5f}, {18, 0, 0, 20, 82, 0.5f}});
        }
        m.MarkChanged();
        return &m;
    }
};

// Gives the tests a scene, the model host above and helpers to put up a house and hang a door or
// window on one of its walls. Tests then call Settle to let pending changes take effect before
// they look at generated walls or symbols.
class WallObjects : public DesignFixture
{
protected:
    // The base fixture comes first because it makes the scene that the host reports as the open
    // design; the host is installed last, when it is ready to answer.
    void SetUp() override
    {
        DesignFixture::SetUp();
        models.design = scene;
        guard.emplace(models);
    }
    // Takes the steps of SetUp in reverse: the model host is uninstalled before the scene it
    // points to is torn down.
    void TearDown() override
    {
        guard.reset();
        DesignFixture::TearDown();
    }

    // Builds a house from its corners and hands it to the scene. The elevation goes into both
    // Elevation and BaseHeight, so a house at 120 stands wholly above one at 0.
    Building* AddHouse(const std::vector<Vec3>& points, float elevation = 0.0f)
    {
        auto* b = static_cast<Building*>(App::CreateControl(Building::kClassId));
        b->InitFromPoints(points);
        std::vector<CurvePoint> cps(points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            // Both handles lie on the corner itself, which makes the walls between the corners
            // straight.
            cps[i].position = cps[i].inHandle = cps[i].outHandle = points[i];
            cps[i].type = 0;
        }
        b->GetShape()->SetFromCurvePoints(cps, true, -1);
        b->Elevation = elevation;
        b->BaseHeight = elevation;
        scene->AddObject(b);
        return b;
    }
    // Loads the model, links the object to a wall and adds it to the scene, in that order, so it
    // enters the scene with its host known. The distance is a fraction of the wall's length: wall
    // 1 of kRect at 0.5 is the point (100, 0, 25). The wall number must be the index of a corner
    // of the house's first curve.
    template <class T>
    T* AddOn(Building* b, const wchar_t* model, float dist, float elevation = 0.0f, int wall = 0)
    {
        auto* o = static_cast<T*>(App::CreateControl(T::kClassId));
        o->LoadModel(model, {0, 0, 0}, elevation, {});
        HostLink link;
        link.Index = b->Handle().Index;
        link.Magic = b->Handle().Magic;
        // A wall is named by the id of the corner it starts from, not by its index, so the index
        // is translated here.
        link.ID = b->GetShape()->curves[0]->points[size_t(wall)].id;
        link.Dist = dist;
        o->AttachTo(link);
        scene->AddObject(o);
        return o;
    }
    // A point in the wall frame's coordinates.
    static Vec3 InFrame(const Mat4& frame, const Mat4& placement, const Vec3& modelPoint)
    {
        // The placement takes the model point into the world, and the inverse of the wall's frame
        // takes it from there into the wall's own axes: x along the wall, z in front of its face.
        // Where placement and frame are equal the point comes back unchanged.
        Vec3 p = modelPoint;
        Mat4TransformPoints(placement, &p, 1);
        Mat4 inverse = frame;
        Mat4Invert(inverse);
        Mat4TransformPoints(inverse, &p, 1);
        return p;
    }

    // Declared before the guard, so it is destroyed after it and the installed host outlives its
    // installation.
    Models models;
    std::optional<ScopedHost<DesignHost>> guard;
};

// Lists the text before the first equals sign of each line, in order and with repeats kept, so a
// test can check the order of a record. Lines without an equals sign are skipped, and a last line
// without a line break still counts.
std::vector<std::wstring> KeysOf(const std::wstring& text)
{
    std::vector<std::wstring> keys;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find(L'\n', at);
        const std::wstring line = text.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
        const size_t eq = line.find(L'=');
        if (eq != std::wstring::npos)
            keys.push_back(line.substr(0, eq));
        if (end == std::wstring::npos)
            break;
        at = end + 1;
    }
    return keys;
}

// Finds the first line that starts with the whole key. The line break in front keeps "Width" from
// matching inside "FacadeWidth", but also means that a key on the very first line of the text is
// not found.
std::wstring ValueOf(const std::wstring& text, const std::wstring& key)
{
    const size_t at = text.find(L"\n" + key + L"=");
    if (at == std::wstring::npos)
        return L"<missing>";
    // Skips the line break, the key and the equals sign: for "Version", 7 letters and 2 more
    // characters.
    const size_t start = at + key.size() + 2;
    // On a last line without a break the search returns npos, and the length is then so large that
    // substr stops at the end of the text.
    std::wstring value = text.substr(start, text.find(L'\n', start) - start);
    if (!value.empty() && value.back() == L'\r')
        value.pop_back();
    return value;
}

std::wstring Saved(Object& o)
{
    PersistStream out;
    o.Save(out);
    return out.Text();
}

} // namespace

TEST_F(WallObjects, RecordKeysInOrderWithDefaultsAndReopenEqual)
{
    auto* w = static_cast<Window*>(App::CreateControl(Window::kClassId));
    w->LoadModel(L"data\\building\\window\\window23.bfm", {10, 0, 20}, 36, {});
    // An opaque colour whose lowest byte is full. The record is expected to hold 4294901760, which
    // is 0xFFFF0000: the lowest and third bytes change places on writing and change back on
    // reading, as the check after the reload shows.
    w->CoveringColor = 0xFF0000FFu;
    const std::wstring text = Saved(*w);
    const std::vector<std::wstring> keys = KeysOf(text);
    const std::vector<std::wstring> expected{
        L"Version", L"Path", L"Xform", L"Elevation", L"Width", L"Height", L"FlipHoriz", L"FlipVert", L"Mirrored",
        L"ScaleEvenly", L"Covering", L"CoveringAmt", L"CoveringColor", L"DayTint", L"NightTint", L"Reflections",
        L"ShowInterior", L"AddFacade", L"FacadeOffset", L"FacadeWidth", L"FacadeDefaults", L"LightOnTime",
        L"Facade", L"Symbol", L"Index", L"Magic", L"ID", L"Dist"};
    // After the object's own keys, which end with its plan shadow offset.
    auto first = std::find(keys.begin(), keys.end(), L"Version");
    ASSERT_NE(first, keys.end());
    // The comparison runs to the end of the record, so a key added after "Dist" fails it just as a
    // missing or moved one does.
    EXPECT_EQ(std::vector<std::wstring>(first, keys.end()), expected);
    struct Row
    {
        const wchar_t* key;
        const wchar_t* value;
    };
    for (const Row& r : {Row{L"Version", L"102"}, Row{L"Reflections", L"50"}, Row{L"FacadeOffset", L"0,0"},
                         Row{L"FacadeWidth", L"144"}, Row{L"LightOnTime", L"2"}, Row{L"CoveringColor", L"4294901760"},
                         Row{L"FacadeDefaults", L"1"}, Row{L"AddFacade", L"1"}, Row{L"ShowInterior", L"0"}})
        EXPECT_EQ(ValueOf(text, r.key), r.value) << r.key;
    // A window without materials of its own writes no key for them at all.
    EXPECT_EQ(text.find(L"CustMats"), std::wstring::npos);

    auto* back = static_cast<Window*>(App::CreateControl(Window::kClassId));
    PersistStream in(text);
    back->Load(in);
    EXPECT_EQ(back->CoveringColor, 0xFF0000FFu);
    // Saving the reloaded window must give the same text again, which covers the keys not compared
    // one by one.
    EXPECT_EQ(Saved(*back), text);
    // Neither window was added to the scene, so the test frees them itself.
    ObjectTable::DestroyControl(w);
    ObjectTable::DestroyControl(back);
}

TEST_F(WallObjects, OldLitWindowNamesLoadThePlainModel)
{
    // The first row is converted: version 101 with a b after a digit loads the plain model, sets
    // Reflections to 15 and turns off the interior and facade that the text asks for. The second
    // has no digit before its b and the third is version 102, so both keep their name, their
    // switches and a Reflections of 50.
    struct Case
    {
        const wchar_t* version;
        const wchar_t* path;
        const wchar_t* loaded;
        float reflections;
        bool interior;
    };
    for (const Case& c : {Case{L"101", L"data\\building\\window\\Window3b.bfm", L"data\\building\\window\\Window3.bfm", 15, false},
                          Case{L"101", L"data\\building\\window\\Windowb.bfm", L"data\\building\\window\\Windowb.bfm", 50, true},
                          Case{L"102", L"data\\building\\window\\Window3b.bfm", L"data\\building\\window\\Window3b.bfm", 50, true}}) {
        // The text turns both switches on, so finding them off after the load can only come from
        // the conversion.
        const std::wstring text = std::wstring(L"Version=") + c.version + L"\r\nPath=" + c.path +
                                  L"\r\nShowInterior=1\r\nAddFacade=1\r\n";
        auto* w = static_cast<Window*>(App::CreateControl(Window::kClassId));
        PersistStream in(text);
        w->Load(in);
        EXPECT_EQ(w->ModelPath(), c.loaded) << c.path;
        EXPECT_EQ(w->Reflections, c.reflections) << c.path;
        EXPECT_EQ(w->ShowInterior, c.interior) << c.path;
        EXPECT_EQ(w->AddFacade, c.interior) << c.path;
        ObjectTable::DestroyControl(w);
    }
}

TEST_F(WallObjects, LoadedSizesAndCoveringAreHeldToTheirLimits)
{
    struct Case
    {
        const wchar_t* keys;
        float width, height;
        int covering;
    };
    // The window model is 36 x 48: a size that is nothing or no number is the model's.
    for (const Case& c : {Case{L"Width=nan\r\nHeight=inf\r\nCovering=99\r\n", 36, 48, 4},
                          Case{L"Width=0\r\nHeight=0\r\nCovering=-3\r\n", 36, 48, 0},
                          Case{L"Width=1000\r\nHeight=1\r\nCovering=2\r\n", 240, 2, 2}}) {
        auto* w = static_cast<Window*>(App::CreateControl(Window::kClassId));
        PersistStream in(std::wstring(L"Version=102\r\nPath=data\\building\\window\\window23.bfm\r\n") + c.keys);
        w->Load(in);
        EXPECT_EQ(w->Width, c.width) << c.keys;
        EXPECT_EQ(w->Height, c.height) << c.keys;
        EXPECT_EQ(w->Covering, c.covering) << c.keys;
        // The records give no depth, so it has to come out as a usable number even when width and
        // height are read as nan and inf.
        EXPECT_TRUE(std::isfinite(w->Depth));
        ObjectTable::DestroyControl(w);
    }
    // The property row takes another way in than the record, so the same limits on the covering
    // are checked there too.
    auto* w = static_cast<Window*>(App::CreateControl(Window::kClassId));
    w->SetProperty(21, L"99");
    EXPECT_EQ(w->Covering, 4);
    w->SetProperty(21, L"-1");
    EXPECT_EQ(w->Covering, 0);
    ObjectTable::DestroyControl(w);
}

TEST_F(WallObjects, ApplyScaleAndTheWidthRow)
{
    // In these rows the depth goes by the smaller of the width and height factors, not by the
    // third one: 1.5 and 1.5 turn 4 into 6, while 1.5 and 1 leave it at 4. The width stops at 480
    // for a door and 240 for a window, and at 2 from below; the depth does not go under 0.1, so 1
    // x 0.05 becomes 0.1.
    struct Case
    {
        int classId;
        Vec3 base;
        bool even;
        Vec3 scale;
        float width, height, depth;
    };
    for (const Case& c : {Case{Window::kClassId, {30, 60, 4}, true, {1.5f, 1.5f, 1}, 45, 90, 6},
                          Case{Window::kClassId, {30, 60, 4}, false, {1.5f, 1, 1}, 45, 60, 4},
                          Case{Door::kClassId, {100, 100, 10}, false, {5, 1, 1}, 480, 100, 10},
                          Case{Door::kClassId, {100, 100, 10}, false, {0.01f, 1, 1}, 2, 100, 0.1f},
                          Case{Window::kClassId, {100, 100, 10}, false, {3, 1, 1}, 240, 100, 10},
                          Case{Window::kClassId, {100, 100, 1}, false, {0.05f, 0.05f, 1}, 5, 5, 0.1f}}) {
        auto* o = static_cast<WallObject*>(App::CreateControl(c.classId));
        // The natural size is set by hand, so the factors are applied to round numbers and no
        // model is needed.
        o->BaseSize = c.base;
        o->ScaleEvenly = c.even;
        o->ApplyScale(c.scale.x, c.scale.y, c.scale.z);
        EXPECT_NEAR(o->Width, c.width, 1e-4f) << c.scale.x;
        EXPECT_NEAR(o->Height, c.height, 1e-4f) << c.scale.x;
        EXPECT_NEAR(o->Depth, c.depth, 1e-4f) << c.scale.x;
        ObjectTable::DestroyControl(o);
    }
    auto* w = static_cast<Window*>(App::CreateControl(Window::kClassId));
    w->BaseSize = {30, 60, 4};
    w->Width = 30;
    w->Height = 60;
    w->Depth = 4;
    w->ScaleEvenly = true;
    // Row 14 is the width. From 30 to 45 is a factor of 1.5, and with even scaling on it carries
    // over to the height, 60 to 90, and the depth, 4 to 6.
    w->SetProperty(14, L"45");
    EXPECT_NEAR(w->Height, 90, 1e-4f);
    EXPECT_NEAR(w->Depth, 6, 1e-4f);
    ObjectTable::DestroyControl(w);
}

TEST_F(WallObjects, ElevationLimitsPushAndMirror)
{
    Building* b = AddHouse(kRect);
    // The lower limit holds for the model's lowest point, not its origin: the low model reaches 10
    // below its origin, so its elevation stops at -110 where the window's stops at -120.
    struct Case
    {
        const wchar_t* model;
        float elevation, clamped;
    };
    for (const Case& c : {Case{L"window.bfm", 5000, 3600}, Case{L"window.bfm", -500, -120},
                          Case{L"low.bfm", -500, -110}}) {
        auto* w = AddOn<Window>(b, c.model, 0.5f);
        w->Elevation = c.elevation;
        EXPECT_NEAR(w->ClampElevation(), c.clamped, 1e-4f) << c.model << c.elevation;
    }

    // A door without a clip stands on the wall face: its 0.5-deep trim's front 0.2 behind it.
    auto* d = AddOn<Door>(b, L"door.bfm", 0.5f);
    // The clip meshes must be collected before the matrix is asked for, because whether there are
    // any decides if the model is pushed back.
    d->CollectClipMeshes();
    EXPECT_TRUE(d->ClipMeshes.Empty());
    Mat4 placement, frame;
    ASSERT_TRUE(d->ComputeWallMatrix(d->Host, placement, &frame));
    // The trim's front stands at z 0.5 in the model and must come to -0.2 in the wall's frame, so
    // the whole door has moved back by 0.7.
    EXPECT_NEAR(InFrame(frame, placement, {0, 0, 0.5f}).z, -0.2f, 1e-3f);
    // All trim hidden: the whole model (3 deep at the front) goes behind the face.
    auto* h = AddOn<Door>(b, L"hiddentrim.bfm", 0.5f);
    // With no visible trim to go by, the front of the whole model counts: z 3 comes to 0, a push
    // of 3.
    ASSERT_TRUE(h->ComputeWallMatrix(h->Host, placement, &frame));
    EXPECT_NEAR(InFrame(frame, placement, {0, 0, 3}).z, 0.0f, 1e-3f);

    // A window with a clip: no push, one world clip mesh per clip mesh.
    auto* w = AddOn<Window>(b, L"window.bfm", 0.5f);
    w->CollectClipMeshes();
    ASSERT_EQ(w->ClipMeshes.Count(), 1);
    ASSERT_TRUE(w->ComputeWallMatrix(w->Host, placement, &frame));
    // With a clip the model stays exactly where the wall's frame puts it, since the opening makes
    // room for it.
    EXPECT_TRUE(Mat4NearlyEqual(placement, frame, 1e-4f));
    const Box3 clip = w->ClipMeshes[0]->data->bounds;
    EXPECT_FALSE(Box3IsEmpty(clip));

    // Mirrored turns the model's x over; the frame the symbol is fitted to stays.
    w->Mirrored = true;
    Mat4 mirrored, mirroredFrame;
    ASSERT_TRUE(w->ComputeWallMatrix(w->Host, mirrored, &mirroredFrame));
    EXPECT_TRUE(Mat4NearlyEqual(mirroredFrame, frame, 1e-4f));
    // A point 1 to one side of the model's middle lands 1 to the other side, measured in the
    // unmirrored frame.
    EXPECT_NEAR(InFrame(frame, mirrored, {1, 0, 0}).x, -1.0f, 1e-3f);

    // Of these five move modes only mode 3 is open to a window on a wall.
    for (int kind : {0, 1, 2, 3, 4})
        EXPECT_EQ(w->AllowsMoveMode(kind), kind == 3) << kind;
}

TEST_F(WallObjects, FollowingTheHouse)
{
    Building* b = AddHouse(kRect);
    auto* w = AddOn<Window>(b, L"window.bfm", 0.25f, 36);
    EXPECT_EQ(w->GetHostBuilding(), b);
    Mat4 mirror = kIdentityMatrix;
    Mat4Scale(mirror, -1, 1, 1);
    // Turning x over reverses the direction in which the walls run, so a quarter of the way from
    // one corner becomes three quarters from the other. The window turns with the house, which
    // sets both of its flags.
    b->TransformShape(mirror);
    EXPECT_NEAR(w->Host.Dist, 0.75f, 1e-6f);
    EXPECT_TRUE(w->FlipHoriz);
    EXPECT_TRUE(w->Mirrored);
}

TEST_F(WallObjects, DraggedPastTheCornerTakesTheNextWallAndSnappedRaisesStopAtZero)
{
    Building* b = AddHouse(kRect);
    auto* w = AddOn<Window>(b, L"window.bfm", 0.5f, 36);
    const int firstWall = w->Host.ID;
    Mat4 m = w->GetTransform();
    // Elements 12 and 14 are the x and z of the position. The point (130, 25) is past the corner
    // at x 100 and halfway along the side wall, so that wall is the nearest.
    m.m[12] = 130;
    m.m[14] = 25;
    w->SetTransform(m);
    EXPECT_EQ(w->GetHostBuilding(), b);
    EXPECT_NE(w->Host.ID, firstWall);
    // The new wall is the one that starts at the second corner of the outline.
    EXPECT_EQ(w->Host.ID, b->GetShape()->curves[0]->points[1].id);

    for (float raise : {5.9f, -5.9f}) {
        // The elevation is put back to 36, so a 0 afterwards was written by the call and is not
        // left from the pass before.
        w->Elevation = 36;
        w->Translate(w->GetTransform(), {0, 0, 0}, {0, raise, 0}, true, true);
        // With the last flag on, 5.9 and -5.9 both come to 0: a raise short of a full step is cut
        // towards zero, not rounded down to a negative step.
        EXPECT_EQ(w->Elevation, 0.0f) << raise;
        // The same raise with the last flag off starts from the 0 just reached and is taken in
        // full, which shows that the zero above came from the snapping.
        w->Translate(w->GetTransform(), {0, 0, 0}, {0, raise, 0}, true, false);
        EXPECT_NEAR(w->Elevation, raise, 1e-5f) << raise;
    }
}

TEST_F(WallObjects, StackedHousesTheLowerThenTheFirst)
{
    // All three houses have the same outline, so their front walls are equally far from the point
    // in plan, and the height and the order in the list must decide.
    Building* upper = AddHouse(kRect, 120);
    Building* lower = AddHouse(kRect, 0);
    Building* twin = AddHouse(kRect, 0);
    auto* w = static_cast<Window*>(App::CreateControl(Window::kClassId));
    w->LoadModel(L"window.bfm", {0, 0, 0}, 0, {});
    std::vector<Object*> all{upper, lower, twin};
    // The house at 120 is first in the list but loses to one at 0. Of the two at 0, the one listed
    // earlier is taken, and the swapped list below gives the other.
    EXPECT_EQ(w->AttachToNearestWall({50, 0, -10}, nullptr, 9999999, &all), lower);
    std::vector<Object*> twins{twin, lower};
    EXPECT_EQ(w->AttachToNearestWall({50, 0, -10}, nullptr, 9999999, &twins), twin);
    ObjectTable::DestroyControl(w);
}

TEST_F(WallObjects, ALoadedWindowOfAnAbsentHouseTakesTheNearestWallOfAnother)
{
    AddHouse(kRect);
    // The Index and Magic after Elevation are the link to the house, and 77 with 999 matches
    // nothing in this design. The last numbers of Xform put the window at (50, 36, -3), 3 in front
    // of the front wall and halfway along it.
    const std::wstring text = L"[SceneObjects]=0\r\n[Class]=Window\r\nIndex=-1\r\nMagic=0\r\nVersion=102\r\n"
                              L"Path=data\\building\\window\\window23.bfm\r\n"
                              L"Xform=1,0,0,0,0,1,0,0,0,0,1,0,50,36,-3,1\r\nElevation=36\r\n"
                              L"Index=77\r\nMagic=999\r\nID=1\r\nDist=0.5\r\n[Class]=END_OBJECTS\r\n";
    PersistStream in(text);
    const std::vector<Object*> loaded = scene->GetObjectList().Load(in);
    ASSERT_EQ(loaded.size(), 1u);
    auto* w = static_cast<Window*>(loaded[0]);
    ASSERT_NE(w->GetHostBuilding(), nullptr);
    // The stored distance is also 0.5, but the wall it belonged to is gone; the same value comes
    // from the window's position at x 50 on a wall 100 long.
    EXPECT_NEAR(w->Host.Dist, 0.5f, 1e-4f);
}

// A door or window read into a design that holds no house at all has no wall to go to: the load
// drops it, its table slot freed, and the design holds nothing of it.
TEST_F(WallObjects, ALoadedDoorOrWindowWithoutAnyHouseIsDropped)
{
    // The host link names index 40 with magic 1, which no record in this text and no house in the
    // scene provides.
    for (const wchar_t* kind : {L"Door", L"Window"}) {
        const std::wstring text = std::wstring(L"[SceneObjects]=0\r\n[Class]=") + kind +
                                  L"\r\nIndex=5\r\nMagic=9\r\nIndex=40\r\nMagic=1\r\nVersion=102\r\n"
                                  L"Path=data\\building\\window\\window23.bfm\r\n"
                                  L"Xform=1,0,0,0,0,1,0,0,0,0,1,0,50,36,-3,1\r\nElevation=36\r\n"
                                  L"Index=40\r\nMagic=1\r\nID=1\r\nDist=0.5\r\n[Class]=END_OBJECTS\r\n";
        PersistStream in(text);
        const std::vector<Object*> loaded = scene->GetObjectList().Load(in);
        EXPECT_TRUE(loaded.empty()) << kind;
        for (const Object* held : scene->GetObjectList().UpdateOrder())
            EXPECT_NE(std::wstring(held->ClassName()), kind);
        // An entry that the stream still holds for a stored handle must be null and not the
        // address of the destroyed object.
        for (const auto& entry : in.ObjectMap())
            EXPECT_EQ(entry.second, nullptr) << kind;
    }
}

TEST_F(WallObjects, ALoadedWindowKeepsItsPlaceOnItsHouseWhateverItsStoredPosition)
{
    Building* b = AddHouse(kRect);
    // The house is written out and then taken off the scene, so the load has to bring back its own
    // and the window cannot fall back on the old one.
    const std::wstring house = Saved(*b);
    scene->RemoveObject(b);
    // The house is stored under index 40 and magic 1, and the window's link further down uses the
    // same pair. The loaded house gets a handle of its own, so the link has to be translated from
    // the stored pair to the new one.
    const std::wstring text = L"[SceneObjects]=0\r\n[Class]=Building\r\nIndex=40\r\nMagic=1\r\n" + house +
                              L"[Class]=Window\r\nIndex=41\r\nMagic=1\r\nIndex=-1\r\nMagic=0\r\nVersion=102\r\n"
                              L"Path=data\\building\\window\\window23.bfm\r\n"
                              L"Xform=1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1\r\nElevation=36\r\nWidth=40\r\n"
                              L"Index=40\r\nMagic=1\r\nID=" +
                              std::to_wstring(b->GetShape()->curves[0]->points[0].id) +
                              L"\r\nDist=0.5\r\n[Class]=END_OBJECTS\r\n";
    PersistStream in(text);
    const std::vector<Object*> loaded = scene->GetObjectList().Load(in);
    ASSERT_EQ(loaded.size(), 2u);
    auto* w = static_cast<Window*>(loaded[1]);
    ASSERT_NE(w->GetHostBuilding(), nullptr);
    EXPECT_EQ(w->GetHostBuilding(), loaded[0]);
    EXPECT_NEAR(w->Host.Dist, 0.5f, 1e-6f);
    Settle();
    // Checked a second time after the update, because that is when a window with a wrong position
    // could be moved along its wall.
    EXPECT_NEAR(w->Host.Dist, 0.5f, 1e-4f);
    EXPECT_EQ(w->Width, 40.0f);
    // The position follows from the link: half of 100 gives x 50, in place of the stored 0.
    EXPECT_NEAR(w->GetPosition().x, 50.0f, 1e-3f);
}

TEST_F(WallObjects, TheWindowCutsBothWallFacesAndTheRayPassesThrough)
{
    Building* b = AddHouse(kRect);
    // The walls are generated during the update, so there is no model to look at before it.
    Settle();
    Model* model = b->GetGeneratedModel();
    ASSERT_NE(model, nullptr);
    Part* walls = model->Root()->FindByName(L"Walls");
    ASSERT_NE(walls, nullptr);
    const int uncut = walls->CountTriangles();
    ASSERT_GT(uncut, 0);
    auto* w = AddOn<Window>(b, L"window.bfm", 0.5f, 36);
    Settle();
    // The part is looked up again because the update may have built the walls anew, which would
    // leave the earlier pointer stale.
    walls = b->GetGeneratedModel()->Root()->FindByName(L"Walls");
    // An opening cannot be left out of a flat wall without splitting its triangles around the
    // hole, so a cut wall has more of them.
    EXPECT_GT(walls->CountTriangles(), uncut);
    // Through the middle of the opening a ray crosses neither face of the cut front wall and
    // meets the back wall; the house's own pick, on its uncut walls, still takes the house there.
    PickQuery through;
    // The window is 36 wide about x 50 and 48 high from elevation 36, so the opening spans x 32 to
    // 68 and y 36 to 84. The ray at x 50, y 60 goes through it.
    PickQuery::Init(through, {50, 60, -40}, {50, 60, 200}, 0);
    // One query is passed through all the wall meshes, so the hit that remains is the nearest. It
    // lies at z 50, on the back wall.
    for (ModelMesh* mesh : walls->meshes)
        mesh->Pick(kIdentityMatrix, through, nullptr, b);
    ASSERT_TRUE(through.Hit);
    EXPECT_NEAR(through.HitPoint.z, 50.0f, 1e-3f);
    PickQuery beside;
    // At x 80 the ray is outside the opening and must stop at the front wall, z 0, so the hole is
    // no larger than it should be.
    PickQuery::Init(beside, {80, 60, -40}, {80, 60, 200}, 0);
    for (ModelMesh* mesh : walls->meshes)
        mesh->Pick(kIdentityMatrix, beside, nullptr, b);
    ASSERT_TRUE(beside.Hit);
    EXPECT_NEAR(beside.HitPoint.z, 0.0f, 1e-3f);
    PickQuery q;
    PickQuery::Init(q, {50, 60, -40}, {50, 60, 200}, 0);
    b->IntersectRay(q);
    ASSERT_TRUE(q.Hit);
    EXPECT_EQ(q.HitObject, b);

    // Deleting the window re-cuts: the walls are whole again.
    scene->RemoveObject(w);
    Settle();
    walls = b->GetGeneratedModel()->Root()->FindByName(L"Walls");
    // The count has to match the uncut one exactly: the walls are made afresh, not patched.
    EXPECT_EQ(walls->CountTriangles(), uncut);
}

TEST_F(WallObjects, AWindowCutsEveryHouseItsClipMeetsAndADoorWithoutAClipCutsNone)
{
    // A second house behind the first's front wall (z 0): the window's clip box (8 either side of
    // the wall line) reaches its back wall too, though the window is listed only with the first.
    // A third house far off keeps its walls; a door with no clip part cuts nothing.
    Building* front = AddHouse(kRect);
    // This house fills z -60 to 0, so its wall along z 0 stands on the same line as the front wall
    // of the first.
    Building* behind = AddHouse({{0, 0, -60}, {100, 0, -60}, {100, 0, 0}, {0, 0, 0}});
    Building* far = AddHouse({{400, 0, 0}, {500, 0, 0}, {500, 0, 50}, {400, 0, 50}});
    Settle();
    // Looks the walls up on each call, since an update may replace them. A house without a "Walls"
    // part gives -1, which the checks on the uncut counts would catch.
    auto wallTriangles = [](Building* b) {
        const Part* walls = b->GetGeneratedModel()->Root()->FindByName(L"Walls");
        return walls ? walls->CountTriangles() : -1;
    };
    const int uncut[3] = {wallTriangles(front), wallTriangles(behind), wallTriangles(far)};
    ASSERT_GT(uncut[0], 0);
    ASSERT_GT(uncut[1], 0);

    auto* door = AddOn<Door>(front, L"door.bfm", 0.25f);
    Settle();
    EXPECT_EQ(wallTriangles(front), uncut[0]);
    EXPECT_EQ(wallTriangles(behind), uncut[1]);
    // Nothing to cut with, so the houses it stands in are not sent back to re-cut their walls.
    front->ClearChangeMask();
    door->InvalidateHostWalls();
    EXPECT_EQ(front->GetChangeMask() & 4u, 0u);

    auto* window = AddOn<Window>(front, L"window.bfm", 0.75f, 36);
    Settle();
    EXPECT_GT(wallTriangles(front), uncut[0]);
    // A window's clip does send both houses it meets, and only those, back to re-cut.
    for (Building* b : {front, behind, far})
        b->ClearChangeMask();
    // Called directly, without moving the window, so the bits seen below come from this call
    // alone.
    window->InvalidateHostWalls();
    EXPECT_EQ(front->GetChangeMask() & 4u, 4u);
    EXPECT_EQ(behind->GetChangeMask() & 4u, 4u);
    EXPECT_EQ(far->GetChangeMask() & 4u, 0u);
    Settle();
    EXPECT_GT(wallTriangles(behind), uncut[1]);
    EXPECT_EQ(wallTriangles(far), uncut[2]);
    // From inside the front house a ray through the opening crosses both houses' walls on the line
    // z = 0 and meets the back house's far wall.
    PickQuery through;
    // The window is centred at x 75 with its opening from y 36 to 84. The ray starts inside the
    // front house at z 25 and heads towards negative z, so that house's rear wall at z 50 lies
    // behind it.
    PickQuery::Init(through, {75, 60, 25}, {75, 60, -200}, 0);
    // Both houses share one query: if either had kept its wall on the line, the hit would be at z
    // 0.
    for (Building* b : {front, behind})
        for (ModelMesh* mesh : b->GetGeneratedModel()->Root()->FindByName(L"Walls")->meshes)
            mesh->Pick(kIdentityMatrix, through, nullptr, b);
    ASSERT_TRUE(through.Hit);
    EXPECT_NEAR(through.HitPoint.z, -60.0f, 1e-3f);
}

TEST_F(WallObjects, ClassTables)
{
    // The shared table is filled before those of the door and the window, which carry its rows
    // with some values changed. Row 13, the model, has type 7 in the shared table and type 6 with
    // its own default path for a door.
    WallObject::InitDefaultProps();
    Door::InitDefaultProps();
    Window::InitDefaultProps();
    const PropList& base = WallObject::DefaultProps();
    ASSERT_GE(base.size(), 5u);
    EXPECT_EQ(base[0].id, 11);
    EXPECT_EQ(base[1].id, 12);
    EXPECT_EQ(base[1].value, L"Options");
    ASSERT_NE(base.Find(18), nullptr);
    EXPECT_EQ(base.Find(18)->value, L"data\\symbol\\other\\Window1.sym");
    EXPECT_EQ(base.Find(13)->value, L"data\\default\\default.bfm");
    EXPECT_EQ(base.Find(13)->type, 7);
    // These are the limits that ClampElevation applies, so the panel's range and the object's own
    // agree.
    const Prop::NumberParams elevation = base.Find(16)->ParseNumberParams();
    EXPECT_EQ(elevation.min, -120.0f);
    EXPECT_EQ(elevation.max, 3600.0f);

    const PropList& door = Door::DefaultProps();
    EXPECT_EQ(door[0].id, 36);
    EXPECT_EQ(door[0].value, L"Add Door");
    EXPECT_EQ(door.Find(13)->type, 6);
    EXPECT_EQ(door.Find(13)->value, L"data\\building\\door\\door152.bfm");
    EXPECT_EQ(door.Find(13)->int1, 43);
    EXPECT_EQ(door.Find(13)->int2, 0);
    EXPECT_EQ(door.Find(18)->type, 26);
    EXPECT_EQ(door.Find(18)->value, L"data\\symbol\\other\\Door2.sym");
    // Stops the test before the subtraction below, which would wrap around for a table shorter
    // than three rows.
    ASSERT_GE(door.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        // A door has rows 37, 38 and 39 at the very end of its table, whereas a window has row 37
        // directly after its elevation row.
        EXPECT_EQ(door[door.size() - 3 + k].id, int(37 + k));
        EXPECT_EQ(door[door.size() - 3 + k].value, L"0");
    }

    const PropList& window = Window::DefaultProps();
    EXPECT_EQ(window[0].value, L"Add Window");
    EXPECT_EQ(window.Find(16)->value, L"36.000000");
    // The bound of k + 1 keeps the look at the following row inside the table.
    for (size_t k = 0; k + 1 < window.size(); ++k)
        if (window[k].id == 16) {
            EXPECT_EQ(window[k + 1].id, 37);
            EXPECT_EQ(window[k + 1].value, L"0");
        }
    const size_t rows = window.size();
    // Filling the table a second time must not append the rows again.
    Window::InitDefaultProps();
    EXPECT_EQ(Window::DefaultProps().size(), rows);

    auto* w = static_cast<Window*>(App::CreateControl(Window::kClassId));
    w->ClearChangeMask();
    // Setting these rows must not mark the window as changed, so no update follows from them.
    for (int id : {17, 20, 26}) {
        w->SetProperty(id, L"1");
        EXPECT_EQ(w->GetChangeMask(), 0u) << id;
    }
    ObjectTable::DestroyControl(w);
}

TEST_F(WallObjects, DefaultSymbolRules)
{
    auto* d = static_cast<Door*>(App::CreateControl(Door::kClassId));
    // A stock symbol gives way to the one that suits the new model, in both directions between
    // Door2 and Garage Door1. A symbol that is not one of the stock ones, such as Mine.sym, is
    // kept.
    struct Case
    {
        const wchar_t* model;
        const wchar_t* current;
        const wchar_t* expected;
    };
    for (const Case& c : {Case{L"data\\building\\door\\Garage Door16x7.bfm", L"data\\symbol\\other\\Door2.sym",
                               L"data\\symbol\\other\\Garage Door1.sym"},
                          Case{L"data\\building\\door\\door152.bfm", L"data\\symbol\\other\\Garage Door1.sym",
                               L"data\\symbol\\other\\Door2.sym"},
                          Case{L"data\\building\\door\\door152.bfm", L"data\\symbol\\other\\Mine.sym",
                               L"data\\symbol\\other\\Mine.sym"}}) {
        // The same door is used for all the rows, so each load replaces the model name that the
        // rule looks at.
        d->LoadModel(c.model, {0, 0, 0}, 0, {});
        EXPECT_EQ(d->GetDefaultSymbol(c.current), c.expected) << c.model;
    }
    auto* w = static_cast<Window*>(App::CreateControl(Window::kClassId));
    EXPECT_EQ(w->GetDefaultSymbol(L""), L"data\\symbol\\other\\Window2.sym");
    w->LoadModel(L"data\\building\\window\\Awning Window4.bfm", {0, 0, 0}, 0, {});
    EXPECT_EQ(w->GetDefaultSymbol(L"data\\symbol\\other\\Window2.sym"), L"data\\symbol\\other\\Awning2.sym");
    ObjectTable::DestroyControl(d);
    ObjectTable::DestroyControl(w);
}

namespace {

// A plan shape through the points (x, z) as a symbol file would hold it.
CadShape* PlanShape(int classId, const std::vector<std::pair<float, float>>& points, bool closed,
                    float transparency = 0.0f)
{
    // The class id must belong to a plan shape for the cast to hold. The shape is not added to a
    // scene, so the caller has to destroy it.
    auto* shape = static_cast<CadShape*>(App::CreateControl(classId));
    std::vector<CurvePoint> cps(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3 p{points[i].first, 0, points[i].second};
        cps[i].position = cps[i].inHandle = cps[i].outHandle = p;
        cps[i].type = 0;
    }
    shape->GetShape()->SetFromCurvePoints(cps, closed, -1);
    shape->Transparency = transparency;
    // Runs last, when the points and the transparency are both in place.
    shape->Rebuild();
    return shape;
}

// The z extent of a shape's own points under its fitted matrix.
float FittedDepth(CadShape* shape, const std::vector<std::pair<float, float>>& points)
{
    // The limits start the wrong way round so that the first point sets both. Only the points are
    // measured, not the width of the drawn line, and the list must hold at least one point.
    float lo = 1e9f, hi = -1e9f;
    for (const auto& [x, z] : points) {
        Vec3 p{x, 0, z};
        Mat4TransformPoints(shape->GetTransform(), &p, 1);
        lo = std::min(lo, p.z);
        hi = std::max(hi, p.z);
    }
    return hi - lo;
}

} // namespace

TEST_F(WallObjects, SymbolOpeningsSpanTheWallLineAndTheRestGrowsAway)
{
    TempFolder folder;
    // In the symbol's own axes the rectangle covers z 0 to 6 and the sash lies inside it at 3,
    // while the swing starts on the far edge at 6 and runs out to 42. This is what makes the first
    // two the opening and the third the rest.
    const std::vector<std::pair<float, float>> rect{{-18, 0}, {18, 0}, {18, 6}, {-18, 6}};
    const std::vector<std::pair<float, float>> sash{{-18, 3}, {18, 3}};
    const std::vector<std::pair<float, float>> swing{{-18, 6}, {-18, 42}};
    struct Case
    {
        // The line width is that of the house's plan outline, and the span is the depth expected
        // of the fitted rectangle. In the last row the rectangle is half transparent and no
        // opening is expected at all.
        float lineWidth, transparency, span;
        bool opening;
    };
    for (const Case& c : {Case{0.05f, 0, 0.205f, true}, Case{1.0f, 0, 1.25f, true}, Case{1.0f, 50, 0, false}}) {
        // Each pass puts up another house on the same outline. That does no harm to the result,
        // because the window is linked to its own house by handle and not by position.
        Building* b = AddHouse(kRect);
        b->RoofLook.PlanLineStyle.width = c.lineWidth;
        auto* w = AddOn<Window>(b, L"window.bfm", 0.5f, 36);
        // The three shapes as a symbol file stores them: the symbol reads its members from it.
        PersistStream file;
        file.WriteInt(L"Count", 3);
        for (CadShape* s : {PlanShape(CadRect::kClassId, rect, true, c.transparency),
                            PlanShape(CadLine::kClassId, sash, false), PlanShape(CadLine::kClassId, swing, false)}) {
            file.WriteString(L"[Class]", s->ClassName());
            s->Save(file);
            // The text now holds all that is needed, and nothing else owns the shape.
            ObjectTable::DestroyControl(s);
        }
        const std::filesystem::path sym = folder.Path() / "Test.sym";
        {
            std::ofstream out(sym, std::ios::binary);
            // The file is written as UTF-16 with the low byte first: the mark FF FE, then two
            // bytes for each character. Writing the bytes by hand keeps this the same whatever the
            // size of wchar_t.
            out.put(char(0xFF));
            out.put(char(0xFE));
            for (wchar_t ch : file.Text()) {
                out.put(char(ch & 0xFF));
                out.put(char((ch >> 8) & 0xFF));
            }
        }
        w->SetSymbol(Utf8ToWide(sym.string()));
        // The members come in the order of the file, so 0 is the rectangle, 1 the sash and 2 the
        // swing, and the index lists below use these numbers.
        const std::vector<Object*> parts = w->GetSymbol()->GetParts();
        ASSERT_EQ(parts.size(), 3u);
        auto* wall = static_cast<CadShape*>(parts[0]);
        auto* beyond = static_cast<CadShape*>(parts[2]);
        if (!c.opening) {
            // With the see-through rectangle even the sash, which lies in the same place as
            // before, counts among the other shapes.
            EXPECT_TRUE(w->SymbolOpeningShapes.empty()) << c.transparency;
            EXPECT_EQ(w->SymbolOtherShapes.size(), 3u);
            continue;
        }
        ASSERT_EQ(w->SymbolOpeningShapes, (std::vector<int>{0, 1})) << c.lineWidth;
        EXPECT_EQ(w->SymbolOtherShapes, (std::vector<int>{2}));
        EXPECT_NEAR(FittedDepth(wall, rect), c.span, 1e-4f) << c.lineWidth;

        // Across the wall: the swing's z scale turns over with FlipVert and its start moves
        // from -T/2 to +T/2.
        const Mat4 before = beyond->GetTransform();
        w->FlipVert = true;
        // Setting the flag alone does not refit the symbol; handing the window its own transform
        // back does.
        w->SetTransform(w->GetTransform());
        const Mat4 after = beyond->GetTransform();
        // Element 10 is the scale along z. It keeps its size and changes sign, so the swing opens
        // to the other side of the wall.
        EXPECT_NEAR(after.m[10], -before.m[10], 1e-5f);
        Vec3 start{-18, 0, 6}, flipped = start;
        Mat4TransformPoints(before, &start, 1);
        Mat4TransformPoints(after, &flipped, 1);
        // A line thinner than 0.1 counts as 0.1: a width of 0.05 puts the start at -0.05 and a
        // width of 1 puts it at -0.5. After the flip it stands at the same distance on the other
        // side.
        EXPECT_NEAR(start.z, -std::max(c.lineWidth, 0.1f) / 2, 1e-4f);
        EXPECT_NEAR(flipped.z, std::max(c.lineWidth, 0.1f) / 2, 1e-4f);
    }
}

TEST_F(WallObjects, ANewModelTakesItsNaturalSizeAndTheUndoValuesBringTheOldBack)
{
    Building* b = AddHouse(kRect);
    auto* w = AddOn<Window>(b, L"window.bfm", 0.5f, 36);
    w->SetProperty(14, L"40");
    w->SetProperty(15, L"30");
    w->SetSymbol(L"data\\symbol\\other\\Mine.sym");
    // The width is still 40 after the height was set, so the two rows do not scale each other
    // here.
    ASSERT_EQ(w->Width, 40.0f);
    ASSERT_EQ(w->Height, 30.0f);
    std::wstring path;
    PropUndoData values;
    // The undo values have to be taken before the model changes, while the size is still 40 x 30;
    // the path alone would not bring that size back.
    w->GetProperty(13, path, &values);
    EXPECT_EQ(path, L"window.bfm");

    // The low model is 36 x 50 and keeps the custom symbol (no "Awning" in either).
    w->SetProperty(13, L"low.bfm");
    EXPECT_EQ(w->Width, 36.0f);
    // The box of the low model goes from -10 to 40, which makes 50 high.
    EXPECT_EQ(w->Height, 50.0f);
    EXPECT_EQ(w->GetSymbol()->Path, L"data\\symbol\\other\\Mine.sym");

    // The same setter takes the saved values along this time, so it restores 40 x 30 where the
    // path alone would give the model's natural 36 x 48.
    w->SetProperty(13, path, &values);
    EXPECT_EQ(w->ModelPath(), L"window.bfm");
    EXPECT_EQ(w->Width, 40.0f);
    EXPECT_EQ(w->Height, 30.0f);
    EXPECT_EQ(w->GetSymbol()->Path, L"data\\symbol\\other\\Mine.sym");
}

TEST_F(WallObjects, DoorsAndWindowsListOneEachUnderTheBuildingMaterials)
{
    Building* b = AddHouse(kRect);
    AddOn<Door>(b, L"door.bfm", 0.25f);
    AddOn<Window>(b, L"window.bfm", 0.75f, 36);
    Settle();
    MatList list;
    scene->BuildMaterialList(list);
    const std::wstring building = LoadStr(6064);
    // Stays null when the list has no group of that name, and the check after the loop then ends
    // the test before it is used.
    const MatListGroup* group = nullptr;
    for (const MatListGroup& g : list.groups)
        if (g.category == building)
            group = &g;
    ASSERT_NE(group, nullptr);
    struct Row
    {
        int nameId;
        bool found = false;
    };
    // The row is copied on each pass, so its found mark can be set without touching the list. A
    // missing item is reported by the check after the loop, as the quantity check would not run
    // for it.
    for (Row row : {Row{6078}, Row{6109}}) {
        for (const MatListItem& item : group->items)
            if (item.name == LoadStr(row.nameId)) {
                row.found = true;
                EXPECT_FLOAT_EQ(item.quantity, 1) << row.nameId;
            }
        EXPECT_TRUE(row.found) << row.nameId;
    }
}

// A host link names a building only while its slot still holds that building: a stale magic,
// another kind of object in the slot or no slot at all resolve to none.
TEST_F(WallObjects, AHostLinkResolvesOnlyToTheBuildingItStillNames)
{
    Building* b = AddHouse(kRect);
    auto* w = AddOn<Window>(b, L"window.bfm", 0.25f, 36);
    EXPECT_EQ(ResolveBuilding(w->Host), b);
    HostLink stale = w->Host;
    stale.Magic += 1;
    EXPECT_EQ(ResolveBuilding(stale), nullptr);
    HostLink toWindow = w->Host;
    // The index and magic are both valid, but the slot holds the window itself. The link must be
    // turned down by the kind of object and not by the magic.
    toWindow.Index = w->Handle().Index;
    toWindow.Magic = w->Handle().Magic;
    EXPECT_EQ(ResolveBuilding(toWindow), nullptr);
    // A link that was not filled in must resolve to nothing too, without touching the table out of
    // range.
    EXPECT_EQ(ResolveBuilding(HostLink{}), nullptr);
}

// A door and a window drawn with their models (the house shows no plan look of its own) each
// outline themselves when selected or under the cursor, alone or together: the move tool's frame
// round several lies outside them all.
TEST_F(WallObjects, ADrawnDoorOrWindowOutlinesItselfWhenSelectedOrHighlighted)
{
    Building* b = AddHouse(kRect);
    b->RoofLook.CustomView = false;
    Object* door = AddOn<Door>(b, L"door.bfm", 0.25f);
    Object* window = AddOn<Window>(b, L"window.bfm", 0.75f, 36);
    Settle();
    // From 100 before the wall, the wall's 0..100 ahead of the eye.
    RenderContext view = ViewFrom({50, 40, -100}, {50, 40, 0}, {0, 1, 0});
    view.viewKind = 0;
    view.purpose = 1;
    RenderContext::Activate(&view);
    // An outline is expected for each object that is selected or lit, and the lit ones are counted
    // separately: with the door selected and the window lit there are 2 outlines, 1 of them lit.
    struct Case
    {
        const char* what;
        bool doorSelected, doorLit, windowSelected, windowLit;
        int outlines, lit;
    };
    for (const Case& c : {Case{"neither", false, false, false, false, 0, 0},
                          Case{"the door alone", true, false, false, false, 1, 0},
                          Case{"the door lit", false, true, false, false, 1, 1},
                          Case{"both selected", true, false, true, false, 2, 0},
                          Case{"the door selected, the window lit", true, false, false, true, 2, 1}}) {
        SCOPED_TRACE(c.what);
        // Each bit is written in both directions, so nothing stays on from the case before.
        door->SetStateBits(Object::StateSelected, c.doorSelected);
        door->SetStateBits(Object::StateHighlighted, c.doorLit);
        window->SetStateBits(Object::StateSelected, c.windowSelected);
        window->SetStateBits(Object::StateHighlighted, c.windowLit);
        // The recorder keeps adding to its list, so it is emptied to leave just the calls of this
        // case.
        GetSceneRenderer().records.clear();
        door->Draw();
        window->Draw();
        int outlines = 0, lit = 0;
        for (const SceneRenderer::Record& r : GetSceneRenderer().records) {
            if (r.call != SceneRenderer::Call::RectOutline)
                continue;
            ++outlines;
            // The flag of the record tells a highlighted outline from a plain selected one.
            lit += r.flag;
            // Each about its own object: the door on the wall's first half, the window on its
            // second, both within the 100-pixel picture.
            EXPECT_LT(r.rect.minX, r.rect.maxX);
            EXPECT_GE(r.rect.minX, -1.0f);
            EXPECT_LE(r.rect.maxX, 101.0f);
        }
        EXPECT_EQ(outlines, c.outlines);
        EXPECT_EQ(lit, c.lit);
    }
    // Another render than the editing one shows no outline.
    view.purpose = 2;
    GetSceneRenderer().records.clear();
    door->Draw();
    window->Draw();
    for (const SceneRenderer::Record& r : GetSceneRenderer().records)
        EXPECT_NE(r.call, SceneRenderer::Call::RectOutline);
    // The active context is a local of this test, so it must be let go before the function
    // returns.
    RenderContext::Activate(nullptr);
}

// The program's own two-sash window symbol, copied into the folder; its path there.
std::filesystem::path CopyWindowSymbol(TempFolder& folder)
{
    // The environment variable names the root of the source tree. Without it the check fails,
    // nothing is copied and the returned path names a file that does not exist.
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    EXPECT_NE(source, nullptr);
    const std::filesystem::path sym = folder.Path() / "Window2.sym";
    if (source)
        std::filesystem::copy(std::filesystem::path(source) / "data/symbol/other/Window2.sym", sym);
    return sym;
}

// In the plan of a house drawn with its own plan look a window is its symbol there: its screen
// rectangle, which the move tool's frame round several grows by, is the symbol's (the eight
// corners of the symbol's box projected), not the model's thinner box on the wall line. The
// perspective, where the model is drawn, keeps the model's.
TEST_F(WallObjects, InTheHousesOwnPlanLookAWindowsRectangleIsItsSymbols)
{
    TempFolder folder;
    std::filesystem::path sym;
    ASSERT_NO_FATAL_FAILURE(sym = CopyWindowSymbol(folder));
    Building* b = AddHouse(kRect);
    auto* w = AddOn<Window>(b, L"window.bfm", 0.5f, 36);
    w->SetSymbol(Utf8ToWide(sym.string()));
    Settle();
    ASSERT_FALSE(w->GetSymbol()->GetParts().empty());
    // Taken after the update, when the symbol has been fitted to the window; the expected
    // rectangle is worked out from this box.
    const Box3 box = w->GetSymbol()->Bounds;
    // From 60 above the window, looking down.
    RenderContext view = ViewFrom({50, 60, 0}, {50, 0, 0}, {0, 0, 1});
    view.purpose = 1;
    RenderContext::Activate(&view);
    struct Case
    {
        int viewKind;
        bool customLook;
        bool symbols;
    };
    // The symbol's rectangle is expected only with view kind 0 and the house's own look together.
    // Taking away either one brings the model's rectangle back.
    for (const Case& c : {Case{0, true, true}, Case{0, false, false}, Case{2, true, false}}) {
        SCOPED_TRACE(testing::Message() << "view kind " << c.viewKind << ", own look " << c.customLook);
        view.viewKind = c.viewKind;
        b->RoofLook.CustomView = c.customLook;
        // Starts empty and grows by each projected corner, so it ends as the smallest rectangle
        // round all eight.
        Rect2 expected = kEmptyRect2;
        for (int k = 0; k < 8; ++k) {
            const Vec3 corner{(k & 1) ? box.maxX : box.minX, (k & 2) ? box.maxY : box.minY,
                              (k & 4) ? box.maxZ : box.minZ};
            Vec2 at;
            // A corner that could not be projected normally would spoil the expected rectangle, so
            // the test stops there.
            ASSERT_EQ(ProjectPoint(corner, at, view.Viewport, view.ViewProjection), 0u);
            expected.minX = std::min(expected.minX, at.x);
            expected.minY = std::min(expected.minY, at.y);
            expected.maxX = std::max(expected.maxX, at.x);
            expected.maxY = std::max(expected.maxY, at.y);
        }
        const Rect2 rect = w->GetViewRect();
        ASSERT_LT(rect.minX, rect.maxX);
        ASSERT_LT(rect.minY, rect.maxY);
        // All four sides must agree within half a pixel. For the other two cases the comparison
        // has to fail, so the two boxes must differ by more than that on some side.
        const bool same = std::fabs(rect.minX - expected.minX) < 0.5f && std::fabs(rect.maxX - expected.maxX) < 0.5f &&
                          std::fabs(rect.minY - expected.minY) < 0.5f && std::fabs(rect.maxY - expected.maxY) < 0.5f;
        EXPECT_EQ(same, c.symbols) << rect.minX << " " << rect.minY << " " << rect.maxX << " " << rect.maxY << " against "
                                   << expected.minX << " " << expected.minY << " " << expected.maxX << " "
                                   << expected.maxY;
    }
    RenderContext::Activate(nullptr);
}

TEST_F(WallObjects, ThePlanSymbolLiesOnTheWallAtTheWindowsPlaceAndWidth)
{
    // The program's own two-sash window symbol (36 x 6 in its file, about its own origin):
    // fitted, it stands where the window hangs, as wide as the window, across the wall line.
    TempFolder folder;
    std::filesystem::path sym;
    ASSERT_NO_FATAL_FAILURE(sym = CopyWindowSymbol(folder));
    Building* b = AddHouse(kRect);
    // The wall number, the width as typed in the row, the same width as a number, and the point
    // where the window's middle must lie. Wall 1 at half its length gives (100, 25).
    struct Case
    {
        int wall;
        const wchar_t* width;
        float widthIn, alongX, alongZ; // the window's place on its wall line
    };
    for (const Case& c : {Case{0, L"36", 36, 50, 0}, Case{0, L"48", 48, 50, 0}, Case{1, L"48", 48, 100, 25}}) {
        auto* w = AddOn<Window>(b, L"window.bfm", 0.5f, 36, c.wall);
        w->SetSymbol(Utf8ToWide(sym.string()));
        w->SetProperty(14, c.width);
        // The symbol and the width are both set before the update, so the box read next is fitted
        // to the final width and not to the model's 36.
        Settle();
        ASSERT_EQ(w->GetSymbol()->GetParts().size(), 3u);
        const Box3 box = w->GetSymbol()->Bounds;
        // Along the wall the width and the ends' 0.1-in lines; across it the 6-in house line
        // and the 0.25 the opening reaches past it.
        const bool alongXAxis = c.wall == 0;
        const float along = alongXAxis ? box.maxX - box.minX : box.maxZ - box.minZ;
        const float across = alongXAxis ? box.maxZ - box.minZ : box.maxX - box.minX;
        EXPECT_NEAR(along, c.widthIn, 0.25f) << c.wall << " " << c.widthIn;
        EXPECT_NEAR(across, 6.25f, 0.25f) << c.wall;
        EXPECT_NEAR((box.minX + box.maxX) / 2, c.alongX, 0.01f) << c.wall;
        EXPECT_NEAR((box.minZ + box.maxZ) / 2, c.alongZ, 0.01f) << c.wall;
        // A click in the plan picks the window inside this outline: it stands where the symbol
        // is drawn, on the wall, not where the symbol stood before it was fitted.
        const Poly& outline = w->GetSymbol()->Outline;
        ASSERT_TRUE(outline.closed);
        ASSERT_EQ(outline.points.size(), 4u);
        // The outline gets a box of its own: the drawn symbol and the area that takes the click
        // are separate data, and one could be right while the other is still in the wrong place.
        Box3 picked = kEmptyBox3;
        for (const Vec3& p : outline.points)
            Box3Extend(picked, p);
        EXPECT_NEAR((picked.minX + picked.maxX) / 2, c.alongX, 0.01f) << c.wall;
        EXPECT_NEAR((picked.minZ + picked.maxZ) / 2, c.alongZ, 0.01f) << c.wall;
        EXPECT_NEAR(alongXAxis ? picked.maxX - picked.minX : picked.maxZ - picked.minZ, c.widthIn, 0.25f)
            << c.wall;
        // The view's culling sees the symbol too, though it reaches past the model.
        const Box3 cull = w->GetCullBounds();
        // Height is left out of the comparison, since the symbol is a flat shape in plan and only
        // x and z matter there.
        EXPECT_TRUE(cull.minX <= box.minX && cull.minZ <= box.minZ && cull.maxX >= box.maxX && cull.maxZ >= box.maxZ)
            << c.wall;
        // The next case hangs its window at the middle of a wall of the same house, so this one is
        // taken away first.
        scene->RemoveObject(w);
    }
}
