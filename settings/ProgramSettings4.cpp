/*
 * Shows the interface choices on a settings page and writes them to the profile on OK. The
 * constructor copies the current settings into plain fields, and DoDataExchange moves those fields
 * to and from the controls. OnOK reads the fields, not the controls, so a saving exchange has to
 * run before it. The colour scheme takes another path: choosing one loads it at once, and OnCancel
 * loads the scheme found at construction again.
 */
#include "settings/ProgramSettings4.h"

#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "settings/PresetValues.h"
#include "settings/Settings.h"
#include "settings/SettingsTabHost.h"
#include "settings/SettingsText.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kNudgeLengthKind = 1;

struct CheckRow
{
    int id;
    const wchar_t* text;
    bool ProgramSettings4::*value;
};

// The row order is the order on the page, and the row with id 0 ends the loops that walk the
// table. A new row goes before it and needs a slot in m_checks, which has ten.
const CheckRow kChecks[10] = {
    {ProgramSettings4::kHighlight, L"Highlight object under cursor",
     &ProgramSettings4::highlighting},
    {ProgramSettings4::kZoomOrtho, L"Zoom into mouse position in %s view",
     &ProgramSettings4::zoomIntoOrtho},
    {ProgramSettings4::kZoomPersp, L"Zoom into mouse position in Perspective view",
     &ProgramSettings4::zoomIntoPersp},
    {ProgramSettings4::kReverse, L"Reverse mouse zoom direction", &ProgramSettings4::reverseZoom},
    {ProgramSettings4::kPaste, L"Paste command moves objects to the current layer",
     &ProgramSettings4::pasteToCurLayer},
    {ProgramSettings4::kMoveTool, L"Show move tool", &ProgramSettings4::showMoveTool},
    {ProgramSettings4::kLegacySnap, L"Use legacy snap behavior when adding new shapes",
     &ProgramSettings4::legacySnap},
    {ProgramSettings4::kFishFood, L"Enable fish food during Roamview Walkthrough",
     &ProgramSettings4::fishFood},
    {ProgramSettings4::kMargins, L"Show print margins in Plan view",
     &ProgramSettings4::showPrintMargins},
    {0, nullptr, nullptr},
};
} // namespace

ProgramSettings4::ProgramSettings4() : SettingsPage(420, 360)
{
    const UiTheme* loaded = GetUiTheme();
    // With no theme loaded, or a negative index, both fields start at 0, so the page has a scheme
    // to select and OnCancel has one to return to.
    theme = initialTheme = loaded && loaded->themeIndex >= 0 ? loaded->themeIndex : 0;
    if (const Settings* s = Settings::Current()) {
        highlighting = s->Highlighting;
        zoomIntoOrtho = s->ZoomIntoOrtho;
        zoomIntoPersp = s->ZoomIntoPersp;
        reverseZoom = s->ReverseZoom;
        zoomDelta = s->MWZoomDelta;
        pasteToCurLayer = s->PasteToCurLayer;
        showMoveTool = s->ShowMoveTool;
        legacySnap = s->LegacySnap;
        fishFood = s->FishFood;
        showPrintMargins = s->ShowPrintMargins;
        nudgeText = FormatValue(kNudgeLengthKind, ShownNudge(s->NudgeDistance, s->Metric), 3);
    }
}

ProgramSettings4::~ProgramSettings4()
{
    // The window goes first, while the control members it uses still exist; they are destroyed
    // after this body has run.
    DestroyWindow();
}

float ProgramSettings4::ShownNudge(float stored, bool metric)
{
    return stored < 0 ? (metric ? 2.54f : 1.0f) : stored;
}

float ProgramSettings4::ParseNudge(const std::wstring& text)
{
    const float value = ParseLength(text);
    // std::clamp would let a NaN through, so a value that is not finite becomes 0 before the range
    // applies: 700 gives 600, and -3 gives 0.
    return std::isfinite(value) ? std::clamp(value, 0.0f, 600.0f) : 0.0f;
}

bool ProgramSettings4::OnInitDialog()
{
    AddLabel(0, {6, 9, 180, 27}, L"Color scheme:");
    m_theme.Create(kWndVisible, {180, 6, 410, 28}, this, kTheme);
    m_theme.SetItems(SplitStringList(9793), -1);
    // The plan view's name is the first line of its command text.
    std::wstring plan = LoadStr(5100);
    // When the text has no line break, find returns npos and substr keeps the whole text.
    plan = plan.substr(0, plan.find(L'\n'));
    // y is the top of the next row. The first four boxes stand at 36, 60, 84 and 108; the two
    // edits after kReverse take 132 and 160, so the paste box follows at 188.
    int y = 36;
    for (int i = 0; kChecks[i].id; ++i) {
        const std::wstring text =
            kChecks[i].id == kZoomOrtho ? FormatWithText(kChecks[i].text, plan) : kChecks[i].text;
        m_checks[i].Create(this, {6, y, 410, y + 20}, kChecks[i].id, text);
        y += 24;
        if (kChecks[i].id == kReverse) {
            AddLabel(0, {6, y + 3, 220, y + 21}, L"Mouse wheel zoom amount:");
            m_zoomDelta.digitsOnly = true;
            m_zoomDelta.Create(this, {220, y, 280, y + 22}, kZoomDelta);
            y += 28;
            AddLabel(0, {6, y + 3, 220, y + 21}, L"Keyboard nudge distance:");
            m_nudge.Create(this, {220, y, 320, y + 22}, kNudge);
            y += 28;
        }
    }
    return SettingsPage::OnInitDialog();
}

void ProgramSettings4::DoDataExchange(DataExchange& dx)
{
    // Without a window there are no controls to read, and the fields keep what the constructor
    // gave them.
    if (!HasWindow())
        return;
    for (int i = 0; kChecks[i].id; ++i)
        Checkbox::Exchange(dx, kChecks[i].id, this->*kChecks[i].value);
    if (dx.saveAndValidate) {
        // The clamp works on the long long before the cast to int, so a very long number ends at
        // 50 instead of being cut to some other value.
        zoomDelta =
            int(std::clamp<long long>(LeadingWholeNumber(ItemText(kZoomDelta).c_str()), 1, 50));
        nudgeText = ItemText(kNudge);
        // With nothing selected in the list, the earlier theme stays.
        if (m_theme.GetCurSel() >= 0)
            theme = m_theme.GetCurSel();
    } else {
        m_theme.SetCurSel(theme);
    }
    // Runs in both directions: after a save the edits show the values that were taken, so a typed
    // 75 turns into 50.
    SetItemText(kZoomDelta, std::to_wstring(zoomDelta));
    // Shown again as the length it reads as.
    nudgeText = FormatValue(kNudgeLengthKind, ParseNudge(nudgeText), 3);
    SetItemText(kNudge, nudgeText);
}

void ProgramSettings4::OnEditKillFocus(int id)
{
    // Only the text on screen is corrected here; zoomDelta itself changes at the next saving
    // exchange. The nudge branch updates its field as well.
    if (id == kZoomDelta) {
        SetItemText(id, std::to_wstring(std::clamp<long long>(
                            LeadingWholeNumber(ItemText(id).c_str()), 1, 50)));
    } else if (id == kNudge) {
        nudgeText = FormatValue(kNudgeLengthKind, ParseNudge(ItemText(id)), 3);
        SetItemText(id, nudgeText);
    }
}

void ProgramSettings4::OnControlCommand(int id, int code)
{
    if (id == kTheme) {
        // Comparing with theme keeps a notification that leaves the selection unchanged from
        // loading the same scheme again.
        if (m_theme.GetCurSel() >= 0 && m_theme.GetCurSel() != theme) {
            theme = m_theme.GetCurSel();
            LoadTheme(theme);
        }
        return;
    }
    SettingsPage::OnControlCommand(id, code);
}

void ProgramSettings4::LoadTheme(int index)
{
    LoadUiTheme(index, true);
    Invalidate();
    if (host)
        host->Invalidate();
}

void ProgramSettings4::OnOK()
{
    Settings* s = Settings::Current();
    if (!s)
        return;
    // The field must be set before the save, because SavePreference takes the value from the
    // settings object and receives only the key.
    auto store = [&](auto& field, auto value, const char* key) {
        field = value;
        s->SavePreference(key);
    };
    store(s->Highlighting, highlighting, "Highlighting");
    store(s->ReverseZoom, reverseZoom, "ReverseZoom");
    store(s->MWZoomDelta, zoomDelta, "MWZoomDelta");
    store(s->ZoomIntoOrtho, zoomIntoOrtho, "ZoomIntoOrtho");
    store(s->PasteToCurLayer, pasteToCurLayer, "PasteToCurLayer");
    store(s->ZoomIntoPersp, zoomIntoPersp, "ZoomIntoPersp");
    store(s->ShowPrintMargins, showPrintMargins, "ShowPrintMargins");
    // The distance is stored only when it differs from the shown one by at least 0.01. A negative
    // stored value, which stands for the default, thus survives an OK with the edit untouched and
    // is not replaced by the number displayed for it.
    const float typed = ParseLength(nudgeText);
    if (std::isfinite(typed) && std::fabs(typed - ShownNudge(s->NudgeDistance, s->Metric)) >= 0.01f)
        store(s->NudgeDistance, std::clamp(typed, 0.0f, 600.0f), "NudgeDistance");
    store(s->ShowMoveTool, showMoveTool, "ShowMoveTool");
    store(s->FishFood, fishFood, "FishFood");
    store(s->LegacySnap, legacySnap, "LegacySnap");
    if (highlighting)
        if (Scene* scene = TheDesignHost().OpenDesign())
            scene->ClearHighlight();
}

void ProgramSettings4::OnCancel()
{
    // The second test looks at the theme really loaded, which can differ from the page's own
    // field.
    if (theme != initialTheme || (GetUiTheme() && GetUiTheme()->themeIndex != initialTheme))
        LoadUiTheme(initialTheme, true);
    theme = initialTheme;
}
