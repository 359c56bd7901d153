#pragma once

// What the tools need of the running program: its clocks, the open design and the main frame's
// menus. The program installs them; without them (tests, tools made before the program) the
// clocks stand at 0 and there is no design, no menu and no frame to refresh.
#include <memory>

class Cmd;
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
};

void SetToolServices(const ToolServices& services);
const ToolServices& GetToolServices();

double ToolProgramTime();
float ToolFrameStep();
Scene* ToolScene();
// Runs the command through the program's undo stack; without one it is dropped undone.
void ToolDoCommand(std::unique_ptr<Cmd> command);
