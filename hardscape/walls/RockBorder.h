#pragma once

#include "core/ResourceRef.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/ObjectMaterial.h"
#include "objects/OutlineHolder.h"

#include <memory>
#include <string>
#include <vector>

class Model;
class PersistStream;
class PropList;

// A row of rocks laid along a curve drawn on the ground, around a bed or along a path. Its
// rocks always run the whole curve: the per-edge rock flags belong to ponds and streams.
class RockBorder : public OutlineHolder<Object>
{
    SODWICK_CONTROL_CLASS(RockBorder, Object)
public:
    static constexpr float kMaxElevation = 3600.0f;
    static constexpr int kMaterialBase = 13;
    static constexpr const wchar_t* kDefaultTexture = L"data\\rock\\rock15.jpg";
    static constexpr const wchar_t* kMaterialFolders = L"#material,data\\rock\\";
    static constexpr int kFileVersion = 100;

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit RockBorder(const ObjectHandle& handle);
    RockBorder() : RockBorder(kNoHandle) {}
    ~RockBorder() override;

    // ---- Object ----
    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void DrawShadow() override;
    void DrawPlanShadow(PlanShadows& shadows) override;
    void DrawGrassBlocker() override;
    std::wstring GetDescription(int& nameId) const override;
    int GetChangeReach() const override { return 2; }
    Box3 GetBounds3D() const override;
    Rect2 GetViewRect() const override;
    Vec3 GetMovePivot() const override;
    void Translate(const Mat4& reference, const Vec3& pivot, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    bool CanChangeElevation() const override { return IsAbsoluteElevation(); }
    void IntersectRay(PickQuery& query) override;
    void GetModels(std::vector<Model*>& models) const override;
    void TakeShape(const Shape& shape, int classId) override { InitFromShape(shape, classId, nullptr); }
    void AddToMaterialList() override;
    unsigned GetItemCount() const override { return 1; }

    // ---- Making ----
    // The drawing tool's border: the points as drawn, the class defaults' material and options.
    void InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed);
    // From a ready shape's first curve; with a defaults list, its material, size and smoothness.
    void InitFromShape(const Shape& shape, int classId, const PropList* defaults);

    Model* GetRockModel() const;
    // The sampled curve as the rocks follow it: a closed curve ends on its start.
    const std::vector<Vec3>& RockLine() const { return m_line; }

    float Size = 21.0f;
    bool Smooth = false;
    ObjectMaterial Material;
    float Volume = 0.0f;
    float Elevation = 0.0f;

private:
    ResourceRef m_model;
    std::vector<Vec3> m_line;
};
