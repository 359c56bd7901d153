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
    void LogLine(std::wstring_view line) override;
    bool MetricUnits() override;
    int32_t DeviceRemovedReason() override;
    void RecoverFromDeviceLoss(int32_t result) override;
    std::filesystem::path NativeDataPath(std::wstring_view path) override;
    void CreateDataFolders(std::wstring_view path) override;
    bool ReadDataFile(const std::wstring& path, std::string& bytes) override;
    bool TexturePixels(const std::wstring& path, std::vector<uint32_t>& pixels, int* width, int* height) override;
    bool PicturePixels(const std::wstring& path, std::vector<uint32_t>& pixels, int* width, int* height) override;
    DrawBitmap ResourceBitmap(int number) override;
    int DisabledIconBrightness() override;

    // ---- DocumentHost (ProgramHostDocument.cpp) ----

    // ---- RenderHost (ProgramHostRender.cpp) ----

    // ---- SettingsHost (ProgramHostSettings.cpp) ----
    std::wstring DefaultFolder(int kind, std::string* profileKey) override;
    int FindFontOrDefault(const std::wstring& family) override;
    void UpdateCompassPlacement() override;
    void SetPrinterOrientation(int orientation) override;
    void NotifyDesign(int code) override;
    void RenderView() override;
    void RepaintMainFrame() override;
    void MarkDesignModified() override;
    bool PlayPreview(const std::wstring& path, int volume) override;
    void StopPreview() override;
    void SetPreviewVolume(int volume) override;
    void ReloadSound(const std::wstring& path) override;
    void RestartAmbientSound() override;

    // ---- ShapeHost (ProgramHostShape.cpp) ----

    // ---- ToolHost (ProgramHostTools.cpp) ----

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
