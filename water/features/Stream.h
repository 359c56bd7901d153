#pragma once

#include "core/ResourceRef.h"
#include "hardscape/regions/Region.h"
#include "objects/ControlClass.h"
#include "objects/ObjectMaterial.h"
#include "shape/Shape.h"
#include "water/features/SplashList.h"
#include "water/features/WaterList.h"

#include <memory>
#include <string>
#include <vector>

class Model;
class PersistStream;
class PropList;
struct WaterVertex;

// A channel of flowing water drawn on the terrain: the region's outline cuts the ground down by
// the depth, the water fills the channel to a share of it and flows along a second shape, and
// rocks can line chosen edges of the outline.
class Stream : public Region
{
    SODWICK_CONTROL_CLASS(Stream, Region)
public:
    static constexpr uint32_t kUpdatePriority = 0x06000000;
    static constexpr int kVersion = 302;
    static constexpr int kRockBase = 87;
    static constexpr int kFlowPathSlot = 1;
    static constexpr int kEditRockBorder = 5;
    static constexpr int kEditFlowPath = 6;
    // The picture its rocks start with (the fill's and the folders are those of every rock shore).
    static constexpr const wchar_t* kRockTexture = L"data\\rock\\rock30.jpg";
    // What a design may ask for: the water's share of the depth and the rock size, as the rows
    // allow them.
    static constexpr float kMaxWaterLevel = 100.0f;
    static constexpr float kMinRockSize = 3.0f, kMaxRockSize = 60.0f;

    static void BuildPropertyTable();
    static void InitDefaultProps() { BuildPropertyTable(); }
    static PropList& DefaultProps();

    explicit Stream(const ObjectHandle& handle);
    Stream() : Stream(kNoHandle) {}
    ~Stream() override;

    // ---- Object ----
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override { ListProperties(props); }
    void ListProperties(PropList& rows) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void PrepareTerrainRun() override { BeforeTerrainApply(); }
    void UpdateFrame() override { FrameUpdate(); }
    void FrameUpdate();
    void Draw() override;
    void DrawShadow() override;
    void IntersectRay(PickQuery& query) override;
    bool IsPickable(const PickQuery& query) const override { return AcceptsPickMode(query); }
    bool AcceptsPickMode(const PickQuery& query) const;
    std::wstring GetDescription(int& nameId) const override;
    void AddToMaterialList() override { AddMaterialListRows(); }
    void AddMaterialListRows();
    WaterList* GetWaterList() override { return &waterList; }
    void SetUpdatePriority(uint32_t) override {}
    void BuildBorder(bool) override {}
    Shape* GetShape() const override;
    void TakeShape(const Shape& shape, int classId) override { InitFromShape(shape, classId, nullptr); }
    void TransformShape(const Mat4& matrix) override;
    void SetTransform(const Mat4& matrix) override { SetShapeTransform(matrix); }
    void SetShapeTransform(const Mat4& matrix);
    void GetModels(std::vector<Model*>& models) const override;

    // ---- Point editing: an id's shape slot picks the outline (0) or the flow path ----
    bool IsSubObjectSelected(int id) const override;
    Rect2 GetSubObjectScreenRect(const RenderContext& view, int id) const override { return GetSubObjectRect(view, id); }
    Rect2 GetSubObjectRect(const RenderContext& view, int id) const;
    void ToggleSubObjectSelected(int id, bool on) override;
    std::unique_ptr<ShapeSubObjectInfo> NewSubObjectInfo(int id) const override;
    bool SetSubObjectInfo(const ShapeSubObjectInfo& record) override;
    void MoveSubObject(const Mat4& matrix, const ShapeSubObjectInfo& original, ShapeSubObjectInfo& out,
                       bool rotateHandles) override;
    int InsertShapePoint(const Vec3& position, int edgeId, PointInsertRecord& record) override;
    void UndoInsertShapePoint(const PointInsertRecord& record) override { UndoInsertPoint(record); }
    void DeleteShapePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records) override
    {
        DeletePoints(ids, records);
    }
    void ReinsertShapePoints(const std::vector<PointDeleteRecord>& records) override { ReinsertPoints(records); }
    // Both shapes take each point edit.
    void UndoInsertPoint(const PointInsertRecord& record);
    void DeletePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records);
    void ReinsertPoints(const std::vector<PointDeleteRecord>& records);
    Vec3 GetSubObjectPosition(int id) const override;
    // The shape a sub-object id addresses.
    Shape& ShapeOf(int id) const;

    // ---- Making ----
    void InitFromDrawnPath(const std::vector<Vec3>& outlinePoints, const std::vector<int>& outlineTypes,
                           const std::vector<Vec3>& centrePoints, const std::vector<int>& centreTypes,
                           const PropList& defaults);
    void InitFromShape(const Shape& shape, int sourceClassId, const PropList* defaults);

    // ---- Water ----
    void BeforeTerrainApply();
    void BuildWater();
    void MakeDefaultFlowPath();
    void DrawFlowArrows() const;
    // The flow level the water element gets from the flow rate.
    int FlowLevel() const { return FlowRate == 0 ? 1 : FlowRate == 2 ? 3 : 2; }
    Model* GetRockModel() const;

    WaterList waterList;
    mutable Shape flowPath{kFlowPathSlot};
    int FlowRate = 1;
    bool RevFlowDir = false;
    float WaterLevel = 100.0f;
    bool RockBorder = true;
    float RockSize = 12.0f;
    bool RockSmooth = false;
    ObjectMaterial rockMaterial;
    float rockBorderLength = 0;
    float rockVolume = 0;
    bool regenerateFlowPath = false;
    bool waterRebuilt = false;
    SplashList splashes;
    // What the last water build handed its element (kept for the tests and the benchmark).
    int lastWaterVertices = 0, lastWaterTriangles = 0;
    // Of those, the vertices hidden under something else that covers the channel.
    int lastWaterHidden = 0;

private:
    ResourceRef m_rockModel;
};
