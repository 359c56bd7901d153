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
class WideLine;
class Texture;

// A rotated rectangle on the ground with a picture stretched over it: each pixel's brightness,
// times the height, is smoothed and added to the terrain under the rectangle.
class HeightMap : public Object
{
    SODWICK_CONTROL_CLASS(HeightMap, Object)
public:
    static constexpr float kMinSide = 60.0f;
    static constexpr float kMaxSide = 36000.0f;
    static constexpr float kMaxHeight = 3600.0f;
    static constexpr uint32_t kInitialPriority = 0x047FFFFF;
    static constexpr uint32_t kRenderPriority = 0x05000000;
    static constexpr uint32_t kKeepPixels = 0x20;
    static constexpr int kSmoothPasses = 8;
    static constexpr const wchar_t* kDefaultPicture = L"data\\heightmap\\sample1.bmp";
    static constexpr const wchar_t* kDefaultLineStyle = sculptor::kLineStyle;

    // The class defaults a new height map starts from: the picture, line style, sizes and height.
    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit HeightMap(const ObjectHandle& handle);
    HeightMap() : HeightMap(kNoHandle) {}
    ~HeightMap() override;

    void Notify(int code) override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void Rebuild() override;
    void PrepareTerrainEffect() override;
    void BuildTerrainOffsets(const VertexRect& rect) override;
    void ApplyToTerrain(const VertexRect& rect) override;
    // The ground under the outline picks the object.
    void IntersectRay(PickQuery& query) override;
    // The outline's plan line; while selected or highlighted the outline. The picture itself
    // is not drawn in the plan.
    void Draw() override;
    // The outline's screen rectangle in the view asked about.
    Rect2 GetViewRect() const override;
    bool AffectsTerrain() const override { return true; }
    uint32_t GetUpdatePriority() const override { return UpdatePriority; }
    uint32_t GetRenderPriority() const override { return kRenderPriority; }
    void SetUpdatePriority(uint32_t priority) override { UpdatePriority = priority; }
    Box3 GetBounds3D() const override { return bounds; }
    Mat4 GetTransform() const override { return placement; }
    void TransformShape(const Mat4& matrix) override;
    std::wstring GetResourceName() const override { return pictureName; }
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;

    void InitFromCorners(const Vec3& corner0, const Vec3& corner1);
    void UpdateMatrix();
    void BuildOutline();
    // Drag steps from the values saved when the drag started.
    void Translate(const Vec3& basePosition, const Vec3& offset);
    void Rotate(const Vec3& pivot, const Vec3& basePosition, float baseAngle, float delta);
    void Scale(const Vec3& pivot, const Vec3& basePosition, const Vec3& baseScale, const Vec3& delta);
    // Replaces the picture by the named one, its pixels kept for sampling.
    void SetPicture(const std::wstring& name);
    const Texture* Picture() const;
    // The offset of the terrain vertex at world (x, z) before smoothing.
    float SampleAt(float x, float z) const;

    Box3 bounds = kEmptyBox3;
    Mat4 placement = kIdentityMatrix;
    Vec3 Pos{0, 0, 0};
    float Width = 0.0f;
    float Length = 0.0f;
    float Angle = 0.0f;
    float TopologyHeight = 0.0f;
    VertexRect offsetRect{0, 0, 0, 0};
    std::vector<float> offsets;
    Vec3 corners[4] = {};
    Mat4 worldToPicture = kIdentityMatrix;
    uint32_t UpdatePriority = kInitialPriority;
    std::wstring LineStyle = kDefaultLineStyle;
    // The outline in the line style, made again with the outline.
    std::shared_ptr<WideLine> planLine;
    bool Mirror = false;

private:
    void ReleasePicture();

    std::wstring pictureName;
    // Shared through the program's texture manager, or a copy of our own when the shared one
    // was loaded elsewhere without its pixels.
    Texture* sharedPicture = nullptr;
    std::unique_ptr<Texture> ownPicture;
};
