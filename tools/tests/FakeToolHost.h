#pragma once

// The tools host of unit tests: neutral answers. A test that needs others derives from it and puts
// its own in for its scope with ScopedHost<ToolHost>.
//
// No frame: no menus, no help bar, no navigation widget, and a rich text stays as it is and counts
// as accepted. No keys held. No object table: objects are not made, and one dropped is deleted at
// once. No viewpoint objects.
#include "app/App.h"
#include "objects/Object.h"
#include "tools/ToolHost.h"
#include "tools/ToolViewpoint.h"

#include <string>

class FakeToolHost : public ToolHost
{
public:
    void ContextMenu(Point, bool) override {}
    void HelpText(const std::wstring&) override {}
    void ShowToolPrompt() override {}
    NavWheel* GetNavWheel() override { return nullptr; }
    bool EditRichText(std::wstring&, bool) override { return true; }
    bool KeyHeld(unsigned) override { return false; }
    Object* CreateObject(int) override { return nullptr; }
    void DeleteObject(Object* object) override { delete object; }
    int FindViewpoint(Object*) override { return -1; }
    bool ReadViewpoint(Object*, int, ToolViewpoint&) override { return false; }
    void WriteViewpoint(Object*, int, const ToolViewpoint&) override {}
    bool ViewpointCaption(Object*, std::wstring&, int&) override { return false; }
};

// Objects made through the program's object table, as the program makes them, and dropped from it
// at once: for tests whose objects go into a design of their own.
class TableToolHost : public FakeToolHost
{
public:
    Object* CreateObject(int classId) override { return dynamic_cast<Object*>(App::CreateControl(classId)); }
    void DeleteObject(Object* object) override { App::DestroyControl(object); }
};
