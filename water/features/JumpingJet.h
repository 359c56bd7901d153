#pragma once

// A small nozzle set into the ground that shoots a solid arc of water in timed bursts: on for a
// while, off for a while, after an optional start delay, and optionally lit.
#include "catalog/Accessory.h"
#include "catalog/AccessoryPropDlg.h"
#include "catalog/AddAccessoryTool.h"
#include "objects/ControlClass.h"
#include "water/features/Water.h"
#include "water/features/WaterList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ModelMesh;

// Frees a jet's plan mesh with its geometry.
struct JetPlanMeshDelete
{
    void operator()(ModelMesh* mesh) const;
};

class JumpingJet : public Accessory
{
    SODWICK_CONTROL_CLASS(JumpingJet, Accessory)
public:
    static constexpr int kTypeNameId = 6455;
    static constexpr int kHelpDefaults = 846, kHelpSelection = 847;
    static constexpr const wchar_t* kModel = L"data\\jumpingjet\\jumping_jet.bfm";
    static constexpr float kMinFlowRate = 25.0f, kMaxFlowRate = 100.0f;

    explicit JumpingJet(const ObjectHandle& handle);
    JumpingJet() : JumpingJet(kNoHandle) {}
    ~JumpingJet() override;

    static void InitDefaultProps();
    static PropList& DefaultProps();

    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void ListProperties(PropList& list) const override;
    void SetProperty(int id, const std::wstring& text) override { SetProperty(id, text, nullptr); }
    void GetProperty(int id, std::wstring& text) const override { GetProperty(id, text, nullptr); }
    void SetProperty(int id, const std::wstring& text, const PropUndoData* values) override;
    void GetProperty(int id, std::wstring& text, PropUndoData* values) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    std::wstring GetDescription(int& nameId) const override;
    void AddToMaterialList() override { AddMaterialListRows(); }
    void AddMaterialListRows();
    // The scale tool sizes the flow, never the nozzle.
    Vec3 GetScale() const override { return GetScaleReference(); }
    Vec3 GetScaleReference() const { return {flowRate, flowRate, flowRate}; }
    void Scale(const Mat4& saved, const Vec3& pivot, const Vec3& start, const Vec3& startFactors,
               const Vec3& delta) override;

    // Places a new jet from the class defaults (the tool's preview and click).
    void InitFromDefaults(const Vec3& point);

    // ---- The arc ----
    // An effect marker of the model: its name without "fx_", where it sits and where it faces.
    struct Marker
    {
        std::wstring name;
        Vec3 position, direction;
    };
    void Rebuild() override;
    void UpdateFrame() override { FrameUpdate(); }
    void UpdateFrameLate() override { LateFrameUpdate(); }
    void Draw() override;
    void Notify(int code) override;
    void OnRemoved() override { ReleaseEffects(); }
    void ReleaseEffects();
    void FrameUpdate();
    void LateFrameUpdate();
    void BuildJet();
    // A ring of nine vertices a sample and eight quads between rings, with smooth normals.
    void BuildTube(const std::vector<Vec3>& path, float radius, std::vector<WaterVertex>& vertices,
                   std::vector<uint32_t>& indices);
    void Animate();
    // The plan's picture of the tube: its vertices and triangles, drawn white from above.
    void BuildPlanMesh(const std::vector<uint32_t>& indices);

    std::vector<Marker> markers;
    std::vector<Vec3> path;
    std::vector<uint8_t> waterFront;
    std::vector<WaterVertex> jetVertices;
    std::vector<uint32_t> jetIndices;
    float lastStepTime = 0.0f;
    bool landed = false;
    Vec3 landing{0, 0, 0};
    // The spray where the arc lands, while it is a particle emitter of the design.
    ObjectHandle splashHandle = kNoHandle;
    std::unique_ptr<ModelMesh, JetPlanMeshDelete> planMesh;

    float flowRate = 50.0f;
    float splashSize = 50.0f;
    float travelTime = 0.0f;
    int32_t pathSamples = 0;
    bool on = false;
    float onTime = 0.0f, offTime = 0.0f, startDelay = 0.0f;
    float periodStart = 0.0f, startTime = 0.0f;
    bool needsReaim = true;
    float lastRippleTime = 0.0f;
    int32_t lightOnTime = 0;
    uint32_t color = 0xFFFFFFFFu;
    float brightness = 100.0f;
    float temperature = 6500.0f;
    int32_t effect = 0;
    float effectSpeed = 100.0f;
    float effectOffset = 0.0f;
};

class JumpingJetPropDlg : public AccessoryPropDlg
{
public:
    int HelpTopic() const override { return GetHelpTopic(); }
    int GetHelpTopic() const { return IsDefaults() ? JumpingJet::kHelpDefaults : JumpingJet::kHelpSelection; }
    void Refresh() override;
};

// Places jumping jets: the preview takes the class defaults at every move, so the nozzle, its
// angle and its timing follow the defaults panel; a click adds it.
class AddJumpingJetTool : public AddAccessoryTool
{
public:
    static constexpr int kToolIndex = 60;
    static constexpr int kCommandId = 1516;

    AddJumpingJetTool() : AddAccessoryTool(kToolIndex) {}
    int PromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void PlacePreview(const Vec3& point) override;

protected:
    std::unique_ptr<PropDlg> NewDefaultsPanel() const override;
};
