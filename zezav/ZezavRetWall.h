#pragma once

// A garden wall of stone or block along a curve drawn over the photograph, built as the photo
// edging is, with a second material for an optional bullnose coping and taller heights.
#include "objects/ControlClass.h"
#include "zezav/ZezavEdging.h"

// It shares the edging's code but is not a kind of edging: filters, lists and tools that look
// for edging never take a wall.
class ZezavRetWall : public ZezavEdging
{
    SODWICK_CONTROL_CLASS(ZezavRetWall, ZezavObject)
public:
    static constexpr int kCapBase = 33, kUseCapRow = 32;
    static constexpr float kDefaultWallWidth = 6.0f, kDefaultWallPersp = 90.0f;
    static constexpr float kMaxWallHeight = 200.0f;
    static constexpr const wchar_t* kCapPicture = L"data\\retwall\\stone660.jpg";
    static constexpr const wchar_t* kCapFolders =
        L"#material,data\\pool\\tile\\,data\\pool\\coping\\,data\\retwall\\,data\\region\\";

    static PropList& DefaultProps();
    static void InitDefaultProps();

    explicit ZezavRetWall(const ObjectHandle& handle);
    ZezavRetWall() : ZezavRetWall(kNoHandle) {}

    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    std::wstring GetDescription(int& nameId) const override;
    void AddToMaterialList() override;

    void SetupRetWall(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed);

    bool UseCap = true;
    ObjectMaterial CapMaterial;
};
