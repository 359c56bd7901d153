#pragma once

#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/ObjectMaterial.h"
#include "objects/ViewMaterial.h"
#include "shape/Shape.h"
#include "water/pools/PoolOutlineObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Model;
class PersistStream;
class PropList;
struct PickQuery;

// A free-standing wall around or inside a pool, or a raised bond beam: one line whose control
// points each carry the wall's height there, so the top can rise and fall ("arched"), with a
// coping on the chosen edges and a band of tile under it.
class PoolWall : public PoolOutlineObject
{
    SODWICK_CONTROL_CLASS(PoolWall, Object)
public:
    static constexpr int kVersion = 101;
    static constexpr int kFaceBase = 13;
    static constexpr int kCopingBase = 33;
    static constexpr int kTileBase = 62;
    static constexpr uint32_t kCopingKind = 1;
    static constexpr uint32_t kTileKind = 3;
    static constexpr uint32_t kFaceKind = 13;
    static constexpr int kHeightChannel = 1;
    static constexpr int kCornerChannel = 4;
    static constexpr CopingRowIds kCopingRows{24, 57, 58, 61, 72, 73, 59, 60, 71, 74, L"#9314"};

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit PoolWall(const ObjectHandle& handle);
    PoolWall() : PoolWall(kNoHandle) {}
    ~PoolWall() override;

    // ---- Object ----
    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override { ListProperties(props); }
    void ListProperties(PropList& rows) const;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    uint32_t GetRenderPriority() const override { return 0x09000000; }
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override;
    Box3 GetBounds3D() const override;
    Vec3 GetMovePivot() const override;
    bool CanDragPointHeights() const override { return true; }
    void TransformShape(const Mat4& matrix) override;
    void TakeShape(const Shape& shape, int classId) override { AssignShape(shape, classId, nullptr); }
    void AddToMaterialList() override;

    // ---- PoolWall ----
    void InitFromDrawing(const std::vector<Vec3>& points, const std::vector<int>& pointTypes, bool closed);
    // The same set-up under the name the wall tool gives it.
    void InitFromTool(const std::vector<Vec3>& points, const std::vector<int>& pointTypes, bool closed)
    {
        InitFromDrawing(points, pointTypes, closed);
    }
    void AssignShape(const Shape& shape, int sourceClassId, const PropList* table);
    void UpdateBaseHeight();
    void BuildMesh();
    // The exposed face area: the height above the ground and the bottom, once per inch of plan.
    float FaceArea() const;

    ObjectMaterial faceMaterial;
    float Width = 0.0f;
    float baseHeight = 0.0f;
    bool SwitchSides = false;
    ViewMaterial copingMaterial;
    int CopingType = 2;
    ObjectMaterial tileMaterial;
    float topHeight = 0.0f;

private:
    void SetUpOutline();
    void TakeDefaults(const PropList& table, float& height);
};
