/*
 * Forwards the renderer's questions and requests to a table of function pointers, one table for
 * the whole program, and falls back to a fixed answer or to doing nothing where a pointer is null.
 * Because of these fallbacks, callers need no check of their own before asking.
 */
#include "render/RenderServices.h"

namespace {
RenderServices g_services;
// Advances only while no nextId is installed, and its value is not handed on to the program's
// counter.
int32_t g_localId = 0;
} // namespace

void SetRenderServices(const RenderServices& services)
{
    // Replaces the whole table, so a pointer left null in the new one returns to its fallback even
    // if it was set before.
    g_services = services;
}

double RenderProgramTime()
{
    return g_services.programTime ? g_services.programTime() : 0.0f;
}
float RenderSimulationTime()
{
    return g_services.simulationTime ? g_services.simulationTime() : 0.0f;
}
int32_t RenderNextId()
{
    return g_services.nextId ? g_services.nextId() : ++g_localId;
}
bool RenderSourceMode()
{
    return g_services.sourceMode && g_services.sourceMode();
}
float RenderActivationStamp()
{
    return g_services.activationStamp ? g_services.activationStamp() : 0.0f;
}
bool RenderDefaultTexturesLoaded()
{
    // A missing service counts as loaded, the opposite of RenderSourceMode, so work that waits for
    // the textures is not held back.
    return !g_services.defaultTexturesLoaded || g_services.defaultTexturesLoaded();
}
uint32_t RenderSettingsFlags()
{
    return g_services.settingsFlags ? g_services.settingsFlags() : 0u;
}

void RenderQueueFrame()
{
    if (g_services.queueFrame)
        g_services.queueFrame();
}

SpatialGrid* RenderDesignGrid()
{
    return g_services.designGrid ? g_services.designGrid() : nullptr;
}

void RenderQueueSnowDepth()
{
    if (g_services.queueSnowDepth)
        g_services.queueSnowDepth();
}

void RenderRegisterMirrors()
{
    if (g_services.registerMirrors)
        g_services.registerMirrors();
}

int RenderFindFontOrDefault(std::wstring_view family)
{
    return g_services.findFontOrDefault ? g_services.findFontOrDefault(family) : 0;
}

std::wstring RenderFontName(int index)
{
    return g_services.fontName ? g_services.fontName(index) : std::wstring();
}

FontEntry* RenderFontEntry(int index)
{
    return g_services.fontEntry ? g_services.fontEntry(index) : nullptr;
}

float RenderFrameStep()
{
    return g_services.frameStep ? g_services.frameStep() : 0.0f;
}

Control* RenderCreateDesignEffect(int classId)
{
    return g_services.createDesignEffect ? g_services.createDesignEffect(classId) : nullptr;
}

Control* RenderResolveHandle(const ObjectHandle& handle, int classId)
{
    return g_services.resolveHandle ? g_services.resolveHandle(handle, classId) : nullptr;
}

void RenderReleaseDesignEffect(Control* control)
{
    // A null control stops here, so the installed function is only called with a real one.
    if (control && g_services.releaseDesignEffect)
        g_services.releaseDesignEffect(control);
}

void RenderDrawLogo()
{
    if (g_services.drawLogo)
        g_services.drawLogo();
}
