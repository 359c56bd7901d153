#pragma once

// The landscape light fixture: a placed catalog model whose emitter parts light the scene
// through the light component it carries. Pool and street lights are fixtures of their own
// catalogue folders.
#include "catalog/Accessory.h"
#include "lights/LightComponent.h"
#include "objects/ControlClass.h"

class Light : public Accessory
{
    SODWICK_CONTROL_CLASS(Light, Accessory)
public:
    static constexpr int kVersion = 102;
    static constexpr int kTitleRow = 26;
    static constexpr float kSoftMaxSize = 120.0f;
    static constexpr const wchar_t* kDefaultModel = L"data\\light\\Light174.bfm";
    static constexpr const wchar_t* kModelFolder = L"data\\light\\";

    static PropList& DefaultProps();
    static void InitClassDefaults();
    static void InitDefaultProps() { InitClassDefaults(); }

    explicit Light(const ObjectHandle& handle);
    Light() : Light(kNoHandle) {}
    ~Light() override;

    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    using Accessory::GetProperty;
    using Accessory::SetProperty;
    void SetProperty(int id, const std::wstring& text, const PropUndoData* values) override;
    void GetProperty(int id, std::wstring& text, PropUndoData* values) const override;
    void ListProperties(PropList& list) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void DrawShadow() override;
    void IntersectRay(PickQuery& query) override;
    void AddToMaterialList() override { AddMaterialListRows(); }
    void AddMaterialListRows();
    std::wstring GetDescription(int& nameId) const override;
    // The light reaches beyond its fixture: culling takes both.
    Box3 GetCullBounds() const override;

    // Placement from a default table at the point, the light settings from the same table.
    virtual void SetupFromProps(const Vec3& point, const PropList& defaults);
    bool ShowsSelection() const override;
    std::wstring GetDisplayName(int& nameId) const;
    Box3 GetLightBounds() const override { return light.Bounds; }
    // Whether the schedule lights the fixture in the current render.
    bool IsOnNow() const;
    bool ShowsMarkersNow() const { return ShowsMarkers(); }
    // The conversion of fixtures of designs before the light settings took their present form:
    // by the model's title in the light folder, with the model's own size.
    void ConvertOldFixture(const std::wstring& modelPath, const Vec3& modelSize);

    LightComponent light;

protected:
    virtual const PropList& ClassDefaults() const;
    virtual std::wstring CatalogFolder() const { return kModelFolder; }
    virtual int CatalogTitleId() const { return 5319; }
    virtual int NameId() const { return 6456; }
    virtual bool ShowsMarkers() const;
};

// Counts of the fixtures' old model numbers that the conversion turns.
bool IsTurnedOldFixture(int n);
bool IsPointedOldFixture(int n);
// The number of an old fixture's title: "Light<n>", "Garden Light<n>" as 1000 + n, else the
// leading number.
int OldFixtureNumber(const std::wstring& title);
