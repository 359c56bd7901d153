/*
 * Holds the single splash in a file-local pointer, which Show fills, Current lends out and Remove
 * destroys.
 */
#include "app/Splash.h"

#include "app/App.h"
#include "app/SplashChild.h"
#include "platform/window/MessagePump.h"

namespace {
std::unique_ptr<Splash> g_splash;
} // namespace

Splash::Splash() = default;

Splash::~Splash()
{
    // The picture's window is owned by this one, so it goes first.
    m_child.reset();
    DestroyWindow();
}

bool Splash::Create()
{
    if (!CreatePopup(nullptr, Rect{0, 0, 1, 1}, 0))
        return false;
    m_child = std::make_unique<SplashChild>(this);
    return true;
}

Splash* Splash::Current() { return g_splash.get(); }

void Splash::Show()
{
    if (g_splash)
        return;
    auto splash = std::make_unique<Splash>();
    if (!splash->Create()) {
        App::FatalError("Error creating splash window");
        return;
    }
    // Stored only after Create has succeeded, so Current never hands out a splash without its
    // windows.
    g_splash = std::move(splash);
    // The picture is on the screen before start-up goes on with its long steps.
    PumpWindowMessages();
}

void Splash::Remove() { g_splash.reset(); }
