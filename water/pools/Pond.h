#pragma once

#include "core/ResourceRef.h"
#include "hardscape/regions/Region.h"
#include "objects/ControlClass.h"
#include "objects/ObjectMaterial.h"
#include "water/features/SplashList.h"
#include "water/features/WaterList.h"

#include <memory>
#include <string>
#include <vector>

class Model;
class OutlineBsp;
class PersistStream;
class PondFish;
// The pond's fish during a walkthrough, as the pond calls the wildlife's school.
using FishSchool = PondFish;
class PropList;
struct PickQuery;

// A garden pond: a region whose terrain effect digs a basin (its depth is a negative topology
// height), with one still or rippling water surface at a share of the basin's depth, rocks along
// chosen edges of its outline and shore splashes where its water meets them.
class Pond : public Region
{
    SODWICK_CONTROL_CLASS(Pond, Region)
public:
    static constexpr uint32_t kUpdatePriority = 0x05000000;
    static constexpr int kFileVersion = 103;
    static constexpr int kRockBase = 81;
    // The picture its rocks start with (the fill's and the folders are those of every rock shore).
    static constexpr const wchar_t* kRockTexture = L"data\\rock\\rock36.jpg";
    static constexpr int kRockMeshKind = 44;
    static constexpr int kNameId = 6470;
    static constexpr int kEditRockBorder = 5;
    // What a build takes of the stored values: the rows' ranges.
    static constexpr float kMinRockSize = 3.0f, kMaxRockSize = 60.0f;
    static constexpr float kMaxWaterLevel = 100.0f;
    static constexpr int kMaxWaterEffect = 5;

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit Pond(const ObjectHandle& handle);
    Pond() : Pond(kNoHandle) {}
    ~Pond() override;

    // ---- Object ----
    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override { ListProperties(props); }
    void ListProperties(PropList& rows) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    // The terrain update's run of changed modifiers: the ground along the rim is the ground the
    // basin is dug into, so the water is built here.
    void PrepareTerrainRun() override { UpdateTerrainEffect(); }
    void UpdateFrame() override;
    void DrawShadow() override;
    void DrawWaterMask() override;
    bool HasWaterMask() const override;
    void DrawGrassBlocker() override;
    void DrawSnowBlocker() override;
    WaterList* GetWaterList() override { return &water; }
    WaterList* GetWaterElements() const override { return const_cast<WaterList*>(&water); }
    void SetUpdatePriority(uint32_t) override {}
    void BuildBorder(bool) override {}
    bool IsPickable(const PickQuery& query) const override { return AcceptsPick(query); }
    void IntersectRay(PickQuery& query) override;
    std::wstring GetDescription(int& nameId) const override { return GetTypeLabel(nameId); }
    void TakeShape(const Shape& shape, int classId) override { AssignShape(shape, classId, nullptr); }
    void StartWalkthrough() override { OnWalkthroughStart(); }
    void StopWalkthrough() override { OnWalkthroughStop(); }
    void AddToMaterialList() override;
    void GetModels(std::vector<Model*>& models) const override;
    // The photo scene takes what the design export takes, with the water as it lies.
    void ContributeToZezavScene(ZezavSceneParts& scene) const override;

    // ---- Pond ----
    bool AcceptsPick(const PickQuery& query) const;
    std::wstring GetTypeLabel(int& nameId) const;
    void UpdateTerrainEffect();
    void OnWalkthroughStart();
    void OnWalkthroughStop();
    void AssignShape(const Shape& shape, int sourceClassId, const PropList* table);
    void InitFromTool(const std::vector<Vec3>& points, const std::vector<int>& pointTypes, const PropList& table);
    void BuildWater();
    // What a design export takes of the pond: the rocks, the ground inside the outline and a
    // cut-out of the outline from 3600 in below the ground up to it (the cut-out is the caller's).
    void CollectExportItems(std::vector<Model*>& models, std::vector<std::unique_ptr<OutlineBsp>>& cutOuts) const;
    Model* GetRockModel() const;

    // The values a build uses: the stored ones within the rows' ranges, a defaults' value for
    // what is not finite.
    float DepthInUse() const;
    float WaterLevelInUse() const;
    float RockSizeInUse() const;
    int WaterEffectInUse() const;
    // The plan area of the sampled outline and depth x area x 0.75.
    float PlanArea() const;
    float Perimeter() const;
    float Volume() const { return DepthInUse() * PlanArea() * 0.75f; }

    WaterList water;
    bool rockBorder = true;
    ResourceRef rockModel;
    float rockSize = 18.0f;
    bool rockSmooth = false;
    ObjectMaterial rockMaterial;
    float rockLength = 0;
    float rockVolume = 0;
    float waterLevel = 90.0f;
    int waterEffect = 2;
    bool addSteam = false;
    bool addFish = true;
    float waterHeight = 0;
    bool splashPending = false;
    WaterSplashList splashes;
    // The fish school, only while the walkthrough runs.
    std::unique_ptr<FishSchool> fish;
};
