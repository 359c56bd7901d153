#pragma once

// A continuous LED strip laid along an editable outline: a thin glowing cord that lights its
// surroundings along its whole length with a beam of its own angle, brightness, colour and
// range, switched by the time of day and optionally animated. Every control point carries its
// own height and beam direction.
#include "lights/LitPath.h"
#include "objects/ControlClass.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PropList;

class StripLight : public LitPath
{
    SODWICK_CONTROL_CLASS(StripLight, LitPath)
public:
    static constexpr int kToggleRow = 24;
    static constexpr int kCurveTypeRow = 26;
    static constexpr uint32_t kNameId = 10197;

    static PropList& DefaultProps();
    static void InitClassDefaults();
    static void InitDefaultProps() { InitClassDefaults(); }

    explicit StripLight(const ObjectHandle& handle);
    StripLight() : StripLight(kNoHandle) {}
    ~StripLight() override;

    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override { ListProperties(props); }
    // The rows of the property panel; over a multi-selection the panel merges every object's rows.
    void ListProperties(PropList& props) const;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    std::wstring GetDescription(int& nameId) const override { return GetDisplayName(nameId); }
    void TakeShape(const Shape& source, int classId) override { SetShapeFrom(source, classId, nullptr); }
    void AddToMaterialList() override { AddMaterialListRows(); }

    // The type name's string id and the model path (none).
    std::wstring GetDisplayName(int& nameId) const;
    void AddMaterialListRows();
    // A strip through the drawn points with the class defaults; every point at the height.
    void InitNew(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed, float height);
    // Takes over another object's outline; the defaults, when given, as InitNew reads them.
    void SetShapeFrom(const Shape& source, int sourceClassId, const PropList* defaults);

    // ---- Geometry ----
    void BuildCordMesh(const std::vector<Vec3>& path, bool closed);

    // ---- Drawing ----
    // Whether the strip is on in the current render (its kind and hour).
    bool IsLit() const;
    // The cord's colour while unlit: the filter colour, each byte decoded with the power 2.2,
    // times the colour of the temperature.
    Vec3 UnlitCordColor() const;

    float groundBase = 0.0f;
    float length = 0.0f;
    uint8_t showShapeRoamview = 1;
    uint32_t color = 0xFFFFFFFFu;
    float temperature = 6500.0f;
    int32_t effect = 0;

private:
    static Prop BeamRow(float value);
    static Prop StartRow(float value);
    static Prop EndRow(float value);
    static Prop TemperatureRow(float value);
    static Prop SpeedRow(float value);
    static Prop OffsetRow(float value);
    void TakeDefaults(const PropList& defaults);

public:
    // Held once by the family's base; this class answers to the same names.
    using LitPath::BuildLightBatches;
};
