#pragma once

// The program's own host for a test's scope: every layer asks what Sodwick Designer answers
// (SetProgramHost), and the hosts in place before come back at the scope's end. For the tests of
// the program's real answers; unit tests keep the fakes.
#include "app/ProgramHost.h"

#include <tuple>

template <class... Interfaces> class ProgramHostScopeOf
{
public:
    ProgramHostScopeOf() : m_saved(Current<Interfaces>()...) { SetProgramHost(); }
    ~ProgramHostScopeOf() { (HostSlot<Interfaces>::Exchange(std::get<Interfaces*>(m_saved)), ...); }
    ProgramHostScopeOf(const ProgramHostScopeOf&) = delete;
    ProgramHostScopeOf& operator=(const ProgramHostScopeOf&) = delete;

private:
    template <class Interface> static Interface* Current()
    {
        Interface* host = HostSlot<Interface>::Exchange(nullptr);
        HostSlot<Interface>::Exchange(host);
        return host;
    }
    std::tuple<Interfaces*...> m_saved;
};

using ProgramHostScope =
    ProgramHostScopeOf<CoreHost, DesignHost, DocumentHost, PlantHost, RenderHost, SettingsHost, ShapeHost, ToolHost,
                       UiHost>;
