#pragma once

// The render host of unit tests: neutral answers. A test that needs others derives from it and puts
// its own in for its scope with ScopedHost<RenderHost>.
//
// Clocks stand at 0 and ids count from 1 here; shaders compile from their sources as the test
// sets the program's development flag; no design, no fonts, no effects, no listeners; a context
// computes its constants; the sky's resource information is the program's database as
// loaded (none, unless the test loads one); a fatal error is the design host's.
#include "app/App.h"
#include "core/Log.h"
#include "render/RenderHost.h"

#include <string>
#include <utility>
#include <vector>

// Sky.h's lookups, declared here: the fake is included beside the window toolkit's headers,
// whose "slots" macro the sky's members would meet.
bool LookupSkyInfo(const std::wstring& path, std::vector<std::wstring>& names, std::vector<std::wstring>& values);
bool LookupSkyStyleInfo(const std::wstring& stylePath, std::vector<std::wstring>& columns);

class FakeRenderHost : public RenderHost
{
public:
    double ProgramTime() override { return programTime; }
    float SimulationTime() override { return 0.0f; }
    float FrameStep() override { return 0.0f; }
    float ActivationStamp() override { return 0.0f; }
    int32_t NextId() override { return ++m_lastId; }
    // As the test sets the program's development flag (App::SetDevelopment).
    bool SourceMode() override { return App::IsDevelopment(); }
    bool authoring = false;
    bool AuthoringMode() override { return authoring; }

    bool DefaultTexturesLoaded() override { return true; }
    uint32_t SettingsFlags() override { return 0; }
    void QueueFrame() override {}
    SpatialGrid* DesignGrid() override { return nullptr; }
    void RegisterMirrors() override {}
    void QueueSnowDepth() override {}
    void QueueGrassMap() override {}
    bool TakeGrassMapRequest() override { return false; }
    bool lightingReset = false;
    bool TakeLightingResetRequest() override { return std::exchange(lightingReset, false); }
    void DrawLogo() override {}

    int FindFontOrDefault(std::wstring_view) override { return 0; }
    std::wstring GetFontName(int) override { return {}; }
    FontEntry* GetFontEntry(int) override { return nullptr; }

    Control* CreateDesignEffect(int) override { return nullptr; }
    void ReleaseDesignEffect(Control*) override {}

    bool PickRay(PickQuery&) override { return false; }
    bool DesignBounds(bool, Box3&) override { return false; }
    bool WalkthroughRunning() override { return false; }
    bool MouseButtonDown() override { return mouseButtonDown; }
    void NotifyListeners(int) override {}
    void UpdateUi() override {}
    void SelectViewTab(int) override {}
    void MarkModified() override {}
    bool OpenDocumentFile(const std::wstring&) override { return false; }

    bool OfferMouse(int, int, int) override { return false; }
    bool OfferWheel(int) override { return false; }
    bool OfferKey(int, int) override { return false; }
    bool ShuttingDown() override { return false; }

    bool SkyInfo(const std::wstring& path, std::vector<std::wstring>& names,
                 std::vector<std::wstring>& values) override
    {
        return LookupSkyInfo(path, names, values);
    }
    bool SkyStyleInfo(const std::wstring& stylePath, std::vector<std::wstring>& columns) override
    {
        return LookupSkyStyleInfo(stylePath, columns);
    }
    bool FacadeOf(const Object*, Mat4&, CubeTexture*&) override { return false; }


    // What tests set: the program time and whether a mouse button is held.
    double programTime = 0.0;
    bool mouseButtonDown = false;

private:
    int32_t m_lastId = 0;
};
