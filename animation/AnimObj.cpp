/*
 * Carries the objects that stand in an influence box along a path, with an optional spin, and puts
 * them back when it stops. Rebuild lays out the path and marker model; Start collects the objects
 * and saves their placements; UpdateMotion then composes one matrix a frame and applies it to
 * those saved placements; Stop restores them. BuildPathSamples works out the whole travel ahead of
 * time, and StepAlongPath reads it by elapsed time. A table shared by all animations records which
 * one drives an object, so what Start enters there Stop must erase.
 */
#include "animation/AnimObj.h"

#include "animation/AnimObjPropDlg.h"
#include "animation/AnimPlanMarks.h"
#include "core/Box3NearlyEqual.h"
#include "core/FrameTiming.h"
#include "core/GeomTests.h"
#include "core/Log.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/PolylineOffset.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "document/SpatialGrid.h"
#include "objects/DesignHost.h"
#include "objects/Group.h"
#include "objects/ObjectListOwner.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "core/Measure.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <map>

namespace {

constexpr float AnimObjPi = 3.14159265358979f;
// Used twice in BuildPathSamples: to sample the curve and to cut the samples back into spans. Both
// must use the same number, or spans would no longer begin at curve points.
constexpr int AnimObjSpanSamples = 64;
// Data channels of the path points.
enum AnimObjChannel { kAnimObjElevation = 0, kAnimObjHold = 3, kAnimObjSpeed = 4, kAnimObjDecelerate = 5,
                      kAnimObjAccelerate = 6 };
enum AnimObjRowType { kAnimObjTitle = 0, kAnimObjGroup = 1, kAnimObjNumber = 4, kAnimObjToggle = 11,
                      kAnimObjCheck = 12, kAnimObjList = 13, kAnimObjCurveType = 23, kAnimObjShapeOptions = 25 };
constexpr int AnimObjNameId = 10464;

// Which animation drives which object: an object is carried by one animation at a time.
std::map<ObjectHandle, ObjectHandle>& AnimObjDrivers()
{
    static std::map<ObjectHandle, ObjectHandle> drivers;
    return drivers;
}

// Must run before a clamp: std::clamp compares, and since comparisons with NaN are false it would
// hand NaN back.
float AnimObjFinite(float v) { return std::isfinite(v) ? v : 0.0f; }

// Channel values read from files hold to the panel's ranges, so a hold of 1e9 or NaN can never
// keep the sampler holding for ever.
float AnimObjHoldOf(const CurvePoint& p) { return std::clamp(AnimObjFinite(p.data[kAnimObjHold]), 0.0f, 99.0f); }
// A value that is no number becomes the lowest speed and not 0, so the travel keeps moving
// forward.
float AnimObjSpeedOf(const CurvePoint& p)
{
    const float v = p.data[kAnimObjSpeed];
    return std::isfinite(v) ? std::clamp(v, 0.1f, 100.0f) : 0.1f;
}
bool AnimObjFlag(const CurvePoint& p, int channel) { return AnimObjFinite(p.data[channel]) > 1e-5f; }

Vec3 AnimObjVec3(const std::wstring& text, float lo, float hi)
{
    float v[3] = {0, 0, 0};
    // Fields the text lacks stay 0 and are then clamped like the rest: "5,7" with a range of 1 to
    // 1200 gives 5, 7, 1.
    std::swscanf(text.c_str(), L"%f,%f,%f", &v[0], &v[1], &v[2]);
    for (float& c : v)
        c = std::clamp(AnimObjFinite(c), lo, hi);
    return {v[0], v[1], v[2]};
}

std::wstring AnimObjVec3Text(const Vec3& v)
{
    const float values[3] = {v.x, v.y, v.z};
    return FloatsToText(values, 3, 0);
}

// Brings an angle into the range from -pi up to pi, so that a long spin doesn't lose float
// precision. For example 3.5 becomes about -2.78.
float AnimObjWrap(float a)
{
    if (!std::isfinite(a))
        return 0.0f;
    a = std::fmod(a + AnimObjPi, 2.0f * AnimObjPi);
    // fmod keeps the sign of its input, so a negative remainder needs one more turn: -4 gives
    // -0.86, then 5.42, and 2.28 after the last step.
    if (a < 0)
        a += 2.0f * AnimObjPi;
    return a - AnimObjPi;
}

Vec3 AnimObjNormalized(Vec3 v)
{
    Vec3Normalize(v);
    return v;
}

float AnimObjNumber(const std::wstring& text) { return AnimObjFinite(float(std::wcstod(text.c_str(), nullptr))); }
int AnimObjInt(const std::wstring& text) { return int(std::wcstol(text.c_str(), nullptr, 10)); }

Scene* AnimObjScene() { return TheDesignHost().OpenDesign(); }
bool AnimObjInWalkthrough()
{
    const Scene* scene = AnimObjScene();
    return scene && scene->walkthroughRunning;
}

// The travel along the sampled path at 30 samples a second.
struct PathSegment
{
    // Samples from one curve point towards the next, the three lists in step by index. Where a
    // further span follows, its first sample is included, so the length covers the whole gap.
    std::vector<Vec3> positions, directions, ups;
    float length = 1.0f;
};

// Simulates the travel in fixed time steps and appends one position, direction and up vector per
// step. It keeps the segment it is in, the distance covered there, the speed, and the time the
// segment was entered, from which a hold is measured. It points to the caller's curve, which must
// live as long as the stepping.
struct PathSampler
{
    AnimObj* owner = nullptr;
    const Curve* curve = nullptr;
    std::vector<PathSegment> segments;
    bool closed = false;
    float step = 1.0f / AnimObj::kSampleRate;
    int segment = 0;
    float segmentStart = 0;
    float speed = 0;
    float distance = 0;
    PolylineWalkState walk{0, 0.0f};
    bool loop = false;
    Vec3 position{0, 0, 0}, direction{0, 0, 1}, up{0, 1, 0};
    float time = 0;
    int made = 0;
    std::vector<Vec3> positions, directions, ups;

    // One sample; false at the end of the travel.
    bool Step()
    {
        const int count = int(segments.size());
        const int k = segment;
        const int j = k + 1 < count ? k + 1 : 0;
        const int points = int(curve->points.size());
        const CurvePoint& start = curve->points[std::min(k, points - 1)];
        // On an open path the last segment has no successor, so it ends at the last point and not
        // at the first. The index clamps matter for the extra end segment, whose number can lie
        // past the last point.
        const CurvePoint& end = (j == 0 && !closed) ? curve->points.back() : curve->points[std::min(j, points - 1)];
        const float h0 = AnimObjHoldOf(start), h1 = AnimObjHoldOf(end);
        // A point speed of 6 gives a target of 72 units a second, which is 2.4 units a sample.
        const float target = std::max(AnimObjSpeedOf(start) * 12.0f, 1.0f);
        bool first = made == 0;
        bool accelerate = AnimObjFlag(start, kAnimObjAccelerate);
        // A looping closed path without a hold at its first point passes the seam at full speed;
        // accelerating there would make a visible stop in each lap.
        if (k == 0 && closed && loop && h0 <= 0.0f)
            accelerate = false;
        PathSegment& seg = segments[k];
        // A hold emits samples at one place: 2 seconds give about 60 of them. Speed drops to 0, so
        // a point that accelerates starts from rest, and setting first makes the heading snap to
        // the segment's direction instead of easing in.
        if (h0 > 0.0f && time - segmentStart < h0) {
            speed = 0;
            walk = {0, 0.0f};
            first = true;
        } else {
            // Acceleration closes one thirtieth of the gap to the target per sample, so it is
            // quick at first and then levels out: from rest towards 72 the first value is 2.4.
            float s = accelerate ? speed + (target - speed) * step : target;
            const bool lastOpen = !closed && k == count - 1;
            // Braking applies where the travel will stand still, at a holding point or the end of
            // an open path. The speed is capped at twice the remaining distance: with a target of
            // 72 it starts to fall 36 units before the end and is held at 3.6 or more, so the end
            // is reached.
            if (AnimObjFlag(end, kAnimObjDecelerate) && (h1 > 0.0f || lastOpen))
                s = std::min(s, std::max(2.0f * (seg.length - distance), 0.05f * target));
            // The floor of 1 keeps distance growing, without which the segment might not be
            // finished.
            speed = std::max(s, 1.0f);
            distance += speed * step;
            if (distance >= seg.length) {
                // The hold of the point just reached is measured from here. Distance beyond the
                // segment's end is carried into the next one, so the pace doesn't stutter at curve
                // points.
                segmentStart = time;
                segment = j;
                distance -= seg.length;
                walk = {0, 0.0f};
            }
        }
        // Being back in segment 0 after the last segment means the travel is over, for closed
        // paths too. A list of one segment would meet this test at once, which is why
        // BuildPathSamples adds a second to an open path of one span.
        if (segment == 0 && j == 0)
            return false;
        PathSegment& now = segments[segment];
        PolylineWalk(now.positions, distance, position, walk, false);
        const int v = std::clamp(walk.Segment, 0, int(now.positions.size()) - 1);
        const Vec3 dc = now.directions[v], uc = now.ups[v];
        if (first) {
            direction = dc;
            up = uc;
        } else {
            // Direction and up move a quarter of the way to the path's own values per sample,
            // which rounds off corners. The result is made orthogonal again below, since blending
            // the two separately can tilt them against each other.
            direction = AnimObjNormalized(direction + (dc - direction) * 0.25f);
            up = AnimObjNormalized(up + (uc - up) * 0.25f);
        }
        Vec3Orthonormalize(direction, up);
        positions.push_back(position);
        directions.push_back(direction);
        ups.push_back(up);
        ++made;
        // Time is computed from the count and not summed, so rounding errors don't build up over a
        // long path.
        time = float(made) * step;
        return true;
    }
};

float AnimObjPolyLength(const std::vector<Vec3>& p)
{
    float length = 0;
    for (size_t i = 1; i < p.size(); ++i)
        length += Length(p[i] - p[i - 1]);
    return length;
}

} // namespace

PropList& AnimObj::DefaultProps()
{
    static PropList table;
    return table;
}

void AnimObj::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    // The title goes in first, and the base class's title row is skipped below so that it can't
    // replace this one. A filled table also serves as the sign that the work is done, which makes
    // repeated calls cheap.
    table.Set(Prop(11, LoadStringWithArg(6438, AnimObjNameId), kAnimObjTitle, {}, {}, {}, 0, 0));
    Object::InitDefaultProps();
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kAnimObjTitle)
            table.Set(row);
    RegisterDefaultProps(kClassId, table);
}

AnimObj* AnimObj::DriverOf(const Object* object)
{
    if (!object)
        return nullptr;
    auto& drivers = AnimObjDrivers();
    const auto found = drivers.find(object->Handle());
    if (found == drivers.end())
        return nullptr;
    // The table holds handles and not pointers, so the driver is looked up afresh and its class
    // checked before the cast.
    Object* driver = Object::FromHandle(found->second);
    return driver && driver->IsKindOf(kClassId) ? static_cast<AnimObj*>(driver) : nullptr;
}

AnimObj::AnimObj(const ObjectHandle& handle) : Object(handle)
{
    RenderPurposeMask = 1;
    static const std::wstring prefix = L"animobj";
    m_model.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(prefix)));
}

AnimObj::~AnimObj() = default;

Model* AnimObj::GetMarkerModel() const { return static_cast<Model*>(m_model.Get()); }

void AnimObj::InitFromBox(const Vec3& centre, const Vec3& extent)
{
    Size = extent;
    // The tool gives a flat box, so a height is derived: half the longer side, at most 12. A base
    // of 60 by 40 gets 12, one of 10 by 6 gets 5.
    if (Size.y < 1e-5f)
        Size.y = std::min(std::max(Size.x, Size.z) / 2.0f, 12.0f);
    // The starting path is an open line of 360 units along +z from the box centre, the way the
    // marker arrow points. Its points get usable speeds at once, and both ends ease in and out.
    m_shape.SetFromPoints(kIdentityMatrix, {centre, centre + Vec3{0, 0, 360}}, {1, 1}, false);
    for (Curve* curve : m_shape.curves)
        for (CurvePoint& p : curve->points) {
            p.data[kAnimObjElevation] = 0;
            p.data[kAnimObjHold] = 0;
            p.data[kAnimObjSpeed] = 6;
            p.data[kAnimObjDecelerate] = 1;
            p.data[kAnimObjAccelerate] = 1;
        }
    MarkChanged(1);
}

void AnimObj::Save(PersistStream& stream)
{
    // Load reads the base object, the shape and then the named values in this same order. The
    // state of a run, such as angles, path time and driven objects, is not written.
    Object::Save(stream);
    m_shape.Save(stream);
    stream.WriteString(L"Size", AnimObjVec3Text(Size));
    stream.WriteFloat(L"StartDelay", StartDelay);
    stream.WriteInt(L"Loop", Loop ? 1 : 0);
    stream.WriteInt(L"Preview", Preview ? 1 : 0);
    stream.WriteInt(L"SnapToGround", SnapToGround ? 1 : 0);
    stream.WriteInt(L"Follow", Follow);
    stream.WriteInt(L"UsePath", UsePath ? 1 : 0);
    stream.WriteFloat(L"Speed", Speed);
    stream.WriteString(L"RotateSpeed", AnimObjVec3Text(RotateSpeed));
}

void AnimObj::Load(PersistStream& stream)
{
    using namespace std::string_view_literals;
    // A running animation must give its objects back before the fields that describe it are
    // replaced.
    Stop();
    Object::Load(stream);
    m_shape.Load(stream);
    std::wstring text;
    // Values from a stream are held to the ranges the property rows show. A missing Size becomes
    // zero, while a present one is at least 1 in each direction.
    Size = stream.ReadString(L"Size"sv, text) ? AnimObjVec3(text, 1.0f, 1200.0f) : Vec3{0, 0, 0};
    float f = 0;
    StartDelay = stream.ReadFloat(L"StartDelay"sv, f) ? std::clamp(AnimObjFinite(f), 0.0f, 120.0f) : 0.0f;
    int i = 0;
    Loop = stream.ReadInt(L"Loop"sv, i) && i > 0;
    i = 0;
    Preview = stream.ReadInt(L"Preview"sv, i) && i > 0;
    // When the stream lacks this value the present setting stays, unlike the other switches, which
    // fall back to off.
    if (stream.ReadInt(L"SnapToGround"sv, i))
        SnapToGround = i > 0;
    i = 0;
    Follow = stream.ReadInt(L"Follow"sv, i) ? std::clamp(i, 0, 2) : 0;
    i = 0;
    UsePath = stream.ReadInt(L"UsePath"sv, i) && i > 0;
    f = 0;
    Speed = stream.ReadFloat(L"Speed"sv, f) ? AnimObjFinite(f) : 0.0f;
    RotateSpeed = stream.ReadString(L"RotateSpeed"sv, text) ? AnimObjVec3(text, -1000.0f, 1000.0f) : Vec3{0, 0, 0};
    MarkChanged(1);
}

void AnimObj::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    (void)undo;
    // In point editing mode the shape properties below are told so through this flag, as
    // GetProperty does when it reads them; reading and writing must agree on it.
    const bool edit = TheDesignHost().EditPointsMode();
    // The ids are the row numbers set in GetProps. Size rows run x, z, y, so 14 is depth and 15 is
    // height. Text that is no number reads as 0 and is then clamped, which makes a size 1. An
    // unknown id leaves without marking a change.
    switch (id) {
    case 13: Size.x = std::clamp(AnimObjNumber(value), 1.0f, 1200.0f); break;
    case 14: Size.z = std::clamp(AnimObjNumber(value), 1.0f, 1200.0f); break;
    case 15: Size.y = std::clamp(AnimObjNumber(value), 1.0f, 1200.0f); break;
    case 17: StartDelay = std::clamp(AnimObjNumber(value), 0.0f, 120.0f); break;
    case 18: Preview = AnimObjInt(value) > 0; break;
    case 19: UsePath = AnimObjInt(value) > 0; break;
    case 20: {
        const int closed = AnimObjInt(value);
        // Holes are removed before the outline is opened, so an open path is left without them.
        if (closed <= 0)
            m_shape.RemoveHoles();
        if (!m_shape.curves.empty())
            m_shape.curves[0]->SetClosed(closed > 0, false);
        break;
    }
    case 21: SnapToGround = AnimObjInt(value) > 0; break;
    case 22: Loop = AnimObjInt(value) > 0; break;
    case 23: Follow = std::clamp(AnimObjInt(value), 0, 2); break;
    case 26:
        if (!m_shape.SetCurveTypeProperty(value, nullptr, edit))
            return;
        break;
    case 27: case 28: case 29: case 30: case 31: {
        // Translates rows 27 to 31 into data channels, which are not consecutive: row 28 is
        // channel 3, for instance. The order here must match the rows in GetProps and GetProperty.
        static constexpr int channels[] = {kAnimObjElevation, kAnimObjHold, kAnimObjSpeed, kAnimObjDecelerate,
                                           kAnimObjAccelerate};
        std::vector<float> before;
        std::wstring old;
        m_shape.GetDataProperty(channels[id - 27], edit, old, before);
        m_shape.SetDataProperty(channels[id - 27], value, nullptr, edit);
        std::vector<float> after;
        std::wstring now;
        m_shape.GetDataProperty(channels[id - 27], edit, now, after);
        // The values are read before and after the write, and an edit that changed neither text
        // nor records ends here, so it causes no needless rebuild.
        if (old == now && before == after)
            return;
        break;
    }
    case 33: RotateSpeed.x = std::clamp(AnimObjNumber(value), -1000.0f, 1000.0f); break;
    case 34: RotateSpeed.y = std::clamp(AnimObjNumber(value), -1000.0f, 1000.0f); break;
    case 35: RotateSpeed.z = std::clamp(AnimObjNumber(value), -1000.0f, 1000.0f); break;
    default: return;
    }
    MarkChanged(1);
}

// Reads back by the same ids as SetProperty. Point values come from the shape, the rest from
// members, and an unknown id leaves the text as it was.
void AnimObj::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    (void)undo;
    wchar_t buffer[64];
    auto number = [&](float v) {
        std::swprintf(buffer, 64, L"%f", double(v));
        value = buffer;
    };
    const bool edit = TheDesignHost().EditPointsMode();
    std::vector<float> records;
    switch (id) {
    case 13: number(Size.x); return;
    case 14: number(Size.z); return;
    case 15: number(Size.y); return;
    case 17: number(StartDelay); return;
    case 18: value = std::to_wstring(Preview ? 1 : 0); return;
    case 19: value = std::to_wstring(UsePath ? 1 : 0); return;
    case 20: value = std::to_wstring(!m_shape.curves.empty() && m_shape.curves[0]->closed ? 1 : 0); return;
    case 21: value = std::to_wstring(SnapToGround ? 1 : 0); return;
    case 22: value = std::to_wstring(Loop ? 1 : 0); return;
    case 23: value = std::to_wstring(Follow); return;
    case 26: {
        std::vector<PointTypeRecord> types;
        m_shape.GetCurveTypeProperty(edit, value, types);
        return;
    }
    case 27: m_shape.GetDataProperty(kAnimObjElevation, edit, value, records); return;
    case 28: m_shape.GetDataProperty(kAnimObjHold, edit, value, records); return;
    case 29: m_shape.GetDataProperty(kAnimObjSpeed, edit, value, records); return;
    case 30: m_shape.GetDataProperty(kAnimObjDecelerate, edit, value, records); return;
    case 31: m_shape.GetDataProperty(kAnimObjAccelerate, edit, value, records); return;
    case 33: number(RotateSpeed.x); return;
    case 34: number(RotateSpeed.y); return;
    case 35: number(RotateSpeed.z); return;
    default: return;
    }
}

void AnimObj::GetProps(PropList& props) const
{
    using T = StringTable;
    // A list that already holds rows keeps its own title.
    if (props.empty())
        props.Set(Prop(11, LoadStringWithArg(6445, AnimObjNameId), kAnimObjTitle, {}, {}, {}, 0, 0));
    auto flag = [](bool on) { return std::wstring(on ? L"1" : L"0"); };
    auto rowText = [this](int id) {
        std::wstring text;
        GetProperty(id, text, nullptr);
        return text;
    };
    props.Set(Prop(12, T::Text(10469), kAnimObjGroup, L"1", kClassName, {}, 0, 0));
    props.Set(Prop::MakeFloat(13, kValueLength, Size.x, 1, 1, 1200, T::Text(6425)));
    props.Set(Prop::MakeFloat(14, kValueLength, Size.z, 1, 1, 1200, T::Text(6310)));
    props.Set(Prop::MakeFloat(15, kValueLength, Size.y, 1, 1, 1200, T::Text(6303)));
    props.Set(Prop(16, T::Text(6229), kAnimObjGroup, L"1", kClassName, {}, 0, 0));
    props.Set(Prop::MakeFloat(17, kValueTime, StartDelay, 1, 0, 120, T::Text(6391)));
    props.Set(Prop(18, flag(Preview), kAnimObjCheck, T::Text(9650), {}, {}, 0, 0));
    props.Set(Prop(19, flag(UsePath), kAnimObjCheck, T::Text(10468), {}, {}, 0, 0));
    props.Set(Prop(20, rowText(20), kAnimObjCheck, T::Text(6265), {}, {}, 0, 0));
    props.Set(Prop(21, flag(SnapToGround), kAnimObjCheck, T::Text(8427), {}, {}, 0, 0));
    props.Set(Prop(22, flag(Loop), kAnimObjCheck, T::Text(9649), {}, {}, 0, 0));
    props.Set(Prop(23, std::to_wstring(Follow), kAnimObjList, T::Text(10465) + L"," + T::Text(10466), {}, {}, 0, 0));
    props.Set(Prop(24, T::Text(6286), kAnimObjToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(25, {}, kAnimObjShapeOptions, {}, {}, {}, 0, 0));
    props.Set(Prop(26, rowText(26), kAnimObjCurveType, T::Text(6121), L"1", L"0", 0, 0));
    const float elevation = AnimObjNumber(rowText(27));
    // Empty text would read as 0, which is a valid elevation, so it is passed as 9999999 instead,
    // far outside the row's range. The channel helper below does the same for hold and speed.
    props.Set(Prop::MakeFloat(27, kValueLength, rowText(27).empty() ? 9999999.0f : elevation, 0, -7200, 7200,
                              T::Text(6289), 0, 360));
    auto channel = [&](int id) { return rowText(id).empty() ? 9999999.0f : AnimObjNumber(rowText(id)); };
    props.Set(Prop::MakeFloat(28, kValueTime, channel(28), 1, 0, 99, T::Text(6305)));
    props.Set(Prop::MakeFloat(29, kValueSpeedFeet, channel(29), 1, 0.1f, 100, T::Text(6385)));
    props.Set(Prop(30, rowText(30), kAnimObjCheck, T::Text(7222), L"0,2", {}, 0, 0));
    props.Set(Prop(31, rowText(31), kAnimObjCheck, T::Text(7223), L"1,2", {}, 0, 0));
    props.Set(Prop(32, T::Text(10475), kAnimObjGroup, L"1", kClassName, {}, 0, 0));
    props.Set(Prop::MakeFloat(33, kValueAngularSpeed, RotateSpeed.x, 1, -1000, 1000, T::Text(10470)));
    props.Set(Prop::MakeFloat(34, kValueAngularSpeed, RotateSpeed.y, 1, -1000, 1000, T::Text(10471)));
    props.Set(Prop::MakeFloat(35, kValueAngularSpeed, RotateSpeed.z, 1, -1000, 1000, T::Text(10472)));
}

std::unique_ptr<PropDlg> AnimObj::NewPropDlg(const std::vector<Object*>& selection) const
{
    return AnimObjPropDlg::ForSelection(selection);
}

void AnimObj::ClearSamples()
{
    m_samplePos.clear();
    m_sampleDir.clear();
    m_sampleUp.clear();
    m_framePos.clear();
    m_frameDir.clear();
    m_frameUp.clear();
    // A count of 0 is what makes BuildPathSamples do its work again; as long as it is set, that
    // method returns at once.
    m_sampleCount = 0;
}

void AnimObj::Rebuild()
{
    // Driven objects go back to their saved placements before the path and the position they were
    // moved by are recalculated.
    Stop();
    ClearSamples();
    m_pathTime = 0;
    m_angles[0] = m_angles[1] = m_angles[2] = 0;
    m_running = m_endReached = false;
    m_motion = kIdentityMatrix;
    constexpr int kOnGround = 2, kAbsolute = 5, kFlat = 0;
    // Three cases: absolute elevation, ground with point elevations ignored when the path snaps to
    // it, and ground plus point elevations. The first can't hide the second, because
    // IsAbsoluteElevation answers false for a snapped path.
    if (IsAbsoluteElevation())
        m_shape.heightChannel = kAnimObjElevation, m_shape.Rebuild(kAbsolute, 0.0f);
    else if (UsePath && SnapToGround)
        m_shape.heightChannel = -1, m_shape.Rebuild(kOnGround, 0.0f);
    else
        m_shape.heightChannel = kAnimObjElevation, m_shape.Rebuild(kOnGround, 0.0f);
    (void)kFlat;
    // The first path point is the home position. UpdateMotion measures movement from it, so the
    // marker's geometry is built around the same point.
    m_position = m_shape.poly.points.empty() ? Vec3{0, 0, 0} : m_shape.poly.points.front();

    if (Model* model = GetMarkerModel()) {
        model->ResetParts();
        const float w = Size.x, h = Size.y, l = Size.z;
        Mesh box(false);
        Mat4 at = kIdentityMatrix;
        Mat4TranslateVec(at, m_position);
        // The box stands with the middle of its base on the home position, so its height extends
        // upward.
        box.AddBox({-w / 2, 0, -l / 2, w / 2, h, l / 2}, at, 1.0f / 36.0f, true);
        const float boxColour[4] = {1.0f, 0.8627f, 0.7451f, 0.3529f};
        Material boxMaterial(boxColour, nullptr, 0, AlphaMeshShader, false);
        boxMaterial.Pbr[0] = 0, boxMaterial.Pbr[1] = 0.6f, boxMaterial.Pbr[2] = 2.0f;
        // Scales the arrow to the shorter side: a box of 100 by 40 gives 20, so the arrow runs
        // from 10 units behind the centre to 10 in front. It lies one unit above the lid and
        // points to +z, the heading of an unturned box.
        const float a = std::min(std::min(w, l) / 2.0f, 60.0f);
        const Vec3 o = {m_position.x, m_position.y + h + 1, m_position.z};
        auto P = [&](float x, float z) { return Vec3{o.x + x * a, o.y, o.z + z * a}; };
        Mesh arrow(false);
        const std::vector<Vec3> head = {P(0, 0.5f), P(-0.25f, 0.15f), P(0.25f, 0.15f)};
        const std::vector<Vec3> stem = {P(0.1f, 0.15f), P(-0.1f, 0.15f), P(-0.1f, -0.5f), P(0.1f, -0.5f)};
        arrow.AddPolygon(&head, 1, {0, 1, 0}, kIdentityMatrix);
        arrow.AddPolygon(&stem, 1, {0, 1, 0}, kIdentityMatrix);
        const float arrowColour[4] = {0.502f, 0.251f, 0.251f, 1.0f};
        Material arrowMaterial(arrowColour, nullptr, 0, AlphaMeshShader, false);
        arrowMaterial.Pbr[0] = arrowMaterial.Pbr[1] = arrowMaterial.Pbr[2] = 0;
        auto addPart = [&](Mesh& mesh, const Material& material, const wchar_t* name) {
            if (mesh.indices.size() < 3)
                return;
            ModelMesh* made = CreateModelMesh(material, mesh.indices, mesh.Vertices(), false);
            if (!made)
                return;
            auto* part = new Part(name, model);
            part->sortDepth = 9999997.0f;
            // The part receives the mesh that Transformed returns, so the one made above is still
            // ours and is deleted next.
            part->AddMeshes({made->Transformed(kIdentityMatrix, nullptr, false)});
            DeleteModelMesh(made);
            model->Root()->AddChild(part);
        };
        addPart(box, boxMaterial, L"box");
        addPart(arrow, arrowMaterial, L"arrow");
        model->MarkChanged();
    }
    // Must follow the model's construction: it takes the influence box from the model's bounds,
    // and Start tests objects against that box.
    UpdateMotion();
}

bool AnimObj::Start()
{
    if (m_running)
        return true;
    ObjectListOwner* owner = ListOwner();
    if (!owner)
        return false;
    std::vector<Object*> found;
    for (Object* object : owner->Objects()) {
        if (!object || object == this || !object->HasState(StateAnimatable) || object->HasState(StateHidden) ||
            !(object->AdvFlags & AdvAnimate))
            continue;
        // An object with pending changes has no settled bounds or placement yet. Nothing has been
        // altered at this point, so the start can simply be given up, and UpdateFrameLate tries
        // again in a later frame.
        if (object->GetChangeMask() != 0)
            return false;
        const Box3 b = object->GetBounds3D();
        const Box3& i = m_influence;
        // Overlap is enough, the object needn't lie wholly inside, and boxes that merely touch
        // count too.
        if (b.minX > i.maxX || b.maxX < i.minX || b.minY > i.maxY || b.maxY < i.minY || b.minZ > i.maxZ ||
            b.maxZ < i.minZ)
            continue;
        // An object that another animation already carries stays with that one.
        if (DriverOf(object))
            continue;
        if (std::find(found.begin(), found.end(), object) == found.end())
            found.push_back(object);
    }
    m_pathTime = 0;
    m_angles[0] = m_angles[1] = m_angles[2] = 0;
    m_endReached = false;
    m_running = true;
    m_motion = kIdentityMatrix;
    // Members of a found group are listed as well, with a saved placement and a table entry of
    // their own. A member found by itself earlier is not listed twice, as it would then be moved
    // twice.
    std::vector<Object*> listed = found;
    for (Object* object : found)
        if (object->IsKindOf(Group::kClassId))
            for (Object* member : static_cast<Group*>(object)->GetChildren())
                if (std::find(listed.begin(), listed.end(), member) == listed.end())
                    listed.push_back(member);
    for (Object* object : listed) {
        // m_driven and m_saved run in parallel: entry i of one belongs to entry i of the other, so
        // both must grow and be cleared together.
        m_driven.push_back(object->Handle());
        Mat4 saved = kIdentityMatrix;
        object->GetPlacement(saved);
        m_saved.push_back(saved);
        AnimObjDrivers()[object->Handle()] = Handle();
    }
    // UpdateMotion follows the path only when samples exist, so they are prepared before the first
    // running frame.
    BuildPathSamples();
    return true;
}

void AnimObj::Stop()
{
    // Callers needn't check first: when nothing runs, no placement is touched and no change is
    // marked.
    if (!m_running)
        return;
    m_running = m_endReached = false;
    m_angles[0] = m_angles[1] = m_angles[2] = 0;
    m_motion = kIdentityMatrix;
    auto& drivers = AnimObjDrivers();
    for (size_t i = 0; i < m_driven.size(); ++i) {
        // The table entry goes even if the object no longer exists; otherwise its handle would
        // stay claimed by this animation.
        drivers.erase(m_driven[i]);
        if (Object* object = Object::FromHandle(m_driven[i])) {
            // The saved placement with an identity motion undoes the whole travel in one step.
            object->SetPlacement(m_saved[i], kIdentityMatrix);
            object->MarkChanged(1);
        }
    }
    m_driven.clear();
    m_saved.clear();
    MarkChanged(1);
}

void AnimObj::UpdateMotion()
{
    m_motion = kIdentityMatrix;
    // The matrix is a movement relative to the home position: this step moves that point to the
    // origin, and the placement below carries it to its new spot. With no spin and no path the two
    // cancel out, and objects stay where they are.
    Mat4TranslateVec(m_motion, -m_position);
    if (m_running) {
        const float rates[3] = {RotateSpeed.x, RotateSpeed.y, RotateSpeed.z};
        // Rates are degrees per second: 90 at a time step of 1/60 adds 1.5 degrees, kept in
        // radians.
        for (int i = 0; i < 3; ++i)
            m_angles[i] = AnimObjWrap(m_angles[i] + rates[i] * AnimObjPi / 180.0f * SimDt);
        // Shifting down by half the height and back up makes the spin turn about the middle of the
        // box and not its base.
        const float h = Size.y / 2.0f;
        Mat4Translate(m_motion, 0, -h, 0);
        Mat4RotateZ(m_motion, m_angles[2]);
        Mat4RotateX(m_motion, -m_angles[0]);
        Mat4RotateY(m_motion, -m_angles[1]);
        Mat4Translate(m_motion, 0, h, 0);
    }
    if (UsePath && m_running && m_sampleCount >= 2) {
        StepAlongPath(m_motion);
    } else {
        // Reached at rest, when spinning in place, or when the path gave too few samples. The
        // samples are still needed here, because the preview point is looked up among the frames
        // they leave behind.
        BuildPathSamples();
        m_previewPoint = GetPreviewPointIndex();
        // Point 0 is the home position itself, so it is treated like no preview point. Other
        // points place the box there with a blend of 1, which turns it at once.
        if (m_previewPoint < 1 || m_previewPoint >= int(m_framePos.size()))
            Mat4TranslateVec(m_motion, m_position);
        else
            PlaceOnPath(m_motion, m_framePos[m_previewPoint], m_frameDir[m_previewPoint], m_frameUp[m_previewPoint],
                        1.0f);
    }
    if (Model* model = GetMarkerModel(); model && model->Root()) {
        // The marker is marked as changed only when it has really moved, so a resting animation
        // costs nothing here.
        if (!Mat4NearlyEqual(model->Root()->local, m_motion, 1e-5f)) {
            model->Root()->local = m_motion;
            model->MarkChanged();
        }
        // The influence follows the marker's present bounds, which take in the arrow above the
        // box. The extended box also covers the whole travel when a path is used.
        m_influence = m_extended = model->GetBounds();
    }
    if (UsePath && !m_samplePos.empty())
        for (const Vec3& p : m_samplePos)
            Box3Extend(m_extended, p);
    if (m_running)
        for (size_t i = 0; i < m_driven.size(); ++i)
            if (Object* object = Object::FromHandle(m_driven[i]))
                object->SetPlacement(m_saved[i], m_motion);
}

void AnimObj::BuildPathSamples()
{
    if (m_sampleCount != 0)
        return;
    ClearSamples();
    if (m_shape.curves.empty() || m_shape.curves[0]->points.empty())
        return;
    // Works on a copy, because the transform would otherwise be applied to the stored points again
    // at the next build.
    Curve curve;
    curve.points = m_shape.curves[0]->points;
    curve.closed = m_shape.curves[0]->closed;
    curve.Transform(m_shape.transform);
    const int count = int(curve.points.size());
    // Four points make four spans when closed, since the last leads back to the first, and three
    // when open.
    const int spans = curve.closed ? count : count - 1;
    if (spans < 1)
        return;
    std::vector<Vec3> samples;
    curve.Sample(samples, false, nullptr, kNone, 0, AnimObjSpanSamples);
    std::vector<Vec3> dirs, sides, ups;
    ComputePathFrames(samples, nullptr, nullptr, curve.closed, dirs, sides, ups);
    const int total = int(samples.size());
    if (total < 2 || int(dirs.size()) != total || int(ups.size()) != total)
        return;
    PathSampler sampler;
    sampler.owner = this;
    sampler.curve = &curve;
    sampler.closed = curve.closed;
    sampler.loop = Loop;
    for (int i = 0; i < spans; ++i) {
        PathSegment seg;
        const int begin = i * AnimObjSpanSamples;
        const bool lastOpen = !curve.closed && i == spans - 1;
        const int end = lastOpen ? std::min(begin + AnimObjSpanSamples, total)
                                 : std::min(begin + AnimObjSpanSamples + 1, total + 1);
        for (int s = begin; s < end; ++s) {
            // On a closed path the index wraps: with 256 samples, the last of four spans runs from
            // 192 to 256, and 256 reads sample 0, which closes the loop.
            const int at = curve.closed ? s % total : std::min(s, total - 1);
            seg.positions.push_back(samples[at]);
            seg.directions.push_back(dirs[at]);
            seg.ups.push_back(ups[at]);
        }
        if (seg.positions.empty())
            break;
        // Coinciding points would give length 0; the minimum of 1 lets the sampler pass through
        // such a span.
        seg.length = std::max(AnimObjPolyLength(seg.positions), 1.0f);
        sampler.segments.push_back(std::move(seg));
    }
    // The short extra segment gives the last point of an open path a place to hold, since a hold
    // belongs to a segment's start. It also gives a path of one span the second segment that Step
    // needs. It uses the last two samples, so the heading stays that of the path's end.
    if (!curve.closed && (spans == 1 || AnimObjHoldOf(curve.points.back()) > 0.0f)) {
        PathSegment seg;
        for (int at : {total - 2, total - 1}) {
            seg.positions.push_back(samples[at]);
            seg.directions.push_back(dirs[at]);
            seg.ups.push_back(ups[at]);
        }
        seg.length = 1.0f;
        sampler.segments.push_back(std::move(seg));
    }
    if (sampler.segments.empty())
        return;
    bool ended = false;
    // Long holds at low speeds could ask for a huge number of samples, so the count is capped and
    // the cut is logged.
    while (int(sampler.positions.size()) < kMaxSamples)
        if (!sampler.Step()) {
            ended = true;
            break;
        }
    if (!ended)
        WriteLogLine(L"Animation path cut at " + std::to_wstring(kMaxSamples) + L" samples");
    m_samplePos = std::move(sampler.positions);
    m_sampleDir = std::move(sampler.directions);
    m_sampleUp = std::move(sampler.ups);
    m_sampleCount = int(m_samplePos.size());
    // One frame is kept per segment start, plus the end of an open path, for showing the box at a
    // selected curve point.
    for (const PathSegment& seg : sampler.segments) {
        m_framePos.push_back(seg.positions.front());
        m_frameDir.push_back(seg.directions.front());
        m_frameUp.push_back(seg.ups.front());
    }
    if (!curve.closed) {
        m_framePos.push_back(sampler.segments.back().positions.back());
        m_frameDir.push_back(sampler.segments.back().directions.back());
        m_frameUp.push_back(sampler.segments.back().ups.back());
    }
    ResetHeading();
    if (m_previewPoint >= 0)
        m_previewPoint = std::min(m_previewPoint, int(m_framePos.size()) - 1);
}

void AnimObj::ResetHeading()
{
    if (m_samplePos.empty())
        return;
    // Sets the heading directly, without easing, for the start of the path. Follow 0 keeps the box
    // facing +z, 1 turns it level with the path, and 2 also takes over the path's tilt.
    m_angles[0] = m_angles[1] = m_angles[2] = 0;
    m_forward = m_sampleDir.front();
    m_up = m_sampleUp.front();
    if (Follow == 0) {
        m_forward = {0, 0, 1};
        m_up = {0, 1, 0};
    } else if (Follow == 1) {
        m_forward.y = 0;
        Vec3Normalize(m_forward);
        m_up = {0, 1, 0};
    }
}

void AnimObj::StepAlongPath(Mat4& motion)
{
    const int n = m_sampleCount;
    if (n < 2)
        return;
    const bool walkthrough = AnimObjInWalkthrough();
    const bool closed = !m_shape.curves.empty() && m_shape.curves[0]->closed;
    // Elapsed time becomes a fractional sample index: 1.51 s is 45.3, so the pose lies three
    // tenths of the way from sample 45 to 46.
    const float c = m_pathTime * kSampleRate;
    int d = int(c);
    if (d >= n) {
        m_endReached = true;
        d = n - 1;
        // A single run in a walkthrough stays on the last sample. In other cases the path begins
        // again, which lets a preview repeat even without Loop.
        if (!walkthrough || Loop) {
            if (closed && Loop) {
                // Taking off one lap keeps the fraction, so the motion runs smoothly over the
                // seam: with 90 samples, 3.02 s becomes 0.02 s. An open path jumps to its start
                // instead, with the heading reset.
                m_pathTime -= float(n) / kSampleRate;
                d = std::min(d, std::max(0, int(m_pathTime * kSampleRate)));
            } else {
                m_pathTime = 0;
                ResetHeading();
                d = 0;
            }
        }
    }
    const float cNow = m_pathTime * kSampleRate;
    // At the last sample a looping closed path blends towards sample 0, while other paths blend
    // the sample with itself and so stand still.
    const int e = d + 1 < n ? d + 1 : (closed && Loop ? 0 : d);
    const float f = std::clamp(cNow - float(d), 0.0f, 1.0f);
    const Vec3 p = m_samplePos[d] + (m_samplePos[e] - m_samplePos[d]) * f;
    Vec3 dir = AnimObjNormalized(m_sampleDir[d] + (m_sampleDir[e] - m_sampleDir[d]) * f);
    Vec3 up = AnimObjNormalized(m_sampleUp[d] + (m_sampleUp[e] - m_sampleUp[d]) * f);
    Vec3Orthonormalize(dir, up);
    // The heading closes part of the gap per frame, about a sixth at a time step of 1/60, and
    // snaps from 0.1 s upward.
    PlaceOnPath(motion, p, dir, up, std::clamp(10.0f * SimDt, 0.0f, 1.0f));
    // Time moves on after the placement, so the first frame shows the very start. At the end of a
    // single walkthrough run it stops growing.
    if (!(m_endReached && walkthrough && !Loop))
        m_pathTime += SimDt;
}

void AnimObj::PlaceOnPath(Mat4& motion, const Vec3& position, const Vec3& direction, const Vec3& up, float blend)
{
    Vec3 forward{0, 0, 1}, upward{0, 1, 0};
    if (Follow == 1) {
        forward = {direction.x, 0, direction.z};
        Vec3Normalize(forward);
    } else if (Follow == 2) {
        forward = direction;
        upward = up;
    }
    // Guards against a heading that doesn't exist: with Follow 1 a vertical path flattens to a
    // zero vector. The turn is then left out and the box is only moved.
    if (LengthSq(forward) > 0.5f && LengthSq(upward) > 0.5f) {
        m_forward = AnimObjNormalized(m_forward + (forward - m_forward) * blend);
        m_up = AnimObjNormalized(m_up + (upward - m_up) * blend);
        Vec3Orthonormalize(m_forward, m_up);
        Vec3 side = Cross(m_up, m_forward);
        if (Vec3Normalize(side) > 0.5f) {
            Mat4 r = kIdentityMatrix;
            // The rows are the directions that x, y and z turn to. Facing +z with up +y, the side
            // comes out as +x and the matrix is the identity.
            const Vec3 rows[3] = {side, m_up, m_forward};
            for (int i = 0; i < 3; ++i) {
                r.m[i * 4] = rows[i].x;
                r.m[i * 4 + 1] = rows[i].y;
                r.m[i * 4 + 2] = rows[i].z;
            }
            // Multiplied after the spin, so the box spins about its own axes first and is then
            // turned to the path.
            Mat4Multiply(motion, r);
        }
    }
    Mat4TranslateVec(motion, position);
}

int AnimObj::GetPreviewPointIndex() const
{
    // The preview is for a resting animation whose path is being edited by points; a run places
    // the box itself.
    if (!UsePath || m_running || Preview || !IsSelected() || !TheDesignHost().EditPointsMode())
        return -1;
    if (m_shape.curves.empty() || m_shape.selection.size() != 1)
        return -1;
    const int index = m_shape.FindPointById(m_shape.selection.front());
    if (index < 0 || index >= int(m_shape.curves[0]->points.size()))
        return -1;
    // With no frames built this yields -1, the same answer as no preview.
    return std::min(index, int(m_framePos.size()) - 1);
}

void AnimObj::UpdateFrame()
{
    if (m_running) {
        if (!IsEditing()) {
            const Box3 before = m_influence;
            UpdateMotion();
            // The box travels with the path, so its entry in the scene's grid is renewed when a
            // frame has shifted it by more than 0.1.
            if (!Box3NearlyEqual(before, m_influence, 0.1f))
                if (Scene* scene = AnimObjScene(); scene && scene->GetGrid())
                    scene->GetGrid()->InsertObject(this);
        }
        return;
    }
    // The frames must exist before the index is asked for, as it is limited to their number. At
    // rest, the motion is recalculated only when the previewed point changes.
    BuildPathSamples();
    const int point = GetPreviewPointIndex();
    if (point != m_previewPoint) {
        m_previewPoint = point;
        UpdateMotion();
    }
}

void AnimObj::UpdateFrameLate()
{
    Scene* scene = AnimObjScene();
    // Outside a walkthrough the animation runs as a preview, and only while it is the sole
    // selected object; selecting a second one or turning Preview off stops it and restores the
    // objects.
    if (!(scene && scene->walkthroughRunning)) {
        if (IsSelected() && Preview) {
            std::vector<Object*> selected;
            if (scene)
                scene->GetSelectedObjects(selected, false);
            if (selected.size() <= 1) {
                if (!m_running)
                    Start();
                return;
            }
        }
        Stop();
        return;
    }
    // The pending time is cleared only after a successful start, so a start refused because of
    // unsettled objects is tried again in the next frame.
    if (!m_running && m_pendingStart != kNever && m_pendingStart <= float(SimTime))
        if (Start())
            m_pendingStart = kNever;
}

void AnimObj::OnRemoved()
{
    // The objects are given back first, so none stays displaced or claimed by an animation that
    // has left the scene.
    Stop();
    Object::OnRemoved();
}

bool AnimObj::IsAbsoluteElevation() const
{
    if (UsePath && SnapToGround)
        return false;
    return Object::IsAbsoluteElevation();
}

void AnimObj::SetTransform(const Mat4& matrix)
{
    m_shape.transform = matrix;
    MarkChanged(1);
}

void AnimObj::IntersectRay(PickQuery& query)
{
    if (Box3IsEmpty(m_influence))
        return;
    Vec3 direction = query.End - query.Start;
    const float length = Vec3Normalize(direction);
    Vec3 entry;
    // Picking tests the influence box where it now stands, not the marker's triangles, and reports
    // the entry point with an upward normal.
    if (!RayIntersectBox(m_influence, query.Start, direction, length, &entry, 0.01f))
        return;
    PickQuery::RecordHit(query, this, entry, {0, 1, 0}, Length(entry - query.Start), -1, -1);
}

void AnimObj::StartWalkthrough()
{
    Stop();
    // The start is only scheduled here: at time 10 with a delay of 2.5, UpdateFrameLate starts the
    // animation once the time reaches 12.5.
    m_pendingStart = float(SimTime) + StartDelay;
}

void AnimObj::StopWalkthrough() { Stop(); }

void AnimObj::TakeShape(const Shape& shape, int classId)
{
    m_shape.CopyFrom(shape, m_shape.slot);
    m_shape.RemoveHoles();
    // Point data from another class has its own meaning in these channels, so it is replaced by
    // the defaults that InitFromBox sets. A shape from another AnimObj keeps its holds and speeds.
    if (classId != kClassId)
        for (Curve* curve : m_shape.curves)
            for (CurvePoint& p : curve->points) {
                p.data[kAnimObjElevation] = 0;
                p.data[kAnimObjHold] = 0;
                p.data[kAnimObjSpeed] = 6;
                p.data[kAnimObjDecelerate] = 1;
                p.data[kAnimObjAccelerate] = 1;
            }
    MarkChanged(1);
}

std::wstring AnimObj::GetDescription(int& nameId) const
{
    nameId = AnimObjNameId;
    const Model* model = GetMarkerModel();
    return model ? model->GetPath() : std::wstring();
}

void AnimObj::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = GetMarkerModel())
        models.push_back(model);
}

Rect2 AnimObj::GetViewRect() const { return AnimModelViewRect(GetMarkerModel()); }

void AnimObj::Draw()
{
    // The marker is an editing aid, so it and its shadow are left out during a walkthrough, while
    // the objects it carries go on moving.
    if (AnimObjInWalkthrough())
        return;
    if (Model* model = GetMarkerModel())
        model->Draw(this);
    DrawAnimPlanMarks(*this, GetViewRect(), UsePath ? &m_shape : nullptr);
}

void AnimObj::DrawShadow()
{
    if (AnimObjInWalkthrough())
        return;
    if (Model* model = GetMarkerModel())
        model->DrawShadow(this);
}
