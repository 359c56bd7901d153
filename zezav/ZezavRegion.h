#pragma once

// A ground material (grass, paving, mulch) laid over an area of the photograph in perspective.
// The outline stays where it was drawn; only the texture coordinates carry the perspective, so
// the repeated picture shrinks towards the top of the region as receding ground does.
#include "objects/ControlClass.h"
#include "zezav/ZezavShape.h"

#include <cstdint>
#include <vector>

class ZezavRegion : public ZezavShape
{
    SODWICK_CONTROL_CLASS(ZezavRegion, ZezavShape)
public:
    static constexpr const wchar_t* kDefaultPicture = L"data\\region\\grass53.jpg";
    static constexpr const wchar_t* kRegionFolders =
        L"#material,data\\region\\,data\\road\\surface,data\\retwall\\,data\\rock\\,data\\deck_"
        L"fence\\board\\";
    static constexpr int kVersion = 302;
    static constexpr int kRegionTextFormat = 10;
    static constexpr int32_t kRegionShaderSlot = 89;
    static constexpr int kSizeRow = 22, kAngleRow = 23, kPerspRow = 24, kAdvancedRow = 25,
                         kOffsetXRow = 26, kOffsetYRow = 27, kStretchXRow = 28, kStretchYRow = 29,
                         kSkewRow = 30;
    // The values block of the picture row's undo slot 0: nine floats, then the two flips.
    static constexpr size_t kValuesBlockSize = 9 * sizeof(float) + 2;

    explicit ZezavRegion(const ObjectHandle& handle) : ZezavShape(handle)
    {
        m_picturePath = kDefaultPicture;
    }

    static PropList& DefaultProps();
    static void InitDefaultProps();

    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void SetProperty(int id, const std::wstring& value) override
    {
        SetProperty(id, value, nullptr);
    }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProperty(int id, std::wstring& value) const override
    {
        GetProperty(id, value, nullptr);
    }
    void ListProperties(PropList& rows) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    std::wstring GetDescription(int& nameId) const override;
    void AddToMaterialList() override;
    bool SelectsAsRectangle() const override { return false; }
    void SetPicture(const std::wstring& text) override;
    void FitToPicture() override {}
    std::wstring GetPictureText() const override;
    virtual void SetupRegion(const std::vector<Vec3>& points, const std::vector<int>& types,
                             const std::wstring& picture, bool flipHoriz, bool flipVert,
                             float persp, float picSize, float picAngle, float transp);

    // The picture's repetition scale of a size: (101 - size) / 500.
    static float RepeatScale(float picSize) { return (101.0f - picSize) / 500.0f; }
    // Keeps every value in its row's range (non-numbers at their defaults).
    void ClampValues();
    // The texture coordinates of a point of the tilted ground plane, relative to the centre c,
    // for a picture of aspect a and a region of height d.
    void MapToPicture(const Vec3& point, const Vec3& centre, float aspect, float height, float& u,
                      float& v) const;
    // The ground plane's point behind a normalised vertex: the eye's ray through it meets the
    // plane tilted by the perspective.
    Vec3 OnGroundPlane(const Vec3& point, float cx, float z0) const;

    float PicSize = 50.0f;
    float PicAngle = 0.0f;
    float Persp = 50.0f;
    float Skew = 0.0f;
    float StretchX = 0.0f;
    float StretchY = 0.0f;
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;

private:
    // The value a number row edits; null for the other rows.
    float* FieldOfRow(int id);
    std::vector<uint8_t> ValuesBlock() const;
    void TakeValuesBlock(const std::vector<uint8_t>& block);
};
