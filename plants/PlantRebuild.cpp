/*
 * Turns a plant's settings into its placed model, plan symbol and bounds. Rebuild runs in a fixed
 * order: ground height, model and age, slope alignment, transform, then the heights, the symbol
 * and the bounds that are read from the transformed model. BuildModel replaces the model only when
 * the present one no longer matches, and during an edit Rebuild skips it and at most rescales.
 * FrameUpdate stands apart and times the falling leaves during a walkthrough.
 */
#include "objects/DesignHost.h"
#include "plants/Plant.h"

#include "catalog/CustomMaterials.h"
#include "catalog/SnapSurfaceFilter.h"
#include "core/Edition.h"
#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/Random.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "plants/PlantDefaultsStore.h"
#include "plants/PlantInstance.h"
#include "plants/PlantModel.h"
#include "plants/PlantSymbol.h"
#include "plants/PlantSymbolCache.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/Texture.h"
#include "settings/Settings.h"
#include "document/PathUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kRebuildDegToRad = 0.017453292f;
constexpr float kNoAgeCap = 9999999.0f;

// Height and normal y of the ground under (x, z); flat ground at 0 without a design.
void ProbePlantGround(Plant& plant, float x, float z, uint32_t flags, float& height, float& normalY)
{
    // Both results are set first, so no design, no hit or a hit that is not finite leaves flat
    // ground at 0.
    height = 0.0f;
    normalY = 1.0f;
    Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return;
    PickQuery query;
    PickQuery::Init(query, Vec3{x, 7200.0f, z}, Vec3{x, -7200.0f, z}, flags, &SnapSurfaceFilter, nullptr, &plant, 2);
    scene->PickRay(query);
    if (query.Hit && std::isfinite(query.HitPoint.y)) {
        height = query.HitPoint.y;
        normalY = std::isfinite(query.HitNormal.y) ? query.HitNormal.y : 1.0f;
    }
}

} // namespace

uint32_t Plant::SeasonBits() const
{
    // Season 1 to 4 gives bit 1, 2, 4 or 8. Other values take the low four bits of the program
    // setting; a setting of 16 leaves none of them, so the result falls back to 4.
    switch (Season) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;
    case 4: return 8;
    default: break;
    }
    const Settings* settings = Settings::Current();
    const uint32_t bits = settings ? settings->Season & 15u : 4u;
    return bits ? bits : 4u;
}

float Plant::CurrentAge() const
{
    const Settings* settings = Settings::Current();
    const float growth = settings ? float(std::clamp(settings->PlantGrowth, 0, 240)) : 0.0f;
    const float cap = NoLimits || !Model ? kNoAgeCap : 1.5f * Model->MatureAge();
    // The lower limit of 3 is applied before the cap, so the cap wins if they conflict. With
    // growth 24, StartingAge 36 and a mature age of 30, the sum 60 is cut to 45. Without a model
    // there is no cap.
    return std::min(std::max(growth + StartingAge, 3.0f), cap);
}

void Plant::BuildModel(const std::wstring& input)
{
    const std::wstring path = MakeRelativePath(input);
    const uint32_t bits = SeasonBits();
    const float age = CurrentAge();
    // A matching instance is kept, and its scale is worked out again only when the age differs.
    if (Model && Model->Matches(path, age, bits)) {
        if (Model->age != age) {
            Model->age = age;
            Model->UpdateScale();
        }
        Model->seasons = bits;
    } else {
        // path is a local copy, so it stays valid when the old model is destroyed, even if input
        // referred to that model's own path.
        Model.reset();
        Model = std::make_unique<PlantInstance>(path, age, bits);
        SymbolModel.reset();
        // The symbol's model has a fixed age of 360, so the generated plan symbol does not change
        // as the plant grows.
        SymbolModel = std::make_unique<PlantInstance>(path, 360.0f, bits);
        // Substitutions survive a new variant of the same file and stay with plain model plants;
        // a new file starts with an empty list.
        if (CountConvertibleModels() > 0) {
            if (!CustTexs)
                CustTexs = std::make_unique<CustomMaterials>();
            for (PlantInstance* instance : {Model.get(), SymbolModel.get()})
                if (::Model* model = instance->GetModel())
                    CustTexs->ApplyToModel(*model, path);
        }
    }
    Changed();
}

std::wstring Plant::GetSymbolPath() const
{
    // A 3D plant on its default symbol has no file path, because BuildSymbol takes that symbol
    // from the cache.
    if (UseDefSym)
        return Is3D() ? std::wstring() : std::wstring(TheEdition().defaultPlantSymbol);
    const std::wstring& stored = PlantDefaultsStore::Instance().Get(Model ? Model->path : std::wstring()).Symbol;
    return stored.empty() ? std::wstring(TheEdition().defaultPlantSymbol) : stored;
}

void Plant::Rebuild()
{
    float g = 0.0f, ny = 1.0f;
    if (!IsAbsoluteElevation())
        ProbePlantGround(*this, Pos.x, Pos.z, 0x9000a, g, ny);
    // During an edit the ground may raise the plant but not lower it below its present Pos.y.
    if (IsEditing())
        g = std::max(g, Pos.y);
    // On a slope a plant taller than 48 with no elevation of its own is sunk a little. A normal y
    // of 0.9 lowers it by 5.4; steep ground stops at 0.5, which gives 3.
    if (ny < 0.99f && !IsEditing() && std::fabs(Elevation) < 1e-5f && Model && Model->size.y > 48.0f)
        g -= std::max(ny, 0.5f) * 6.0f;
    if (IsEditing()) {
        if (Model) {
            const float age = CurrentAge();
            if (Model->age != age) {
                Model->age = age;
                Model->UpdateScale();
            }
        }
    } else {
        Pos.y = g;
        BuildModel(Model ? Model->path : std::wstring());
    }
    const float b = g + Elevation;
    // This has to come before the rotations are set, since AlignToGround overwrites Angles[0] and
    // Angles[2].
    if (!IsAbsoluteElevation() && AlignToTerrain && Is3D())
        AlignToGround();
    // BuildModel always leaves a model, so this return serves an edit that starts before the first
    // build.
    if (!Model)
        return;
    const bool picture = !Is3D();
    Model->position = {Pos.x, b, Pos.z};
    Model->rotationX = -Angles[0] * kRebuildDegToRad;
    Model->rotationY = -Angles[1] * kRebuildDegToRad;
    Model->rotationZ = Angles[2] * kRebuildDegToRad;
    // Tilt, facing and flips belong to pictures; for a 3D plant they are cleared here.
    Model->tilt = picture ? Tilt * kRebuildDegToRad : 0.0f;
    Model->faceView = picture && Facing;
    Model->mirror = picture && FlipHoriz;
    Model->flip = picture && FlipVert;
    Model->UpdateMatrix(RenderContext::Current());
    Box3 mb = kEmptyBox3;
    if (::Model* model = Model->GetModel()) {
        model->UpdateMatrices();
        mb = model->GetBounds();
    }
    // Without usable bounds the box shrinks to the plant's position, which keeps the arithmetic
    // below finite.
    if (Box3IsEmpty(mb))
        mb = {Pos.x, b, Pos.z, Pos.x, b, Pos.z};
    // With Pos.y 10, Elevation 2 and a box from 11 to 71, RestElevation is 1 and TopHeight is 72.
    // BuildSymbol reads TopHeight, so it is called afterwards.
    RestElevation = (Pos.y + Elevation) - mb.minY;
    TopHeight = (Pos.y + Elevation) + (mb.maxY - mb.minY);
    BuildSymbol();
    const float w = Model->size.x, h = Model->size.y, d = Model->size.z;
    const float e = std::max(mb.maxX - mb.minX, mb.maxZ - mb.minZ);
    const float s = std::max(w, d) * SymScale / 100.0f;
    const Vec3 c = Box3Center(mb);
    // The half sizes cover the unturned model, its turned footprint and the symbol. Width 40,
    // depth 30, footprint 50 and SymScale 150 give s = 60, so hx and hz are both 30.
    const float hx = std::max({w, e, s}) / 2.0f, hy = std::max(h, mb.maxY - mb.minY) / 2.0f,
                hz = std::max({d, e, s}) / 2.0f;
    Bounds = {c.x - hx, c.y - hy, c.z - hz, c.x + hx, c.y + hy, c.z + hz};
}

void Plant::BuildSymbol()
{
    Texture* texture = nullptr;
    if (!UseDefSym) {
        texture = LoadMaterialTexture(Symbol, 2);
    } else if (Is3D() && SymbolModel) {
        // The name of the generated texture is stored in Symbol; if no texture comes back, Symbol
        // keeps its earlier value.
        texture = PlantSymbolCache::Instance().GetSymbol(*SymbolModel, SeasonBits(), CustTexs.get());
        if (texture)
            Symbol = texture->name;
    } else {
        Symbol = TheEdition().defaultPlantSymbol;
        texture = LoadMaterialTexture(Symbol, 2);
    }
    if (!PlanSymbol)
        PlanSymbol = std::make_unique<PlantSymbol>();
    // A model 60 by 40 with SymScale 50 gets a symbol with side 30; without a model the side is 0.
    // SymTransp 25 gives an opacity of 0.75.
    const float side = Model ? std::max(Model->size.x, Model->size.z) * SymScale / 100.0f : 0.0f;
    const float colour[4] = {1, 1, 1, 1.0f - SymTransp / 100.0f};
    PlanSymbol->Update(Vec3{Pos.x, TopHeight, Pos.z}, side, -Angles[1] * kRebuildDegToRad, texture, colour);
}

void Plant::AlignToGround()
{
    Box3 mb = kEmptyBox3;
    if (Model && Model->GetModel())
        mb = Model->GetModel()->GetBounds();
    const float hx = Box3IsEmpty(mb) ? 0.0f : (mb.maxX - mb.minX) / 2.0f;
    const float hz = Box3IsEmpty(mb) ? 0.0f : (mb.maxZ - mb.minZ) / 2.0f;
    const float x = Pos.x, z = Pos.z;
    Vec3 points[8] = {{x - hx, 0, z - hz}, {x - hx, 0, z + hz}, {x + hx, 0, z + hz}, {x + hx, 0, z - hz},
                      {x, 0, z - hz},      {x, 0, z + hz},      {x + hx, 0, z},      {x - hx, 0, z}};
    // Eight points on the rim of the model's box are put on the ground, with the same lower limit
    // during an edit as in Rebuild.
    for (Vec3& p : points) {
        float ny = 1.0f;
        ProbePlantGround(*this, p.x, p.z, 0x90008, p.y, ny);
        if (IsEditing())
            p.y = std::max(p.y, Pos.y);
    }
    Vec3 n{0, 1, 0};
    PolygonNormal(n, points, 8);
    const float heading = -Angles[1] * kRebuildDegToRad;
    const Vec3 f{std::sin(heading), 0.0f, std::cos(heading)};
    auto cross = [](const Vec3& a, const Vec3& b) {
        return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    auto normalise = [](Vec3 v) {
        const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        return l > 1e-5f ? Vec3{v.x / l, v.y / l, v.z / l} : v;
    };
    // side lies across the heading and forward is the heading laid into the slope. On flat ground
    // both have y = 0, so both angles become 0; the heading in Angles[1] is not touched.
    const Vec3 side = normalise(cross(n, f));
    const Vec3 forward = normalise(cross(side, n));
    // The clamp keeps a rounding error just above 1 from turning asin into NaN. A forward.y of 0.5
    // gives -30 degrees, which Rebuild negates again for rotationX.
    Angles[0] = std::fabs(forward.y) < 1e-5f ? 0.0f : -std::asin(std::clamp(forward.y, -1.0f, 1.0f)) / kRebuildDegToRad;
    Angles[2] = std::fabs(side.y) < 1e-5f ? 0.0f : -std::asin(std::clamp(side.y, -1.0f, 1.0f)) / kRebuildDegToRad;
}

void Plant::FrameUpdate()
{
    const Settings* settings = Settings::Current();
    Scene* scene = TheDesignHost().OpenDesign();
    if (!settings || !settings->FallingLeavesEnabled || !scene || !scene->walkthroughRunning)
        return;
    const float now = static_cast<float>(TheRenderHost().ProgramTime());
    if (now < NextLeafTime)
        return;
    if (Model)
        Model->DropLeaf(this);
    const float r = static_cast<float>(RandomInt(32767)) / 32767.0f;
    // The next leaf falls at least 0.5 after this one: r = 0.4 gives 1.1. The time moves on even
    // when there is no model.
    NextLeafTime = now + 0.5f + 1.5f * r;
}
