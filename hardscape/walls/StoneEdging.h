#pragma once

#include "catalog/CustomMaterials.h"
#include "core/Box3.h"
#include "core/OwnedPtrList.h"
#include "core/ResourceRef.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/OutlineHolder.h"
#include "render/ModelMesh.h"

#include <memory>
#include <string>
#include <vector>

class Model;
class Part;
class PersistStream;
class PropList;

// Rows of one stone model (a scalloped edging stone, a paver, a block) laid along a drawn path,
// fitted to the ground, stacked, and trimmed where they overhang a corner or an end.
class StoneEdging : public OutlineHolder<Object>
{
    SODWICK_CONTROL_CLASS(StoneEdging, Object)
public:
    static constexpr int kFileVersion = 100;
    static constexpr int kNameId = 10090;
    static constexpr int kMaxRows = 20;
    static constexpr int kMaxStonesPerRow = 20000;
    static constexpr int kEditMaterialsCommand = 33;
    static constexpr const wchar_t* kDefaultModel = L"data\\stoneedging\\Scalloped2.bfm";
    static constexpr const wchar_t* kModelFolder = L"data\\stoneedging\\";

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit StoneEdging(const ObjectHandle& handle);
    StoneEdging() : StoneEdging(kNoHandle) {}
    ~StoneEdging() override;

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
    void TransformShape(const Mat4& matrix) override;
    void IntersectRay(PickQuery& query) override;
    void GetModels(std::vector<Model*>& models) const override;
    void TakeShape(const Shape& shape, int classId) override { InitFromShape(shape, classId, nullptr); }
    void AddToMaterialList() override;
    unsigned GetItemCount() const override { return 1; }
    void SetCustomMaterials(const CustomMaterials& list) override;
    CustomMaterials* GetCustomMaterials() const override { return const_cast<CustomMaterials*>(&Materials); }
    bool UsesModel(const std::wstring& path) const override;
    void OnModelFileChanged(const std::wstring& path) override { ReloadModel(path); }

    // ---- Making ----
    void InitFromShape(const Shape& shape, int classId, const PropList* defaults);
    // Adopts the stone model of the path: turned into the laid frame, its cut and overlap parts
    // taken out, its natural size measured.
    void SetModel(const std::wstring& path);
    void ReloadModel(const std::wstring& path);
    // Keeps the proportions of the model (with ScaleEvenly) and every side within 1..60.
    void ClampSize();
    std::wstring ModelPath() const;
    Model* GetEdgingModel() const;
    Model* GetStoneModel() const;

    // ---- Building ----
    void BuildStones();
    void SplitPath(std::vector<std::vector<Vec3>>& runs);
    void LayRows(const std::vector<Vec3>& run, Part* root, float step);
    void LayRow(const std::vector<Vec3>& run, Part* root, float step, float rise, float shift);
    bool TiltStone(Mat4& matrix, const Vec3& position, const Vec3& direction) const;
    bool AddStoneMeshes(Part* part, float startCut, float endCut);
    bool CutStone(Part* part, float startZ, float endZ);
    void BuildCutter(const Box3& box, std::vector<ModelMesh*>& out) const;

    OwnedPtrList<ModelMesh> StoneMeshes{true};
    OwnedPtrList<ModelMesh> CutterMeshes{true};
    Vec3 Size{0, 0, 0};  // width across the path, height, length along it
    Vec3 NaturalSize{1, 1, 1};
    Vec3 StoneSize{1, 1, 1};
    Box3 StoneBounds = kEmptyBox3;
    bool StartOverhang = false;
    bool ScaleEvenly = true;
    int Placement = 3;
    bool Trim = true;
    float DefaultOverlap = 0.0f;
    float Overlap = 0.0f;
    float Elevation = 0.0f;
    bool SwitchSides = false;
    int NumRows = 1;
    bool OffsetRows = true;
    int StoneCount = 0;
    float PathLength = 0.0f;
    CustomMaterials Materials;

private:
    // The ground under (x, z), 0 where nothing is hit.
    float GroundAt(float x, float z) const;
    // Where a stone's point stands: at the elevation with absolute elevation, else on the ground.
    float HeightAt(float x, float z) const;

    ResourceRef EdgingModel;
    ResourceRef StoneModel;
};
