// The program clock, the timers' driver and the queue of posted messages.
#include "platform/window/WindowClock.h"
#include "platform/window/InputSerial.h"

#include "platform/window/WndWidget.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

struct Clock
{
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    bool manual = false;
    uint64_t manualNow = 0;
    uint64_t last = 0;
    bool pumpScheduled = false;
};

// The driver of the real clock's timers, a child of the application object (which deletes it).
QTimer* g_ticker = nullptr;

Clock& TheClock()
{
    static Clock clock;
    return clock;
}

uint64_t RealMs()
{
    const auto elapsed = std::chrono::steady_clock::now() - TheClock().start;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

// The index of the timer due first at or before the time, or -1.
int FirstDue(uint64_t now)
{
    const auto& timers = State().timers;
    int best = -1;
    for (size_t i = 0; i < timers.size(); ++i)
        if (timers[i].wnd && timers[i].due <= now && (best < 0 || timers[i].due < timers[static_cast<size_t>(best)].due))
            best = static_cast<int>(i);
    return best;
}

// Fires the timers due by now, each at most once per call (a slow handler does not make a
// timer catch up with every interval it missed).
void FireDueTimers(uint64_t now)
{
    for (int i = FirstDue(now); i >= 0; i = FirstDue(now)) {
        WndTimer& timer = State().timers[static_cast<size_t>(i)];
        timer.due = std::max(timer.due + static_cast<uint64_t>(timer.interval), now + 1);
        Wnd* wnd = timer.wnd;
        const int id = timer.id;
        WndEvents::Timer(wnd, id);
        PumpPostedMessages();
    }
}

// Arms the ticker for the first timer due; with no timer it sleeps, so an idle program is not
// woken a hundred times a second for nothing.
void ArmTicker()
{
    if (!g_ticker)
        return;
    uint64_t first = UINT64_MAX;
    for (const WndTimer& timer : State().timers)
        if (timer.wnd)
            first = std::min(first, timer.due);
    if (first == UINT64_MAX) {
        g_ticker->stop();
        return;
    }
    const uint64_t now = ProgramClockMs();
    g_ticker->start(first <= now ? 0 : static_cast<int>(std::min<uint64_t>(first - now, 1u << 30)));
}

void Tick()
{
    if (TheClock().manual || State().held)
        return;
    FireDueTimers(ProgramClockMs());
    ArmTicker();
}

} // namespace

uint64_t ProgramClockMs()
{
    Clock& clock = TheClock();
    const uint64_t now = clock.manual ? clock.manualNow : RealMs();
    clock.last = std::max(clock.last, now);
    return clock.last;
}

void UseManualClock(bool manual)
{
    Clock& clock = TheClock();
    if (manual == clock.manual)
        return;
    clock.manualNow = ProgramClockMs();
    clock.manual = manual;
    if (!manual) {
        // The real clock must not run behind the manual one.
        clock.start = std::chrono::steady_clock::now() - std::chrono::milliseconds(clock.last);
        ScheduleTimerTick();
    }
}

bool IsManualClock()
{
    return TheClock().manual;
}

void AdvanceClock(uint64_t ms)
{
    Clock& clock = TheClock();
    if (!clock.manual)
        return;
    const uint64_t target = clock.manualNow + ms;
    PumpPostedMessages();
    for (int i = FirstDue(target); i >= 0; i = FirstDue(target)) {
        WndTimer& timer = State().timers[static_cast<size_t>(i)];
        clock.manualNow = std::max(clock.manualNow, timer.due);
        timer.due += static_cast<uint64_t>(timer.interval);
        Wnd* wnd = timer.wnd;
        const int id = timer.id;
        WndEvents::Timer(wnd, id);
        PumpPostedMessages();
    }
    clock.manualNow = target;
}

void PumpPostedMessages()
{
    TheClock().pumpScheduled = false;
    if (State().held)
        return;
    auto& posted = State().posted;
    // Bounded by what is queued now plus what those messages post, so a window that keeps
    // posting to itself cannot hold the caller forever.
    for (size_t budget = posted.size() + 10000; !posted.empty() && budget > 0; --budget) {
        const WndPosted message = posted.front();
        posted.pop_front();
        if (message.wnd) {
            NoteWindowInput();
            WndEvents::Message(message.wnd, message.msg, message.wParam, message.lParam);
        }
    }
}

void ScheduleTimerTick()
{
    Clock& clock = TheClock();
    if (clock.manual || !QCoreApplication::instance())
        return;
    if (!g_ticker) {
        g_ticker = new QTimer(QCoreApplication::instance());
        g_ticker->setTimerType(Qt::PreciseTimer);
        g_ticker->setSingleShot(true);
        QObject::connect(g_ticker, &QTimer::timeout, [] { Tick(); });
        QObject::connect(g_ticker, &QObject::destroyed, [] { g_ticker = nullptr; });
    }
    ArmTicker();
}

void SchedulePump()
{
    Clock& clock = TheClock();
    if (clock.manual || clock.pumpScheduled || !QCoreApplication::instance())
        return;
    clock.pumpScheduled = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] { PumpPostedMessages(); });
}
