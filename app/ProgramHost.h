#pragma once

// The program's one answer to every layer's host: Sodwick Designer's, set first thing at
// start-up. A layer's capability that no subsystem of the program provides yet is a stub in the
// layer's part of the program host, named in UnbuiltHostEntries with its reason; any other
// entry left out is a compile error.
#include "core/CoreHost.h"
#include "document/DocumentHost.h"
#include "objects/DesignHost.h"
#include "render/RenderHost.h"
#include "settings/SettingsHost.h"
#include "shape/ShapeHost.h"
#include "tools/ToolHost.h"
#include "ui/UiHost.h"

#include <string_view>
#include <vector>

class ProgramHost final : public CoreHost,
                          public DesignHost,
                          public DocumentHost,
                          public RenderHost,
                          public SettingsHost,
                          public ShapeHost,
                          public ToolHost,
                          public UiHost
{
public:
    // ---- DesignHost (ProgramHostDesign.cpp) ----
    Scene* OpenDesign() override;
    void DoCommand(std::unique_ptr<Cmd> command) override;
    bool EditPointsMode() override;
    Texture* LoadTexture(const std::wstring& path, uint32_t flags) override;
    CubeTexture* LoadCubeTexture(const std::wstring& path, uint32_t flags) override;
    Texture* CreatePixelTexture(const uint32_t* pixels, uint32_t width, uint32_t height) override;
    Texture* CreateMaskTexture(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch) override;
    Model* LoadModel(const std::wstring& path) override;
    Model* LoadModelCopy(const std::wstring& path) override;
    Model* CreateModel(const std::wstring& prefix) override;
    Sound* LoadSound(const std::wstring& path, bool positional) override;
    void AddMaterialListRow(int categoryId, int itemId, std::wstring_view description, float quantity,
                            int quantityKind, int unitId) override;
    float GroundHeight(float x, float z) override;
    bool SurfaceHeight(float x, float z, int pickMask, float& hitY) override;
    int MessageBoxRes(int stringId, std::wstring_view argument, uint32_t type) override;
    void ErrorBoxRes(int stringId, std::wstring_view argument) override;
    uint32_t FrameNumber() override;

    // ---- CoreHost (ProgramHostCore.cpp) ----

    // ---- DocumentHost (ProgramHostDocument.cpp) ----

    // ---- RenderHost (ProgramHostRender.cpp) ----
    double ProgramTime() override;
    float FrameStep() override;
    void UpdateUi() override;

    // ---- SettingsHost (ProgramHostSettings.cpp) ----

    // ---- ShapeHost (ProgramHostShape.cpp) ----

    // ---- ToolHost (ProgramHostTools.cpp) ----
    void ContextMenu(Point screen, bool editPoints) override;
    void HelpText(const std::wstring& text) override;
    void ShowToolPrompt() override;
    NavWheel* GetNavWheel() override;
    bool EditRichText(std::wstring& text, bool allowEmpty) override;
    bool KeyHeld(unsigned modifier) override;
    Object* CreateObject(int classId) override;
    void DeleteObject(Object* object) override;
    int FindViewpoint(Object* object) override;
    bool ReadViewpoint(Object* object, int index, ToolViewpoint& out) override;
    void WriteViewpoint(Object* object, int index, const ToolViewpoint& viewpoint) override;

    // ---- UiHost (ProgramHostUi.cpp) ----
};

// Sets the program host for every layer; App::InitInstance calls it before anything else, and
// so does every test that starts the program. Setting it again changes nothing.
void SetProgramHost();

// The entries the program host answers with a stub, each with the subsystem not built yet that
// would answer it.
struct UnbuiltHostEntry
{
    std::string_view entry;
    std::string_view reason;
};
const std::vector<UnbuiltHostEntry>& UnbuiltHostEntries();
