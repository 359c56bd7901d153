#pragma once

#include "core/ResourceRef.h"
#include "hardscape/walls/FenceGate.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "hardscape/walls/GatedFence.h"

#include <memory>
#include <string>
#include <vector>

class Model;
class PersistStream;
class PropList;
class Texture;
class SnapEngine;
struct HostLink;

// The board fence: posts, rails, boards and post caps from a style along a polyline on the
// ground, optionally stepped, with openings for the gates it hosts.
class Fence : public GatedFence<Fence, FenceGate>
{
    SODWICK_CONTROL_CLASS(Fence, Object)
public:
    // The fence's plan line, under its selection marks: dark wood brown (red in the low byte),
    // as wide in pixels as the selection outline (twice that under it).
    static constexpr uint32_t kPlanLineColour = 0xFF2F4A66;
    static constexpr float kPlanLineWidth = 4.0f;
    // The selection outline's band, in pixels, and the plain picture the selected line is drawn
    // with beneath it.
    static constexpr float kSelectionDashWidth = 4.0f;
    static constexpr const char* kPlanBandPicture = "data\\default\\default_white.dds";
    static constexpr uint32_t kUpdatePriority = 0x13000000;
    static constexpr float kMaxElevation = 3600.0f;
    static constexpr const wchar_t* kDefaultStyle = L"data\\deck_fence\\fence_style\\fence style3.sty";
    static constexpr const wchar_t* kStyleFolder = L"data\\deck_fence\\fence_style\\";
    static constexpr const wchar_t* kDefaultStyleTexture = L"data\\deck_fence\\wood11.jpg";
    static constexpr const wchar_t* kDefaultTexture = L"data\\default\\default_white.dds";
    static constexpr const wchar_t* kCustomStyleFolder = L"deck_fence\\fence_style\\Custom\\";

    static void InitDefaultProps();

    explicit Fence(const ObjectHandle& handle);
    Fence() : Fence(kNoHandle) {}
    ~Fence() override;

    // ---- Object ----
    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value) const override;
    // The style row (13) carries the style block as its one blob, so that undoing a style change
    // brings back a customised style.
    void SetProperty(int id, const std::wstring& value, const std::vector<std::wstring>* blobs);
    void GetProperty(int id, std::wstring& value, std::vector<std::wstring>& blobs) const;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    uint32_t GetUpdatePriority() const override { return kUpdatePriority; }
    std::wstring GetDescription(int& nameId) const override;
    int GetChangeReach() const override { return IsAbsoluteElevation() ? 0 : 2; }
    bool CanRoundCorners() const override { return false; }
    Box3 GetBounds3D() const override;
    // The screen rectangle of the built fence in the view being drawn, posts and caps included;
    // the line's before a build or outside a render.
    Rect2 GetViewRect() const override;
    bool CanChangeElevation() const override { return true; }
    void TransformShape(const Mat4& matrix) override;
    void TakeShape(const Shape& shape, int classId) override { InitFromShape(shape, classId, nullptr); }
    void AddToMaterialList() override;
    // The fence counts for the conversion to a custom model and the model wizard.
    unsigned GetItemCount() const override { return 1; }

    // ---- Making ----
    // A new fence through the points with the class defaults' style and options.
    void InitFromPoints(const std::vector<Vec3>& points);
    // From a ready shape: its first curve, opened, of Line points; with a defaults list, the
    // style and options of that list.
    void InitFromShape(const Shape& shape, int value, const PropList* defaults);

    // ---- Styles ----
    void WriteStyleProps(PersistStream& stream) const;
    bool ReadStyleProps(PersistStream& stream, bool applyTexture);
    // Reads the file named by Style; false (values unchanged, an error box) when it cannot.
    bool LoadStyleFile(bool applyTexture);
    // The panel's "Save Style...": asks for a file in the user's custom style folder.
    void SaveStyle();
    // Writes the style file; false (nothing replaced, Style unchanged) when any write fails.
    bool WriteStyleFile(const std::wstring& path) const;

    // ---- Gates ----
    bool GetGateMatrix(Mat4& matrix, HostLink& link, float gateWidth) const;

    // ---- Building ----
    void Build();
    // The cap model for CapStyle: none below 1, else that entry of the post-cap list.
    Model* CapModel() const;
    Texture* GetTexture() const;
    Model* GetFenceModel() const;
    Model* GetPickModel() const;

    float PostHeight = 72.0f;
    float Elevation = 0.0f;
    float BaseHeight = 0.0f;
    float BoardWidth = 6.0f;
    float BoardHeight = 72.0f;
    float BoardSpacing = 1.0f;
    float BoardOffset = 0.0f;
    float PostSpacing = 96.0f;
    float RailOffset = 8.0f;
    bool Stepped = false;
    int RailStyle = 0;
    int BoardStyle = 0;
    int CapStyle = 0;
    bool SwitchSides = false;
    bool ShadowBox = false;
    int NumRails = 2;
    std::wstring Style;
    std::wstring StyleTexture = kDefaultStyleTexture;
    std::wstring TextureName = kDefaultTexture;
    float FenceLength = 0.0f;

private:
    void SetTexture(const std::wstring& path);
    // Whether the last build made anything to show.
    bool IsBuilt() const;
    // Brings every style value into the range of its property row.
    void ClampStyleValues();

    ResourceRef FenceModel;
    // The pick surface (and its model) is made on the first pick, not with every build: a design
    // of thousands of fences opens without making one for each. What it is made from is kept
    // here meanwhile.
    mutable ResourceRef PickModel;
    mutable std::vector<Vec3> m_pickBases;
    mutable std::vector<float> m_pickHeights;
    mutable std::vector<int> m_pickGaps;
    mutable bool m_pickPending = false;
    ResourceRef m_texture;
    ResourceRef m_boardModel, m_capModel, m_postModel, m_railModel;

public:
    // Held once by the family's base; this class answers to the same names.
    using GatedFence<Fence, FenceGate>::AddGate;
    using GatedFence<Fence, FenceGate>::RemoveGate;
    using GatedFence<Fence, FenceGate>::UpdateGates;
};

// The distance from the point to the nearest point of the fence line; fills the link (the
// fence, the segment's first point id, the fraction along it) and the nearest point. With a
// snap engine the point is snapped first and the nearest segment found again in plan.
float FindFencePoint(const Fence& fence, const Vec3& point, HostLink* link, SnapEngine* engine, Vec3* nearest);
// Both fence kinds' search along the first curve's control polyline, for the fence's handle.
float FindFenceLinePoint(const Object& fence, const Vec3& point, HostLink* link, SnapEngine* engine, Vec3* nearest);
// The nearest place on the fence's control polyline to the point in plan, heights aside: the
// fence's handle, the segment's first point id and the fraction along it; false for no line.
bool FindFencePlanLink(const Object& fence, const Vec3& point, HostLink& link);
// Both fence kinds' moves: a vertical move sets the elevation (snapped to 0 within 6 inches,
// never below 0 without absolute elevation), any other the line's placement.
void TranslateFenceLine(Object& fence, float& elevation, const Mat4& reference, const Vec3& pivot, const Vec3& offset,
                        bool heightOnly, bool snap);
// The line objects' drawing: their model in every view, the line in the plan while it is
// selected, highlighted or edited (its points in the edit-points mode).
// The outline pick of pick mode 1 for a fence, except inside the plan bounds of a gate it hosts:
// the outline pick scores how near the ray passes the line, and a gate stands on the line.
void PickFenceOutlineBesideGates(Object& fence, const Shape& outline, PickQuery& query);
// The same for any outline with objects standing on it (a deck's stairs): where one of them
// takes the ray, the outline leaves the click to it.
void PickOutlineBesideHosted(Object& owner, const Shape& outline, PickQuery& query,
                             const std::vector<Object*>& hosted);
// A gate's pick: in the plan a point pick within the pick radius of the gate's rectangle on the
// screen takes it; otherwise, as everywhere else, the model's (its bounds for a point pick of an
// unlocked gate, its parts for every other).
void PickHostedGate(Object& gate, Model* model, PickQuery& query);
void DrawLineObject(Object& object, Model* model, const Shape& shape);
// The move pivot of a fence: the middle of its bounds in plan, at its elevation.
Vec3 FenceMovePivot(const Box3& bounds, float elevation);
