#pragma once

#include "hardscape/buildings/WallObject.h"
#include "objects/ControlClass.h"

// A window model from the window folder hung in a house wall, drawn in plan as a window
// symbol; built as a door is, with the model flip as its only check row and the awning rule.
class Window : public WallObject
{
    SODWICK_CONTROL_CLASS(Window, WallObject)
public:
    static constexpr const wchar_t* kDefaultModel = L"data\\building\\window\\window23.bfm";
    static constexpr const wchar_t* kDefaultSymbol = L"data\\symbol\\other\\Window2.sym";
    static constexpr const wchar_t* kAwningSymbol = L"data\\symbol\\other\\Awning2.sym";
    static constexpr float kDefaultElevation = 36.0f;

    static const ClassRows kRows;

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit Window(const ObjectHandle& handle);
    Window() : Window(kNoHandle) {}

    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    std::wstring GetDescription(int& nameId) const override;
    void AddMaterialListRows();
    void AddToMaterialList() override { AddMaterialListRows(); }
    void InitFromDefaults(const Vec3& position, const PropList& defaults) override;
    std::wstring GetDefaultSymbol(const std::wstring& symbolPath) const override;
};
