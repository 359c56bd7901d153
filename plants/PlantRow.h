#pragma once

// Plants lined up along a drawn line: copies of the enabled slot plants, used in turn from the
// start of the line and spread evenly along it. Only the line, the options and the eight slot
// plants are saved; the copies are laid out anew at every rebuild.
#include "core/Box3.h"
#include "core/LineStyle.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "plants/PlantSlots.h"
#include "shape/Shape.h"

#include <memory>
#include <string>
#include <vector>

class WideLine;
class Plant;
class PropList;

class PlantRow : public Object
{
    SODWICK_CONTROL_CLASS(PlantRow, Object)
public:
    static constexpr const wchar_t* kTemplateModel = L"data\\plant2\\Leopards Bane.bfm";
    // Every plant costs a deep copy; a design asking for more is held to what the panel allows.
    static constexpr int kMaxPlants = 500;

    explicit PlantRow(const ObjectHandle& handle);
    PlantRow() : PlantRow(kNoHandle) {}
    ~PlantRow() override;

    static void InitDefaultProps();
    static PropList& DefaultProps();

    // ---- Object ----
    void Draw() override;
    void Notify(int code) override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    // The rows of the panel, appended to a list that may hold the rows of other selected objects.
    void ListProperties(PropList& props) const;
    void GetProps(PropList& props) const override { ListProperties(props); }
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void DrawShadow() override { m_slots.DrawShadows(); }
    void DrawPlanShadow(PlanShadows& shadows) override { m_slots.DrawPlanShadows(shadows); }
    Rect2 GetViewRect() const override;
    std::wstring GetResourcePath() const override { return GetSimilarityKey(); }
    std::wstring GetSimilarityKey() const { return m_slots.SimilarityKey(); }
    std::wstring GetDescription(int& nameId) const override;
    int GetChangeReach() const override { return 3; }
    Shape* GetShape() const override { return &m_shape; }
    void SetLayer(int layer) override;
    Box3 GetBounds3D() const override { return Bounds; }
    Mat4 GetTransform() const override { return m_shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    Vec3 GetMovePivot() const override;
    Vec3 GetPosition() const override { return GetMovePivot(); }
    void Translate(const Mat4& reference, const Vec3& start, const Vec3& offset, bool vertical = false,
                   bool snap = false) override;
    bool CanChangeElevation() const override { return IsAbsoluteElevation(); }
    bool IsPickable(const PickQuery& query) const override { return AcceptsRayQuery(query); }
    bool AcceptsRayQuery(const PickQuery& query) const;
    void IntersectRay(PickQuery& query) override;
    void GetModels(std::vector<Model*>& models) const override { CollectConvertibleModels(models); }
    // Every placed plant's model; answers the number of placed plants.
    int CollectConvertibleModels(std::vector<Model*>& models) const;
    unsigned GetItemCount() const override { return m_slots.CountConvertibleModels(); }
    void TakeShape(const Shape& shape, int classId) override;
    void AddToMaterialList() override { m_slots.AddMaterialListRows(); }

    // ---- PlantRow ----
    void InitFromTool(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed);
    void InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed)
    {
        InitFromTool(points, types, closed);
    }
    void SetShapeFrom(const Shape& shape, const PropList* rows);
    void SetKeyForModel(const Plant& plant, const std::wstring& key);
    void ClearPlacedPlants() { m_slots.ClearPlaced(); }
    void LayOut();
    // Called by the layout alone: one copy of the slot's plant at the point.
    void PlacePlant(const Vec3& point, int slot);
    std::vector<std::wstring> GetSlotNames() const { return m_slots.SlotNames(); }
    const std::vector<PlacedPlant>& PlacedPlants() const { return m_slots.Placed(); }
    PlantSlots& Slots() { return m_slots; }
    const PlantSlots& Slots() const { return m_slots; }
    Plant* CurrentTemplate() const { return m_slots.Template(CurPlant); }
    bool IsClosed() const;

    Box3 Bounds = kEmptyBox3;
    LineStyle Style{1, 0.1f, 1, 0xFF285A28u};
    int CurPlant = 0;
    int NumPlants = 10;
    float Spacing = 0.0f;
    float Elevation = 0.0f;

private:
    void BoundValues();

    mutable Shape m_shape;
    PlantSlots m_slots;
    std::unique_ptr<WideLine> LineCache;
};
