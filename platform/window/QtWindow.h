#pragma once

// Inside the layer only: the widget behind a window handle and the running Qt application.
#include "platform/draw/QtDraw.h"
#include "platform/window/WindowHandle.h"

#include <QString>
#include <string>
#include <string_view>

class QWidget;
class QGuiApplication;
struct FileFilterEntry;

inline QWidget* ToWidget(WindowHandle window)
{
    return reinterpret_cast<QWidget*>(window);
}
inline WindowHandle ToHandle(QWidget* widget)
{
    return reinterpret_cast<WindowHandle>(widget);
}

// The owner to use: the given window, else the main window (may be null).
QWidget* OwnerWidget(WindowHandle owner);
// The Qt application when it is a widget application (dialogs need one), else null.
bool HaveWidgetApplication();
QGuiApplication* GuiApplication();

inline std::wstring FromQString(const QString& text)
{
    return text.toStdWString();
}

// A filter entry as Qt's file dialog reads it: "description (pattern pattern)".
QString QtNameFilter(const FileFilterEntry& entry);
