// The main window handle and the checks for a running window system.
#include "platform/window/QtWindow.h"

#include <QApplication>
#include <QGuiApplication>

namespace {
WindowHandle g_mainWindow = nullptr;
}

WindowHandle MainWindow() { return g_mainWindow; }
void SetMainWindow(WindowHandle window) { g_mainWindow = window; }

QWidget* OwnerWidget(WindowHandle owner) { return ToWidget(owner ? owner : g_mainWindow); }

bool HaveWidgetApplication() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

QGuiApplication* GuiApplication() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()); }

bool CanShowWindows() { return HaveWidgetApplication(); }
