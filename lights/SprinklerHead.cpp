/*
 * Keeps a sprinkler head: its model, the area its spray covers and the effects that run during a
 * walkthrough. Property, load and scale changes store raw values and mark the object changed;
 * Rebuild then turns them into a disc or slice, which becomes a translucent model part, a plan
 * line and the world-space outline used for picking. The two part pointers, areaPart and
 * nozzlePart, belong to the current model and are renewed each time it is placed. Starting a
 * walkthrough swaps the area for the spray, and stopping it swaps them back.
 */
#include "lights/SprinklerHead.h"

#include "animation/CollectEffectParts.h"
#include "animation/Effect.h"
#include "animation/ParticleEmitter.h"
#include "core/CurvePoints.h"
#include "core/MathConst.h"
#include "core/Measure.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "lights/SprinklerHeadPropDlg.h"
#include "objects/DesignHost.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/WideLine.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "shape/Curve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {

enum SprinklerRowType { kHeadTitleRow = 0, kHeadGroupRow = 1, kHeadTextRow = 3, kHeadLineStyleRow = 28 };
constexpr float kHeadDefaultColour[3] = {0.5882f, 0.8039f, 0.9569f};

// Reads the number at the start of the text and ignores what follows, so "12 in" gives 12. Text
// without a number, or one that is not finite, leaves the current value.
float HeadParseFloat(const std::wstring& text, float current)
{
    wchar_t* end = nullptr;
    const float value = std::wcstof(text.c_str(), &end);
    return end != text.c_str() && std::isfinite(value) ? value : current;
}

Prop HeadAngleRow(float v) { return Prop::MakeFloat(28, kValueAngle, v, 0, 10, 360, StringTable::Text(6244)); }
Prop HeadRadiusRow(float v) { return Prop::MakeFloat(29, kValueLength, v, 0, 12, 2400, StringTable::Text(6346)); }
Prop HeadElevationRow(float v)
{
    return Prop::MakeFloat(16, kValueLength, v, 0, -3600, 3600, StringTable::Text(6289), 0, 360);
}
Prop HeadTranspRow(float v) { return Prop::MakeFloat(31, kValuePlain, v, 0, 0, 100, StringTable::Text(6409)); }
Prop HeadLineStyleRow(const LineStyle& s) { return Prop(33, s.Format(), kHeadLineStyleRow, L"1", {}, {}, 0, 0); }
Prop HeadRoamviewRow(bool on) { return Prop::MakeChoice(27, on ? 1 : 0, L"On during Roamview Walkthrough"); }

LineStyle HeadDefaultLineStyle()
{
    LineStyle s;
    s.type = 1;
    s.width = 1.0f;
    s.corner = 0;
    s.color = 0xFF404040u;
    return s;
}

// Rows of a table without the ones of the given ids, in their order.
void HeadDropRows(PropList& rows, std::initializer_list<int> ids)
{
    PropList kept;
    for (const Prop& row : rows)
        if (std::find(ids.begin(), ids.end(), row.id) == ids.end())
            kept.Set(row);
    rows = kept;
}

float HeadRowNumber(const PropList& rows, int id)
{
    // A missing row and a row without a number both give 0.
    const Prop* row = rows.Find(id);
    return row ? HeadParseFloat(row->value, 0.0f) : 0.0f;
}

} // namespace

SprinklerHead::SprinklerHead(const ObjectHandle& handle) : Accessory(handle), lineStyle(HeadDefaultLineStyle())
{
    RenderPurposeMask = 3;
    SetStateBits(StateReceivesShadows, true);
    SetStateBits(StateCastsShadows | StateBlocksGrass, false);
}

SprinklerHead::~SprinklerHead() = default;

PropList& SprinklerHead::DefaultProps()
{
    static PropList table;
    return table;
}

void SprinklerHead::InitClassDefaults()
{
    PropList& t = DefaultProps();
    // Filled once; a later call must not put the built-in values back over edited defaults.
    if (!t.empty())
        return;
    Accessory::RegisterDefaults();
    t.Set(Prop(26, LoadStringWithArg(6438, kNameId), kHeadTitleRow, {}, {}, {}, 0, 0));
    // Accessory's title is recognised by its type rather than its id, as the head has set its own
    // title already.
    for (const Prop& row : Accessory::DefaultProps())
        if (row.type != kHeadTitleRow)
            t.Set(row);
    // Row 16 is dropped here just to be set again below with the head's own range of -3600 to
    // 3600.
    HeadDropRows(t, {13, 15, 16});
    t.Set(Prop(12, StringTable::Text(6229), kHeadGroupRow, L"1", Accessory::kClassName, {}, 0, 0));
    t.Set(HeadAngleRow(360));
    t.Set(HeadRadiusRow(120));
    t.Set(HeadElevationRow(0));
    t.Set(HeadTranspRow(50));
    t.Set(HeadLineStyleRow(HeadDefaultLineStyle()));
    Prop roam = HeadRoamviewRow(true);
    roam.extra2 = L"0";
    t.Set(roam);
    RegisterDefaultProps(kClassId, t);
}

void SprinklerHead::ApplyDefaults(const Vec3& point)
{
    // The tool or caller need not have filled the table; without this every number below would
    // read as 0.
    InitClassDefaults();
    const PropList& d = DefaultProps();
    angle = HeadRowNumber(d, 28);
    radius = HeadRowNumber(d, 29);
    onDuringRoamview = HeadRowNumber(d, 27) > 0;
    const float rowElevation = HeadRowNumber(d, 16);
    transp = HeadRowNumber(d, 31);
    const Prop* line = d.Find(33);
    lineStyle.Parse(line ? line->value : std::wstring());
    Setup(kModelPath, point, {0, 0, 0}, {0, 0, 0}, rowElevation, false, false, true);
    MarkChanged(1);
}

// The stored angle stays as entered, and the limits apply where it is used: 5 builds as 10. The
// finite test has to come first, because clamp passes a NaN through.
float SprinklerHead::BuildAngle() const { return std::isfinite(angle) ? std::clamp(angle, 10.0f, 360.0f) : 360.0f; }
float SprinklerHead::BuildRadius() const
{
    return std::isfinite(radius) ? std::clamp(radius, 12.0f, 2400.0f) : 120.0f;
}

void SprinklerHead::AreaColor(float rgb[3])
{
    // The program's options file may name another colour; the built-in one in its "%f,%f,%f"
    // form otherwise.
    wchar_t text[96];
    std::swprintf(text, 96, L"%f,%f,%f", double(kHeadDefaultColour[0]), double(kHeadDefaultColour[1]),
                  double(kHeadDefaultColour[2]));
    ParseAreaColor(TheDesignHost().OptionString("SprinklerAreaColor", text), rgb);
}

void SprinklerHead::ParseAreaColor(const std::wstring& text, float rgb[3])
{
    // Components that the text does not supply keep the default: "0.2,0.4" changes two and leaves
    // the third at 0.9569.
    float parsed[3] = {kHeadDefaultColour[0], kHeadDefaultColour[1], kHeadDefaultColour[2]};
    std::swscanf(text.c_str(), L"%f,%f,%f", &parsed[0], &parsed[1], &parsed[2]);
    // A component below 0 would turn into a byte of any value; above 1 it saturates.
    for (int i = 0; i < 3; ++i)
        rgb[i] = std::isfinite(parsed[i]) ? std::clamp(parsed[i], 0.0f, 1.0f) : kHeadDefaultColour[i];
}

// ---- Rows ----

void SprinklerHead::ListProperties(PropList& list) const
{
    if (list.empty())
        list.Set(Prop(26, LoadStringWithArg(6445, kNameId), kHeadTitleRow, {}, {}, {}, 0, 0));
    Accessory::ListProperties(list);
    // Dropped after the base has listed them; 16 comes back below with the head's own limits.
    HeadDropRows(list, {13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24});
    list.Set(Prop(12, StringTable::Text(6229), kHeadGroupRow, L"1", kClassName, {}, 0, 0));
    list.Set(HeadAngleRow(angle));
    list.Set(HeadRadiusRow(radius));
    list.Set(HeadElevationRow(elevation));
    list.Set(HeadTranspRow(transp));
    list.Set(Prop(32, product, kHeadTextRow, L"Product", {}, {}, 0, 0));
    list.Set(HeadLineStyleRow(lineStyle));
    list.Set(HeadRoamviewRow(onDuringRoamview));
}

void SprinklerHead::SetProperty(int id, const std::wstring& text, const PropUndoData* values)
{
    switch (id) {
    case 27: onDuringRoamview = std::wcstol(text.c_str(), nullptr, 10) > 0; break;
    case 28: angle = HeadParseFloat(text, angle); break;
    case 29: radius = HeadParseFloat(text, radius); break;
    case 31: transp = HeadParseFloat(text, transp); break;
    // Returns without marking a change, since no geometry is built from the product name.
    case 32: product = std::wstring(TrimWide(text)); return;
    case 33: lineStyle.Parse(text); break;
    default: Accessory::SetProperty(id, text, values); return;
    }
    MarkChanged(1);
}

void SprinklerHead::GetProperty(int id, std::wstring& text, PropUndoData* values) const
{
    switch (id) {
    case 27: text = std::to_wstring(onDuringRoamview ? 1 : 0); return;
    // Written with six decimals, so 120 becomes "120.000000", which SetProperty can read back.
    case 28: text = std::to_wstring(angle); return;
    case 29: text = std::to_wstring(radius); return;
    case 31: text = std::to_wstring(transp); return;
    case 32: text = product; return;
    case 33: text = lineStyle.Format(); return;
    default: Accessory::GetProperty(id, text, values); return;
    }
}

std::unique_ptr<PropDlg> SprinklerHead::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<SprinklerHeadPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

// ---- Keys ----

void SprinklerHead::Save(PersistStream& stream)
{
    Accessory::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    stream.WriteFloat(L"Angle", angle);
    stream.WriteFloat(L"Radius", radius);
    stream.WriteInt(L"OnDuringRoamview", onDuringRoamview ? 1 : 0);
    stream.WriteValue(L"LineStyle", lineStyle.Format());
    stream.WriteFloat(L"Transp", transp);
    stream.WriteString(L"Product", product);
}

void SprinklerHead::Load(PersistStream& stream)
{
    // The keys are read in the order in which Save writes them, the base's first.
    Accessory::Load(stream);
    int32_t version = 0;
    stream.ReadInt(L"Version", version);
    // A local takes the read, so a missing or non-finite number leaves the angle as it was. The
    // radius below is treated the same way.
    float value = angle;
    if (stream.ReadFloat(L"Angle", value) && std::isfinite(value))
        angle = value;
    value = radius;
    if (stream.ReadFloat(L"Radius", value) && std::isfinite(value))
        radius = value;
    int32_t flag = 0;
    if (stream.ReadInt(L"OnDuringRoamview", flag))
        onDuringRoamview = flag > 0;
    std::wstring line;
    stream.ReadValue(L"LineStyle", line);
    // Unlike angle and radius, a missing or non-finite transparency falls back to 50 and not to
    // the present value.
    value = 50.0f;
    transp = stream.ReadFloat(L"Transp", value) && std::isfinite(value) ? value : 50.0f;
    lineStyle.Parse(line);
    // Emptied first, so that a name held before the load cannot remain when the stream gives none.
    product.clear();
    stream.ReadString(L"Product", product);
    MarkChanged(1);
}

// ---- Model, placement and bounds ----

void SprinklerHead::PlaceModel(const std::wstring& path)
{
    // Both pointers refer to parts of the model about to be replaced. Clearing them first keeps
    // them from pointing into the old one if the new model has no root and the method returns
    // early.
    areaPart = nullptr;
    nozzlePart = nullptr;
    Accessory::PlaceModel(path);
    ::Model* mod = GetModel();
    if (!mod || !mod->Root())
        return;
    mod->UpdateMatrices();
    nozzlePart = mod->Root()->FindByName(L"nozzle");
    // The nozzle stays hidden until a walkthrough shows it. The model is marked changed just when
    // the flag really flips.
    if (nozzlePart && nozzlePart->IsVisible()) {
        nozzlePart->flags &= ~uint32_t(Part::Visible);
        mod->MarkChanged();
    }
}

void SprinklerHead::BuildOrientation(Mat4& m) const
{
    // Only the turn about y is applied; angles.x and angles.z are left out, so the head stays
    // upright.
    if (mirror)
        Mat4Scale(m, 1, 1, -1);
    Mat4RotateY(m, -angles.y * 0.017453292f);
}

void SprinklerHead::ComputeBounds()
{
    const float r = BuildRadius();
    const Mat4 placed = GetTransform();
    // With a model the height is the y translation of its transform; without one it is worked out
    // from position and elevation.
    const float h = GetModel() && GetModel()->Root() ? placed.m[13] : pos.y + elevation;
    Box3 b;
    // The box covers the full circle even for a slice: radius 120 at x 0 runs from -120 to 120,
    // whatever the angle.
    b.minX = pos.x - r, b.minY = h, b.minZ = pos.z - r;
    b.maxX = pos.x + r, b.maxY = h + 2, b.maxZ = pos.z + r;
    modelBounds = fullBounds = b;
}

bool SprinklerHead::AttachPartEffect(const std::wstring&, const Vec3&, const Mat4&)
{
    // A head's parts never get the placed models' own part effects: its spray is made by the
    // walkthrough's start alone, and every part counts as taken care of.
    return true;
}

std::wstring SprinklerHead::GetDisplayName(int& nameId) const
{
    nameId = int(kNameId);
    return {};
}

Rect2 SprinklerHead::GetViewRect() const { return OutlineViewRect(area); }

void SprinklerHead::Scale(const Mat4&, const Vec3&, const Vec3&, const Vec3& startFactors, const Vec3& delta)
{
    // One radius has to serve three axes, so the largest factor wins: a delta of {0.5, 0, 0} with
    // a start factor of 120 gives 180. The radius shrinks only when all three factors are below 1.
    const float largest = std::max({1 + delta.x, 1 + delta.y, 1 + delta.z});
    radius = std::clamp(largest * startFactors.x, 12.0f, 2400.0f);
    MarkChanged(1);
}

void SprinklerHead::AddMaterialListRows()
{
    TheDesignHost().AddMaterialListRow(6069, 6103, product, 1.0f, 0, 0);
}

// ---- Rebuild ----

void SprinklerHead::Rebuild()
{
    const float r = BuildRadius();
    size = modelExtents = {r, r, r};
    const ::Model* current = GetModel();
    // The path is read from the current model before PlaceModel replaces it. PlaceModel also
    // clears areaPart, which is set again below if an area is built.
    PlaceModel(current ? StripPathOptions(current->GetPath()) : std::wstring(kModelPath));
    Accessory::Rebuild();

    // The spray area in model space: a disc or a pie slice about the nozzle's height.
    const float sweep = BuildAngle();
    // Two units above the model's origin; the plan line's height and the top of the bounds use the
    // same 2.
    const Vec3 centre{0, 2, 0};
    Curve curve;
    // The sweep in single precision, as the circle builder counts its 45-degree steps in it: a
    // full turn is then exactly eight of them.
    MakeCirclePoints(centre, r, 0.0, double(sweep / 180.0f * kPi), curve.points, 2147483647);
    curve.closed = true;
    // One past the highest id in use, so a point added later cannot repeat one.
    curve.nextId = curve.MaxPointId() + 1;
    curve.SetOrientation(1);
    std::vector<Vec3> outline;
    curve.Sample(outline, false, nullptr);
    // A slice needs the centre at both ends of its arc, which gives the two straight sides. A full
    // disc is closed by the arc itself.
    if (sweep < 360.0f) {
        outline.insert(outline.begin(), centre);
        outline.push_back(centre);
    }

    ::Model* mod = GetModel();
    // From 99 percent transparency on no part is made and areaPart stays null, but the outline
    // still serves the plan line and the pick.
    if (transp < 99.0f && mod && mod->Root() && outline.size() >= 3) {
        float rgb[3];
        AreaColor(rgb);
        // Truncates to whole steps of 1/255: 0.8039 gives 204.99 and so 204.
        auto byte = [](float c) { return std::min(255, int(c * 255.0f)); };
        // Turns percent transparent into opacity: 50 gives 127.5, cut to 127. The clamp covers
        // values outside 0 to 100, which the stored transparency may hold.
        const int alpha = std::clamp(int((100.0f - transp) * 255.0f / 100.0f), 0, 255);
        const float rgba[4] = {float(byte(rgb[0])) / 255, float(byte(rgb[1])) / 255, float(byte(rgb[2])) / 255,
                               float(alpha) / 255};
        Material material(rgba, nullptr, 1, AlphaMeshShader, false);
        material.Pbr[0] = 0, material.Pbr[1] = 0, material.Pbr[2] = 0.5f;
        Mesh mesh(true);
        mesh.AddFanWithNormal(outline, {0, 1, 0}, kIdentityMatrix);
        auto* part = new Part(L"", mod);
        if (!mesh.Vertices().empty() && mesh.indices.size() >= 3) {
            std::vector<ModelMesh*> made;
            mesh.Finish(made, material);
            part->AddMeshes(made);
        }
        part->sortDepth = 9999997.0f;
        mod->Root()->AddChild(part);
        mod->MarkChanged();
        // Kept so that the walkthrough can hide and show the area without searching the model for
        // it.
        areaPart = part;
    }

    const Mat4 placed = GetTransform();
    // The part above is built in model space, while drawing and picking need world space, so a
    // copy of the outline is transformed.
    area.points = outline;
    Mat4TransformPoints(placed, area.points.data(), int(area.points.size()));
    area.closed = true;
    // Dropped first, so an empty outline leaves no line from the build before.
    planLine.reset();
    if (!area.points.empty())
        planLine = std::make_unique<WideLine>(lineStyle, area.points, true, pos.y + elevation + 2, 0.0f, false);
    ComputeBounds();
}

// ---- Drawing and picking ----

void SprinklerHead::Draw()
{
    Accessory::Draw();
    // During a walkthrough the model alone is drawn, without the plan line or selection edges.
    if (TheRenderHost().WalkthroughRunning())
        return;
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    // The height subtracted from the eye must match the one Rebuild gave the line, pos.y +
    // elevation + 2; a change to one needs the other.
    if ((context->purpose == 1 || (context->purpose == 2 && context->viewKind != 2)) && planLine &&
        lineStyle.type != 0)
        planLine->Draw(lineStyle, context->eye.y - (pos.y + elevation + 2));
    if (!IsMarkedInPlan(int(context->purpose)))
        return;
    const bool highlighted = HasState(StateHighlighted);
    if (IsSelected() || highlighted)
        area.DrawPlanEdges(highlighted ? 1 : 0, 0xFFFFFFFFu, 0.0f);
}

void SprinklerHead::IntersectRay(PickQuery& query)
{
    // The head is picked by its spray area and not by its model, so before a Rebuild has made an
    // outline there is nothing to hit.
    if (area.points.size() < 3)
        return;
    const float height = GetTransform().m[13];
    const float dy = query.End.y - query.Start.y;
    if (std::fabs(dy) < 1e-9f)
        return;
    // From y 100 to y -100 with the head at 0, dy is -200 and t is 0.5. The negated test below
    // also turns away a NaN.
    const float t = (height - query.Start.y) / dy;
    if (!(t >= 0.0f && t <= 1.0f))
        return;
    const Vec3 hit = query.Start + (query.End - query.Start) * t;
    if (!PointInPolygonXZ(area.points, Vec2{hit.x, hit.z}))
        return;
    PickQuery::RecordHit(query, this, hit, Vec3{0, 1, 0}, Length(hit - query.Start), -1, 0);
}

// ---- Walkthrough ----

void SprinklerHead::OnWalkthroughStart()
{
    ::Model* mod = GetModel();
    // The area is hidden before the onDuringRoamview test, so it disappears in the walkthrough
    // even for a head that does not spray.
    if (areaPart) {
        areaPart->flags &= ~uint32_t(Part::Visible);
        if (mod)
            mod->MarkChanged();
    }
    if (!onDuringRoamview)
        return;
    if (nozzlePart) {
        nozzlePart->flags |= Part::Visible;
        if (mod)
            mod->MarkChanged();
    }
    Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return;
    const Vec3 centre{(fullBounds.minX + fullBounds.maxX) / 2, (fullBounds.minY + fullBounds.maxY) / 2,
                      (fullBounds.minZ + fullBounds.maxZ) / 2};
    // A handle is stored rather than the pointer, so the list does not hold on to the effect's
    // address.
    if (Effect* sound = scene->AddWaterSound(centre, this))
        walkthroughEffects.push_back(sound->Handle());
    if (!mod || !mod->Root())
        return;
    std::vector<ModelPartEffect> parts;
    CollectEffectParts(*mod, parts);
    // The digits after the four letters number the spray: "sprn3" gives 3, and a name without
    // digits gives 0.
    for (const ModelPartEffect& p : parts)
        if (PartNameStartsWith(p.name, L"sprn"))
            AddSprayEffect(int(std::wcstol(p.name.c_str() + 4, nullptr, 10)), p.position, p.normal);
}

void SprinklerHead::AddSprayEffect(int n, const Vec3& position, const Vec3& extent)
{
    // One numbered spray stands for each 45 degrees: at 90 degrees the limit is 2, so 1 and 2 run
    // and 3 is skipped. At 60 degrees 1.33 rounds to 1.
    if (float(n) > std::round(BuildAngle() / 45.0f))
        return;
    Scene* scene = TheDesignHost().OpenDesign();
    Effect* effect = scene ? scene->AddEffect(L"sprn", position, extent, this) : nullptr;
    // An effect that could not be made still adds an entry, holding kNoHandle, so readers of the
    // list must allow for it.
    walkthroughEffects.push_back(effect ? effect->Handle() : kNoHandle);
    // Null for a missing effect as well as for one of another kind, so this one test covers both.
    auto* emitter = dynamic_cast<ParticleEmitter*>(effect);
    if (!emitter)
        return;
    // Direction, acceleration, sizes and their growth take the same factor, which keeps the
    // spray's proportions as the radius changes. Radius 120 gives 8 and the smallest, 12, gives
    // 0.8.
    const float f = BuildRadius() / 15.0f;
    emitter->worldDirection = emitter->worldDirection * f;
    emitter->acceleration = emitter->acceleration * f;
    emitter->minSize *= f;
    emitter->maxSize *= f;
    emitter->minSizeVel *= f;
    emitter->maxSizeVel *= f;
}

void SprinklerHead::OnWalkthroughStop()
{
    Accessory::StopWalkthrough();
    ::Model* mod = GetModel();
    // Undoes the start's swap whether or not the head was spraying; the nozzle's flag is simply
    // cleared again if it was never shown.
    if (areaPart)
        areaPart->flags |= Part::Visible;
    if (nozzlePart)
        nozzlePart->flags &= ~uint32_t(Part::Visible);
    // Marked once, after both flags are set.
    if (mod && (areaPart || nozzlePart))
        mod->MarkChanged();
}
