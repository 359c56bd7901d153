/*
 * Extends the waterfall with nozzles that are marked by named parts in the fountain's model.
 * Markers are first collected as a position, a box and a kind, and BuildWater later turns each
 * into a sheet beside the ones the waterfall builds. Names that are no nozzle go on to the
 * waterfall's own handling. Defaults and properties also start from the waterfall's, with the
 * fountain's own heading and model row put in their place.
 */
#include "water/features/Fountain.h"

#include "core/DesignReach.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "render/Part.h"
#include "water/features/WaterSheet.h"

#include <algorithm>

namespace {
bool FountainStartsWithNoCase(std::wstring_view text, std::wstring_view prefix)
{
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

// Only the start of the name counts, in any case: "Bell2" is kind 1 and "trumpet" kind 2. The -1
// tells the caller that the marker is no fountain nozzle.
int FountainNozzleKind(std::wstring_view name)
{
    if (FountainStartsWithNoCase(name, L"bell"))
        return 1;
    if (FountainStartsWithNoCase(name, L"trump"))
        return 2;
    if (FountainStartsWithNoCase(name, L"bubbler") || FountainStartsWithNoCase(name, L"gusher"))
        return 3;
    return -1;
}
} // namespace

PropList& Fountain::DefaultProps()
{
    static PropList table;
    return table;
}

Prop Fountain::ModelRow(const std::wstring& value, int int2) const
{
    return Prop(13, value, 6, StringTable::Text(6329), kModelFolder, StringTable::Text(kCatalogNameId), ClassId(),
                int2);
}

void Fountain::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    // The waterfall's table has to be filled before its rows are copied below.
    Waterfall::InitDefaultProps();
    table.Set(Prop(26, LoadStringWithArg(6438, kTypeNameId), 0, {}, {}, {}, 0, 0));
    // ModelRow puts ClassId() into the row, so an instance is needed for it to name the fountain's
    // class.
    const Fountain prototype;
    for (const Prop& row : Waterfall::DefaultProps()) {
        // Rows of type 0 are not copied, so none of them can replace the row 26 set above.
        if (row.type == 0)
            continue;
        table.Set(row.id == 13 ? prototype.ModelRow(kDefaultModel, 0) : row);
    }
    RegisterDefaultProps(kClassId, table);
}

void Fountain::ListProperties(PropList& list) const
{
    // A list that already holds rows keeps its own heading.
    if (list.empty())
        list.Set(Prop(26, LoadStringWithArg(6445, kTypeNameId), 0, {}, {}, {}, 0, 0));
    Waterfall::ListProperties(list);
}

std::unique_ptr<PropDlg> Fountain::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<FountainPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

void Fountain::Save(PersistStream& s)
{
    Waterfall::Save(s);
    s.WriteValue(L"Version", std::to_wstring(kVersion));
}

void Fountain::Load(PersistStream& s)
{
    Waterfall::Load(s);
    // Read after the waterfall's data, matching the order in Save; the value itself is not used.
    s.ReadValue(L"Version");
    ApplyOldDesignSize(L"data\\fountain\\water spray.bfm");
    MarkChanged(1);
}

void Fountain::Rebuild()
{
    // Nozzles left from an earlier rebuild would otherwise stay in the list and be built again.
    nozzles.clear();
    Waterfall::Rebuild();
}

std::wstring Fountain::GetDescription(int& nameId) const
{
    nameId = kTypeNameId;
    return GetResourceName();
}

void Fountain::AddToMaterialList()
{
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddMaterialListModelItem(6069, 6082, GetModel(), 1.0f, 0);
}

bool Fountain::AttachPartObject(const std::wstring& name, const Vec3& position, const Mat4& matrix)
{
    // The marker's part itself: the nozzle's box grows by its meshes, and it must not show.
    Part* part = nullptr;
    if (::Model* mod = GetModel(); mod && mod->Root()) {
        std::vector<PartPlacement> found;
        // The search matches prefixes, so looking for "fx_bell1" also finds "fx_bell10"; the full
        // comparison below picks the right part.
        mod->Root()->FindByPrefix(L"fx_" + name, found, kIdentityMatrix, true);
        for (const PartPlacement& p : found)
            if (EqualNoCase(p.part->name, L"fx_" + name)) {
                part = p.part;
                break;
            }
    }
    return HandleModelPart(name, position, part, matrix);
}

// Sorts a marker by its name into a fountain nozzle, waterfall work or both. A null part is
// allowed and leaves the nozzle with the whole model's box.
bool Fountain::HandleModelPart(const std::wstring& name, const Vec3& position, Part* part, const Mat4& matrix)
{
    // A marker beyond any model (a damaged file's) places no nozzle, as it places no sheet.
    if (!WithinDesignReach({position}))
        return true;
    ::Model* mod = GetModel();
    const Box3 modelBox = mod ? mod->GetBounds() : kEmptyBox3;
    int sheet = 0, corner = 0;
    // A name with the sheet prefix that does not parse as a sheet marker becomes a nozzle of kind
    // 0.
    if (IsSheetMarkerPrefix(name) && !ParseSheetMarker(name, sheet, corner)) {
        nozzles.push_back({position, modelBox, 0});
        return true;
    }
    const int kind = FountainNozzleKind(name);
    if (kind < 0)
        return Waterfall::HandleModelPart(name, position, part, matrix);
    Box3 box = modelBox;
    if (part) {
        // The part is switched on before it is measured and hidden afterwards, whatever its state
        // was on entry.
        if (!part->IsVisible()) {
            part->flags |= Part::Visible;
            if (mod)
                mod->MarkChanged();
        }
        part->AddToBounds(box);
        // The floor stays the model's: with a model bottom of 0 and a marker reaching down to -2,
        // the box still starts at 0.
        box.minY = modelBox.minY;
        part->flags &= ~uint32_t(Part::Visible);
        if (mod)
            mod->MarkChanged();
    }
    nozzles.push_back({position, box, kind});
    // Kinds 1 and 2 end here, while kind 3 also goes through the waterfall's handling.
    if (kind != 3)
        return true;
    return Waterfall::HandleModelPart(name, position, part, matrix);
}

void Fountain::BuildWater()
{
    // Held to the end of the function, so the loan covers the waterfall's sheets and the nozzles'
    // alike.
    WaterfallRandomLoan loan(seed);
    Waterfall::BuildWater();
    SetPartsVisible(false);
    std::vector<PartPlacement> nozzleParts;
    std::vector<uint32_t> flags;
    if (::Model* mod = GetModel(); mod && mod->Root()) {
        mod->Root()->FindByPrefix(L"nozzle", nozzleParts, kIdentityMatrix, true);
        for (const PartPlacement& p : nozzleParts) {
            // Each part's own bit is saved before it is set, so a nozzle that was already
            // unpickable stays so afterwards. Meanwhile picks made during the build pass through
            // the nozzles.
            flags.push_back(p.part->flags & Part::NotPickable);
            p.part->flags |= Part::NotPickable;
        }
    }
    // A nozzle that yields no sheet is simply passed over.
    for (const Nozzle& n : nozzles)
        if (std::unique_ptr<WaterSheet> sheet = BuildNozzleWater(*this, splashes, n.position, n.box, n.kind))
            water.Add(std::move(sheet));
    // The two lists were filled in step, so the same index belongs to the same part; only this one
    // bit is put back.
    for (size_t i = 0; i < nozzleParts.size(); ++i)
        nozzleParts[i].part->flags = (nozzleParts[i].part->flags & ~uint32_t(Part::NotPickable)) | flags[i];
    fullBounds = modelBounds;
    // The basin's still water is the placed model's, kept apart from the falling water.
    Accessory::water.ExtendBounds(fullBounds);
    // The falling water can only be counted once the nozzle sheets have been added.
    water.ExtendBounds(fullBounds);
    SetPartsVisible(true);
}

int AddFountainTool::GetClassId() const { return Fountain::kClassId; }

// Filling the table first lets the tool be used before any fountain exists.
const PropList* AddFountainTool::GetDefaults() const
{
    Fountain::InitDefaultProps();
    return &Fountain::DefaultProps();
}

std::unique_ptr<PropDlg> AddFountainTool::NewDefaultsPanel() const { return std::make_unique<FountainPropDlg>(); }
