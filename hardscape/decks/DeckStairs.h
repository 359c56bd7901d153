#pragma once

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/ResourceRef.h"
#include "core/Vec3d.h"
#include "hardscape/decks/Deck.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/ObjectMaterial.h"
#include "shape/Poly.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Model;
class PersistStream;
class PropList;
class SnapEngine;

// A flight of steps hanging on an edge of a deck. It has no outline of its own: it keeps its
// place on the deck by edge and fraction, takes the stretch of the deck's top outline under its
// width at every rebuild, and builds treads, risers, stringers, skirting and two railings down
// to the ground below that stretch.
class DeckStairs : public Object
{
    SODWICK_CONTROL_CLASS(DeckStairs, Object)
public:
    static constexpr int kVersion = 201;
    static constexpr uint32_t kUpdatePriority = 0x10000000;
    static constexpr int kTreadBase = 24;
    static constexpr int kRiserBase = 36;
    static constexpr int kStringerBase = 47;
    static constexpr uint32_t kTreadKind = 27;
    static constexpr uint32_t kRiserKind = 28;
    static constexpr uint32_t kStringerKind = 29;
    static constexpr float kNoDistance = 9999999.0f;
    static constexpr const wchar_t* kTexture = L"data\\deck_fence\\wood8.jpg";

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit DeckStairs(const ObjectHandle& handle);
    DeckStairs() : DeckStairs(kNoHandle) {}
    ~DeckStairs() override;

    // ---- Object ----
    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override { ListProperties(props); }
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void MarkChanged(uint32_t bits) override;
    void OnRemoved() override;
    void DrawShadow() override;
    void DrawPlanShadow(PlanShadows& shadows) override;
    void DrawGrassBlocker() override;
    uint32_t GetUpdatePriority() const override { return kUpdatePriority; }
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override { return GetTypeText(nameId); }
    std::wstring GetTypeText(int& nameId) const;
    Box3 GetBounds3D() const override;
    Mat4 GetTransform() const override { return transform; }
    void SetTransform(const Mat4& matrix) override;
    Vec3 GetPosition() const override { return hostPosition.position; }
    Vec3 GetCenter() const override { return hostPosition.position; }
    Vec3 GetMovePivot() const override { return hostPosition.position; }
    // The stairs follow their deck's edge: the move tool offers them none of its handles.
    bool AllowsMoveMode(int /*mode*/) const override { return false; }
    // Only the interactive view marks the stairs: while they are edited, highlighted or selected
    // (their deck is no host link of theirs).
    bool IsShownSelected(int renderPurpose) const;
    bool IsMarkedInPlan(int renderPurpose) const override { return IsShownSelected(renderPurpose); }
    Vec3d SnapPoint(const Vec3d& point, SnapEngine* engine) override { return ConstrainPoint(point, engine); }
    // The nearest point of the deck's edges, or the point itself without a deck.
    Vec3d ConstrainPoint(const Vec3d& point, SnapEngine* engine);
    void SnapMovedPosition(Vec3& out, const Vec3& proposed, SnapEngine* engine) override;
    void TransformShape(const Mat4& matrix) override;
    void OnHostMirrored() override { FlipSide(); }
    void IntersectRay(PickQuery& query) override;
    void GetModels(std::vector<Model*>& models) const override;
    unsigned GetItemCount() const override { return 1; }
    // Kept after a design is read only while the deck resolves.
    bool IsValid() const override { return GetHost() != nullptr; }
    void DetachFromHost() override { Detach(); }
    void ResolveLinks(const std::map<ObjectHandle, Control*>& created) override;
    void AddToMaterialList() override;

    // ---- DeckStairs ----
    void ListProperties(PropList& props) const;
    void ApplyDefaults(const PropList& defaults);
    Deck* GetHost() const;
    void Attach(const HostPosition& where);
    void Detach();
    // Detaches, then attaches to the edge of the candidate deck (every visible deck of the
    // design without a list) whose distance plus a hundredth of its elevation is smallest.
    void AttachToNearestDeck(const Vec3& point, SnapEngine* snap, float maxDist, const std::vector<Object*>* decks);
    void Mirror(const Mat4& matrix);
    void FlipSide();
    void ApplyMaterials();
    std::wstring GetTreadTexture() const;
    Model* GetModel() const;

    // The stretch of the closed ring under stairs of the width standing nearest the position:
    // the whole ring (closed) when the width reaches its length less 1, else the points from
    // one end to the other with the foot and both ends inserted. With flag lists the ring keeps
    // its inserted points, the lists follow them (a new point takes corner 1 and the railing
    // flag of the point before it), the earlier openings' indices move up past each insertion
    // and the opening (first end, second end) is appended.
    static bool ExtractTopEdge(std::vector<Vec3>& ring, float width, const Vec3& position, std::vector<Vec3>* topEdge,
                               std::vector<uint8_t>* railed, std::vector<uint8_t>* corners,
                               std::vector<int>* starts, std::vector<int>* ends);
    // The deck railing's use: the stairs' own width and position.
    void ExtractTopEdge(std::vector<Vec3>& ring, std::vector<uint8_t>& railed, std::vector<uint8_t>& corners,
                        std::vector<int>& starts, std::vector<int>& ends) const;

    HostPosition hostPosition{kNoHandle, {0, 0, 0}, 0, 0.0f};
    Mat4 transform = kIdentityMatrix;
    Mat4 buildInverse = kIdentityMatrix;
    float Width = 0.0f;
    float Rise = 0.0f;
    float Run = 0.0f;
    bool AutoHeight = false;
    float Height = 0.0f;
    bool LeftRailing = false;
    bool RightRailing = false;
    int TreadCount = 0;
    float ComputedHeight = 0.0f;
    Poly TopEdge;
    std::vector<Poly> TreadLines;
    bool Closed = false;
    bool TreadUseDeck = true;
    bool RiserUseDeck = true;
    bool StringerUseDeck = true;
    bool AddSkirting = false;
    bool HideGapLines = false;
    ObjectMaterial treadMaterial;
    ObjectMaterial riserMaterial;
    ObjectMaterial stringerMaterial;
    ObjectMaterial EffectiveTreadMaterial;
    bool RoundNosing = true;
    float RailingLength = 0.0f;
    float SkirtingArea = 0.0f;

private:
    uint32_t m_pendingMask = 0;
    ResourceRef StairsModel;
};

// The one full build of a flight: total height, tread count and step height, the run limited
// where the two sides would meet, then treads, risers, stringers, skirting and railings into the
// stairs' model.
class DeckStairsBuilder
{
public:
    DeckStairsBuilder(DeckStairs& stairs, Deck& deck);
    ~DeckStairsBuilder();
    DeckStairsBuilder(const DeckStairsBuilder&) = delete;
    DeckStairsBuilder& operator=(const DeckStairsBuilder&) = delete;

    void Build();
    float ComputeAutoHeight();
    void LimitRunAtCorners();
    void BuildSteps();
    float BuildRailing(const Vec3& foot, const Vec3& head, bool left);

    DeckStairs& stairs;
    Deck& deck;
    // The rise and run built with: the stairs' own, within what the panel allows.
    float rise = 7.0f;
    float run = 11.0f;
    float stepHeight = 0.0f;
    float totalRun = 0.0f;
    float cornerLimit = 9999999.0f;
    Part* treadPart = nullptr;
    Part* framePart = nullptr;
    Vec3 leftFoot{0, 0, 0}, leftHead{0, 0, 0};
    Vec3 rightFoot{0, 0, 0}, rightHead{0, 0, 0};
    // The top riser stands under the fascia, when the fascia leaves room for it.
    bool builtTopRiser = false;
    float topRiserHeight = 0.0f;

private:
    struct Buffers;
    std::unique_ptr<Buffers> m_buffers;
};

// The stairs the handle names, or none when it no longer resolves or names another class.
const DeckStairs* ResolveDeckStairs(const ObjectHandle& handle);
