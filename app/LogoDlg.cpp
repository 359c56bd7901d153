/*
 * Edits copies of the design's logo settings in public fields, which RunLogoDialog writes back
 * through Store after OK. Transparency and size each live in a field, a slider and an edit: slider
 * moves arrive through UpdateData and DoDataExchange, typed text through the kill-focus handlers,
 * and both paths bring the other places into line. The picture button reads and sets the file
 * through two messages, and a new file updates the preview and the button.
 */
#include "app/LogoDlg.h"

#include "core/StringTable.h"
#include "core/Caption.h"
#include "document/LogoOverlay.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "settings/Settings.h"
#include "ui/TextureOptionsButton.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {
constexpr int kLogoPositionsText = 6686;
constexpr int kLogoSymbolsText = 5367;
constexpr int kLogoPictureStyle = 5;
constexpr int kLogoSymbolFileKind = 12;
constexpr int kLogoMaxTransparency = 90;
const wchar_t* const kLogoDefaultFile = L"data\\symbol\\other\\Corvane1.jpg";
const wchar_t* const kLogoSymbolFolder = L"data\\symbol\\other\\";

// A whole number as the edits read it: leading blanks and a sign, digits; anything else 0.
int ReadLogoWhole(const std::wstring& text)
{
    const long value = std::wcstol(text.c_str(), nullptr, 10);
    // Parsing stops at the first character that does not fit, so "12abc" gives 12. The clamp makes
    // the value fit an int; callers then apply their own range.
    return int(std::clamp<long>(value, -1000000, 1000000));
}

Rect LogoUnitsRect(int x, int y, int w, int h)
{
    // Both corners are converted from the origin rather than adding a converted width, so controls
    // that share an edge in dialog units share it in pixels too.
    return {BaseUnitsX(x, 4), BaseUnitsY(y, 8), BaseUnitsX(x + w, 4), BaseUnitsY(y + h, 8)};
}
} // namespace

bool RunLogoDialog(Wnd* owner, Scene* scene)
{
    LogoDlg dialog(scene);
    if (dialog.DoModal(owner) != IDOK)
        return false;
    // The values live in the dialog object's fields, not in its controls, so they can still be
    // read after the modal loop has ended.
    dialog.Store();
    return true;
}

LogoDlg::LogoDlg(Scene* scene) : BaseDialog(BaseUnitsX(250, 4), BaseUnitsY(196, 8), L"Company Logo Settings"), m_scene(scene)
{
    SetHelpTopic(kHelpTopic);
    const SettingsValues& settings = DesignSettings();
    file = settings.LogoPath.empty() ? std::wstring(kLogoDefaultFile) : settings.LogoPath;
    // A stored 95 is shown as 90, the top of the slider.
    transparency = std::min(settings.LogoTransp, kLogoMaxTransparency);
    size = settings.LogoSize;
    position = TakeLogoPosition();
    // Options of 9 are 8 + 1 and tick boxes 0 and 2, Perspective and Movie.
    for (size_t i = 0; i < kBoxIds.size(); ++i)
        boxes[i] = (settings.LogoOptions & kBoxBits[i]) != 0;
    transpText = std::to_wstring(transparency);
    sizeText = std::to_wstring(size);
}

// The window goes first, while the controls, which are members, still exist.
LogoDlg::~LogoDlg() { DestroyWindow(); }

bool LogoDlg::OnInitDialog()
{
    SetFont(UiFont());
    m_preview.Create(this, LogoUnitsRect(8, 8, 64, 64), kPreviewId);
    m_preview.frame = true;
    ShowPreview();
    const Rect preview = m_preview.GetWindowRect();
    m_pictureButton = std::make_unique<TextureOptionsButton>(kLogoSymbolFolder, LoadStr(kLogoSymbolsText), 0,
                                                              kLogoPictureStyle);
    const int left = preview.right + BaseUnitsX(6, 4);
    const int height = BaseUnitsY(14, 8);
    const int top = (preview.top + preview.bottom - height) / 2;
    m_pictureButton->Create(this, {left, top, left + BaseUnitsX(18, 4), top + height});

    const int x = 100;
    m_transpSlider.Create(this, LogoUnitsRect(x, 10, 100, 12), kTranspSliderId, true);
    m_transpSlider.min = 0;
    m_transpSlider.max = float(kLogoMaxTransparency);
    m_transpEdit.Create(this, LogoUnitsRect(x + 104, 10, 30, 12), kTranspEditId);
    m_sizeSlider.Create(this, LogoUnitsRect(x, 30, 100, 12), kSizeSliderId, true);
    m_sizeSlider.min = 10;
    m_sizeSlider.max = 100;
    m_sizeEdit.Create(this, LogoUnitsRect(x + 104, 30, 30, 12), kSizeEditId);
    m_positions.Create(kWndVisible, LogoUnitsRect(x, 50, 134, 100), this, kPositionListId);
    std::vector<std::wstring> items;
    SplitString(LoadStr(kLogoPositionsText).c_str(), items, L',');
    // For an item of blanks the search returns npos, and the erase then empties it.
    for (std::wstring& item : items)
        item.erase(0, item.find_first_not_of(L' '));
    // In this mode the list shows a single row, so its index 0 does not match the stored position
    // 1. OnPositionSelected therefore ignores the list here.
    if (LogoBottomOnly()) {
        position = 1;
        items = {items.size() > 1 ? items[1] : std::wstring(L"Bottom")};
        m_positions.SetItems(items, 0);
    } else {
        m_positions.SetItems(items, std::clamp(position, 0, 7));
    }
    static const wchar_t* const kBoxTexts[4] = {L"Perspective", L"Walkthrough", L"Movie", L"Screenshot"};
    for (size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i].Create(this, LogoUnitsRect(8, 96 + int(i) * 16, 120, 12), kBoxIds[i], kBoxTexts[i]);
    m_ok.Create(this, LogoUnitsRect(80, 172, 50, 14), IDOK, L"OK");
    m_cancel.Create(this, LogoUnitsRect(136, 172, 50, 14), IDCANCEL, L"Cancel");
    m_help.Create(this, LogoUnitsRect(192, 172, 50, 14), kHelpId, L"Help");
    SetWindowText(L"Company Logo Settings");
    const bool result = BaseDialog::OnInitDialog();
    Refresh();
    return result;
}

// Controls without a window are skipped and their fields keep their values, so the exchange also
// works before the controls are created.
void LogoDlg::DoDataExchange(DataExchange& dx)
{
    if (dx.saveAndValidate) {
        // Slider values are floats and are rounded to the nearest whole number: 49.6 is kept as
        // 50.
        if (m_transpSlider.HasWindow())
            transparency = int(std::lround(m_transpSlider.value));
        if (m_sizeSlider.HasWindow())
            size = int(std::lround(m_sizeSlider.value));
    } else {
        if (m_transpSlider.HasWindow())
            m_transpSlider.SetValue(float(transparency));
        if (m_sizeSlider.HasWindow())
            m_sizeSlider.SetValue(float(size));
    }
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        bool checked = boxes[i];
        if (m_boxes[i].HasWindow())
            Checkbox::Exchange(dx, kBoxIds[i], checked);
        boxes[i] = checked;
    }
    // Both directions end by rewriting the edits. Text typed there is not read here, so anything
    // the kill-focus handlers have not yet taken over is replaced by the field's value.
    transpText = std::to_wstring(transparency);
    sizeText = std::to_wstring(size);
    if (m_transpEdit.HasWindow())
        m_transpEdit.SetWindowText(transpText);
    if (m_sizeEdit.HasWindow())
        m_sizeEdit.SetWindowText(sizeText);
}

void LogoDlg::Refresh()
{
    transpText = std::to_wstring(transparency);
    sizeText = std::to_wstring(size);
    if (!m_pictureButton)
        return;
    // A plan symbol file has no picture options.
    const bool picture = GetFileKind(file) != kLogoSymbolFileKind;
    // Acts only when the state changes, which spares a repaint on other calls.
    if (m_pictureButton->IsEnabled() != picture) {
        m_pictureButton->ShowWindow(picture);
        m_pictureButton->Enable(picture);
        Invalidate();
    }
}

void LogoDlg::ShowPreview()
{
    if (m_preview.HasWindow()) {
        m_preview.SetImage(ResolvePath(file));
        m_preview.Invalidate();
    }
}

// Takes the edit's text, clamps it and shows it again, then passes it to the slider and reads that
// back. The slider's value is thus what finally stays in the field. Without windows the method
// works on transpText alone. Store limits the saved value to 90.
void LogoDlg::OnTranspKillFocus()
{
    if (m_transpEdit.HasWindow())
        transpText = m_transpEdit.GetWindowText();
    transparency = std::clamp(ReadLogoWhole(transpText), 0, 100);
    transpText = std::to_wstring(transparency);
    if (m_transpEdit.HasWindow())
        m_transpEdit.SetWindowText(transpText);
    if (m_transpSlider.HasWindow()) {
        m_transpSlider.SetValue(float(transparency));
        UpdateData(true);
    }
}

void LogoDlg::OnSizeKillFocus()
{
    if (m_sizeEdit.HasWindow())
        sizeText = m_sizeEdit.GetWindowText();
    // Text that is not a number reads as 0 and so becomes 1.
    size = std::clamp(ReadLogoWhole(sizeText), 1, 100);
    sizeText = std::to_wstring(size);
    if (m_sizeEdit.HasWindow())
        m_sizeEdit.SetWindowText(sizeText);
    if (m_sizeSlider.HasWindow()) {
        m_sizeSlider.SetValue(float(size));
        UpdateData(true);
    }
}

void LogoDlg::SetFile(const std::wstring& path)
{
    file = path;
    ShowPreview();
    Invalidate();
    Refresh();
}

void LogoDlg::OnPositionSelected(int index)
{
    if (LogoBottomOnly())
        return;
    // No selection (-1) counts as the first position, and anything above 7 as the last.
    position = index < 0 ? 0 : std::min(index, 7);
}

void LogoDlg::Store()
{
    if (Settings* settings = Settings::Current()) {
        settings->LogoPath = file;
        settings->LogoTransp = std::clamp(transparency, 0, kLogoMaxTransparency);
        settings->LogoSize = size;
        settings->LogoPos = std::clamp(position, 0, 7);
        // The sum starts from zero, so bits without a box are dropped from the stored options.
        // Each box has its own bit, which makes adding the same as combining them.
        uint32_t options = 0;
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i])
                options += kBoxBits[i];
        settings->LogoOptions = options;
    }
    // The design is marked modified even when no value differs from before.
    if (m_scene)
        m_scene->SetModifiedNow();
}

bool LogoDlg::OnCommand(int id, int code)
{
    if (id == kPositionListId && code == CBN_SELCHANGE) {
        OnPositionSelected(m_positions.GetCurSel());
        return true;
    }
    return BaseDialog::OnCommand(id, code);
}

intptr_t LogoDlg::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    // lParam points to the caller's string: read here, filled in for kGetValue. A set with wParam
    // 0 is consumed without changing the file, and a null pointer falls through to the base class.
    if (msg == TextureOptionsButton::kSetValue && lParam) {
        if (wParam != 0)
            SetFile(*reinterpret_cast<const std::wstring*>(lParam));
        return 0;
    }
    if (msg == TextureOptionsButton::kGetValue && lParam) {
        *reinterpret_cast<std::wstring*>(lParam) = file;
        return 0;
    }
    // Either slider's move lands here, and the exchange then reads both sliders and the boxes.
    if (msg == WM_HSCROLL) {
        UpdateData(true);
        return 0;
    }
    return BaseDialog::OnMessage(msg, wParam, lParam);
}

void LogoDlg::ValueEdit::OnKillFocus(Wnd* newFocus)
{
    // The base class finishes its focus handling before the value is rewritten.
    Edit::OnKillFocus(newFocus);
    if (m_transparency)
        m_owner.OnTranspKillFocus();
    else
        m_owner.OnSizeKillFocus();
}

// A left click works even while the button is hidden for a plan symbol file; the right-click menu
// needs the button enabled.
void LogoDlg::Preview::OnLButtonDown(unsigned, Point)
{
    if (m_owner.m_pictureButton)
        m_owner.m_pictureButton->OnEdit();
}

void LogoDlg::Preview::OnRButtonDown(unsigned, Point point)
{
    if (m_owner.m_pictureButton && m_owner.m_pictureButton->IsEnabled())
        m_owner.m_pictureButton->ShowMenu(ClientToScreen(point));
}
