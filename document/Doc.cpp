// The document shell's command routing.
#include "document/Doc.h"

namespace {

struct Route
{
    uint32_t command;
    void (DocCommandHandler::*handler)();
};

// The only list of routed commands: OnCmdMsg and IsCommandEnabled both search it, so an id without
// a row is neither run nor enabled.
constexpr Route kRoutes[] = {
    {Doc::kCmdNew, &DocCommandHandler::OnNew},
    {Doc::kCmdOpen, &DocCommandHandler::OnOpen},
    {Doc::kCmdSave, &DocCommandHandler::OnSave57603},
    {Doc::kCmdSaveAs, &DocCommandHandler::OnSave57604},
};

// Null means no row has the id. For example, 57601 finds the OnOpen row, while 57857 finds none.
const Route* FindRoute(uint32_t command)
{
    for (const Route& route : kRoutes)
        if (route.command == command)
            return &route;
    return nullptr;
}

} // namespace

bool Doc::OnCmdMsg(uint32_t command)
{
    const Route* route = FindRoute(command);
    if (!route || !m_handler)
        return false;
    (m_handler->*route->handler)();
    return true;
}

bool Doc::IsCommandEnabled(uint32_t command) const
{
    return m_handler && FindRoute(command);
}

bool Doc::OnNewDocument()
{
    m_modified = false;
    return true;
}
