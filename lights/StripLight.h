#pragma once

// A continuous LED strip laid along an editable outline: a thin glowing cord that lights its
// surroundings along its whole length with a beam of its own angle, brightness, colour and
// range, switched by the time of day and optionally animated. Every control point carries its
// own height and beam direction.
#include "core/Box3.h"
#include "core/LineStyle.h"
#include "core/ResourceRef.h"
#include "lights/StripLightBatchList.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "shape/Shape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Model;
class PropList;
class WideLine;

class StripLight : public Object
{
    SODWICK_CONTROL_CLASS(StripLight, Object)
public:
    static constexpr int kToggleRow = 24;
    static constexpr int kCurveTypeRow = 26;
    static constexpr uint32_t kNameId = 10197;

    static PropList& DefaultProps();
    static void InitClassDefaults();
    static void InitDefaultProps() { InitClassDefaults(); }

    explicit StripLight(const ObjectHandle& handle);
    StripLight() : StripLight(kNoHandle) {}
    ~StripLight() override;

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
    int GetChangeReach() const override { return 3; }
    Shape* GetShape() const override { return &shape; }
    bool CanDragPointHeights() const override { return true; }
    Box3 GetBounds3D() const override { return bounds; }
    Box3 GetCullBounds() const override { return lightBounds; }
    Mat4 GetTransform() const override { return shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    // Previews a pending transform: the strip rebuilt with the matrix applied, the transform kept.
    void RebuildTransformed(const Mat4& matrix);
    Vec3 GetMovePivot() const override { return GetPivot(); }
    void Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    bool CanChangeElevation() const override { return true; }
    bool IsPickable(const PickQuery& query) const override;
    void IntersectRay(PickQuery& query) override;
    void TakeShape(const Shape& source, int classId) override { SetShapeFrom(source, classId, nullptr); }
    void AddToMaterialList() override { AddMaterialListRows(); }
    void GetModels(std::vector<Model*>& models) const override;

    // x and z the centre of the bounds, y the elevation.
    Vec3 GetPivot() const;
    // The type name's string id and the model path (none).
    std::wstring GetDisplayName(int& nameId) const;
    void AddMaterialListRows();
    // A strip through the drawn points with the class defaults; every point at the height.
    void InitNew(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed, float height);
    // Takes over another object's outline; the defaults, when given, as InitNew reads them.
    void SetShapeFrom(const Shape& source, int sourceClassId, const PropList* defaults);

    // ---- Geometry ----
    void BuildCordMesh(const std::vector<Vec3>& path, bool closed);
    void BuildLightBatches(const std::vector<Vec3>& path, const std::vector<PolyVertexInfo>& records,
                           const std::vector<uint8_t>& flags);

    // ---- Drawing ----
    // Whether the strip is on in the current render (its kind and hour).
    bool IsLit() const;
    // The cord's colour while unlit: the filter colour, each byte decoded with the power 2.2,
    // times the colour of the temperature.
    Vec3 UnlitCordColor() const;
    bool IsClosed() const;
    Model* GetModel() const;

    ResourceRef model;
    mutable Shape shape;
    std::wstring product;
    Box3 bounds = kEmptyBox3;
    Box3 lightBounds = kEmptyBox3;
    float elevation = 0.0f;
    float groundBase = 0.0f;
    float length = 0.0f;
    float brightness = 300.0f;
    float startRange = 0.0f;
    float endRange = 48.0f;
    float beamAngle = 90.0f;
    int32_t onTime = 3;
    uint8_t showShapeRoamview = 1;
    StripLightBatchList batches;
    uint32_t color = 0xFFFFFFFFu;
    float temperature = 6500.0f;
    int32_t effect = 0;
    float fxSpeed = 100.0f;
    float fxOffset = 0.0f;
    LineStyle lineStyle;
    std::unique_ptr<WideLine> planLine;
};
