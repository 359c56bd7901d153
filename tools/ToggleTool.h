#pragma once

// The base of the tools that switch a per-edge option of the selected objects by clicking their
// edges (coping, borders, railings, sidewalks). It finds the edge under the cursor among the
// selected objects of the classes it accepts and highlights it; the derived tool toggles it.
//
// Objects are held by handle: an undo may free one while the tool is current.
#include "objects/ObjectHandle.h"
#include "tools/Tool.h"

#include <vector>

class Object;

class ToggleTool : public Tool
{
public:
    static constexpr uint32_t kHoverColour = 0xFF00FFFF;
    static constexpr float kHoverWidth = 6.0f;
    // The cursors most edge tools show over an edge and elsewhere.
    enum : int { kEdgeCursor = 67, kNormalCursor = 13 };

    explicit ToggleTool(int index) : Tool(index) {}

    virtual bool AcceptsClass(int classId) const = 0;
    virtual void UpdateHover(int x, int y);
    virtual void SetEdgeCursor() = 0;
    virtual void SetNormalCursor() = 0;
    // The option of hoverEdge; with Ctrl, of every edge of the hovered object.
    virtual void ToggleEdge() = 0;

    bool Activate() override;
    void SelectionChanged() override;
    void DrawOverlay(int pass) override;
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;

    // The hovered object while it still exists.
    Object* HoverObject() const;
    std::vector<Object*> Targets() const;

    std::vector<ObjectHandle> targets;
    ObjectHandle hoverObject = kNoHandle;
    int hoverEdge = -1;

protected:
    // Data value 0 of the hovered edge's start point (coping, a border): toggled, or with Ctrl
    // given to every point as the opposite of that point's value; one undo step named stringId.
    void ToggleStartPointData(int stringId);

private:
    void CollectTargets();
};
