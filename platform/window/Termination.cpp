#include "platform/window/Termination.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
volatile std::sig_atomic_t g_requested = 0;
int g_pipe[2] = {-1, -1};
QSocketNotifier* g_notifier = nullptr;

// Async-signal-safe: a flag and one write, errno kept for the code the signal interrupted.
void OnTerminationSignal(int)
{
    g_requested = 1;
    if (g_pipe[1] >= 0) {
        const int saved = errno;
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
        errno = saved;
    }
}

void CancelModalWindows()
{
    // A popup menu runs a loop of its own; closing it ends that loop.
    for (int i = 0; i < 16; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        popup->close();
        if (QApplication::activePopupWidget() == popup)
            popup->hide();
    }
    // The window system's own dialogs end as rejected; the program's dialogs are no QDialog
    // and end their loops themselves.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            dialog->reject();
}

void OnTerminationPipe()
{
    char bytes[64];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    CancelModalWindows();
}
} // namespace

void InstallTerminationSignals()
{
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_NONBLOCK | O_CLOEXEC) != 0)
        g_pipe[0] = g_pipe[1] = -1;
    struct sigaction action{};
    action.sa_handler = &OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    WatchTerminationPipe();
}

bool TerminationRequested() { return g_requested != 0; }

void WatchTerminationPipe()
{
    if (g_notifier || g_pipe[0] < 0 || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    g_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(g_notifier, &QSocketNotifier::activated, [] { OnTerminationPipe(); });
    QObject::connect(g_notifier, &QObject::destroyed, [] { g_notifier = nullptr; });
    // A request that came before the window system ran is seen at once.
    if (g_requested)
        OnTerminationPipe();
}
