#pragma once

#include "core/FrameTiming.h"
#include "core/ProgramClock.h"
#include "platform/window/MessageBox.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Cmd;
class Anim;
class Model;
class Control;
class Scene;
class Texture;
class CubeTexture;
class Sound;
class ResourceManagers;
class HDTreeSeed;
class HeadsetSession;
namespace gpu {
class TextureView;
}
struct ObjectHandle;
struct FontEntry;
struct PrinterDeviceCaps;
struct PrinterPaper;
class Wnd;

// The application object. Its program-wide services are reached through static operations so
// that every subsystem (and every test) can log without a running program.
class App
{
public:
    // Log file: UTF-16 LE with a byte-order mark, one "[Frame %u] hh:mm:ss text" line each.
    // appendAfterRecovery keeps an earlier run's lines (a restart after a device loss).
    static void OpenLogFile(bool appendAfterRecovery = false);
    static void CloseLogFile();
    static std::string LogFilePath();

    // printf-style, UTF-8 format and arguments; the message is cut at 4095 characters.
    static void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Writes one finished line without formatting it.
    static void WriteLogLine(std::wstring_view text);
    static void FlushLog();

    // Set once the program is ending: logging and message boxes fall silent.
    static bool ShuttingDown();
    static void SetShuttingDown(bool on);
    // While a walkthrough runs, lines are written unflushed.
    static void SetLogFlushSuspended(bool on);

    // A graphics call failed with this result: device-loss codes restart the program once with
    // the open design saved; any other code ends it with the video-card message. Returns only
    // while such a restart (or a fatal error) is already under way.
    static void RestartAfterDeviceLoss(int32_t result);
    // The program folder holds the program's own source tree: shaders recompile when changed.
    static bool IsDevelopment();
    static void SetDevelopment(bool on);
    // Ids shared by render contexts and render targets.
    static int32_t NextId();

    // The pool of shared texts: an equal text (exact comparison) keeps its index; an empty
    // text is 0. Indices stay valid for the whole run.
    static uint32_t InternString(std::wstring_view text);
    static std::wstring GetInternedString(uint32_t index);

    // Logs the message and ends the program. Returns only while a fatal error is already
    // being reported. A null or empty format ends it without a box ("Terminating without
    // message" in the log).
    static void FatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // The string-table text filled with the argument, shown as it stands.
    static void FatalErrorRes(int stringId, std::wstring_view argument);
    // An information box with "Do not show this message again", shown while the profile's
    // "Settings" value of the key is 1 (the default); ticking the box writes 0.
    static void PromptOnce(std::wstring_view title, std::wstring_view text, const char* key);
    // Saves a modified design of more than ten objects beside itself (or in the auto-backup
    // folder) as "<name>_recovery.swd" and fills the recovery note.
    static void SaveRecoveryCopy();
    static const std::wstring& RecoveryNote();
    static void ClearRecoveryNote();
    // The graphics adapter the device reports; empty without a device.
    static std::wstring GetAdapterName();
    // How the process ends and starts its successor; tests replace both. The starter answers
    // whether the new process started.
    using ProcessStarter = bool (*)(const std::string& program, const std::vector<std::string>& arguments,
                                    const std::string& folder);
    static void SetProcessHooks(ProcessStarter starter, void (*exitProcess)(int code));
    static bool Restarting();

    // "options.ini" beside the program, section "Options", read only: a missing file or key
    // gives the default. Texts are cut at 1023 characters; text that is no number reads 0.
    static int GetOptionInt(std::string_view key, int defaultValue);
    static std::wstring GetOptionString(std::string_view key, std::wstring_view defaultValue);
    static float GetOptionFloat(std::string_view key, float defaultValue);
    // Opens a design from the shell or the recent-file list once the open one may be left;
    // always true, so the framework never reloads its own document.
    static bool OpenDocumentFile(const std::wstring& path);
    // The recent-file list the File menu shows, newest first: at most kRecentFiles paths, kept
    // in the profile's "Recent File List" (File1 to File8). Start-up loads it; a path added
    // goes to the top (an equal one, without regard to case, leaves its place) and the list is
    // written back at once.
    static constexpr int kRecentFiles = 8;
    static void LoadRecentFileList();
    static void AddToRecentFileList(const std::wstring& path);
    static const std::vector<std::wstring>& RecentFiles();
    // The high-detail plant cache: "VerdalisCacheDir" of the options when it can be written,
    // else "hdplant\cache\" below the custom-data folder. Ends with a backslash. Found once
    // per run; ForgetHDPlantCacheFolder (tests) has the next call look again.
    static const std::wstring& GetHDPlantCacheFolder();
    // The same folder under the name the high-detail trees give it.
    static const std::wstring& GetTreeCacheFolder() { return GetHDPlantCacheFolder(); }
    static void ForgetHDPlantCacheFolder();
    // The shared description of a high-detail tree file, loaded on first request.
    static std::shared_ptr<HDTreeSeed> LoadHDTreeSeed(const std::wstring& path);

    // The program's one headset session, opened when none is: null (after the log line of
    // the reason) without a runtime or a headset, and the walkthrough then stays on screen.
    static HeadsetSession* OpenVrSession();
    // The walkthrough options' headset, settings and movie buttons.

    // "Design Statistics...": the design's triangles, texture memory and shadow-casting
    // lights in a message, the heavy models and those lights marked in the view.
    static void ShowDesignStatistics();

    // ---- Life cycle ----
    // Start-up in its fixed order, from the arguments after the program name; false when the
    // program is to end at once.
    static bool InitInstance(const std::vector<std::wstring>& arguments);
    // The message and frame loop; ends through ExitInstance and returns its exit code.
    static int Run();
    // One frame: timing, deferred deletions, purge, listeners, rendering.
    static void Frame();
    // Takes the program apart in the order that keeps every object alive while it is used.
    static int ExitInstance();
    // The dialog base counts the program's open dialogs; simulation stands still while any is.
    static void OnDialogOpened();
    static void OnDialogClosed();
    // Every input listener draws, last to first.
    static void DrawListeners();
    // The keyboard state of the last frame; entry 0 always reads 0.
    static const uint8_t* KeyTable();
    // The main frame's close message: the frame loop runs ProcessCloseRequest before the next
    // frame.
    static void RequestClose();
    static bool CloseRequested();
    static void ProcessCloseRequest();
    // The program-active flag, kept by the main frame's activation.
    static void SetProgramActive(bool active);
    // Sweeps every resource manager; the frame runs it every 10 seconds of program time.
    static void PurgeResources();
    // What purging does until the resource managers are wired in (tests count calls).
    static void SetPurgeHook(void (*hook)());
    // Writes the edit-design result ("1" or "0" in UTF-16 LE after FF FE) to exactly the path
    // given: through a temporary file in the same folder renamed over it. False when the
    // folder is missing or the write fails.
    static bool WriteResultFile(const std::wstring& path, bool succeeded);
    // Exports the design for the caller of an edit-design round trip; without one the design
    // document itself is written.
    static void SetDesignExportHook(bool (*exportDesign)(const std::wstring& path));

    // Message boxes, captioned with the program's caption, over the owner (the main window when
    // none is given). While the program shuts down they show nothing and answer IDCANCEL. A box
    // that cannot be shown (no window system) is logged and answered as if closed.
    // MessageBoxRes fills the string-table text's "%s" with the argument; returns the button.
    static int MessageBoxRes(int stringId, std::wstring_view argument = {}, uint32_t type = MB_OK,
                             WindowHandle owner = nullptr);
    static int MessageBoxText(std::wstring_view text, uint32_t type = MB_OK, WindowHandle owner = nullptr);
    // Logs the filled string-table text and shows it with the error icon and an OK button.
    static void ErrorBoxRes(int stringId, std::wstring_view argument = {}, WindowHandle owner = nullptr);
    // An information box with a literal text.
    static void ShowMessage(std::wstring_view text);
    // 1 when movies can be written (the MP4 muxer and the H.264 encoder are there), -1 when
    // not; asked once, the answer remembered, a failure logged.
    static int StartMediaFoundation();

    // Object table: every control lives in a slot named by its handle (objects/ObjectHandle.h).
    // The table is objects/ObjectTable.h; these forward to it.
    // A new handle: the most recently freed slot, else a new one; Magic is the creation serial.
    static ObjectHandle AllocHandle();
    // Creates through the creator registry and stores the control in its slot; null for an
    // abstract class. An unknown id or name is a fatal error.
    static Control* CreateControl(int classId);
    static Control* CreateControlByName(std::wstring_view className);
    // Stores a control made outside the creator registry (with a handle from AllocHandle) in its
    // empty slot, so that its handle resolves; null when the slot is taken or out of range.
    static Control* AdoptControl(Control* control);
    // The control the handle names, or null: slot in range, occupied, same Index and Magic, and
    // of the class when classId is not 0.
    static Control* ResolveHandle(const ObjectHandle& handle, int classId = 0);
    // Queues the control for deletion at the start of the next frame; its handle stops
    // resolving at once.
    static void QueueControlDeletion(Control* control);
    // Drops a control at once: its slot is cleared, its index freed, the control deleted.
    static void DestroyControl(Control* control);
    // Deletes the queued controls, last queued first, and frees their slots.
    static void DeletePendingControls();
    static size_t ObjectTableSize();
    // Slots that hold an object or the null of an abstract class: the size less the free slots.
    static size_t ObjectTableSlotsInUse();

    // The open design (document/OpenDesign.h; these forward to it).
    static Scene* GetScene();
    static void SetScene(Scene* scene);

    // The default folders by folder kind (0 to 26), full paths with a trailing backslash, made
    // at start-up; kind 11 is the user data folder, 10 the custom-data folder below it. The table
    // is document/DefaultFolders.h; these forward to it.
    static constexpr int kFolderKinds = 27;
    static void InitDefaultFolders();
    static const std::wstring& DefaultFolders(int kind);
    // The profile key ("LastDir_...") of a folder kind; empty outside 0 to 26.
    static const std::wstring& FolderKeys(int kind);
    // The folder table as the settings ask for it (SettingsHost::DefaultFolder): the
    // default folder of a kind and its profile key.
    static std::wstring DefaultFolderWithKey(int kind, std::string* profileKey);

    // The font list: the installed families, collected at start-up; a font is named by its
    // index. FindFont: the first family equal to the name without regard to case, or -1.
    // FindFontOrDefault falls back to "Arial", then to 0. GetFontName: empty outside the list.
    // SetFontList makes one entry of each name, in the given order; GetFontEntry: the entry of
    // an index, null outside the list.
    static void SetFontList(std::vector<std::wstring> families);
    static int FindFont(std::wstring_view family);
    static int FindFontOrDefault(std::wstring_view family);
    static std::wstring GetFontName(int index);
    static FontEntry* GetFontEntry(int index);

    // Start-up: collects the font list and installs the services the lower layers take from the
    // rest of the program. Called once by the shell before the settings are loaded.
    static void InstallServices();

    // Finds the program folder and fills the process-wide names, help file and profile name the
    // program presents itself with (document/ProgramIdentity.h keeps them).
    static void InitProgramIdentity();
    // The program's name without year ("Sodwick Designer"), which names its design files
    // (document/ProgramIdentity.h, as the extension).
    static const std::wstring& ProgramName();
    // The design document extension with its dot, ".swd".
    static const std::wstring& DesignExtension();

    // The undo stack is document/CommandStack.h; these forward to it.
    // The undo stack. DoCommand drops the redo tail (oldest first), appends the command, runs
    // it and lets the command before it absorb it (MergeWith), in which case the new one is
    // destroyed and the earlier entry stands for both. Undo moves the current index down and
    // undoes the command that was current; Redo moves it up and does that command again; both
    // do nothing at the end of the stack. The stack owns its commands.
    static void DoCommand(std::unique_ptr<Cmd> command);
    static void UndoCommand();
    static void RedoCommand();
    // Destroys every command, oldest first; nothing is left to undo or redo.
    static void ClearCommands();
    // Position of the last command in effect, -1 when none.
    static int CommandIndex();
    static int CommandCount();
    static Cmd* GetCommand(int index);
    // The Undo (or Redo) menu item: "&Undo name\tCtrl+Z"; enabled tells whether there is a
    // command to undo (redo).
    static std::wstring UndoMenuText(bool redo, bool* enabled = nullptr);

    // The orientation of the application's default printer settings: 1 portrait, anything else
    // landscape. The print layer applies it to the printer it prints on.
    static void SetPrinterOrientation(int orientation);
    static bool GetPrinterPortrait();
    // 1 portrait, 2 landscape.
    static int GetPrinterOrientation();
    // The default printer's page, measured on a fresh device context; false without a printer.
    static bool GetPrinterDeviceCaps(PrinterDeviceCaps& caps);
    // The default printer's papers, portrait, in inches; none without a printer.
    static std::vector<PrinterPaper> GetPaperList();
    // The platform's print set-up (set-up only) for the default printer; its orientation comes
    // back into the application's.
    static void RunPrintSetup(Wnd* owner);
    // The File menu's Print Setup: the same set-up over the main frame, whose orientation the
    // design keeps as its own.
    static void OnFilePrintSetup();

    // The controls offered mouse, keyboard and per-frame calls, in order: start-up puts the
    // tool manager first and the design second. A forward offers the event to each in turn
    // until one consumes it; true when one did.
    static std::vector<Control*>& InputListeners();
    static bool ForwardLButtonDown(int x, int y);
    static bool ForwardKeyDown(int key);

    // The program clock is core/ProgramClock.h; these forward to it.
    // Program time in milliseconds since start; never smaller than an earlier reading. 64 bits:
    // a program left running for months keeps counting.
    static uint64_t GetMilliseconds();
    // Replaces the steady clock under GetMilliseconds (a frame loop driven past any point in
    // time); null returns to it.
    static void SetMillisecondClock(uint64_t (*clock)());
    // Program time, in seconds, at which the shared resources nobody references are released
    // next (core/FrameTiming.h); the design moves it nearer while objects are being edited, so
    // that what an edit left behind goes soon.
    static inline double& NextResourcePurge = ::NextResourcePurge;
    // Incremented by whoever needs a unique number, which then uses the new value
    // (core/ProgramClock.h).
    static inline uint32_t& RunningCounter = ProgramRunningCounter;

    // The resource managers (textures, cube textures, models, ...), made at start-up and
    // deleted at exit; null before and after. PurgeResources sweeps them, on the frame's
    // schedule (every 10 seconds, brought forward after rebuilds).
    static void CreateResourceManagers();
    static void DestroyResourceManagers();
    static ResourceManagers* Resources();

    // The shared texture of a path; 0x20 keeps the CPU picture, 0x200 reloads an existing one.
    // Before the managers exist the request is only recorded (the last 64 are kept).
    struct TextureRequest
    {
        std::wstring path;
        uint32_t flags;
    };
    static Texture* LoadTexture(const std::wstring& path, uint32_t flags = 0);
    static std::vector<TextureRequest>& TextureRequests();
    // A loaded picture whose file changed: loaded again in place.
    static void ReloadTexture(const std::wstring& path);
    // The shared model of a path (or of its alias), read from its file on first use. Null
    // before the managers exist.
    static Model* LoadModel(const std::wstring& path);
    // A private copy of the shared model of a path ("path|n"), reading the shared one from its
    // file first when the managers do not hold it yet. The model manager keeps the copy; the
    // caller references it (ResourceRef) and a purge deletes it once nobody does. Null before
    // the managers exist.
    static Model* LoadModelCopy(const std::wstring& path);
    // The shared animation clip of a path (brought into relative form, found whatever its letter
    // case), read on first use; a clip that cannot be read holds the default clip's data under
    // its own name. The manager keeps one reference; callers take their own. Null before the
    // managers exist.
    static Anim* LoadAnim(const std::wstring& path);
    // An empty model for geometry made at run time, "<prefix><n>", kept by the model manager as
    // the copies are.
    static Model* CreateModel(const std::wstring& prefix);
    // "Loading <file>" in the help bar while a design is being opened; nothing otherwise.
    static void ShowLoadingStatus(const std::wstring& path);
    // The help bar's text: the last loading status shown.
    static const std::wstring& HelpbarText();
    // The shared sound of a path (the cache key as requested), loaded on first use; null before
    // the managers exist. Positional sounds are mono files placed in the world.
    static Sound* LoadSound(const std::wstring& path, bool positional);
    // 0x2 stores the cube as R11G11B10_FLOAT.
    static CubeTexture* LoadCubeTexture(const std::wstring& path, uint32_t flags = 0);
    // Textures made at run time under generated names (pitches in pixels, bytes for masks).
    static Texture* CreatePixelTexture(const uint32_t* pixels, uint32_t width, uint32_t height);
    static Texture* CreateTextureFromPixels(const uint32_t* pixels, uint32_t width, uint32_t height)
    {
        return CreatePixelTexture(pixels, width, height);
    }
    static Texture* CreateMaskTexture(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch);
    static Texture* CreateTextureFromView(gpu::TextureView* view, uint32_t flags);
};
