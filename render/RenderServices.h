#pragma once

// What the renderer needs of the running program: its clocks, its id counter, source mode and
// the design's values that reach the per-view constants. The program installs its own; until
// then the clocks stand at 0, ids count from 1 here, and the design values are the defaults.
#include <cstdint>
#include <string>
#include <string_view>

class Control;
class SpatialGrid;
struct FontEntry;
struct ObjectHandle;

struct RenderServices
{
    double (*programTime)() = nullptr;    // seconds the program has run
    float (*simulationTime)() = nullptr;  // the simulation clock, seconds
    int32_t (*nextId)() = nullptr;        // the program's id counter, incremented
    bool (*sourceMode)() = nullptr;       // shaders recompile from changed sources
    float (*activationStamp)() = nullptr; // program time of the last activation
    bool (*defaultTexturesLoaded)() = nullptr;
    uint32_t (*settingsFlags)() = nullptr; // bit 0x400 reaches the shaders
    // Queues the whole design and the tool overlays into the current context's shaders.
    void (*queueFrame)() = nullptr;
    // The design's spatial grid, which the shadow renders ask for their casters; none: no casters.
    SpatialGrid* (*designGrid)() = nullptr;
    // The scene's mirror registration round: each visible object registers its reflecting
    // surfaces with the mirror pass.
    void (*registerMirrors)() = nullptr;
    // Queues the design's snow-depth items into the current context's shaders.
    void (*queueSnowDepth)() = nullptr;
    // The program's font list: a family's index ("Arial" or 0 when missing), an index's name
    // (empty outside the list).
    int (*findFontOrDefault)(std::wstring_view family) = nullptr;
    std::wstring (*fontName)(int index) = nullptr;
    // The font list's entry of an index, null outside the list.
    FontEntry* (*fontEntry)(int index) = nullptr;
    // The frame's time step in seconds.
    float (*frameStep)() = nullptr;
    // The design's effects the renderer keeps (falling snow): one made through the object table
    // and put into the design's effect list (null without a design), the control a handle names
    // when it is of the class, and one taken out of the list and deleted.
    Control* (*createDesignEffect)(int classId) = nullptr;
    Control* (*resolveHandle)(const ObjectHandle& handle, int classId) = nullptr;
    void (*releaseDesignEffect)(Control* control) = nullptr;
    // Draws the design's company logo over the finished frame of the current context.
    void (*drawLogo)() = nullptr;
};

void SetRenderServices(const RenderServices& services);

double RenderProgramTime();
float RenderSimulationTime();
int32_t RenderNextId();
bool RenderSourceMode();
float RenderActivationStamp();
bool RenderDefaultTexturesLoaded();
uint32_t RenderSettingsFlags();
void RenderQueueFrame();
SpatialGrid* RenderDesignGrid();
void RenderQueueSnowDepth();
void RenderRegisterMirrors();
int RenderFindFontOrDefault(std::wstring_view family);
std::wstring RenderFontName(int index);
FontEntry* RenderFontEntry(int index);
float RenderFrameStep();
Control* RenderCreateDesignEffect(int classId);
Control* RenderResolveHandle(const ObjectHandle& handle, int classId);
void RenderReleaseDesignEffect(Control* control);
void RenderDrawLogo();
