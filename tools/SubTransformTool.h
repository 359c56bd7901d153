#pragma once

// The base of the point move, rotate and scale tools: a press on a selected point grabs the
// selected points (or the grabbed handle), a drag applies the subclass's matrix to them live,
// always from the copies taken at the press, the release keeps the change as one undo step,
// Esc puts the copies back and Enter asks for numbers.
#include "core/Mat4.h"
#include "tools/SubObjectTransformRecord.h"
#include "tools/SubSelectTool.h"

#include <memory>
#include <vector>

class SubTransformTool : public SubSelectTool
{
public:
    using RecordList = std::vector<std::unique_ptr<SubObjectTransformRecord>>;

    explicit SubTransformTool(int index) : SubSelectTool(index) {}
    ~SubTransformTool() override;

    bool Activate() override;
    void SelectionChanged() override { UpdateCanTransform(); }
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnLButtonUp(int x, int y) override;
    bool OnKeyDown(int key) override;
    void Cancel() override;
    void SetCursorOverUnselected() override { SetCursorOverSelected(); }

    // The whole change since the press, as a matrix.
    virtual Mat4 ComputeTransform() = 0;
    // Fills the records from a dialog; false when nothing is to change.
    virtual bool KeyboardEntry(RecordList& list) = 0;
    virtual void BeginTransform() {}
    virtual void TransformUpdated() {}
    virtual void EndTransform() {}
    // A grabbed handle moves alone (the move tool) instead of turning every selected point's
    // handles (rotate and scale).
    virtual bool MovesGrabbedHandleAlone() const { return false; }

    void UpdateCanTransform();
    // Records for every selected point; the pivot is the middle of their positions.
    void MakeSelectedRecords(bool handlesOnly);
    void ComputePivot();
    // Every record moved by the matrix from its before copy.
    void ApplyToRecords(const Mat4& matrix);
    // The entry dialogs' end: the after copies filled, the shape back as it was for Do.
    void FillAfterCopies(const Mat4& matrix);
    // Runs the records as one undo step named by the prompt.
    void CommitRecords();
    std::vector<Object*> RecordObjects() const;
    static Mat4 AboutPivot(const Vec3& pivot, const Mat4& change);

    RecordList records;
    Vec3 pivotPoint{0, 0, 0};
    Vec3 grabPoint{0, 0, 0};
    bool transforming = false;
    bool canTransform = false;
};
