#pragma once

// The invisible owner of the splash picture: start-up makes it before the log is opened and
// removes it once the design exists (or before a message box). It destroys its picture first.
#include "platform/window/Wnd.h"

#include <memory>

class SplashChild;

class Splash : public Wnd
{
public:
    Splash();
    ~Splash() override;

    // Makes the hidden window and the picture; false when the window cannot be made.
    bool Create();
    SplashChild* Child() const { return m_child.get(); }

    // The splash of the running program, while there is one.
    static Splash* Current();
    // Start-up's splash: made unless start-up is unattended; a failure is fatal.
    static void Show();
    static void Remove();

private:
    std::unique_ptr<SplashChild> m_child;
};
