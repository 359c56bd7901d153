#pragma once

// A placed rock or spillway model whose invisible marker parts outline falling sheets of water.
// Every complete set of four corner markers pours one sheet over whatever lies below; a built-in
// light with a time-of-day switch colours the water, and the walkthrough hears it.
#include "catalog/Accessory.h"
#include "catalog/AccessoryPropDlg.h"
#include "catalog/AddAccessoryTool.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "objects/properties/Prop.h"
#include "water/features/FallingWater.h"
#include "water/features/SplashList.h"
#include "water/features/SplashPointList.h"
#include "water/features/Water.h"
#include "water/features/WaterList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct PickQuery;
class WaterSheet;

// A corner not reported yet has this x.
constexpr float kSheetCornerUnset = 9999999.0f;

// The four corners of one sheet, world inches: c0 -> c1 is the lip the water leaves, c3 lies
// opposite c0 and c2 opposite c1, so c3 -> c2 gives the direction and reach of the fall.
struct SheetCorners
{
    Vec3 c0{kSheetCornerUnset, 0, 0}, c1{kSheetCornerUnset, 0, 0}, c2{kSheetCornerUnset, 0, 0},
        c3{kSheetCornerUnset, 0, 0};

    Vec3& operator[](int i) { return i == 0 ? c0 : i == 1 ? c1 : i == 2 ? c2 : c3; }
    bool Complete() const
    {
        return c0.x != kSheetCornerUnset && c1.x != kSheetCornerUnset && c2.x != kSheetCornerUnset &&
               c3.x != kSheetCornerUnset;
    }
};

// Reads a marker name (without "fx_") of the form prefix, sheet digits, "_", corner digits.
// False when the name has not that form or its corner is not 0..4. Digit runs saturate at
// INT_MAX instead of overflowing.
bool ParseSheetMarker(std::wstring_view name, int& sheet, int& corner);
bool IsSheetMarkerPrefix(std::wstring_view name);

// The numbers one sheet is built from, worked out from its corners.
struct WaterfallSheetSizing
{
    float fallLength, spacing, gravity, width, reach, cling;
    int columns, clingSteps;
    bool steep;
};
WaterfallSheetSizing SizeWaterfallSheet(const Vec3& c0, const Vec3& c1, const Vec3& c2, const Vec3& c3,
                                        float flowScale);
// Depth over width, held to 0.01..10; 1 for a model scaled evenly or a size that gives no ratio.
float WaterfallFlowScale(bool scaleEvenly, float width, float depth);
// Whole number nearest to x, halves away from zero, saturating.
int WaterfallNearest(float x);

class Waterfall : public Accessory
{
    SODWICK_CONTROL_CLASS(Waterfall, Accessory)
public:
    static constexpr int kTypeNameId = 6484;
    static constexpr int kHelpDefaults = 842, kHelpSelection = 843;
    static constexpr const wchar_t* kDefaultModel = L"data\\waterfall\\waterfall44.bfm";
    static constexpr const wchar_t* kModelFolder = L"data\\waterfall\\";
    static constexpr int kCatalogNameId = 5340;
    static constexpr float kLightFactor = 4.0f;
    // Sound effects closer than this share one sound (Scene::AddSoundEffectAt keeps the rule).
    static constexpr float kSoundSpacing = 240.0f;

    explicit Waterfall(const ObjectHandle& handle);
    Waterfall() : Waterfall(kNoHandle) {}
    ~Waterfall() override;

    static void InitDefaultProps();
    static PropList& DefaultProps();
    // Places the object from a tool's class default table: model row 13, elevation row 16 and
    // the lighting rows 28 to 34.
    static void SetupFromDefaults(Waterfall& object, const std::wstring& path, const Vec3& point, float elevation,
                                  const PropList& lighting);

    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void ListProperties(PropList& list) const override;
    void SetProperty(int id, const std::wstring& text) override { SetProperty(id, text, nullptr); }
    void GetProperty(int id, std::wstring& text) const override { GetProperty(id, text, nullptr); }
    void SetProperty(int id, const std::wstring& text, const PropUndoData* values) override;
    void GetProperty(int id, std::wstring& text, PropUndoData* values) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;

    void Draw() override;
    void Notify(int code) override;
    void Rebuild() override;
    void UpdateFrameLate() override;
    void OnRemoved() override;
    std::wstring GetDescription(int& nameId) const override;
    void IntersectRay(PickQuery& query) override;
    void StartWalkthrough() override { StartWalkthroughEffects(); }
    void StartWalkthroughEffects();
    void AddToMaterialList() override;
    WaterList* GetWaterList() override { return &water; }
    bool AttachPartObject(const std::wstring& name, const Vec3& position, const Mat4& matrix) override;
    // The model-part handler: sheet corners are kept, anything else is the accessory's.
    virtual bool HandleModelPart(const std::wstring& name, const Vec3& position, Part* part,
                                 const Mat4& matrix = kIdentityMatrix);
    // Builds the water of every sheet (and, for a fountain, of every nozzle).
    virtual void BuildWater();

    // The light colour of the current render: (0, 0, 0) while the light is off.
    void EvaluateLight(float out[3]) const;
    // The light's switch for a render at that hour.
    static bool LightOnAt(int onTime, float hour);

    std::vector<SheetCorners> partialSheets;
    std::vector<SheetCorners> sheets;
    SplashList splashes;
    WaterList water;
    bool waterNeeded = true;
    int OnTime = 0;
    uint32_t Color = 0xFFFFFFFFu;
    float Brightness = 100;
    float Temperature = 6500;
    int Effect = 0;
    float EffectSpeed = 100;
    float EffectOffset = 0;
    // Stands for the object while it lives, so an unchanged object rebuilds the same water.
    uint32_t seed;

protected:
    // The model row of the class's panel or default table.
    virtual Prop ModelRow(const std::wstring& value, int int2) const;
    // The old designs' sizing of a few models by their width alone.
    void ApplyOldDesignSize(const wchar_t* modelPath);
    bool ReadLighting(PersistStream& stream);
    void WriteLighting(PersistStream& stream);
};

// Makes one sheet from its corners; none when the corners make no sheet.
std::unique_ptr<WaterSheet> BuildWaterfallSheet(Waterfall& owner, SplashList& splashes, const Vec3& c0,
                                                const Vec3& c1, const Vec3& c2, const Vec3& c3, float flowScale);
// One column of a sheet, from the lip down. hits hold, per point, the surface hit on the way.
void TraceSheetColumn(std::vector<FallingWaterPoint>& path, std::vector<SplashPoint>& hits,
                      SplashPointList& splashPoints, Vec3 start, const Vec3& direction, float gravity, float spacing,
                      float u, float vStart, float maxReach, bool edge, float lipHeight, float cling, int rowLimit);

// The columns as a grid of columns x rows, index row * columns + column; a column shorter than
// the grid repeats its last point (at alpha 0 when fillTransparent).
std::vector<WaterVertex> WaterfallGrid(const std::vector<std::vector<FallingWaterPoint>>& columns, int rows,
                                       bool fillTransparent);

// Lends the program's generator to one build and gives it back on every way out.
class WaterfallRandomLoan
{
public:
    explicit WaterfallRandomLoan(uint32_t seed);
    ~WaterfallRandomLoan();
    WaterfallRandomLoan(const WaterfallRandomLoan&) = delete;
    WaterfallRandomLoan& operator=(const WaterfallRandomLoan&) = delete;

private:
    uint32_t m_saved;
};

class WaterfallPropDlg : public AccessoryPropDlg
{
public:
    int HelpTopic() const override
    {
        return IsDefaults() ? Waterfall::kHelpDefaults : Waterfall::kHelpSelection;
    }
    void Refresh() override;
};

class AddWaterfallTool : public AddAccessoryTool
{
public:
    static constexpr int kToolIndex = 58;
    static constexpr int kCommandId = 1539;

    AddWaterfallTool() : AddAccessoryTool(kToolIndex) {}
    int PromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void PlacePreview(const Vec3& point) override;

protected:
    explicit AddWaterfallTool(int index) : AddAccessoryTool(index) {}
    std::unique_ptr<PropDlg> NewDefaultsPanel() const override;
};
