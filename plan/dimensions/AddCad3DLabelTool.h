#pragma once

// Places a 3D view label: its leader point by point from the arrow tip to the frame centre, with
// the camera point just beside the tip. The label stands in the scene while it is drawn; a
// right click finishes it, asks for its caption and adds it as one undoable step.
#include "tools/AddShapeTool.h"

class Cad3DLabel;

class AddCad3DLabelTool : public AddShapeTool
{
public:
    static constexpr int kCommandId = 1595;
    // The camera starts this far towards -z from the first point.
    static constexpr float kCameraOffset = 24.0f;

    AddCad3DLabelTool() : AddShapeTool(119) {}
    ~AddCad3DLabelTool() override;

    // The placing tools' cursor, prompt, class, defaults and point type, answered by the
    // overrides below.
    using AddShapeTool::ClassId;
    using AddShapeTool::Defaults;
    using AddShapeTool::NewPointType;
    using AddShapeTool::PromptId;
    using AddShapeTool::Reselect;

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    uint32_t GetPickFlags() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    int GetPointValue() const override;
    void PointAdded() override { OnPointAdded(); }
    void RemoveLastPoint() override;
    void FinishOutline(bool closed) override { Finish(closed); }
    // The first point makes the preview label and puts it into the scene.
    void OnPointAdded();
    // The placed points become the label's leader, its caption is asked for and it is added;
    // an outline is never closed.
    void Finish(bool closed);
    void Update() override;
    void DrawOverlay(int pass) override;
    void Deactivate() override;
    void Cancel() override;

    // The placed points (and, unless final, the cursor point) and the camera point go to the
    // preview's set-up.
    void UpdateLabelPoints(bool final);
    // The preview leaves the scene and is dropped.
    void RemovePreviewObjects();

    Cad3DLabel* label = nullptr;

private:
    Cad3DLabel* TakeLabel();
};
