#include "app/ProgramHost.h"

namespace {

template <class... Interfaces> void SetHosts(ProgramHost& host)
{
    (HostSlot<Interfaces>::Exchange(&host), ...);
}

} // namespace

void SetProgramHost()
{
    // Lives past every object that may still ask during the program's end.
    static ProgramHost host;
    SetHosts<CoreHost, DesignHost, DocumentHost, PlantHost, RenderHost, SettingsHost, ShapeHost, ToolHost, UiHost,
             WalkthroughHost>(
        host);
}

const std::vector<UnbuiltHostEntry>& UnbuiltHostEntries()
{
    // Only shrinks: an entry leaves when its subsystem answers it.
    static const std::vector<UnbuiltHostEntry> entries = {};
    return entries;
}
