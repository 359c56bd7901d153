#pragma once

// Draws a label's leader point by point: the label itself enters the scene at the first click
// and follows the cursor as the preview; a right click finishes the leader with every point on
// the ground plane, and the label is handed to the tool to be added.
#include "core/Mat4.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/properties/PropList.h"
#include "render/DrawSprite.h"
#include "shape/Shape.h"
#include "tools/AddShapeTool.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

#include <cwchar>
#include <vector>

template <class Label> class PlanLeaderTool : public AddShapeTool
{
public:
    PlanLeaderTool(int index, int commandId) : AddShapeTool(index), m_commandId(commandId) {}
    ~PlanLeaderTool() override { RemovePreviewObjects(); }

    int GetPromptId() const override { return m_commandId; }
    int GetClassId() const override { return Label::kClassId; }
    const PropList* GetDefaults() const override
    {
        Label::InitDefaultProps();
        return &Label::DefaultProps();
    }
    uint32_t GetPickFlags() const override { return kGroundPickMask; }
    int GetPointValue() const override
    {
        const Prop* row = GetDefaults()->Find(Label::kCurveTypeRow);
        return row ? int(std::wcstol(row->value.c_str(), nullptr, 10)) : 0;
    }
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override
    {
        shape.SetFromPoints(kIdentityMatrix, pts, values, false);
        shape.Rebuild(0, 0.0f);
    }
    void PointAdded() override
    {
        if (label || points.size() != 1)
            return;
        label = dynamic_cast<Label*>(TheToolHost().CreateObject(Label::kClassId));
        if (!label)
            return;
        UpdateLabelPoints();
        label->BeginEdit();
        if (Scene* scene = TheDesignHost().OpenDesign())
            scene->AddObject(label);
    }
    void RemoveLastPoint() override
    {
        AddShapeTool::RemoveLastPoint();
        if (points.empty())
            RemovePreviewObjects();
    }
    void FinishOutline(bool /*closed*/) override
    {
        if (points.size() < 2)
            return;
        if (!label) {
            ClearPoints();
            return;
        }
        for (Vec3& p : points)
            p.y = 0.0f;
        label->Setup(points, pointValues, nullptr, *GetDefaults());
        Label* made = TakeLabel();
        ClearPoints();
        FinishLabel(made);
    }
    void Update() override
    {
        AddShapeTool::Update();
        UpdateLabelPoints();
    }
    void DrawOverlay(int pass) override
    {
        // The label in the scene shows the leader: no rubber band.
        if (!label && cursorPoint.x != kUnset)
            DrawControlPointSprite(cursorPoint, 0);
        TheToolHost().ShowToolPrompt();
        CreateTool::DrawOverlay(pass);
    }
    void Deactivate() override
    {
        RemovePreviewObjects();
        ClearPoints();
        AddShapeTool::Deactivate();
    }
    void Cancel() override
    {
        RemovePreviewObjects();
        ClearPoints();
        AddShapeTool::Cancel();
    }

    // The placed points and the cursor point go to the preview's set-up.
    void UpdateLabelPoints()
    {
        if (!label || points.empty())
            return;
        std::vector<Vec3> leader = points;
        std::vector<int> types = pointValues;
        if (cursorPoint.x != kUnset) {
            leader.push_back(cursorPoint);
            types.push_back(GetPointValue());
        }
        types.resize(leader.size(), GetPointValue());
        label->Setup(leader, types, nullptr, *GetDefaults());
    }
    // The preview leaves the scene and is dropped.
    void RemovePreviewObjects()
    {
        if (Label* preview = TakeLabel())
            TheToolHost().DeleteObject(preview);
    }

    Label* label = nullptr;

protected:
    // The finished label, out of the scene with its edit ended: the tool adds or drops it.
    virtual void FinishLabel(Label* made) = 0;

    // Takes the preview out of the scene and ends its edit; the tool forgets it.
    Label* TakeLabel()
    {
        Label* taken = label;
        label = nullptr;
        if (!taken)
            return nullptr;
        if (!taken->HasState(Object::StateRemoved))
            if (Scene* scene = TheDesignHost().OpenDesign())
                scene->RemoveObject(taken);
        taken->SetStateBits(Object::StateRemoved, false);
        taken->EndEdit();
        return taken;
    }

    int m_commandId;
};
