#pragma once

#include "platform/window/MessageBox.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Cmd;
class Control;
class Scene;
class Texture;
class CubeTexture;
class ResourceManagers;
class ResourceSweep;
namespace gpu {
class TextureView;
}
struct ObjectHandle;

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
    // being reported.
    static void FatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));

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

    // Object table: every control lives in a slot named by its handle (objects/ObjectHandle.h).
    // A new handle: the most recently freed slot, else a new one; Magic is the creation serial.
    static ObjectHandle AllocHandle();
    // Creates through the creator registry and stores the control in its slot; null for an
    // abstract class. An unknown id or name is a fatal error.
    static Control* CreateControl(int classId);
    static Control* CreateControlByName(std::wstring_view className);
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

    // The open design.
    static Scene* GetScene();
    static void SetScene(Scene* scene);

    // The default folders by folder kind (0 to 26), full paths with a trailing backslash, made
    // at start-up; kind 11 is the user data folder, 10 the custom-data folder below it.
    static constexpr int kFolderKinds = 27;
    static void InitDefaultFolders();
    static const std::wstring& DefaultFolders(int kind);
    // The profile key ("LastDir_...") of a folder kind; empty outside 0 to 26.
    static const std::wstring& FolderKeys(int kind);
    // The folder table as the settings ask for it (Settings::Services::defaultFolder): the
    // default folder of a kind and its profile key.
    static std::wstring DefaultFolderWithKey(int kind, std::string* profileKey);

    // The font list: the installed families, collected at start-up; a font is named by its
    // index. FindFont: the first family equal to the name without regard to case, or -1.
    // FindFontOrDefault falls back to "Arial", then to 0. GetFontName: empty outside the list.
    static void SetFontList(std::vector<std::wstring> families);
    static int FindFont(std::wstring_view family);
    static int FindFontOrDefault(std::wstring_view family);
    static std::wstring GetFontName(int index);

    // Start-up: collects the font list and installs what the settings take from the rest of
    // the program (the folder table with its profile keys, the font lookup, the north arrow's
    // placement) and the route of failed graphics calls. Called once by the shell before the
    // settings are loaded.
    static void InstallServices();
    // The paths, file system and texture decoding that core's picture files and bitmaps use.
    static void InstallPictureServices();

    // The program's name without year ("Sodwick Designer"), which names its design files.
    static const std::wstring& ProgramName();
    // The design document extension with its dot, ".swd".
    static const std::wstring& DesignExtension();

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

    // Program time in milliseconds since start; never smaller than an earlier reading.
    static uint32_t GetMilliseconds();
    // Incremented by whoever needs a unique number, which then uses the new value.
    static inline uint32_t RunningCounter = 0;

    // The resource managers (textures, cube textures, models, ...) and their sweep, made at
    // start-up and deleted at exit; null before and after.
    static void CreateResourceManagers();
    static void DestroyResourceManagers();
    static ResourceManagers* Resources();
    // Called from the idle work: sweeps the managers every 10 seconds of program time.
    static void SweepResources();
    // Objects were rebuilt: sweep shortly.
    static void RequestResourceSweep();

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
    // 0x2 stores the cube as R11G11B10_FLOAT.
    static CubeTexture* LoadCubeTexture(const std::wstring& path, uint32_t flags = 0);
    // Textures made at run time under generated names (pitches in pixels, bytes for masks).
    static Texture* CreateTextureFromPixels(const uint32_t* pixels, uint32_t width, uint32_t height, uint32_t pitch);
    static Texture* CreateMaskTexture(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch);
    static Texture* CreateTextureFromView(gpu::TextureView* view, uint32_t flags);
};
