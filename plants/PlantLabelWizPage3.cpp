/*
 * Turns the plants of the open design into labels when the wizard finishes. CanFinish drives the
 * work: it lists the plants, gives them new keys if asked, sorts them into a grid laid over the
 * terrain, merges near plants of one kind, creates the labels and hands them to a
 * PlantLabelWizardCmd. The grid is the shared state, and its entries point into the plant list,
 * which must stay unchanged meanwhile. An entry's count is 1 while it is open to grouping, 0 once
 * a group has taken it, and the group's size on the member that gets the label.
 */
#include "plants/PlantLabelWizPage3.h"

#include "core/Box3.h"
#include "core/LineStyle.h"
#include "core/Log.h"
#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "core/WaitCursor.h"
#include "document/DocumentHost.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/DesignHost.h"
#include "objects/ObjectTable.h"
#include "objects/layers/LayerRules.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/ArrowShapeSet.h"
#include "plan/objects/CadLabel.h"
#include "plan/objects/CadPlantLabel.h"
#include "plan/objects/LabelText.h"
#include "plants/PlantList.h"
#include "plants/CollectPlants.h"
#include "plants/Plant.h"
#include "plants/PlantDefaultsStore.h"
#include "plants/PlantFill.h"
#include "plants/PlantInstance.h"
#include "plants/PlantLabelWizardCmd.h"
#include "plants/PlantRow.h"
#include "render/RenderHost.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"
#include "ui/UiMetrics.h"
#include "ui/WizardDialog.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace {

constexpr int kPlantLabelWizTitle = 6688;
constexpr int kPlantLabelLayerName = 9707;
// Also the floor for a missing terrain, which keeps the cells per inch finite.
constexpr float kPlantLabelMinExtent = 120.0f;
// The representative search starts below this squared distance, so the first of equal members
// wins.
constexpr float kPlantLabelFarAway = 9.999998e13f;

// Four characters, '2' setting bold, italic, underline and strikethrough in turn, as the label
// rows carry them.
uint32_t PlantLabelStyleBits(const std::wstring& text)
{
    // Character i sets bit i: "2020" gives 1 + 4 = 5, bold and underline. Missing characters leave
    // their bits clear.
    uint32_t bits = 0;
    for (size_t i = 0; i < 4 && i < text.size(); ++i)
        if (text[i] == L'2')
            bits |= 1u << i;
    return bits;
}

// A row the class doesn't have is passed over.
void PlantLabelSetRow(PropList& props, int id, const std::wstring& value)
{
    if (Prop* row = props.Find(id))
        row->value = value;
}

// An empty box counts as width 0, since its limits can't be subtracted meaningfully.
float PlantLabelExtentX(const Box3& b) { return Box3IsEmpty(b) ? 0.0f : b.maxX - b.minX; }
float PlantLabelExtentZ(const Box3& b) { return Box3IsEmpty(b) ? 0.0f : b.maxZ - b.minZ; }

// The look a new label takes, as row texts (each class reads the others' texts alike).
struct PlantLabelLook
{
    LineStyle line;
    int32_t arrow = 0;
    // These values hold unless a label already on the layer supplies others. Colours are decimal
    // texts: opaque black is "4278190080".
    std::wstring textSize = L"24", pictureSize = L"60", arrowSize = L"4", angle = L"0";
    std::wstring styleFlags = L"0000", textColor = std::to_wstring(0xFF000000u);
    std::wstring fillColor = std::to_wstring(0xFFFFFFFFu), fillTransparency, alignment = L"4", outline;
    std::wstring font;
};

// The label rows of each class that carry a look value.
struct PlantLabelRows
{
    // Filled by position, so a new field has to go into both tables at the same place. An id of -1
    // means that the class has no such row.
    int line, textSize, pictureSize, font, styleFlags, textColor, fillTransparency, fillColor, alignment, outline,
        arrow, arrowSize, angle;
};
// CreateLabel uses rows 20 to 23 of the callout and row 14 of the picture label as plain numbers;
// a change here has to be made there too.
constexpr PlantLabelRows kPlantLabelCalloutRows{15, 23, -1, 20, 22, 24, 30, 29, 21, 27, 13, 14, 25};
constexpr PlantLabelRows kPlantLabelPictureRows{21, 29, 14, 26, 28, 30, 33, 32, 27, 17, 19, 20, 15};

void PlantLabelTakeLook(const Object& label, const PlantLabelRows& rows, PlantLabelLook& look)
{
    std::wstring text;
    const auto take = [&](int id, std::wstring& into) {
        if (id < 0)
            return;
        label.GetProperty(id, text);
        into = text;
    };
    label.GetProperty(rows.line, text);
    look.line.Parse(text);
    label.GetProperty(rows.arrow, text);
    look.arrow = int32_t(std::wcstol(text.c_str(), nullptr, 10));
    take(rows.textSize, look.textSize);
    take(rows.pictureSize, look.pictureSize);
    take(rows.fillTransparency, look.fillTransparency);
    take(rows.fillColor, look.fillColor);
    // Compares addresses, so the caller must pass the table itself and not a copy. A callout's
    // alignment row holds its placement (0 to 2), which belongs to the single label and not to the
    // look.
    if (&rows == &kPlantLabelPictureRows)
        take(rows.alignment, look.alignment);
    take(rows.outline, look.outline);
    take(rows.arrowSize, look.arrowSize);
    take(rows.angle, look.angle);
    take(rows.styleFlags, look.styleFlags);
    take(rows.textColor, look.textColor);
    // Goes through a local text so that an empty font row doesn't wipe out the default font.
    std::wstring font;
    take(rows.font, font);
    if (!font.empty())
        look.font = font;
}

// The index of the family in the program's font list, or -1.
int PlantLabelFindFont(std::wstring_view family)
{
    RenderHost& host = TheRenderHost();
    // The lookup gives some font even for an unknown family; comparing the names tells a real
    // match from a substitute.
    const int index = host.FindFontOrDefault(family);
    return EqualNoCase(host.GetFontName(index), family) ? index : -1;
}

} // namespace

// A strict comparison, as the sort needs; labels at the same depth count as equal.
bool CompareLabelDepth(const Object* a, const Object* b) { return a->Center().z < b->Center().z; }

// Keeps the pointer besides the copy, and CanFinish reads through it again, so the record has to
// outlive the page.
PlantLabelWizPage3::PlantLabelWizPage3(const PlantLabelSettings* record)
    : WizardPage(kTemplateId, BaseUnitsX(360, 4), BaseUnitsY(139, 8)), source(record), grid(kGridCells)
{
    if (source)
        settings = *source;
}

PlantLabelWizPage3::~PlantLabelWizPage3() = default;

bool PlantLabelWizPage3::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 530, 28}, kHeadingId, L"Completing the Plant Label Wizard");
    m_ready.Create(this, {10, 40, 530, 58}, -1, L"Your plant labels are ready to be created.");
    m_finish.Create(this, {10, 66, 530, 84}, -1, L"To create your plant labels, click Finish.");
    m_explain.Create(this, {10, 100, 530, 150}, -1,
                     L"Once you click Finish, plant labels will be added to a layer named Auto Plant Labels. Any "
                     L"existing labels in that layer will be deleted. You can then edit the labels as desired.");
    m_explain.wrap = true;
    InitHeading();
    return true;
}

void PlantLabelWizPage3::OnSetActive()
{
    if (wizard)
        wizard->SetWindowText(LoadStr(kPlantLabelWizTitle));
}

// Rounds to the nearest cell and clamps, so a plant beyond the terrain's extent, or at a negative
// x, falls into an edge cell instead of outside the grid.
int PlantLabelWizPage3::ColumnOf(float x) const
{
    return std::clamp(RoundHalfAway(double(x) * cellsPerInchAcross), 0, kGridSide - 1);
}

int PlantLabelWizPage3::RowOf(float z) const
{
    return std::clamp(RoundHalfAway(double(z) * cellsPerInchDeep), 0, kGridSide - 1);
}

bool PlantLabelWizPage3::CanFinish()
{
    WaitCursor wait;
    Scene* scene = TheDesignHost().OpenDesign();
    float width = 0.0f, depth = 0.0f;
    if (scene && scene->GetTerrain()) {
        const Box3 b = scene->GetTerrain()->GetBounds3D();
        width = PlantLabelExtentX(b);
        depth = PlantLabelExtentZ(b);
    }
    // A width that is infinite or NaN is replaced by the minimum before it can reach the grid's
    // scale.
    const float wc = std::isfinite(width) ? std::max(width, kPlantLabelMinExtent) : kPlantLabelMinExtent;
    const float dc = std::isfinite(depth) ? std::max(depth, kPlantLabelMinExtent) : kPlantLabelMinExtent;
    if (scene && scene->editPointsMode)
        scene->SetEditPointsMode(false);
    TheDocumentHost().SetTool(DocumentHost::kSelectTool, 0);
    cellsPerInchAcross = float(kGridSide) / wc;
    cellsPerInchDeep = float(kGridSide) / dc;
    // Read again because the record may have changed since the page was constructed.
    if (source)
        settings = *source;
    if (Settings* program = Settings::Current())
        program->PlantLabels = settings;

    PropList props;
    // Comes before the command, while the labels of an earlier run are still on the layer to lend
    // their look.
    BuildLabelProps(props);
    std::vector<PlantListEntry> list;
    PlantList::Build(list, settings.PLW_KeySortBot ? 1 : 0, false, true, true, false, true, true, false);
    std::vector<std::wstring> oldKeys, newKeys;
    // New keys are set before any label is made, because LabelText prints the key that the plant
    // holds at that moment.
    if (settings.GenerateNewKeys)
        GenerateKeys(list, oldKeys, newKeys);
    PutIntoGrid(list);
    // Style 2 labels each plant singly, so its entries stay unmerged.
    if (settings.PLW_LabelStyle != 2)
        MergeIdenticalPlants();

    std::vector<Object*> labels;
    if (settings.PLW_LabelStyle == 0) {
        const float leftX = settings.PLW_LMargin;
        // The right line never lies left of the left one: with a width of 1200 and margins of 120
        // the lines are 120 and 1080, but a left margin of 1150 moves both to 1150.
        const float rightX = std::max(wc - settings.PRW_RMargin, leftX);
        const float edges[4] = {leftX, 0.0f, rightX, 1.0f};
        // With one side switched off, the other takes all the plants; with both off, no label is
        // made.
        if (settings.PLW_AddRight)
            PlaceEdgeLabels(labels, edges, props, false, !settings.PLW_AddLeft);
        if (settings.PLW_AddLeft)
            PlaceEdgeLabels(labels, edges, props, true, !settings.PLW_AddRight);
    } else {
        for (std::vector<PlantLabelGridEntry>& cell : grid)
            for (PlantLabelGridEntry& e : cell) {
                // Members whose group is represented by another entry have count 0 and get no
                // label.
                Plant* plant = e.count > 0 ? ResolvePlant(e.entry->plant) : nullptr;
                if (!plant)
                    continue;
                const Vec3 c = plant->Center();
                // Both edges are the plant's own x, so placement 1, the middle between them, puts
                // the label over the plant.
                const float edges[4] = {c.x, c.z, c.x, c.z};
                labels.push_back(CreateLabel(*plant, e.count, props, edges, 1));
            }
    }
    // Sent even when no label was made. Without new keys both key lists are empty.
    TheDesignHost().DoCommand(std::make_unique<PlantLabelWizardCmd>(scene, labels, list, oldKeys, newKeys));
    // The entries point into list, which ends with this call, so none may stay behind.
    for (std::vector<PlantLabelGridEntry>& cell : grid)
        cell.clear();
    return true;
}

// Stores the address of each list element; growing or sorting the list afterwards would leave the
// entries dangling.
void PlantLabelWizPage3::PutIntoGrid(std::vector<PlantListEntry>& list)
{
    grid.resize(kGridCells);
    for (std::vector<PlantLabelGridEntry>& cell : grid)
        cell.clear();
    // Kinds are numbered once, so that the grouping compares numbers, not five texts.
    std::unordered_map<std::wstring, int> kinds;
    for (PlantListEntry& entry : list) {
        const Plant* plant = ResolvePlant(entry.plant);
        if (!plant)
            continue;
        const Vec3 c = plant->Center();
        PlantLabelGridEntry e;
        // The size is taken before the insertion: the first kind gets 0, the next new one 1, and a
        // known kind keeps its number.
        e.kind = kinds.try_emplace(entry.KindKey(), int(kinds.size())).first->second;
        e.x = c.x;
        e.z = c.z;
        e.entry = &entry;
        e.column = ColumnOf(c.x);
        e.row = RowOf(c.z);
        // Cells are stored row after row.
        grid[size_t(e.row) * kGridSide + size_t(e.column)].push_back(e);
    }
}

// Builds the rows that the labels of one run share. The class defaults come first, then the look,
// which starts from the values here and is overridden by a label already on the layer; the style
// has the last word on line and arrow.
void PlantLabelWizPage3::BuildLabelProps(PropList& props)
{
    const bool picture = settings.PLW_Picture;
    const uint32_t style = settings.PLW_LabelStyle;
    int font = PlantLabelFindFont(L"Segoe Script");
    if (font < 0)
        font = PlantLabelFindFont(L"Arial");
    if (font < 0) {
        font = 0;
        Log("Arial font not found");
    }
    ArrowShapeSet& arrows = ArrowShapeSet::Get();
    arrows.LoadArrowShapes();
    PlantLabelLook look;
    look.arrow = arrows.FindArrowByName(L"Circle - Filled");
    look.font = TheRenderHost().GetFontName(font);
    // A cover in style 2 is half transparent (50). Otherwise pictures and labels over plants are
    // opaque (0), and a plain callout with a leader has an invisible fill (100).
    const float transparency = style == 2 && settings.PLW_UniqueCovers ? 50.0f : (picture || style != 0 ? 0.0f : 100.0f);
    look.fillTransparency = std::to_wstring(int(transparency));
    look.outline = picture || style != 0 ? L"3" : L"0";

    if (Scene* scene = TheDesignHost().OpenDesign()) {
        const int layer = scene->layers.FindLayer(LoadStr(kPlantLabelLayerName));
        if (layer >= 0) {
            std::vector<Object*> onLayer;
            GetObjectsOnLayer(layer, onLayer);
            const auto first = [&](int classId) -> const Object* {
                for (const Object* o : onLayer)
                    if (o->ClassId() == classId)
                        return o;
                return nullptr;
            };
            // A picture label is preferred as the model even when callouts are to be made; the two
            // row tables translate between the classes.
            if (const Object* plantLabel = first(ClassIds::CadPlantLabel))
                PlantLabelTakeLook(*plantLabel, kPlantLabelPictureRows, look);
            else if (const Object* callout = first(ClassIds::CadLabel))
                PlantLabelTakeLook(*callout, kPlantLabelCalloutRows, look);
        }
    }
    // Labels over plants have no leader, so line and arrow are switched off. Those zeros would
    // come back through the look taken from the layer, which is why style 0 raises a zero line
    // type or arrow to 1.
    if (style != 0) {
        look.line.type = 0;
        look.arrow = 0;
    } else {
        if (look.line.type == 0)
            look.line.type = 1;
        if (look.arrow == 0)
            look.arrow = 1;
    }

    const PlantLabelRows& rows = picture ? kPlantLabelPictureRows : kPlantLabelCalloutRows;
    if (picture) {
        CadPlantLabel::InitDefaultProps();
        props = CadPlantLabel::DefaultProps();
    } else {
        CadLabel::InitDefaultProps();
        props = CadLabel::DefaultProps();
    }
    PlantLabelSetRow(props, rows.line, look.line.Format());
    PlantLabelSetRow(props, rows.textSize, look.textSize);
    if (rows.pictureSize >= 0)
        PlantLabelSetRow(props, rows.pictureSize, look.pictureSize);
    PlantLabelSetRow(props, rows.font, look.font);
    PlantLabelSetRow(props, rows.styleFlags, look.styleFlags);
    PlantLabelSetRow(props, rows.textColor, look.textColor);
    PlantLabelSetRow(props, rows.fillTransparency, look.fillTransparency);
    PlantLabelSetRow(props, rows.fillColor, look.fillColor);
    // The callout's value is provisional: CreateLabel writes the placement into the same row.
    PlantLabelSetRow(props, rows.alignment, picture ? look.alignment : std::wstring(L"1"));
    PlantLabelSetRow(props, rows.outline, look.outline);
    PlantLabelSetRow(props, rows.arrow, std::to_wstring(look.arrow));
    PlantLabelSetRow(props, rows.arrowSize, look.arrowSize);
    PlantLabelSetRow(props, rows.angle, look.angle);
}

// Gathers plants of one kind into groups and leaves the whole count on one member of each. Walking
// the grid in order, it takes an entry with count 1 as a seed, lets CollectNearbyPlants find the
// rest and then picks the member nearest the group's mean position.
void PlantLabelWizPage3::MergeIdenticalPlants()
{
    std::vector<PlantLabelGridEntry*> group;
    for (std::vector<PlantLabelGridEntry>& cell : grid) {
        for (PlantLabelGridEntry& seed : cell) {
            if (seed.count != 1)
                continue;
            group.clear();
            const Plant* plant = ResolvePlant(seed.entry->plant);
            if (settings.PLW_MaxDist > 0.0f && plant) {
                const Box3 b = plant->GetBounds3D();
                // A plant wider than the chosen distance searches as far as its own width: with
                // 360 set and a plant 400 across, the radius is 400.
                float radius = std::max({PlantLabelExtentX(b), PlantLabelExtentZ(b), settings.PLW_MaxDist});
                if (!std::isfinite(radius))
                    radius = settings.PLW_MaxDist;
                // Truncated, and never beyond the grid however far the radius reaches.
                const int n = int(std::min(radius * cellsPerInchAcross, float(kGridSide)));
                const int m = int(std::min(radius * cellsPerInchDeep, float(kGridSide)));
                // The first cell is included and the end cell is not: column 10 with n = 2 gives
                // columns 7 to 12.
                CollectNearbyPlants(seed, group, radius, std::max(seed.column - n - 1, 0), std::max(seed.row - m - 1, 0),
                                    std::min(seed.column + n + 1, kGridSide), std::min(seed.row + m + 1, kGridSide));
            }
            // The search finds the seed itself, at distance 0, so an empty group means that it was
            // skipped or found nothing. The seed then stands alone and gets its count of 1 back
            // below.
            if (group.empty()) {
                seed.count = 0;
                group.push_back(&seed);
            }
            double sumX = 0.0, sumZ = 0.0;
            std::vector<Vec3> centres;
            centres.reserve(group.size());
            for (const PlantLabelGridEntry* member : group) {
                centres.push_back({member->x, 0, member->z});
                sumX += centres.back().x;
                sumZ += centres.back().z;
            }
            // Three plants in a row at x 0, 10 and 50 have their mean at 20. The squared distances
            // are 400, 100 and 900, so the one at 10 becomes the representative with count 3.
            const float meanX = float(sumX / double(group.size())), meanZ = float(sumZ / double(group.size()));
            float best = kPlantLabelFarAway;
            // The first member stands in if no distance falls below the starting value.
            size_t chosen = 0;
            for (size_t i = 0; i < group.size(); ++i) {
                const float dx = centres[i].x - meanX, dz = centres[i].z - meanZ;
                const float d = dx * dx + dz * dz;
                if (d < best) {
                    best = d;
                    chosen = i;
                }
            }
            for (PlantLabelGridEntry* member : group)
                member->count = 0;
            group[chosen]->count = int32_t(group.size());
        }
    }
}

// Grows a group from neighbour to neighbour, so its ends may lie farther apart than the radius:
// plants at 0, 300 and 600 with radius 360 form one group. An explicit stack stands in for
// recursion, so a long chain of plants doesn't use up the call stack.
void PlantLabelWizPage3::CollectNearbyPlants(PlantLabelGridEntry& e, std::vector<PlantLabelGridEntry*>& group,
                                             float radius, int firstColumn, int firstRow, int endColumn, int endRow)
{
    // The window's half sizes, the same for every member's search.
    const int spanN = int(std::min(radius * cellsPerInchAcross, float(kGridSide)));
    const int spanM = int(std::min(radius * cellsPerInchDeep, float(kGridSide)));
    // One frame per member being expanded: its window and where its walk has got to; the walk
    // order is that of the nested searches, so groups and representatives are the same.
    struct Frame
    {
        PlantLabelGridEntry* e;
        Vec3 centre;
        int c0, r0, c1, r1;
        int column, row;
        size_t index;
    };
    const auto centreOf = [](const PlantLabelGridEntry& entry) { return Vec3{entry.x, 0, entry.z}; };
    std::vector<Frame> stack;
    stack.push_back({&e, centreOf(e), firstColumn, firstRow, endColumn, endRow, firstColumn, firstRow, 0});
    const float radiusSq = radius * radius;
    while (!stack.empty()) {
        Frame& f = stack.back();
        PlantLabelGridEntry* found = nullptr;
        // Resumes where this member's walk stopped. The index moves on before the candidate is
        // tested, so coming back to a frame never tests the same entry twice.
        while (!found && f.row < f.r1) {
            std::vector<PlantLabelGridEntry>& cell = grid[size_t(f.row) * kGridSide + size_t(f.column)];
            if (f.index < cell.size()) {
                PlantLabelGridEntry& candidate = cell[f.index++];
                if (candidate.count != 1 || candidate.kind != f.e->kind)
                    continue;
                const Vec3 c = centreOf(candidate);
                const float dx = c.x - f.centre.x, dz = c.z - f.centre.z;
                // Strictly less: two plants exactly one radius apart are not joined.
                if (dx * dx + dz * dz < radiusSq)
                    found = &candidate;
                continue;
            }
            // This cell is used up: go to the next column, and past the window's end to the start
            // of the next row.
            f.index = 0;
            if (++f.column >= f.c1) {
                f.column = f.c0;
                ++f.row;
            }
        }
        // The member has no free neighbours left, so the walk of the one that found it goes on.
        if (!found) {
            stack.pop_back();
            continue;
        }
        group.push_back(found);
        // Marks the entry as taken before its own search begins; otherwise it would find itself
        // again and the loop would not end.
        found->count = 0;
        const int c0 = std::max(found->column - spanN - 1, 0), r0 = std::max(found->row - spanM - 1, 0);
        // The push may move the stack's memory, so f must not be used after it; found points into
        // the grid and stays valid.
        stack.push_back({found, centreOf(*found), c0, r0, std::min(found->column + spanN + 1, kGridSide),
                         std::min(found->row + spanM + 1, kGridSide), c0, r0, 0});
    }
}

// Creates the labels of one side and stacks them by depth, so that each starts no higher than the
// one before it ends. A label that has to move gets a bent leader. edges[0] and edges[2] are the
// left and right margin lines.
void PlantLabelWizPage3::PlaceEdgeLabels(std::vector<Object*>& labels, const float edges[4], const PropList& props,
                                         bool leftSide, bool allPlants)
{
    const float mid = (edges[0] + edges[2]) / 2.0f;
    std::vector<Object*> side;
    for (std::vector<PlantLabelGridEntry>& cell : grid)
        for (PlantLabelGridEntry& e : cell) {
            Plant* plant = e.count >= 1 ? ResolvePlant(e.entry->plant) : nullptr;
            if (!plant)
                continue;
            const float x = plant->Center().x;
            // A plant exactly on the middle line goes to the left, so with both sides on none is
            // labelled twice or missed.
            if (allPlants || (leftSide ? x <= mid : x > mid))
                side.push_back(CreateLabel(*plant, e.count, props, edges, leftSide ? 0 : 2));
        }
    // Sorted by depth so that the pass below needs to push labels in one direction only.
    std::stable_sort(side.begin(), side.end(), CompareLabelDepth);
    float bottom = 0.0f;
    bool first = true;
    std::vector<Vec3> points;
    for (Object* label : side) {
        float c = label->Center().z;
        const Box3 b = label->GetBounds3D();
        const float h = PlantLabelExtentZ(b), w = PlantLabelExtentX(b);
        // Half the height, plus a tenth of it as a gap for pictures: a picture label 40 high takes
        // 24 on either side of its centre, a callout 20.
        const float t = 0.5f * h + (settings.PLW_Picture ? 0.1f * h : 0.0f);
        // The first label defines the starting line and therefore stays where it is.
        if (first) {
            bottom = c - t;
            first = false;
        }
        Shape* shape = label->GetShape();
        if (bottom > c - t && shape) {
            // With bottom at 100, a label centred at 90 and t = 20 starts at 70, so it shifts by
            // 30 to 120, and the next may start at 140.
            const float s = bottom - (c - t);
            points.clear();
            shape->GetWorldPoints(points);
            if (points.size() >= 2) {
                // In the order CreateLabel set them: the plant's end first, then the label's.
                const Vec3 p0 = points[0], p1 = points[1];
                // One line runs level at the label's new depth, from a quarter of its width off
                // its centre to the plant's x. The other leaves the plant at 45 degrees towards
                // the label. Their crossing is the bend: a plant at x 500 with a shift of 30 to
                // the left bends at 470. The y of these Vec2 holds plan z.
                const Vec2 a0{leftSide ? p1.x + w / 4 : p1.x - w / 4, p1.z + s}, a1{p0.x, p0.z + s};
                const Vec2 c0{p0.x, p0.z}, c1{leftSide ? p0.x - 4 * s : p0.x + 4 * s, p0.z + 4 * s};
                Vec2 onA{0, 0}, onC{0, 0};
                float tA = 0, tC = 0;
                // Used when the lines don't cross, for instance when the label is too near the
                // plant.
                Vec2 bend{(a0.x + a1.x) / 2, (a0.y + a1.y) / 2};
                if (IntersectSegments2D(a0, a1, c0, c1, onA, onC, tA, tC) && Length(onA - onC) < 0.1f)
                    bend = onA;
                label->BeginEdit();
                shape->SetFromPoints(kIdentityMatrix, {{p0.x, 0, p0.z}, {bend.x, 0, bend.y}, {p1.x, 0, p1.z + s}},
                                     {0, 0, 0}, false);
                label->EndEdit();
                // The stacking below has to count from the moved position.
                c = p1.z + s;
            }
        }
        // Never moves back, even past a label that had no shape to shift.
        bottom = std::max(bottom, c + t);
    }
    labels.insert(labels.end(), side.begin(), side.end());
}

// Joins count, key and names, leaving out what is switched off or empty. A count of 3 with key
// "ab" gives "(3) ab Red Maple" and "Acer rubrum" on a second line; without the common name the
// botanical one follows on the same line. A count of 1 is not shown.
std::wstring PlantLabelWizPage3::LabelText(const Plant& plant, int count) const
{
    const std::wstring key = settings.PLW_Key ? plant.PlantKey : std::wstring();
    std::wstring common;
    if (settings.PLW_Common) {
        common = PlantListEntry::CommonNameOf(plant);
        TrimNumberSuffix(common);
    }
    const std::wstring botanical = settings.PLW_Botanical ? PlantListEntry::BotanicalNameOf(plant) : std::wstring();
    const int n = settings.PLW_Qty ? count : 1;
    std::wstring text = n > 1 ? L"(" + std::to_wstring(n) + L")" : std::wstring();
    // The cast gives both pointers one type, which the braced list needs.
    for (const std::wstring* part : {&key, static_cast<const std::wstring*>(&common)})
        if (!part->empty())
            text += (text.empty() ? L"" : L" ") + *part;
    if (!botanical.empty())
        text += (!common.empty() ? L"\n" : (text.empty() ? L"" : L" ")) + botanical;
    return text;
}

// Makes one label, a picture label or a callout, with a leader from the plant's centre. placement
// 0 puts it at the left line, 1 midway between the two and 2 at the right line. The shape starts
// with both points at the origin, because the final position depends on a width that is known only
// after the first Rebuild.
Object* PlantLabelWizPage3::CreateLabel(Plant& plant, int count, const PropList& props, const float edges[4],
                                        int placement)
{
    const std::wstring text = LabelText(plant, count);
    const bool cover = settings.PLW_LabelStyle == 2 && settings.PLW_UniqueCovers;
    const Box3 bounds = plant.GetBounds3D();
    PropList rows = props;
    const std::vector<Vec3> origin(2, Vec3{0, 0, 0});
    const std::vector<int> types(2, 0);
    Object* label = nullptr;
    if (settings.PLW_Picture) {
        PlantLabelSetRow(rows, 13, plant.Model ? plant.Model->path : std::wstring());
        // A covering picture is made as wide as the plant.
        if (cover)
            PlantLabelSetRow(rows, 14, std::wstring(FloatToText(PlantLabelExtentX(bounds), 0)));
        auto* made = static_cast<CadPlantLabel*>(ObjectTable::CreateControl(ClassIds::CadPlantLabel));
        made->Setup(origin, types, &text, rows);
        label = made;
    } else {
        PlantLabelSetRow(rows, 19, text);
        PlantLabelSetRow(rows, 21, std::to_wstring(placement));
        if (cover) {
            const float size0 = std::wcstof(rows.ValueOf(23).c_str(), nullptr);
            const int font = TheRenderHost().FindFontOrDefault(rows.ValueOf(20));
            const uint32_t flags = PlantLabelStyleBits(rows.ValueOf(22));
            const Vec2 textSize = MeasureText(text, font, size0, flags, 1.0f, false);
            const Vec2 space = MeasureText(L" ", font, size0, flags, 1.0f, false);
            const float pad = 1.5f * space.x;
            // Half the diagonal of the text box with one and a half spaces of padding, measured at
            // the unscaled size.
            const float textHalf = 0.5f * std::sqrt((textSize.x + pad) * (textSize.x + pad) +
                                                    (textSize.y + pad) * (textSize.y + pad));
            const float dx = PlantLabelExtentX(bounds), dz = PlantLabelExtentZ(bounds);
            const float plantDiagonal = std::sqrt(dx * dx + dz * dz);
            // Scales the text until this half diagonal is 0.707 of the plant's. A plant of 60 x 80
            // has a half diagonal of 50, so the goal is 35.35; a text that measures 50 at size 24
            // comes down to about 17.
            float size = textHalf > 0.0f ? size0 * (0.5f * plantDiagonal * 0.707f) / textHalf : size0;
            // Very large plants stop at 720, and a size that isn't finite becomes 1.
            size = std::isfinite(size) ? std::clamp(size, 1.0f, 720.0f) : 1.0f;
            PlantLabelSetRow(rows, 23, std::wstring(FloatToText(size, 0)));
        }
        auto* made = static_cast<CadLabel*>(ObjectTable::CreateControl(ClassIds::CadLabel));
        made->Setup(origin, types, &text, rows);
        label = made;
    }
    label->Rebuild();
    const float w = PlantLabelExtentX(label->GetBounds3D());
    const Vec3 c = plant.Center();
    const Vec3 p0{c.x, 0, c.z};
    Vec3 p1 = p0;
    // Half a width inside the line, so that the label's outer side meets the margin: 120 with a
    // width of 100 gives 170, and 1080 on the right gives 1030.
    p1.x = placement == 0 ? edges[0] + w / 2 : (placement == 1 ? (edges[0] + edges[2]) / 2 : edges[2] - w / 2);
    label->GetShape()->SetFromPoints(kIdentityMatrix, {p0, p1}, types, false);
    // Needed a second time, as the points have changed since the first Rebuild.
    label->Rebuild();
    return label;
}

std::wstring PlantLabelWizPage3::MakeKey(const PlantListEntry& entry, uint32_t format, int n)
{
    if (format > 5)
        format = 2;
    n = std::max(n, 0);
    switch (format) {
    // Depends on the botanical name alone, so n has no influence and kinds with the same botanical
    // name get the same ID.
    case 0: return MakeFourLetterId(entry.botanical);
    case 1:
    case 3: {
        // 0 gives a, 25 z, 26 a1, 27 b1 and 52 a2; format 3 does the same in capitals.
        std::wstring key(1, wchar_t((format == 1 ? L'a' : L'A') + n % 26));
        if (n / 26 != 0)
            key += std::to_wstring(n / 26);
        return key;
    }
    // Widened before adding 1, so the largest int doesn't overflow.
    case 5: return std::to_wstring(int64_t(n) + 1);
    default: break;
    }
    // The lowest digit is written first and ends up last; only the leading letter of a longer
    // key is shifted down by one, so no two-letter key begins with z and yz is followed by aaa.
    const wchar_t base = format == 4 ? L'A' : L'a';
    std::wstring key;
    int q = n;
    bool first = true;
    do {
        const int r = q % 26;
        const int before = q;
        q /= 26;
        // For n = 26 the first pass writes a; the second has digit 1, shifted down to a, giving
        // aa. 675 gives yz, and 676 has the digits 1, 0, 0 and gives aaa.
        key.insert(key.begin(), wchar_t(base + r - (first ? 0 : (before < 26 ? 1 : 0))));
        first = false;
    } while (q != 0);
    return key;
}

// Gives each run of equal kinds in the list one key and writes it to the plant, the list entry and
// an owning row or fill. Both key lists run parallel to list; an entry whose plant can't be
// resolved keeps empty texts in both.
void PlantLabelWizPage3::GenerateKeys(std::vector<PlantListEntry>& list, std::vector<std::wstring>& oldKeys,
                                      std::vector<std::wstring>& newKeys)
{
    oldKeys.assign(list.size(), std::wstring());
    newKeys.assign(list.size(), std::wstring());
    for (size_t i = 0; i < list.size(); ++i)
        if (const Plant* plant = ResolvePlant(list[i].plant))
            oldKeys[i] = plant->PlantKey;
    // Raised before use, so the first kind gets number 0.
    int n = -1;
    std::wstring key;
    for (size_t i = 0; i < list.size(); ++i) {
        PlantListEntry& entry = list[i];
        const PlantListEntry& previous = list[i == 0 ? 0 : i - 1];
        // Looks at the previous entry only, so equal kinds must stand together in the list. Rose,
        // rose, Fern in format 1 become a, a, b, as case is ignored.
        const bool sameKind = i > 0 && EqualNoCase(entry.symbolName, previous.symbolName) &&
                              EqualNoCase(entry.common, previous.common) &&
                              EqualNoCase(entry.botanical, previous.botanical) && EqualNoCase(entry.size, previous.size);
        // Done before the plant is resolved: a kind whose first plant is missing still takes its
        // number, and the following entries of that kind use the key.
        if (!sameKind)
            key = MakeKey(entry, settings.PLW_KeyFormat, ++n);
        Plant* plant = ResolvePlant(entry.plant);
        if (!plant)
            continue;
        newKeys[i] = key;
        entry.key = key;
        plant->PlantKey = key;
        plant->MarkChanged(1);
        Object* host = Object::FromHandle(entry.owner);
        // The owner is used only if the object found carries that very handle; the class checks
        // below must precede the casts.
        if (host && host->Handle() == entry.owner) {
            if (host->IsKindOf(PlantRow::kClassId))
                static_cast<PlantRow*>(host)->SetKeyForModel(*plant, key);
            else if (host->IsKindOf(PlantFill::kClassId))
                static_cast<PlantFill*>(host)->SetKeyForModel(*plant, key);
        }
    }
}
