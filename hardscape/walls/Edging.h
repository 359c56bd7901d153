#pragma once

#include "core/ResourceRef.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/ViewMaterial.h"
#include "shape/Shape.h"

#include <memory>
#include <string>
#include <vector>

class Model;
class WideLine;
class PersistStream;
class PropList;

// A low border strip along a bed: a band of a given width whose top runs at a per-point height
// above the ground and whose faces drop to the lowest ground under the line.
class Edging : public Object
{
    SODWICK_CONTROL_CLASS(Edging, Object)
public:
    static constexpr int kVersion = 101;
    static constexpr int kHeightChannel = 0;
    static constexpr int kMaterialBase = 13;
    static constexpr const wchar_t* kTexture = L"data\\retwall\\stone486.jpg";
    static constexpr const wchar_t* kFolders = L"#material,data\\retwall\\,data\\washes\\,data\\hatch\\";

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit Edging(const ObjectHandle& handle);
    Edging() : Edging(kNoHandle) {}
    ~Edging() override;

    // ---- Object ----
    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void DrawShadow() override;
    void DrawPlanShadow(PlanShadows& shadows) override;
    void DrawGrassBlocker() override;
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override;
    // Select Similar matches edgings of the same texture.
    std::wstring GetResourcePath() const override { return Material.material3D.texture; }
    int GetChangeReach() const override { return 2; }
    Shape* GetShape() const override { return &m_shape; }
    bool CanDragPointHeights() const override { return true; }
    Box3 GetBounds3D() const override;
    Mat4 GetTransform() const override { return m_shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    void TransformShape(const Mat4& matrix) override;
    bool IsPickable(const PickQuery& query) const override;
    void IntersectRay(PickQuery& query) override;
    void GetModels(std::vector<Model*>& models) const override;
    void TakeShape(const Shape& shape, int classId) override { InitFromShape(shape, classId, nullptr); }
    unsigned GetItemCount() const override { return 1; }
    void AddToMaterialList() override;

    // ---- The edging's own ----
    float GetTop() const { return Top; }
    void InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& pointTypes, bool closed);
    void InitFromShape(const Shape& shape, int sourceClassId, const PropList* defaults);
    void BuildMesh();
    Model* GetModel() const;
    bool IsClosed() const;

    float Width = 4.0f;
    ViewMaterial Material;
    float Top = 0.0f;
    bool SwitchSides = false;
    // The user has been told that the path is too detailed to build along.
    bool m_detailTold = false;
    // The footprint's ribbon in the plan line style, made with every mesh build.
    std::unique_ptr<WideLine> PlanLine;

private:
    void TakeDefaultRows(const PropList& defaults);
    void SetHeightChannel();

    ResourceRef m_model;
    mutable Shape m_shape;
};
