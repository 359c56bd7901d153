/*
 * Declares a Light with its own defaults table, the property panel for it and the tool that places
 * it. Light and tool read the same static table, so an edit to the defaults reaches both. The
 * table starts empty, and InitClassDefaults has to run before it is read; the tool's Defaults()
 * does that itself.
 */
#pragma once

// A light fixture made to sit on surfaces such as a pool's wall: it always snaps to the surface
// under the cursor and turns with it.
#include "lights/Light.h"
#include "lights/AddLightTool.h"
#include "lights/LightPropDlg.h"
#include "objects/ControlClass.h"

class PoolLight : public Light
{
    SODWICK_CONTROL_CLASS(PoolLight, Light)
public:
    static constexpr int kTitleRow = 116;
    static constexpr int kVersion = 300;
    static constexpr const wchar_t* kDefaultModel = L"data\\pool\\light\\Pool Light1.bfm";
    static constexpr const wchar_t* kModelFolder = L"data\\pool\\light\\";

    static PropList& DefaultProps();
    static void InitClassDefaults();
    static void InitDefaultProps() { InitClassDefaults(); }

    explicit PoolLight(const ObjectHandle& handle);
    PoolLight() : PoolLight(kNoHandle) {}

    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void ListProperties(PropList& list) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void AddToMaterialList() override;
    std::wstring GetDescription(int& nameId) const override;
    void PlaceModel(const std::wstring& path) override;

protected:
    // Gives the base class this table instead of Light's own. It does not fill the table, so
    // InitClassDefaults must have run before.
    const PropList& ClassDefaults() const override { return DefaultProps(); }
    std::wstring CatalogFolder() const override { return kModelFolder; }
    int CatalogTitleId() const override { return 5350; }
    int NameId() const override { return 6528; }
};

class PoolLightPropDlg : public LightPropDlg
{
public:
    // One panel class serves both the class defaults and placed lights, and the help topic tells
    // them apart: 756 for the defaults, 757 for a selection.
    int HelpTopic() const override { return IsDefaults() ? 756 : 757; }
};

class AddPoolLightTool : public AddLightTool
{
public:
    static constexpr int kToolIndex = 54;
    static constexpr int kCommandId = 1547;
    static constexpr int kPickKind = 8;
    AddPoolLightTool() : AddLightTool(kToolIndex) {}
    int CommandId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList& Defaults() const override;
    void MovePreview(const Vec3& point) override;

protected:
    std::unique_ptr<PropDlg> NewDefaultsPanel() const override;
};
