/*
 * Keeps the layout metrics in one global record that InitUiMetrics fills and the small accessors
 * read. The record starts with usable 96-DPI values, so an early read gets sensible numbers, but
 * sizes worked out before InitUiMetrics are not corrected afterwards.
 */
#include "ui/UiMetrics.h"

#include "core/ScreenScale.h"
#include "platform/window/Wnd.h"

#include <cmath>

namespace {
struct Metrics
{
    int dpi = 96;
    float scale = 1.0f;
    DrawFont font = DrawFont::FromPoints(L"MS Shell Dlg", 80, 96);
    int baseX = 6;
    int baseY = 13;
    int rowHeight = 23;
};
Metrics g_metrics;
} // namespace

void InitUiMetrics(int screenDpi)
{
    Metrics& m = g_metrics;
    m.dpi = screenDpi > 0 ? screenDpi : 96;
    m.scale = static_cast<float>(m.dpi) / 96.0f;
    if (m.scale <= 1.0f || std::fabs(m.scale - 1.0f) < 1e-5f)
        m.scale = 1.0f;
    SetScreenDpi(m.dpi);
    m.font = DrawFont::FromPoints(L"MS Shell Dlg", 80, m.dpi);
    const FontMetrics font = MeasureFont(m.font);
    const int width = MeasureTextWidth(m.font, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Without a window system nothing can be measured: keep the values of the last measure.
    if (font.height > 0 && width > 0) {
        // Average letter width, rounded: 52 letters measuring 312 pixels give 312 / 26 = 12, then
        // (12 + 1) / 2 = 6.
        m.baseX = (width / 26 + 1) / 2;
        m.baseY = font.height;
    }
}

int ScreenDpi() { return g_metrics.dpi; }
float UiScale() { return g_metrics.scale; }
// Adding 95 rounds a positive size up: 13 at 120 DPI is 16.25 and becomes 17. Integer division
// truncates towards zero, so ScaleToDpi scales the magnitude and puts the sign back.
int ScalePx(int n) { return (n * g_metrics.dpi + 95) / 96; }
int ScaleToDpi(int n) { return n < 0 ? -ScalePx(-n) : ScalePx(n); }
const DrawFont& UiFont() { return g_metrics.font; }
int BaseUnitX() { return g_metrics.baseX; }
int BaseUnitY() { return g_metrics.baseY; }
int RowHeight() { return g_metrics.rowHeight; }
void SetRowHeight(int pixels) { g_metrics.rowHeight = pixels; }

bool CreateUiChild(Wnd& widget, Wnd* parent, const Rect& rect, int id, const std::wstring& caption, unsigned style)
{
    if (!widget.CreateChild(parent, rect, id, style))
        return false;
    widget.SetWindowText(caption);
    return true;
}
