#include "platform/window/WindowInputHold.h"

#include "platform/window/Wnd.h"
#include "platform/window/WndWidget.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
        return true;
    default:
        return false;
    }
}

class InputDropper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The window manager's close button is input too: the program would start closing
        // inside the wait.
        if (IsInput(event->type()) || (event->type() == QEvent::Close && event->spontaneous())) {
            event->ignore();
            return true;
        }
        return false;
    }
};

void ReleaseGrabs()
{
    if (Wnd::GetCapture())
        Wnd::ReleaseCapture();
    // A popup closes its submenus' parents as it goes: bounded, whatever a popup does on close.
    for (int i = 0; i < 32; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        popup->close();
    }
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (QWidget* grabber = QWidget::keyboardGrabber())
        grabber->releaseKeyboard();
}

} // namespace

WindowInputHold::WindowInputHold()
{
    ++State().held;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    m_dropper = new InputDropper(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(m_dropper);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isMinimized())
            m_minimisedBefore.push_back(window);
    ReleaseGrabs();
    // The releases go to the window server now, not whenever the program next talks to it.
    QGuiApplication::sync();
}

WindowInputHold::~WindowInputHold()
{
    if (m_dropper) {
        // What came in up to now was meant for the other program or for nobody.
        QGuiApplication::sync();
        Pump();
        QPointer<QObject> dropper = m_dropper;
        if (dropper) {
            QCoreApplication::instance()->removeEventFilter(dropper);
            delete dropper;
        }
    }
    --State().held;
    // What waited is delivered by the ordinary loop from now on.
    ScheduleTimerTick();
    SchedulePump();
}

void WindowInputHold::Pump()
{
    if (!m_dropper)
        return;
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
}

void WindowInputHold::RestoreWindows()
{
    if (!m_dropper)
        return;
    // The window manager's news of the minimising may not have come in yet.
    QGuiApplication::sync();
    Pump();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !window->isMinimized() ||
            std::find(m_minimisedBefore.begin(), m_minimisedBefore.end(), window) != m_minimisedBefore.end())
            continue;
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
    QGuiApplication::sync();
    Pump();
}
