/*
 * Keeps eight template plants and the copies cloned from them, and supplies the outline drawing,
 * picking and moving helpers their owners share. Copies take the template as it stands, so
 * PrepareEnabled has to run before Place. All plants are held by raw pointer and given up through
 * the object table's deletion queue. Flips and headings come from the program-wide RandomSeed, so
 * Place controls how far it advances and SavedRandomSeed puts it back for the caller.
 */
#include "plants/PlantSlots.h"

#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/Random.h"
#include "core/StringTable.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "plan/dimensions/WideLine.h"
#include "plan/print/ProductInfo.h"
#include "render/RenderContext.h"
#include "settings/Settings.h"
#include "shape/Shape.h"
#include "shape/ShapeViewState.h"
#include "terrain/Terrain.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "objects/CloneObject.h"
#include "objects/ObjectTable.h"
#include "objects/properties/PropList.h"
#include "plants/Plant.h"
#include "plants/PlantDefaultsEntry.h"
#include "plants/PlantDefaultsStore.h"
#include "plants/PlantInstance.h"
#include "plants/PlantSymbol.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

// One step of a linear congruential generator; the unsigned product simply wraps. The result is 15
// bits, 0 to 32767. From seed 0 the first two steps give 38 and 7719.
unsigned Step()
{
    RandomSeed = RandomSeed * 214013u + 2531011u;
    return (RandomSeed >> 16) & 0x7FFFu;
}

std::wstring ModelPath(const Plant& plant) { return plant.Model ? plant.Model->path : std::wstring(); }

} // namespace

float FiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// Limits come first, then the snap, then the floor. With snap on, 10 moved by -5 gives 5 and lands
// on 0. Without snap, -8 stays -8 in absolute mode and becomes 0 otherwise. A sum that is not
// finite counts as 0.
float MovedElevation(float start, float offset, bool snap, bool absolute)
{
    float e = std::clamp(FiniteOr(start + offset, 0.0f), -3600.0f, 3600.0f);
    if (snap && std::fabs(e) < 6.0f)
        e = 0.0f;
    if (!absolute && e < 0.0f)
        e = 0.0f;
    return e;
}

// Must live for the whole layout: each Place leaves the generator advanced for the next one, and
// only the destructor returns the program to its own sequence.
SavedRandomSeed::SavedRandomSeed() : m_seed(RandomSeed) {}
SavedRandomSeed::~SavedRandomSeed() { RandomSeed = m_seed; }

PlantSlots::PlantSlots(const std::wstring& model)
{
    for (int i = 0; i < kCount; ++i) {
        // An unknown class name ends the program with "Control class %s not found".
        auto* plant = static_cast<Plant*>(ObjectTable::CreateControlByName(L"Plant"));
        plant->SetModel(model, {0, 0, 0}, 0.0f, 0.0f);
        m_templates[size_t(i)] = plant;
    }
    m_enabled[0] = true;
}

PlantSlots::~PlantSlots()
{
    // The copies go before the templates that their entries point to.
    ClearPlaced();
    for (Plant*& plant : m_templates) {
        if (plant)
            ObjectTable::QueueControlDeletion(plant);
        plant = nullptr;
    }
}

bool PlantSlots::AnyEnabled() const
{
    return std::any_of(m_enabled.begin(), m_enabled.end(), [](bool on) { return on; });
}

// Disabled templates are skipped, so with slots 0 and 3 on the answer is {0, 3}, and with none on
// it is empty. Callers get indices fit to pass to Place.
std::vector<int> PlantSlots::PrepareEnabled(int layer)
{
    std::vector<int> slots;
    for (int i = 0; i < kCount; ++i) {
        if (!m_enabled[size_t(i)])
            continue;
        Plant* plant = m_templates[size_t(i)];
        plant->MarkChanged(1);
        plant->Rebuild();
        plant->SetLayer(layer);
        slots.push_back(i);
    }
    return slots;
}

void PlantSlots::Save(PersistStream& stream)
{
    // Disabled slots are written too, so their plants survive being switched off. Load reads in
    // this same order, and the two must change together.
    for (int i = 0; i < kCount; ++i) {
        stream.WriteValue(L"Enabled", m_enabled[size_t(i)] ? L"1" : L"0");
        m_templates[size_t(i)]->Save(stream);
    }
}

void PlantSlots::Load(PersistStream& stream)
{
    for (int i = 0; i < kCount; ++i) {
        std::wstring text;
        // A missing key leaves the flag as it was; text that is not a number reads as 0 and
        // disables the slot.
        if (stream.ReadValue(L"Enabled", text))
            m_enabled[size_t(i)] = std::wcstol(text.c_str(), nullptr, 10) > 0;
        m_templates[size_t(i)]->Load(stream);
    }
}

void PlantSlots::ClearPlaced()
{
    for (PlacedPlant& placed : m_placed)
        if (placed.plant)
            ObjectTable::QueueControlDeletion(placed.plant);
    m_placed.clear();
}

void PlantSlots::Place(int slot, const Vec3& p, float elevation, bool absolute)
{
    Plant* templ = m_templates[size_t(slot)];
    // The copy's own loading and rebuilding may draw numbers; the layout's sequence must not
    // depend on what they draw.
    const uint32_t before = RandomSeed;
    auto* plant = static_cast<Plant*>(CloneObject(templ));
    RandomSeed = before;
    // No step has been drawn yet, so a failed copy leaves the generator exactly where it was.
    if (!plant)
        return;
    // The flip takes the first step and the heading the second; swapping them would change every
    // existing layout. From seed 0, 38 is even, so the plant is flipped, and 7719 gives a heading
    // of about -95.2 degrees.
    const bool flip = (Step() & 1u) == 0;
    if (plant->FlipHoriz != flip) {
        plant->FlipHoriz = flip;
        plant->MarkChanged(1);
    }
    plant->TemplateLink = templ->Handle();
    const float yaw = float(Step()) / 32767.0f * 360.0f - 180.0f;
    // Noted before the elevation and rebuild calls below, so that numbers drawn there do not shift
    // the next plant.
    const uint32_t after = RandomSeed;
    if (plant->Angles[1] != yaw) {
        plant->Angles[1] = yaw;
        plant->MarkChanged(1);
    }
    // Height is zeroed here and set by SetElevation below, so nothing of the template's own
    // elevation or of p.y remains in the copy.
    if (plant->Pos.x != p.x || plant->Pos.y != 0.0f || plant->Pos.z != p.z || plant->Elevation != 0.0f) {
        plant->Pos = {p.x, 0.0f, p.z};
        plant->Elevation = 0.0f;
        plant->MarkChanged(1);
    }
    plant->SetElevation(elevation);
    const uint32_t flags = absolute ? (plant->AdvFlags | Object::AdvAbsoluteElevation)
                                    : (plant->AdvFlags & ~uint32_t(Object::AdvAbsoluteElevation));
    // The plant is marked only on a real change of the flag, as with the other values above.
    if (flags != plant->AdvFlags) {
        plant->AdvFlags = flags;
        plant->MarkChanged(1);
    }
    plant->Rebuild();
    m_placed.push_back({templ, plant});
    RandomSeed = after;
}

void PlantSlots::SetLayer(int layer)
{
    // A disabled template keeps its old layer; PrepareEnabled gives it the current one once it is
    // switched on.
    for (int i = 0; i < kCount; ++i)
        if (m_enabled[size_t(i)])
            m_templates[size_t(i)]->SetLayer(layer);
    for (PlacedPlant& placed : m_placed)
        placed.plant->SetLayer(layer);
}

void PlantSlots::DrawPlaced()
{
    for (PlacedPlant& placed : m_placed)
        placed.plant->Draw();
}

void PlantSlots::DrawShadows()
{
    for (PlacedPlant& placed : m_placed)
        placed.plant->DrawShadow();
}

void PlantSlots::DrawPlanShadows(PlanShadows& shadows)
{
    for (PlacedPlant& placed : m_placed)
        placed.plant->DrawPlanShadow(shadows);
}

void PlantSlots::AddMaterialListRows()
{
    for (PlacedPlant& placed : m_placed)
        placed.plant->AddMaterialListRows();
}

void PlantSlots::CollectModels(std::vector<Model*>& models) const
{
    for (const PlacedPlant& placed : m_placed)
        placed.plant->CollectModels(models);
}

unsigned PlantSlots::CountConvertibleModels() const
{
    unsigned n = 0;
    for (const PlacedPlant& placed : m_placed)
        n += placed.plant->CountConvertibleModels();
    return n;
}

void PlantSlots::ExtendBounds(Box3& box) const
{
    for (const PlacedPlant& placed : m_placed) {
        const Box3 b = placed.plant->GetBounds3D();
        // An empty box has no real corners, so a copy without extent must not widen the result.
        if (Box3IsEmpty(b))
            continue;
        Box3Extend(box, Box3Min(b));
        Box3Extend(box, Box3Max(b));
    }
}

bool PlantSlots::SetKeyForModel(const Plant& plant, const std::wstring& key)
{
    const std::wstring path = ModelPath(plant);
    bool any = false;
    // Paths are compared without regard to case, and disabled templates are updated as well.
    // Copies already placed keep their old key.
    for (Plant* templ : m_templates) {
        if (CompareNoCase(ModelPath(*templ), path) != 0)
            continue;
        templ->PlantKey = key;
        templ->MarkChanged(1);
        any = true;
    }
    return any;
}

std::wstring PlantSlots::SimilarityKey() const
{
    std::wstring key;
    for (int i = 0; i < kCount; ++i)
        if (m_enabled[size_t(i)])
            key += GetFileName(StripPathOptions(ModelPath(*m_templates[size_t(i)]))) + L":";
    return key;
}

std::vector<std::wstring> PlantSlots::SlotNames() const
{
    std::vector<std::wstring> names;
    for (int i = 0; i < kCount; ++i) {
        wchar_t buffer[64];
        if (m_enabled[size_t(i)])
            std::swprintf(buffer, 64, L"%d", i + 1);
        else
            std::swprintf(buffer, 64, L"%d %ls", i + 1, StringTable::Text(7091).c_str());
        names.push_back(buffer);
    }
    return names;
}

void PlantSlots::GrowInPlace(int slot, float months)
{
    Plant* templ = m_templates[size_t(slot)];
    // Ages below 3 months, and values that are not finite, become 3.
    const float age = std::max(FiniteOr(months, 3.0f), 3.0f);
    const auto grow = [age](Plant* plant) {
        plant->StartingAge = age;
        // A plant under edit changes only itself; otherwise the age also becomes the stored
        // default for its model.
        if (!plant->IsEditing())
            PlantDefaultsStore::Instance().Get(ModelPath(*plant)).StartAge = age;
        plant->MarkChanged(1);
    };
    grow(templ);
    // Copies are matched by template pointer, not by model, since several slots may hold the same
    // model.
    for (PlacedPlant& placed : m_placed)
        if (placed.templ == templ)
            grow(placed.plant);
}

void PlantSlots::SetSymbolTransparency(int slot, float percent)
{
    Plant* templ = m_templates[size_t(slot)];
    templ->SetProperty(40, std::to_wstring(percent), nullptr);
    const float t = std::clamp(FiniteOr(percent, 0.0f), 0.0f, 100.0f);
    for (PlacedPlant& placed : m_placed) {
        if (!placed.plant->PlanSymbol)
            continue;
        float* c = placed.plant->PlanSymbol->colour;
        c[0] = c[1] = c[2] = 1.0f;
        c[3] = 1.0f - t / 100.0f;
        placed.plant->SymTransp = t;
        placed.plant->MarkChanged(1);
    }
}

void PlantSlots::RebuildPlacedInPlace(uint32_t bits)
{
    // Position, flip and heading stay, because no copy is replaced and no layout step is drawn.
    for (PlacedPlant& placed : m_placed) {
        placed.plant->MarkChanged(bits);
        placed.plant->Rebuild();
    }
}

void PlantSlots::AddTemplateRows(PropList& props, int slot, const std::vector<std::pair<int, int>>& ids, int classId,
                                 const wchar_t* className, int ageId) const
{
    const Plant* templ = m_templates[size_t(slot)];
    // The template lists its rows into a separate list, so that only the mapped ones reach props,
    // under the owner's ids. A row the template does not list is left out, the age row included.
    PropList own;
    templ->ListProperties(own);
    for (const auto& [id, plantId] : ids) {
        const Prop* row = own.Find(plantId);
        if (!row)
            continue;
        Prop copy = *row;
        copy.id = id;
        if (copy.type == 1)
            copy.extra1 = className;
        if (copy.type == 26 || copy.type == 7) {
            copy.int1 = classId;
            copy.int2 = 0;
        }
        if (id == ageId)
            copy = Prop::MakeFloat(id, 0, templ->StartingAge / 12.0f, 1, 0, 1200, L"Starting age");
        props.Set(copy);
    }
}

void PlantOwner::DrawOutline(const Object& owner, Shape& shape, WideLine* line, const LineStyle& style,
                             const Box3& bounds)
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    // The second argument is the eye's height above the line: with the eye at 100 and the tallest
    // plant at 35 it is 64.
    if (line && (context->purpose & 0x3))
        line->Draw(style, context->eye.y - (bounds.maxY + 1.0f));
    if (!owner.IsMarkedInPlan(int(context->purpose)))
        return;
    shape.poly.DrawPlanEdges(owner.HasState(0x40) ? 1 : 0, 0xFFFFFFFFu, 0.0f);
    const bool editing = ShapeViewState::Current().editPoints;
    if (owner.IsSelected() && editing)
        shape.DrawControlPoints();
    if (owner.IsSelected() && editing && DesignSettings().AutoDim)
        shape.DrawPlanOutline(style.type == 0 ? 0.0f : style.width);
}

bool PlantOwner::GroundUnderRay(const PickQuery& query, const Box3& bounds, Vec3& ground)
{
    Scene* scene = TheDesignHost().OpenDesign();
    // The open design's terrain has priority over the current one.
    Terrain* terrain = scene && scene->GetTerrain() ? scene->GetTerrain() : Terrain::Current;
    if (terrain && !Box3IsEmpty(bounds)) {
        PickQuery probe;
        // A separate probe keeps the terrain hit out of the caller's query.
        PickQuery::Init(probe, query.Start, query.End, 0x10000);
        terrain->IntersectRayInRect(probe, Rect2{bounds.minX, bounds.minZ, bounds.maxX, bounds.maxZ});
        if (probe.Hit) {
            ground = probe.HitPoint;
            return true;
        }
    }
    const float dy = query.End.y - query.Start.y;
    if (std::fabs(dy) < 1e-9f)
        return false;
    // The fraction of the way from Start to End at which y reaches 0: from 10 down to -30 it is
    // 0.25. The negated test below also rejects NaN, and a plane crossing beyond either end does
    // not count.
    const float t = -query.Start.y / dy;
    if (!(t >= 0.0f && t <= 1.0f))
        return false;
    ground = query.Start + (query.End - query.Start) * t;
    return true;
}

Mat4 PlantOwner::Moved(const Mat4& reference, const Vec3& offset, bool vertical)
{
    // A vertical move returns the reference unchanged; its height is worked out by MovedElevation
    // instead.
    Mat4 moved = reference;
    if (!vertical && (offset.x != 0.0f || offset.y != 0.0f || offset.z != 0.0f)) {
        Mat4 by = kIdentityMatrix;
        Mat4Translate(by, offset.x, offset.y, offset.z);
        Mat4Multiply(moved, by);
    }
    return moved;
}

Vec3 PlantOwner::MovePivot(const Box3& bounds, float elevation)
{
    if (Box3IsEmpty(bounds))
        return {0, elevation, 0};
    // Centre of the plan rectangle at the owner's elevation, so plant heights do not affect the
    // pivot.
    return {(bounds.minX + bounds.maxX) / 2.0f, elevation, (bounds.minZ + bounds.maxZ) / 2.0f};
}

std::wstring PlantOwner::Description(const PlantSlots& slots)
{
    std::wstring text;
    for (int i = 0; i < PlantSlots::kCount; ++i) {
        const Plant* plant = slots.Template(i);
        // Slots without a model add neither text nor separator.
        if (!slots.Enabled(i) || !plant->Model)
            continue;
        if (!text.empty())
            text += L", ";
        text += LookupProductInfo(GetFileName(plant->Model->path), nullptr, nullptr, nullptr);
    }
    return text;
}

void PlantOwner::PanelFollows(const Object& owner)
{
    if (!owner.IsSelected())
        return;
    // Only a flag is raised here, and nothing happens when no design is open.
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->selectionChanged = true;
}
