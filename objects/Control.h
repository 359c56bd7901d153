#pragma once

#include "objects/ClassIds.h"
#include "objects/ObjectHandle.h"

class PersistStream;

// Root of everything the creator registry makes: design objects, effects, the design (Scene)
// and the tool manager. The application's object table owns every control; others keep handles.
class Control
{
public:
    static constexpr int kClassId = ClassIds::Control;
    static constexpr const wchar_t* kClassName = L"Control";

    explicit Control(const ObjectHandle& handle) : Index(handle.Index), Magic(handle.Magic) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Per-frame update of the input listeners (ToolMgr, Scene).
    virtual void Update() {}
    // Queues this control's drawing for the current render context.
    virtual void Draw() {}
    // Input: true when consumed, so the caller offers it to no further listener.
    virtual bool OnLButtonDown(int /*x*/, int /*y*/) { return false; }
    virtual bool OnLButtonUp(int /*x*/, int /*y*/) { return false; }
    virtual bool OnMButtonDown(int /*x*/, int /*y*/) { return false; }
    virtual bool OnMButtonUp(int /*x*/, int /*y*/) { return false; }
    virtual bool OnRButtonDown(int /*x*/, int /*y*/) { return false; }
    virtual bool OnRButtonUp(int /*x*/, int /*y*/) { return false; }
    virtual bool OnMouseWheel(int /*direction*/) { return false; }
    virtual bool OnMouseMove(int /*x*/, int /*y*/) { return false; }
    virtual bool OnKeyDown(int /*key*/) { return false; }
    virtual bool OnKeyUp(int /*key*/) { return false; }
    // A design-wide change; codes are fixed by their senders, unknown codes are ignored.
    virtual void Notify(int /*code*/) {}
    // True for the class's own id and the id of every base up to Control.
    virtual bool IsKindOf(int classId) const { return classId == kClassId; }
    virtual bool IsObject() const { return false; }
    virtual void Load(PersistStream& /*stream*/) {}
    virtual void Save(PersistStream& /*stream*/) {}
    // The same answers as the class's creator gives.
    virtual int ClassId() const { return kClassId; }
    virtual const wchar_t* ClassName() const { return kClassName; }

    // Classes without a default property table build nothing.
    static void InitDefaultProps() {}

    ObjectHandle Handle() const { return {Index, Magic}; }

    // The control's own handle. Magic becomes 0 when the control is released, which makes
    // every handle to it stop resolving at once.
    int Index;
    uint32_t Magic;
};
