#pragma once

// A flat picture standing in a 3D design (a person, a pet, a car, a cut-out plant): a textured
// rectangle on the ground at its plan position that can be raised, tilted back until it lies
// flat, turned, flipped, or turned towards the viewer in every perspective view.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "shape/Poly.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Model;
class PropList;
class RenderContext;
class Texture;

class Picture : public Object
{
    SODWICK_CONTROL_CLASS(Picture, Object)
public:
    static constexpr int kVersion = 101;
    static constexpr const wchar_t* kDefaultPicture = L"data\\picture\\dog6.tga";
    static constexpr float kMinSize = 6.0f, kMaxSize = 6000.0f, kStartSize = 60.0f;

    static PropList& DefaultProps();
    static void InitDefaultProps();

    explicit Picture(const ObjectHandle& handle);
    Picture() : Picture(kNoHandle) {}
    ~Picture() override;

    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void DrawShadow() override;
    void DrawPlanShadow(PlanShadows& shadows) override;
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override;
    Box3 GetBounds3D() const override { return m_bounds; }
    Mat4 GetTransform() const override;
    Vec3 GetScale() const override { return {Width, 1.0f, Height}; }
    float GetRotation() const override { return Angle; }
    void Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly,
                   bool snap) override;
    bool IsPickable(const PickQuery& query) const override;
    void IntersectRay(PickQuery& query) override;
    void GetModels(std::vector<Model*>& models) const override;
    void AddToMaterialList() override;

    void PlaceAt(const Vec3& point);
    void SetTexture(const std::wstring& path, bool resize);
    void BuildMesh();
    void FaceCamera(const RenderContext& context);
    // Objects that show the installed file load it again.
    void ReplaceTexture(const std::wstring& path) override;
    bool IsFixedHeading() const { return !FaceViewer; }

    Model* GetModel() const;
    const std::wstring& TexturePath() const { return m_texturePath; }
    const Poly& PlanOutline() const { return m_outline; }
    // How often a matrix replaced the root part's (the benchmark's measure of a still camera).
    uint64_t MatrixWrites() const { return m_matrixWrites; }
    // The width and height of a new picture: the resource height (clamped) or 60 on the longer
    // side's fallback, the width following the aspect.
    static void StartSize(float aspect, float recordHeight, bool hasRecord, float& width, float& height);

    Vec3 Pos = {0, 0, 0};
    float Width = 60.0f;
    float Height = 60.0f;
    float Angle = 0.0f; // radians
    float Tilt = 0.0f;  // degrees
    float Elevation = 0.0f;
    bool FaceViewer = false;
    bool ScaleEvenly = true;
    float Aspect = 1.0f;
    bool FlipHoriz = false;
    bool FlipVert = false;

private:
    Texture* GetTexture() const;
    float BaseHeight();
    void SetRootMatrix(const Mat4& matrix);
    void TakeAspect();

    ResourceRef m_texture;
    ResourceRef m_model;
    std::wstring m_texturePath = kDefaultPicture;
    Poly m_outline;
    Box3 m_bounds = kEmptyBox3;
    Vec3 m_lastEye = {0, 0, 0};
    Vec3 m_lastForward = {0, 0, 0};
    uint64_t m_matrixWrites = 0;
};
