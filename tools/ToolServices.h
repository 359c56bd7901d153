#pragma once

// What the tools need of the running program: its clocks, the open design and the main frame's
// menus. The program installs them; without them (tests, tools made before the program) the
// clocks stand at 0 and there is no design, no menu and no frame to refresh.
#include <memory>
#include <string>
#include <string_view>

class Cmd;
class NavWheel;
class Object;
class Scene;

struct ToolServices
{
    double (*programTime)() = nullptr; // seconds the program has run
    float (*frameStep)() = nullptr;   // seconds the current frame advances
    Scene* (*scene)() = nullptr;
    // The context menu at a screen point: the point-editing menu in edit-points mode, else the
    // main frame's first submenu.
    void (*contextMenu)(int screenX, int screenY, bool editPoints) = nullptr;
    // Title, menu check marks and tool buttons follow the current tool.
    void (*updateUi)() = nullptr;
    // Runs the command and keeps it on the undo stack.
    void (*doCommand)(std::unique_ptr<Cmd> command) = nullptr;
    // Whether the modifier (MK_SHIFT or MK_CONTROL) is held in the current frame.
    bool (*keyHeld)(unsigned modifier) = nullptr;
    // A warning box of the string (its "%s" filled with the argument), owned by the main frame.
    void (*warn)(int stringId, std::wstring_view argument) = nullptr;
    // A new design object of the class, not yet in the design; null for an unknown class.
    Object* (*createObject)(int classId) = nullptr;
    // Drops an object that never entered the design (or has left it) at the next frame.
    void (*deleteObject)(Object* object) = nullptr;
    // The perspective view's navigation widget, owned by the main frame.
    NavWheel* (*navWheel)() = nullptr;
    // The help bar: a text of its own (null clears it), or the current tool's prompt.
    void (*helpText)(const wchar_t* text) = nullptr;
    void (*showToolPrompt)() = nullptr;
    // The rich-text dialog on a text (RText::ToString form), which it replaces on OK; false when
    // cancelled. allowEmpty lets OK take an empty text.
    bool (*editRichText)(std::wstring& text, bool allowEmpty) = nullptr;
};

void SetToolServices(const ToolServices& services);
const ToolServices& GetToolServices();

double ToolProgramTime();
float ToolFrameStep();
Scene* ToolScene();
// Runs the command through the program's undo stack; without one it is dropped undone.
void ToolDoCommand(std::unique_ptr<Cmd> command);
// Shift and Ctrl as the current frame sees them; false without a program.
bool ToolKeyHeld(unsigned modifier);
// The warning box of the string; without a program it goes to the log.
void ToolWarn(int stringId, std::wstring_view argument = {});
Object* ToolCreateObject(int classId);
// Without a program the object is deleted at once.
void ToolDeleteObject(Object* object);
// Null without a main frame.
NavWheel* ToolNavWheel();
// Both do nothing without a help bar.
void ToolHelpText(const std::wstring& text);
void ToolShowPrompt();
// Without a program the text stays as it is and counts as accepted.
bool ToolEditRichText(std::wstring& text, bool allowEmpty);
// Ground shapers apply in the order they were made: a new one goes after all in the open design.
void TakeLastTerrainPriority(Object* object);
