#pragma once

// What the widgets, panels and dialogs ask of the program above them: its state and main
// frame, help, the profile, fatal errors, and the dialogs and pictures of other subsystems.
// What the design answers (the open design, its undo stack, edit-points mode, textures) the
// widgets ask of DesignHost.
#include "core/Host.h"
#include "platform/draw/DrawTypes.h"
#include "platform/window/WindowHandle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class DrawBitmap;
class Texture;
class Wnd;
struct LineStyle;
struct OptionsMenu;
struct Point;
struct Rect;

class UiHost
{
public:
    static constexpr const char* kLayer = "ui";
    virtual ~UiHost() = default;

    // ---- The program's state ----
    virtual bool ShuttingDown() = 0;
    virtual bool WalkthroughRunning() = 0;
    // Whether the program has its document open (the designer a design; the picture editor
    // always has its picture): help and a walkthrough's sounds answer only then.
    virtual bool DesignOpen() = 0;
    // The program's pause count (open dialogs and the pause button); the simulation stands
    // still while it is above 0.
    virtual int& PauseCount() = 0;
    // Silences (true) or restores (false) the sounds of the open design.
    virtual void MuteDesignSounds(bool mute) = 0;

    // ---- The main frame ----
    // The main window the toolkit posts its frame commands to (WM_COMMAND); null without one.
    virtual Wnd* MainFrame() = 0;
    // The frame refreshes its interface state (menus, toolbars).
    virtual void UpdateMainFrame() = 0;
    // The frame lays its panes out again and the view is redrawn.
    virtual void LayoutMainFrame() = 0;
    // A new interface theme was loaded: the frame makes its bars again with its pictures.
    virtual void RebuildBars() = 0;
    // The frame's layer menu at the screen point, kept clear of the rectangle.
    virtual void ShowLayerMenu(Point screen, const Rect& exclude) = 0;
    // The view's wheel handler and keys, reached from the property panel as if in the view.
    virtual bool ViewWheel(int delta) = 0;
    virtual bool KeyToView(int key) = 0;
    // The current tool's prompt for the help bar; false when none is to be shown (no document).
    virtual bool ToolPrompt(std::wstring& prompt) = 0;
    // A text of its own on the help bar (empty clears it).
    virtual void HelpText(const std::wstring& text) = 0;
    // The tool table's number of the current tool; 0 for none.
    virtual int CurrentTool() = 0;
    // The main frame's palette icon of an object class composed on a ground colour (the combo
    // box's white, a panel title's BackColor); null when it has no button.
    virtual std::unique_ptr<DrawBitmap> MakeClassIcon(int classId, Color background) = 0;
    // The 3D view's texture of an icon of the tool palette's strip (its index); null outside.
    virtual Texture* IconTexture(int icon) = 0;
    // The camera path's live preview window for its panel row; none leaves the row an empty
    // field (programs without camera paths).
    virtual std::unique_ptr<Wnd> MakeCameraPreview();

    // ---- Help ----
    // The help topic (help command 15).
    virtual void ShowHelpTopic(int topic) = 0;
    // The context help of the current tool, else of the property panel.
    virtual void ShowContextHelp() = 0;

    // ---- Errors, message boxes and the profile ----
    // Ends the program with the message; does not return.
    [[noreturn]] virtual void FatalError(const std::wstring& text) = 0;
    // A text of the string table (its "%s" given the argument) in a box as the program shows its
    // boxes, under its caption; the button that closed it.
    virtual int MessageBoxRes(int stringId, std::wstring_view argument, uint32_t type, WindowHandle owner) = 0;
    // The profile's values ("Settings" section and the like): integers and byte blocks. A block
    // not stored answers false.
    virtual int ProfileInt(const char* section, const char* key, int defaultValue) = 0;
    virtual void WriteProfileInt(const char* section, const char* key, int value) = 0;
    virtual bool ProfileBinary(const char* section, const char* key, std::vector<uint8_t>& out) = 0;
    virtual void WriteProfileBinary(const char* section, const char* key, const std::vector<uint8_t>& bytes) = 0;

    // ---- Menus and lists of other subsystems ----
    // Shows the option buttons' menu with its top-right (or top-left) corner at the screen
    // point; the chosen command, 0 for none.
    virtual uint32_t TrackOptionsMenu(const OptionsMenu& menu, Point screen, bool rightAligned) = 0;
    // The program's font families as one text, each name preceded by ",".
    virtual std::wstring FontListText() = 0;
    // The material list's product name of a model path.
    virtual std::wstring ProductDisplayText(const std::wstring& path) = 0;

    // ---- Dialogs of other subsystems, modal over the owner; false when cancelled ----
    // The library browser over the folders, listing the file kinds (categories); chosen is the
    // picked file in relative form.
    virtual bool BrowseLibrary(Wnd* owner, const std::vector<int>& categories, const std::wstring& value,
                               const std::vector<std::wstring>& folders, const std::wstring& text, int number,
                               std::wstring& chosen) = 0;
    // The two colours of a gradient texture value.
    virtual bool RunGradientDlg(Wnd* owner, uint32_t& start, uint32_t& end) = 0;
    // Colour and brightness of a picture texture value; preview, when given, receives each
    // adjustment while the dialog is open.
    virtual bool RunBrightnessDlg(Wnd* owner, const std::wstring& value, void (*preview)(Wnd*, const std::wstring&),
                                  std::wstring& result) = 0;
    // The picture of a texture value edited in the picture editor (its symbol variant with
    // symbol); result is the new value.
    virtual bool EditPicture(const std::wstring& value, bool symbol, std::wstring& result) = 0;
    // The line style dialog over the style; allowNone offers "No Line".
    virtual bool RunLineStyleDlg(LineStyle& style, bool allowNone) = 0;
    // The multi-line text dialog, and the rich-text dialog over a rich text's text form
    // (showAlignment, allowEmpty).
    virtual bool RunTextDlg(Wnd* owner, std::wstring& text) = 0;
    virtual bool RunRTextDlg(Wnd* owner, std::wstring& richText, uint8_t showAlignment, uint8_t allowEmpty) = 0;
    // The plant names dialog over a plant's four name lines; it changes the first two.
    virtual bool RunPlantNamesDlg(Wnd* owner, std::wstring lines[4]) = 0;
    // The settings dialog of the frame's command: 1013 environment, 10371 graphics.
    virtual void RunSettingsDialog(int command, Wnd* parent) = 0;
};

inline UiHost& TheUiHost() { return HostOf<UiHost>(); }
