#pragma once

// Water that falls from a drawn line: separate streams at a spacing ("Rain") or one continuous
// sheet ("Sheet"), thrown sideways at a chosen speed and lit by a light built into the line. The
// line itself is a thin dark tube in 3D and a styled line in plan.
#include "core/Box3.h"
#include "core/LineStyle.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "shape/Shape.h"
#include "water/features/SplashList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Model;
class PropList;
struct PickQuery;
class WaterCurtainRenderGeom;
class WaterSheet;
class WideLine;

// One vertex of a rain stream, as the curtain shader reads it ("POSA", "VELD", "UVXY").
struct WaterCurtainVertex
{
    float x, y, z, alive;
    float dx, dy, dz, distance;
    float side, v, stream, step;
};
static_assert(sizeof(WaterCurtainVertex) == 48, "rain vertices are 48 bytes");

class WaterCurtain : public Object
{
    SODWICK_CONTROL_CLASS(WaterCurtain, Object)
public:
    static constexpr int kNameId = 10479;
    static constexpr int kToggleRow = 22;
    static constexpr int kCurveTypeRow = 24;
    static constexpr int kHelpDefaults = 1572, kHelpSelection = 1602;
    static constexpr float kLightFactor = 4.0f;
    // Tracing of a falling stream: the time step, the steps at most, gravity per step and the
    // highest falling speed (inches, seconds).
    static constexpr float kTraceStep = 0.025f;
    static constexpr int kTraceSteps = 512;
    static constexpr float kGravityStep = 9.6f, kMaxFallSpeed = 352.0f;

    static PropList& DefaultProps();
    static void InitDefaultProps();

    explicit WaterCurtain(const ObjectHandle& handle);
    WaterCurtain() : WaterCurtain(kNoHandle) {}
    ~WaterCurtain() override;

    // ---- Object ----
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override { ListProperties(props); }
    void ListProperties(PropList& rows) const;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void UpdateFrameLate() override { LateFrameUpdate(); }
    void OnRemoved() override { ReleaseEffects(); }
    void Draw() override;
    void IntersectRay(PickQuery& query) override;
    void Notify(int code) override;
    std::wstring GetDescription(int& nameId) const override;
    Box3 GetBounds3D() const override { return bounds; }
    Box3 GetCullBounds() const override { return GetExtendedBounds(); }
    Box3 GetExtendedBounds() const { return waterBounds; }
    Shape* GetShape() const override { return &shape; }
    bool CanDragPointHeights() const override { return true; }
    bool CanChangeElevation() const override { return true; }
    Mat4 GetTransform() const override { return shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    void Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    void TakeShape(const Shape& source, int classId) override { InitFromShape(source, classId, nullptr); }
    void AddToMaterialList() override { AddMaterialListRows(); }
    void GetModels(std::vector<Model*>& models) const override;

    // ---- Making ----
    void InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& pointTypes, bool closed,
                        float height);
    void InitFromShape(const Shape& source, int sourceClassId, const PropList* defaults);
    void AddMaterialListRows();
    void LateFrameUpdate();
    void ReleaseEffects();
    // The point-move tool, whose vertical drags show the points' heights.
    static constexpr int kPointMoveTool = 8;
    bool IsClosed() const;
    Model* GetModel() const;

    // ---- Water ----
    // The emitters along the simplified top line by the pattern and spacing.
    void PlaceEmitters();
    void BuildTube(const std::vector<Vec3>& path, bool closed);
    void BuildWater();
    // One unit side vector per emitter.
    void BuildRain(const std::vector<Vec3>& sides);
    void BuildSheet(const std::vector<Vec3>& sides);
    // The light colour of the current render (0, 0, 0 while off).
    void EvaluateLight(float out[3]) const;
    // How fast water leaves the line: four inches a second per unit of flow, at least one.
    float ThrowSpeed() const;

    ResourceRef model;
    mutable Shape shape;
    std::wstring product;
    uint32_t color = 0xFFFFFFFFu;
    float elevation = 0.0f;
    float baseHeight = 0.0f;
    float spacing = 2.0f;
    float flowRate = 1.0f;
    float direction = 0.0f;
    int32_t pattern = 0;
    Box3 bounds = kEmptyBox3;
    Box3 waterBounds = kEmptyBox3;
    float length = 0.0f;
    std::vector<Vec3> topLine;
    int32_t emitterCount = 0;
    std::vector<Vec3> emitters;
    bool needsWater = true;
    std::unique_ptr<WaterCurtainRenderGeom> rain;
    std::unique_ptr<WaterSheet> sheet;
    SplashList splashes;
    float brightness = 100.0f;
    float temperature = 6500.0f;
    int32_t onTime = 0;
    int32_t effect = 0;
    float effectSpeed = 100.0f;
    float effectOffset = 0.0f;
    LineStyle lineStyle;
    std::unique_ptr<WideLine> planLine;
    // What the last water build made (kept for the tests and the benchmark).
    std::vector<WaterCurtainVertex> rainVertices;
    std::vector<Vec3> hitPoints;
    int sheetColumns = 0, sheetRows = 0;
};
