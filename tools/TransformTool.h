#pragma once

// A selection tool that changes the selected objects: a press on a selected object prepares
// one record per selected object about their common pivot, a drag applies the change live, the
// release keeps it as one undo step, Esc puts everything back and Enter asks for numbers.
#include "core/Box3.h"
#include "core/Rect2.h"
#include "tools/SelectTool.h"

#include <memory>
#include <vector>

class TransformObj;

class TransformTool : public SelectTool
{
public:
    explicit TransformTool(int index);
    ~TransformTool() override;

    virtual void BeginTransform() {}
    virtual void TransformUpdated() {}
    virtual void EndTransform() {}
    virtual std::unique_ptr<TransformObj> NewTransformObj(Object* object) = 0;
    virtual void UpdateTransformObj(TransformObj& record) = 0;
    // 1: apply the records as they were filled; 0: nothing.
    virtual int KeyboardEntry(std::vector<std::unique_ptr<TransformObj>>& list) = 0;
    virtual void GetPivot(Vec3& out, Object* object);

    void Deactivate() override { EndCapture(); }
    int GetPromptId() const override { return 1701; }
    bool WorksOnSelection() const override { return true; }
    void DrawOverlay(int pass) override;
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnLButtonUp(int x, int y) override;
    bool OnKeyDown(int key) override;
    void Cancel() override;

    // Records for every selected object with the common pivot; the drag starts at once.
    void PrepareSelection();
    void ComputeSelectionRect();
    // The selected objects of the design, in design order.
    static std::vector<Object*> SelectedObjects();
    // Deletes the old records and makes one per object about the common pivot.
    void MakeRecords(const std::vector<Object*>& objects);
    // Runs the records as one undo step.
    void Commit(int commandId, int mergeKind);

    std::vector<std::unique_ptr<TransformObj>> records;
    Vec3 grabPoint{0, 0, 0};
    Vec3 pivotPoint{0, 0, 0};
    bool transforming = false;
    Rect2 selectionRect;
    Box3 selectionBounds;
};
