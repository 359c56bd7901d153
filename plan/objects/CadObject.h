#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem. An abstract base: its creator makes nothing. Plan objects keep their own
// render priority, which orders plan drawing within the class.
class Shape;

class CadObject : public Object
{
    SODWICK_CONTROL_CLASS(CadObject, Object)
public:
    static constexpr uint32_t kRenderClass = 0x13000000;

    explicit CadObject(const ObjectHandle& handle) : Object(handle)
    {
        RenderPurposeMask = 0x403;
    }

    // The object's keys, then "RenderPriority"; whatever is read, the priority stays in the
    // plan objects' class.
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;

    // Plan objects are drawn in the plan view alone: their drawing is their plan drawing, which
    // does nothing in any other render.
    void Draw() override { DrawPlan(); }
    virtual void DrawPlan() {}
    // Likewise their picking: the picks a plan object takes part in, and its own ray test.
    bool IsPickable(const PickQuery& query) const override { return AcceptsPick(query); }
    virtual bool AcceptsPick(const PickQuery& query) const { return Object::IsPickable(query); }
    void IntersectRay(PickQuery& query) override { Pick(query); }
    virtual void Pick(PickQuery& /*query*/) {}
    // And their angle (radians), their mirroring and group transforms, and the drop shadow they
    // add to the plan.
    float GetRotation() const override { return GetAngle(); }
    virtual float GetAngle() const { return Object::GetRotation(); }
    void TransformShape(const Mat4& matrix) override { TransformBy(matrix); }
    virtual void TransformBy(const Mat4& matrix) { Object::TransformShape(matrix); }
    void DrawPlanShadow(PlanShadows& shadows) override { AddPlanShadows(shadows); }
    virtual void AddPlanShadows(PlanShadows& /*shadows*/) {}
    // The hover tip of the select tool: the item's name (often none) and its type's text id.
    std::wstring GetDescription(int& nameId) const override
    {
        std::wstring name;
        GetHoverInfo(name, nameId);
        return name;
    }
    virtual void GetHoverInfo(std::wstring& name, int& nameId) const { name = Object::GetDescription(nameId); }

    // Whether the selection outline, hover mark and editing handles are drawn in the current
    // render: only in the interactive plan view, never for a member of a group, and while the
    // object is being edited only in edit-points mode.
    bool ShowsSelectionMarks() const override;
    // Where they show: the shape's control points in edit-points mode, else the outline of the
    // selected or lit object.
    void DrawSelectionMarks(const Shape& shape) const;

    // The next priority of the plan objects' class in the open design: drawn over those there.
    void AssignRenderPriority();

    uint32_t GetRenderPriority() const override { return m_renderPriority; }
    void SetRenderPriority(uint32_t priority) override { m_renderPriority = priority; }

private:
    uint32_t m_renderPriority = kRenderClass;
};
