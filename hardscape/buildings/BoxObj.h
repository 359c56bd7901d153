#pragma once

#include "core/Vec3.h"
#include "hardscape/buildings/GeomObj.h"
#include "objects/ControlClass.h"

// The box: a block of a width, height and length standing on its base.
class BoxObj : public GeomObj
{
    SODWICK_CONTROL_CLASS(BoxObj, GeomObj)
public:
    static constexpr float kMinSize = 1.0f, kMaxSize = 36000.0f;
    enum Rows { kWidthRow = 28, kLengthRow = 29, kHeightRow = 30, kInfoGroupRow = 31, kAreaRow = 32,
                kVolumeRow = 33 };

    explicit BoxObj(const ObjectHandle& handle);
    BoxObj() : BoxObj(kNoHandle) {}

    static void InitDefaultProps();
    static PropList& DefaultProps();

    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& text) override;
    void GetProperty(int id, std::wstring& text) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    std::wstring Describe(int& nameId) const override;
    Vec3 GetScale() const override { return Size; }
    void Scale(const Mat4& saved, const Vec3& pivot, const Vec3& start, const Vec3& startSize,
               const Vec3& change) override;
    bool IsBooleanSolid(SolidBooleanOp, bool) const override { return true; }

    // Surface area and volume of the box.
    float Area() const;
    float Volume() const;

    Vec3 Size{1, 1, 1};
};
