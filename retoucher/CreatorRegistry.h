#pragma once

// The ordered list of control creators: a class id is the place at which the class's creator
// was registered (entry 0 stays empty). The ids live only in the running program.
#include "retoucher/ControlCreator.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace retoucher {

class CloneTool;
class DrawTool;
class EraseTool;
class FillTool;
class PanTool;
class PasteTool;
class Scene;
class SelectEllipseTool;
class SelectFreehandTool;
class SelectPolyTool;
class SelectRectTool;
class SelectSimilarTool;
class SelectTool;
class Tool;
class View;
class ZoomRectTool;
class ZoomTool;

// The creator of one class of the list: it makes the class's controls (Makes false: none, for
// the abstract bases) and writes the class's id to its ClassId when registered.
template <class T, bool Makes = true>
class ClassCreator;

// Each class's creator is named after it.
using CreatorCloneTool = ClassCreator<CloneTool>;
using CreatorDrawTool = ClassCreator<DrawTool>;
using CreatorEraseTool = ClassCreator<EraseTool>;
using CreatorFillTool = ClassCreator<FillTool>;
using CreatorPanTool = ClassCreator<PanTool>;
using CreatorPasteTool = ClassCreator<PasteTool>;
using CreatorScene = ClassCreator<Scene>;
using CreatorSelectEllipseTool = ClassCreator<SelectEllipseTool>;
using CreatorSelectFreehandTool = ClassCreator<SelectFreehandTool>;
using CreatorSelectPolyTool = ClassCreator<SelectPolyTool>;
using CreatorSelectRectTool = ClassCreator<SelectRectTool>;
using CreatorSelectSimilarTool = ClassCreator<SelectSimilarTool>;
using CreatorSelectTool = ClassCreator<SelectTool, false>;
using CreatorTool = ClassCreator<Tool, false>;
using CreatorView = ClassCreator<View>;
using CreatorZoomRectTool = ClassCreator<ZoomRectTool>;
using CreatorZoomTool = ClassCreator<ZoomTool>;

class CreatorRegistry
{
public:
    // The program's registry, holding the picture editor's 18 classes.
    static CreatorRegistry& Get();

    // Appends the creator; its id.
    int Register(std::unique_ptr<ControlCreator> creator);
    // The control of the class; an id no creator has is a fatal error ("Control class %d not
    // found", exit code 1).
    std::unique_ptr<Control> CreateControl(int classId, ObjectHandle handle);
    void InitClasses();
    // The creator of the id; null when there is none.
    const ControlCreator* Find(int classId) const;
    int Count() const { return int(m_creators.size()); }

private:
    std::vector<std::unique_ptr<ControlCreator>> m_creators = std::vector<std::unique_ptr<ControlCreator>>(1);
};

// Registers the picture editor's control classes in their fixed order (Control, Scene,
// SelectSimilarTool, View, ... ZoomTool: ids 1 to 18). Called once, before the application
// object starts.
void RegisterControlClasses(CreatorRegistry& registry);

// The class id of the tool a menu or button command makes current; 0 for other commands.
int ToolClassOfCommand(int command);

// The application's input listeners in order; the first that consumes an input ends its
// dispatch. Absent listeners are skipped.
class ListenerList
{
public:
    std::vector<Control*>& Listeners() { return m_listeners; }

    bool OnLButtonDown(Point p);
    bool OnLButtonUp(Point p);
    bool OnLButtonDblClk(Point p);
    bool OnMButtonDown(Point p);
    bool OnMButtonUp(Point p);
    bool OnRButtonDown(Point p);
    bool OnRButtonUp(Point p);
    bool OnMouseWheel(int direction);
    bool OnMouseMove(Point p);
    bool OnKeyDown(int key);
    bool OnKeyUp(int key);
    bool OnAppActivate();
    bool OnAppDeactivate();

private:
    template <class Call>
    bool Dispatch(Call call);
    std::vector<Control*> m_listeners;
};

// Hands the messages queued when it starts to the controls their handles resolve to (a handle
// that no longer resolves is skipped) and removes them; messages queued meanwhile wait.
void DeliverMessages(std::deque<ControlMessage>& queue, const std::function<Control*(ObjectHandle)>& resolve);

} // namespace retoucher
