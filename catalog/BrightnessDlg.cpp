/*
 * Edits four adjustments and a tint of a picture texture and shows their effect on a preview. The
 * values and tint members hold the state: slider moves are pulled into them through
 * UpdateData(true), while values set by code are pushed out by ShowValues. Both ways reach
 * Refresh, which brings the edits into line and calls Apply only if something differs from the
 * last applied state. Apply recomputes the preview from the unadjusted picture and then tells the
 * callback.
 */
#include "catalog/BrightnessDlg.h"

#include "core/ImageAdjust.h"
#include "document/Scene.h"
#include "platform/window/Clipboard.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "render/ImagePixels.h"
#include "render/TextureSpec.h"
#include "ui/UiHost.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

// Five values of four bytes each: the four adjustments in the order of the values array, then the
// tint.
constexpr size_t kBlockSize = 20;
constexpr const wchar_t* kLabels[5] = {L"Brightness:", L"Contrast:", L"Saturation:", L"Hue:", L"Tint:"};
constexpr int kRows[4] = {8, 29, 50, 71};

// Layout is in dialog units, a quarter of the base width and an eighth of the base height: with a
// base width of 8 pixels, 331 units give 662.
int UnitsX(int n) { return n * BaseUnitX() / 4; }
int UnitsY(int n) { return n * BaseUnitY() / 8; }
Rect Units(int x, int y, int width, int height) { return {UnitsX(x), UnitsY(y), UnitsX(x + width), UnitsY(y + height)}; }

uint32_t BrightnessFormat() { return Scene::ClipboardFormat(Scene::ClipBrightness); }

// Reads the leading number and ignores what follows: "12abc" gives 12, text without digits gives
// 0, and "250" is held to 100.
int ReadValue(const std::wstring& text)
{
    return std::clamp(int(std::wcstol(text.c_str(), nullptr, 10)), -100, 100);
}

} // namespace

BrightnessDlg::BrightnessDlg(Wnd*, const std::wstring& textureSpec, ChangeCallback change, Wnd* callbackData)
    : BaseDialog(UnitsX(331), UnitsY(143), L"Color and Brightness"), m_change(change), m_callbackData(callbackData)
{
    TextureSpec spec;
    ParseTextureSpec(textureSpec, spec);
    path = spec.path;
    values = {spec.brightness, spec.contrast, spec.saturation, spec.hue};
    tint = spec.tint;
    // Kept apart from the current tint because OnReset goes back to the tint in the picture's
    // name, not to zero.
    defaultTint = ParseTintFromName(path);
    SetHelpTopic(kHelpTopic);
}

// The window is destroyed here, while the member controls still exist; members are gone by the
// time a base destructor runs.
BrightnessDlg::~BrightnessDlg() { DestroyWindow(); }

bool BrightnessDlg::Run(Wnd* owner, const std::wstring& textureSpec, ChangeCallback change, std::wstring& result)
{
    // The owner doubles as the callback's data. Unless the dialog ends with OK, result stays
    // untouched, and the callback is not called again with the old values even if it has already
    // reported changes.
    BrightnessDlg dialog(owner, textureSpec, change, owner);
    if (dialog.DoModal(owner) != IDOK)
        return false;
    result = dialog.GetTextureSpec();
    return true;
}

std::wstring BrightnessDlg::GetTextureSpec() const
{
    TextureSpec spec;
    spec.kind = 2;
    spec.path = path;
    spec.brightness = values[0];
    spec.contrast = values[1];
    spec.saturation = values[2];
    spec.hue = values[3];
    spec.tint = tint;
    return FormatTextureSpec(spec);
}

bool BrightnessDlg::OnInitDialog()
{
    SetFont(UiFont());
    // No child window covers this area; OnPaint draws the picture into it.
    m_previewRect = Units(8, 8, 107, 100);
    for (size_t i = 0; i < 4; ++i) {
        const int y = kRows[i];
        m_labels[i].Create(this, Units(124, y + 2, 55, 10), -1, kLabels[i]);
        m_sliders[i].Create(this, Units(181, y, 109, 12), kSliderIds[i], true);
        m_sliders[i].min = -100;
        m_sliders[i].max = 100;
        m_edits[i].Create(this, Units(296, y, 27, 14), kEditIds[i]);
    }
    m_labels[4].Create(this, Units(124, 92, 55, 10), -1, kLabels[4]);
    m_tint.Create(this, Units(181, 90, 77, 16), kTintId, tint);
    m_ok.Create(this, Units(8, 120, 42, 15), IDOK, L"OK");
    m_cancel.Create(this, Units(54, 120, 42, 15), IDCANCEL, L"Cancel");
    m_help.Create(this, Units(100, 120, 42, 15), kHelpId, L"Help");
    m_reset.Create(this, Units(189, 120, 42, 15), kResetId, L"Reset");
    m_copy.Create(this, Units(235, 120, 42, 15), kCopyId, L"Copy");
    m_paste.Create(this, Units(281, 120, 42, 15), kPasteId, L"Paste");
    // The picture without its tint tag, fitted into the preview's place by its aspect.
    std::wstring untagged;
    ParseTintFromName(path, &untagged);
    const DrawBitmap picture = LoadImagePixels(untagged.empty() ? path : untagged, 0, 0);
    if (!picture.IsNull()) {
        const float aspect = float(picture.Width()) / float(std::max(1, picture.Height()));
        const Rect fitted = FitAspect(aspect, {0, 0, m_previewRect.Width(), m_previewRect.Height()});
        // m_source keeps the unadjusted pixels, and m_preview is a copy of the same size for Apply
        // to overwrite row by row. The lower limit of one pixel covers very long or tall pictures,
        // whose short side could round to zero.
        m_source = picture.Scaled(std::max(1, fitted.Width()), std::max(1, fitted.Height()));
        m_preview = m_source.Copy({0, 0, m_source.Width(), m_source.Height()});
    }
    for (size_t i = 0; i < 4; ++i)
        m_sliders[i].SetValue(float(values[i]));
    return BaseDialog::OnInitDialog();
}

void BrightnessDlg::DoDataExchange(DataExchange& dx)
{
    // Only the sliders are exchanged. The edits are written by Refresh and read by OnEditLeft.
    for (size_t i = 0; i < 4; ++i)
        m_sliders[i].Exchange(dx, kSliderIds[i], values[i]);
    Refresh();
}

void BrightnessDlg::Refresh()
{
    m_paste.EnableWindow(ClipboardHasFormat(BrightnessFormat()));
    for (size_t i = 0; i < 4; ++i) {
        const std::wstring text = std::to_wstring(values[i]);
        if (m_edits[i].HasWindow() && m_edits[i].GetWindowText() != text)
            m_edits[i].SetWindowText(text);
    }
    m_tint.SetColor(tint);
    m_tint.Invalidate();
    // Refreshes that change nothing, such as the one after a copy, stop here without recomputing
    // or calling back.
    if (values != m_applied || tint != m_appliedTint)
        Apply();
}

void BrightnessDlg::Apply()
{
    // Starting from m_source each time keeps adjustments from piling up: going from 0 to 50 and
    // back to 0 gives the same result as before.
    if (!m_source.IsNull() && !m_preview.IsNull()) {
        // The pictures hold blue in the low byte.
        for (int y = 0; y < m_source.Height(); ++y)
            AdjustImageColors(reinterpret_cast<const uint32_t*>(m_source.Row(y)),
                              reinterpret_cast<uint32_t*>(m_preview.Row(y)), m_source.Width(), 1, m_source.Width(),
                              m_preview.Width(), values[0], values[1], values[2], values[3], tint, true);
        if (HasWindow())
            Invalidate();
    }
    // Recorded before the callback runs, so a refresh caused by the callback finds nothing new and
    // does not enter Apply again.
    m_applied = values;
    m_appliedTint = tint;
    if (m_change)
        m_change(m_callbackData, GetTextureSpec());
}

void BrightnessDlg::OnPaint(DrawContext& dc)
{
    BaseDialog::OnPaint(dc);
    const Rect r = m_previewRect;
    // Composed off screen and copied in one go, which avoids flicker. The preview is centred: 100
    // pixels high in a place of 200, it starts at 50.
    DrawBitmap shown(std::max(1, r.Width()), std::max(1, r.Height()));
    DrawContext off(shown);
    off.FillRect({0, 0, shown.Width(), shown.Height()}, UiColors().BackColor);
    if (!m_preview.IsNull()) {
        off.Blit((shown.Width() - m_preview.Width()) / 2, (shown.Height() - m_preview.Height()) / 2, m_preview,
                 {0, 0, m_preview.Width(), m_preview.Height()});
        off.FrameRect({0, 0, shown.Width(), shown.Height()}, UiColors().DivLineColor);
    }
    dc.StretchBlit(r, shown, {0, 0, shown.Width(), shown.Height()});
}

void BrightnessDlg::ShowValues()
{
    // The sliders must take the values first, since a later UpdateData(true) reads them back from
    // there.
    for (size_t i = 0; i < 4; ++i)
        m_sliders[i].SetValue(float(values[i]));
    UpdateData(false);
}

void BrightnessDlg::OnReset()
{
    values = {0, 0, 0, 0};
    tint = defaultTint;
    ShowValues();
}

void BrightnessDlg::OnCopy()
{
    std::vector<uint8_t> block;
    auto put = [&](uint32_t v) {
        // Low byte first, whatever the machine's byte order; -50 is stored as CE FF FF FF.
        for (int k = 0; k < 4; ++k)
            block.push_back(uint8_t(v >> (8 * k)));
    };
    for (int v : values)
        put(uint32_t(v));
    put(tint);
    SetClipboardData(BrightnessFormat(), block.data(), block.size());
    // The clipboard now holds the format, so this enables Paste.
    Refresh();
    TheUiHost().UpdateMainFrame();
}

bool BrightnessDlg::OnPaste()
{
    const std::optional<std::vector<uint8_t>> block = GetClipboardData(BrightnessFormat());
    if (!block || block->size() != kBlockSize)
        return false;
    auto get = [&](size_t i) {
        const uint8_t* b = block->data() + 4 * i;
        return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    };
    for (size_t i = 0; i < 4; ++i)
        values[i] = std::clamp(int(int32_t(get(i))), -100, 100);
    tint = get(4);
    ShowValues();
    return true;
}

void BrightnessDlg::OnTintClicked()
{
    uint32_t chosen = tint;
    if (!ChooseCustomColor(this, chosen))
        return;
    // The alpha byte is forced to full: 0x00336699 becomes 0xFF336699.
    tint = chosen | 0xFF000000u;
    m_tint.SetColor(tint);
    m_tint.Invalidate();
    Apply();
}

void BrightnessDlg::OnEditLeft(int value)
{
    NotifyEdit& edit = m_edits[size_t(value)];
    values[size_t(value)] = ReadValue(edit.GetWindowText());
    edit.SetWindowText(std::to_wstring(values[size_t(value)]));
    // The slider has to be set before UpdateData(true), which copies slider positions into values
    // and would otherwise replace the typed number with the old one.
    m_sliders[size_t(value)].SetValue(float(values[size_t(value)]));
    UpdateData(true);
}

bool BrightnessDlg::OnCommand(int id, int code)
{
    for (size_t i = 0; i < 4; ++i)
        if (id == kEditIds[i]) {
            // The number is taken only when the edit loses focus, so a half-typed "-" is not read
            // as 0. Other notifications of the edits are swallowed.
            if (code == int(EN_KILLFOCUS))
                OnEditLeft(int(i));
            return true;
        }
    switch (id) {
    case kResetId: OnReset(); return true;
    case kCopyId: OnCopy(); return true;
    case kPasteId: OnPaste(); return true;
    case kTintId: OnTintClicked(); return true;
    default: return BaseDialog::OnCommand(id, code);
    }
}

intptr_t BrightnessDlg::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    // A slider moved: the values follow the sliders, and the preview follows them while dragging.
    if (msg == WM_HSCROLL) {
        UpdateData(true);
        return 0;
    }
    return BaseDialog::OnMessage(msg, wParam, lParam);
}
