#pragma once

#include <memory>

class Cmd;
class Control;
class Scene;

// What the solid boolean command needs of the application: making objects, running commands
// and the open design. The application installs these at start-up; without them the command
// refuses.
struct SolidBooleanServices
{
    Control* (*createControl)(int classId) = nullptr;
    void (*doCommand)(std::unique_ptr<Cmd> command) = nullptr;
    Scene* (*scene)() = nullptr;
};

SolidBooleanServices& GetSolidBooleanServices();
