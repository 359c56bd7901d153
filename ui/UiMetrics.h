#pragma once

// The layout metrics of the program's own widgets: the screen DPI, the scale factor, the rule
// that scales a 96-DPI pixel size, the dialog font and the two base units derived from it, and
// the row height of the theme. Start-up calls InitUiMetrics once, before any widget exists; the
// theme sets the row height each time it loads. Read-only for everything else.
#include "platform/draw/DrawFont.h"

#include <string>

// Screen DPI 96 (the defaults before InitUiMetrics), the dialog font measured when a window
// system runs.
void InitUiMetrics(int screenDpi);

// The screen's horizontal DPI (96 until measured).
int ScreenDpi();
// ScreenDpi / 96; 1.0 exactly at or below 96 DPI and within 1e-5 of it.
float UiScale();
// A size of n pixels at 96 DPI on this screen: (n * ScreenDpi + 95) / 96 in integers.
int ScalePx(int n);
// The same for a signed length: a negative one is rounded away from zero, so -13 scales to the
// negative of what 13 scales to.
int ScaleToDpi(int n);
// The dialog font: "MS Shell Dlg" (Liberation Sans) at 8 points.
const DrawFont& UiFont();
// Average character width of UiFont: (width of "A..Za..z" / 26 + 1) / 2.
int BaseUnitX();
// Text height of UiFont.
int BaseUnitY();
// k/d of a base unit, computed (k * unit) / d in integers.
inline int BaseUnitsX(int k, int d) { return (k * BaseUnitX()) / d; }
inline int BaseUnitsY(int k, int d) { return (k * BaseUnitY()) / d; }
class Wnd;
struct Rect;
// Makes the widget a child window of the parent with the dialog font and the caption.
bool CreateUiChild(Wnd& widget, Wnd* parent, const Rect& rect, int id, const std::wstring& caption, unsigned style);

// Height of a standard button row: a fifth of the theme's button strip, scaled.
int RowHeight();
void SetRowHeight(int pixels);
