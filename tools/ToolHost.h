#pragma once

// What the tools ask of the program: the main frame's menus, bars and prompts, the keyboard.
#include "core/Host.h"
#include "platform/draw/DrawTypes.h"

#include <string>

class NavWheel;
class Object;
struct ToolViewpoint;

class ToolHost
{
public:
    static constexpr const char* kLayer = "tools";
    virtual ~ToolHost() = default;

    // ---- The main frame ----
    // The context menu of a right click at a screen point: the point-editing menu in edit-points
    // mode, else the first submenu of the frame's context menu.
    virtual void ContextMenu(Point screen, bool editPoints) = 0;
    // The help bar: a text of its own (empty clears it), or the current tool's prompt.
    virtual void HelpText(const std::wstring& text) = 0;
    virtual void ShowToolPrompt() = 0;
    // The perspective view's navigation widget, owned by the main frame; null without one.
    virtual NavWheel* GetNavWheel() = 0;
    // The rich-text dialog on a text (RText::ToString form), which it replaces on OK; false when
    // cancelled. allowEmpty lets OK take an empty text.
    virtual bool EditRichText(std::wstring& text, bool allowEmpty) = 0;

    // ---- The keyboard ----
    // Whether the modifier (MK_SHIFT or MK_CONTROL) is held in the current frame.
    virtual bool KeyHeld(unsigned modifier) = 0;

    // ---- The design's objects ----
    // A new design object of the class, not yet in the design; null for an unknown class.
    virtual Object* CreateObject(int classId) = 0;
    // Drops an object that never entered the design (or has left it); null does nothing.
    virtual void DeleteObject(Object* object) = 0;

    // ---- Viewpoints of the viewpoint objects (camera paths, 3D view labels) ----
    // The index of the viewpoint the object lets the view tool edit now; -1 when none.
    virtual int FindViewpoint(Object* object) = 0;
    // The object's viewpoint of the index; false when it has none there.
    virtual bool ReadViewpoint(Object* object, int index, ToolViewpoint& out) = 0;
    // Writes the viewpoint into the object and marks it changed; nothing for an index it lacks.
    virtual void WriteViewpoint(Object* object, int index, const ToolViewpoint& viewpoint) = 0;
    // The name and the number of viewpoints of a camera path, shown over the view it edits;
    // false for objects without a name (3D view labels).
    virtual bool ViewpointCaption(Object* object, std::wstring& name, int& count) = 0;
};

inline ToolHost& TheToolHost() { return HostOf<ToolHost>(); }
