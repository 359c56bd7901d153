/*
 * Declares one class that implements the host interfaces of all the layers, so a single object can
 * answer calls arriving through any of them. SetProgramHost puts that object in each interface's
 * slot, which has to happen before code in a layer asks its host for something. The methods are
 * grouped by interface, and each group's heading names the source file for its bodies. Where two
 * interfaces declare the same signature, one override serves both.
 */
#pragma once

// The program's one answer to every layer's host: Sodwick Designer's, set first thing at
// start-up. A layer's capability that no subsystem of the program provides yet is a stub in the
// layer's part of the program host, named in UnbuiltHostEntries with its reason; any other
// entry left out is a compile error.
#include "core/CoreHost.h"
#include "document/DocumentHost.h"
#include "objects/DesignHost.h"
#include "plants/PlantHost.h"
#include "render/RenderHost.h"
#include "settings/SettingsHost.h"
#include "shape/ShapeHost.h"
#include "tools/ToolHost.h"
#include "walkthrough/WalkthroughHost.h"
#include "ui/UiHost.h"

#include <string_view>
#include <vector>

// A pure virtual function left without an override keeps this class abstract, so the static object
// in SetProgramHost no longer compiles. The override keyword catches the opposite case, a
// signature that changed in the interface. With several bases, pointers to the same object can
// differ in address from one interface to another, so convert between them with typed casts and
// never through void*.
class ProgramHost final : public CoreHost,
                          public DesignHost,
                          public DocumentHost,
                          public PlantHost,
                          public RenderHost,
                          public SettingsHost,
                          public ShapeHost,
                          public ToolHost,
                          public UiHost,
                          public WalkthroughHost
{
public:
    // ---- DesignHost (ProgramHostDesign.cpp) ----
    Scene* OpenDesign() override;
    // Taken by value, so the caller has to move the command in and its own pointer is null
    // afterwards.
    void DoCommand(std::unique_ptr<Cmd> command) override;
    bool EditPointsMode() override;
    Texture* LoadTexture(const std::wstring& path, uint32_t flags) override;
    CubeTexture* LoadCubeTexture(const std::wstring& path, uint32_t flags) override;
    // No pitch is passed, so the rows have to follow one another without padding.
    Texture* CreatePixelTexture(const uint32_t* pixels, uint32_t width, uint32_t height) override;
    // The pitch is separate from the width because rows may be padded: with a width of 61 and a
    // pitch of 64, the third row starts at byte 128.
    Texture* CreateMaskTexture(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch) override;
    Model* LoadModel(const std::wstring& path) override;
    Model* LoadModelCopy(const std::wstring& path) override;
    Model* CreateModel(const std::wstring& prefix) override;
    Anim* LoadAnim(const std::wstring& path) override;
    Sound* LoadSound(const std::wstring& path, bool positional) override;
    void AddMaterialListRow(int categoryId, int itemId, std::wstring_view description, float quantity,
                            int quantityKind, int unitId) override;
    float GroundHeight(float x, float z) override;
    // The height comes back through hitY and the result is free to report failure; GroundHeight
    // has no such signal.
    bool SurfaceHeight(float x, float z, int pickMask, float& hitY) override;
    int MessageBoxRes(int stringId, std::wstring_view argument, uint32_t type, WindowHandle owner) override;
    void ErrorBoxRes(int stringId, std::wstring_view argument, WindowHandle owner) override;
    int MessageBoxText(std::wstring_view text, uint32_t type, WindowHandle owner) override;
    uint32_t FrameNumber() override;
    bool SurfaceIsLevel(int pickMask) override;
    // An array parameter is really a pointer, so the compiler does not check the 2: the caller
    // must supply two ints.
    bool PickModelSurface(const int screen[2], const Object* ignore, Vec3& hit, Vec3& normal) override;
    void ForEachSnapModel(const Box3& bounds, const Object* self, SnapModelVisit visit, void* context) override;
    bool ShowSaveStyleDialog(std::wstring& path, const std::wstring& initialFolder) override;
    void SetPanelRowText(int rowId, const std::wstring& text) override;
    bool EditObjectMaterials(int dialogId, const std::vector<Object*>& selection) override;
    void ShowMessage(std::wstring_view text) override;
    ResMgr* ModelManager() override;
    int OptionInt(std::string_view key, int defaultValue) override;
    std::wstring OptionString(std::string_view key, std::wstring_view defaultValue) override;

    // ---- PlantHost (ProgramHostPlants.cpp) ----
    bool RenderTopView(const PlantInstance& instance, uint32_t side, std::vector<uint32_t>& pixels) override;
    std::wstring TreeCacheFolder() override;

    // ---- CoreHost (ProgramHostCore.cpp) ----
    void LogLine(std::wstring_view line) override;
    bool MetricUnits() override;
    int32_t DeviceRemovedReason() override;
    void RecoverFromDeviceLoss(int32_t result) override;
    std::filesystem::path NativeDataPath(std::wstring_view path) override;
    void CreateDataFolders(std::wstring_view path) override;
    // The string is a plain byte buffer and may contain zeros, so use its size and not a
    // terminator.
    bool ReadDataFile(const std::wstring& path, std::string& bytes) override;
    bool TexturePixels(const std::wstring& path, std::vector<uint32_t>& pixels, int* width, int* height) override;
    bool PicturePixels(const std::wstring& path, std::vector<uint32_t>& pixels, int* width, int* height) override;
    DrawBitmap ResourceBitmap(int number) override;
    int DisabledIconBrightness() override;
    // Takes 8-bit text, while the UiHost overload takes wide text; the kind of literal picks
    // between them. This one is not marked noreturn, so the compiler assumes that control can come
    // back to the caller.
    void FatalError(const std::string& message) override;

    // ---- DocumentHost (ProgramHostDocument.cpp) ----
    Vec3 KeepPointInView(const Vec3& point, float margin) override;
    void AddToRecentFileList(const std::wstring& path) override;
    bool EditingForAnotherProgram() override;
    void DesignSaved() override;
    bool LogoBottomOnly() override;
    void RefreshPropertyPanel() override;
    void ShowSelectionPanel(const std::vector<Object*>& selection) override;
    // The panel is moved in, so a caller that still needs it must not rely on its old pointer.
    void ShowPropertyPanel(std::unique_ptr<PropDlg> panel) override;
    void ClearPropertyPanel(bool multi) override;
    void PanelViewChanged() override;
    // The wheel amount is called notches here, direction in OfferWheel and delta in ViewWheel.
    // Check the unit before passing a value from one to another: Windows reports 120 for a single
    // notch.
    bool PanelWheel(int notches) override;
    void SetTool(int tool, int menuFlag) override;
    // DocumentHost and UiHost both reach this one override, so a change to its answer affects
    // callers of either interface.
    int CurrentTool() override;
    int ToolHelpTopic() override;
    bool ToolShowsSelectionPanel() override;
    bool IsPointEditTool() override;
    bool ToolCanTakeShape() override;
    bool CreateFromShape(const Shape& shape, int classId) override;
    bool EditDesign(const std::wstring& designPath, std::wstring& designFile) override;

    // ---- RenderHost (ProgramHostRender.cpp) ----
    double ProgramTime() override;
    float SimulationTime() override;
    float FrameStep() override;
    float ActivationStamp() override;
    int32_t NextId() override;
    bool SourceMode() override;
    bool AuthoringMode() override;
    bool DefaultTexturesLoaded() override;
    uint32_t SettingsFlags() override;
    void QueueFrame() override;
    SpatialGrid* DesignGrid() override;
    void RegisterMirrors() override;
    void QueueSnowDepth() override;
    void QueueGrassMap() override;
    bool TakeGrassMapRequest() override;
    bool TakeLightingResetRequest() override;
    void DrawLogo() override;
    // The overload under SettingsHost differs only in its string type. On a ProgramHost object, a
    // std::wstring selects that one and a view selects this one, while a wide literal is ambiguous
    // because it converts to both. Through a single interface only that interface's version is
    // seen.
    int FindFontOrDefault(std::wstring_view family) override;
    std::wstring GetFontName(int index) override;
    // Unlike GetFontName, which returns a string of its own, this gives a pointer to an entry held
    // elsewhere, so it must not outlive its owner.
    FontEntry* GetFontEntry(int index) override;
    Control* CreateDesignEffect(int classId) override;
    // The counterpart of CreateDesignEffect. A control in the application's object table must not
    // simply be deleted, because App::DestroyControl is what empties its slot.
    void ReleaseDesignEffect(Control* control) override;
    // The query is not const, so the same object can carry the question in and the answer out.
    bool PickRay(PickQuery& query) override;
    bool DesignBounds(bool wholeDesign, Box3& box) override;
    bool WalkthroughRunning() override;
    bool MouseButtonDown() override;
    void NotifyListeners(int code) override;
    void UpdateUi() override;
    void SelectViewTab(int command) override;
    void MarkModified() override;
    bool OpenDocumentFile(const std::wstring& path) override;
    bool OfferMouse(int message, int x, int y) override;
    bool OfferWheel(int direction) override;
    bool OfferKey(int message, int key) override;
    bool ShuttingDown() override;
    bool SkyInfo(const std::wstring& path, std::vector<std::wstring>& names,
                 std::vector<std::wstring>& values) override;
    bool SkyStyleInfo(const std::wstring& stylePath, std::vector<std::wstring>& columns) override;
    // The cube parameter is a reference to a pointer, which lets the call set the caller's own
    // pointer.
    bool FacadeOf(const Object* owner, Mat4& matrix, CubeTexture*& cube) override;

    // ---- SettingsHost (ProgramHostSettings.cpp) ----
    std::wstring DefaultFolder(int kind, std::string* profileKey) override;
    int FindFontOrDefault(const std::wstring& family) override;
    void UpdateCompassPlacement() override;
    void SetPrinterOrientation(int orientation) override;
    int GetPrinterOrientation() override;
    bool GetPrinterDeviceCaps(PrinterDeviceCaps& caps) override;
    std::vector<PrinterPaper> GetPaperList() override;
    void RunPrintSetup(Wnd* owner) override;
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
    void RefreshViewState(ShapeViewState& state) override;
    void OfferDesignObjects(SnapEngine& engine) override;
    void OfferToolCandidates(SnapEngine& engine) override;
    int FindLabelFont() override;
    // The height goes in by value; width and textHeight are references that receive the measured
    // size. Keep the two heights apart.
    void MeasureLabelText(const std::wstring& text, float height, float& width, float& textHeight) override;
    Control* CreateControl(int classId) override;
    int RunSnapSettingsWindow(SnapSettings& dialog) override;
    int RunChamferWindow(ChamferDlg& dialog) override;

    // ---- ToolHost (ProgramHostTools.cpp) ----
    void ContextMenu(Point screen, bool editPoints) override;
    void HelpText(const std::wstring& text) override;
    void ShowToolPrompt() override;
    NavWheel* GetNavWheel() override;
    // The text is both input and output, so pass a copy if the original has to survive.
    bool EditRichText(std::wstring& text, bool allowEmpty) override;
    bool KeyHeld(unsigned modifier) override;
    // The result is a base pointer and may need a dynamic_cast, as the placing warm-up does before
    // it uses an object.
    Object* CreateObject(int classId) override;
    // Ends the life of an object from CreateObject; the placing warm-up hands its objects back
    // this way and does not delete them itself.
    void DeleteObject(Object* object) override;
    int FindViewpoint(Object* object) override;
    bool ReadViewpoint(Object* object, int index, ToolViewpoint& out) override;
    void WriteViewpoint(Object* object, int index, const ToolViewpoint& viewpoint) override;
    bool ViewpointCaption(Object* object, std::wstring& name, int& count) override;

    // ---- WalkthroughHost (AppHeadset.cpp) ----
    bool OpenHeadset() override;
    void CloseHeadset() override;
    bool ProbeHeadset() override;
    void EnvironmentSettings(Wnd* owner) override;
    void GraphicsSettings(Wnd* owner) override;
    void CreateMovie(Wnd* owner) override;
    void HeadsetMissing(Wnd* owner) override;
    bool HoldsCursor() override;

    // ---- UiHost (ProgramHostUi.cpp) ----
    // bool ShuttingDown(): the same answer as above
    // bool WalkthroughRunning(): the same answer as above
    bool DesignOpen() override;
    // Returned by reference, so callers change the counter itself; storing it in a plain int would
    // only change a copy. A count lets pauses overlap: two raise it from 0 to 2, and ending one
    // leaves it at 1. Each increase therefore needs its own decrease.
    int& PauseCount() override;
    void MuteDesignSounds(bool mute) override;
    Wnd* MainFrame() override;
    void UpdateMainFrame() override;
    void LayoutMainFrame() override;
    void RebuildBars() override;
    void ShowLayerMenu(Point screen, const Rect& exclude) override;
    bool ViewWheel(int delta) override;
    bool KeyToView(int key) override;
    bool ToolPrompt(std::wstring& prompt) override;
    // int CurrentTool(): the same answer as above
    std::unique_ptr<DrawBitmap> MakeClassIcon(int classId, Color background) override;
    // The caller owns the window and must keep the pointer for as long as the preview is wanted.
    std::unique_ptr<Wnd> MakeCameraPreview() override;
    Texture* IconTexture(int icon) override;
    void ShowHelpTopic(int topic) override;
    void ShowContextHelp() override;
    // An implementation must end the program or throw: returning from a noreturn function is
    // undefined behaviour, and the compiler may drop the code after a call.
    [[noreturn]] void FatalError(const std::wstring& text) override;
    // The parameters come in the same order as in AppProfile::GetInt, which the tool palette calls
    // with "Settings", "ShowToolLabels" and a default of 1.
    int ProfileInt(const char* section, const char* key, int defaultValue) override;
    void WriteProfileInt(const char* section, const char* key, int value) override;
    // There is no default value to pass, so test the result before using the bytes.
    bool ProfileBinary(const char* section, const char* key, std::vector<uint8_t>& out) override;
    void WriteProfileBinary(const char* section, const char* key, const std::vector<uint8_t>& bytes) override;
    uint32_t TrackOptionsMenu(const OptionsMenu& menu, Point screen, bool rightAligned) override;
    std::wstring FontListText() override;
    std::wstring ProductDisplayText(const std::wstring& path) override;
    bool BrowseLibrary(Wnd* owner, const std::vector<int>& categories, const std::wstring& value,
                       const std::vector<std::wstring>& folders, const std::wstring& text, int number,
                       std::wstring& chosen) override;
    bool RunGradientDlg(Wnd* owner, uint32_t& start, uint32_t& end) override;
    // The preview is a plain function pointer without a context argument, so a lambda that
    // captures cannot be passed. Whatever state it needs has to be reached through its Wnd
    // pointer.
    bool RunBrightnessDlg(Wnd* owner, const std::wstring& value, void (*preview)(Wnd*, const std::wstring&),
                          std::wstring& result) override;
    // Success and path are separate here, whereas AppWin::EditPicture reports that nothing was
    // saved by returning an empty string.
    bool EditPicture(const std::wstring& value, bool symbol, std::wstring& result) override;
    bool RunLineStyleDlg(LineStyle& style, bool allowNone) override;
    bool RunTextDlg(Wnd* owner, std::wstring& text) override;
    bool RunRTextDlg(Wnd* owner, std::wstring& richText, uint8_t showAlignment, uint8_t allowEmpty) override;
    // As with other array parameters the 4 is not enforced; the caller must supply four strings.
    bool RunPlantNamesDlg(Wnd* owner, std::wstring lines[4]) override;
    void RunSettingsDialog(int command, Wnd* parent) override;
};

// Sets the program host for every layer; App::InitInstance calls it before anything else, and
// so does every test that starts the program. Setting it again changes nothing.
void SetProgramHost();

// The entries the program host answers with a stub, each with the subsystem not built yet that
// would answer it.
struct UnbuiltHostEntry
{
    // Both members are views and own no text, so an entry has to be built from literals or from
    // strings that outlive the list.
    std::string_view entry;
    std::string_view reason;
};
// Refers to a static list that is built on the first call and lives until the program ends, so the
// reference can be kept. With no stubs to name, the list is empty.
const std::vector<UnbuiltHostEntry>& UnbuiltHostEntries();
