#pragma once

// An irrigation pipe drawn in the plan: an open curve shown only as a styled plan line, whose
// length goes into the material list under its product.
#include "core/Box3.h"
#include "core/LineStyle.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "shape/Shape.h"

#include <memory>
#include <string>
#include <vector>

class PropList;
class WideLine;

class SprinklerLine : public Object
{
    SODWICK_CONTROL_CLASS(SprinklerLine, Object)
public:
    static constexpr int kVersion = 100;
    static constexpr int kToggleRow = 16;
    static constexpr int kCurveTypeRow = 18;
    static constexpr uint32_t kNameId = 6479;

    static PropList& DefaultProps();
    static void InitClassDefaults();
    static void InitDefaultProps() { InitClassDefaults(); }

    explicit SprinklerLine(const ObjectHandle& handle);
    SprinklerLine() : SprinklerLine(kNoHandle) {}
    ~SprinklerLine() override;

    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override { ListProperties(props); }
    // The rows of the property panel; over a multi-selection the panel merges every object's rows.
    void ListProperties(PropList& props) const;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override { return GetDisplayName(nameId); }
    Shape* GetShape() const override { return &shape; }
    Box3 GetBounds3D() const override { return bounds; }
    Mat4 GetTransform() const override { return shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    void IntersectRay(PickQuery& query) override;
    void TakeShape(const Shape& source, int classId) override { SetShapeFrom(source, classId, nullptr); }
    void AddToMaterialList() override { AddMaterialListRows(); }

    std::wstring GetDisplayName(int& nameId) const;
    void AddMaterialListRows();
    // A line through the drawn points, styled by the class defaults; always open.
    void InitNew(const std::vector<Vec3>& points, const std::vector<int>& types);
    // Takes over another object's outline: its first curve, opened.
    void SetShapeFrom(const Shape& source, int sourceClassId, const PropList* defaults);
    bool IsClosed() const;

    mutable Shape shape;
    Box3 bounds = kEmptyBox3;
    float length = 0.0f;
    LineStyle lineStyle;
    std::wstring product;
    std::unique_ptr<WideLine> planLine;
};
