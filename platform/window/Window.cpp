// The main window handle and the checks for a running window system.
#include "platform/gpu/GpuDriverCache.h"
#include "platform/window/QtWindow.h"
#include "platform/window/Termination.h"

#include <QApplication>
#include <QGuiApplication>
#include <QSurfaceFormat>
#include <QThread>

#include <memory>

namespace {
WindowHandle g_mainWindow = nullptr;

// The application object StartWindowSystem made, with the arguments it keeps referring to.
struct StartedApplication
{
    int argc = 1;
    char name[8] = "sodwick";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
};
StartedApplication g_started;
} // namespace

WindowHandle MainWindow()
{
    return g_mainWindow;
}
void SetMainWindow(WindowHandle window)
{
    g_mainWindow = window;
}

QWidget* OwnerWidget(WindowHandle owner)
{
    return ToWidget(owner ? owner : g_mainWindow);
}

bool HaveWidgetApplication()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

QGuiApplication* GuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance());
}

bool CanShowWindows()
{
    // Windows live on the thread of the application object; a worker thread shows none.
    return HaveWidgetApplication() &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

bool StartWindowSystem()
{
    if (QCoreApplication::instance())
        return HaveWidgetApplication();
    // Qt ends the process when no platform plugin can start; ask first whether a display exists.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    // The program scales its own widgets from the screen's DPI; Qt's automatic scaling would
    // scale them a second time.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The device's windows are EGL windows of an OpenGL 4.5 core context, as its off-screen
    // contexts are; both must be the defaults before the application exists.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "xcb_egl");
    QSurfaceFormat format;
    format.setVersion(4, 5);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(0);
    QSurfaceFormat::setDefaultFormat(format);
    // The driver reads its cache settings when the application's display starts.
    gpu::PrepareDriverShaderCache();
    g_started.app = std::make_unique<QApplication>(g_started.argc, g_started.argv);
    WatchTerminationPipe();
    return true;
}

void StopWindowSystem()
{
    g_started.app.reset();
}
