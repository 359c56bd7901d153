#pragma once

#include "hardscape/buildings/WallObject.h"
#include "objects/ControlClass.h"

// A door model from the door folder hung in a house wall, drawn in plan as a door symbol. Its
// own: the size limits, the model and symbol flips as check rows and the garage symbol rule.
class Door : public WallObject
{
    SODWICK_CONTROL_CLASS(Door, WallObject)
public:
    static constexpr const wchar_t* kDefaultModel = L"data\\building\\door\\door152.bfm";
    static constexpr const wchar_t* kDefaultSymbol = L"data\\symbol\\other\\Door2.sym";
    static constexpr const wchar_t* kGarageSymbol = L"data\\symbol\\other\\Garage Door1.sym";

    static const ClassRows kRows;

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit Door(const ObjectHandle& handle);
    Door() : Door(kNoHandle) {}

    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    std::wstring Describe(int& nameId) const;
    std::wstring GetDescription(int& nameId) const override { return Describe(nameId); }
    void AddMaterialListRows();
    void AddToMaterialList() override { AddMaterialListRows(); }
    void InitFromDefaults(const Vec3& position, const PropList& defaults) override;
    std::wstring GetDefaultSymbol(const std::wstring& symbolPath) const override;
};
