/*
 * Edits copies of the interface settings with two timings. Choosing a colour scheme reloads the
 * theme at once, and cancelling reloads the one noted at construction. The switches and the zoom
 * amount reach the settings only in OnOK. The zoom amount takes no part in the data exchange: it
 * is read from its edit when the focus leaves and again in OnOK.
 */
#include "settings/ZezavProgramSettings3.h"

#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "settings/ProgramSettings3.h"
#include "settings/Settings.h"
#include "settings/SettingsTabHost.h"
#include "settings/SettingsText.h"
#include "ui/UiTheme.h"

ZezavProgramSettings3::ZezavProgramSettings3() : ZezavProgramSettingsChild(420, 270)
{
    const UiTheme* loaded = GetUiTheme();
    // No loaded theme, or one with a negative index, counts as scheme 0.
    theme = initialTheme = loaded && loaded->themeIndex >= 0 ? loaded->themeIndex : 0;
    if (const Settings* s = Settings::Current()) {
        highlighting = s->Highlighting;
        reverseZoom = s->ReverseZoom;
        zoomIntoOrtho = s->ZoomIntoOrtho;
        pasteToCurLayer = s->PasteToCurLayer;
        zoomDelta = s->MWZoomDelta;
    }
}

ZezavProgramSettings3::~ZezavProgramSettings3()
{
    DestroyWindow();
}

bool ZezavProgramSettings3::OnInitDialog()
{
    AddLabel(0, DialogRect(0, 3, 52, 10), L"Color scheme:");
    m_theme.Create(kWndVisible, DialogRect(53, 0, 81, 14), this, kTheme);
    m_theme.SetItems(SplitStringList(9793), theme);
    m_highlight.Create(this, DialogRect(0, 19, 260, 12), kHighlight,
                       L"Highlight object under cursor");
    m_zoomOrtho.Create(this, DialogRect(0, 35, 260, 12), kZoomOrtho, L"Zoom into mouse position");
    m_reverse.Create(this, DialogRect(0, 51, 260, 12), kReverse, L"Reverse mouse zoom direction");
    AddLabel(0, DialogRect(0, 70, 98, 10), L"Mouse wheel zoom amount:");
    m_zoomDelta.Create(this, DialogRect(100, 67, 21, 14), kZoomDelta);
    // Filled here because DoDataExchange leaves this edit alone.
    SetItemText(kZoomDelta, std::to_wstring(zoomDelta));
    m_paste.Create(this, DialogRect(0, 88, 270, 12), kPaste,
                   L"Paste command moves objects to the current layer");
    return ZezavProgramSettingsChild::OnInitDialog();
}

void ZezavProgramSettings3::DoDataExchange(DataExchange& dx)
{
    if (HasWindow()) {
        Checkbox::Exchange(dx, kHighlight, highlighting);
        Checkbox::Exchange(dx, kReverse, reverseZoom);
        Checkbox::Exchange(dx, kZoomOrtho, zoomIntoOrtho);
        if (dx.saveAndValidate) {
            // No selection reads as -1 and keeps the earlier theme, so that value does not reach
            // LoadUiTheme.
            if (m_theme.GetCurSel() >= 0)
                theme = m_theme.GetCurSel();
        } else {
            m_theme.SetCurSel(theme);
        }
        Checkbox::Exchange(dx, kPaste, pasteToCurLayer);
    }
    OnValuesChanged();
}

void ZezavProgramSettings3::OnEditKillFocus(int id)
{
    if (id != kZoomDelta)
        return;
    zoomDelta = ProgramSettings3::HeldNumber(ItemText(id), 1, 50);
    const std::wstring held = std::to_wstring(zoomDelta);
    // The edit is rewritten only when its text differs from the held number.
    if (held != ItemText(id))
        SetItemText(id, held);
}

void ZezavProgramSettings3::OnControlCommand(int id, int code)
{
    if (id == kTheme) {
        // The new selection has to reach theme first, since LoadUiTheme is given that field.
        UpdateFromControls();
        LoadUiTheme(theme, true);
        Invalidate();
        // The scheme also colours the dialog around the page, so both are repainted.
        if (host)
            host->Invalidate();
        return;
    }
    ZezavProgramSettingsChild::OnControlCommand(id, code);
}

void ZezavProgramSettings3::OnOK()
{
    Settings* s = Settings::Current();
    if (!s)
        return;
    // The edit's last text counts even when it never lost the focus.
    if (HasWindow())
        zoomDelta = ProgramSettings3::HeldNumber(ItemText(kZoomDelta), 1, 50);
    s->Highlighting = highlighting;
    s->SavePreference("Highlighting");
    s->ReverseZoom = reverseZoom;
    s->SavePreference("ReverseZoom");
    s->MWZoomDelta = zoomDelta;
    s->SavePreference("MWZoomDelta");
    s->ZoomIntoOrtho = zoomIntoOrtho;
    s->SavePreference("ZoomIntoOrtho");
    s->PasteToCurLayer = pasteToCurLayer;
    s->SavePreference("PasteToCurLayer");
    if (highlighting)
        if (Scene* scene = TheDesignHost().OpenDesign())
            scene->ClearHighlight();
}

void ZezavProgramSettings3::OnCancel()
{
    // Compares with the theme loaded now, so cancelling without a change of scheme skips the
    // reload.
    if (GetUiTheme() && GetUiTheme()->themeIndex != initialTheme)
        LoadUiTheme(initialTheme, true);
    theme = initialTheme;
}
