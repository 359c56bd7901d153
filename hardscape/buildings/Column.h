#pragma once

// A column or pillar from the column models of the catalog: a placed model that opens on the
// column folder, never follows the terrain's slope and is listed among the building materials.
#include "catalog/Accessory.h"
#include "catalog/AccessoryPropDlg.h"
#include "objects/ControlClass.h"

class Column : public Accessory
{
    SODWICK_CONTROL_CLASS(Column, Accessory)
public:
    static constexpr const wchar_t* kDefaultColumn = L"data\\column\\column9.bfm";
    static constexpr const wchar_t* kColumnFolder = L"data\\column\\";
    static constexpr int kTypeNameId = 6435;     // "Column"
    static constexpr int kFolderCaptionId = 6644; // "Columns"
    static constexpr float kSoftMaxSize = 360.0f;

    explicit Column(const ObjectHandle& handle);
    Column() : Column(kNoHandle) {}
    ~Column() override = default;

    static void InitDefaultProps();
    static PropList& DefaultProps();

    // The accessory's rows without Align to terrain, the model row opening on the column folder.
    void GetProps(PropList& props) const override;
    void ListProperties(PropList& list) const override { GetProps(list); }
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    std::wstring Describe(int& nameId) const;
    std::wstring GetDescription(int& nameId) const override { return Describe(nameId); }
    // One row under "Building" as "Column".
    void AddMaterialListRows();
    void AddToMaterialList() override { AddMaterialListRows(); }
};

class ColumnPropDlg : public AccessoryPropDlg
{
public:
    int HelpTopic() const override { return IsDefaults() ? 587 : 588; }
};
