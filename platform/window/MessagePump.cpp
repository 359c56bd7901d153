#include "platform/window/MessagePump.h"

#include "platform/window/QtWindow.h"
#include "platform/window/WindowClock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>
#include <thread>

bool PumpWindowMessages()
{
    if (!QCoreApplication::instance())
        return false;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    bool handled = dispatcher && dispatcher->processEvents(QEventLoop::AllEvents);
    // Deferred deletions and events posted while handling the others.
    QCoreApplication::sendPostedEvents();
    PumpPostedMessages();
    return handled;
}

void WaitForWindowMessage(int ms)
{
    // The dispatcher has no wait with a limit; a short sleep keeps an idle loop off the processor.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
