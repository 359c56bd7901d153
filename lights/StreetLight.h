/*
 * Adapts the general light, its panel and its placing tool to street lights. StreetLight answers
 * the base class's questions about defaults, catalogue folder and names through its protected
 * overrides, while the panel and the tool supply their own help topics, ids and defaults.
 */
#pragma once

// A light fixture of the street-light catalogue.
#include "lights/Light.h"
#include "lights/AddLightTool.h"
#include "lights/LightPropDlg.h"
#include "objects/ControlClass.h"

class StreetLight : public Light
{
    SODWICK_CONTROL_CLASS(StreetLight, Light)
public:
    static constexpr int kTitleRow = 116;
    static constexpr const wchar_t* kDefaultModel = L"data\\road\\light\\Street Light7.bfm";
    static constexpr const wchar_t* kModelFolder = L"data\\road\\light\\";

    static PropList& DefaultProps();
    static void InitClassDefaults();
    static void InitDefaultProps() { InitClassDefaults(); }

    explicit StreetLight(const ObjectHandle& handle) : Light(handle) {}
    StreetLight() : StreetLight(kNoHandle) {}

    void ListProperties(PropList& list) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void AddToMaterialList() override;
    std::wstring GetDescription(int& nameId) const override;

protected:
    // Hands the base class this class's own static table, so street-light defaults stay apart from
    // those of other lights.
    const PropList& ClassDefaults() const override { return DefaultProps(); }
    std::wstring CatalogFolder() const override { return kModelFolder; }
    int CatalogTitleId() const override { return 8105; }
    int NameId() const override { return 8306; }
};

class StreetLightPropDlg : public LightPropDlg
{
public:
    // The topic depends on whether the panel edits the class defaults (785) or placed lights
    // (786).
    int HelpTopic() const override { return IsDefaults() ? 785 : 786; }
};

class AddStreetLightTool : public AddLightTool
{
public:
    static constexpr int kToolIndex = 89;
    static constexpr int kCommandId = 1571;
    // The tool index goes to the base constructor, whereas the command id is reported through
    // CommandId; the two numbers are not interchangeable.
    AddStreetLightTool() : AddLightTool(kToolIndex) {}
    int CommandId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList& Defaults() const override;
    void MovePreview(const Vec3& point) override;

protected:
    std::unique_ptr<PropDlg> NewDefaultsPanel() const override;
};
