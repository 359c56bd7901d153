/*
 * Shows a modal dialog that edits two gradient colours and previews the result. Swatch and
 * pick-button commands change startColor or endColor, repaint the matching swatch and call
 * UpdateData. DoDataExchange then refills the preview pixels if a colour differs from those last
 * shown and asks for a repaint, and OnPaint scales the pixels into the preview rectangle. Run
 * hands the colours back only when the dialog ends with OK.
 */
#include "plan/dimensions/GradientDlg.h"

#include "core/ImageAdjust.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "ui/DrawPixelsScaled.h"
#include "ui/UiMetrics.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr Color kPreviewFrame = 0x404040;
// The pick buttons show the colour-picker icon of the interface strip, also while pressed.
constexpr int kPickIcon = 4;

// Dialog units: a quarter of the base width across and an eighth of the base height down. With a
// base width of 8 pixels, 201 units are 402 pixels.
int UnitsX(int n) { return n * BaseUnitX() / 4; }
int UnitsY(int n) { return n * BaseUnitY() / 8; }
// The far edges are converted from the summed units, not from a converted size, so rectangles that
// share an edge in units also share it in pixels.
Rect Units(int x, int y, int width, int height) { return {UnitsX(x), UnitsY(y), UnitsX(x + width), UnitsY(y + height)}; }

} // namespace

GradientDlg::GradientDlg(uint32_t start, uint32_t end, std::wstring specPath)
    : BaseDialog(UnitsX(201), UnitsY(115), L"Gradient Options"), startColor(start), endColor(end),
      path(std::move(specPath)), m_preview(size_t(kPreviewSize) * kPreviewSize)
{
    SetHelpTopic(kHelpTopic);
}

// The window goes while the control members still exist, since members are destroyed after this
// body has run.
GradientDlg::~GradientDlg() { DestroyWindow(); }

bool GradientDlg::Run(Wnd* owner, uint32_t& start, uint32_t& end)
{
    GradientDlg dialog(start, end, L"");
    if (dialog.DoModal(owner) != IDOK)
        return false;
    start = dialog.startColor;
    end = dialog.endColor;
    return true;
}

bool GradientDlg::OnInitDialog()
{
    SetFont(UiFont());
    m_previewRect = Units(6, 7, 82, 78);
    m_startLabel.Create(this, Units(96, 9, 44, 10), -1, L"Start color:");
    m_start.Create(this, Units(142, 7, 30, 14), kStartId, startColor);
    m_startPick.icon = m_startPick.checkedIcon = kPickIcon;
    m_startPick.Create(this, Units(176, 7, 18, 14), kStartPickId, L"");
    m_endLabel.Create(this, Units(96, 29, 44, 10), -1, L"End color:");
    m_end.Create(this, Units(142, 27, 30, 14), kEndId, endColor);
    m_endPick.icon = m_endPick.checkedIcon = kPickIcon;
    m_endPick.Create(this, Units(176, 27, 18, 14), kEndPickId, L"");
    m_ok.Create(this, Units(96, 94, 32, 14), IDOK, L"OK");
    m_cancel.Create(this, Units(130, 94, 32, 14), IDCANCEL, L"Cancel");
    m_help.Create(this, Units(164, 94, 32, 14), kHelpId, L"Help");
    return BaseDialog::OnInitDialog();
}

void GradientDlg::FillPreview()
{
    FillGradient(m_preview.data(), kPreviewSize, kPreviewSize, kPreviewSize, startColor, endColor, true);
    // The preview is opaque whatever alpha the two colours carry.
    for (uint32_t& pixel : m_preview)
        pixel |= kOpaque;
}

// No values are moved here, as the handlers have already set the colours. The comparison spares a
// refill and a repaint when nothing changed, for instance after a cancelled colour chooser.
void GradientDlg::DoDataExchange(DataExchange&)
{
    if (startColor == m_shownStart && endColor == m_shownEnd)
        return;
    FillPreview();
    m_shownStart = startColor;
    m_shownEnd = endColor;
    if (HasWindow())
        Invalidate();
}

void GradientDlg::OnPaint(DrawContext& dc)
{
    BaseDialog::OnPaint(dc);
    const Rect r = m_previewRect;
    // At least one pixel each way, so that an empty preview rectangle does not ask for an empty
    // bitmap. Picture and frame are composed here and reach the window in one blit.
    DrawBitmap shown(std::max(1, r.Width()), std::max(1, r.Height()));
    DrawContext off(shown);
    DrawPixelsScaled(off, m_preview.data(), kPreviewSize, kPreviewSize, {0, 0, shown.Width(), shown.Height()});
    off.FrameRect({0, 0, shown.Width(), shown.Height()}, kPreviewFrame);
    dc.Blit(r.left, r.top, shown, {0, 0, shown.Width(), shown.Height()});
}

void GradientDlg::OnSwatch(bool start)
{
    uint32_t& color = start ? startColor : endColor;
    // The chooser works on a copy, so cancelling leaves the colour as it was.
    uint32_t chosen = color;
    if (ChooseCustomColor(this, chosen)) {
        color = chosen | kOpaque;
        Swatch(start).SetColor(color);
    }
    UpdateData(true);
}

void GradientDlg::OnPicked(bool start)
{
    uint32_t& color = start ? startColor : endColor;
    // The picker's top byte is replaced by full alpha: 0x00112233 is stored as 0xFF112233.
    color = (Picker(start).color & 0x00FFFFFFu) | kOpaque;
    Swatch(start).SetColor(color);
    UpdateData(true);
}

bool GradientDlg::OnCommand(int id, int code)
{
    switch (id) {
    case kStartId: OnSwatch(true); return true;
    case kEndId: OnSwatch(false); return true;
    case kStartPickId:
        // A command that arrives while picking is still on is consumed without taking a colour.
        if (!m_startPick.picking)
            OnPicked(true);
        return true;
    case kEndPickId:
        if (!m_endPick.picking)
            OnPicked(false);
        return true;
    default: return BaseDialog::OnCommand(id, code);
    }
}
