#pragma once

// A landscape light over the photograph: a fixture model drawn like a photo accessory and, while
// the light is on in the current photo lighting set, a flat beam (spotlights) or glow (other
// lights) laid over the photograph at the fixture's emitter.
#include "core/Box3.h"
#include "core/ResourceRef.h"
#include "objects/ControlClass.h"
#include "zezav/ZezavAccessory.h"

class ZezavLight : public ZezavAccessory
{
    SODWICK_CONTROL_CLASS(ZezavLight, ZezavAccessory)
public:
    static constexpr int kFileVersion = 100;
    static constexpr int kSpotWidthRow = 33;
    static constexpr int32_t kBeamShader = 88;
    static constexpr uint32_t kBeamPictureFlags = 0x84;
    static constexpr const wchar_t* kDefaultModel = L"data\\light\\Garden Light18.bfm";
    static constexpr const wchar_t* kSpotPicture = L"data\\effect\\zezav_spotlight.dds";
    static constexpr const wchar_t* kGlowPicture = L"data\\effect\\zezav_pointlight.dds";

    explicit ZezavLight(const ObjectHandle& handle);
    ~ZezavLight() override;

    static PropList& DefaultProps();
    static void InitDefaultProps();

    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void ListProperties(PropList& rows) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Draw() override;
    void Rebuild() override;
    void UpdateFrame() override;
    Box3 GetCullBounds() const override { return GetPickBounds(); }
    Box3 GetPickBounds() const { return m_lightBox; }
    void AddToMaterialList() override;
    void UpdatePlacement() override;

    // A new light at the position from the class defaults (the Add tool's set-up).
    void Setup(const Vec3& position);
    // Whether the light shines: its own switch and the current set's landscape lights.
    bool ShouldShine() const;
    // The beam's material colour: each byte / 255 times min(Brightness / 100, 1), then gamma
    // 1 / 2.2; alpha 1.
    static void BeamColor(uint32_t color, float brightness, float rgba[4]);
    Model* GetBeamModel() const;
    bool IsLit() const { return m_lit; }
    bool IsSpotlight() const { return m_spotlight; }

    bool ShowFixture = true;
    bool EnableLight = true;
    float SpotWidth = 25.0f;
    float LightSize = 50.0f;
    uint32_t LightColor = 0xFFFFFFFFu;
    float Brightness = 60.0f;

protected:
    // The first size: the largest side becomes three quarters of its length held within 20 to 200.
    void ApplyDefaultSize() override;

private:
    void BuildBeam();

    Box3 m_lightBox = kEmptyBox3;
    ResourceRef m_beam;
    bool m_lit = false;
    bool m_spotlight = false;
};
