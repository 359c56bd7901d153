#pragma once

// The point selection every point tool shares while the design is in edit-points mode: clicks
// on points, handles and edges, rectangles, inserting points on outlines, the hover cursors,
// and each change of the point selection kept as one undo step. Never made current itself.
#include "core/Vec3.h"
#include "tools/Tool.h"

#include <string>
#include <utility>
#include <vector>

class Object;
struct PickQuery;
struct RenderContext;

// One point or handle under the pointer: its object, its id, the distance along the pick ray
// and where the ray passed it.
struct SubObjectHit
{
    Object* object = nullptr;
    int id = -1;
    float distance = 0;
    Vec3 position{0, 0, 0};
};

class SubSelectTool : public Tool
{
public:
    // Cursor table entries.
    enum : int { kPointSelectCursor = 13, kInsertPointCursor = 14 };
    // Pixels the pointer moves from the press, in x or y, before a press becomes a rectangle.
    static constexpr int kDragThreshold = 2;

    explicit SubSelectTool(int index) : Tool(index) {}
    ~SubSelectTool() override;

    bool Activate() override;
    bool ShowsContextMenu() const override { return !capturing && !gesture && !rectangle; }
    bool WorksOnSelection() const override { return true; }
    bool UsesEditPointsMode() const override { return true; }
    void DrawOverlay(int pass) override;
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnLButtonUp(int x, int y) override;
    void Cancel() override;
    bool ReturnToSelectOnCancel() const override { return !m_busyAtCancel; }

    virtual void SetCursorOverSelected() { ShowCursor(kPointSelectCursor); }
    virtual void SetCursorOverUnselected() { ShowCursor(kPointSelectCursor); }
    virtual void SetDefaultCursor() { ShowCursor(kPointSelectCursor); }

    // The points and handles under the screen point, or, when there are none and edges are
    // allowed, the two ends of the edge under it (edge set). Counts are of selected hits and of
    // the others; any out may be null.
    void PickSubObjects(int x, int y, std::vector<SubObjectHit>& hits, int* selected, int* unselected, bool* edge,
                        bool allowEdges);
    // Applies a click to the point selection; inserted tells whether a point was inserted.
    void ClickSelect(int x, int y, bool shift, bool insert, bool* inserted);
    // The outline position under the cursor: inserted there as one undo step (insert), or kept
    // as the preview. False when no selected outline is under the cursor.
    bool PickInsertPoint(int x, int y, bool insert);
    // Insert mode: Shift not held, and the design's insert-points mode on or Ctrl held.
    static bool InsertModeHeld();
    // The points inside the rectangle of the press and the point, for the current view.
    void CollectRectPoints(int x, int y, std::vector<std::pair<Object*, int>>& out) const;
    // The selected objects whose points may be edited here: visible, unlocked, selected.
    static std::vector<Object*> EditableObjects();
    // Points out the current view to the outline picks and markers, which measure in its pixels.
    static const RenderContext* BindViewState();

    bool gesture = false;
    bool rectangle = false;
    bool edgeHover = false;
    bool insertPreview = false;
    Vec3 insertPosition{0, 0, 0};
    int insertScreen[2] = {0, 0};
    std::vector<std::pair<Object*, int>> highlight;
    // What the help bar shows of a running change ("Scale = 150.0%"); empty while idle.
    std::wstring statusText;

private:
    bool m_busyAtCancel = false;
};
