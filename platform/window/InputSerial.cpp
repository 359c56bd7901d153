/*
 * Keeps a running number that changes whenever the application gets an event of a counted type or
 * NoteWindowInput is called. An event filter on the application object does the counting and is
 * installed by the first WindowInputSerial call that finds an application. One user action may
 * pass the filter several times, for a window and then its widget, so only a change of the number
 * has meaning, not its amount.
 */
#include "platform/window/InputSerial.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>

namespace {

uint64_t g_serial = 0;

bool CountsAsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Expose:
    case QEvent::Close:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowStateChange:
    case QEvent::ApplicationStateChange:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::MetaCall:
        return true;
    // Paint and timer events end here: if painting counted, each drawn frame would call for the
    // next.
    default:
        return false;
    }
}

class InputCounter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (CountsAsInput(event->type()))
            ++g_serial;
        // False lets the event go on to its receiver; the filter only looks.
        return false;
    }
};

} // namespace

uint64_t WindowInputSerial()
{
    // Installed by the first question, on the application that exists then; a new application
    // (tests make several) gets a counter of its own, as the old one went with its parent.
    static QPointer<InputCounter> counter;
    QCoreApplication* app = QCoreApplication::instance();
    // The QPointer turns null when the old application deletes its counter, so a dangling pointer
    // is never compared.
    if (app && (!counter || counter->parent() != app)) {
        counter = new InputCounter(app);
        app->installEventFilter(counter);
        ++g_serial;
    }
    return g_serial;
}

void NoteWindowInput()
{
    ++g_serial;
}

bool WindowButtonHeld()
{
    // The cast fails for a missing application and for a plain QCoreApplication, which has no
    // mouse state; both give false.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
           QGuiApplication::mouseButtons() != Qt::NoButton;
}
