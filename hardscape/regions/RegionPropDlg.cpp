/*
 * Keeps three things in step for the selected regions: the edit mode stored in each Region, the
 * toggle rows of the panel and the active tool. A control event goes to the border material's
 * sub-panel first, then to the border toggle or the base panel, and ends in Refresh. Refresh
 * settles the mode against point editing and the current tool, then decides which rows take input
 * or show. The mode lives in the regions, so a panel over a class default table reads 0 and stores
 * nothing.
 */
#include "hardscape/regions/RegionPropDlg.h"

#include "core/Measure.h"
#include "core/StringTable.h"
#include "hardscape/regions/Path.h"
#include "hardscape/regions/Region.h"
#include "objects/properties/PropList.h"
#include "ui/UIListBox.h"

#include <cmath>
#include <cwchar>

namespace {
constexpr int kGrassHeightRow = 74;
constexpr int kGrassWidthRow = 73;

// These modes count only while the design's point editing is on; the others, such as 2 for the
// border and 5 for the rock border, only while it is off.
bool IsPointEditMode(int mode) { return mode == 1 || mode == 4 || mode == 6; }
} // namespace

RegionPropDlg::RegionPropDlg(PropList* defaults, int classId)
{
    InitForDefaults(defaults, classId, Region::kSurfaceBase, -1, kEditPointsRow, kCurveTypeRow, -1);
}

RegionPropDlg::RegionPropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, Region::kSurfaceBase, -1, kEditPointsRow, kCurveTypeRow, -1);
}

RegionPropDlg::~RegionPropDlg() = default;

int RegionPropDlg::HelpTopic() const
{
    if (ClassIdShown() == Path::kClassId)
        return IsDefaults() ? 673 : 674;
    if (ClassIdShown() == Region::kClassId)
        return IsDefaults() ? 671 : 672;
    return PropDlg::HelpTopic();
}

void RegionPropDlg::Create(Wnd* frame)
{
    ShapePropDlg::Create(frame);
    // The border's sub-panel is made only when the rows include its base row. Otherwise
    // m_borderMaterial stays null, which the methods below test for.
    if (Rows() && Rows()->Find(Region::kBorderBase)) {
        m_borderBase = Region::kBorderBase;
        m_borderMaterial = std::make_unique<ViewMaterialPropDlg>();
        m_borderMaterial->Init(m_borderBase, this, true);
    }
    if (auto* list = dynamic_cast<UIListBox*>(FindControl(kGrassHeightRow))) {
        std::vector<std::wstring> items;
        FillGrassHeightChoices(items);
        list->SetItems(items);
    }
    Refresh();
}

void RegionPropDlg::FillGrassHeightChoices(std::vector<std::wstring>& list)
{
    list.clear();
    // Split as the string stands: the blank after a comma stays with its item.
    const std::wstring& text = StringTable::Text(9990);
    size_t start = 0;
    for (size_t comma; (comma = text.find(L',', start)) != std::wstring::npos; start = comma + 1)
        list.push_back(text.substr(start, comma - start));
    // No comma follows the last item, so the loop leaves it over; an empty text gives one empty
    // item.
    list.push_back(text.substr(start));
    // With any other number of items the heights below would not fit, so the list stays as split,
    // %s marks included.
    if (list.size() != 5)
        return;
    const bool metric = UsesMetricUnits();
    for (size_t i = 0; i < list.size(); ++i) {
        // The items stand for 1, 3, 5, 7 and 9 inches; times 2.54 and rounded, metric units show
        // 3, 8, 13, 18 and 23.
        const int inches = 2 * int(i) + 1;
        wchar_t value[64];
        if (metric)
            std::swprintf(value, 64, L"%d %ls", int(std::lround(inches * 2.54)), StringTable::Text(9918).c_str());
        else
            std::swprintf(value, 64, L"%d\"", inches);
        const size_t at = list[i].find(L"%s");
        if (at != std::wstring::npos)
            list[i].replace(at, 2, value);
    }
}

int RegionPropDlg::GetEditMode()
{
    if (IsDefaults())
        return 0;
    int mode = 0;
    // The first region found speaks for the whole selection; objects of other kinds are passed
    // over.
    for (const Object* o : Selection())
        if (const auto* region = dynamic_cast<const Region*>(o)) {
            mode = region->editMode;
            break;
        }
    // The mode holds only while the design's point editing agrees with it.
    return IsPointEditMode(mode) == EditPointsOn() ? mode : 0;
}

void RegionPropDlg::SetEditMode(int mode)
{
    if (IsDefaults())
        return;
    for (Object* o : Selection())
        if (o && o->IsKindOf(Region::kClassId))
            static_cast<Region*>(o)->editMode = mode;
}

void RegionPropDlg::OnControlChanged(int childId)
{
    if (m_borderMaterial && m_borderMaterial->OnControlChanged(childId)) {
        Refresh();
        if (m_layoutNeeded)
            Layout();
        return;
    }
    if (childId == kEditBorderRow)
        ToggleBorderEdit();
    else
        ShapePropDlg::OnControlChanged(childId);
    Refresh();
}

void RegionPropDlg::ToggleBorderEdit()
{
    // Point editing goes off whichever way the toggle turns. Were it still on, GetEditMode would
    // answer 0 for a stored mode 2, and the closing Refresh would end the border editing just
    // begun.
    SetEditPoints(false);
    if (ToggleState(kEditPointsRow) == 1)
        SetToggle(kEditPointsRow, 0);
    if (ToggleState(kEditBorderRow) != 1) {
        SetToggle(kEditBorderRow, 1);
        SetEditMode(2);
        // The tool has to be switched before the Refresh below, which keeps mode 2 only while the
        // border tool is current.
        SwitchTool(kBorderTool);
    } else {
        SetToggle(kEditBorderRow, 0);
        SetEditMode(0);
        SwitchTool(kSelectTool);
    }
    Refresh();
}

void RegionPropDlg::ToggleRockBorderEdit()
{
    // Mode 5, like mode 2, is not a point mode, so it too would be lost in Refresh if point
    // editing stayed on.
    SetEditPoints(false);
    if (ToggleState(kEditPointsRow) == 1)
        SetToggle(kEditPointsRow, 0);
    if (ToggleState(kRockEdgeToggle) != 1) {
        SetToggle(kRockEdgeToggle, 1);
        SetEditMode(5);
        SwitchTool(kRockBorderTool);
    } else {
        SetToggle(kRockEdgeToggle, 0);
        SetEditMode(0);
        SwitchTool(kSelectTool);
    }
    Refresh();
}

void RegionPropDlg::OnDeactivate()
{
    if (ToggleState(kEditBorderRow) == 1)
        SetToggle(kEditBorderRow, 0);
    SetEditMode(0);
}

void RegionPropDlg::ToggleShapeEdit()
{
    if (ToggleState(kEditBorderRow) == 1)
        SetToggle(kEditBorderRow, 0);
    // The mode goes first, so that the refresh inside the switch finds it agreeing.
    SetEditMode(ToggleState(kEditPointsRow) != 1 ? 1 : 0);
    ShapePropDlg::ToggleShapeEdit();
    // Stored again from what the base call really left, as the mode set above was only a forecast
    // from the toggle.
    SetEditMode(EditPointsOn() ? 1 : 0);
    SwitchTool(kSelectTool);
}

bool RegionPropDlg::IsShapeEditActive(bool& supported) const
{
    supported = true;
    return const_cast<RegionPropDlg*>(this)->GetEditMode() == 1 && EditPointsOn();
}

void RegionPropDlg::OnViewChanged()
{
    // The border's tabs follow the view first, so that the refresh below lays out both.
    if (m_borderMaterial)
        m_borderMaterial->OnViewChanged();
    ShapePropDlg::OnViewChanged();
}

void RegionPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    if (m_building)
        return;
    // Already 0 if the stored mode and point editing disagree. With mode 2 stored and point
    // editing on, this gives 0, point editing is switched off below and 0 is written back.
    int mode = GetEditMode();
    // Another tool ended the border editing (without a tool manager none can have).
    if (mode == 2 && HasToolMgr() && CurrentTool() != kBorderTool)
        mode = 0;
    if (EditPointsOn() && !IsPointEditMode(mode))
        SetEditPoints(false);
    // Every selected region takes the settled mode, so a mixed selection ends up with that of its
    // first region.
    SetEditMode(mode);
    const bool border = RowChecked(kAddBorderRow);
    const bool selectedPoints = HasSelectedPoints();
    EnableControls(EditPointsOn() && mode == 1 && border && selectedPoints, kCornerTypeRow, kCornerTypeRow);
    EnableControls(border, kFirstBorderRow, kEditBorderRow);
    SetToggle(kEditBorderRow, IsDefaults() ? -1 : (mode == 2 ? 1 : 0));
    EnableControls(RowChecked(kAddGrassRow), kGrassWidthRow, kGrassHeightRow);
    // Unchecking the border row while its edges are being edited ends that mode and gives the tool
    // back.
    if (!border && mode == 2) {
        SetEditMode(0);
        SwitchTool(kSelectTool);
        SetToggle(kEditBorderRow, IsDefaults() ? -1 : 0);
    }
    bool relayout = ShowControls(mode == 1, kCornerTypeRow, kCornerTypeRow);
    if (m_borderMaterial)
        relayout = m_borderMaterial->UpdateVisibility() || relayout;
    if (relayout)
        Layout();
}
