// The look of the named parts inside a door or window frame: the opening pane (black, tinted or
// the room behind it, by day or lit), the covering drawn down to its share of the picture, and
// the glazing.
#include "hardscape/buildings/WallObject.h"

#include "core/Mat4.h"
#include "document/PathUtils.h"
#include "objects/DesignHost.h"
#include "render/CubeTexture.h"
#include "render/Material.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "render/View.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// ApplyNightLook compares the tint with this exact value, alpha included, so a black with any
// other alpha byte counts as a tint.
constexpr uint32_t kOpaqueBlack = 0xFF000000u;
// The device slots of the room behind the pane and of a tinted, modulating pane.
constexpr int32_t kFacadeSlot = 7;
constexpr int32_t kAlphaMeshModSlot = 114;
constexpr const wchar_t* kDefaultWhite = L"data\\default\\default_white.dds";
constexpr const wchar_t* kCoveringFolder = L"data\\building\\window\\covering\\";
// Covering indexes this list directly. BuildCovering clamps it to 0..4, so a longer list needs a
// wider clamp there.
constexpr const wchar_t* kCoveringFiles[] = {L"covering1.dds", L"covering2.dds", L"covering3.dds",
                                             L"covering4.dds", L"covering5.dds"};
// Hours 0 to 23 as day phases: 0 sunrise, 1 morning, 2 noon, 3 afternoon, 4 sunset, 5 night.
constexpr int kPhaseOfHour[24] = {5, 5, 5, 5, 5, 5, 0, 1, 1, 1, 1, 1, 2, 3, 3, 3, 3, 3, 4, 5, 5, 5, 5, 5};

// The lowest byte lands in out[0] and the highest, the alpha, in out[3]: 0xFF000000 gives 0, 0, 0
// and about 1.
void ColourToFloats(uint32_t colour, float out[4])
{
    for (int k = 0; k < 4; ++k)
        out[k] = float((colour >> (8 * k)) & 0xFF) * 0.003921569f;
}

// Parts whose names begin with the prefix, hidden ones too.
std::vector<Part*> PartsNamed(Model& model, const wchar_t* prefix)
{
    // The pointers belong to the model's part tree and must not be kept once that tree is
    // replaced. A model without a root gives an empty list.
    std::vector<Part*> parts;
    if (!model.Root())
        return parts;
    std::vector<PartPlacement> found;
    model.Root()->FindByPrefix(prefix, found, kIdentityMatrix, true);
    for (const PartPlacement& p : found)
        parts.push_back(p.part);
    return parts;
}

void ShowPart(Model& model, Part& part, bool show)
{
    // Leaving early keeps MarkChanged for real changes, so running a look again with the same
    // result does not mark the model.
    if (part.IsVisible() == show)
        return;
    part.flags = show ? (part.flags | Part::Visible) : (part.flags & ~uint32_t(Part::Visible));
    model.MarkChanged();
}

void CollectPartMeshes(const std::vector<Part*>& parts, std::vector<ModelMesh*>& meshes)
{
    for (Part* part : parts)
        for (ModelMesh* mesh : part->meshes)
            if (mesh)
                meshes.push_back(mesh);
}

Texture* DefaultWhiteTexture()
{
    // Loaded once and kept: every opening of every window shares it.
    static ResourceRef white;
    // The test is on the held resource, so a load that gave nothing is tried again at the next
    // call.
    if (!white.Get())
        white.Reset(TheDesignHost().LoadTexture(kDefaultWhite, 0));
    return static_cast<Texture*>(white.Get());
}
} // namespace

// The fraction is dropped, not rounded: 18.9 is still hour 18, sunset, and 24.0 falls outside and
// counts as night.
int WallObject::DayPhaseOfHour(float hour)
{
    // Cut toward zero; a value that is no number, and whole hours outside 0..23, count as 23.
    if (!std::isfinite(hour))
        return kPhaseOfHour[23];
    const float whole = std::trunc(hour);
    if (whole < 0.0f || whole > 23.0f)
        return kPhaseOfHour[23];
    return kPhaseOfHour[int(whole)];
}

bool WallObject::LightsOnAt(float hour) const
{
    const int phase = DayPhaseOfHour(hour);
    // Setting 1 lights the room at night only, 2 adds sunrise and sunset, 3 is lit at every hour,
    // and other values never light it. At 18.5 the phase is 4, so setting 2 is lit and setting 1
    // is dark.
    switch (LightOnTime) {
    case 1: return phase == 5;
    case 2: return phase == 0 || phase == 4 || phase == 5;
    case 3: return true;
    default: return false;
    }
}

float WallObject::HourOf(const RenderContext* context)
{
    if (context)
        return context->lighting.hour;
    const Settings* settings = Settings::Current();
    // With neither a context nor settings the hour is 9, a morning phase.
    return settings ? float(settings->HourOfDay) : 9.0f;
}

const RenderContext* WallObject::PerspectiveContext()
{
    View* view = View::Current();
    if (!view || !view->cameras[2].renderContext)
        return nullptr;
    // The update runs before the pointer is handed out, so the caller reads current lighting. The
    // view keeps ownership.
    view->UpdateRenderContext(2);
    return view->cameras[2].renderContext.get();
}

std::wstring WallObject::NightFacadePath(const std::wstring& path)
{
    const PathParts parts = SplitPath(path);
    // Nothing is put between folder and "night", so the folder must bring its closing separator:
    // facade\Bathroom1.dds becomes facade\night\Bathroom1_night.dds.
    return parts.drive + parts.folder + L"night\\" + parts.name + L"_night" + parts.ext;
}

void WallObject::ApplyNightLook(const RenderContext* context)
{
    LightsOn = LightsOnAt(HourOf(context));
    LookStale = false;
    // An interior needs clip meshes as well as the switch, so they have to be collected before
    // this runs.
    const bool interior = ShowInterior && !ClipMeshes.Empty();
    if (AddFacade && interior)
        FacadeCube.Reset(TheDesignHost().LoadCubeTexture(LightsOn ? NightFacadePath(FacadePath) : FacadePath, 0));
    else
        FacadeCube.Reset(nullptr);

    Model* model = GetModel();
    if (!model)
        return;
    std::vector<ModelMesh*> opening;
    for (Part* part : PartsNamed(*model, L"fx_opening")) {
        CollectPartMeshes({part}, opening);
        // After the rename a later call finds these parts only through the "opening" search below,
        // which leaves their visibility as it is.
        part->name = L"opening";
        ShowPart(*model, *part, true);
    }
    // The parts just renamed are found again: their meshes may stand twice, which is harmless.
    CollectPartMeshes(PartsNamed(*model, L"opening"), opening);

    // Without an interior the pane stays opaque black under the plain mesh shader.
    float colour[4] = {0, 0, 0, 1};
    int32_t kind = MeshShader;
    if (interior) {
        const uint32_t tint = LightsOn ? NightTint : DayTint;
        ColourToFloats(tint, colour);
        kind = tint == kOpaqueBlack ? MeshShader : kAlphaMeshModSlot;
    }
    Texture* white = DefaultWhiteTexture();
    for (ModelMesh* mesh : opening) {
        // A new picture brings its bump map along and whitens the colour: the colour comes after.
        if (mesh->material.GetColorTexture() != white)
            mesh->material.SetColorTexture(white);
        mesh->material.SetColor(colour[0], colour[1], colour[2], colour[3]);
        // A loaded cube wins over the tint's shader, while the tint still goes in as the material
        // colour.
        mesh->material.SetShader(FacadeCube.Get() ? kFacadeSlot : kind);
    }
    if (!FacadeCube.Get())
        return;

    // The default scale equals a width of 144, as 2 / 144 = 0.013888889. A width of 72 doubles it.
    const float s = FacadeDefaults ? 0.013888889f : 2.0f / FacadeWidth;
    const Box3& box = model->GetBounds();
    const Vec3 c{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2, (box.minZ + box.maxZ) / 2};
    Vec3 r0{}, r1{}, n{0, 0, 1};
    if (model->Root())
        Mat3InvertRows(model->Root()->local, r0, r1, n);
    // A root matrix that yields no usable direction falls back to +z, since the look-at below
    // needs a target apart from its eye point.
    if (Vec3Normalize(n) <= 0.0f)
        n = {0, 0, 1};
    Mat4 m = kIdentityMatrix;
    Mat4LookAt(m, c, c + n, {0, 1, 0});
    // Offset, scale and half-unit shift do not commute: the offset goes in before the scale and
    // the shift after it, so keep this order.
    if (!FacadeDefaults && (FacadeOffset[0] != 0.0f || FacadeOffset[1] != 0.0f))
        Mat4Translate(m, -FacadeOffset[0], -FacadeOffset[1], 0.0f);
    if (s != 1.0f)
        Mat4Scale(m, s, s, s);
    Mat4Translate(m, 0.0f, 0.0f, -0.5f);
    FacadeMatrix = m;
}

void WallObject::BuildCovering()
{
    Model* model = GetModel();
    if (!model)
        return;
    const int index = std::clamp(Covering, 0, 4);
    Texture* texture = TheDesignHost().LoadTexture(std::wstring(kCoveringFolder) + kCoveringFiles[index], 0);
    const std::vector<Part*> parts = PartsNamed(*model, L"covering");
    if (!texture) {
        // Without its picture the covering is hidden; the next successful build shows it again.
        for (Part* part : parts)
            ShowPart(*model, *part, false);
        return;
    }
    std::vector<ModelMesh*> meshes;
    for (Part* part : parts)
        ShowPart(*model, *part, true);
    CollectPartMeshes(parts, meshes);
    // The range spans the meshes of all covering parts together, so they share one lower edge
    // instead of each being cut at its own share.
    float low = 9999999.0f, high = -9999999.0f;
    for (const ModelMesh* mesh : meshes)
        if (mesh->data)
            for (const MeshVertex& v : mesh->data->vertices) {
                low = std::min(low, v.v);
                high = std::max(high, v.v);
            }
    float colour[4];
    ColourToFloats(CoveringColor, colour);
    const float amount = std::clamp(CoveringAmt, 0.0f, 100.0f);
    for (ModelMesh* mesh : meshes) {
        mesh->material.SetShader(CoveringShader);
        if (!mesh->material.NoPbrTex) {
            mesh->material.Pbr[0] = 0.0f;
            mesh->material.Pbr[1] = 0.4f;
            mesh->material.Pbr[2] = 0.0f;
        }
        if (mesh->material.GetColorTexture() != texture)
            mesh->material.SetColorTexture(texture);
        // Setting a new picture whitens the colour, so this has to follow it.
        mesh->material.SetColor(colour[0], colour[1], colour[2], colour[3]);
        // The amount is a percentage of the v range: with v from 0.2 to 0.8 and an amount of 25
        // the limit is 0.35. 0 gives the low end, 100 the high end.
        mesh->material.ShaderParm = low + (high - low) * amount / 100.0f;
    }
}

void WallObject::ApplyGlassMaterial()
{
    Model* model = GetModel();
    if (!model)
        return;
    const float r = Reflections;
    const std::vector<Part*> parts = PartsNamed(*model, L"glass");
    // Glass at a reflection of 1 or less is hidden, yet its materials are still set below.
    for (Part* part : parts)
        ShowPart(*model, *part, r > 1.0f);
    std::vector<ModelMesh*> meshes;
    CollectPartMeshes(parts, meshes);
    for (ModelMesh* mesh : meshes) {
        mesh->material.SetColor(1.0f, 1.0f, 1.0f, r / 100.0f);
        mesh->material.Pbr[0] = 0.0f;
        // At the default reflection of 50 this gives 0.6, beside an alpha of 0.5.
        mesh->material.Pbr[1] = 0.2f + 0.8f * r / 100.0f;
        mesh->material.Pbr[2] = 0.0f;
    }
}
