#pragma once

// A low border (stones, bricks) along a curve drawn over the photograph: a real wall mesh whose
// ground is tilted towards the viewer, so its top and front show in perspective while its base
// keeps to the drawn curve.
#include "core/ResourceRef.h"
#include "objects/ControlClass.h"
#include "objects/ObjectMaterial.h"
#include "shape/Shape.h"
#include "zezav/ZezavObject.h"

#include <memory>
#include <string>
#include <vector>

class PropList;

class ZezavEdging : public ZezavObject
{
    SODWICK_CONTROL_CLASS(ZezavEdging, ZezavObject)
public:
    static constexpr int kVersion = 101;
    static constexpr int kHeightChannel = 0;
    static constexpr int kMaterialBase = 14;
    static constexpr int kWidthRow = 24, kPerspRow = 25, kClosedRow = 26, kEditRow = 27,
                         kCurveTypeRow = 29, kHeightRow = 30;
    static constexpr float kDefaultWidth = 2.0f, kDefaultPersp = 70.0f;
    static constexpr float kMinHeight = 1.0f, kMaxHeight = 120.0f;
    static constexpr const wchar_t* kPicture = L"data\\retwall\\stone646.jpg";
    static constexpr const wchar_t* kFolders = L"#material,data\\retwall\\,data\\region\\";

    static PropList& DefaultProps();
    static void InitDefaultProps();

    explicit ZezavEdging(const ObjectHandle& handle);
    ZezavEdging() : ZezavEdging(kNoHandle) {}
    ~ZezavEdging() override;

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
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override;
    Shape* GetShape() const override { return &m_shape; }
    bool CanDragPointHeights() const override { return true; }
    Mat4 GetTransform() const override { return m_shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    bool IsPickable(const PickQuery& query) const override;
    void IntersectRay(PickQuery& query) override;
    void GetModels(std::vector<Model*>& models) const override;
    void AddToMaterialList() override;

    void SetupEdging(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed);
    Model* GetModel() const;
    bool IsClosed() const;

    float Width = kDefaultWidth;
    ObjectMaterial Material;
    float Persp = kDefaultPersp;

protected:
    // The rows and keys the photo edging and the photo retaining wall share.
    void ConfigureOutline(float maxHeight);
    void ListOutlineRows(PropList& props, float maxHeight, float sliderMax) const;
    bool SetOutlineProperty(int id, const std::wstring& value, const PropUndoData* undo);
    bool GetOutlineProperty(int id, std::wstring& value, PropUndoData* undo) const;
    void DrawOutlineAndModel();
    // Persp to the row's 10..90 and width to 1..60 after a load: a tilt of 100 puts cos m at
    // nearly 0 and stretches depths without bound.
    void ClampLoadedValues(float defaultWidth, float defaultPersp);
    // "Width", "Persp", the outline and "RenderPriority", the keys both classes end with.
    void LoadOutlineKeys(PersistStream& stream, float defaultWidth, float defaultPersp, float maxHeight);

    ResourceRef m_model;
    mutable Shape m_shape;
};
