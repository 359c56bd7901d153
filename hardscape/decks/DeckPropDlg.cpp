/*
 * Keeps a deck panel's rows in step with the selected decks and turns its toggles into a mode
 * stored on them: PlanMode 1 for point editing, 2 for railing editing, 0 for neither. A control
 * change is offered to the material panels first and to the rows handled here after that. Refresh
 * then works out the mode, toggles and enabled rows afresh, so a row's state should be decided
 * there. Refresh only notes that a layout is needed; Create and OnControlChanged carry it out.
 */
#include "hardscape/decks/DeckPropDlg.h"

#include "hardscape/decks/Deck.h"
#include "hardscape/decks/RailProfileCatalog.h"
#include "objects/properties/PropList.h"

DeckPropDlg::DeckPropDlg(PropList* defaults)
{
    InitForDefaults(defaults, Deck::kClassId, Deck::kDeckingBase, Deck::kFasciaBase, kEditPointsRow, kCurveTypeRow, -1);
}

DeckPropDlg::DeckPropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, Deck::kDeckingBase, Deck::kFasciaBase, kEditPointsRow, kCurveTypeRow, -1);
}

DeckPropDlg::~DeckPropDlg() = default;

void DeckPropDlg::Create(Wnd* frame)
{
    ShapePropDlg::Create(frame);
    // m_skirting is null until this point, hence the tests for it in Refresh and OnControlChanged.
    // Refresh must come after it, as it updates the panel's visibility and may raise
    // m_layoutNeeded.
    m_skirting = std::make_unique<ObjectMaterialPropDlg>();
    m_skirting->Init(Deck::kSkirtingBase, this);
    Refresh();
    if (m_layoutNeeded)
        Layout();
}

void DeckPropDlg::SetPlanMode(int mode)
{
    if (IsDefaults())
        return;
    // A selection may hold null entries or objects of other kinds, so the kind is tested before
    // the cast.
    for (Object* o : Selection())
        if (o && o->IsKindOf(Deck::kClassId))
            static_cast<Deck*>(o)->PlanMode = mode;
}

void DeckPropDlg::ToggleShapeEdit()
{
    // Leaving railing editing first also brings back the select tool. The two toggles call each
    // other, but Refresh leaves at most one row at 1, so the nested call goes no deeper.
    if (ToggleState(kToggleRailingRow) == 1)
        ToggleRailingEdit();
    if (ToggleState(kEditPointsRow) != 1) {
        SetToggle(kEditPointsRow, 1);
        SetEditPoints(true);
    } else {
        SetToggle(kEditPointsRow, 0);
        SetEditPoints(false);
    }
    SetPlanMode(EditPointsOn() ? 1 : 0);
    Refresh();
}

void DeckPropDlg::ToggleRailingEdit()
{
    if (ToggleState(kEditPointsRow) == 1)
        ToggleShapeEdit();
    if (ToggleState(kToggleRailingRow) != 1) {
        SetToggle(kToggleRailingRow, 1);
        // Mode and tool both have to be set before Refresh, which drops mode 2 to 0 when another
        // tool is current.
        SetPlanMode(2);
        SwitchTool(kRailingTool);
    } else {
        SetToggle(kToggleRailingRow, 0);
        SetPlanMode(0);
        SwitchTool(kSelectTool);
    }
    Refresh();
}

void DeckPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    if (m_building)
        return;
    int mode = 0;
    std::vector<Object*> decks;
    if (!IsDefaults())
        for (Object* o : Selection())
            if (o && o->IsKindOf(Deck::kClassId))
                decks.push_back(o);
    if (EditPointsOn()) {
        mode = 1;
    } else if (!decks.empty()) {
        const Deck* first = static_cast<Deck*>(decks.front());
        // Picking another tool ends railing editing here: the first deck's 2 becomes 0 and is
        // written to the whole selection below. Without a tool manager a stored 2 is kept.
        mode = first->PlanMode == 2 && (!HasToolMgr() || CurrentTool() == kRailingTool) ? 2 : 0;
    }
    SetPlanMode(mode);
    SetToggle(kEditPointsRow, IsDefaults() ? -1 : (mode == 1 ? 1 : 0));
    SetToggle(kToggleRailingRow, IsDefaults() ? -1 : (mode == 2 ? 1 : 0));
    EnableControls(!IsDefaults() && Selection().size() == 1, kSaveStyleRow, kSaveStyleRow);

    // A ticked "use default" row disables the rows it stands for.
    EnableControls(!RowChecked(45), 46, 46);
    const bool ownTop = !RowChecked(60);
    EnableControls(ownTop, 61, 63);
    const bool ownBottom = !RowChecked(65);
    EnableControls(ownBottom, 66, 68);
    EnableControls(!RowChecked(76), 77, 86);
    const bool skirting = RowChecked(88);
    // Ranges are set before single rows because the later call decides: with 88 ticked, 89 to 102
    // are enabled, then 100 and 102 follow their own switches.
    EnableControls(skirting, 89, 102);
    if (skirting) {
        EnableControls(!RowChecked(99), 100, 100);
        EnableControls(RowChecked(101), 102, 102);
    }
    const bool ownPosts = !RowChecked(52);
    EnableControls(ownPosts, 53, 58);
    if (ownPosts) {
        // The base trim stands on posts placed inside the railing line only.
        bool inside = true;
        if (IsDefaults()) {
            // The deck list is empty on a defaults panel, so the text of row 58 decides, "0"
            // counting as inside.
            inside = Rows() && Rows()->Find(58) && Rows()->ValueOf(58) == L"0";
        } else {
            for (Object* o : decks)
                inside = inside && static_cast<Deck*>(o)->style.RailPostInside;
        }
        EnableControls(inside, 57, 57);
    }
    const bool ownBalusters = !RowChecked(70);
    EnableControls(ownBalusters, 71, 74);
    if (ownBalusters) {
        // Starting from false for an empty list keeps the button disabled on a defaults panel.
        bool same = !decks.empty();
        for (Object* o : decks) {
            const Deck* d = static_cast<Deck*>(o);
            same = same && !d->style.DefaultBalusters &&
                   d->style.BalusterModel == static_cast<Deck*>(decks.front())->style.BalusterModel;
        }
        EnableControls(same, kBalusterMaterialsButton, kBalusterMaterialsButton);
    }
    // A chrome profile brings its own finish.
    if (ownTop && !decks.empty()) {
        const RailProfile* p = GetTopRailCatalog().At(static_cast<Deck*>(decks.front())->style.TopRailIndex);
        if (p && p->chrome)
            EnableControls(false, 61, 61);
    }
    if (ownBottom && !decks.empty()) {
        const RailProfile* p = GetBottomRailCatalog().At(static_cast<Deck*>(decks.front())->style.BottomRailIndex);
        if (p && p->chrome)
            EnableControls(false, 66, 66);
    }
    bool layout = false;
    // The call stands left of the || so that it runs even when an earlier panel has already asked
    // for a layout.
    if (ViewMaterialPanel())
        layout = ViewMaterialPanel()->UpdateVisibility() || layout;
    if (ObjectMaterialPanel())
        layout = ObjectMaterialPanel()->UpdateVisibility() || layout;
    if (m_skirting)
        layout = m_skirting->UpdateVisibility() || layout;
    if (layout)
        m_layoutNeeded = true;
}

void DeckPropDlg::OnControlChanged(int childId)
{
    bool taken = false;
    if (ViewMaterialPanel())
        taken = ViewMaterialPanel()->OnControlChanged(childId) || taken;
    if (!taken && ObjectMaterialPanel())
        taken = ObjectMaterialPanel()->OnControlChanged(childId) || taken;
    if (!taken && m_skirting)
        taken = m_skirting->OnControlChanged(childId) || taken;
    if (!taken) {
        if (childId == kToggleRailingRow) {
            ToggleRailingEdit();
        } else if (childId == kSaveStyleRow) {
            const std::vector<Object*> selection = Selection();
            if (!IsDefaults() && !selection.empty() && selection.front() && selection.front()->IsKindOf(Deck::kClassId))
                static_cast<Deck*>(selection.front())->SaveCustomStyle();
        } else if (childId == kEditPointsRow) {
            ToggleShapeEdit();
        }
        // The baluster materials' editor (74) waits for the material dialog's owner.
    }
    Refresh();
    if (m_layoutNeeded)
        Layout();
}
