/*
 * Keeps a flight of steps tied to one edge of a deck and turns that tie into geometry, drawing,
 * properties and saved keys. The shared state is hostPosition, which holds the deck's handle, the
 * edge id, the fraction along the edge and a plan position; attaching, moving, flipping and
 * loading write it. Rebuild reads it back, cuts the stretch of the deck's outline that the flight
 * takes, lets DeckStairsBuilder fill the model and then gives the meshes their materials. A change
 * normally travels on to the deck through MarkChanged, and the deck also calls in here to open its
 * railing where the flight stands. The numeric property ids must agree between the default table,
 * ApplyDefaults, ListProperties, SetProperty and GetProperty.
 */
#include "hardscape/decks/DeckStairs.h"

#include "core/GeomTests.h"
#include "core/Polyline.h"
#include "core/PolylineEdit.h"
#include "core/Rect2.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "core/Vec3d.h"
#include "document/PersistStream.h"
#include "hardscape/decks/DeckStairsPropDlg.h"
#include "objects/DesignHost.h"
#include "objects/ObjectListOwner.h"
#include "objects/PersistValues.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/TextureDisplayName.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

enum StairsRowType { kStairsRowTitle = 0, kStairsRowGroup = 1, kStairsRowTexture = 5, kStairsRowCheck = 12 };
constexpr int kLengthUnits = 1;
constexpr int kTypeText = 6441; // "Deck Stairs"
constexpr const wchar_t* kStairsFolders = L"#material,data\\deck_fence\\,data\\washes\\,data\\hatch\\";
constexpr uint32_t kTopEdgeColour = 0xFF1E1E64;

std::wstring Words(int id) { return StringTable::Text(uint32_t(id)); }

// Reads the leading number and ignores what follows it, so "36 in" gives 36 and text without a
// number gives 0. "inf" and "nan" are accepted by wcstof, hence the finite test.
float NumberOf(const std::wstring& text)
{
    const float v = std::wcstof(text.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0f;
}

// Text that holds no number, zero or a negative number counts as off; "2" counts as on.
bool FlagOf(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10) > 0; }

std::wstring DecimalText(float v)
{
    // The largest float prints 39 digits, a point and six decimals, so with sign and terminator it
    // still fits in 64 characters.
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}

void SetUpStairsMaterial(ObjectMaterial& m, int base, int labelId)
{
    m.baseId = base;
    m.texture = DeckStairs::kTexture;
    m.folderList = kStairsFolders;
    m.label = Words(labelId);
    m.browserTitle = Words(5309);
    m.classId = DeckStairs::kClassId;
    m.materialKind = 2;
    m.SetFromText(m.texture);
    m.UpdateUVTransform();
}

Prop Check(int id, bool on, int labelId) { return Prop(id, on ? L"1" : L"0", kStairsRowCheck, Words(labelId), {}, L"0", 0, 0); }

Prop Group(int id, int labelId, const wchar_t* open)
{
    return Prop(id, Words(labelId), kStairsRowGroup, open, DeckStairs::kClassName, {}, 0, 0);
}

// The 12 is also the floor that Rebuild and the railing's ExtractTopEdge apply to Width; the three
// places must stay in step.
Prop WidthRow(float v) { return Prop::MakeFloat(13, kLengthUnits, v, 0, 12, 24000, Words(6390), 12, 1200); }
Prop RiseRow(float v) { return Prop::MakeFloat(14, kLengthUnits, v, 1, 4, 36, Words(6357)); }
Prop RunRow(float v) { return Prop::MakeFloat(15, kLengthUnits, v, 1, 4, 36, Words(6366)); }
Prop HeightRow(float v) { return Prop::MakeFloat(17, kLengthUnits, v, 0, 6, 600, Words(6389), 4, 360); }

Prop TextureRow(int id, int labelId)
{
    return Prop(id, DeckStairs::kTexture, kStairsRowTexture, Words(labelId), kStairsFolders, Words(5309),
                DeckStairs::kClassId, 2);
}

} // namespace

// ---- Class table ----

PropList& DeckStairs::DefaultProps()
{
    // Built at the first call and shared by all callers afterwards; it stays empty until
    // InitDefaultProps fills it.
    static PropList table;
    return table;
}

void DeckStairs::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table marks the work as done, so a repeated call neither resets nor registers the
    // rows again.
    if (!table.empty())
        return;
    table.Set(Prop(11, FormatWithText(Words(6438), Words(kTypeText)), kStairsRowTitle, {}, {}, {}, 0, 0));
    Object::InitDefaultProps();
    // The base class's rows come in without their title, since the table already has the title set
    // just before.
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kStairsRowTitle)
            table.Set(row);
    table.Set(Group(12, 6229, L"1"));
    table.Set(WidthRow(36));
    table.Set(RiseRow(7));
    table.Set(RunRow(11));
    table.Set(Check(16, true, 6249));
    table.Set(HeightRow(36));
    table.Set(Check(18, true, 6309));
    table.Set(Check(19, true, 6356));
    table.Set(Check(20, true, 8398));
    table.Set(Check(21, true, 8581));
    table.Set(Group(22, 8577, L"0"));
    table.Set(Check(23, true, 8382));
    table.Set(TextureRow(kTreadBase, 8383));
    table.Set(Check(33, false, 8580));
    table.Set(Group(34, 6227, L"0"));
    table.Set(Check(35, true, 8382));
    table.Set(TextureRow(kRiserBase, 8384));
    table.Set(Group(45, 6227, L"0"));
    table.Set(Check(46, true, 8382));
    table.Set(TextureRow(kStringerBase, 8385));
    RegisterDefaultProps(kClassId, table);
}

// ---- Life ----

DeckStairs::DeckStairs(const ObjectHandle& handle) : Object(handle)
{
    SetStateBits(0x105006, true);
    SetUpStairsMaterial(treadMaterial, kTreadBase, 8383);
    SetUpStairsMaterial(riserMaterial, kRiserBase, 8384);
    SetUpStairsMaterial(stringerMaterial, kStringerBase, 8385);
    // The effective material is a working copy whose picture Rebuild chooses. It takes no part in
    // property calls, saving or loading; those go to the three materials set up above.
    EffectiveTreadMaterial = treadMaterial;
    EffectiveTreadMaterial.baseId = 0;
    StairsModel.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(L"deckstairs")));
}

DeckStairs::~DeckStairs()
{
    // The deck has to be told before the host position is cleared, because GetHost finds it
    // through that position.
    if (Deck* deck = GetHost())
        deck->DetachStairs(this);
    hostPosition = HostPosition{kNoHandle, {0, 0, 0}, 0, 0.0f};
}

Model* DeckStairs::GetModel() const { return static_cast<Model*>(StairsModel.Get()); }

// Overwrites each field listed here, even when the list lacks its id: a missing number becomes 0
// and a missing flag becomes off. A partial list therefore resets the rest instead of leaving it
// as it was.
void DeckStairs::ApplyDefaults(const PropList& defaults)
{
    auto number = [&](int id) { return defaults.Find(id) ? NumberOf(defaults.ValueOf(id)) : 0.0f; };
    auto flag = [&](int id) { return defaults.Find(id) && FlagOf(defaults.ValueOf(id)); };
    Width = number(13);
    Rise = number(14);
    Run = number(15);
    AutoHeight = flag(16);
    Height = number(17);
    LeftRailing = flag(18);
    RightRailing = flag(19);
    TreadUseDeck = flag(23);
    RiserUseDeck = flag(35);
    StringerUseDeck = flag(46);
    AddSkirting = flag(20);
    HideGapLines = flag(33);
    RoundNosing = flag(21);
    treadMaterial.ApplyProps(defaults);
    riserMaterial.ApplyProps(defaults);
    stringerMaterial.ApplyProps(defaults);
}

// ---- Host ----

Deck* DeckStairs::GetHost() const
{
    // The handle is resolved at every call instead of keeping a pointer, so a deck that has gone
    // away yields null. The class test must come before the cast.
    Object* o = Object::FromHandle(hostPosition.host);
    // A deck deleted from the design (kept for its undo) hosts nothing.
    return o && o->IsKindOf(Deck::kClassId) && !o->HasState(StateRemoved) ? static_cast<Deck*>(o) : nullptr;
}

// Also clears the position, so a caller that still needs the old place must copy it first. No
// change is marked here.
void DeckStairs::Detach()
{
    if (Deck* deck = GetHost())
        deck->DetachStairs(this);
    hostPosition = HostPosition{kNoHandle, {0, 0, 0}, 0, 0.0f};
}

void DeckStairs::Attach(const HostPosition& where)
{
    // The old deck and position are read before Detach wipes them; they decide at the end whether
    // anything really changed.
    Deck* before = GetHost();
    const Vec3 oldPos = hostPosition.position;
    Object* o = Object::FromHandle(where.host);
    // Tested before Detach, so a handle that names no usable deck leaves the present attachment as
    // it is.
    if (!o || !o->IsKindOf(Deck::kClassId) || o->HasState(StateRemoved))
        return;
    auto* deck = static_cast<Deck*>(o);
    // The argument may be a reference to hostPosition itself, which Detach resets, so the place is
    // copied first.
    const HostPosition copy = where;
    Detach();
    hostPosition = copy;
    deck->AttachStairs(this);
    const Vec3 d = hostPosition.position - oldPos;
    // Attaching again to the same deck at the same place, as Rebuild does for stairs not yet
    // built, ends here without marking a change.
    if (deck == before && std::fabs(d.x) < 1e-5f && std::fabs(d.y) < 1e-5f && std::fabs(d.z) < 1e-5f)
        return;
    MarkChanged(1);
}

void DeckStairs::AttachToNearestDeck(const Vec3& point, SnapEngine* snap, float maxDist,
                                     const std::vector<Object*>* decks)
{
    // The point may be the stairs' own position, which detaching clears.
    const Vec3 at = point;
    // Happens before the search, so when no candidate wins the stairs end up without a deck and
    // with their position at the origin.
    Detach();
    std::vector<Object*> candidates;
    // A list given by the caller is not filtered for hidden decks; the search through the design
    // leaves those out.
    if (decks) {
        candidates = *decks;
    } else if (const ObjectListOwner* design = ListOwner()) {
        for (Object* o : design->Objects())
            if (o->IsKindOf(Deck::kClassId) && !o->HasState(StateHidden))
                candidates.push_back(o);
    }
    float best = maxDist;
    HostPosition kept;
    bool found = false;
    for (Object* o : candidates) {
        if (!o || !o->IsKindOf(Deck::kClassId))
            continue;
        auto* deck = static_cast<Deck*>(o);
        // A deck just read has not been built yet: its outline is there to measure against.
        if (deck->TopOutline.points.empty())
            deck->BuildTopOutline();
        HostPosition where;
        const float d = Deck::AttachToNearestEdge(*deck, at, &where, snap, nullptr);
        // Written as a negated comparison so that a distance that is not a number is refused too.
        if (!(d < kNoDistance))
            continue;
        // The elevation term favours the lower of two decks about equally near. A deck 10 away at
        // elevation 96 scores 10.96, one 10.5 away at elevation 24 scores 10.74, and the second
        // wins. maxDist is compared with this score, not with the bare distance, and on a tie the
        // earlier candidate stays.
        const float score = d + 0.01f * (std::isfinite(deck->Elevation) ? deck->Elevation : 0.0f);
        if (score < best) {
            best = score;
            kept = where;
            found = true;
        }
    }
    if (found)
        Attach(kept);
}

// Answers a mirrored deck: what was a quarter along the edge is now three quarters along it, so a
// fraction of 0.25 becomes 0.75, and the railings change sides with it.
void DeckStairs::FlipSide()
{
    std::swap(LeftRailing, RightRailing);
    hostPosition.distance = 1.0f - hostPosition.distance;
    MarkChanged(1);
}

void DeckStairs::Mirror(const Mat4& matrix)
{
    std::swap(LeftRailing, RightRailing);
    Mat4 m = transform;
    // The stairs' transform is a bare translation, so the product carries the moved position that
    // SetTransform reads from elements 12 and 14.
    Mat4Multiply(m, matrix);
    SetTransform(m);
}

void DeckStairs::TransformShape(const Mat4& matrix)
{
    // Only a mirror turns the flight over; a move or a turn keeps its sides.
    if (Mat4IsMirrored(matrix)) {
        Mirror(matrix);
        return;
    }
    Mat4 m = transform;
    Mat4Multiply(m, matrix);
    SetTransform(m);
}

// Takes only the plan position from the matrix: height and turn are dropped, because the deck's
// edge decides how the flight stands. With a deck at rest the position is then pulled back onto
// that deck's edge.
void DeckStairs::SetTransform(const Mat4& matrix)
{
    // Only the two elements used for the position are tested; if either is not finite, nothing is
    // changed.
    if (!std::isfinite(matrix.m[12]) || !std::isfinite(matrix.m[14]))
        return;
    hostPosition.position = {matrix.m[12], 0.0f, matrix.m[14]};
    Deck* deck = GetHost();
    if (deck && deck->IsEditing()) {
        // Dragged with its deck: the model follows by matrix until the deck is built again.
        if (Model* model = GetModel(); model && model->Root()) {
            // The model's geometry stands where it was built, so the build transform is undone
            // before the new one is applied. Built at x = 100 and dragged to x = 130, the root
            // gets a shift of 30.
            Mat4 root = buildInverse;
            Mat4Multiply(root, matrix);
            bool differs = false;
            for (int i = 0; i < 16; ++i)
                differs = differs || std::fabs(root.m[i] - model->Root()->local.m[i]) > 1e-5f;
            if (differs) {
                model->Root()->local = root;
                // The root matrix was written directly, so the model has to be told that its
                // derived matrices and bounds no longer match.
                model->flags |= Model::MatricesStale | Model::BoundsStale;
            }
        }
    }
    transform = kIdentityMatrix;
    transform.m[12] = hostPosition.position.x;
    transform.m[14] = hostPosition.position.z;
    if (deck && !deck->IsEditing()) {
        // A move slides the stairs along their own deck; they never jump to another one.
        const std::vector<Object*> own{deck};
        // The deck is passed in a list because AttachToNearestDeck detaches first, after which
        // GetHost would find none. With kNoDistance as the limit, a far move still ends on this
        // deck.
        AttachToNearestDeck(hostPosition.position, nullptr, kNoDistance, &own);
    }
}

Vec3d DeckStairs::ConstrainPoint(const Vec3d& point, SnapEngine* engine)
{
    Deck* deck = GetHost();
    const Vec3 p{float(point.x), float(point.y), float(point.z)};
    Vec3 on{};
    // Asks only for the nearest point on the edge; no host position is requested, so snapping does
    // not move the attachment.
    if (deck && Deck::AttachToNearestEdge(*deck, p, nullptr, engine, &on) < kNoDistance)
        return {on.x, on.y, on.z};
    return point;
}

void DeckStairs::SnapMovedPosition(Vec3& out, const Vec3& proposed, SnapEngine* engine)
{
    const Vec3d snapped = SnapPoint({proposed.x, proposed.y, proposed.z}, engine);
    out = {float(snapped.x), float(snapped.y), float(snapped.z)};
}

void DeckStairs::MarkChanged(uint32_t bits)
{
    Object::MarkChanged(bits);
    // A change the deck caused does not go back to the deck: the exchange ends after one round.
    if (bits != 2 && !IsEditing())
        if (Deck* deck = GetHost())
            deck->MarkChanged(1);
}

void DeckStairs::OnRemoved()
{
    // The host position stays: an undo that brings the stairs back finds their deck again.
    if (Deck* deck = GetHost())
        deck->DetachStairs(this);
    Object::OnRemoved();
}

void DeckStairs::ResolveLinks(const std::map<ObjectHandle, Control*>& created)
{
    Object::ResolveLinks(created);
    if (!GetHost())
        AttachToNearestDeck(hostPosition.position, nullptr, kNoDistance, nullptr);
}

// ---- Top edge ----

bool DeckStairs::ExtractTopEdge(std::vector<Vec3>& ring, float width, const Vec3& position, std::vector<Vec3>* topEdge,
                                std::vector<uint8_t>* railed, std::vector<uint8_t>* corners, std::vector<int>* starts,
                                std::vector<int>* ends)
{
    const size_t n0 = ring.size();
    // Too few points make no edge; the output lists are left as they came.
    if (n0 < 2)
        return false;
    // The length includes the closing segment from the last point back to the first.
    const float L = PolylineLength(ring.data(), int(n0), true);
    // A width that passes this test leaves at least 1 of the ring uncovered, so the two ends found
    // below cannot meet or cross. The negated form also sends a width that is not a number to the
    // whole-ring case.
    if (!(width <= L - 1.0f)) {
        if (topEdge)
            *topEdge = ring;
        // The opening covers the whole ring, so no stretch keeps a railing; the opening recorded
        // below runs from the first to the last point.
        if (railed)
            std::fill(railed->begin(), railed->end(), 0);
        if (corners)
            std::fill(corners->begin(), corners->end(), 0);
        if (starts && ends) {
            starts->push_back(0);
            ends->push_back(int(n0) - 1);
        }
        return true;
    }
    // On a square A B C D with sides of 100, a foot F in the middle of AB and a width of 36, the
    // ring becomes A F B C D, then A E1 F B C D, then A E1 F E2 B C D. The ends lie at indices 1
    // and 3, each 18 from the foot, and the top edge is E1 F E2.
    const float h = width * 0.5f;
    auto insert = [&](size_t at, const Vec3& p) {
        ring.insert(ring.begin() + long(at), p);
        // The ring has already grown by one here, so the flag lists are expected to be one
        // shorter. Lists that did not run parallel to the ring are left untouched.
        if (railed && corners && railed->size() + 1 == ring.size() && corners->size() + 1 == ring.size()) {
            const uint8_t before = at > 0 ? (*railed)[at - 1] : railed->empty() ? 0 : railed->back();
            railed->insert(railed->begin() + long(at), before);
            corners->insert(corners->begin() + long(at), 1);
        }
        // An earlier opening must keep naming the same points: (2, 5) becomes (2, 6) after an
        // insertion at 4. The two lists are walked by one index and so must have equal length.
        if (starts && ends)
            for (size_t k = 0; k < starts->size(); ++k) {
                if ((*starts)[k] >= int(at))
                    ++(*starts)[k];
                if ((*ends)[k] >= int(at))
                    ++(*ends)[k];
            }
    };
    // The foot: the ring's nearest point, at the ring's height.
    Vec3 probe{position.x, ring[0].y, position.z};
    Vec3 foot{};
    int segment = 0;
    ClosestPointOnPolyline(foot, probe, ring, true, nullptr, &segment, nullptr, false);
    // Segment k runs from point k to point k + 1, so the foot goes in at k + 1. On the closing
    // segment of a four-point ring, k is 3 and the foot is appended at index 4.
    size_t f = size_t(std::clamp(segment, 0, int(ring.size()) - 1)) + 1;
    insert(f, foot);
    // Backwards from the foot to the first end.
    size_t n = ring.size();
    size_t cur = f;
    float walked = 0.0f;
    size_t firstEnd = f;
    for (size_t step = 0; step < n; ++step) {
        const size_t prev = (cur + n - 1) % n;
        const float l = Length(ring[prev] - ring[cur]);
        if (walked + l >= h) {
            // The fraction of this segment still to go. With half the width at 18 and a first
            // segment of 10, the end lies 8 into the next one; if that is 20 long, t is 0.4. The
            // floor on the length prevents a division by zero.
            const float t = (h - walked) / std::max(l, 1e-5f);
            const Vec3 p = ring[cur] + (ring[prev] - ring[cur]) * t;
            // Inserted after prev, before cur.
            const size_t at = prev + 1;
            insert(at, p);
            firstEnd = at;
            // An insertion at or before the foot moves the foot up by one; the forward walk starts
            // from f and would otherwise start from the wrong point.
            if (at <= f)
                ++f;
            break;
        }
        walked += l;
        cur = prev;
    }
    // Forwards from the foot to the second end.
    n = ring.size();
    cur = f;
    walked = 0.0f;
    size_t secondEnd = f;
    for (size_t step = 0; step < n; ++step) {
        const size_t next = (cur + 1) % n;
        const float l = Length(ring[next] - ring[cur]);
        if (walked + l >= h) {
            const float t = (h - walked) / std::max(l, 1e-5f);
            const Vec3 p = ring[cur] + (ring[next] - ring[cur]) * t;
            const size_t at = cur + 1;
            insert(at, p);
            secondEnd = at;
            // When the forward walk has passed the ring's start, the new point lands before the
            // first end and shifts it.
            if (at <= firstEnd)
                ++firstEnd;
            break;
        }
        walked += l;
        cur = next;
    }
    n = ring.size();
    if (topEdge) {
        topEdge->clear();
        // The first end may have a higher index than the second when the stretch crosses the
        // ring's start, so the walk wraps and stops at the second end; the count only bounds it.
        for (size_t k = 0, i = firstEnd; k < n; ++k, i = (i + 1) % n) {
            topEdge->push_back(ring[i]);
            if (i == secondEnd)
                break;
        }
    }
    // Recorded after both insertions, so the indices already fit the finished ring and are not
    // shifted by the insert step.
    if (starts && ends) {
        starts->push_back(int(firstEnd));
        ends->push_back(int(secondEnd));
    }
    return false;
}

void DeckStairs::ExtractTopEdge(std::vector<Vec3>& ring, std::vector<uint8_t>& railed, std::vector<uint8_t>& corners,
                                std::vector<int>& starts, std::vector<int>& ends) const
{
    // Uses the same width rule as Rebuild, so the gap in the deck's railing matches the flight's
    // own top edge.
    ExtractTopEdge(ring, std::isfinite(Width) ? std::max(Width, 12.0f) : 12.0f, hostPosition.position, nullptr,
                   &railed, &corners, &starts, &ends);
}

// ---- Rebuild ----

void DeckStairs::Rebuild()
{
    if (HasState(StateNotBuilt)) {
        // Registers the stairs with their deck again after an add, a paste or an undone delete.
        const HostPosition again = hostPosition;
        Attach(again);
    }
    Deck* deck = GetHost();
    if (!deck)
        return;
    // The deck's board picture comes first, then the flight's own picture as it is when gap lines
    // are hidden, else its board version. ApplyMaterials and GetTreadTexture choose in the same
    // order and must change together with this.
    const std::wstring treadPicture = TreadUseDeck   ? deck->BoardMaterial.texture
                                      : HideGapLines ? treadMaterial.texture
                                                     : GetBoardTexture(treadMaterial.texture);
    // The texture is set anew only when the picture differs or none is loaded, so an ordinary
    // rebuild does not fetch it again.
    if (treadPicture != EffectiveTreadMaterial.texture || !EffectiveTreadMaterial.GetTexture())
        EffectiveTreadMaterial.SetFromText(treadPicture);
    EffectiveTreadMaterial.uvTransform = treadMaterial.uvTransform;
    // The deck may have changed shape since the last build, so the place on the edge is settled
    // before the transform and the top edge are derived from it.
    deck->PositionOnEdge(hostPosition);
    hostPosition.position.y = 0.0f;
    transform = kIdentityMatrix;
    transform.m[12] = hostPosition.position.x;
    transform.m[14] = hostPosition.position.z;
    // A copy, because reversing it and inserting the foot and the ends must not alter the deck's
    // own outline.
    std::vector<Vec3> ring = deck->TopOutline.points;
    if (ring.size() > 1) {
        Vec3 normal{0, 0, 0};
        PolygonNormal(normal, ring.data(), int(ring.size()));
        // Brings the ring to one sense of rotation, with its normal upwards, so the top edge runs
        // the same way round however the outline was drawn.
        if (!(normal.y > 0.0f))
            ReversePoints(ring);
    }
    // A width no panel gives (a file without "Width") still makes a flight of the narrowest kind.
    const float width = std::isfinite(Width) ? std::max(Width, 12.0f) : 12.0f;
    std::vector<Vec3> edge;
    Closed = ExtractTopEdge(ring, width, hostPosition.position, &edge, nullptr, nullptr, nullptr, nullptr);
    SimplifyPolyline(edge, Closed, nullptr, 0.05f);
    TopEdge.points = std::move(edge);
    TopEdge.closed = Closed;
    // During an edit only the place and the top edge are brought up to date, which is what the
    // preview in Draw needs. The model, tread lines and tread count stay as last built.
    if (IsEditing())
        return;
    TreadLines.clear();
    // Reset first, so a build that makes no treads does not leave an old count for the material
    // list.
    TreadCount = 0;
    {
        DeckStairsBuilder builder(*this, *deck);
        builder.Build();
    }
    // Belongs to the geometry just built; SetTransform relies on it to carry the model along
    // during a drag of the deck.
    buildInverse = transform;
    Mat4Invert(buildInverse);
    ApplyMaterials();
}

// Works on the meshes already in the model, so a change of material can show without a new build.
// It does not choose the effective tread picture; Rebuild does that.
void DeckStairs::ApplyMaterials()
{
    Deck* deck = GetHost();
    Model* model = GetModel();
    if (!deck || !model || !model->Root())
        return;
    if (!EffectiveTreadMaterial.GetTexture()) {
        const std::wstring path = EffectiveTreadMaterial.texture;
        EffectiveTreadMaterial.SetFromText(path);
    }
    EffectiveTreadMaterial.uvTransform = treadMaterial.uvTransform;
    std::vector<ModelMesh*> meshes;
    model->Root()->CollectMeshes(meshes, true, 0);
    for (ModelMesh* mesh : meshes) {
        if (!mesh)
            continue;
        switch (mesh->material.type) {
        // These cases are mesh material types, not property ids: the 24 below has nothing to do
        // with kTreadBase, which happens to have the same value.
        case 11: mesh->material.SetTexture(deck->deckingMaterial.material3D, -1); break;
        case 24: mesh->material.SetTexture(deck->skirtingMaterial, -1); break;
        case int(kTreadKind):
            mesh->material.SetTexture(TreadUseDeck   ? deck->BoardMaterial
                                      : HideGapLines ? treadMaterial
                                                     : EffectiveTreadMaterial,
                                      -1);
            break;
        case int(kRiserKind):
            mesh->material.SetTexture(RiserUseDeck ? deck->deckingMaterial.material3D : riserMaterial, -1);
            break;
        case int(kStringerKind):
            mesh->material.SetTexture(StringerUseDeck ? deck->deckingMaterial.material3D : stringerMaterial, -1);
            break;
        default: break;
        }
    }
}

// Without a deck the deck's board picture is out of reach, so the flight's own materials answer
// even when TreadUseDeck is on.
std::wstring DeckStairs::GetTreadTexture() const
{
    Deck* deck = GetHost();
    if (deck && TreadUseDeck)
        return deck->BoardMaterial.texture;
    if (HideGapLines)
        return treadMaterial.texture;
    return EffectiveTreadMaterial.texture.empty() ? GetBoardTexture(treadMaterial.texture)
                                                  : EffectiveTreadMaterial.texture;
}

// ---- Drawing and picking ----

void DeckStairs::Draw()
{
    Deck* deck = GetHost();
    const RenderContext* context = RenderContext::Current();
    if (!deck || !context)
        return;
    Model* model = GetModel();
    if (model && !IsEditing())
        model->Draw(this);
    const bool shown = IsShownSelected(int(context->purpose));
    if (shown && IsEditing() && !deck->IsEditing() && TopEdge.points.size() > 1) {
        // The creation tool's preview and a dragged flight show the stretch of edge they take.
        Poly line = TopEdge;
        // Works on a copy raised 1 above the deck's top, so TopEdge itself keeps its height.
        for (Vec3& p : line.points)
            p.y = deck->TopHeight + 1.0f;
        line.DrawPlanEdges(0, kTopEdgeColour, 6.0f);
        return;
    }
    if (context->viewKind != 0 && context->viewKind != 3)
        for (const Poly& line : TreadLines)
            line.DrawPlanEdges(0, 0xFF404040u, 0.1f);
    if (shown && !IsEditing())
        TopEdge.DrawPlanEdges(HasState(StateHighlighted) ? 1 : 0, 0xFFFFFFFFu, 0.0f);
}

bool DeckStairs::IsShownSelected(int renderPurpose) const
{
    return renderPurpose == 1 && (IsEditing() || HasState(StateHighlighted) || IsSelected());
}

void DeckStairs::DrawShadow()
{
    // Rebuild leaves the old model in place when there is no deck, so the host is tested here to
    // keep a detached flight from casting a shadow. The plan shadow, grass blocker, picking and
    // Draw test it for the same reason.
    if (Model* model = GetModel(); model && GetHost())
        model->DrawShadow(this);
}

void DeckStairs::DrawPlanShadow(PlanShadows& shadows)
{
    if (Model* model = GetModel(); model && GetHost())
        model->DrawPlanShadow(shadows);
}

void DeckStairs::DrawGrassBlocker()
{
    if (Model* model = GetModel(); model && GetHost())
        model->DrawGrassBlocker(true);
}

Rect2 DeckStairs::GetViewRect() const
{
    const RenderContext* context = ShapeViewState::Current().view;
    Model* model = GetModel();
    if (!context || !model)
        return kEmptyRect2;
    return model->GetViewRect(*context, uint32_t(context->id), int(context->purpose));
}

Box3 DeckStairs::GetBounds3D() const
{
    Model* model = GetModel();
    // Before the model has a root there is nothing to measure, and the empty box is returned.
    return model && model->Root() ? model->GetBounds() : kEmptyBox3;
}

void DeckStairs::IntersectRay(PickQuery& query)
{
    if (Model* model = GetModel(); model && GetHost())
        model->Pick(query, this, 0);
}

void DeckStairs::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = GetModel())
        models.push_back(model);
}

std::wstring DeckStairs::GetTypeText(int& nameId) const
{
    nameId = kTypeText;
    return {};
}

void DeckStairs::AddToMaterialList()
{
    if (!GetHost())
        return;
    // TreadCount comes from the last full rebuild, so treads are listed as they were built, not
    // worked out again from the height and rise.
    TheDesignHost().AddMaterialListRow(6064, 6077, GetTextureDisplayName(GetBaseTextureOfBoard(GetTreadTexture())),
                                       float(TreadCount), 0, 6105);
}

// ---- Properties ----

void DeckStairs::ListProperties(PropList& props) const
{
    // The title is added only to an empty list, so a list that already has rows keeps its own
    // beginning.
    if (props.empty())
        props.Set(Prop(11, FormatWithText(L"%s", Words(kTypeText)), kStairsRowTitle, {}, {}, {}, 0, 0));
    props.Set(Group(12, 6229, L"1"));
    props.Set(WidthRow(Width));
    props.Set(RiseRow(Rise));
    props.Set(RunRow(Run));
    props.Set(Check(16, AutoHeight, 6249));
    // With automatic height on, the row shows the height worked out by the build, while
    // GetProperty still returns the stored one: stored 36 and computed 48 show 48 here and
    // "36.000000" there. The stored value thus comes back when the automatic height is switched
    // off.
    props.Set(HeightRow(AutoHeight ? ComputedHeight : Height));
    props.Set(Check(18, LeftRailing, 6309));
    props.Set(Check(19, RightRailing, 6356));
    props.Set(Check(20, AddSkirting, 8398));
    props.Set(Check(21, RoundNosing, 8581));
    props.Set(Group(22, 8577, L"0"));
    props.Set(Check(23, TreadUseDeck, 8382));
    treadMaterial.GetProps(props);
    props.Set(Check(33, HideGapLines, 8580));
    props.Set(Group(34, 8578, L"0"));
    props.Set(Check(35, RiserUseDeck, 8382));
    riserMaterial.GetProps(props);
    props.Set(Group(45, 8579, L"0"));
    props.Set(Check(46, StringerUseDeck, 8382));
    stringerMaterial.GetProps(props);
}

void DeckStairs::SetProperty(int id, const std::wstring& value)
{
    // The materials are asked first, and the first one that accepts the id ends the search. Their
    // ids count from 24, 36 and 47, so a new id in the switch below must stay clear of those runs.
    if (treadMaterial.SetProp(id, value, nullptr) || riserMaterial.SetProp(id, value, nullptr) ||
        stringerMaterial.SetProp(id, value, nullptr)) {
        ApplyMaterials();
        MarkChanged(1);
        return;
    }
    // Numbers are stored without a range check; bad text becomes 0. Limits are applied where the
    // values are used, as Rebuild does with the width.
    switch (id) {
    case 13: Width = NumberOf(value); break;
    case 14: Rise = NumberOf(value); break;
    case 15: Run = NumberOf(value); break;
    case 17: Height = NumberOf(value); break;
    case 16: AutoHeight = FlagOf(value); break;
    case 18: LeftRailing = FlagOf(value); break;
    case 19: RightRailing = FlagOf(value); break;
    case 20: AddSkirting = FlagOf(value); break;
    case 21: RoundNosing = FlagOf(value); break;
    case 23: TreadUseDeck = FlagOf(value); break;
    case 33: HideGapLines = FlagOf(value); break;
    case 35: RiserUseDeck = FlagOf(value); break;
    case 46: StringerUseDeck = FlagOf(value); break;
    // An id that belongs to nothing here must not mark the stairs, and through them the deck, as
    // changed.
    default: return;
    }
    MarkChanged(1);
}

void DeckStairs::GetProperty(int id, std::wstring& value) const
{
    if (treadMaterial.GetProp(id, value, nullptr) || riserMaterial.GetProp(id, value, nullptr) ||
        stringerMaterial.GetProp(id, value, nullptr))
        return;
    auto flag = [&](bool on) { value = on ? L"1" : L"0"; };
    switch (id) {
    case 13: value = DecimalText(Width); break;
    case 14: value = DecimalText(Rise); break;
    case 15: value = DecimalText(Run); break;
    case 17: value = DecimalText(Height); break;
    case 16: flag(AutoHeight); break;
    case 18: flag(LeftRailing); break;
    case 19: flag(RightRailing); break;
    case 20: flag(AddSkirting); break;
    case 21: flag(RoundNosing); break;
    case 23: flag(TreadUseDeck); break;
    case 33: flag(HideGapLines); break;
    case 35: flag(RiserUseDeck); break;
    case 46: flag(StringerUseDeck); break;
    // For an unknown id the caller's text is left as it was.
    default: break;
    }
}

std::unique_ptr<PropDlg> DeckStairs::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<DeckStairsPropDlg>(selection);
}

// ---- Design keys ----

void DeckStairs::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    stream.WriteValue(L"Width", FloatToText(Width, 0));
    stream.WriteValue(L"Rise", FloatToText(Rise, 0));
    stream.WriteValue(L"Run", FloatToText(Run, 0));
    stream.WriteInt(L"AutoHeight", AutoHeight ? 1 : 0);
    stream.WriteValue(L"Height", FloatToText(Height, 0));
    stream.WriteInt(L"LeftRailing", LeftRailing ? 1 : 0);
    stream.WriteInt(L"RightRailing", RightRailing ? 1 : 0);
    // The deck is saved by the two parts of its handle. The position goes along as well, because
    // ResolveLinks searches from it for the nearest deck when the handle finds none.
    WriteIntValue(stream, L"Index", hostPosition.host.Index);
    WriteUnsignedValue(stream, L"Magic", hostPosition.host.Magic);
    WriteIntValue(stream, L"ID", hostPosition.edgeId);
    stream.WriteValue(L"Dist", FloatToText(hostPosition.distance, 0));
    const float pos[3] = {hostPosition.position.x, hostPosition.position.y, hostPosition.position.z};
    stream.WriteValue(L"Pos", FloatsToText(pos, 3, 0));
    stream.WriteInt(L"TreadUseDeck", TreadUseDeck ? 1 : 0);
    stream.WriteInt(L"RiserUseDeck", RiserUseDeck ? 1 : 0);
    stream.WriteInt(L"StringerUseDeck", StringerUseDeck ? 1 : 0);
    stream.WriteInt(L"HideGapLines", HideGapLines ? 1 : 0);
    treadMaterial.Save(stream);
    riserMaterial.Save(stream);
    stringerMaterial.Save(stream);
    stream.WriteInt(L"AddSkirting", AddSkirting ? 1 : 0);
    stream.WriteInt(L"RoundNosing", RoundNosing ? 1 : 0);
}

void DeckStairs::Load(PersistStream& stream)
{
    using namespace std::string_view_literals;
    Object::Load(stream);
    int32_t version = 0;
    stream.ReadInt(L"Version"sv, version);
    // A key that is missing, unreadable or not finite gives 0; for the width, Rebuild then builds
    // with 12.
    auto number = [&](std::wstring_view key) {
        float v = 0.0f;
        return stream.ReadFloat(key, v) && std::isfinite(v) ? v : 0.0f;
    };
    // The second argument is the answer when the key is absent; a key that is present counts as on
    // only above 0.
    auto flag = [&](std::wstring_view key, bool missing) {
        int32_t v = 0;
        return stream.ReadInt(key, v) ? v > 0 : missing;
    };
    Width = number(L"Width"sv);
    Rise = number(L"Rise"sv);
    Run = number(L"Run"sv);
    AutoHeight = flag(L"AutoHeight"sv, false);
    Height = number(L"Height"sv);
    LeftRailing = flag(L"LeftRailing"sv, false);
    RightRailing = flag(L"RightRailing"sv, false);
    // Read into a local and put in order first, so hostPosition never holds an unchecked fraction.
    HostPosition where{kNoHandle, {0, 0, 0}, 0, 0.0f};
    Deck::ReadHostPosition(where, stream);
    // A fraction from a file stays on its edge; what is no number reads 0.
    where.distance = std::isfinite(where.distance) ? std::clamp(where.distance, 0.0f, 1.0f) : 0.0f;
    hostPosition = where;
    // A file without these three keys gets the deck's materials, the same as newly made stairs.
    TreadUseDeck = flag(L"TreadUseDeck"sv, true);
    RiserUseDeck = flag(L"RiserUseDeck"sv, true);
    StringerUseDeck = flag(L"StringerUseDeck"sv, true);
    HideGapLines = flag(L"HideGapLines"sv, false);
    treadMaterial.Load(stream);
    riserMaterial.Load(stream);
    stringerMaterial.Load(stream);
    AddSkirting = flag(L"AddSkirting"sv, false);
    // A missing key keeps the present value, which is on for newly made stairs.
    RoundNosing = flag(L"RoundNosing"sv, RoundNosing);
    // Stairs whose deck the file does not hold go to the nearest visible deck once all of the
    // file is in the design (ResolveLinks).
    if (Deck* deck = GetHost())
        deck->AttachStairs(this);
    // Comes after the attachment, so the mark also reaches a deck that was found.
    MarkChanged(1);
}
