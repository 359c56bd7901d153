/*
 * Builds a fixed-layout modal dialog from constant tables and moves values between its controls
 * and a settings object owned by the caller. OnInitDialog creates the controls by pairing each
 * member array with its table by index, and DoDataExchange then carries values in either
 * direction. OnCommand reads the controls into the settings before acting on a click that depends
 * on them, and writes them back when the settings change the marks. Leaving an edit field goes a
 * narrower way that touches that one field.
 */
#include "ui/SnapSettingsWindow.h"

#include "platform/window/ColorDialog.h"
#include "platform/window/MessageBox.h"
#include "shape/SnapSettings.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

#include <string>

namespace {

using Id = SnapSettings::ControlId;

// One row of the layout: the rectangle is left, top, right, bottom, so {20, 26, 200, 44} is 180
// wide and 18 high.
struct SnapControlPlace
{
    int id;
    const wchar_t* text;
    Rect rect;
};

// The check boxes; the ten after "Enable Snaps" are greyed while snapping is off.
constexpr SnapControlPlace kChecks[15] = {
    {Id::kEnableSnaps, L"Enable Snaps", {20, 26, 200, 44}},
    {Id::kGrid, L"Grid", {30, 50, 125, 68}},
    {Id::kPoint, L"Point", {130, 50, 225, 68}},
    {Id::kEdge, L"Edge", {230, 50, 325, 68}},
    {Id::kMidpoint, L"Midpoint", {330, 50, 425, 68}},
    {Id::kCenter, L"Center", {30, 72, 125, 90}},
    {Id::kTangent, L"Tangent", {130, 72, 225, 90}},
    {Id::kExtension, L"Extension", {230, 72, 325, 90}},
    {Id::kPerpendicular, L"Perpendicular", {330, 72, 425, 90}},
    {Id::kShowTips, L"Show tooltips", {30, 96, 200, 114}},
    {Id::kShowAids, L"Show drawing aids", {210, 96, 420, 114}},
    {Id::kEnableAngleSnap, L"Enable Angle Snap", {20, 178, 200, 196}},
    {Id::kShowGrid, L"Show grid", {20, 236, 200, 254}},
    {Id::kDisableGridSnapWhenHidden, L"Disable grid snap when grid is hidden", {20, 258, 420, 276}},
    {Id::kFollowTerrain, L"Follow terrain topology in Perspective view", {20, 280, 420, 298}},
};
// A half-open range of indexes into kChecks, and so into m_checks: rows 1 to 10, from Grid to Show
// drawing aids. DoDataExchange also counts on the eight kinds being rows 1 to 8, so a row added or
// moved there means changing these bounds and that loop.
constexpr int kGreyedFirst = 1;
constexpr int kGreyedEnd = 11;

// The creation loops run to the size of the member arrays, not of the tables, so each table needs
// at least as many rows as its array in the class has elements.
constexpr SnapControlPlace kGroups[3] = {
    {Id::kSnapsGroup, L"Snaps", {10, 8, 430, 150}},
    {Id::kAngleSnapGroup, L"Angle Snap", {10, 158, 430, 210}},
    {Id::kGridGroup, L"Grid", {10, 218, 430, 354}},
};
// The labels can share one id because nothing here looks them up or handles commands from them.
constexpr int kStaticId = -1;
constexpr SnapControlPlace kLabels[6] = {
    {kStaticId, L"Snap tolerance:", {30, 122, 128, 140}},
    {kStaticId, L"pixels", {186, 122, 240, 140}},
    {kStaticId, L"Snap angle:", {220, 178, 300, 196}},
    {kStaticId, L"Grid size:", {20, 304, 100, 322}},
    {kStaticId, L"Major line every:", {200, 304, 310, 322}},
    {kStaticId, L"Grid color:", {20, 328, 100, 346}},
};
// The texts stay empty and are not passed to Create; the edits get their contents through
// DoDataExchange.
constexpr SnapControlPlace kEdits[4] = {
    {Id::kTolerance, L"", {130, 120, 180, 140}},
    {Id::kSnapAngle, L"", {300, 176, 370, 196}},
    {Id::kGridSize, L"", {100, 302, 190, 322}},
    {Id::kMajorLines, L"", {310, 302, 360, 322}},
};
constexpr SnapControlPlace kButtons[5] = {
    {Id::kAll, L"All", {290, 119, 350, 142}},
    {Id::kNone, L"None", {360, 119, 420, 142}},
    {IDOK, L"OK", {180, 364, 260, 387}},
    {IDCANCEL, L"Cancel", {265, 364, 345, 387}},
    {SnapSettingsWindow::kHelpButton, L"Help", {350, 364, 430, 387}},
};
constexpr Rect kSwatch{100, 326, 150, 346};

} // namespace

// Only a reference is kept, so the settings must outlive the dialog. They are written while the
// dialog is open, not just on OK, so a caller that wants the earlier values after Cancel has to
// hold its own copy.
SnapSettingsWindow::SnapSettingsWindow(SnapSettings& settings)
    : Dialog(440, 396, L"Snap and grid settings"), m_settings(settings)
{
}

int SnapSettingsWindow::Run(SnapSettings& settings)
{
    SnapSettingsWindow window(settings);
    return window.DoModal();
}

bool SnapSettingsWindow::OnInitDialog()
{
    SetFont(UiFont());
    SetBackgroundColor(UiColors().BackColor);
    for (size_t i = 0; i < m_groups.size(); ++i)
        m_groups[i].Create(this, kGroups[i].rect, kGroups[i].id, kGroups[i].text);
    for (size_t i = 0; i < m_checks.size(); ++i)
        m_checks[i].Create(this, kChecks[i].rect, kChecks[i].id, kChecks[i].text);
    for (size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i].Create(this, kLabels[i].rect, kLabels[i].id, kLabels[i].text);
    for (size_t i = 0; i < m_edits.size(); ++i)
        m_edits[i].Create(this, kEdits[i].rect, kEdits[i].id);
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i].Create(this, kButtons[i].rect, kButtons[i].id, kButtons[i].text);
    // The stored colour is combined with a full top byte to make it opaque: 0x00336699 is shown as
    // 0xFF336699.
    m_swatch.Create(this, kSwatch, Id::kGridColor, m_settings.gridColor | 0xFF000000u);
    // Comes last so that the base class finds the controls already created.
    return Dialog::OnInitDialog();
}

// Runs for both directions, with dx deciding which: UpdateData(true) reads the controls into the
// settings, UpdateData(false) fills the controls from them. The greying at the end is therefore
// renewed on each exchange.
void SnapSettingsWindow::DoDataExchange(DataExchange& dx)
{
    SnapSettings& s = m_settings;
    ExchangeText(dx, Id::kSnapAngle, s.angleText);
    ExchangeText(dx, Id::kTolerance, s.toleranceText);
    ExchangeText(dx, Id::kGridSize, s.gridSizeText);
    ExchangeText(dx, Id::kMajorLines, s.majorLinesText);
    Checkbox::Exchange(dx, Id::kEnableSnaps, s.enableSnaps);
    // The kind boxes in the window's order, each to its place in the data's kind order.
    constexpr int kKindOf[8] = {0, 6, 1, 5, 7, 2, 3, 4};
    // For i = 1 the box is kChecks[2], Point, and it goes with kinds[6]; for i = 3 it is Midpoint
    // with kinds[5]. The map holds each of 0 to 7 once, so no two boxes share a kind.
    for (int i = 0; i < 8; ++i)
        Checkbox::Exchange(dx, kChecks[1 + i].id, s.kinds[kKindOf[i]]);
    Checkbox::Exchange(dx, Id::kShowTips, s.showTips);
    Checkbox::Exchange(dx, Id::kShowAids, s.showAids);
    Checkbox::Exchange(dx, Id::kEnableAngleSnap, s.enableAngleSnap);
    Checkbox::Exchange(dx, Id::kShowGrid, s.showGrid);
    Checkbox::Exchange(dx, Id::kDisableGridSnapWhenHidden, s.disableGridSnapWhenHidden);
    Checkbox::Exchange(dx, Id::kFollowTerrain, s.followTerrain);
    // Greyed, not cleared: the marks stay and OK stores them.
    for (int i = kGreyedFirst; i < kGreyedEnd; ++i)
        m_checks[i].EnableWindow(s.KindBoxesEnabled());
}

bool SnapSettingsWindow::OnCommand(int id, int code)
{
    // Tested before the id, so a field losing focus never reaches the switch; LeaveField ignores
    // ids that are not in its table.
    if (code == EN_KILLFOCUS) {
        LeaveField(id);
        return true;
    }
    switch (id) {
    case Id::kEnableSnaps:
        // Reading the new tick is enough to grey or free the kind boxes, as the exchange itself
        // ends with that step.
        UpdateData(true);
        return true;
    case Id::kAll:
    case Id::kNone:
        // The other boxes keep what the user set before the click.
        UpdateData(true);
        if (id == Id::kAll)
            m_settings.OnAll();
        else
            m_settings.OnNone();
        // Without this the boxes would still show the old marks, and the next read would put those
        // back over the new settings.
        UpdateData(false);
        return true;
    case Id::kGridColor:
        ChooseGridColor();
        return true;
    case kHelpButton:
        ShowHelp();
        return true;
    default:
        return Dialog::OnCommand(id, code);
    }
}

bool SnapSettingsWindow::PreTranslateMessage(WndMessage& message)
{
    // Caught before the key reaches the focused control, so F1 works from inside an edit field
    // too.
    if (message.kind == WndMessage::Kind::KeyDown && message.key == VK_F1) {
        ShowHelp();
        return true;
    }
    return Dialog::PreTranslateMessage(message);
}

// Reads just the field being left, so half-typed text elsewhere is not picked up. The table joins
// each control to its text and to the settings method that tidies it.
void SnapSettingsWindow::LeaveField(int id)
{
    struct Field
    {
        int id;
        std::wstring SnapSettings::*text;
        void (SnapSettings::*leave)();
    };
    static constexpr Field kFields[4] = {
        {Id::kGridSize, &SnapSettings::gridSizeText, &SnapSettings::LeaveGridSize},
        {Id::kMajorLines, &SnapSettings::majorLinesText, &SnapSettings::LeaveMajorLines},
        {Id::kSnapAngle, &SnapSettings::angleText, &SnapSettings::LeaveSnapAngle},
        {Id::kTolerance, &SnapSettings::toleranceText, &SnapSettings::LeaveTolerance},
    };
    for (const Field& field : kFields) {
        if (field.id != id)
            continue;
        Wnd* edit = GetDlgItem(id);
        if (!edit)
            return;
        // A reference, because the leave method works on the stored text and may rewrite it.
        std::wstring& text = m_settings.*field.text;
        text = edit->GetWindowText();
        (m_settings.*field.leave)();
        // The control is set again only when the tidied text differs from what it shows.
        if (edit->GetWindowText() != text)
            edit->SetWindowText(text);
        return;
    }
}

void SnapSettingsWindow::ChooseGridColor()
{
    uint32_t color = m_settings.gridColor & 0x00FFFFFFu;
    // When the chooser is dismissed, the grid colour, the swatch and the saved custom colours are
    // left as they were.
    if (!ChooseColorDialog(this, color, m_settings.customColors))
        return;
    m_settings.SaveCustomColors();
    m_settings.ChooseColor(color);
    // Taken from the settings again, not from the local, so the swatch shows what ChooseColor
    // stored.
    m_swatch.SetColor(m_settings.gridColor | 0xFF000000u);
}

void SnapSettingsWindow::ShowHelp()
{
    // With no design open, the button and F1 do nothing visible, though the key still counts as
    // handled.
    if (TheUiHost().DesignOpen())
        TheUiHost().ShowHelpTopic(SnapSettings::kHelpTopic);
}
