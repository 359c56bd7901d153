#pragma once

// A waterfall whose model can also mark nozzles: spouts that throw a ring of streams, bells and
// trumpets of smooth water film, and bubblers that only stir the water below.
#include "core/Box3.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "water/features/Waterfall.h"

#include <memory>
#include <vector>

struct Nozzle
{
    Vec3 position;
    Box3 box;
    int kind; // 0 spout, 1 bell, 2 trump, 3 bubbler or gusher
};

// The ring a nozzle's water is spread around.
struct NozzleSizing
{
    float radius, spacing, circumference;
    int columns;
};
NozzleSizing SizeNozzle(const Box3& box);
// Rows of a bell or trump film; points a spout column may have in a model of that height.
int NozzleBellRows(const NozzleSizing& sizing);
int NozzleSpoutRowLimit(const NozzleSizing& sizing, float boxHeight);
// The steps of a spout's fall: -8 per step of spacing.
inline float NozzleSpoutGravity(const NozzleSizing& sizing) { return -8.0f * sizing.spacing; }

class Fountain : public Waterfall
{
    SODWICK_CONTROL_CLASS(Fountain, Waterfall)
public:
    static constexpr int kTypeNameId = 6449;
    static constexpr int kHelpDefaults = 844, kHelpSelection = 845;
    static constexpr int kVersion = 101;
    static constexpr const wchar_t* kDefaultModel = L"data\\fountain\\Fountain5.bfm";
    static constexpr const wchar_t* kModelFolder = L"data\\fountain\\";
    static constexpr int kCatalogNameId = 5315;

    explicit Fountain(const ObjectHandle& handle) : Waterfall(handle) {}
    Fountain() : Fountain(kNoHandle) {}
    ~Fountain() override = default;

    static void InitDefaultProps();
    static PropList& DefaultProps();

    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void ListProperties(PropList& list) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    std::wstring GetDescription(int& nameId) const override;
    void AddToMaterialList() override;
    bool HandleModelPart(const std::wstring& name, const Vec3& position, Part* part,
                         const Mat4& matrix = kIdentityMatrix) override;
    bool AttachPartObject(const std::wstring& name, const Vec3& position, const Mat4& matrix) override;
    void BuildWater() override;

    std::vector<Nozzle> nozzles;

protected:
    Prop ModelRow(const std::wstring& value, int int2) const override;
};

std::unique_ptr<WaterSheet> BuildNozzleWater(Fountain& owner, SplashList& splashes, const Vec3& position,
                                             const Box3& box, int kind);

class SplashPointList;
// One column of a bell (kind 1) or trump (kind 2) film, from the nozzle to its rim point's
// place at the bottom height; exactly rows points.
void BuildBellColumn(std::vector<FallingWaterPoint>& path, int kind, const Vec3& position, const Vec3& rim,
                     float bottom, float u, float vStart, int rows, Fountain& owner, SplashPointList& splashPoints);

class FountainPropDlg : public WaterfallPropDlg
{
public:
    int HelpTopic() const override { return IsDefaults() ? Fountain::kHelpDefaults : Fountain::kHelpSelection; }
};

class AddFountainTool : public AddWaterfallTool
{
public:
    static constexpr int kToolIndex = 59;
    static constexpr int kCommandId = 1512;

    AddFountainTool() : AddWaterfallTool(kToolIndex) {}
    int PromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;

protected:
    std::unique_ptr<PropDlg> NewDefaultsPanel() const override;
};
