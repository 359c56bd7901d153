#include "platform/window/MessagePump.h"

#include "platform/window/QtWindow.h"
#include "platform/window/WindowClock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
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
    QAbstractEventDispatcher* dispatcher =
        QCoreApplication::instance() ? QAbstractEventDispatcher::instance() : nullptr;
    if (!dispatcher || ms <= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max(ms, 0)));
        return;
    }
    // The dispatcher's wait has no limit of its own: a single-shot timer ends it. The first event
    // ends it sooner and is handled here, so input is not held back by the limit.
    QTimer limit;
    limit.setSingleShot(true);
    limit.setTimerType(Qt::PreciseTimer);
    limit.start(ms);
    dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents();
    PumpPostedMessages();
}
