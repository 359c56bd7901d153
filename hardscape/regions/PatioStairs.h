/*
 * Declares the stairs object with its two forms, the editable outline in m_shape and the model
 * built from it, and the overrides through which a design draws, picks, moves and stores it.
 * Settings are public members, but writing one directly marks nothing changed; SetProperty(),
 * SetTransform() and the Init methods do that themselves. StepCount, PlanOutlines and TopHeight
 * are not settings, and Save() does not write them.
 */
#pragma once

#include "core/OwnedPtrList.h"
#include "core/ResourceRef.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/ObjectMaterial.h"
#include "objects/ViewMaterial.h"
#include "shape/Poly.h"
#include "shape/Shape.h"

#include <cstdint>
#include <string>
#include <vector>

class Model;
class PersistStream;
class PropList;

// A flight of steps drawn as its top edge: the steps descend from the line on one side, one tread
// run apart, until they reach the ground or a fixed total rise. An open line gets side faces, a
// closed one steps all around.
class PatioStairs : public Object
{
    SODWICK_CONTROL_CLASS(PatioStairs, Object)
public:
    static constexpr uint32_t kUpdatePriority = 0x0C000000;
    static constexpr uint32_t kRenderPriority = 0x0B000000;
    static constexpr int kVersion = 301;
    // These kinds are compared with a mesh's material.type: ApplyMaterials() chooses the texture
    // by them, and Draw() finds the treads to fill in plan by kTreadKind and kRoughCutKind.
    // Whatever builds the meshes has to tag them with the same numbers.
    static constexpr uint32_t kFrameKind = 9;
    static constexpr uint32_t kTreadKind = 27;
    static constexpr uint32_t kRiserKind = 28;
    static constexpr uint32_t kRoughCutKind = 45;
    static constexpr const wchar_t* kMainTexture = L"data\\retwall\\stone646.jpg";
    static constexpr const wchar_t* kTreadTexture = L"data\\retwall\\stone506.jpg";
    static constexpr const wchar_t* kRiserTexture = L"data\\retwall\\stone646.jpg";
    static constexpr const wchar_t* kMaterialFolders =
        L"#material,data\\region\\,data\\retwall\\,data\\washes\\,data\\hatch\\";

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit PatioStairs(const ObjectHandle& handle);
    PatioStairs() : PatioStairs(kNoHandle) {}
    ~PatioStairs() override;

    // ---- Object ----
    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override { ListProperties(props); }
    void ListProperties(PropList& props) const;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void DrawShadow() override { DrawShadowCaster(); }
    void DrawShadowCaster();
    void DrawPlanShadow(PlanShadows& shadows) override;
    void DrawGrassBlocker() override;
    void DrawSnowBlocker() override { DrawShadowCaster(); }
    uint32_t GetUpdatePriority() const override { return kUpdatePriority; }
    uint32_t GetRenderPriority() const override { return kRenderPriority; }
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override;
    int GetChangeReach() const override { return 1; }
    // Hands out an editable shape from a const method, which is why m_shape is mutable. The call
    // itself marks nothing changed.
    Shape* GetShape() const override { return &m_shape; }
    Box3 GetBounds3D() const override;
    Mat4 GetTransform() const override { return m_shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    Vec3 GetMovePivot() const override { return GetPivot(); }
    Vec3 GetPivot() const;
    void Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    bool CanChangeElevation() const override { return true; }
    void TransformShape(const Mat4& matrix) override;
    // Landing probes (pick kind 6) pass through the stairs.
    bool IsPickable(const PickQuery& query) const override { return AcceptsPick(query); }
    bool AcceptsPick(const PickQuery& query) const;
    void IntersectRay(PickQuery& query) override;
    void GetModels(std::vector<Model*>& models) const override;
    unsigned GetItemCount() const override { return 1; }
    void TakeShape(const Shape& shape, int classId) override;
    void AddToMaterialList() override { AddMaterialListRows(); }
    void AddMaterialListRows();

    // ---- PatioStairs ----
    virtual const ViewMaterial& GetSurfaceMaterial() const { return material; }
    // A result of the last full Rebuild(), so it lags behind the settings while editing is going
    // on.
    virtual float GetTopElevation() const { return TopHeight; }
    virtual Model* GetModel() const;
    // The stored texture path, not the display name that the material list shows.
    std::wstring GetDetailText() const { return material.material3D.texture; }

    void InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& pointTypes, bool closed,
                        const PropList& defaults);
    // defaults may be null, which keeps the present settings; the shape is copied, not kept by
    // reference.
    void InitFromShape(const Shape& shape, const PropList* defaults);
    void ApplyMaterials();
    // Copies the points into a new Poly that PlanOutlines holds until the next full Rebuild().
    void AddPlanOutline(const std::vector<Vec3>& points, bool closed);

    ViewMaterial material;
    ObjectMaterial treadMaterial;
    ObjectMaterial riserMaterial;
    float Rise = 0.0f;
    float Run = 0.0f;
    // Height of the line above its lowest base point, not a world height. A base of 10 with
    // Elevation 36 puts the line at 46. The panel row and Translate() keep it within -3600 to
    // 3600, while SetProperty() and Load() do not limit it.
    float Elevation = 0.0f;
    bool AutoTotalRise = false;
    float TotalRise = 0.0f;
    bool SwitchSides = false;
    int StepCount = 0;
    OwnedPtrList<Poly> PlanOutlines{true};
    // The user has been told that the line is too detailed to build along.
    bool m_detailTold = false;
    // World height of the model's highest point, or of the line itself if the model's bounds are
    // empty. Draw() measures its plan distances from here.
    float TopHeight = 0.0f;
    // While set, treads take the main material and treadMaterial is kept but unused; the riser
    // flag works the same way.
    bool TreadUseDefault = false;
    bool RiserUseDefault = true;
    int TreadType = 0;
    // This initial value matters beyond construction: Load() leaves it in place when a stream has
    // no "TreadHeight". The same holds for TreadOverhang.
    float TreadHeight = 2.0f;
    float TreadOverhang = 0.0f;

private:
    void TakeDefaults(const PropList& defaults);

    // Also holds the object's transform; GetTransform() and SetTransform() have no other copy.
    mutable Shape m_shape;
    // Filled in the constructor and read through GetModel(), whose callers must allow for null.
    ResourceRef m_model;

public:
    // Held once by the family's base; this class answers to the same names.
    using Object::CollectModels;
};
