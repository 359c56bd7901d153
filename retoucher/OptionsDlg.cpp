/*
 * Shows the floating option panels of the tools and keeps their fields in step with
 * EditorSettings. A panel's OnInitDialog stacks its rows from the stored settings; a change then
 * arrives in OnCommand or OnMessage, which updates the field and calls Exchange to write the
 * values back. Exchange finds fields by the order in which they were added, so the two methods
 * must be changed together. The shared base also handles dragging, during which a panel sticks to
 * the view's edges, and closing.
 */
#include "retoucher/OptionsDlg.h"

#include "retoucher/App.h"
#include "retoucher/AppWin.h"
#include "retoucher/CloneTool.h"
#include "retoucher/DrawTool.h"
#include "retoucher/EditorSettings.h"
#include "retoucher/EraseTool.h"
#include "retoucher/FillTool.h"
#include "retoucher/IconStrips.h"
#include "retoucher/PasteTool.h"
#include "retoucher/Scene.h"
#include "retoucher/SelectPolyTool.h"
#include "retoucher/SelectRectTool.h"
#include "retoucher/SelectSimilarTool.h"
#include "retoucher/View.h"

#include "platform/profile/ProfileFile.h"
#include "platform/window/ColorDialog.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowOps.h"
#include "ui/UiTheme.h"

#include <algorithm>

namespace retoucher {

namespace {

constexpr int kPanelWidth = 224;
// The largest gap in pixels that still snaps: an edge 15 away from the view's edge sticks, one 16
// away does not.
constexpr int kSnapDistance = 15;

// Callers take null to mean that there is nothing to write to. The OnInitDialog methods read
// CurrentOrDefaults instead, so they have values to show either way.
EditorSettings* PanelSettings()
{
    return EditorSettings::Current();
}


} // namespace

// The height passed in is that of the rows alone; the caption strip is added here.
OptionsDlg::OptionsDlg(int width, int height, std::wstring caption, int helpTopic)
    : BaseDialog(width, height + kCaptionHeight, std::move(caption))
{
    SetHelpTopic(helpTopic);
}

OptionsDlg::~OptionsDlg() = default;

bool OptionsDlg::CreatePanel()
{
    // A window manager moves framed windows itself and tells nobody where it is taking them: the
    // panel has no frame and is dragged by its own caption, so that it can snap on the way.
    View* view = View::Current();
    return CreateModeless(view, kWndOwnCaption);
}

// A square at the right end of the caption, shared by hit testing and painting so that the two
// agree. Before the window exists it is measured from the dialog's own width.
Rect OptionsDlg::CloseBoxRect() const
{
    const int w = HasWindow() ? GetClientRect().Width() : DialogWidth();
    return {w - kCaptionHeight, 0, w, kCaptionHeight};
}

// The close box is left out, so that a press on it does not count as the start of a drag.
bool OptionsDlg::OnHitCaption(Point point)
{
    return point.y >= 0 && point.y < kCaptionHeight && !CloseBoxRect().Contains(point);
}

void OptionsDlg::OnLButtonDown(unsigned flags, Point point)
{
    if (CloseBoxRect().Contains(point)) {
        // OnCancel asks the main window to destroy this panel, so nothing of the object is used
        // after it.
        OnCancel();
        return;
    }
    BaseDialog::OnLButtonDown(flags, point);
}

void OptionsDlg::OnPaint(DrawContext& dc)
{
    // The base paints first; the caption, border and close box are drawn over its result.
    BaseDialog::OnPaint(dc);
    const Rect client = GetClientRect();
    const UiThemeColors& colors = UiColors();
    dc.FillRect({0, 0, client.right, kCaptionHeight}, colors.MainTabBackColor);
    dc.Line(0, kCaptionHeight - 1, client.right, kCaptionHeight - 1, colors.DivLineColor);
    dc.FrameRect(client, colors.EditBorderColor);
    dc.SetTextColor(colors.MainTabDownTextColor);
    Rect title{8, 0, client.right - kCaptionHeight, kCaptionHeight};
    dc.DrawText(GetWindowText(), title, kTextVCenter | kTextSingleLine | kTextEndEllipsis);
    // The close box: a cross in the caption's right square.
    const Rect box = CloseBoxRect().Deflated(7, 7);
    dc.Line(box.left, box.top, box.right, box.bottom, colors.MainTabDownTextColor, 2);
    dc.Line(box.right, box.top, box.left, box.bottom, colors.MainTabDownTextColor, 2);
}

// The view's client area in screen coordinates, the same ones the panel's window rectangle uses.
// Empty without a view window, which Dock takes as a reason to do nothing.
Rect OptionsDlg::ViewScreenRect()
{
    View* view = View::Current();
    if (!view || !view->HasWindow())
        return {};
    const Rect client = view->GetClientRect();
    const Point topLeft = view->ClientToScreen({client.left, client.top});
    return {topLeft.x, topLeft.y, topLeft.x + client.Width(), topLeft.y + client.Height()};
}

void OptionsDlg::ShowHelp()
{
    if (AppWin* win = AppWin::Current(); win && HelpTopic())
        win->ShowContextHelp(HelpTopic());
}

// The flags are 1 left, 2 top, 4 right and 8 bottom; left wins over right and top over bottom. The
// size is kept and an axis without a flag stays put. A panel 224 wide with flags 6 in a view from
// 100 to 900 gets left = 676 and the view's top.
Rect OptionsDlg::SnapToView(const Rect& panel, const Rect& view, int flags)
{
    Rect r = panel;
    const int w = panel.Width(), h = panel.Height();
    if (flags & 1)
        r.left = view.left;
    else if (flags & 4)
        r.left = view.right - w;
    if (flags & 2)
        r.top = view.top;
    else if (flags & 8)
        r.top = view.bottom - h;
    r.right = r.left + w;
    r.bottom = r.top + h;
    return r;
}

// Chooses at most one edge per axis, in the bits that SnapToView takes. A panel at (110, 60) over
// a view starting at (100, 50) is within reach of both edges and gives 1 | 2 = 3.
int OptionsDlg::DockFlags(const Rect& panel, const Rect& view)
{
    // A panel lying wholly beside the view does not snap, however near its edge is; merely
    // touching is not overlap.
    const bool overlaps =
        panel.left < view.right && panel.right > view.left && panel.top < view.bottom && panel.bottom > view.top;
    if (!overlaps)
        return 0;
    int flags = 0;
    if (std::abs(panel.left - view.left) <= kSnapDistance)
        flags |= 1;
    else if (std::abs(panel.right - view.right) <= kSnapDistance)
        flags |= 4;
    if (std::abs(panel.top - view.top) <= kSnapDistance)
        flags |= 2;
    else if (std::abs(panel.bottom - view.bottom) <= kSnapDistance)
        flags |= 8;
    return flags;
}

Rect OptionsDlg::OnMoving(Point proposed, const Rect& desktop, const Rect& view)
{
    // A panel closed during the drag (its window gone, or no longer the main window's panel)
    // goes nowhere and leaves the dock position alone.
    const AppWin* win = AppWin::Current();
    if (!HasWindow() || (win && win->OptionsPanel() != this)) {
        const Rect window = HasWindow() ? GetWindowRect() : Rect{0, 0, DialogWidth(), DialogHeight()};
        return window.Offset(proposed.x - window.left, proposed.y - window.top);
    }
    if (!m_moving) {
        // The first step has no earlier rectangle to measure from, so the proposal itself becomes
        // the free position.
        m_free = proposed;
        m_moving = true;
    } else {
        // The free position follows the pointer even while the panel sticks to an edge.
        m_free.x += proposed.x - m_lastProposed.x;
        m_free.y += proposed.y - m_lastProposed.y;
    }
    const Rect window = GetWindowRect();
    const int w = window.Width(), h = window.Height();
    // The lower limit is applied last, so a panel larger than the desktop keeps its left and top
    // edges, and with them its caption, on the screen.
    m_free.x = std::max(desktop.left, std::min(m_free.x, desktop.right - w));
    m_free.y = std::max(desktop.top, std::min(m_free.y, desktop.bottom - h));
    Rect r{m_free.x, m_free.y, m_free.x + w, m_free.y + h};
    const int flags = DockFlags(r, view);
    if (flags)
        r = SnapToView(r, view, flags);
    // The returned place is remembered, not the free one, since the next proposal is taken to
    // start from it. With the view's left at 100, a free x of 110 returns 100; a proposal of 110
    // then adds 10, and the free x of 120 is past the snap distance, so the panel comes loose.
    m_lastProposed = {r.left, r.top};
    // Stored at each step, 0 for undocked included, so the last step of a drag decides. Without a
    // profile the value is kept in the settings object alone.
    if (EditorSettings* settings = PanelSettings()) {
        App* app = App::Get();
        if (app && app->Profile())
            settings->SetOptionsDockPos(*app->Profile(), flags);
        else
            settings->OptionsDockPos = flags;
    }
    return r;
}

// Puts the panel back on the edges of a stored dock position, using the view's present size. Flags
// of 0 change nothing, because the snapped rectangle then equals the window's.
void OptionsDlg::Dock(int flags)
{
    const Rect viewRect = ViewScreenRect();
    if (!HasWindow() || viewRect.IsEmpty())
        return;
    const Rect window = GetWindowRect();
    const Rect snapped = SnapToView(window, viewRect, flags);
    if (snapped != window)
        MoveWindow(snapped);
}

void OptionsDlg::OnCancel()
{
    // Closing a panel turns the panels off until Show Options turns them on again.
    if (EditorSettings* settings = PanelSettings())
        settings->showOptions = false;
    if (AppWin* win = AppWin::Current()) {
        // This panel may be gone after the call, so only win is used from here on.
        win->DestroyOptionsPanel();
        win->UpdateUi();
    }
}

bool OptionsDlg::OnKeyDown(int key)
{
    if (key == VK_F1) {
        ShowHelp();
        return true;
    }
    return BaseDialog::OnKeyDown(key);
}

// Matches the id against the panel's own fields before the base sees it. Each branch that takes in
// a new value ends in Exchange, which is how a change reaches the settings.
bool OptionsDlg::OnCommand(int id, int code)
{
    if (id == BaseDialog::kHelpId) {
        ShowHelp();
        return true;
    }
    for (auto& field : m_values)
        if (field->IsEdit(id)) {
            // Typing alone changes nothing: the text is taken when the box loses the focus, so the
            // 2 of a half-typed 200 never becomes the size. Other notifications of the box are
            // swallowed.
            if (code == EN_KILLFOCUS) {
                field->FromEdit();
                Exchange();
            }
            return true;
        }
    for (auto& check : m_checks)
        if (check->GetDlgCtrlID() == id) {
            Exchange();
            return true;
        }
    if (m_hasColor && id == 3003) {
        // The dialog works on copies. When it is cancelled both are dropped, and Exchange below
        // writes the old colour again. Without settings the custom colours start out black.
        uint32_t custom[16] = {};
        EditorSettings* settings = PanelSettings();
        if (settings)
            std::copy(std::begin(settings->CustomColors), std::end(settings->CustomColors), custom);
        uint32_t color = m_color;
        if (ChooseColorDialog(this, color, custom)) {
            m_color = color;
            m_swatch.SetColor(m_color);
            App* app = App::Get();
            if (settings && app && app->Profile())
                settings->SetCustomColors(*app->Profile(), custom);
        }
        Exchange();
        return true;
    }
    if (m_hasColor && id == 3015) {
        // A command that arrives while picking is still on is swallowed; the colour is taken over
        // once picking has ended.
        if (!m_picker.picking) {
            m_color = m_picker.color;
            m_swatch.SetColor(m_color);
            Exchange();
        }
        return true;
    }
    return BaseDialog::OnCommand(id, code);
}

intptr_t OptionsDlg::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == WM_MOVING && lParam) {
        Rect& proposed = *reinterpret_cast<Rect*>(lParam);
        // The rectangle is the sender's and is changed in place, which is how the snapped position
        // takes effect; returning 1 reports the message as handled.
        proposed = OnMoving({proposed.left, proposed.top}, VirtualScreenRect(), ViewScreenRect());
        return 1;
    }
    if (msg == WM_EXITSIZEMOVE) {
        EndMove();
        return 0;
    }
    if (msg == WM_HSCROLL) {
        // The high word is read as the slider's control id, where Windows itself would carry a
        // thumb position. An id that no field knows goes on to the base.
        const int id = int(wParam >> 16);
        for (auto& field : m_values)
            if (field->IsSlider(id)) {
                field->FromSlider();
                Exchange();
                return 0;
            }
    }
    return BaseDialog::OnMessage(msg, wParam, lParam);
}

// Returns the row's top and moves the next row down by the height, so rows stand in the order of
// the Add calls. After AddColor, which takes 28, the next row starts 28 pixels lower.
int OptionsDlg::NextRow(int height)
{
    const int y = m_y;
    m_y += height;
    return y;
}

// The field's place in m_values is its index in Exchange, so a new field put before others shifts
// theirs. The returned reference stays valid when more are added, as the vector holds pointers.
ValueField& OptionsDlg::AddValue(const wchar_t* label, int sliderId, int editId, int min, int max, int value)
{
    const int y = NextRow();
    auto text = std::make_unique<Static>();
    text->Create(this, Rect{8, y + 3, 72, y + 21}, -1, label);
    m_labels.push_back(std::move(text));
    auto field = std::make_unique<ValueField>();
    field->Create(this, Rect{74, y, 170, y + 22}, Rect{174, y + 1, kPanelWidth - 8, y + 21}, sliderId, editId, min,
                  max, value);
    m_values.push_back(std::move(field));
    return *m_values.back();
}

Checkbox& OptionsDlg::AddCheck(int id, const wchar_t* text, bool on)
{
    const int y = NextRow(22);
    auto check = std::make_unique<Checkbox>();
    check->Create(this, Rect{8, y, kPanelWidth - 8, y + 18}, id, text);
    // State 0 is checked and 1 is unchecked, the reverse of the stored settings, where nonzero
    // means on.
    check->state = on ? 0 : 1;
    m_checks.push_back(std::move(check));
    return *m_checks.back();
}

void OptionsDlg::AddColor(uint32_t color)
{
    const int y = NextRow(28);
    auto text = std::make_unique<Static>();
    text->Create(this, Rect{8, y + 4, 72, y + 22}, -1, L"Color:");
    m_labels.push_back(std::move(text));
    m_color = color;
    // Lets OnCommand answer the swatch (3003) and the picker (3015). There is one colour, swatch
    // and picker for each panel, so this is meant to be called once.
    m_hasColor = true;
    m_swatch.Create(this, Rect{74, y, 134, y + 24}, 3003, color);
    m_picker.icon = kPickColorIcon;
    m_picker.Create(this, Rect{140, y, 166, y + 24}, 3015, L"");
}

void OptionsDlg::AddText(const wchar_t* text)
{
    const int y = NextRow(22);
    auto label = std::make_unique<Static>();
    label->Create(this, Rect{8, y, kPanelWidth - 8, y + 18}, -1, text);
    m_labels.push_back(std::move(label));
}

namespace {
// An index with no box reads as unchecked, so Exchange needs no test of its own for the check
// boxes.
bool Checked(const std::vector<std::unique_ptr<Checkbox>>& checks, size_t i)
{
    return i < checks.size() && checks[i]->state == 0;
}
} // namespace

// Draw.

DrawOptionsDlg::DrawOptionsDlg() : OptionsDlg(kPanelWidth, 132, L"Draw Options", 1336) {}

bool DrawOptionsDlg::BelongsToTool(int classId) const { return classId == DrawTool::ClassId; }

// Size becomes value 0 and Softness value 1, the indexes Exchange reads. The base's OnInitDialog
// runs last, when the controls exist.
bool DrawOptionsDlg::OnInitDialog()
{
    const EditorSettings& s = EditorSettings::CurrentOrDefaults();
    AddColor(s.drawColor);
    AddValue(L"Size:", 3028, 3027, 1, 200, s.drawSize);
    AddValue(L"Softness:", 3031, 3030, 0, 100, s.drawSoftness);
    AddCheck(3059, L"Preserve transparency", s.drawPreserveTransparency != 0);
    return OptionsDlg::OnInitDialog();
}

void DrawOptionsDlg::Exchange()
{
    EditorSettings* s = PanelSettings();
    // Until both fields exist nothing is written, not even the colour, so a half-built panel
    // cannot overwrite stored settings.
    if (!s || m_values.size() < 2)
        return;
    s->drawColor = m_color;
    s->drawSize = m_values[0]->value;
    s->drawSoftness = m_values[1]->value;
    s->drawPreserveTransparency = Checked(m_checks, 0) ? 1 : 0;
}

// Erase.

EraseOptionsDlg::EraseOptionsDlg() : OptionsDlg(kPanelWidth, 44, L"Erase Options", 1338) {}

bool EraseOptionsDlg::BelongsToTool(int classId) const { return classId == EraseTool::ClassId; }

bool EraseOptionsDlg::OnInitDialog()
{
    AddValue(L"Size:", 3028, 3027, 1, 200, EditorSettings::CurrentOrDefaults().eraseSize);
    return OptionsDlg::OnInitDialog();
}

void EraseOptionsDlg::Exchange()
{
    // With no field yet, the stored size stays as it is.
    if (EditorSettings* s = PanelSettings(); s && !m_values.empty())
        s->eraseSize = m_values[0]->value;
}

// Fill.

FillOptionsDlg::FillOptionsDlg() : OptionsDlg(kPanelWidth, 100, L"Fill Options", 1337) {}

bool FillOptionsDlg::BelongsToTool(int classId) const { return classId == FillTool::ClassId; }

bool FillOptionsDlg::OnInitDialog()
{
    const EditorSettings& s = EditorSettings::CurrentOrDefaults();
    AddColor(s.fillColor);
    AddValue(L"Tolerance:", 3041, 3042, 0, 255, s.fillTolerance);
    AddCheck(3043, L"Fill contiguous pixels only", s.fillContiguous != 0);
    return OptionsDlg::OnInitDialog();
}

// Color, tolerance and the contiguous flag are written together, whichever of them changed.
void FillOptionsDlg::Exchange()
{
    EditorSettings* s = PanelSettings();
    if (!s || m_values.empty())
        return;
    s->fillColor = m_color;
    s->fillTolerance = m_values[0]->value;
    s->fillContiguous = Checked(m_checks, 0) ? 1 : 0;
}

// Clone.

CloneOptionsDlg::CloneOptionsDlg() : OptionsDlg(kPanelWidth, 124, L"Clone Options", 1339) {}

bool CloneOptionsDlg::BelongsToTool(int classId) const { return classId == CloneTool::ClassId; }

bool CloneOptionsDlg::OnInitDialog()
{
    const EditorSettings& s = EditorSettings::CurrentOrDefaults();
    AddValue(L"Size:", 3028, 3027, 1, 200, s.cloneSize);
    AddValue(L"Softness:", 3031, 3030, 0, 100, s.cloneSoftness);
    AddCheck(3059, L"Preserve transparency", s.clonePreserveTransparency != 0);
    // A hint only: it joins the labels, not the values, and so does not shift the indexes Exchange
    // uses.
    AddText(L"Right-click to set clone source.");
    return OptionsDlg::OnInitDialog();
}

void CloneOptionsDlg::Exchange()
{
    EditorSettings* s = PanelSettings();
    if (!s || m_values.size() < 2)
        return;
    s->cloneSize = m_values[0]->value;
    s->cloneSoftness = m_values[1]->value;
    s->clonePreserveTransparency = Checked(m_checks, 0) ? 1 : 0;
}

// Selection.

namespace {
// Toggle ids in the order of their pictures 1, 2, 3, with the mode each sets.
constexpr struct
{
    int id;
    // The mode is not the row's index: row 0 sets 2 (replace), row 1 sets 0 (add) and row 2 sets 1
    // (subtract).
    int mode;
    const wchar_t* label;
} kModeToggles[3] = {{3020, 2, L"Replace current selection"},
                     {3018, 0, L"Add to current selection"},
                     {3019, 1, L"Subtract from current selection"}};
} // namespace

SelectOptionsDlg::SelectOptionsDlg() : SelectOptionsDlg(kPanelWidth, 96, L"Selection Options", 1322) {}

SelectOptionsDlg::SelectOptionsDlg(int width, int height, std::wstring caption, int helpTopic)
    : OptionsDlg(width, height, std::move(caption), helpTopic)
{
}

// One panel serves four selection tools, so changing between them needs no other set of options.
bool SelectOptionsDlg::BelongsToTool(int classId) const
{
    return classId == SelectRectTool::ClassId || classId == SelectEllipseTool::ClassId ||
           classId == SelectPolyTool::ClassId || classId == SelectFreehandTool::ClassId;
}

// Since several tools share the panel, the topic is the current tool's; 1322 stands in when there
// is no tool.
void SelectOptionsDlg::ShowHelp()
{
    const Scene* scene = Scene::Current();
    const int topic = scene && scene->currentTool ? scene->currentTool->GetHelpId() : 1322;
    if (AppWin* win = AppWin::Current())
        win->ShowContextHelp(topic);
}

// Kept apart from OnInitDialog so that the similar-colours panel can put its own rows below the
// toggles.
void SelectOptionsDlg::AddToggles()
{
    for (size_t i = 0; i < 3; ++i) {
        const int y = NextRow(28);
        m_toggles[i].icon = int(i) + 1;
        m_toggles[i].Create(this, Rect{8, y, 34, y + 24}, kModeToggles[i].id, L"");
        auto label = std::make_unique<Static>();
        label->Create(this, Rect{40, y + 4, kPanelWidth - 8, y + 22}, -1, kModeToggles[i].label);
        m_labels.push_back(std::move(label));
    }
    RefreshToggles();
}

bool SelectOptionsDlg::OnInitDialog()
{
    AddToggles();
    return OptionsDlg::OnInitDialog();
}

// Sets all three toggles from the stored mode, so exactly one that has a window can match. Without
// settings, replace (2) is shown.
void SelectOptionsDlg::RefreshToggles()
{
    const int mode = PanelSettings() ? PanelSettings()->selectionMode : 2;
    for (size_t i = 0; i < 3; ++i)
        if (m_toggles[i].HasWindow())
            m_toggles[i].SetChecked(kModeToggles[i].mode == mode);
}

// OnCommand has already stored the mode, so only the display is brought up to date.
void SelectOptionsDlg::Exchange()
{
    RefreshToggles();
}

bool SelectOptionsDlg::OnCommand(int id, int code)
{
    // The toggles are tried first; other ids, such as those of the tolerance field, go on to the
    // shared handling.
    for (const auto& toggle : kModeToggles)
        if (toggle.id == id) {
            if (EditorSettings* s = PanelSettings())
                s->selectionMode = toggle.mode;
            RefreshToggles();
            return true;
        }
    return OptionsDlg::OnCommand(id, code);
}

SelectSimilarOptionsDlg::SelectSimilarOptionsDlg()
    : SelectOptionsDlg(kPanelWidth, 148, L"Select Similar Colors Options", 1326)
{
}

bool SelectSimilarOptionsDlg::BelongsToTool(int classId) const { return classId == SelectSimilarTool::ClassId; }

bool SelectSimilarOptionsDlg::OnInitDialog()
{
    AddToggles();
    const EditorSettings& s = EditorSettings::CurrentOrDefaults();
    AddValue(L"Tolerance:", 3041, 3042, 0, 255, s.similarTolerance);
    AddCheck(3043, L"Select contiguous pixels only", s.similarContiguous != 0);
    // Calls OptionsDlg directly, because SelectOptionsDlg's version would add the toggles a second
    // time.
    return OptionsDlg::OnInitDialog();
}

void SelectSimilarOptionsDlg::Exchange()
{
    if (EditorSettings* s = PanelSettings(); s && !m_values.empty()) {
        s->similarTolerance = m_values[0]->value;
        s->similarContiguous = Checked(m_checks, 0) ? 1 : 0;
    }
    // Runs even when nothing could be written, so the toggles still show the mode.
    RefreshToggles();
}

// Paste.

PasteOptionsDlg::PasteOptionsDlg() : OptionsDlg(kPanelWidth, 110, L"Paste Picture", 1328) {}

bool PasteOptionsDlg::BelongsToTool(int classId) const { return classId == PasteTool::ClassId; }

bool PasteOptionsDlg::OnInitDialog()
{
    const int y = NextRow(56);
    auto text = std::make_unique<Static>();
    // Three lines of the panel's width: on one it was cut after "Cl".
    text->wrap = true;
    text->Create(this, Rect{8, y, kPanelWidth - 8, y + 52}, -1,
                 L"Move and/or size the picture as needed. Click Apply when finished, or Cancel to discard "
                 L"changes.");
    m_labels.push_back(std::move(text));
    const int buttons = NextRow(30);
    // Ids 1 and 2 are the standard OK and Cancel ids. In a panel 224 wide, Apply spans 48 to 128
    // and Cancel 136 to 216.
    m_apply.Create(this, Rect{kPanelWidth - 176, buttons, kPanelWidth - 96, buttons + 24}, 1, L"Apply");
    m_cancel.Create(this, Rect{kPanelWidth - 88, buttons, kPanelWidth - 8, buttons + 24}, 2, L"Cancel");
    return OptionsDlg::OnInitDialog();
}

void PasteOptionsDlg::OnOK()
{
    Scene* scene = Scene::Current();
    if (auto* paste = scene ? dynamic_cast<PasteTool*>(scene->currentTool) : nullptr) {
        // The tool is changed only when Apply succeeds; otherwise the paste stays current and can
        // be tried again or cancelled.
        if (paste->Apply())
            scene->SetTool(SelectRectTool::ClassId);
    }
}

// Ends the paste instead of closing the panel as the base does: showOptions is left alone, so the
// options stay on for the rectangle tool chosen here. When the current tool is not a paste,
// nothing happens.
void PasteOptionsDlg::OnCancel()
{
    Scene* scene = Scene::Current();
    if (auto* paste = scene ? dynamic_cast<PasteTool*>(scene->currentTool) : nullptr) {
        paste->Cancel();
        scene->SetTool(SelectRectTool::ClassId);
    }
}

} // namespace retoucher
