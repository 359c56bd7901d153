#pragma once

// Inside platform/ only: conversions between the drawing layer's types and Qt's.
#include "platform/draw/DrawFont.h"
#include "platform/draw/DrawTypes.h"
#include "platform/draw/TextInk.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <string_view>

QFont ToQFont(const DrawFont& font);
// The text style's font at the pixel size, unhinted (layouts are scaled, hinting would bend them).
QFont ToQFont(const TextInkStyle& style, int pixelSize);
// True when a Qt GUI application exists (fonts and text need one).
bool HaveGuiApplication();

inline QColor ToQColor(Color c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
inline QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
inline Rect RectFromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
inline QString ToQString(std::wstring_view text)
{
    return QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
}
