#pragma once

// The program's own host for a test's scope, set as start-up sets it (SetProgramHost); the hosts
// the test ran with before come back at the end.
#include "app/ProgramHost.h"

#include <tuple>

class ProgramHostScope
{
public:
    ProgramHostScope() { SetProgramHost(); }
    ~ProgramHostScope() { std::apply([](auto*... hosts) { (Restore(hosts), ...); }, m_before); }
    ProgramHostScope(const ProgramHostScope&) = delete;
    ProgramHostScope& operator=(const ProgramHostScope&) = delete;

private:
    template <class Interface> static Interface* Current()
    {
        Interface* host = HostSlot<Interface>::Exchange(nullptr);
        HostSlot<Interface>::Exchange(host);
        return host;
    }
    template <class Interface> static void Restore(Interface* host) { HostSlot<Interface>::Exchange(host); }

    std::tuple<CoreHost*, DesignHost*, DocumentHost*, RenderHost*, SettingsHost*, ShapeHost*, ToolHost*, UiHost*>
        m_before{Current<CoreHost>(),     Current<DesignHost>(), Current<DocumentHost>(), Current<RenderHost>(),
                 Current<SettingsHost>(), Current<ShapeHost>(),  Current<ToolHost>(),     Current<UiHost>()};
};
