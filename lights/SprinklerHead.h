#pragma once

// A sprinkler head: a placed model that also shows the area its spray covers, a disc or a pie
// slice of its radius and sweep, outlined in the plan and laid as a clear coloured surface in
// 3D. In the walkthrough its nozzle shows, its spray parts spray and a water sound plays.
#include "catalog/Accessory.h"
#include "core/LineStyle.h"
#include "objects/ControlClass.h"
#include "shape/Poly.h"

#include <memory>
#include <string>
#include <vector>

class Part;
class WideLine;

class SprinklerHead : public Accessory
{
    SODWICK_CONTROL_CLASS(SprinklerHead, Accessory)
public:
    static constexpr int kVersion = 200;
    static constexpr uint32_t kNameId = 6478;
    static constexpr const wchar_t* kModelPath = L"data\\sprinkler\\sprinkler head.bfm";
    // The sound of two heads closer than this plays once.
    static constexpr float kSoundSpacing = 240.0f;

    static PropList& DefaultProps();
    static void InitClassDefaults();
    static void InitDefaultProps() { InitClassDefaults(); }

    explicit SprinklerHead(const ObjectHandle& handle);
    SprinklerHead() : SprinklerHead(kNoHandle) {}
    ~SprinklerHead() override;

    using Accessory::GetProperty;
    using Accessory::SetProperty;
    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& text, const PropUndoData* values) override;
    void GetProperty(int id, std::wstring& text, PropUndoData* values) const override;
    void ListProperties(PropList& list) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override { return GetDisplayName(nameId); }
    // The scale tool's base: the radius on every axis.
    Vec3 GetScale() const override { return GetScaleBase(); }
    void Scale(const Mat4& saved, const Vec3& pivot, const Vec3& start, const Vec3& startFactors,
               const Vec3& delta) override;
    void IntersectRay(PickQuery& query) override;
    void StartWalkthrough() override { OnWalkthroughStart(); }
    void StopWalkthrough() override { OnWalkthroughStop(); }
    void AddToMaterialList() override { AddMaterialListRows(); }
    void UpdateBounds() override { ComputeBounds(); }
    void PlaceModel(const std::wstring& path) override;
    void BuildMatrix(Mat4& m) override { BuildOrientation(m); }
    bool AttachPartObject(const std::wstring& name, const Vec3& position, const Mat4& matrix) override
    {
        return AttachPartEffect(name, position, matrix);
    }
    bool AttachPartEffect(const std::wstring& name, const Vec3& position, const Mat4& matrix);
    bool WantsPartEffects() const override { return false; }

    std::wstring GetDisplayName(int& nameId) const;
    Vec3 GetScaleBase() const { return {radius, radius, radius}; }
    void ComputeBounds();
    void BuildOrientation(Mat4& m) const;
    void OnWalkthroughStart();
    void OnWalkthroughStop();
    void AddSprayEffect(int n, const Vec3& position, const Vec3& extent);
    void AddMaterialListRows();
    // A new head at the point with the class defaults.
    void ApplyDefaults(const Vec3& point);

    // The values the area is built with: the sweep 10..360 degrees, the radius 12..2400 inches
    // (the stored values stay as they are; a value that is no number builds the default).
    float BuildAngle() const;
    float BuildRadius() const;
    // The colour of the spray area, each component 0..1.
    static void AreaColor(float rgb[3]);
    // Three components "r,g,b" of 0..1; those that do not parse keep the built-in colour's.
    static void ParseAreaColor(const std::wstring& text, float rgb[3]);

    bool onDuringRoamview = true;
    float angle = 360.0f;
    float radius = 120.0f;
    Poly area;
    LineStyle lineStyle;
    float transp = 50.0f;
    std::wstring product;
    Part* areaPart = nullptr;
    Part* nozzlePart = nullptr;
    std::unique_ptr<WideLine> planLine;
};
