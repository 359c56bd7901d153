#pragma once

// A cord of decorative bulbs hung along an outline drawn point by point: party lights, icicle
// strings, dripping icicles and meteor showers. Every control point carries its own height and
// beam direction. The light owns its cord model, its bulbs, the light volumes with which the
// bulbs light the scene and its plan line; the bulbs animate by effect tables played on the GPU.
#include "lights/LitPath.h"
#include "lights/StringBulb.h"
#include "objects/ControlClass.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Mesh;
class PropList;
class StringLightGeom;

class StringLight : public LitPath
{
    SODWICK_CONTROL_CLASS(StringLight, LitPath)
public:
    static constexpr int kVersion = 101;
    static constexpr int kToggleRow = 25;
    static constexpr int kCurveTypeRow = 27;
    static constexpr int kMaxSteps = 150;
    static constexpr int kBulbTypes = 8;
    // Width and length of each bulb type's body (inches).
    static const float kBulbWidth[kBulbTypes];
    static const float kBulbLength[kBulbTypes];

    static PropList& DefaultProps();
    static void InitClassDefaults();
    static void InitDefaultProps() { InitClassDefaults(); }
    // Lets go of the bulb pictures the lights keep for the run, before the texture manager that
    // owns them goes.
    static void ReleasePictures();

    explicit StringLight(const ObjectHandle& handle);
    StringLight() : StringLight(kNoHandle) {}
    ~StringLight() override;

    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    // The companion of the bulb type (row 32) is the effect, that of the effect (row 44) the bulb
    // type: undo puts both back.
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProps(PropList& props) const override { ListProperties(props); }
    // The rows of the property panel; over a multi-selection the panel merges every object's rows.
    void ListProperties(PropList& props) const;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    std::wstring GetDescription(int& nameId) const override;
    void TakeShape(const Shape& source, int classId) override { SetShapeFrom(source, classId, nullptr); }
    void AddToMaterialList() override { AddMaterialListRows(); }
    // One item of the cord's 3D length under its product.
    void AddMaterialListRows();

    // The type name's string id (10216) and the model path (none).
    std::wstring GetDisplayName(int& nameId) const;
    // A light through the drawn points with the class defaults; every point at the height.
    void InitNew(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed, float height);
    // Takes over another object's outline; the defaults, when given, as InitNew reads them.
    void SetShapeFrom(const Shape& source, int sourceClassId, const PropList* defaults);

    // ---- Geometry ----
    void SetupEffect();
    void PlaceBulbs(Mesh& mesh, const std::vector<Vec3>& path, bool closed);
    void AddIcicleStrand(Mesh& mesh, const Vec3& p, const Vec3& t, int i);
    void AddDripTube(const Vec3& p, int i);
    void AddBulb(const Vec3& p, const Vec3& direction, float group, float time, bool noBody, bool emitsLight);

    // ---- Effects and drawing ----
    // Whether the light is on in the current render (its kind and hour).
    bool IsLit() const;
    // The effect value of a bulb with the time offset at simulation time t (seconds).
    float EffectValue(float timeOffset, float t) const;
    // The display colour the lit bulbs give together now (r, g, b, 0..1, gamma encoded).
    Vec3 GetCurrentLightColor() const;
    void QueueBulbItems(bool lit);
    void FillBodyGeom(int parity);
    void FillGlowGeom(int parity);
    // The light colour every batch gets now (linear, with the brightness and the light scale).
    Vec3 CastLightColor(float lightScale) const;

    float baseHeight = 0.0f;
    float cordLength = 0.0f;
    float spacing = 12.0f;
    int32_t bulbType = 4;
    int32_t fxType = 0;
    uint32_t cordColor = 0xFF000000u;
    int32_t numColors = 5;
    int32_t colorGroups = 5;
    std::vector<StringBulb> bulbs;
    int32_t stepCount = 1;
    float groupOffsets[5] = {0, 0, 0, 0, 0};
    float steps[kMaxSteps] = {};
    uint8_t smooth = 1;
    std::unique_ptr<StringLightGeom> bodyGeom[2];
    std::unique_ptr<StringLightGeom> glowGeom[2];
    uint32_t colors[5] = {0xFFFFFFFFu, 0xFF0D0DEAu, 0xFFDE530Au, 0xFF1AF2FBu, 0xFF24D024u};
    int32_t numBulbLengths = 2;
    float bulbLengths[kBulbTypes][4];
    uint8_t showCord = 1;

private:
    void TakeDefaults(const PropList& defaults);
    // The counts a design may lack ("NumColors", "NumBulbLen" missing give 0), as divisors.
    int ColourCount() const;
    int LengthCount() const;

public:
    // Held once by the family's base; this class answers to the same names.
    using LitPath::BuildLightBatches;
    using LitPath::GetPivot;
    using LitPath::GetTransform;
    using LitPath::IntersectRay;
    using LitPath::RebuildTransformed;
    using LitPath::Translate;
};
