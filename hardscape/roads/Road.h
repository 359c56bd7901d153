/*
 * Ties a region's outline, the sidewalk and curb settings and the child sidewalks into one object.
 * The settings are public fields beside a property interface keyed by row id, and the road panel
 * reads the curb type straight from its field. Several virtual entry points just forward to
 * another member (Draw to DrawPlan, TakeShape to InitFromShape), so a change in behaviour belongs
 * in the member they forward to.
 */
#pragma once

#include "core/LineStyle.h"
#include "hardscape/regions/Region.h"
#include "hardscape/roads/RoadRampMgr.h"
#include "objects/ControlClass.h"

#include <vector>

class Sidewalk;

// A ground region with an asphalt surface that never shapes the terrain. Each outline point's
// data channel 0 says whether a sidewalk with its curb runs along the edge that starts there;
// the road makes those sidewalks itself at every rebuild, as children it owns and never saves.
class Road : public Region
{
    SODWICK_CONTROL_CLASS(Road, Region)
public:
    static constexpr const wchar_t* kSurfaceTexture = L"data\\road\\surface\\Asphalt6.jpg";
    static constexpr const wchar_t* kSurfaceFolders =
        L"#material,data\\road\\surface\\,data\\washes\\,data\\hatch\\";
    // First row ids of the sidewalk and the curb material. The road panel builds its two material
    // sub-panels on them and switches rows 81 to 103 and 105 to 126 as blocks, so moving a base
    // means moving those ranges too.
    static constexpr int kWalkBase = 81;
    static constexpr int kCurbBase = 105;

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit Road(const ObjectHandle& handle);
    Road() : Road(kNoHandle) {}
    ~Road() override;

    // ---- Object ----
    // The road's own drawing, then its sidewalks'.
    void DrawPlan();
    void Draw() override { DrawPlan(); }
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    // Passes no undo record, so the three-argument overload has to accept null there.
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void ListProperties(PropList& rows) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    bool AffectsTerrain() const override { return false; }
    void DrawShadow() override;
    void DrawPlanShadow(PlanShadows& shadows) override;
    void DrawGrassBlocker() override;
    std::wstring GetDescription(int& nameId) const override;
    int InsertShapePoint(const Vec3& position, int edgeId, PointInsertRecord& record) override;
    void UndoInsertShapePoint(const PointInsertRecord& record) override;
    void DeleteShapePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records) override;
    void ReinsertShapePoints(const std::vector<PointDeleteRecord>& records) override;
    bool IsPickable(const PickQuery&) const override { return true; }
    void IntersectRay(PickQuery& query) override;
    void CollectAttached(std::vector<Object*>& list, int which) const override { CollectChildren(list, which); }
    void CollectChildren(std::vector<Object*>& list, int which) const;
    // No defaults table goes along on this path, so InitFromShape has to handle a null one.
    void TakeShape(const Shape& shape, int classId) override { InitFromShape(shape, classId, nullptr); }
    void AddToMaterialList() override { AddMaterialListRows(); }
    void AddMaterialListRows();
    void ComputeBounds() override;
    void TransformShape(const Mat4& matrix) override;
    bool SkipOutlineCheck() const override { return true; }

    // ---- Road ----
    // From the road tool's outline: the class defaults, sidewalks on every edge but the caps.
    void CreateFromPoints(const std::vector<Vec3>& points, const std::vector<int>& types);
    void InitFromShape(const Shape& shape, int sourceClassId, const PropList* defaults);
    void BuildSidewalks();
    void ReleaseSidewalks();
    void PickSidewalks(PickQuery& query);
    // Hands out the road's own list. A rebuild remakes the sidewalks, so neither the pointers nor
    // an iterator should be held across one.
    const std::vector<Sidewalk*>& Sidewalks() const { return m_sidewalks; }

    bool AddSidewalk = true;
    ViewMaterial sidewalkMaterial;
    float SidewalkWidth = 24.0f;
    float SidewalkHeight = 6.0f;
    float SlabLength = 120.0f;
    int JointType = 2;
    LineStyle JointLineStyle;
    ViewMaterial curbMaterial;
    // The road panel takes 0 as no curb and disables the curb rows for it; another value enables
    // them.
    int CurbType = 3;
    float CurbWidth = 12.0f;
    RoadRampMgr rampHost;

private:
    void TakeRoadDefaults(const PropList& defaults);
    static void ReleaseChild(Object* child);

    // Raw pointers: clearing or destroying the vector frees nothing by itself, so the children
    // must be released before their entries are dropped.
    std::vector<Sidewalk*> m_sidewalks;
    std::vector<Object*> m_rampCopies;
};
