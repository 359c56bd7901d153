#pragma once

// "Completing the Plant Label Wizard": its Finish lays the labels out. The design's plants go
// into a 128 x 128 placement grid over the terrain; nearby plants of one kind share a label
// (styles 0 and 1), and the labels stand in columns at the property's edges with leaders to
// their plants (style 0) or over the plants (styles 1 and 2). One undoable command puts them on
// the layer "Auto Plant Labels".
#include "plants/PlantLabelSettings.h"
#include "plants/PlantListEntry.h"
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <cstdint>
#include <string>
#include <vector>

class Object;
class Plant;
class PropList;

// One plant of the list in its grid cell: count 1 when put in; after grouping the number of
// plants the group's representative stands for, 0 on the other members.
struct PlantLabelGridEntry
{
    PlantListEntry* entry = nullptr;
    int32_t count = 1;
    int column = 0;
    int row = 0;
    // Entries of one kind share the number; the plant's plan centre as put in.
    int kind = 0;
    float x = 0.0f;
    float z = 0.0f;
};

class PlantLabelWizPage3 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4416;
    static constexpr int kGridSide = 128;
    static constexpr int kGridCells = kGridSide * kGridSide;

    // source: page 2's record, copied at Finish; null keeps the page's own.
    explicit PlantLabelWizPage3(const PlantLabelSettings* source = nullptr);
    ~PlantLabelWizPage3() override;

    void OnSetActive() override;
    bool OnWizardFinish() override { return CanFinish(); }

    // The whole Finish: list, keys, grid, grouping, labels and the command; true closes the
    // wizard.
    bool CanFinish();
    // The style every new label gets: the defaults, or the look of the first label an earlier
    // run left on the layer.
    void BuildLabelProps(PropList& props);
    // Single-linkage groups of like plants closer than the distance (styles 0 and 1).
    void MergeIdenticalPlants();
    // Adds to group every like plant reachable from e through steps below the radius, searching
    // the window around each member's cell; a work list, not the call stack, so a fill of
    // thousands of like plants is one group without deep calls.
    void CollectNearbyPlants(PlantLabelGridEntry& e, std::vector<PlantLabelGridEntry*>& group, float radius,
                             int firstColumn, int firstRow, int endColumn, int endRow);
    // Style 0: labels for one side's plants (every plant with allPlants) stacked down the
    // column, appended to labels.
    void PlaceEdgeLabels(std::vector<Object*>& labels, const float edges[4], const PropList& props, bool leftSide,
                         bool allPlants);
    // A new label outside the design: placement 0 at the left edge, 1 centred, 2 at the right.
    Object* CreateLabel(Plant& plant, int count, const PropList& props, const float edges[4], int placement);
    // New keys for every kind of the list (runs of like entries); the plants take them.
    void GenerateKeys(std::vector<PlantListEntry>& list, std::vector<std::wstring>& oldKeys,
                      std::vector<std::wstring>& newKeys);
    // The key of the n-th kind (from 0) in the format (0 to 5; above 5 as 2).
    static std::wstring MakeKey(const PlantListEntry& entry, uint32_t format, int n);
    // The label text of a group of count plants with the options in settings.
    std::wstring LabelText(const Plant& plant, int count) const;

    // The grid cell of a plan point: rounded half away from zero and clamped to the grid.
    int ColumnOf(float x) const;
    int RowOf(float z) const;

    const PlantLabelSettings* source = nullptr;
    PlantLabelSettings settings;
    float cellsPerInchAcross = 1.0f;
    float cellsPerInchDeep = 1.0f;
    std::vector<std::vector<PlantLabelGridEntry>> grid;

protected:
    bool OnInitDialog() override;

private:
    void PutIntoGrid(std::vector<PlantListEntry>& list);
    Static m_heading, m_ready, m_finish, m_explain;
};

// Label a before label b: its centre z is smaller.
bool CompareLabelDepth(const Object* a, const Object* b);
