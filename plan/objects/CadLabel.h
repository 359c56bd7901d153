#pragma once

// The callout label of the plan: a leader line through the placed points, an arrow head at its
// first point and a rich text centred on its last one, optionally inside an outline with a
// translucent fill. Everything drawn is worked out by Rebuild; drawing only submits it.
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "plan/objects/PlanLabel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PropList;

class CadLabel : public PlanLabel
{
    SODWICK_CONTROL_CLASS(CadLabel, CadObject)
public:
    static constexpr int kVersion = 100;
    static constexpr int kToggleRow = 16;
    static constexpr int kCurveTypeRow = 17;
    static constexpr int kArrowStyleRow = 13;
    static constexpr int kArrowSizeRow = 14;

    static PropList& DefaultProps();
    static void InitDefaultProps();

    explicit CadLabel(const ObjectHandle& handle);
    CadLabel() : CadLabel(kNoHandle) {}
    ~CadLabel() override;

    // A new label from its rows (the class defaults or a tool's panel) through the points; a null
    // text reads "Text".
    void Setup(const std::vector<Vec3>& points, const std::vector<int>& types, const std::wstring* text,
               const PropList& rows);

    void DrawPlan() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void Pick(PickQuery& query) override;
    // Picked, turned, mirrored and shadowed as every plan label is.
    using PlanLabel::AcceptsPick;
    using PlanLabel::AddPlanShadows;
    using PlanLabel::GetAngle;
    using PlanLabel::GetHoverInfo;
    using PlanLabel::TransformBy;

    // Saved, beside the leader, arrow, text, outline and fill fields of every plan label.
    float TextAngle = 0.0f; // degrees
    // Derived by Rebuild.
    Poly TextBox;

protected:
    float& TurnDegrees() override { return TextAngle; }
    // Left and right text alignment exchanged.
    void MirrorText() override;

public:
    // Held once by the family's base; this class answers to the same names.
    using PlanLabel::GetShape;
    using PlanLabel::GetTransform;
    using PlanLabel::GetViewRect;
    using PlanLabel::Rotate;
    using PlanLabel::SetTransform;
};
