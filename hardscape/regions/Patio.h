#pragma once

#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "hardscape/regions/AccentLinks.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/ViewMaterial.h"
#include "render/SurfaceTriangleList.h"
#include "shape/Shape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Model;
class PersistStream;
class PropList;
class WideLine;

// A paved slab on a closed outline: a flat top a height above the lowest ground under it (or
// following the ground), with coping along the edges the designer switches on. Accents drawn
// over it lie on its top.
class Patio : public Object
{
    SODWICK_CONTROL_CLASS(Patio, Object)
public:
    static constexpr uint32_t kUpdatePriority = 0x0B000000;
    static constexpr uint32_t kRenderPriority = 0x0A000000;
    static constexpr int kVersion = 302;
    static constexpr int kSurfaceBase = 13;
    static constexpr int kCopingBase = 44;
    static constexpr uint32_t kTopMaterial = 30;
    static constexpr uint32_t kCopingMaterial = 1;
    static constexpr uint32_t kRoughCutMaterial = 45;
    static constexpr const wchar_t* kSurfaceTexture = L"data\\region\\paver726.jpg";
    static constexpr const wchar_t* kCopingTexture = L"data\\region\\paver499.jpg";
    static constexpr const wchar_t* kMaterialFolders =
        L"#material,data\\region\\,data\\retwall\\,data\\deck_fence\\board\\,data\\washes\\,data\\hatch\\";

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit Patio(const ObjectHandle& handle);
    Patio() : Patio(kNoHandle) {}
    ~Patio() override;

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
    void DrawSnowBlocker() override { DrawShadow(); }
    uint32_t GetUpdatePriority() const override { return kUpdatePriority; }
    uint32_t GetRenderPriority() const override { return kRenderPriority; }
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override;
    int GetChangeReach() const override { return 1; }
    Shape* GetShape() const override { return &m_shape; }
    Box3 GetBounds3D() const override;
    Mat4 GetTransform() const override { return m_shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    Vec3 GetMovePivot() const override;
    void Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    bool CanChangeElevation() const override { return !ConformToTerrain; }
    bool IsAbsoluteElevation() const override;
    void IntersectRay(PickQuery& query) override;
    void GetModels(std::vector<Model*>& models) const override;
    unsigned GetItemCount() const override { return 1; }
    void TakeShape(const Shape& shape, int classId) override { InitFromShape(shape, classId, nullptr); }
    void AddToMaterialList() override;
    SurfaceTriangleList* GetAccentSurface() override;
    bool AddAccentLink(AccentLink* link) override;
    void FindAccentLinks(Object* accent, std::vector<AccentLink*>& out) const override;
    void RemoveAccent(Object* accent) override;
    bool HasAccents() const override { return !accents.Empty(); }

    // ---- Patio ----
    virtual const ViewMaterial& GetSurfaceMaterial() const { return surfaceMaterial; }
    virtual float GetTopElevation() const { return top; }
    std::wstring GetDetailText() const { return surfaceMaterial.material3D.texture; }
    Model* GetModel() const;

    // A new patio over the drawn points with the class defaults, coped along every edge.
    void InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& pointTypes);
    void InitFromShape(const Shape& shape, int sourceClassId, const PropList* defaults);
    void BuildMesh();
    // Gives the meshes of the model the current materials, by their material type.
    void ApplyMaterials();
    // Whether the slab follows the ground: asked for, and the design's terrain is not flat.
    bool IsConforming() const;
    // The rows of the project material list, handed to the material list service.
    void ListMaterialRows() const;
    // Makes surfaceLine and copingLine again from the outlines of the last build.
    void BuildPlanLines();

    float Elevation = 0.0f;
    float Height = 2.0f;
    float top = 0.0f;
    std::vector<std::vector<Vec3>> surfaceOutlines;
    ViewMaterial surfaceMaterial;
    int editMode = 0;
    ViewMaterial copingMaterial;
    uint32_t CopingType = 1;
    float CopingHeight = 2.0f;
    float CopingLength = 12.0f;
    float CopingOverhang = 0.0f;
    std::vector<std::vector<Vec3>> copingOutlines;
    // Plan outlines of the top and of the coping, while their material has a plan line style.
    std::unique_ptr<WideLine> surfaceLine;
    std::unique_ptr<WideLine> copingLine;
    bool ConformToTerrain = false;
    // The user has been told that the outline is too detailed to build.
    bool m_detailTold = false;
    SurfaceTriangleList accentSurface;
    AccentLinks accents;

private:
    // The values of a class default table (a missing row gives 0 or false).
    void TakeDefaults(const PropList& defaults);

    mutable Shape m_shape;
    ResourceRef m_model;
};
