#pragma once

#include "core/Box3.h"
#include "core/PolyVertexInfo.h"
#include "core/ResourceRef.h"
#include "core/Vec2.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/ObjectMaterial.h"
#include "objects/ViewMaterial.h"
#include "shape/Shape.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Model;
class WideLine;
class PersistStream;
class PropList;
struct ModelMesh;

// A retaining wall along a drawn line: per-point heights, an optional cap, up to eight bands of
// another material on the face, a stepped or ground-following top, and a cut that lowers the
// ground on one side of it.
class RetWall : public Object
{
    SODWICK_CONTROL_CLASS(RetWall, Object)
public:
    static constexpr uint32_t kPriorityBand = 0x04000000;
    static constexpr int kHeightChannel = 0;
    static constexpr int kCornerChannel = 3;
    static constexpr float kMinHeight = 1.0f;
    static constexpr float kMaxHeight = 1200.0f;
    static constexpr float kMaxElevation = 3600.0f;
    static constexpr int kVersion = 304;
    static constexpr int kRowCount = 8;
    static constexpr uint32_t kWallKind = 13;
    static constexpr uint32_t kAccentKind = 34;
    static constexpr const wchar_t* kWallTexture = L"data\\retwall\\stone646.jpg";
    static constexpr const wchar_t* kCopingTexture = L"data\\retwall\\stone660.jpg";
    static constexpr const wchar_t* kAccentTexture = L"data\\retwall\\stone695.jpg";
    static constexpr const wchar_t* kWallFolders = L"#material,data\\retwall\\,data\\region\\,data\\washes\\,data\\hatch\\";
    static constexpr const wchar_t* kCopingFolders =
        L"#material,data\\pool\\tile\\,data\\pool\\coping\\,data\\retwall\\,data\\region\\,data\\washes\\,data\\hatch\\";

    struct AccentRow
    {
        bool Enabled = false;
        float Height = 6.0f;
        float Offset = 12.0f;
        ObjectMaterial Material;
    };

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit RetWall(const ObjectHandle& handle);
    RetWall() : RetWall(kNoHandle) {}
    ~RetWall() override;

    // ---- Object ----
    void Draw() override;
    // The wall's plan drawing in every view it is marked in: its points' heights while they are
    // dragged up or down, then its line and points.
    void DrawPlan();
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void PrepareTerrainEffect() override;
    void BuildTerrainOffsets(const VertexRect& rect) override;
    void ApplyToTerrain(const VertexRect& rect) override;
    bool AffectsTerrain() const override { return CutTerrain; }
    void DrawShadow() override;
    void DrawPlanShadow(PlanShadows& shadows) override;
    void DrawGrassBlocker() override;
    uint32_t GetUpdatePriority() const override { return UpdatePriority; }
    void SetUpdatePriority(uint32_t value) override { UpdatePriority = value; }
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override;
    // Select Similar matches walls of the same face texture.
    std::wstring GetResourcePath() const override { return WallMaterial.texture; }
    int GetChangeReach() const override { return 1; }
    Shape* GetShape() const override { return &m_shape; }
    bool CanDragPointHeights() const override { return true; }
    Box3 GetBounds3D() const override { return WallBounds; }
    Mat4 GetTransform() const override { return m_shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    Vec3 GetMovePivot() const override;
    void Translate(const Mat4& reference, const Vec3& pivot, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    bool CanChangeElevation() const override { return true; }
    void TransformShape(const Mat4& matrix) override;
    void IntersectRay(PickQuery& query) override;
    void GetModels(std::vector<Model*>& models) const override;
    void TakeShape(const Shape& shape, int classId) override;
    unsigned GetItemCount() const override { return 1; }
    void AddToMaterialList() override;

    // ---- The wall's own ----
    const ViewMaterial& GetCopingMaterial() const { return CopingMaterial; }
    float GetTopHeight() const { return TopHeight; }

    void ApplyClassDefaults(const std::vector<Vec3>& points, const std::vector<int>& pointTypes, bool closed);
    void InitFromShape(const Shape& shape, int sourceClassId, const PropList* defaults);
    void UpdateBounds();
    void UpdateOutline(bool buildLines);
    void BuildMeshes();
    void BuildAccentRows(std::vector<ModelMesh*>& meshes, float baseY);
    std::vector<std::wstring> GetAccentRowChoices() const;
    bool BuildCutOutline();
    Vec3 GetCutHandle(int end, Vec3* endPoint = nullptr) const;
    void SetCutAngle(int end, const Vec3& direction, bool markChanged);
    Model* GetWallModel() const;
    bool IsClosed() const;
    // The cut's strength at a plan distance from the wall's middle, before the smoothing: full
    // out to the inner reach, falling linearly to nothing at the cut distance.
    static float CutWeight(float distance, float cutDist, float taper, float cellSize);

    ObjectMaterial WallMaterial;
    float Width = 12.0f;
    float Elevation = 0.0f;
    float BaseHeight = 0.0f;
    uint32_t UpdatePriority = 0x047FFFFF;
    std::vector<Vec3> FaceLine, CenterLine;
    std::vector<uint8_t> CornerTypes;
    std::vector<PolyVertexInfo> SampleInfo;
    ViewMaterial CopingMaterial;
    bool CutTerrain = false;
    bool ReverseCutDir = false;
    bool AutoWallHeight = false;
    Box3 WallBounds = kEmptyBox3;
    float TopHeight = 0.0f;
    bool SwitchSides = false;
    bool Stepped = false;
    int CurAccentRow = 0;
    std::array<AccentRow, kRowCount> AccentRows;
    int CopingType = 2;
    float CopingHeight = 3.0f;
    float CopingOverhang = 2.0f;
    float CutDist = 240.0f;
    float CutTaper = 50.0f;
    std::vector<Vec2> CutOutline;
    std::vector<float> CutWeights;
    std::vector<uint8_t> CutMask;
    int CutCells[4] = {0, 0, 0, 0};
    float CutAngles[2] = {0.0f, 0.0f};
    // The plan outlines of the last build's pieces, and the ribbon drawn over them.
    std::vector<std::vector<Vec3>> PlanOutlines;
    std::unique_ptr<WideLine> PlanLine;

private:
    // Height, width and angle values as the build may use them: a damaged design keeps what it
    // stored, but the wall is built from values inside the rows' ranges.
    float BuildWidth() const;
    float PointHeight(float stored) const;
    void TakeDefaultRows(const PropList& defaults);
    void RetextureMeshes();
    // The start or end adjustment of a level piece at the mitre direction of its sample.
    void StretchPieceEnd(std::vector<Vec3>& piece, const Vec3& mitre, bool start) const;
    void BuildPiece(class WallBuilder& builder, const std::vector<Vec3>& points, const std::vector<uint8_t>& corners,
                    bool closed, float bottom, std::vector<ModelMesh*>& body, std::vector<ModelMesh*>& caps);

    ResourceRef WallModel;
    mutable Shape m_shape;
};
