/*
 * Turns a property list into a column of controls and carries edits made in them back to the list
 * and the selected objects. An InitFor call comes first and picks the mode, then Create gathers
 * the rows and builds the controls. The list and the children run in parallel by index, which
 * Refresh, SetPropValue and OnColorsChanged rely on. Edits come in through OnControl, which keeps
 * one pending command per drag and commits it on the final report. Layout places everything from
 * m_scrollPos, so scrolling is a new layout with another offset.
 */
#include "ui/PropDlg.h"

#include "document/ObjectList.h"
#include "document/Scene.h"
#include "document/SetPropCmd.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "objects/properties/Prop.h"
#include "objects/properties/PropList.h"
#include "platform/draw/DrawContext.h"
#include "platform/window/Cursor.h"
#include "settings/Settings.h"
#include "ui/PropRow.h"
#include "ui/ScrollBar.h"
#include "ui/UICheckbox.h"
#include "ui/UICurveCmds.h"
#include "ui/UICurveType.h"
#include "ui/UIGroup.h"
#include "ui/UIStatic.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kPanelChildId = 5;
constexpr int kPanelBarId = 1;
constexpr int kTitleType = 0;
constexpr int kGroupType = 1;
constexpr int kDefaultWidth = 220;

// One layout at a time, across every panel: a row that asks for a layout while one runs waits
// for the running one.
int g_layoutNesting = 0;

// Both numbers are always passed; a format that names neither leaves them unused, which the printf
// rules allow. The text is limited to 159 characters and the terminator.
std::wstring ClassText(const wchar_t* format, int a, int b)
{
    wchar_t text[160];
    std::swprintf(text, 160, format, L"Object", a, b);
    return text;
}
} // namespace

bool PropDlg::EditPointsMode() { return TheDesignHost().EditPointsMode(); }

void PropDlg::SetEditPointsMode(bool on)
{
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->SetEditPointsMode(on);
}

void PropDlg::GetSelectedPoints(std::vector<std::pair<Object*, int>>& points)
{
    points.clear();
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->GetObjectList().GetSelectedSubObjects(points);
}

UIControl* PropDlg::AddCurveTypeRow(UIControl* parent, const Prop& prop)
{
    return new UICurveType(parent, prop.id, prop.value, prop.params, prop.extra1);
}

UIControl* PropDlg::AddCurveCmdsRow(UIControl* parent, const Prop& prop)
{
    // The photo program reads the flags too but builds the row with neither (ParseFlags).
    const auto [split, corners] = UICurveCmds::ParseFlags(prop.value);
    return new UICurveCmds(parent, prop.id, split, corners);
}

PropDlg::PropDlg() : UIControl(1, nullptr)
{
    // The panel deletes its rows itself, in DeleteControls, because their order matters.
    ownsChildren = false;
}

// The pending change is committed first: its values already stand in the objects, and dropping the
// command would leave them without an undo step. The panel's own window goes last, after the
// controls and the scroll bar inside it.
PropDlg::~PropDlg()
{
    EndDrag();
    FinishPendingChange();
    DeleteControls();
    m_scrollBar.reset();
    DestroyWindow();
}

// OnControl writes straight into this table, so it must outlive the panel.
void PropDlg::InitForDefaults(PropList* rows, int classId)
{
    m_defaults = true;
    m_hasSelection = false;
    m_rows = rows;
    m_classId = classId;
}

void PropDlg::InitForSelection(const std::vector<Object*>& selection)
{
    m_defaults = false;
    m_hasSelection = true;
    m_selection.clear();
    for (Object* object : selection)
        if (object)
            m_selection.push_back(object->Handle());
    // The class comes from the first object that can still be reached through its handle; with
    // none it is 0.
    const std::vector<Object*> live = Selection();
    m_classId = live.empty() ? 0 : live.front()->ClassId();
}

// Resolves the handles afresh on each call, so two calls around a command can give different
// lists. Callers should not keep the pointers.
std::vector<Object*> PropDlg::Selection() const
{
    std::vector<Object*> live;
    live.reserve(m_selection.size());
    for (const ObjectHandle& handle : m_selection)
        if (Object* object = Object::FromHandle(handle))
            live.push_back(object);
    return live;
}

void PropDlg::Create(Wnd* frame)
{
    if (m_hasSelection) {
        // In selection mode the merged rows belong to the panel, and m_rows merely points at them
        // as it points at the caller's table in defaults mode.
        m_ownedRows = std::make_unique<PropList>();
        m_rows = m_ownedRows.get();
        GatherProps();
    }
    // The window starts with an empty rectangle; OnSize lays the rows out once it gets a real
    // width.
    if (!CreateChild(frame, {0, 0, 0, 0}, kPanelChildId, 0))
        TheUiHost().FatalError(L"Error creating property dlg");
    SetBackgroundColor(UiColors().BackColor);
    m_scrollBar = std::make_unique<ScrollBar>(true);
    m_scrollBar->Create(this, kPanelBarId);
    m_scrollBar->Show(false);
    BuildControls();
}

void PropDlg::DeleteControls()
{
    m_focus.Clear();
    // Rows before the groups whose windows hold them.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        delete *it;
    children.clear();
    m_group = nullptr;
}

void PropDlg::BuildControls()
{
    // While this is set OnControl returns at once, so a control that reports its text while being
    // made does not start an edit.
    m_building = true;
    m_group = nullptr;
    DeleteControls();
    if (m_rows) {
        for (const Prop& row : *m_rows) {
            // A group row collects the rows after it until the next group. Title, group A, x, y,
            // group B, z puts x and y into A and z into B, while children still lists all six, so
            // that a control's index stays its row's index.
            UIControl* control = CreatePropRow(this, row.type == kTitleType ? nullptr : m_group, row, m_classId);
            children.push_back(control);
            if (row.type == kGroupType)
                m_group = control;
            else if (row.type != kTitleType && m_group)
                m_group->AddChild(control);
        }
    }
    m_group = nullptr;
    // At least one collapsible group stays open.
    UIGroup* firstCollapsible = nullptr;
    bool anyOpen = false;
    for (UIControl* control : children)
        if (auto* group = dynamic_cast<UIGroup*>(control); group && group->collapsible) {
            if (!firstCollapsible)
                firstCollapsible = group;
            anyOpen = anyOpen || group->expanded;
        }
    if (firstCollapsible && !anyOpen)
        firstCollapsible->SetExpanded(true);
    m_building = false;
}

// The first object's rows are the base and the others are merged into them position by position,
// which is why every object must give the same number of rows. With no live object the old rows
// stay as they are.
void PropDlg::GatherProps()
{
    if (!m_rows)
        return;
    const std::vector<Object*> selection = Selection();
    if (selection.empty())
        return;
    m_rows->clear();
    selection.front()->GetProps(*m_rows);
    PropList other;
    for (size_t i = 1; i < selection.size(); ++i) {
        other.clear();
        selection[i]->GetProps(other);
        if (other.size() != m_rows->size())
            TheUiHost().FatalError(ClassText(L"Class %ls: GetProps() returned %d, expected %d", static_cast<int>(other.size()),
                                   static_cast<int>(m_rows->size())));
        for (size_t j = 0; j < other.size(); ++j) {
            Prop& mine = (*m_rows)[j];
            const Prop& theirs = other[j];
            // kNoSel gives way to any real value: kNoSel followed by "5" becomes "5", and the
            // comparison below then finds nothing to merge. Only two differing real values, such
            // as "5" and "7", reach MergeValue.
            if (Prop::SameValue(mine.value, Prop::kNoSel))
                mine.value = theirs.value;
            if (Prop::SameValue(theirs.value, Prop::kNoSel))
                continue;
            if (theirs.type != mine.type)
                TheUiHost().FatalError(ClassText(L"Class %ls: Inconsistent property types", 0, 0));
            if (!Prop::SameValue(mine.value, theirs.value))
                mine.MergeValue(theirs);
        }
    }
    // Rows for which no object had a real value are shown empty.
    for (Prop& row : *m_rows)
        if (Prop::SameValue(row.value, Prop::kNoSel))
            row.value.clear();
}

void PropDlg::OnColorsChanged(const ColorChange& change)
{
    Wnd::OnColorsChanged(change);
    // The rows moved the scheme's own colours they kept by themselves. A value's ground that its
    // object picks by the scheme (a pool's area and perimeter) is asked of the objects again, as
    // a panel made now would show it.
    if (!m_rows || !m_hasSelection || m_building)
        return;
    GatherProps();
    // The smaller count keeps the index valid if the rows gathered now differ in number from the
    // controls built earlier.
    const size_t n = std::min(m_rows->size(), children.size());
    for (size_t i = 0; i < n; ++i)
        if (auto* row = dynamic_cast<UIStatic*>(children[i]); row && (*m_rows)[i].type == 2)
            row->value.backColor = UIStatic::BackgroundOf((*m_rows)[i]);
}

void PropDlg::Refresh()
{
    if (!m_rows)
        return;
    const size_t n = std::min(m_rows->size(), children.size());
    for (size_t i = 0; i < n; ++i)
        children[i]->SetText((*m_rows)[i].value, true, false);
}

void PropDlg::SetSelection(const std::vector<Object*>& selection)
{
    std::vector<ObjectHandle> handles;
    for (Object* object : selection)
        if (object)
            handles.push_back(object->Handle());
    // A change still being dragged belongs to the objects it started on.
    if (handles != m_selection)
        FinishPendingChange();
    // Replaced only after FinishPendingChange, which ends the edit on the objects that m_selection
    // names. The controls are not rebuilt, so the new selection must give the same rows.
    m_selection = std::move(handles);
    m_hasSelection = true;
    GatherProps();
    Refresh();
    Layout();
    UpdateWindow();
}

// Commits the command before ending the edit, the same order as a final report in OnControl. Does
// nothing when neither is open.
void PropDlg::FinishPendingChange()
{
    if (m_pending) {
        TheDesignHost().DoCommand(std::move(m_pending));
    }
    if (m_editing) {
        m_editing = false;
        for (Object* object : Selection())
            object->EndEdit();
    }
}

// A slider drag reporting "1", "2" and a final "2" begins the edit and makes the command on the
// first call, applies each interim text with Do, and commits once on the last, giving one undo
// step. A single final report skips BeginEdit and EndEdit and commits a new command directly.
void PropDlg::OnControl(int childId, const std::wstring& text, bool isFinal)
{
    if (m_building || !m_rows || m_rows->empty())
        return;
    Prop* row = m_rows->Find(childId);
    // An unchanged text is ignored unless a command is pending: the final report of a drag may
    // repeat the last text and must still commit it.
    if (row && row->value == text && !m_pending)
        return;
    if (row)
        row->value = text;
    if (!m_defaults) {
        const std::vector<Object*> selection = Selection();
        if (!isFinal && !m_editing) {
            for (Object* object : selection)
                object->BeginEdit();
            m_editing = true;
        }
        // The command takes its objects when the drag starts; later reports only change its text.
        // A final report must come from the control that started it.
        if (!m_pending)
            m_pending = std::make_unique<SetPropCmd>(TheDesignHost().OpenDesign(), selection, childId);
        else if (isFinal && m_pending->PropertyId() != childId)
            TheUiHost().FatalError(L"A control forget to call PropDlg::OnControl() with final set to 1");
        m_pending->SetNewText(text);
        if (isFinal) {
            TheDesignHost().DoCommand(std::move(m_pending));
            if (m_editing) {
                m_editing = false;
                // Asks for the objects again after the command has run, so one that is gone by now
                // is skipped.
                for (Object* object : Selection())
                    object->EndEdit();
            }
        } else {
            m_pending->Do();
        }
    }
    Refresh();
    if (m_layoutNeeded)
        Layout();
    // Holds only in the middle of a drag, since a final report has cleared m_editing above.
    if (m_editing)
        if (Scene* scene = TheDesignHost().OpenDesign())
            scene->SetModifiedNow();
}

// Both ends of the range are included and ids without a control are skipped. Nothing is moved
// here; true tells the caller that a new layout is due.
bool PropDlg::ShowControls(bool show, int firstId, int lastId)
{
    bool changed = false;
    for (int id = firstId; id <= lastId; ++id) {
        UIControl* control = FindControl(id);
        if (!control || control->hidden == !show)
            continue;
        if (show && control->keepHidden)
            continue;
        control->hidden = !show;
        if (Wnd* wnd = control->GetWnd())
            wnd->ShowWindow(show);
        changed = true;
    }
    return changed;
}

void PropDlg::EnableControls(bool enable, int firstId, int lastId)
{
    for (int id = firstId; id <= lastId; ++id)
        if (UIControl* control = FindControl(id); control && control->IsEnabled() != enable)
            control->Enable(enable);
}

// Any other state disables the range: asked for state 0, a mixed box (2) turns it off. Without
// such a check box the range is left alone.
bool PropDlg::EnableIfChecked(int controlId, int firstId, int lastId, int state)
{
    auto* box = dynamic_cast<UICheckbox*>(FindControl(controlId));
    if (!box)
        return false;
    const bool match = box->box.state == state;
    EnableControls(match, firstId, lastId);
    return match;
}

UIControl* PropDlg::FindControl(int id)
{
    for (UIControl* control : children)
        if (control->id == id)
            return control;
    return nullptr;
}

// Changes the control and its row together, so the next Refresh does not bring the old text back.
// No command is made, so the objects are not touched.
void PropDlg::SetPropValue(int id, const std::wstring& text)
{
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]->id == id) {
            children[i]->SetText(text, true, false);
            if (m_rows && i < m_rows->size())
                (*m_rows)[i].value = text;
            return;
        }
}

// Works in two passes: the first adds up the heights to decide on the scroll bar, the second
// places the title and the groups in the width that remains. Every way out after the counter is
// raised must lower it again, or no panel would be laid out any more.
void PropDlg::Layout()
{
    if (g_layoutNesting)
        return;
    ++g_layoutNesting;
    const int scrollWidth = ScrollBar::Thickness();
    const bool barShown = m_scrollBar && m_scrollBar->IsShown();
    const Rect client = GetClientRect();
    const int clientWidth = client.Width() - (barShown ? scrollWidth : 0);
    const int clientHeight = client.Height();
    if (children.empty()) {
        if (m_scrollBar)
            m_scrollBar->Show(false);
        m_layoutNeeded = false;
        --g_layoutNesting;
        return;
    }
    const int ux = BaseUnitX();
    const int uy = BaseUnitY();
    UIControl* title = children.front()->IsGroup() ? nullptr : children.front();
    // Adds the bar's width back, so the total is measured at the full client width whether or not
    // the bar is showing. Otherwise showing the bar could change the very height that decides on
    // it.
    const int measureWidth = clientWidth + (barShown ? scrollWidth : 0);
    int content = (title ? title->Measure(measureWidth).height : 0) + 2 * uy / 8;
    for (UIControl* control : children)
        if (control->IsGroup() && !control->hidden)
            content += control->Measure(measureWidth).height + 6 * uy / 8;
    m_contentHeight = content;
    m_scrollMax = std::max(0, content - clientHeight);
    const bool showBar = m_scrollMax > 0;
    // Content can shrink, for example when rows are hidden: with 900 pixels of content in 600 the
    // maximum is 300, and a position of 350 is pulled back to it.
    m_scrollPos = std::clamp(m_scrollPos, 0, m_scrollMax);
    if (m_scrollBar) {
        m_scrollBar->Show(showBar);
        m_scrollBar->SetScrollInfo(0, content, clientHeight, m_scrollPos, false);
        if (showBar && m_scrollBar->HasWindow())
            m_scrollBar->MoveWindow({client.right - scrollWidth, 0, client.right, client.bottom}, false);
    }
    const int visibleWidth = client.Width() - (showBar ? scrollWidth : 0);
    // Below this minimum the rows keep their width and run past the panel's right edge instead of
    // being squeezed.
    const int width = std::max(visibleWidth, 180 * ux / 4 + scrollWidth);
    // Scrolled content starts above the window: with a base unit of 16 and a position of 100, y
    // begins at 4 - 100 = -96.
    int y = 2 * uy / 8 - m_scrollPos;
    if (title) {
        const int h = title->Measure(width).height;
        if (Wnd* wnd = title->GetWnd())
            wnd->MoveWindow({2, 1 - m_scrollPos, 2 + width - 3, 1 - m_scrollPos + h}, false);
        y += h;
    }
    // With a base unit of 8 a width of 400 leaves 400 - 12 - 16 - 1 = 371 pixels for a group.
    const int inner = width - 2 * (3 * ux / 4) - 8 * ux / 4 - 1;
    for (UIControl* control : children) {
        if (!control->IsGroup() || control->hidden)
            continue;
        auto* group = static_cast<UIGroup*>(control);
        const UiExtent e = group->Measure(inner);
        // Groups start where the strip tested by InGrip ends, which keeps the left edge free for
        // resizing.
        group->MoveWindow({8 * ux / 4, y, 8 * ux / 4 + e.width, y + e.height}, false);
        group->LayoutRows();
        y += e.height + 6 * uy / 8;
    }
    m_layoutNeeded = false;
    Invalidate();
    --g_layoutNesting;
}

// Clamps the position, so callers may pass one beyond either end.
void PropDlg::ApplyScroll(int position)
{
    position = std::clamp(position, 0, m_scrollMax);
    if (position == m_scrollPos)
        return;
    m_scrollPos = position;
    Layout();
    UpdateWindow();
    if (m_scrollBar)
        m_scrollBar->SetScrollPos(m_scrollPos, true);
}

// Goes by where the mouse is, not by the focus; false means the notches were not used here.
bool PropDlg::ScrollByWheel(int notches)
{
    if (!HasWindow())
        return false;
    const Point cursor = ScreenToClient(GetCursorPos());
    const Rect rect = GetClientRect();
    if (cursor.x < rect.left || cursor.x >= rect.right || cursor.y < rect.top || cursor.y >= rect.bottom)
        return false;
    // Positive notches scroll up, 12 eighths of a base unit each: at a unit of 16, two notches
    // move from 100 to 52.
    ApplyScroll(m_scrollPos - notches * (12 * BaseUnitY() / 8));
    return true;
}

intptr_t PropDlg::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    // The low word of wParam is the scroll code and the high word the thumb position.
    if (msg == ScrollBar::kVScrollMessage) {
        const unsigned code = wParam & 0xFFFF;
        const int thumb = static_cast<int>((wParam >> 16) & 0xFFFF);
        switch (code) {
        case ScrollBar::kLineUp: ApplyScroll(m_scrollPos - 5); break;
        case ScrollBar::kLineDown: ApplyScroll(m_scrollPos + 5); break;
        case ScrollBar::kPageUp: ApplyScroll(m_scrollPos - 50); break;
        case ScrollBar::kPageDown: ApplyScroll(m_scrollPos + 50); break;
        case ScrollBar::kThumbPosition:
        case ScrollBar::kThumbTrack: ApplyScroll(thumb); break;
        default: break;
        }
        return 0;
    }
    return Wnd::OnMessage(msg, wParam, lParam);
}

// Example with unit 8, a 17 pixel bar and 96 dpi: from width 400, a drag from x 1000 to 980 asks
// for 420. The limits are 3 and 1983, the default is 440 - 17 = 423, and 420 lies within the 24
// pixel snap distance, so the result is 423.
int PropDlg::DragWidth(int startWidth, int startX, int currentX, int unitX, int scrollBarWidth, int dpi)
{
    int width = startWidth + (startX - currentX);
    width = std::clamp(width, 10 * unitX / 4 - scrollBarWidth, 1000 * unitX / 4 - scrollBarWidth);
    const int snapTo = kDefaultWidth * unitX / 4 - scrollBarWidth;
    if (std::abs(width - snapTo) < (dpi * 24 + 95) / 96)
        width = snapTo;
    return width;
}

bool PropDlg::InGrip(Point point) const
{
    return point.x >= 0 && point.x < 8 * BaseUnitX() / 4;
}

void PropDlg::OnLButtonDown(unsigned /*flags*/, Point point)
{
    if (!InGrip(point))
        return;
    SetCapture();
    m_resizing = true;
    // Kept in screen coordinates, because the panel's left edge moves during the drag and client
    // coordinates would move with it.
    m_dragStartX = ClientToScreen(point).x;
    m_dragStartWidth = GetClientRect().Width();
}

void PropDlg::OnMouseMove(unsigned /*flags*/, Point point)
{
    if (!m_resizing)
        return;
    // Without the capture the button's release may never arrive here, so the drag ends now.
    if (GetCapture() != this) {
        EndDrag();
        return;
    }
    const int x = ClientToScreen(point).x;
    if (std::abs(m_dragStartX - x) < 2)
        return;
    // Guards the division below against a base unit of 0.
    const int ux = std::max(1, BaseUnitX());
    const int width = DragWidth(m_dragStartWidth, m_dragStartX, x, ux, ScrollBar::Thickness(), ScreenDpi());
    // Kept in quarter base units rather than pixels: 423 pixels at a unit of 8 give 1692 / 8 =
    // 211, with the fraction dropped.
    const int stored = std::clamp(4 * width / ux, 10, 1000);
    if (Settings* settings = Settings::Current())
        settings->PropDlgWidth = stored;
    TheUiHost().WriteProfileInt("Settings", "PropDlgWidth", stored);
    TheUiHost().LayoutMainFrame();
}

void PropDlg::OnLButtonUp(unsigned /*flags*/, Point /*point*/)
{
    EndDrag();
}

// The capture has already gone to another window or to none, so only the flag is cleared.
void PropDlg::OnCaptureChanged(Wnd* newCapture)
{
    if (newCapture != this)
        m_resizing = false;
}

void PropDlg::EndDrag()
{
    if (!m_resizing)
        return;
    // Cleared before the release, which itself reports a capture change.
    m_resizing = false;
    if (GetCapture() == this)
        ReleaseCapture();
}

bool PropDlg::OnSetCursor()
{
    // Made on first use and shared by all panels. During a drag it stays in use even when the
    // mouse has left the grip strip.
    static std::unique_ptr<Cursor> sizeCursor;
    if (!m_resizing && !InGrip(ScreenToClient(GetCursorPos())))
        return false;
    if (!sizeCursor)
        sizeCursor = Cursor::System(Cursor::Shape::SizeWE);
    SetCursor(sizeCursor.get());
    return true;
}

bool PropDlg::OnMouseWheel(unsigned /*flags*/, int delta, Point /*point*/)
{
    // The wheel reaches the view's listeners, which offer its notches to the panel in turn.
    return TheUiHost().ViewWheel(delta);
}

bool PropDlg::OnKeyDown(int key)
{
    return TheUiHost().KeyToView(key);
}

void PropDlg::OnSize(int cx, int /*cy*/)
{
    // A width below 2 leaves no room for rows, so they keep their places until the panel is
    // widened.
    if (cx >= 2)
        Layout();
}

void PropDlg::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    dc.FillRect(client, UiColors().BackColor);
    // The grip: two short ridges centred on one base unit from the left edge.
    const int ux = BaseUnitX();
    const int height = ScalePx(27);
    const int top = (client.Height() - height) / 2;
    for (int i = 0; i < 2; ++i) {
        const int x = ux - ScalePx(2) + i * ScalePx(2);
        dc.FillRect({x, top, x + 1, top + height}, UiColors().DivLineColor);
    }
}
