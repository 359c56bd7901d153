#pragma once

// Sodwick Retoucher's application object: start-up, the main loop, the object table through
// which the document, the view and the tools are made, the input listeners, cursors, message
// boxes, the undo stack and the "-exec" exchange with a design program.
#include "retoucher/Control.h"
#include "retoucher/CreatorRegistry.h"

#include "platform/window/WindowHandle.h"

#include <cstdarg>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Cursor;
class ProfileFile;
class UiTheme;

namespace retoucher {

class AppWin;
class Cmd;
class EditorSettings;
class Scene;

class App
{
public:
    static constexpr int kVersionMajor = 23;
    static constexpr int kVersionMinor = 4;
    static constexpr const wchar_t* kBuildText = L"Tue Mar 28 16:44:18 2023";
    // Whole-picture steps keep copies: past this much memory the oldest steps go.
    static constexpr int64_t kUndoBudget = int64_t(512) << 20;

    // Parses the command line; arguments without the program's name.
    explicit App(const std::vector<std::wstring>& arguments);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* Get();

    bool InitInstance();
    int Run();
    int ExitInstance();
    bool OpenDocumentFile(const std::wstring& path);
    void LoadIniSettings();

    ObjectHandle AllocHandle();
    Control* CreateControl(int classId);
    void DeleteControl(Control* control);
    Control* GetControl(ObjectHandle handle) const;
    void DeletePendingControls();

    ListenerList& Listeners() { return m_listeners; }

    void LoadCursors();
    const Cursor* GetCursor(int index) const;

    static void Log(const wchar_t* format, ...);
    // The string's text formatted with the argument, captioned with string 57344.
    int MessageBox(uint32_t textId, std::wstring_view argument, uint32_t type, WindowHandle owner = nullptr);
    void ErrorBox(uint32_t textId, std::wstring_view argument, WindowHandle owner = nullptr);
    // The same box with a second paragraph that says why: the reason's text formatted with its
    // own argument.
    void ErrorBox(uint32_t textId, std::wstring_view argument, uint32_t reasonId, std::wstring_view reasonArgument,
                  WindowHandle owner = nullptr);
    // Ends the process with exit code 1 after the box (no box once closing).
    // Ends the process with exit code 1 after the message; returns at once (and the caller goes
    // on) when the program is already closing.
    void FatalError(std::wstring_view text);
    void FatalErrorRes(uint32_t textId, std::wstring_view argument);

    // The undo stack.
    void DoCommand(Cmd* command);
    void Undo();
    void Redo();
    void ClearUndo();
    std::optional<std::wstring> GetUndoName() const;
    std::optional<std::wstring> GetRedoName() const;
    int UndoIndex() const { return m_undoIndex; }
    int UndoCount() const { return int(m_undoStack.size()); }

    // The exchange of "-exec".
    bool ExecMode() const { return !saveFolder.empty(); }
    // Where a save of the exec document goes: the target itself inside the save folder (or
    // below it), elsewhere the target's name in the save folder; empty without a target.
    std::wstring ExecDocumentName() const;
    std::wstring resultFile;
    std::wstring callerName;
    std::wstring saveFolder;
    std::wstring targetPath;
    std::wstring workingCopy;

    EditorSettings* settings = nullptr;
    ProfileFile* Profile() const { return m_profile.get(); }
    bool closing = false;
    bool active = true;
    ObjectHandle viewHandle{-1, 0};
    std::deque<ControlMessage> messageQueue;

    // Values read at start-up.
    std::wstring programFolder;
    std::wstring company = L"Brackenfold";
    std::wstring companyWebsite = L"https://www.sodwick.example/";
    std::wstring RtcAppFull = L"Sodwick Retoucher 2023";
    std::wstring RtcAppPartial = L"Sodwick Retoucher";
    std::wstring helpFile;
    std::wstring customDataFolder;
    int dpi = 96;
    float dpiScale = 1.0f;

    // Safe in a signal handler: the main loop asks the main window to close.

    // The framework's list of recently used files: newest first, at most four, kept in the
    // profile's "Recent File List" section.
    static constexpr int kRecentFiles = 4;
    void AddToRecentFileList(const std::wstring& path);
    std::vector<std::wstring> RecentFiles() const;

    // Follows the program's activation: posts the frame its activated or deactivated message
    // when the program's windows gain or lose the focus.
    void CheckActivation();

    // The main loop ends at the next pass (the main window is gone).
    void Quit(int code) { m_quit = true; m_exitCode = code; }

private:
    friend class CmdLine;
    void DestroyAll();

    ListenerList m_listeners;
    std::vector<std::unique_ptr<Control>> m_objectTable;
    std::vector<int> m_freeIndices;
    std::vector<std::unique_ptr<Control>> m_pendingDeletes;
    int m_nextSerial = 1;
    std::vector<std::unique_ptr<Cmd>> m_undoStack;
    int m_undoIndex = -1;
    std::vector<std::unique_ptr<Cursor>> m_cursors;
    std::unique_ptr<ProfileFile> m_profile;
    std::unique_ptr<EditorSettings> m_settings;
    std::unique_ptr<UiTheme> m_theme;
    bool m_lastActive = true;
    std::wstring m_commandLine;
    bool m_quit = false;
    // The session's termination request is passed to the window once.
    bool m_closePosted = false;
    int m_exitCode = 0;
};

} // namespace retoucher
