#pragma once

// A closed outline on the ground covered with copies of up to eight template plants. Only the
// outline, the options and the templates are saved; the copies are placed anew from the seed at
// every rebuild, so the same design always shows the same layout.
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

class PlantFill : public Object
{
    SODWICK_CONTROL_CLASS(PlantFill, Object)
public:
    static constexpr const wchar_t* kTemplateModel = L"data\\plant3\\Orange Gerbera Daisy.bfm";
    static constexpr int kVersion = 100;
    static constexpr int kMaxGrid = 1000;

    explicit PlantFill(const ObjectHandle& handle);
    PlantFill() : PlantFill(kNoHandle) {}
    ~PlantFill() override;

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
    void DrawShadow() override { Templates.DrawShadows(); }
    void DrawPlanShadow(PlanShadows& shadows) override { Templates.DrawPlanShadows(shadows); }
    Rect2 GetViewRect() const override;
    std::wstring GetResourcePath() const override { return Templates.SimilarityKey(); }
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
    bool IsPickable(const PickQuery& query) const override;
    void IntersectRay(PickQuery& query) override;
    void GetModels(std::vector<Model*>& models) const override { Templates.CollectModels(models); }
    unsigned GetItemCount() const override { return Templates.CountConvertibleModels(); }
    void TakeShape(const Shape& shape, int classId) override;
    void AddToMaterialList() override { Templates.AddMaterialListRows(); }

    // ---- PlantFill ----
    // A closed outline through the drawn points with the options of the class defaults.
    void InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& types);
    // The shape's outline, closed, with the options of the class defaults (and the line style
    // of rows, when given).
    void InitFromShape(const Shape& shape, const PropList* rows);
    void ClearPlacedPlants() { Templates.ClearPlaced(); }
    void PlacePlants();
    void AddPlantAt(const Vec3& point, const std::vector<int>& enabled);
    void SetPlantKey(const Plant& plant, const std::wstring& key);
    // The same keying under the name the label wizard's pages give it.
    void SetKeyForModel(const Plant& plant, const std::wstring& key) { SetPlantKey(plant, key); }
    std::vector<std::wstring> GetPlantNames() const { return Templates.SlotNames(); }
    const std::vector<PlacedPlant>& PlacedPlants() const { return Templates.Placed(); }
    PlantSlots& Slots() { return Templates; }
    const PlantSlots& Slots() const { return Templates; }
    Plant* CurrentTemplate() const { return Templates.Template(CurPlant); }

    int RandomSeed = 1;
    Box3 Bounds = kEmptyBox3;
    LineStyle Style{1, 0.1f, 1, 0xFF285A28u};
    int CurPlant = 0;
    // The most copies the panel offers; a design's count is held to it as well.
    static constexpr int kMaxPlants = 500;
    int MaxPlants = 200;
    float MinSpacing = 0.0f;
    float GridStep = 0.0f;
    bool SpaceEvenly = false;
    bool OffsetRows = true;
    float Elevation = 0.0f;

private:
    void BoundValues();

    mutable Shape m_shape;
    PlantSlots Templates;
    std::unique_ptr<WideLine> OutlineLine;
};
