#pragma once

// A light fixture mounted in a house wall: a wall object that shows a fixture model and lights
// the scene through its light component; in plans of wall-object symbols it is a floodlight.
#include "hardscape/buildings/WallObject.h"
#include "hardscape/buildings/WallObjectPropDlg.h"
#include "lights/LightComponent.h"
#include "objects/ControlClass.h"

class BuildingLight : public WallObject
{
    SODWICK_CONTROL_CLASS(BuildingLight, WallObject)
public:
    static constexpr int kVersion = 101;
    static constexpr const wchar_t* kDefaultModel = L"data\\building\\light\\House Light13.bfm";
    static constexpr const wchar_t* kModelFolder = L"data\\building\\light\\";
    static constexpr const wchar_t* kDefaultSymbol = L"data\\symbol\\other\\Floodlight10.sym";
    static const ClassRows kRows;

    static PropList& DefaultProps();
    static void InitClassDefaults();
    static void InitDefaultProps() { InitClassDefaults(); }

    explicit BuildingLight(const ObjectHandle& handle);
    BuildingLight() : BuildingLight(kNoHandle) {}
    ~BuildingLight() override;

    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    // The rows of the panel, appended to a list that may hold the rows of other selected objects.
    void ListProperties(PropList& props) const;
    void GetProps(PropList& props) const override { ListProperties(props); }
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void DrawShadow() override;
    std::wstring GetDescription(int& nameId) const override { return GetDisplayName(nameId); }
    std::wstring GetDisplayName(int& nameId) const;
    void AddToMaterialList() override { AddMaterialListRows(); }
    void AddMaterialListRows();
    Box3 GetCullBounds() const override;
    // Takes the model and settings of a default table.
    void InitFromDefaults(const Vec3& position, const PropList& defaults) override
    {
        TakeDefaults(position, defaults);
    }
    void TakeDefaults(const Vec3& position, const PropList& defaults);
    std::wstring GetDefaultSymbol(const std::wstring& symbolPath) const override
    {
        return DefaultSymbol(symbolPath);
    }
    std::wstring DefaultSymbol(const std::wstring& symbolPath) const;

    Box3 GetLightBounds() const override { return light.Bounds; }
    bool IsOnNow() const;

    LightComponent light;
};

class BuildingLightPropDlg : public WallObjectPropDlg
{
public:
    int HelpTopic() const override { return IsDefaults() ? 583 : 584; }
    void Refresh() override;
    void OnControlChanged(int id) override;
};
