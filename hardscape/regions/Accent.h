#pragma once

#include "core/Box3.h"
#include "core/OwnedPtrList.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/ViewMaterial.h"
#include "render/ModelMesh.h"
#include "shape/Shape.h"

#include <cstdint>
#include <string>
#include <vector>

class Mesh;
class PersistStream;
class Poly;
class Prop;
class PropList;

// Decorative paving laid on other surfaces: the ground, patios, decks, pools. An accent has no
// surface of its own: it finds the hosts under its outline on every rebuild and hands each host
// the meshes fitted to it (on the ground alone it keeps them itself). Two kinds: areas
// (AccentShape) and bands along a path (AccentStrip). It never shapes the ground.
class Accent : public Object
{
    SODWICK_CONTROL_CLASS(Accent, Object)
public:
    static constexpr uint32_t kRenderClass = 0x03000000;
    static constexpr uint32_t kUpdatePriority = 0x17000000;
    static constexpr int kMaterialBase = 13;
    static constexpr uint32_t kSurfaceType = 33;
    static constexpr uint32_t kBorderType = 42;
    static constexpr const wchar_t* kDefaultTexture = L"data\\region\\paver140.jpg";
    static constexpr const wchar_t* kMaterialFolders =
        L"#material,data\\region\\,data\\retwall\\,data\\deck_fence\\board\\,data\\washes\\,data\\hatch\\";

    explicit Accent(const ObjectHandle& handle);
    ~Accent() override;

    static void InitDefaultProps();
    static PropList& DefaultProps();

    // ---- Object ----
    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override;
    void Rebuild() override;
    void OnRemoved() override;
    void DrawGrassBlocker() override;
    uint32_t GetUpdatePriority() const override { return kUpdatePriority; }
    uint32_t GetRenderPriority() const override { return RenderPriority; }
    void SetRenderPriority(uint32_t priority) override { RenderPriority = priority; }
    Rect2 GetViewRect() const override;
    int GetChangeReach() const override { return 3; }
    Shape* GetShape() const override { return &m_shape; }
    Box3 GetBounds3D() const override { return Bounds; }
    Mat4 GetTransform() const override { return m_shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    bool IsPickable(const PickQuery& query) const override;
    void IntersectRay(PickQuery& query) override;
    void AddToMaterialList() override;

    // ---- Accent ----
    virtual bool IsStrip() const { return false; }
    virtual float GetBorderWidth() const = 0;

    std::wstring GetDetailText() const;
    // Plan area of the outer polygon less the holes (never below 0) and the 3D length of all.
    void MeasureArea(float& area, float& perimeter) const;
    // Gives every surface mesh made from the top material, here and on the hosts, its picture.
    void ApplyMaterialToMeshes();

    // Hosts: finding them, letting go of them and laying the flat surface mesh on them.
    void FindHosts();
    void DetachFromHosts();
    void BuildHostMeshes(Mesh& surface);
    void SplitBorder(Mesh& surface, Mesh& border);
    // One host's meshes of this accent (or its own), in the plan or as 3D meshes elsewhere.
    void DrawMeshesInPlan(const OwnedPtrList<ModelMesh>& meshes, const ViewMaterial* hostMaterial,
                          float depthOffset);

    OwnedPtrList<ModelMesh> OwnMeshes{true};
    ViewMaterial material;
    uint32_t RenderPriority = 0x037FFFFF;
    Box3 Bounds = kEmptyBox3;
    bool AddBorder = false;
    uint32_t BorderColor = 0xFF000000;
    float BorderWidth = 0.5f;
    float MaxElev = 600.0f;
    float HostTop = 0.0f;
    bool SelfIntersecting = false;
    OwnedPtrList<Poly> OutlinePolys{true};
    std::vector<ObjectHandle> Hosts;

protected:
    // The user has been told that the outline is too detailed to lay a surface in.
    bool m_detailTold = false;
    // The next free render priority of the accent class in the open design.
    void AssignRenderPriority();
    // The view material, border and elevation values of a class default table; a missing
    // colour reads as opaque white.
    void TakeDefaults(const PropList& defaults);
    // Appends rows after the row with the id (at the end when there is none).
    static void InsertAfter(PropList& rows, int afterId, const Prop& row);

    mutable Shape m_shape;
};
