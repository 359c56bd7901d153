#pragma once

#include "core/MeshVertex.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/ViewMaterial.h"
#include "shape/Shape.h"

#include <memory>
#include <string>
#include <vector>

class Model;
class Part;
class ModelMesh;
class Mesh;
class PersistStream;
class PropList;
class Texture;
class WideLine;

// A continuous row of clipped shrubs along an open path: a body with rounded top edges and
// rounded ends standing on a level base, its top following the ground, dressed with leaf cards
// when the material has a leaf picture beside it.
class Hedge : public Object
{
    SODWICK_CONTROL_CLASS(Hedge, Object)
public:
    static constexpr int kVersion = 300;
    static constexpr int kHeightChannel = 0;
    static constexpr int kMaterialBase = 13;
    static constexpr float kMinHeight = 12.0f;
    static constexpr float kMaxHeight = 120.0f;
    static constexpr float kDefaultWidth = 36.0f;
    static constexpr float kLargestWidth = 72.0f;
    static constexpr float kDefaultRoundness = 25.0f;
    static constexpr float kDefaultLeafDensity = 50.0f;
    static constexpr float kDefaultHeight = 48.0f;
    // Stations of the body are never further apart than this.
    static constexpr float kMaxStationSpacing = 36.0f;
    // The body and leaf meshes are told apart by their shaders when the plan view draws them.
    static constexpr int kBodyShader = 8;
    static constexpr int kLeafShader = 15;
    static constexpr const wchar_t* kTexture = L"data\\hedge\\Juniper.jpg";
    static constexpr const wchar_t* kFolders = L"#material,data\\hedge\\";

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit Hedge(const ObjectHandle& handle);
    Hedge() : Hedge(kNoHandle) {}
    ~Hedge() override;

    // ---- Object ----
    void Draw() override;
    // The plan view's drawing: the fill in place of the body meshes, then the outline.
    void DrawPlan();
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void DrawShadow() override;
    void DrawPlanShadow(PlanShadows& shadows) override;
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override;
    Shape* GetShape() const override { return &m_shape; }
    bool CanDragPointHeights() const override { return true; }
    Box3 GetBounds3D() const override;
    Mat4 GetTransform() const override { return m_shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    void IntersectRay(PickQuery& query) override;
    void GetModels(std::vector<Model*>& models) const override;
    void TakeShape(const Shape& shape, int classId) override { InitFromShape(shape, classId, nullptr); }
    unsigned GetItemCount() const override { return 1; }
    void AddToMaterialList() override { AddMaterialListRows(); }
    void AddMaterialListRows();

    // ---- The hedge's own ----
    void InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& pointTypes, bool closed);
    void InitFromShape(const Shape& shape, int sourceClassId, const PropList* defaults);
    // The leaf picture beside the 3D material's picture ("<folder>leaf\<title>_leaf.tga"),
    // none when its file is missing.
    void DeriveLeafTexture();
    static std::wstring LeafTexturePath(const std::wstring& texturePath);
    // The rounding radius of the top edges for a width and a roundness (percent).
    static float RoundingRadius(float width, float roundness);
    // The number of leaf cards for a density (percent) and a hedge length.
    static int LeafCount(float density, float length);
    void BuildModel();
    Model* GetModel() const;
    Texture* GetLeafTexture() const;
    bool IsClosed() const;
    float SampledLength() const;

    float Width = kDefaultWidth;
    float LeafDensity = kDefaultLeafDensity;
    float Roundness = kDefaultRoundness;
    ViewMaterial Material;
    // Derived in every build.
    float Radius = 0.0f;
    float TopHeight = 0.0f;
    float Length = 0.0f;
    // The strip outline of the last build, on the ground.
    std::vector<std::vector<Vec3>> StripOutlines;
    ModelMesh* PlanFill = nullptr; // owned
    std::unique_ptr<WideLine> PlanOutline;

private:
    void TakeDefaultRows(const PropList& defaults);
    void SetHeightChannel();
    void BuildLeaves(const Mesh& body, Part& root);
    void BuildPlanItems();

    ResourceRef m_model;
    ResourceRef m_leafTexture;
    mutable Shape m_shape;
};

// The frame of one leaf card standing on a surface point: the third axis the surface normal,
// the second a random unit vector perpendicular to it (draws of the program's generator), the
// first their cross product.
void MakeLeafFrame(const Vec3& normal, Vec3& first, Vec3& second);
