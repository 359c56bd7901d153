#pragma once

// The root of everything the picture editor makes by class id (document, view, tools): input
// handlers that answer true when they consumed the input, control messages, and the class test.
#include "platform/draw/DrawTypes.h"

#include <cstdint>

namespace retoucher {

// A control's place in the application's object table: the index and the serial of its
// creation, so that a handle of a destroyed control no longer resolves.
struct ObjectHandle
{
    int32_t index = 0;
    int32_t serial = 0;
};

// A message queued for a control: code 0 asks the document to switch to the tool of class id
// value.
struct ControlMessage
{
    ObjectHandle target;
    int32_t code = 0;
    int32_t value = 0;
};

class Control
{
public:
    explicit Control(ObjectHandle handle) : m_handle(handle) {}
    virtual ~Control() = default;

    virtual bool OnLButtonDown(Point) { return false; }
    virtual bool OnLButtonUp(Point) { return false; }
    virtual bool OnLButtonDblClk(Point) { return false; }
    virtual bool OnMButtonDown(Point) { return false; }
    virtual bool OnMButtonUp(Point) { return false; }
    virtual bool OnRButtonDown(Point) { return false; }
    virtual bool OnRButtonUp(Point) { return false; }
    // direction +1 or -1
    virtual bool OnMouseWheel(int) { return false; }
    virtual bool OnMouseMove(Point) { return false; }
    virtual bool OnKeyDown(int) { return false; }
    virtual bool OnKeyUp(int) { return false; }
    virtual void OnMessage(const ControlMessage&) {}
    virtual bool OnAppActivate() { return false; }
    virtual bool OnAppDeactivate() { return false; }
    // True for the class's own id and those of its bases.
    virtual bool IsKindOf(int classId) const { return classId == ClassId; }

    ObjectHandle Handle() const { return m_handle; }

    // Filled when the class is registered.
    static inline int ClassId = 0;

private:
    ObjectHandle m_handle;
};

} // namespace retoucher
