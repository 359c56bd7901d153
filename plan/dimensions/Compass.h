#pragma once

// The north arrow, one per design: a compass-rose picture lying flat just above the ground
// beside the lot. Its position, size and angle are settings of the design, never keys of its
// own; turning it tells every object that north has changed.
#include "core/Mat4.h"
#include "core/ResourceRef.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "shape/Poly.h"

#include <memory>
#include <string>

class PropList;
class Texture;

class Compass : public Object
{
    SODWICK_CONTROL_CLASS(Compass, Object)
public:
    static constexpr const wchar_t* kPicture = L"data\\ui\\compass.dds";
    static constexpr float kMinSize = 24.0f, kMaxSize = 1200.0f;

    // The class table; unlike most classes it is not kept in the design's defaults.
    static PropList& DefaultProps();
    static void InitDefaultProps();

    explicit Compass(const ObjectHandle& handle);
    Compass() : Compass(kNoHandle) {}
    ~Compass() override;

    uint32_t GetRenderPriority() const override { return 0x14000000; }
    void Draw() override;
    void Rebuild() override;
    void UpdateFrameLate() override;
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override;
    Box3 GetBounds3D() const override;
    Mat4 GetTransform() const override;
    Vec3 GetCenter() const override;
    Vec3 GetMovePivot() const override;
    Vec3 GetRotatePivot() const override;
    Vec3 GetScalePivot() const override;
    Vec3 GetScale() const override;
    float GetRotation() const override;
    void Translate(const Mat4& reference, const Vec3& start, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    void Rotate(const Mat4& saved, const Vec3& pivot, const Vec3& start, float startAngle, float change) override;
    void Scale(const Mat4& saved, const Vec3& pivot, const Vec3& start, const Vec3& startScale,
               const Vec3& change) override;
    bool IsPickable(const PickQuery& query) const override;
    void IntersectRay(PickQuery& query) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override;

    // Width over height of the picture (1 without one).
    float PictureAspect() const;
    // The placement of the unit quad: S(size x aspect, 1, size) * RotateY(-angle) * T(position).
    Mat4 PlacementMatrix() const;
    // Whether a render of that purpose shows the arrow.
    static bool ShownIn(bool perspective, uint32_t purpose, bool walkthrough);

    Poly outline;
    bool angleChanged = false;

private:
    void BuildModel();
    ResourceRef m_model;
    ResourceRef m_texture;
    Mat4 m_placement = kIdentityMatrix;
};
