#pragma once

// What the renderer asks of the program: its clocks and counters, the design's frame, fonts and effects.
// The design's resources (textures, cube textures, models, sounds), the open design, the frame
// number and the message boxes are the design host's (objects/DesignHost.h).
#include "core/Host.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Control;
class CubeTexture;
class Object;
class SpatialGrid;
struct Box3;
struct Mat4;
struct FontEntry;
struct ObjectHandle;
struct PickQuery;

class RenderHost
{
public:
    static constexpr const char* kLayer = "render";
    virtual ~RenderHost() = default;

    // ---- Clocks and counters ----
    // Seconds the program has run; the simulation clock; the frame's time step, seconds.
    virtual double ProgramTime() = 0;
    virtual float SimulationTime() = 0;
    virtual float FrameStep() = 0;
    // Program time, seconds, at which the program last became the active application.
    virtual float ActivationStamp() = 0;
    // The program's id counter, incremented: every render context without an id and every
    // render target takes one.
    virtual int32_t NextId() = 0;
    // Shaders compile from their sources and recompile when those change.
    virtual bool SourceMode() = 0;
    // The program was started to author pictures of a fixed size ("author=" on the command line).
    virtual bool AuthoringMode() = 0;

    // ---- The design's frame ----
    // Whether the program's default textures are loaded: a context computes its constants only
    // then.
    virtual bool DefaultTexturesLoaded() = 0;
    // The settings' flag word, whose bit 0x400 reaches the shaders.
    virtual uint32_t SettingsFlags() = 0;
    // Queues the whole design and the tool overlays into the current context's shaders.
    virtual void QueueFrame() = 0;
    // The design's spatial grid, which the shadow renders ask for their casters; none: no casters.
    virtual SpatialGrid* DesignGrid() = 0;
    // The scene's mirror registration round: each visible object registers its reflecting
    // surfaces with the mirror pass.
    virtual void RegisterMirrors() = 0;
    // Queues the design's snow-depth items into the current context's shaders.
    virtual void QueueSnowDepth() = 0;
    // Queues the design's part of the grass map into the current context (the map's, seen from
    // above): the terrain's tiles for it, every visible region's grass tiles and the meshes of
    // the objects that block grass.
    virtual void QueueGrassMap() = 0;
    // Whether the design asked for a new grass map since the last call (objects added or shown,
    // layers changed); the call takes the request.
    virtual bool TakeGrassMapRequest() = 0;
    // Whether the design asked the lighting to start over since the last call (it settled after
    // a rebuild, was made new, cleared or loaded, or its environment changed): the accumulated
    // light and the probe at the camera saw the old design. The call takes the request.
    virtual bool TakeLightingResetRequest() = 0;
    // Draws the design's company logo over the finished frame of the current context.
    virtual void DrawLogo() = 0;

    // ---- The program's font list ----
    // A family's index ("Arial", else 0, when it is missing); an index's name (empty outside the
    // list); an index's entry (null outside the list).
    virtual int FindFontOrDefault(std::wstring_view family) = 0;
    virtual std::wstring GetFontName(int index) = 0;
    virtual FontEntry* GetFontEntry(int index) = 0;

    // ---- The design's effects the renderer keeps (falling snow, sounds) ----
    // One made through the object table and put into the design's effect list (null without a
    // design); one taken out of the list and deleted. The object table resolves their handles.
    virtual Control* CreateDesignEffect(int classId) = 0;
    virtual void ReleaseDesignEffect(Control* control) = 0;

    // ---- What the view asks of the design and the frame around it ----
    // The design's ray query (pool water, grid, terrain, objects); false without a design.
    virtual bool PickRay(PickQuery& query) = 0;
    // The terrain's bounds (whole design) or the selection's; false without them.
    virtual bool DesignBounds(bool wholeDesign, Box3& box) = 0;
    virtual bool WalkthroughRunning() = 0;
    // Whether the left, middle or right mouse button is held now (long renders stop early).
    virtual bool MouseButtonDown() = 0;
    // Offered to the input listeners: 1 is "view changed".
    virtual void NotifyListeners(int code) = 0;
    virtual void UpdateUi() = 0;
    // The view tab of the command (5100 + the view's index) shows as selected.
    virtual void SelectViewTab(int command) = 0;
    virtual void MarkModified() = 0;
    // Opens a design file (a file dropped on the view).
    virtual bool OpenDocumentFile(const std::wstring& path) = 0;

    // ---- Input of the drawing window ----
    // Offered to the program's listeners; true when one consumed it. Messages are Viewport's.
    virtual bool OfferMouse(int message, int x, int y) = 0;
    virtual bool OfferWheel(int direction) = 0;
    virtual bool OfferKey(int message, int key) = 0;
    // Set while the program ends: input is dropped, the effects go with the design.
    virtual bool ShuttingDown() = 0;

    // ---- The sky's resource information ----
    // The raw resource information of a file: the folder's column names (name and categories
    // first) and the row's values (value i under column i + 2); false when it has none.
    virtual bool SkyInfo(const std::wstring& path, std::vector<std::wstring>& names,
                         std::vector<std::wstring>& values) = 0;
    // The value columns of a sky style's resource information; false when it has none.
    virtual bool SkyStyleInfo(const std::wstring& stylePath, std::vector<std::wstring>& columns) = 0;

    // ---- The rooms behind door and window panes ----
    // The matrix from world space into the room an opening of the owner shows, and the room's
    // cube (null: the default cube); false when the owner shows no room.
    virtual bool FacadeOf(const Object* owner, Mat4& matrix, CubeTexture*& cube) = 0;
};

inline RenderHost& TheRenderHost() { return HostOf<RenderHost>(); }
