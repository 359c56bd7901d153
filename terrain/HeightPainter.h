#pragma once

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "terrain/SculptorValues.h"
#include "terrain/VertexRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PropList;
class Texture;
class WideLine;

// A rectangle of the ground covered by a fine grid of painted heights, each with a weight:
// where the weight is 0 the sample follows the ground below, where it is above 0 the ground is
// pulled towards the painted height. The heights are painted with a brush (raise/lower,
// flatten, clamp, smooth, roughen, erase) by the height painting tool.
class HeightPainter : public Object
{
    SODWICK_CONTROL_CLASS(HeightPainter, Object)
public:
    static constexpr float kMinSide = 60.0f;
    static constexpr float kMaxSide = 36000.0f;
    static constexpr float kMinBrush = 24.0f;
    static constexpr float kMaxBrush = 36000.0f;
    static constexpr float kMaxHeight = 3600.0f;
    static constexpr uint32_t kInitialPriority = 0x047FFFFF;
    static constexpr uint32_t kRenderPriority = 0x05000000;
    static constexpr int kSmallGrid = 1024;
    static constexpr int kLargeGrid = 2048;
    static constexpr int kPaintingTool = 76;
    static constexpr int kEraseMode = 7;
    static constexpr const wchar_t* kDefaultShape = L"data\\shape\\Circle.shp";
    static constexpr const wchar_t* kSquareShape = L"data\\shape\\Square.shp";
    static constexpr const wchar_t* kNoisePicture = L"data\\default\\noise_raw.dds";
    static constexpr const wchar_t* kDefaultLineStyle = sculptor::kLineStyle;

    // The class defaults: title, object rows, "Options" and the line style of new painters.
    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit HeightPainter(const ObjectHandle& handle);
    HeightPainter() : HeightPainter(kNoHandle) {}
    ~HeightPainter() override;

    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void PrepareTerrainEffect() override;
    void ApplyToTerrain(const VertexRect& rect) override;
    bool AffectsTerrain() const override { return true; }
    uint32_t GetUpdatePriority() const override { return UpdatePriority; }
    void SetUpdatePriority(uint32_t priority) override { UpdatePriority = priority; }
    uint32_t GetRenderPriority() const override { return kRenderPriority; }
    Box3 GetBounds3D() const override { return bounds; }
    Mat4 GetTransform() const override { return matrix; }
    Vec3 GetCenter() const override { return Pos; }
    float GetRotation() const override { return Angle; }
    void TransformShape(const Mat4& transform) override;
    // The ground inside the rectangle picks the painter.
    void IntersectRay(PickQuery& query) override;
    // The plan line; selected, the outline and the lengths of the +x and +z sides.
    void Draw() override;
    // The outline's screen rectangle in the view asked about.
    Rect2 GetViewRect() const override;

    void InitFromCorners(const Vec3& a, const Vec3& b);
    void BuildOutline();
    void UpdateMatrix();
    // Drag steps from the values saved when the drag started.
    void Translate(const Vec3& basePosition, const Vec3& offset);
    void Rotate(const Vec3& pivot, const Vec3& basePosition, float baseAngle, float delta);
    void Scale(const Vec3& pivot, const Vec3& basePosition, const Vec3& baseScale, const Vec3& delta);

    // New heights and weights of the grid rectangle [left, right) x [top, bottom) from the
    // stroke's overlay (one pixel per sample, coverage in the top byte) by the mode index
    // (paint mode - 1). Both out lists are (right - left) x (bottom - top), row by row.
    void ComputeStroke(const int rect[4], const uint32_t* overlay, int modeIndex, std::vector<float>& newHeights,
                       std::vector<uint8_t>& newMask) const;
    // The noise offset added by a roughen stroke at sample (column, row): BrushHeight at most,
    // 0 without a readable noise picture. offX and offZ place the tile of the picture.
    float NoiseAt(int column, int row, float offX, float offZ, float period) const;
    bool HasSamples() const { return !heights.empty() && heights.size() == mask.size(); }
    // The grid coordinates (u, v) of a world point.
    Vec3 WorldToGrid(const Vec3& world) const;

    std::vector<float> heights;
    std::vector<uint8_t> mask;
    int32_t nx = 0, nz = 0;
    Box3 bounds = kEmptyBox3;
    Mat4 matrix = kIdentityMatrix;
    Vec3 Pos{0, 0, 0};
    float Width = 0.0f;
    float Length = 0.0f;
    float Angle = 0.0f;
    int32_t paintMode = 0;
    float BrushSize = 72.0f;
    float BrushHeight = 12.0f;
    float BrushAngle = 0.0f;
    float BrushTaper = 90.0f;
    std::wstring BrushShape = kDefaultShape;
    Vec3 corners[4] = {};
    Mat4 worldToGrid = kIdentityMatrix;
    Mat4 gridToWorld = kIdentityMatrix;
    uint32_t UpdatePriority = kInitialPriority;
    std::wstring LineStyle = kDefaultLineStyle;
    bool Mirror = false;
    std::shared_ptr<WideLine> planLine;
    VertexRect cellRect{2147483647, 2147483647, -2147483647, -2147483647};
    // Counts the rebuilds outside an edit: the painting tool starts again when it changes (not
    // from inside the rebuild, which runs while the design walks its objects).
    uint32_t rebuilds = 0;
};

// The painter a handle names, or null when it names nothing or something else.
HeightPainter* ResolveHeightPainter(const ObjectHandle& handle);

// Makes the height painting tool pick up a changed painter: deactivated and activated again
// when it is the current tool.
void RestartHeightPainterTool();
