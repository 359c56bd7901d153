#pragma once

// The object selection that the transform tools share: which object the pointer is over, its
// highlight and cursor, and clicks and rubber bands turned into selection changes, each one
// undo step. Never made on its own.
#include "core/Vec3.h"
#include "tools/Tool.h"

#include <string>
#include <vector>

class Object;
class Scene;
struct PickQuery;

// One object under the pointer: the object (or the outermost group holding it), the distance
// of its nearest hit along the pick ray and that hit.
struct ObjectPickHit
{
    Object* object = nullptr;
    float distance = 0;
    Vec3 point{0, 0, 0};
    // The hit is the bare ground inside the outline of a slope or grader, which draws nothing
    // there: its distance lies an inch before the ground so that it wins over the terrain.
    bool groundInside = false;
    // The hit was picked in the plan, which draws the design flat in the order of the render
    // priorities: what it shows on top at a place is the later drawn, whatever its height.
    bool inPlan = false;
};

// The order of a selection pick: plan drawings before the rest; what is drawn on the ground
// before the undrawn inside of a slope or grader there; between two of one kind whose hits lie
// less than an inch apart, or that were both picked in the plan, the higher render priority;
// else the nearer.
bool operator<(const ObjectPickHit& a, const ObjectPickHit& b);

// Stamps the selection order of objects selected by click or added by rubber band.
inline int SelectionCounter = 0;

class SelectTool : public Tool
{
public:
    static constexpr int kLockedCursor = 77;
    // Pixels the pointer moves from the press, in x or y, before a press becomes a drag.
    static constexpr int kDragThreshold = 2;

    explicit SelectTool(int index) : Tool(index) {}

    virtual void SetCursorOverSelected() { ShowCursor(kArrowCursor); }
    virtual void SetCursorOverUnselected() { ShowCursor(kArrowCursor); }
    // The help-bar text for a press on a locked object: its layer is not current, its layer is
    // locked, or its type is locked by the show/hide filter.
    static std::wstring LockedReason(int lockedLayer, bool outsideCurrentLayer);
    // The help bar's text for an unselected object under the pointer: its type name, then its
    // library item in readable form and its layer; empty when its class names no type.
    static std::wstring HoverDescription(const Object& object, const Scene* scene);
    virtual void SetCursorLocked() { ShowCursor(kLockedCursor); }
    virtual void SetDefaultCursor() { ShowCursor(kArrowCursor); }

    bool ShowsContextMenu() const override { return !clickPending && !dragStarted && !capturing; }
    void RestoreCursor() override { ShowCursor(kArrowCursor); }
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonUp(int x, int y) override;
    void DrawOverlay(int pass) override;
    void Cancel() override;

    // The hover pick: hits without the locked ones, which are counted; any out may be null.
    void PickObjects(int x, int y, std::vector<ObjectPickHit>* hits, int* selected, int* unselected, int* locked,
                     int* lockedLayer, bool* outsideCurrentLayer);
    void ClickSelect(int x, int y, bool addMode);
    // The selection pick at a screen point, sorted: plan drawings first, then by distance, hits
    // within an inch of each other by render priority.
    static void SelectionPick(int x, int y, std::vector<ObjectPickHit>& hits);
    static void CollectPickHit(PickQuery& query);
    // The hits that are not locked.
    static void RemoveLocked(std::vector<ObjectPickHit>& hits);
    // The rubber band of the press point and p, right and bottom one pixel inside.
    void BandRect(int x, int y, int rect[4]) const;

    bool clickPending = false;
    bool dragStarted = false;
};
