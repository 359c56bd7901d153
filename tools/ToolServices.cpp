/*
 * Forwards the tools' requests to function pointers held in one shared table, g_toolServices. Each
 * wrapper tests its pointer before the call, so a tool can run before SetToolServices has been
 * called and gets a neutral value or a local fallback instead.
 */
#include "tools/ToolServices.h"

#include "core/Log.h"
#include "document/Cmd.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/Object.h"

namespace {
ToolServices g_toolServices;
} // namespace

// Replaces the whole table: a pointer left null in services also clears the one installed before.
void SetToolServices(const ToolServices& services) { g_toolServices = services; }
const ToolServices& GetToolServices() { return g_toolServices; }

double ToolProgramTime() { return g_toolServices.programTime ? g_toolServices.programTime() : 0.0; }
float ToolFrameStep() { return g_toolServices.frameStep ? g_toolServices.frameStep() : 0.0f; }
Scene* ToolScene() { return g_toolServices.scene ? g_toolServices.scene() : nullptr; }

void ToolDoCommand(std::unique_ptr<Cmd> command)
{
    // Without the service the command is destroyed together with this parameter.
    if (g_toolServices.doCommand)
        g_toolServices.doCommand(std::move(command));
}

bool ToolKeyHeld(unsigned modifier) { return g_toolServices.keyHeld && g_toolServices.keyHeld(modifier); }

void ToolWarn(int stringId, std::wstring_view argument)
{
    if (g_toolServices.warn)
        g_toolServices.warn(stringId, argument);
    else
        Log("Warning %d", stringId);
}

Object* ToolCreateObject(int classId)
{
    return g_toolServices.createObject ? g_toolServices.createObject(classId) : nullptr;
}

void ToolDeleteObject(Object* object)
{
    if (!object)
        return;
    // Either branch ends the caller's use of the object, at once or later, so the pointer must not
    // be touched afterwards.
    if (g_toolServices.deleteObject)
        g_toolServices.deleteObject(object);
    else
        delete object;
}

NavWheel* ToolNavWheel() { return g_toolServices.navWheel ? g_toolServices.navWheel() : nullptr; }

void ToolHelpText(const std::wstring& text)
{
    if (g_toolServices.helpText)
        g_toolServices.helpText(text.c_str());
}

void ToolShowPrompt()
{
    if (g_toolServices.showToolPrompt)
        g_toolServices.showToolPrompt();
}

void TakeLastTerrainPriority(Object* object)
{
    if (!object || !object->AffectsTerrain())
        return;
    // The priority is taken from the list at this moment; without a scene the object keeps the one
    // it has.
    if (Scene* scene = ToolScene())
        object->SetUpdatePriority(scene->GetObjectList().NextTopologyPriority());
}

bool ToolEditRichText(std::wstring& text, bool allowEmpty)
{
    return g_toolServices.editRichText ? g_toolServices.editRichText(text, allowEmpty) : true;
}
