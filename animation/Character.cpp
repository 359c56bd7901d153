/*
 * Places and animates a person who either stands at the first point of a path or walks along it.
 * SetModel loads the model and calls SetAnimation, which picks the variant and the parts whose
 * motion drives the walk. Rebuild turns the shape into path points and a length. Animate decides
 * each frame whether to start, stop or go on, and UpdatePose then advances the clip, computes the
 * placement and refreshes the bounds. Walkthrough timing rests on m_startTime, with kNever marking
 * a character whose walk is over.
 */
#include "animation/Character.h"

#include "animation/AnimCtrl.h"
#include "animation/AnimInst.h"
#include "animation/AnimObj.h"
#include "animation/AnimPlanMarks.h"
#include "animation/CharacterAnimLib.h"
#include "animation/CharacterPropDlg.h"
#include "catalog/Anim.h"
#include "catalog/ResourceInfoDb.h"
#include "core/Angles.h"
#include "core/Box3NearlyEqual.h"
#include "core/FrameTiming.h"
#include "core/GeomTests.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/PolylinePointAtDistance.h"
#include "core/Random.h"
#include "core/StringPool.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "document/SpatialGrid.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Frustum.h"
#include "render/RenderContext.h"
#include "render/Model.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

constexpr float CharacterPi = 3.14159265358979f;
constexpr int CharacterNameId = 9647;
enum CharacterRowType { kCharacterTitle = 0, kCharacterGroup = 1, kCharacterNumber = 4, kCharacterModelPicker = 6,
                        kCharacterToggle = 11, kCharacterCheck = 12, kCharacterTextList = 14,
                        kCharacterCurveType = 23, kCharacterShapeOptions = 25 };
constexpr const wchar_t* CharacterModelFolder = L"data\\character\\";

float CharacterNow() { return float(SimTime); }
float CharacterFraction() { return RandomUnit(); }
bool CharacterInWalkthrough()
{
    const Scene* scene = TheDesignHost().OpenDesign();
    return scene && scene->walkthroughRunning;
}
float CharacterWrap(float a)
{
    if (!std::isfinite(a))
        return 0.0f;
    a = std::fmod(a + CharacterPi, 2.0f * CharacterPi);
    // fmod keeps the sign of its input, so negative sums need one more turn.
    if (a < 0)
        a += 2.0f * CharacterPi;
    return a - CharacterPi;
}
// Text that does not start with a number gives 0, and so does one that parses as infinity or NaN.
float CharacterNumber(const std::wstring& text)
{
    const float v = float(std::wcstod(text.c_str(), nullptr));
    return std::isfinite(v) ? v : 0.0f;
}
int CharacterInt(const std::wstring& text) { return int(std::wcstol(text.c_str(), nullptr, 10)); }

// Shared by the default table and GetProps so that both describe row 13 alike; PlaceAt reads the
// default model back from that row.
Prop CharacterModelRow(const std::wstring& path)
{
    return Prop(13, path, kCharacterModelPicker, StringTable::Text(6329), CharacterModelFolder, StringTable::Text(9648),
                Character::kClassId, 0);
}

} // namespace

PropList& Character::DefaultProps()
{
    static PropList table;
    return table;
}

void Character::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // The table is filled once; later calls leave it as it is, along with changes made to it
    // since.
    if (!table.empty())
        return;
    table.Set(Prop(11, LoadStringWithArg(6438, CharacterNameId), kCharacterTitle, {}, {}, {}, 0, 0));
    table.Set(Prop(12, StringTable::Text(6228), kCharacterGroup, L"1", kClassName, {}, 0, 0));
    table.Set(CharacterModelRow(kDefaultModel));
    RegisterDefaultProps(kClassId, table);
}

Character::Character(const ObjectHandle& handle) : Object(handle)
{
    RenderPurposeMask = 0x21B;
    m_state &= ~(StateMaterialList | StatePlanShadow | StateReceivesSnow);
    m_state |= StateAnimatable | StateElevation;
}

Character::~Character()
{
    // The controller works on the model, so it is destroyed before the model reference.
    m_controller.reset();
}

Model* Character::GetModel() const { return static_cast<Model*>(m_model.Get()); }

bool Character::IsPlaying() const
{
    return m_controller && (m_controller->Current() || m_controller->Next());
}

bool Character::PlaysVariant() const
{
    return m_controller && m_variant && m_controller->IsPlaying(m_variant->GetClip());
}

// Outside a walkthrough the character is shown at all times. During one it appears StartDelay
// seconds after m_startTime and is hidden again once m_startTime becomes kNever.
bool Character::IsShown() const
{
    if (!CharacterInWalkthrough())
        return true;
    return m_startTime != kNever && CharacterNow() - m_startTime >= StartDelay;
}

void Character::SetModel(const std::wstring& path)
{
    // Has to come first: it resets the pose through the old controller and variant, which are
    // dropped below.
    StopAnimation();
    scale = 1.0f;
    ModelPath = StripPathOptions(path);
    if (ResourceInfoDb* db = ResourceInfoDb::Instance()) {
        constexpr int kModelKind = 2;
        // A catalogue row changes the scale when it holds exactly one value above 0 and below
        // 1000; otherwise the scale stays 1.
        if (const ResourceInfoRow* row = db->Lookup(ModelPath, kModelKind); row && row->values.size() == 1) {
            const float v = CharacterNumber(GetInternedString(row->values[0]));
            if (v > 0.0f && v < 1000.0f)
                scale = v;
        }
    }
    // The controller, the variant and the chain parts belong to the old model, so they are let go
    // before m_model is replaced. A load that fails leaves the character without model or
    // controller.
    m_controller.reset();
    m_set = nullptr;
    m_variant = nullptr;
    m_chainParts.clear();
    m_model.Reset(static_cast<Resource*>(TheDesignHost().LoadModelCopy(ModelPath)));
    Model* model = GetModel();
    CharacterAnimLib* library = CharacterAnimLib::Get();
    m_actionList = library && model ? &library->GetActionList(model) : nullptr;
    if (model)
        m_controller = std::make_unique<AnimCtrl>(model);
    // Looks the current action up again, because the new model may not offer it.
    SetAnimation(m_action);
    MarkChanged(1);
}

void Character::SetAnimation(const std::wstring& action)
{
    m_chainParts.clear();
    // Runs before m_set and m_variant change, since it still uses the old variant's clip.
    StopAnimation();
    m_action = action;
    Model* model = GetModel();
    CharacterAnimLib* library = CharacterAnimLib::Get();
    m_set = library && model ? library->GetAnimSet(model, m_action) : nullptr;
    // An action the model lacks falls back to standing. m_action is overwritten too, so
    // GetProperty and Save report the action really in use.
    if (!m_set) {
        m_action = kStanding;
        m_set = library && model ? library->GetAnimSet(model, m_action) : nullptr;
    }
    // The first variant is the base one: it decides whether the character walks, and UpdatePose
    // returns to it after another variant.
    m_variant = m_set && !m_set->variants.empty() ? m_set->variants.front().get() : nullptr;
    m_variantIndex = 0;
    m_walks = m_variant && m_variant->moves;
    if (!m_variant || !model)
        return;
    for (const std::wstring& name : m_variant->chain) {
        if (model->flags & Model::MatricesStale)
            model->UpdateMatrices();
        // A name that is empty or not found keeps its place as a null entry, which GetRootOffset
        // skips.
        m_chainParts.push_back(name.empty() || !model->Root() ? nullptr : model->Root()->FindByName(name));
    }
    // Played without looping from time 0, to give a still pose until StartAnimation restarts the
    // clip as a loop.
    if (m_controller)
        m_controller->Play(m_variant->GetClip(), false, 0, 0);
    UpdatePose();
}

// Goes through SetAnimation first to get back to the base variant and fresh chain parts. A variant
// without a chain is left in its still pose.
void Character::StartAnimation()
{
    SetAnimation(m_action);
    if (m_chainParts.empty() || !m_variant || !m_controller)
        return;
    m_walked = m_cycleProgress = m_heading = 0;
    m_finished = false;
    const float length = m_variant->GetClip() ? m_variant->GetClip()->GetLength() : 0.0f;
    float offset = 0;
    // Characters that stand and have no delay begin at a random point in the first half of the
    // clip, so that several of them do not move in step: a 4 s clip starts somewhere from 0 to 2
    // s.
    if (CharacterInWalkthrough() && !m_walks && std::fabs(StartDelay) < 1e-5f)
        offset = CharacterFraction() * length * 0.5f;
    m_controller->Play(m_variant->GetClip(), true, 0, offset);
    const float now = CharacterNow();
    // Being above zero, this time also tells UpdatePose that the animation was really started.
    m_nextVariantTime = now + length + 1 + 3 * CharacterFraction();
    m_nextPulseTime = now + 0.1f + 1 + 2.5f * CharacterFraction();
    ScheduleSwing();
}

// Clears the walk progress and the timers and puts the clip back to its start. m_startTime is not
// cleared here, so callers set it to suit whether the character may start again. Does nothing
// before a variant has been chosen.
void Character::StopAnimation()
{
    if (!m_variant)
        return;
    m_walked = m_cycleProgress = m_heading = 0;
    m_variantIndex = 0;
    m_nextVariantTime = m_nextPulseTime = m_swingStart = m_nextSwingTime = 0;
    m_swingFrom = m_swingTo = 0;
    for (float& v : m_animValues)
        v = 0;
    m_finished = false;
    if (m_controller && m_controller->IsPlaying(nullptr)) {
        m_controller->Play(m_variant->GetClip(), false, 0, 0);
        m_controller->ClearInstances();
        m_controller->blendStart = 0;
        UpdatePose();
    }
}

void Character::Rebuild()
{
    constexpr int kOnGround = 3, kAbsolute = 5;
    // A walker that follows the ground takes no height from its path points; in the other cases
    // channel 0 carries heights from -7200 to 7200.
    if (m_walks && SnapToGround) {
        m_shape.heightChannel = -1;
        m_shape.minHeight = m_shape.maxHeight = 0;
    } else {
        m_shape.heightChannel = 0;
        m_shape.minHeight = -7200;
        m_shape.maxHeight = 7200;
    }
    m_shape.Rebuild(IsAbsoluteElevation() ? kAbsolute : kOnGround, 0.0f);
    m_pathPoints = m_shape.poly.points;
    // Measured in plan, so a slope does not lengthen the path.
    m_pathLength = 0;
    for (size_t i = 1; i < m_pathPoints.size(); ++i) {
        const float dx = m_pathPoints[i].x - m_pathPoints[i - 1].x, dz = m_pathPoints[i].z - m_pathPoints[i - 1].z;
        m_pathLength += std::sqrt(dx * dx + dz * dz);
    }
    // A closed path also counts the edge back to its start: four corners of a square with sides of
    // 120 give 360 here plus 120, or 480.
    if (!m_shape.curves.empty() && m_shape.curves[0]->closed && m_pathPoints.size() > 1) {
        const Vec3 d = m_pathPoints.front() - m_pathPoints.back();
        m_pathLength += std::sqrt(d.x * d.x + d.z * d.z);
    }
    m_walked = m_heading = 0;
    m_startTime = 0;
    m_nextVariantTime = m_nextPulseTime = m_nextSwingTime = 0;
    m_swingFrom = m_swingTo = 0;
    for (float& v : m_animValues)
        v = 0;
    // While the shape is being edited the pose just follows the new points, without a restart of
    // the animation.
    if (IsEditing()) {
        UpdatePose();
        return;
    }
    // The start in the middle reselects the base variant and its parts through SetAnimation; the
    // stop after it returns to a still pose with cleared timers.
    StopAnimation();
    StartAnimation();
    StopAnimation();
    UpdatePose();
}

// In a walkthrough the start delay decides when to begin; outside one, the preview runs while the
// character is selected.
void Character::Animate()
{
    const bool walkthrough = CharacterInWalkthrough();
    const bool open = m_shape.curves.empty() || !m_shape.curves[0]->closed;
    if (walkthrough) {
        if (!IsPlaying() && m_startTime != kNever && CharacterNow() - m_startTime >= StartDelay)
            StartAnimation();
        // m_finished is set by WalkAlongPath, so a standing character goes on playing until
        // something else stops it.
        if (IsPlaying() && open && m_finished && !Loop) {
            StopAnimation();
            // Hides the character through IsShown and keeps the test above from starting it again.
            m_startTime = kNever;
        }
    } else {
        if (!IsPlaying() && IsSelected() && Preview)
            StartAnimation();
        if (IsPlaying() && !IsSelected()) {
            StopAnimation();
            MarkChanged(1);
        }
    }
    if (!IsPlaying())
        return;
    if (!IsEditing()) {
        const Box3 before = m_poseBounds;
        UpdatePose();
        // The grid entry is renewed when the box has changed by more than 0.1, which spares a
        // reinsert in frames with little or no movement.
        if (!Box3NearlyEqual(before, m_poseBounds, 0.1f))
            if (Scene* scene = TheDesignHost().OpenDesign(); scene && scene->GetGrid() && HasState(StateInList))
                scene->GetGrid()->InsertObject(this);
    }
}

// The order matters: the controller must update first because WalkAlongPath reads the part
// matrices it produces, and the bounds come last because they need the final point and heading.
void Character::UpdatePose()
{
    Mat4 M = kIdentityMatrix;
    Vec3 P{0, 0, 0};
    const float now = CharacterNow();
    if (IsPlaying()) {
        m_controller->Update();
        // Brings the change forward when the clip is nearly over, so a variant that does not loop
        // can blend away before it ends.
        if (m_nextVariantTime > 0 && m_controller->GetRemainingTime() <= 0.1f)
            m_nextVariantTime = now;
        // Variants change only in a started animation: the first-frame pose of a stopped one
        // (next variant time 0) stays the base variant's.
        if (m_set && m_set->variants.size() > 1 && !(m_controller->Current() && m_controller->Next()) &&
            m_nextVariantTime > 0 && now >= m_nextVariantTime) {
            // From the base variant a random one is drawn; from another it goes back to index 0.
            // The base variant loops, the others play once.
            const int index = m_variantIndex == 0 ? RandomInt(int(m_set->variants.size()) - 1) : 0;
            m_variant = m_set->variants[size_t(index)].get();
            m_controller->Play(m_variant->GetClip(), index == 0, 1.0f, 0);
            m_variantIndex = index;
            const float length = m_variant->GetClip() ? m_variant->GetClip()->GetLength() : 0.0f;
            m_nextVariantTime = now + length + 1 + 3 * CharacterFraction();
        }
    }
    if (m_walks) {
        WalkAlongPath(P, M);
    } else {
        Mat4Scale(M, scale, scale, scale);
        m_heading = 0;
        if (m_pathPoints.size() >= 2) {
            // Faces from the first path point to the second, the same way WalkAlongPath faces.
            // With fewer than two points the heading stays 0.
            m_heading = CharacterWrap(HeadingAngle(m_pathPoints[1] - m_pathPoints[0]) + CharacterPi / 2 + CharacterPi);
            Mat4RotateY(M, m_heading);
        }
        P = m_pathPoints.empty() ? Vec3{0, 0, 0} : m_pathPoints.front();
        Mat4TranslateVec(M, P);
    }
    if (const AnimObj* driver = AnimObj::DriverOf(this)) {
        // The point moves along with the matrix, since the bounds further down are placed by it.
        Mat4TransformPoints(driver->Motion(), &P, 1);
        Mat4Multiply(M, driver->Motion());
    }
    if (m_controller && m_variant) {
        // Value 0 rises and falls as half a sine wave over 0.1 s: it is 1 at 0.05 s. The next
        // pulse follows 1.1 to 3.6 s after that. A stopped character's zero timers count as due.
        if (now > m_nextPulseTime) {
            const float t = std::min(now - m_nextPulseTime, 0.1f);
            if (t >= 0.1f)
                m_nextPulseTime = now + 0.1f + 1 + 2.5f * CharacterFraction();
            m_animValues[0] = std::sin(t / 0.1f * CharacterPi);
        } else {
            m_animValues[0] = 0;
        }
        if (now >= m_nextSwingTime)
            ScheduleSwing();
        // Moves in a straight line between the two swing ends in 0.35 s. Positive results go to
        // value 2 and negative ones to value 1: halfway from 0 to -1, value 1 is 0.5 and value 2
        // is 0.
        const float e = m_swingFrom + (m_swingTo - m_swingFrom) * std::clamp((now - m_swingStart) / 0.35f, 0.0f, 1.0f);
        m_animValues[2] = std::max(e, 0.0f);
        m_animValues[1] = std::max(-e, 0.0f);
        m_animValues[3] = std::sin(now) * 0.5f + 0.5f;
    } else {
        for (float& v : m_animValues)
            v = 0;
    }
    m_placement = M;
    Model* model = GetModel();
    if (model)
        std::copy(std::begin(m_animValues), std::end(m_animValues), model->animValues);
    // An unchanged placement leaves the matrices and bounds valid, so they are not marked for
    // recomputing.
    if (model && model->Root() && !Mat4NearlyEqual(model->Root()->local, M, 1e-5f)) {
        model->Root()->local = M;
        model->flags |= Model::MatricesStale | Model::BoundsStale;
    }
    m_poseBounds = kEmptyBox3;
    // The variant's own box is preferred: it stays the same while a character moves on the spot,
    // so Animate has no reason to renew the grid entry. Without one, the model's current bounds
    // are used.
    if (m_variant && !Box3IsEmpty(m_variant->sweepBounds)) {
        Mat4 place = kIdentityMatrix;
        if (scale != 1.0f)
            Mat4Scale(place, scale, scale, scale);
        Mat4RotateY(place, m_heading);
        Mat4TranslateVec(place, P);
        m_poseBounds = Mat4TransformBox(place, m_variant->sweepBounds);
    } else if (model) {
        if (model->flags & Model::MatricesStale)
            model->UpdateMatrices();
        m_poseBounds = model->GetBounds();
    }
    // A walker's extended box also takes in its whole path, not just where it is now.
    m_extendedBounds = m_poseBounds;
    if (m_walks)
        for (const Vec3& p : m_pathPoints)
            Box3Extend(m_extendedBounds, p);
}

// Alternates between a swing to one side and a return to 0. After a swing out the next change
// comes in 0.6 to 1.85 s, after a return in 1.85 to 4.35 s. Both include the 0.35 s the movement
// takes, so a move ends before the next begins.
void Character::ScheduleSwing()
{
    const float now = CharacterNow();
    m_swingStart = now;
    // Starting from the last target keeps the value free of jumps.
    m_swingFrom = m_swingTo;
    if (m_swingTo != 0) {
        m_swingTo = 0;
        m_nextSwingTime = now + 0.35f + 1.5f + 2.5f * CharacterFraction();
    } else {
        const int drawn = RandomInt(32767);
        m_swingTo = (drawn & 0x10) ? -1.0f : 1.0f;
        m_nextSwingTime = now + 0.35f + 0.25f + 1.25f * CharacterFraction();
    }
}

// Multiplies the local matrices down the chain and returns the translation, which is how far the
// clip has carried the figure from the model's origin. The result is unscaled and is current only
// after the controller's Update.
Vec3 Character::GetRootOffset() const
{
    if (m_chainParts.empty())
        return {0, 0, 0};
    Mat4 combined = m_chainParts.front() ? m_chainParts.front()->local : kIdentityMatrix;
    for (size_t i = 1; i < m_chainParts.size(); ++i) {
        if (!m_chainParts[i])
            continue;
        Mat4 m = m_chainParts[i]->local;
        Mat4Multiply(m, combined);
        combined = m;
    }
    return {combined.m[12], combined.m[13], combined.m[14]};
}

// Turns the clip's own forward movement into a distance along the path, so that the feet keep pace
// with the ground. It writes the walk state as well as the placement, and with no path points it
// leaves the matrix as the caller set it.
void Character::WalkAlongPath(Vec3& point, Mat4& matrix)
{
    if (m_chainParts.empty()) {
        matrix = kIdentityMatrix;
        point = {0, 0, 0};
        return;
    }
    if (m_pathPoints.empty()) {
        point = {0, 0, 0};
        return;
    }
    float z = GetRootOffset().z;
    float d = std::fabs(z) * scale;
    // Progress falling by more than 6 model units means the clip has looped, so a full cycle is
    // added. At scale 1 with a rootTravel of 50, going from 48 to 1 raises m_walked by 50 and the
    // distance is 51, not 1. Smaller steps back are ignored.
    if (m_cycleProgress - 6.0f * scale > d && m_variant)
        m_walked += scale * m_variant->rootTravel;
    const float distance = std::max(m_walked + d, 0.0f);
    const bool closed = !m_shape.curves.empty() && m_shape.curves[0]->closed;
    float s = 0, s2 = 1;
    // An open path ends 1 before its length, which leaves room for the look-ahead point.
    if (!closed && distance >= m_pathLength - 1.0f) {
        m_finished = true;
        m_walked = m_cycleProgress = m_heading = 0;
        // kNever ends a single walk; 0 lets the block below restart the clip, and the walk begins
        // again at the path's start.
        m_startTime = CharacterInWalkthrough() && !Loop ? kNever : 0.0f;
        if (m_variant && m_startTime != kNever && m_controller) {
            m_controller->Play(m_variant->GetClip(), true, 0, 0);
            m_controller->Update();
            // The offset has to be read again, because the restart moved the parts back to the
            // beginning of the clip.
            z = GetRootOffset().z;
            d = std::fabs(z) * scale;
        }
    } else if (m_pathLength > 0.0f) {
        // On a closed path of 480 a distance of 500 gives s 20 and s2 21; the point 1 further on
        // supplies the direction.
        s = std::fmod(distance, m_pathLength);
        s2 = std::fmod(s + 1.0f, m_pathLength);
    }
    m_cycleProgress = d;
    const Vec3 p = PolylinePointAtDistance(m_pathPoints, s, closed);
    const Vec3 q = PolylinePointAtDistance(m_pathPoints, s2, closed);
    const float target = HeadingAngle(p - q) + CharacterPi / 2;
    const float delta = AngleDelta(m_heading, target);
    // Turns below 135 degrees are eased: with 45 degrees to go half is turned in this call, and
    // from 90 degrees up all of it. Larger jumps and still characters take the new heading at
    // once.
    if (std::fabs(delta) < 2.3561945f && IsPlaying())
        m_heading += delta * std::clamp(std::fabs(delta) / (CharacterPi / 4) * 0.5f, 0.0f, 1.0f);
    else
        m_heading = target;
    m_heading = CharacterWrap(m_heading);
    matrix = kIdentityMatrix;
    // Takes out the clip's own forward offset, which is already part of the path distance;
    // otherwise the figure would advance twice.
    Mat4Translate(matrix, 0, 0, -z);
    Mat4Scale(matrix, scale, scale, scale);
    Mat4RotateY(matrix, m_heading);
    Mat4TranslateVec(matrix, p);
    point = p;
}

void Character::PlaceAt(const Vec3& point)
{
    const PropList& defaults = DefaultProps();
    const std::wstring model = defaults.Find(13) ? defaults.ValueOf(13) : std::wstring();
    // Gives a new character a short path of 120 towards negative z, which sets the way it faces.
    // The points must be in place before SetModel, which ends up in UpdatePose.
    m_pathPoints = {point, point + Vec3{0, 0, -120}};
    m_action = kStanding;
    m_shape.SetFromPoints(kIdentityMatrix, m_pathPoints, {1, 1}, false);
    SetModel(model);
}

void Character::Save(PersistStream& stream)
{
    Object::Save(stream);
    m_shape.Save(stream);
    stream.WritePath(L"Model", ModelPath);
    stream.WriteFloat(L"StartDelay", StartDelay);
    stream.WriteInt(L"Loop", Loop ? 1 : 0);
    stream.WriteInt(L"Preview", Preview ? 1 : 0);
    stream.WriteString(L"Anim", m_action);
    stream.WriteInt(L"SnapToGround", SnapToGround ? 1 : 0);
}

void Character::Load(PersistStream& stream)
{
    using namespace std::string_view_literals;
    Object::Load(stream);
    m_shape.Load(stream);
    std::wstring model;
    if (!stream.ReadPath(L"Model"sv, model) || model.empty())
        model = kDefaultModel;
    float delay = 0;
    stream.ReadFloat(L"StartDelay"sv, delay);
    // Same range as in SetProperty; a missing or non-finite value becomes 0.
    StartDelay = std::isfinite(delay) ? std::clamp(delay, 0.0f, 120.0f) : 0.0f;
    int i = 0;
    Loop = stream.ReadInt(L"Loop"sv, i) && i > 0;
    i = 0;
    Preview = stream.ReadInt(L"Preview"sv, i) && i > 0;
    std::wstring action;
    m_action = stream.ReadString(L"Anim"sv, action) && !action.empty() ? action : std::wstring(kStanding);
    // Unlike Loop and Preview, which become false when absent, this keeps its present value if the
    // stream has none.
    if (stream.ReadInt(L"SnapToGround"sv, i))
        SnapToGround = i > 0;
    // Comes after the shape and m_action have been read, since it selects the animation from
    // m_action.
    SetModel(model);
    MarkChanged(1);
}

void Character::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    (void)undo;
    const bool edit = TheDesignHost().EditPointsMode();
    switch (id) {
    // SetModel reports the change itself, so this returns instead of breaking.
    case 13: SetModel(value); return;
    // A new action can change m_walks, on which the height settings in Rebuild depend, so it
    // counts as a change.
    case 15: SetAnimation(value); break;
    // The delay affects timing alone, so the object is not marked as changed.
    case 16: StartDelay = std::clamp(CharacterNumber(value), 0.0f, 120.0f); return;
    case 17:
        Preview = CharacterInt(value) > 0;
        if (Preview)
            StartAnimation();
        else
            StopAnimation();
        break;
    case 19: Loop = CharacterInt(value) > 0; break;
    case 20: {
        const int closed = CharacterInt(value);
        // Holes need a closed outline and are removed when the path is opened.
        if (closed < 1)
            m_shape.RemoveHoles();
        if (!m_shape.curves.empty())
            m_shape.curves[0]->SetClosed(closed > 0, false);
        break;
    }
    case 21: SnapToGround = CharacterInt(value) > 0; break;
    case 24:
        if (!m_shape.SetCurveTypeProperty(value, nullptr, edit))
            return;
        break;
    case 25: {
        // The height is read before and after, so that setting an equal value does not mark the
        // object as changed.
        std::vector<float> before, after;
        std::wstring old, now;
        m_shape.GetDataProperty(0, edit, old, before);
        m_shape.SetDataProperty(0, value, nullptr, edit);
        m_shape.GetDataProperty(0, edit, now, after);
        if (old == now && before == after)
            return;
        break;
    }
    default: return;
    }
    MarkChanged(1);
}

void Character::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    (void)undo;
    const bool edit = TheDesignHost().EditPointsMode();
    wchar_t buffer[64];
    std::vector<float> records;
    switch (id) {
    case 13: value = ModelPath; return;
    case 15: value = m_action; return;
    case 16:
        std::swprintf(buffer, 64, L"%f", double(StartDelay));
        value = buffer;
        return;
    case 17: value = std::to_wstring(Preview ? 1 : 0); return;
    case 19: value = std::to_wstring(Loop ? 1 : 0); return;
    case 20: value = std::to_wstring(!m_shape.curves.empty() && m_shape.curves[0]->closed ? 1 : 0); return;
    case 21: value = std::to_wstring(SnapToGround ? 1 : 0); return;
    case 24: {
        std::vector<PointTypeRecord> types;
        m_shape.GetCurveTypeProperty(edit, value, types);
        return;
    }
    case 25: m_shape.GetDataProperty(0, edit, value, records); return;
    default: return;
    }
}

void Character::GetProps(PropList& props) const
{
    using T = StringTable;
    // A list that already has rows keeps its own title.
    if (props.empty())
        props.Set(Prop(11, LoadStringWithArg(6445, CharacterNameId), kCharacterTitle, {}, {}, {}, 0, 0));
    auto flag = [](bool on) { return std::wstring(on ? L"1" : L"0"); };
    std::wstring text;
    props.Set(Prop(12, T::Text(6228), kCharacterGroup, L"1", kClassName, {}, 0, 0));
    props.Set(CharacterModelRow(ModelPath));
    props.Set(Prop(14, T::Text(9652), kCharacterGroup, L"1", kClassName, {}, 0, 0));
    props.Set(Prop(15, m_action, kCharacterTextList, m_actionList ? *m_actionList : T::Text(9651), {}, {}, 0, 0));
    props.Set(Prop::MakeFloat(16, kValueTime, StartDelay, 1, 0, 120, T::Text(6391)));
    props.Set(Prop(17, flag(Preview), kCharacterCheck, T::Text(9650), {}, {}, 0, 0));
    props.Set(Prop(18, T::Text(9552), kCharacterGroup, L"1", kClassName, {}, 0, 0));
    GetProperty(20, text, nullptr);
    props.Set(Prop(20, text, kCharacterCheck, T::Text(6265), {}, {}, 0, 0));
    props.Set(Prop(21, flag(SnapToGround), kCharacterCheck, T::Text(8427), {}, {}, 0, 0));
    props.Set(Prop(19, flag(Loop), kCharacterCheck, T::Text(9649), {}, {}, 0, 0));
    props.Set(Prop(22, T::Text(6286), kCharacterToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(23, {}, kCharacterShapeOptions, {}, {}, {}, 0, 0));
    GetProperty(24, text, nullptr);
    props.Set(Prop(24, text, kCharacterCurveType, T::Text(6121), L"1", L"0", 0, 0));
    GetProperty(25, text, nullptr);
    // Empty text is passed on as 9999999, because parsing it would give 0 and look like a real
    // height.
    props.Set(Prop::MakeFloat(25, kValueLength, text.empty() ? 9999999.0f : CharacterNumber(text), 0, -7200, 7200,
                              T::Text(6289), 0, 360));
}

std::unique_ptr<PropDlg> Character::NewPropDlg(const std::vector<Object*>& selection) const
{
    return CharacterPropDlg::ForSelection(selection);
}

bool Character::IsAbsoluteElevation() const
{
    // A walker that follows the ground cannot have a fixed elevation, whatever the base class
    // says; Rebuild picks its height mode by this.
    if (m_walks && SnapToGround)
        return false;
    return Object::IsAbsoluteElevation();
}

Rect2 Character::GetViewRect() const { return AnimModelViewRect(GetModel()); }

void Character::SetTransform(const Mat4& matrix)
{
    m_shape.transform = matrix;
    MarkChanged(1);
}

void Character::GetPlacement(Mat4& out) const
{
    const Model* model = GetModel();
    out = model && model->Root() ? model->Root()->local : kIdentityMatrix;
}

void Character::SetPlacement(const Mat4& base, const Mat4& transform)
{
    // UpdatePose owns the root matrix while an animation or walkthrough runs, so an outside
    // placement is ignored then.
    if (IsPlaying() || CharacterInWalkthrough())
        return;
    Model* model = GetModel();
    if (!model || !model->Root())
        return;
    Mat4 m = base;
    Mat4Multiply(m, transform);
    if (!Mat4NearlyEqual(model->Root()->local, m, 1e-5f)) {
        // The path is not changed, so the next UpdatePose replaces this placement with one
        // computed from the path points.
        model->Root()->local = m;
        model->flags |= Model::MatricesStale | Model::BoundsStale;
    }
    model->UpdateMatrices();
    m_poseBounds = m_extendedBounds = model->GetBounds();
    if (Scene* scene = TheDesignHost().OpenDesign(); scene && scene->GetGrid() && HasState(StateInList))
        scene->GetGrid()->InsertObject(this);
}

bool Character::IsPickable(const PickQuery& query) const { return query.Mode == 1; }

// Tests the model's bounding box rather than its surface, and reports the entry point with a
// normal that points straight up.
void Character::IntersectRay(PickQuery& query)
{
    Model* model = GetModel();
    if (!model)
        return;
    const Box3 box = model->GetBounds();
    if (Box3IsEmpty(box))
        return;
    Vec3 direction = query.End - query.Start;
    const float length = Vec3Normalize(direction);
    Vec3 entry;
    if (!RayIntersectBox(box, query.Start, direction, length, &entry, 0.01f))
        return;
    PickQuery::RecordHit(query, this, entry, {0, 1, 0}, Length(entry - query.Start), -1, -1);
}

void Character::StartWalkthrough()
{
    StopAnimation();
    // Only the time is noted here; Animate starts the clip after StartDelay. It is set after
    // StopAnimation, whose pose update can itself write m_startTime at the end of a very short
    // path.
    m_startTime = CharacterNow();
    m_finished = false;
}

void Character::StopWalkthrough()
{
    // Clears a kNever left by a finished walk, so that the next start is not blocked.
    m_startTime = 0;
    StopAnimation();
    MarkChanged(1);
}

void Character::TakeShape(const Shape& shape, int classId)
{
    // Takes over the other shape's outline but keeps this shape's own slot.
    m_shape.CopyFrom(shape, m_shape.slot);
    m_shape.RemoveHoles();
    m_shape.heightChannel = 0;
    m_shape.minHeight = -7200;
    m_shape.maxHeight = 7200;
    // Point data in channel 0 is kept when it comes from another character; from a different class
    // it is set to 0.
    if (classId != kClassId)
        m_shape.SetPointData(0, 0.0f, true, false);
    MarkChanged(1);
}

std::wstring Character::GetDescription(int& nameId) const
{
    nameId = CharacterNameId;
    return ModelPath;
}

void Character::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = GetModel())
        models.push_back(model);
}

bool Character::InCurrentFrustum() const
{
    const RenderContext* context = RenderContext::Current();
    // With no render context there is nothing to cull against, so the character counts as visible.
    return !context || Frustum::IntersectsBox(context->frustum, m_poseBounds);
}

void Character::Draw()
{
    if (!IsShown())
        return;
    Model* model = GetModel();
    if (model && InCurrentFrustum())
        model->Draw(this);
    // Plan marks are drawn even if the model is missing or outside the frustum; the path is passed
    // along for walkers.
    DrawAnimPlanMarks(*this, GetViewRect(), m_walks ? &m_shape : nullptr);
}

void Character::DrawShadow()
{
    if (!IsShown() || !InCurrentFrustum())
        return;
    if (Model* model = GetModel())
        model->DrawShadow(this);
}
