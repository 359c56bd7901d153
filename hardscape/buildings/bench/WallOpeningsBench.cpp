// Doors and windows: cutting 0, 4, 16 and 64 windows out of a 4-wall and a 40-wall house beside
// one bare mesh boolean of a box out of a box (the floor of one cut), and taking a window model
// of 1,000 triangles beside the bare private copy of it.
#include "app/App.h"
#include "core/MathConst.h"
#include "document/Scene.h"
#include "hardscape/buildings/Building.h"
#include "hardscape/buildings/Window.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/kernels/MeshBoolean.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The caller owns the returned mesh and must either free it with DeleteModelMesh or hand it to a
// part.
ModelMesh* BoxMesh(const Box3& b)
{
    auto* mesh = new ModelMesh;
    mesh->data = new MeshData;
    // The bits of k choose the corner: 1 for x, 2 for y, 4 for z. Corner 5 is therefore maxX,
    // minY, maxZ.
    for (int k = 0; k < 8; ++k)
        mesh->data->vertices.push_back(
            {{(k & 1) ? b.maxX : b.minX, (k & 2) ? b.maxY : b.minY, (k & 4) ? b.maxZ : b.minZ}, {0, 1, 0}, 0, 0});
    // Each face lists its corners in the same sense relative to the box's outside; one listed the
    // other way would turn that side inside out for the boolean. A quad splits along its first and
    // third corners: 0, 2, 6, 4 gives triangles 0, 2, 6 and 0, 6, 4.
    const uint32_t faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : faces)
        for (uint32_t i : {f[0], f[1], f[2], f[0], f[2], f[3]})
            mesh->data->indices.push_back(i);
    mesh->data->bounds = b;
    return mesh;
}

// A 36 x 48 window: a body of flat slats, two triangles each (500 of them make 1,000), and its
// clip box through the wall.
struct WindowModels : FakeDesignHost
{
    // Owns each model handed out. The pointers stay valid as the list grows, since it moves only
    // the unique_ptrs, but erasing an entry frees its model.
    std::vector<std::unique_ptr<Model>> made;
    int slats = 1;
    Model* LoadModelCopy(const std::wstring& path) override
    {
        made.push_back(std::make_unique<Model>(path));
        Model& m = *made.back();
        m.ResetParts();
        auto* body = new Part(L"body", &m);
        auto* mesh = new ModelMesh;
        mesh->data = new MeshData;
        // One quad per slat: two triangles each.
        for (int s = 0; s < slats; ++s) {
            // The slats share the height of 48 evenly: with 500 of them each is 0.096 high and the
            // last starts at 47.904. The triangle count thus changes while the outline doesn't.
            const float y = 48.0f * float(s) / float(slats), h = 48.0f / float(slats);
            const uint32_t base = uint32_t(mesh->data->vertices.size());
            for (int k = 0; k < 4; ++k)
                mesh->data->vertices.push_back({{(k & 1) ? 18.0f : -18.0f, y + ((k & 2) ? h : 0.0f), 0}, {0, 0, 1}, 0, 0});
            for (uint32_t i : {0u, 1u, 3u, 0u, 3u, 2u})
                mesh->data->indices.push_back(base + i);
        }
        mesh->data->bounds = {-18, 0, 0, 18, 48, 0};
        body->meshes.Add(mesh);
        m.Root()->AddChild(body);
        auto* clip = new Part(L"fx_clip", &m);
        clip->meshes.Add(BoxMesh({-18, 0, -8, 18, 48, 8}));
        // The clip box is there to cut the wall, not to be seen, so its part is hidden but keeps
        // its mesh.
        clip->flags &= ~uint32_t(Part::Visible);
        m.Root()->AddChild(clip);
        m.MarkChanged();
        return &m;
    }
};

std::vector<Vec3> Footprint(int walls)
{
    if (walls == 4)
        return {{0, 0, 0}, {2400, 0, 0}, {2400, 0, 1200}, {0, 0, 1200}};
    std::vector<Vec3> points;
    // Forty walls on a radius of 1200 are each about 188 long, which leaves room for the two
    // 36-wide windows some of them get at 64 windows.
    for (int i = 0; i < walls; ++i) {
        const float t = -float(i) / float(walls) * 2.0f * kPi;
        points.push_back({1200.0f * std::cos(t), 0.0f, 1200.0f * std::sin(t)});
    }
    return points;
}

// A design of its own, as the program's start-up makes one.
struct Design
{
    Design()
    {
        App::InitDefaultFolders();
        settings = std::make_unique<Settings>();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
    }
    ~Design() { App::SetScene(nullptr); }
    std::unique_ptr<Settings> settings;
    Scene* scene = nullptr;
};

void CutOpenings(benchmark::State& state)
{
    const int walls = int(state.range(0)), windows = int(state.range(1));
    // The models and their host guard are declared before the design, so they are destroyed after
    // it.
    WindowModels models;
    ScopedHost<DesignHost> guard(models);
    Design design;
    auto* house = static_cast<Building*>(App::CreateControl(Building::kClassId));
    house->InitFromPoints(Footprint(walls));
    design.scene->AddObject(house);
    house->MarkChanged(1);
    house->Rebuild();
    house->ClearChangeMask();
    const std::vector<CurvePoint>& cps = house->GetShape()->curves[0]->points;
    for (int k = 0; k < windows; ++k) {
        auto* w = static_cast<Window*>(App::CreateControl(Window::kClassId));
        w->LoadModel(L"window.bfm", {0, 0, 0}, 36, {});
        HostLink link;
        link.Index = house->Handle().Index;
        link.Magic = house->Handle().Magic;
        // Windows are dealt to the walls in turn, each wall named by the id of a curve point.
        link.ID = cps[size_t(k) % cps.size()].id;
        // The integer division gives the window's turn on its wall, and the result stays strictly
        // between 0 and 1. With 64 windows on 40 walls, window 0 gets 0.5 / 2 = 0.25 and window 40
        // gets 1.5 / 2 = 0.75, both on the first wall.
        link.Dist = (0.5f + float(k / int(cps.size()))) / float(windows / int(cps.size()) + 1);
        w->AttachTo(link);
        design.scene->AddObject(w);
        w->CollectClipMeshes();
    }
    for (auto _ : state) {
        house->UpdateWallOpenings();
        benchmark::DoNotOptimize(house->GetGeneratedModel());
    }
}

void BareBoxSubtraction(benchmark::State& state)
{
    ModelMesh* wall = BoxMesh({0, 0, -0.5f, 240, 120, 0.5f});
    // A hole of the window's size, 36 x 48, lying wholly within the wall's face. It reaches well
    // past both sides of the 1-thick wall, so no faces coincide and the cut goes right through.
    ModelMesh* hole = BoxMesh({100, 36, -8, 136, 84, 8});
    for (auto _ : state) {
        MeshBoolean op;
        std::vector<ModelMesh*> out;
        op.Combine({wall}, {hole}, SolidBooleanOp::Subtract, out);
        benchmark::DoNotOptimize(out.data());
        // The results belong to the caller and go after each pass, while wall and hole serve as
        // input again and are freed after the loop.
        for (ModelMesh* m : out)
            DeleteModelMesh(m);
    }
    DeleteModelMesh(wall);
    DeleteModelMesh(hole);
}

void SetWindowModel(benchmark::State& state)
{
    WindowModels models;
    models.slats = 500;
    ScopedHost<DesignHost> guard(models);
    auto* w = static_cast<Window*>(App::CreateControl(Window::kClassId));
    for (auto _ : state) {
        w->SetModel(L"window.bfm", kIdentityMatrix);
        benchmark::DoNotOptimize(w->GetModel());
        // Keeps just the newest copy, the one the window has now taken. The older one may go only
        // after SetModel has replaced it.
        models.made.erase(models.made.begin(), models.made.end() - 1);
    }
    // The window goes while the host and the model it holds are still alive.
    App::DestroyControl(w);
}

void BareModelCopy(benchmark::State& state)
{
    WindowModels models;
    models.slats = 500;
    for (auto _ : state) {
        benchmark::DoNotOptimize(models.LoadModelCopy(L"window.bfm"));
        // Freeing the copy is timed here too, as freeing the replaced copy is in SetWindowModel.
        models.made.clear();
    }
}

} // namespace

// Eight runs, walls by windows; those with 0 windows show what the call costs with nothing to cut.
BENCHMARK(CutOpenings)->ArgsProduct({{4, 40}, {0, 4, 16, 64}})->Unit(benchmark::kMillisecond);
BENCHMARK(BareBoxSubtraction)->Unit(benchmark::kMillisecond);
BENCHMARK(SetWindowModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareModelCopy)->Unit(benchmark::kMicrosecond);
