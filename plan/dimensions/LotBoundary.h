#pragma once

// A property line drawn on the ground: one curve, open or closed, draped 1 inch above the
// surface and drawn with a plan line style; in the plan it can label every side with its length
// and every straight side with its bearing. Its panel shows the enclosed area and the perimeter,
// and it adds both to the material list.
#include "core/Box3.h"
#include "core/LineStyle.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "shape/Shape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PropList;

class LotBoundary : public Object
{
    SODWICK_CONTROL_CLASS(LotBoundary, Object)
public:
    static constexpr int kVersion = 101;
    static constexpr int kToggleRow = 15;
    static constexpr int kCurveTypeRow = 17;
    static constexpr int kShowTextRow = 22;

    static PropList& DefaultProps();
    static void InitDefaultProps();

    explicit LotBoundary(const ObjectHandle& handle);
    LotBoundary() : LotBoundary(kNoHandle) {}
    ~LotBoundary() override;

    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override;
    int GetChangeReach() const override { return 1; }
    Shape* GetShape() const override { return &shape; }
    Box3 GetBounds3D() const override { return bounds; }
    Mat4 GetTransform() const override { return shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    // Picked by the user's rays; the vertical drop rays that drape outlines pass through it.
    bool IsPickable(const PickQuery& query) const override;
    void IntersectRay(PickQuery& query) override;
    void AddToMaterialList() override;

    // A boundary through the drawn points, in drawing order, with the class defaults.
    void InitFromDrawing(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed);
    // The first curve of another object's shape; row 14 of rows, when given, is the line style.
    void SetupFromShape(const Shape& source, const PropList* rows);

    bool IsClosed() const;
    // Bold, italic, underline and strikethrough as bits 0..3 of style ("2" = on).
    uint32_t StyleMask() const;

    mutable Shape shape;
    Box3 bounds = kEmptyBox3;
    float area = 0.0f;
    LineStyle lineStyle;
    int32_t font = 0;
    std::wstring style;
    uint32_t textColor = 0xFF000000u;
    float textHeight = 12.0f;
    int32_t units = 0;
    bool showText = true;
    bool showBearings = true;

private:
};
