/*
 * Holds a camera path as a shape whose curve 0 carries the viewpoints: each point has sixteen data
 * channels, one of them an index into a separate list of caption records. Property edits and
 * loading change the channels or captions and then mark the object changed; Rebuild drops the
 * sampled frames, renumbers the captions and places the marker. SamplePoses turns the curve into
 * one pose per frame for a given rate, and the marker, the preview position and RenderFrame read
 * those poses. Caption index 0 means no caption, so record 0 exists but belongs to no viewpoint.
 */
#include "walkthrough/RoamCam.h"

#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/TargetFromAngles.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "core/Caption.h"
#include "core/TextConv.h"
#include "render/RText.h"
#include "document/ObjectList.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "shape/Curve.h"
#include "shape/PointRows.h"
#include "shape/SubObjectId.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeViewState.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/DrawSprite.h"
#include "render/Material.h"
#include "render/Texture.h"
#include "core/GeomTests.h"
#include "core/Vec2.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/LightingRecord.h"
#include "render/RenderContext.h"
#include "render/RenderProgress.h"
#include "render/RenderTarget.h"
#include "render/View.h"
#include "settings/TimeOfDay.h"
#include "walkthrough/PathFrameTarget.h"
#include "render/RenderHost.h"
#include "settings/Settings.h"
#include "tools/EditViewTool.h"
#include "tools/ToolMgr.h"
#include "walkthrough/CameraCaption.h"
#include "walkthrough/RoamCamPropDlg.h"
#include "walkthrough/PathPlayer.h"
#include "walkthrough/TransitionMask.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cstring>
#include <cwctype>

// Upper bound of the speed channel, used both when loaded viewpoints are clamped and as the
// maximum of the speed row in GetProps.
float RoamCam::MaxWalkthruSpeed = 100.0f;

namespace {

// Row types handed to Prop as plain numbers. GetProps also passes a literal 16 for property 47,
// which has no name here.
enum RowType {
    kTitle = 0,
    kGroup = 1,
    kTextRow = 3,
    kButton = 10,
    kToggle = 11,
    kList = 13,
    kFontRow = 15,
    kRichTextRow = 18,
    kCurveType = 23,
    kShapeOptions = 25,
    kFontStyleRow = 33,
    kPreviewRow = 35
};
// Number kinds for Prop::MakeFloat, which tell a length, angle, time or speed row from a plain
// number.
constexpr int kPlainKind = 0, kLengthKind = 1, kAngleKind = 3, kTimeKind = 5, kSpeedKind = 7;
// The panel's per-object undo list keeps the caption records' text forms in this entry.
constexpr size_t kRoamCamCaptionUndoEntry = 1;
// Record 0 comes on top of the viewpoints' own records, so a path of 4 viewpoints holds at most 5
// after loading.
constexpr int kMaxCaptionRecordsExtra = 1;
constexpr float kRadToDeg = 180.0f / kPi;
constexpr float kDegToRad = kPi / 180.0f;
// Insertion rules of the sixteen channels: 1 linear, 2 angular, 3 zero, 0 copy.
constexpr int kInsertModes[RoamCam::kChannels] = {2, 2, 1, 1, 1, 1, 1, 3, 0, 0, 0, 3, 0, 1, 1, 1};

std::wstring Words(int id) { return StringTable::Text(uint32_t(id)); }

// Text without a leading number gives 0, as wcstof does, and so do "inf" and "nan", so callers can
// clamp or round the result without testing it first.
float NumberOf(const std::wstring& text)
{
    const float v = std::wcstof(text.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0f;
}

// Line feeds are stored as backspaces so that a name or caption stays on one line.
std::wstring Swap(std::wstring text, wchar_t from, wchar_t to)
{
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

// "camera N...": N read as far as it goes; -1 when the name does not begin so.
long long CameraNumberOf(const std::wstring& name)
{
    // The prefix ends in a space and is matched without regard to case: "Camera 12b" gives 12,
    // while "camera x" and "camera12" give -1.
    static const std::wstring prefix = L"camera ";
    if (name.size() < prefix.size() || !EqualNoCase(std::wstring_view(name).substr(0, prefix.size()), prefix))
        return -1;
    // Wider than int so that n * 10 plus a digit cannot overflow before the cap is applied. The
    // cap is one below the largest int because the constructor adds 1 to the result.
    long long n = 0;
    size_t i = prefix.size();
    if (i >= name.size() || !std::iswdigit(name[i]))
        return -1;
    // Saturates rather than wrapping on a name of many digits.
    for (; i < name.size() && std::iswdigit(name[i]); ++i)
        n = std::min(n * 10 + (name[i] - L'0'), 2147483646LL);
    return n;
}

// Turns a viewpoint to look at a point by writing its heading and pitch channels in degrees. Both
// positions must be in the same space; the callers pass shape coordinates. A positive pitch looks
// down: for a centre 45 degrees below, n.y is about -0.707, asin gives -45 and the stored angle is
// 45.
void AimAt(CurvePoint& p, const Vec3& centre, bool keepWhenNear)
{
    const Vec3 d = centre - p.position;
    // The limit is on the squared length, so it covers points within 0.01 units of the centre,
    // where the difference is too short to give a usable direction.
    if (keepWhenNear && LengthSq(d) <= 0.0001f) {
        p.data[RoamCam::kDirection] = 0;
        p.data[RoamCam::kAngle] = 0;
        return;
    }
    p.data[RoamCam::kDirection] = -(HeadingAngle(d) * kRadToDeg + 90.0f);
    Vec3 n = d;
    Vec3Normalize(n);
    // Rounding in the normalisation can leave y slightly beyond 1 or -1, for which asin would
    // return not-a-number.
    const float y = std::clamp(n.y, -1.0f, 1.0f);
    // A level view is stored as plain 0 instead of a tiny value or negative zero.
    p.data[RoamCam::kAngle] = std::fabs(y) < 0.00001f ? 0.0f : -std::asin(y) * kRadToDeg;
}

// A channel read from a file, kept inside the range of its row; not-a-number takes the new value.
float Bounded(float v, float low, float high, float fresh)
{
    // The finite test has to come first, because std::clamp lets not-a-number through unchanged.
    // Infinities take the fresh value too and not the nearer limit.
    return std::isfinite(v) ? std::clamp(v, low, high) : fresh;
}

} // namespace

// One table shared by all paths. As a function-local static it is constructed on first use,
// whichever caller comes first.
PropList& RoamCam::DefaultProps()
{
    static PropList table;
    return table;
}

// Each constructor calls this, but the rows are set and registered for the class once: the table
// is no longer empty after the first call. Property 13 must be among the rows, since new paths
// take their starting name from it.
void RoamCam::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    table.Set(Prop(11, FormatWithText(Words(6438), Words(6471)), kTitle, {}, {}, {}, 0, 0));
    table.Set(Prop(12, Words(64720), kGroup, L"1", kClassName, {}, 0, 0));
    table.Set(Prop(13, Words(64725), kTextRow, Words(64721), {}, {}, 0, 0));
    table.Set(Prop(16, Words(6286), kToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(17, {}, kShapeOptions, {}, {}, {}, 0, 0));
    table.Set(Prop(18, L"1", kCurveType, Words(6121), {}, {}, 0, 0));
    table.Set(Prop::MakeFloat(19, kLengthKind, 0, 0, -3600, 14400, Words(6289), 1, 360));
    table.Set(Prop::MakeFloat(20, kAngleKind, 0, 0, -360, 360, Words(64722)));
    table.Set(Prop::MakeFloat(21, kAngleKind, 0, 0, -45, 89, Words(6244)));
    table.Set(Prop::MakeFloat(28, kTimeKind, 0, 1, 0, 99, Words(64723)));
    table.Set(Prop::MakeFloat(31, kSpeedKind, 4, 1, 0.1f, 100, Words(64724)));
    RegisterDefaultProps(kClassId, table);
}

// Writes channels 2 and up and leaves 0 and 1 as they are, so the caller has to fill those itself:
// ClampViewpoints starts from a zeroed array, and the shape setup functions aim each point
// afterwards.
void RoamCam::NewViewpointData(float data[kChannels])
{
    for (int c = 2; c < kChannels; ++c)
        data[c] = 0;
    data[kElevation] = 72;
    data[kSpeed] = 4;
    data[kDecelerate] = 1;
    data[kAccelerate] = 1;
    data[kBlur] = 1;
}

// Starts with the default name, record 0 of the captions, the shape settings and a marker model of
// its own, then gives itself a number when the default name calls for one.
RoamCam::RoamCam(const ObjectHandle& handle) : Object(handle)
{
    RenderPurposeMask = 1;
    SetStateBits(0x40006, false);
    SetStateBits(0x800000, true);
    InitDefaultProps();
    const PropList& defaults = DefaultProps();
    name = defaults.Find(13) ? defaults.ValueOf(13) : std::wstring();
    // Record 0 has to exist from the start: a viewpoint whose caption index is 0 has no caption,
    // and the viewpoints' own records are counted from 1.
    m_captions.push_back(std::make_unique<CameraCaption>());
    SetShapeSettings();
    m_marker.Reset(TheDesignHost().LoadModelCopy(L"data\\ui\\camera.bfm"));
    // A default name of another form is kept as it is. An empty name, or one that begins with
    // "camera ", goes on to be numbered.
    if (!name.empty() && CameraNumberOf(name) < 0 && !EqualNoCase(std::wstring_view(name).substr(0, 7), L"camera "))
        return;
    // Names without a number count as -1 and cannot raise this, so the first path in a design
    // becomes "Camera 1". With "Camera 3" and "camera 7" present the new one is "Camera 8"; the
    // gaps are not filled.
    long long largest = 0;
    if (Scene* scene = TheDesignHost().OpenDesign()) {
        ObjectList& objects = scene->GetObjectList();
        // Held while the list is walked, and released before the name is built.
        ObjectListLock lock(&objects);
        for (Object* o : objects.UpdateOrder())
            if (o && o != this && o->ClassId() == kClassId)
                largest = std::max(largest, CameraNumberOf(static_cast<RoamCam*>(o)->name));
    }
    name = L"Camera " + std::to_wstring(std::min(largest + 1, 2147483647LL));
}

RoamCam::~RoamCam() = default;

// Applied again after the shape has been filled from points, from another shape or from a file, so
// that this path's height channel, height limits and insertion rules hold whatever the source had.
void RoamCam::SetShapeSettings()
{
    m_shape.heightChannel = kElevation;
    m_shape.heightsDown = false;
    m_shape.minHeight = -3600.0f;
    m_shape.maxHeight = 14400.0f;
    std::copy(std::begin(kInsertModes), std::end(kInsertModes), m_shape.insertModes);
}

bool RoamCam::IsClosed() const { return !m_shape.curves.empty() && m_shape.curves[0] && m_shape.curves[0]->closed; }

// Gives 0 for a missing or null curve as well as for an empty one, so a count above 0 is enough
// for callers to use curves[0] without a further test.
size_t RoamCam::ViewpointCount() const
{
    return m_shape.curves.empty() || !m_shape.curves[0] ? 0 : m_shape.curves[0]->points.size();
}

// Builds the path from plain points: each viewpoint gets new data and looks at the middle of the
// points' bounding box. For corners at 0 and 100 in x and z the target is 50, 50. The identity
// matrix keeps the stored points in the same coordinates as that centre.
void RoamCam::InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& pointTypes, bool closed)
{
    m_shape.SetFromPoints(kIdentityMatrix, points, pointTypes, closed);
    SetShapeSettings();
    if (!m_shape.curves.empty() && m_shape.curves[0]) {
        Box3 box = kEmptyBox3;
        for (const Vec3& p : points)
            Box3Extend(box, p);
        const Vec3 centre{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2, (box.minZ + box.maxZ) / 2};
        for (CurvePoint& p : m_shape.curves[0]->points) {
            NewViewpointData(p.data);
            AimAt(p, centre, true);
        }
    }
    MarkChanged(1);
}

// Takes over the geometry of another shape. Holes go, since a path uses curve 0 alone, and the
// path's own settings replace those that came with the copy.
void RoamCam::SetFromShape(const Shape& source, int sourceClassId, bool force)
{
    m_shape.CopyFrom(source, m_shape.slot);
    m_shape.RemoveHoles();
    SetShapeSettings();
    // A source that is itself a camera path already has meaningful channels, so they are kept
    // unless the caller forces a reset.
    if ((force || sourceClassId != kClassId) && !m_shape.curves.empty() && m_shape.curves[0]) {
        const Box3 box = m_shape.curves[0]->GetBounds();
        const Vec3 centre{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2, (box.minZ + box.maxZ) / 2};
        for (CurvePoint& p : m_shape.curves[0]->points) {
            // Read before NewViewpointData, which zeroes the focus channels; the focus start,
            // range and depth-of-field values are carried across the reset.
            const float direction = p.data[kDirection], angle = p.data[kAngle], start = p.data[kFocusStart],
                        range = p.data[kFocusRange], dof = p.data[kDepthOfField];
            NewViewpointData(p.data);
            p.data[kDirection] = direction, p.data[kAngle] = angle, p.data[kFocusStart] = start;
            p.data[kFocusRange] = range, p.data[kDepthOfField] = dof;
            AimAt(p, centre, false);
        }
    }
    MarkChanged(1);
}

// Brings loaded viewpoints into the ranges the rest of the code expects. A speed of 500 becomes
// MaxWalkthruSpeed, a hold time of -2 becomes 0, and a speed that is not a number becomes 4.
void RoamCam::ClampViewpoints()
{
    if (m_shape.curves.empty() || !m_shape.curves[0])
        return;
    for (CurvePoint& p : m_shape.curves[0]->points) {
        float fresh[kChannels] = {};
        NewViewpointData(fresh);
        // Covers every channel, including those without a range below, such as the focus values
        // and the caption index.
        for (int c = 0; c < kChannels; ++c)
            if (!std::isfinite(p.data[c]))
                p.data[c] = fresh[c];
        p.data[kHoldTime] = Bounded(p.data[kHoldTime], 0, 99, 0);
        p.data[kSpeed] = Bounded(p.data[kSpeed], 0.1f, MaxWalkthruSpeed, 4);
        p.data[kElevation] = Bounded(p.data[kElevation], -3600, 14400, 72);
        p.data[kTimeOfDay] = Bounded(p.data[kTimeOfDay], 0, 24, 0);
        p.data[kTransition] = Bounded(p.data[kTransition], 0, 12, 0);
        p.data[kDirection] = Bounded(p.data[kDirection], -3600, 3600, 0);
        // Stops short of 90 degrees, where the line of sight would run parallel to the up vector
        // {0, 1, 0} given to Mat4LookAt.
        p.data[kAngle] = Bounded(p.data[kAngle], -89, 89, 0);
    }
}

void RoamCam::Save(PersistStream& stream)
{
    Object::Save(stream);
    // Load decides by this number whether captions are read and how the transition channel is
    // understood.
    stream.WriteInt(L"Version", kVersion);
    stream.WriteValue(L"Name", Swap(name, L'\n', L'\b'));
    stream.WriteInt(L"Reverse", reverse ? 1 : 0);
    m_shape.Save(stream);
    SaveCaptions(stream);
}

// Reads the shape before the captions, because LoadCaptions limits the number of records by the
// viewpoints already present. The limits are applied last, so they cover both the old and the new
// form.
void RoamCam::Load(PersistStream& stream)
{
    Object::Load(stream);
    int32_t version = 0;
    // Data without a version counts as version 0 and so takes the branch for old files.
    if (!stream.ReadInt(L"Version", version))
        version = 0;
    std::wstring text;
    if (stream.ReadValue(L"Name", text))
        name = Swap(text, L'\b', L'\n');
    int32_t flag = 0;
    // A missing entry means not reversed, the same as a value of 0 or less. The flag is set
    // without touching the point order, unlike property 15.
    reverse = stream.ReadInt(L"Reverse", flag) && flag > 0;
    m_shape.Load(stream);
    SetShapeSettings();
    // The path works with curve 0 alone. The curve list holds plain pointers that belong to the
    // shape, so a curve has to be deleted before its entry is dropped.
    while (m_shape.curves.size() > 1) {
        delete m_shape.curves.back();
        m_shape.curves.pop_back();
    }
    // Up to version 302 the transition channel is reduced to off or on, so 2.5 becomes 1, and no
    // captions are read: the records the object already holds stay.
    if (version <= 302) {
        if (!m_shape.curves.empty() && m_shape.curves[0])
            for (CurvePoint& p : m_shape.curves[0]->points)
                p.data[kTransition] = p.data[kTransition] > 0.00001f ? 1.0f : 0.0f;
    } else {
        LoadCaptions(stream);
    }
    ClampViewpoints();
    MarkChanged(1);
}

// Writes the count and then one text per record in index order, record 0 included. The undo
// snapshot uses the same form, so a change here affects files and undo alike.
void RoamCam::SaveCaptions(PersistStream& stream) const
{
    stream.WriteInt(L"NumText", int32_t(m_captions.size()));
    for (size_t i = 0; i < m_captions.size(); ++i)
        stream.WriteValue(L"Text" + std::to_wstring(i), Swap(m_captions[i]->ToText(), L'\n', L'\b'));
}

void RoamCam::LoadCaptions(PersistStream& stream)
{
    int32_t count = 0;
    stream.ReadInt(L"NumText", count);
    // One record per viewpoint and record 0: a larger count in a file sizes nothing.
    const long long most = (long long)(ViewpointCount()) + kMaxCaptionRecordsExtra;
    // The lower limit keeps record 0 in place even for a count of 0 or below. With 4 viewpoints a
    // count of 1000 gives 5 records.
    const size_t records = size_t(std::clamp<long long>(count, 1, most));
    m_captions.clear();
    for (size_t i = 0; i < records; ++i) {
        auto caption = std::make_unique<CameraCaption>();
        std::wstring text;
        // A missing text still leaves a blank record in its place, so the later records keep the
        // indexes the viewpoints refer to.
        if (stream.ReadValue(L"Text" + std::to_wstring(i), text))
            caption->FromText(Swap(text, L'\b', L'\n'));
        m_captions.push_back(std::move(caption));
    }
}

// Renumbers the captions so that viewpoint i owns record i + 1. With caption channels 3, 0, 3 the
// first viewpoint takes old record 3 as its new record 1, the second gets a blank record 2, and
// the third gets a blank record 3 because the old one has already been moved. Old records that no
// viewpoint refers to are destroyed at the end.
void RoamCam::CompactCaptions()
{
    std::vector<std::unique_ptr<CameraCaption>> old = std::move(m_captions);
    m_captions.clear();
    // Record 0 keeps its place even when the path has no curve, so the list is never left empty.
    m_captions.push_back(old.empty() ? std::make_unique<CameraCaption>() : std::move(old[0]));
    if (m_shape.curves.empty() || !m_shape.curves[0])
        return;
    std::vector<CurvePoint>& points = m_shape.curves[0]->points;
    for (size_t i = 0; i < points.size(); ++i) {
        // The range is tested while the value is still a float: converting not-a-number or a value
        // too large for the integer type is undefined.
        const float at = points[i].data[kCaption];
        const long index = std::isfinite(at) && at > 0 && at < float(old.size()) ? long(at) : 0;
        // The null test catches a record that an earlier viewpoint with the same index has taken,
        // so two viewpoints do not end up sharing one caption.
        if (index > 0 && old[size_t(index)])
            m_captions.push_back(std::move(old[size_t(index)]));
        else
            m_captions.push_back(std::make_unique<CameraCaption>());
        points[i].data[kCaption] = float(i + 1);
    }
}

// Poses, transitions and rate belong together: SamplePoses reuses the poses when they are not
// empty and the rate matches.
void RoamCam::ClearCaches()
{
    m_poses.clear();
    m_transitions.clear();
    m_cachedRate = 0;
}

// The order matters. The caches go first because PlaceMarker may sample the path again, the shape
// is rebuilt before the viewpoints are used, and the bounds are read after the marker has moved.
void RoamCam::Rebuild()
{
    ClearCaches();
    CompactCaptions();
    m_shape.Rebuild((AdvFlags & 0x400) ? 5 : 1, 0.0f);
    const int last = int(ViewpointCount()) - 1;
    // With no viewpoints last is -1, and std::clamp needs an upper limit that is not below the
    // lower one, so the limit is raised to 0.
    currentViewpoint = std::clamp(currentViewpoint, 0, std::max(last, 0));
    // While points are edited the marker stands at the current viewpoint; otherwise -1 lets it
    // follow the preview position.
    PlaceMarker(ShapeViewState::Current().editPoints ? currentViewpoint : -1);
    auto* model = static_cast<::Model*>(m_marker.Get());
    m_markerBounds = model ? model->GetBounds() : kEmptyBox3;
    // The full bounds are the marker's box grown by the two extreme corners of the path outline.
    // An empty outline has no real corners and is left out.
    m_fullBounds = m_markerBounds;
    const Box3 outline = m_shape.poly.GetBounds();
    if (!Box3IsEmpty(outline)) {
        Box3Extend(m_fullBounds, Box3Min(outline));
        Box3Extend(m_fullBounds, Box3Max(outline));
    }
}

// Puts the marker model where the camera stands. For -1 with a preview position above zero it uses
// a sampled pose; otherwise it works from the viewpoint's own channels, taking the first viewpoint
// for a negative number.
void RoamCam::PlaceMarker(int viewpoint)
{
    Camera camera;
    const size_t count = ViewpointCount();
    if (viewpoint == -1 && previewPosition >= 0.00001f && count > 0) {
        // The rate has to be the 30 that FrameForViewpoint samples at, so that its frame number
        // indexes these same poses and its own call finds them cached.
        const int frames = SamplePoses(30);
        if (frames <= 0)
            return;
        const int frame = std::clamp(FrameForViewpoint(-1), 0, frames - 1);
        const CameraPose& pose = m_poses[size_t(frame)];
        Mat4LookAt(camera.view, pose.eye, pose.target, {0, 1, 0});
        camera.world = camera.view;
        Mat4Invert(camera.world);
    } else {
        const size_t k = viewpoint < 0 ? 0 : size_t(viewpoint);
        if (k >= count)
            return;
        CurvePoint p = m_shape.curves[0]->points[k];
        Vec3 eye = p.position;
        // Points are stored in shape coordinates; the camera needs the position in the world.
        Mat4TransformPoints(m_shape.transform, &eye, 1);
        float heading = -p.data[kDirection] * kDegToRad;
        // fmod keeps the sign of its argument, so a negative remainder is lifted by one turn. A
        // stored direction of 90 becomes -90 degrees and then 270.
        heading = std::fmod(heading, 2 * kPi);
        if (heading < 0)
            heading += 2 * kPi;
        camera.SetView(eye, heading, p.data[kAngle] * kDegToRad);
    }
    Mat4 matrix = kIdentityMatrix;
    // The marker is drawn at half the model's size. The scale goes in ahead of the camera matrix,
    // so it shrinks the model about its own origin and does not move the camera position.
    Mat4Scale(matrix, 0.5f, 0.5f, 0.5f);
    Mat4Multiply(matrix, camera.world);
    // When the marker has not moved, the model is not marked as changed.
    if (Mat4NearlyEqual(matrix, m_markerMatrix, 0.00001f))
        return;
    m_markerMatrix = matrix;
    auto* model = static_cast<::Model*>(m_marker.Get());
    if (model && model->Root()) {
        model->Root()->local = matrix;
        model->MarkChanged();
    }
}

// Picking tests the marker model alone; the line of the path takes no part in it here.
void RoamCam::IntersectRay(PickQuery& query)
{
    if (auto* model = static_cast<::Model*>(m_marker.Get()))
        model->Pick(query, this, 0);
}

// In the switch, break means that something was set and the object is marked changed, while return
// leaves it unmarked. A new case has to choose between the two.
void RoamCam::SetProperty(int id, const std::wstring& value)
{
    const bool edit = ShapeViewState::Current().editPoints;
    // Text that is not a number gives 0, which the on/off properties below treat as off.
    const long integer = std::wcstol(value.c_str(), nullptr, 10);
    auto channel = [&](int c) { return SetPointChannel(m_shape, c, value); };
    switch (id) {
    case 13:
        // A value of a single line feed leaves the name untouched.
        if (value == L"\n")
            return;
        name = value;
        break;
    case 14:
        if (integer < 1)
            m_shape.RemoveHoles();
        if (!m_shape.curves.empty())
            m_shape.curves[0]->SetClosed(integer > 0, true);
        break;
    case 15:
        // Reversing turns the order of the points around, so setting the same value twice must do
        // nothing the second time; otherwise the points would flip back while the flag stayed.
        if ((integer > 0) == reverse)
            return;
        reverse = integer > 0;
        if (!m_shape.curves.empty())
            m_shape.curves[0]->Reverse(false);
        break;
    case 18:
        if (!m_shape.SetCurveTypeProperty(value, nullptr, edit))
            return;
        break;
    case 19: case 20: case 21:
        if (!channel(id == 19 ? kElevation : id == 20 ? kDirection : kAngle))
            return;
        // An edit-view tool that has this path open shows the new height or heading at once.
        ShowViewpointInEditView();
        break;
    // The preview position is a percentage of the path and no part of its geometry, so it is
    // stored without marking the object changed.
    case 23: previewPosition = std::clamp(NumberOf(value), 0.0f, 100.0f); return;
    case 28: if (!channel(kHoldTime)) return; break;
    case 29: if (!channel(kTimeOfDay)) return; break;
    case 30: if (!channel(kTransition)) return; break;
    case 31: if (!channel(kSpeed)) return; break;
    case 32: if (!channel(kDecelerate)) return; break;
    case 33: if (!channel(kAccelerate)) return; break;
    case 34: if (!channel(kDepthOfField)) return; break;
    case 35: if (!channel(kFocusStart)) return; break;
    case 36: if (!channel(kFocusRange)) return; break;
    case 37: if (!channel(kBlur)) return; break;
    case 39: case 40: case 41: case 42: case 43: case 44: case 45: case 46: case 47: case 48:
        SetCaptionProperty(id, value, nullptr);
        return;
    default: return;
    }
    MarkChanged(1);
}

void RoamCam::GetProperty(int id, std::wstring& value) const
{
    const bool edit = ShapeViewState::Current().editPoints;
    std::vector<float> records;
    // Indexed by property id minus 13, with -1 for ids that are no channel. Id 19 gives index 6,
    // the elevation, and id 37 gives index 24, the last entry, so the table and the range test
    // below have to change together.
    static const int kChannelOf[] = {-1, -1, -1, -1, -1, -1, kElevation, kDirection, kAngle, -1, -1, -1, -1, -1, -1,
                                     kHoldTime, kTimeOfDay, kTransition, kSpeed, kDecelerate, kAccelerate,
                                     kDepthOfField, kFocusStart, kFocusRange, kBlur};
    switch (id) {
    case 13: value = name; return;
    case 14: value = std::to_wstring(IsClosed() ? 1 : 0); return;
    case 15: value = std::to_wstring(reverse ? 1 : 0); return;
    case 18: {
        std::vector<PointTypeRecord> types;
        m_shape.GetCurveTypeProperty(edit, value, types);
        return;
    }
    case 23: {
        wchar_t buffer[64];
        std::swprintf(buffer, 64, L"%f", double(previewPosition));
        value = buffer;
        return;
    }
    default: break;
    }
    if (id >= 39 && id <= 48) {
        GetCaptionProperty(id, value, nullptr);
        return;
    }
    // An id outside the table, or one without a channel, leaves the caller's text as it was.
    if (id >= 13 && id <= 37 && kChannelOf[id - 13] >= 0)
        m_shape.GetDataProperty(kChannelOf[id - 13], edit, value, records);
}

std::unique_ptr<PropDlg> RoamCam::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<RoamCamPropDlg>(selection);
}

namespace {

// A check box of a channel: empty when the viewpoints differ, "(NOSEL)" without one.
Prop RoamCamChannelCheck(int id, float common, bool on, std::wstring_view label, std::wstring column = {})
{
    // The two extreme integers stand for "no viewpoint" and "viewpoints differ". They are tested
    // first because the on flag means nothing when there is no common value.
    const int value = common == Shape::kNoCommonData ? -2147483647 : common == Shape::kMixedData ? 2147483647 : on;
    return Prop::MakeChoice(id, value, label, std::move(column));
}

// A list row of a channel: "(NOSEL)" when the viewpoints differ or there is none.
Prop RoamCamChannelList(int id, float common, std::wstring params)
{
    const bool single = common != Shape::kNoCommonData && common != Shape::kMixedData;
    std::wstring value = single ? std::to_wstring(long(std::lround(common))) : std::wstring(Prop::kNoSel);
    // The transition list goes by the whole part and does not round: a value of 0.6 selects entry
    // 0, where rounding would select 1.
    if (single && id == 30)
        value = std::to_wstring(long(common));
    return Prop(id, value, kList, std::move(params), {}, {}, 0, 0);
}

// GetCaptionProperty returns empty text both without a selected caption and when the selected ones
// differ; the value passed in then stands for that state in the row.
float RoamCamNumberOr(const std::wstring& text, float empty)
{
    return text.empty() ? empty : NumberOf(text);
}

} // namespace

// Fills the panel from the current state. Channel rows show the value the viewpoints have in
// common, and caption rows show the selected captions.
void RoamCam::GetProps(PropList& props) const
{
    const bool edit = ShapeViewState::Current().editPoints;
    // The title is added to an empty list only, so rows that a caller has already put in keep
    // their own title.
    if (props.empty())
        props.Set(Prop(11, FormatWithText(Words(6445), Words(6471)), kTitle, {}, {}, {}, 0, 0));
    props.Set(Prop(12, Words(64720), kGroup, L"1", kClassName, {}, 0, 0));
    props.Set(Prop(13, name, kTextRow, Words(64721), {}, {}, 0, 0));
    props.Set(Prop::MakeChoice(14, IsClosed() ? 1 : 0, Words(6265), L"0,2"));
    props.Set(Prop::MakeChoice(15, reverse ? 1 : 0, Words(64726), L"1,2"));
    props.Set(Prop(16, Words(6286), kToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(17, {}, kShapeOptions, {}, {}, {}, 0, 0));
    props.Set(Prop::MakeTyped(18, m_shape.GetCommonPointType(edit), kCurveType, Words(6121), L"1,0"));
    props.Set(Prop(22, {}, kPreviewRow, {}, {}, {}, 0, 0));
    props.Set(Prop::MakeFloat(23, kPlainKind, previewPosition, 1, 0, 100, L"*"));
    props.Set(Prop(24, Words(10298), kToggle, L"0,3", {}, {}, 0, 0));
    props.Set(Prop(25, Words(10301), kButton, L"1,3", {}, {}, 0, 0));
    props.Set(Prop(26, Words(10300), kButton, L"2,3", {}, {}, 0, 0));
    props.Set(Prop(27, Words(64727), kGroup, L"1", kClassName, {}, 0, 0));
    auto common = [&](int channel) { return m_shape.GetCommonPointData(channel, edit); };
    props.Set(Prop::MakeFloat(19, kLengthKind, common(kElevation), 0, -3600, 14400, Words(6289), 1, 360));
    props.Set(Prop::MakeFloat(20, kAngleKind, common(kDirection), 0, -360, 360, Words(64722)));
    props.Set(Prop::MakeFloat(21, kAngleKind, common(kAngle), 0, -45, 89, Words(6244)));
    props.Set(Prop::MakeFloat(28, kTimeKind, common(kHoldTime), 1, 0, 99, Words(64723)));
    std::vector<std::wstring> hours;
    BuildHourLabels(hours);
    // Two entries come before the hour labels, so the first label is entry 2 of the list, counted
    // from 0.
    std::wstring hourChoices = Words(64728) + L"," + Words(64729);
    for (const std::wstring& h : hours)
        hourChoices += L"," + h;
    props.Set(RoamCamChannelList(29, common(kTimeOfDay), hourChoices));
    props.Set(RoamCamChannelList(30, common(kTransition), Words(64730) + L"," + Words(64731)));
    props.Set(Prop::MakeFloat(31, kSpeedKind, common(kSpeed), 1, 0.1f, MaxWalkthruSpeed, Words(64724)));
    const float decelerate = common(kDecelerate), accelerate = common(kAccelerate), dof = common(kDepthOfField);
    // Exactly 1 counts as on; another value, such as 0.5, shows the box off.
    props.Set(RoamCamChannelCheck(32, decelerate, decelerate == 1, Words(7222), L"0,2"));
    props.Set(RoamCamChannelCheck(33, accelerate, accelerate == 1, Words(7223), L"1,2"));
    // Depth of field shows on when the viewpoints differ, so one click turns it on for all.
    props.Set(RoamCamChannelCheck(34, dof == Shape::kMixedData ? 1 : dof, dof == Shape::kMixedData || dof > 0,
                                  Words(10303)));
    props.Set(Prop::MakeFloat(35, kLengthKind, common(kFocusStart), 0, 0, 3600, Words(10304)));
    props.Set(Prop::MakeFloat(36, kLengthKind, common(kFocusRange), 0, 96, 1200, Words(10305)));
    props.Set(Prop::MakeFloat(37, kPlainKind, common(kBlur), 0, 10, 100, Words(10306)));

    props.Set(Prop(38, Words(10142), kGroup, L"1", kClassName, {}, 0, 0));
    std::wstring v;
    // Each call reuses the string v but returns a copy, so one row's text is not overwritten by
    // the next.
    auto caption = [&](int id) {
        GetCaptionProperty(id, v, nullptr);
        return v;
    };
    props.Set(Prop::MakeChoice(39, caption(39) == L"1" ? 1 : 0, Words(64732)));
    props.Set(Prop(40, caption(40), kRichTextRow, Words(10142), L"1", {}, 0, 0));
    props.Set(Prop(41, caption(41), kFontRow, {}, {}, {}, 0, 0));
    props.Set(Prop(42, caption(42), kFontStyleRow, Words(10145), {}, {}, 0, 0));
    props.Set(Prop(45, caption(45), kList, Words(64733) + L"," + Words(64734), {}, {}, 0, 0));
    props.Set(Prop::MakeFloat(46, kPlainKind, RoamCamNumberOr(caption(46), Shape::kMixedData), 0, 0, 10, Words(64735)));
    props.Set(Prop::MakeFloat(43, kPlainKind, RoamCamNumberOr(caption(43), Shape::kMixedData), 0, 1, 100, Words(64736)));
    props.Set(Prop::MakeFloat(44, kPlainKind, RoamCamNumberOr(caption(44), Shape::kMixedData), 0, 0, 80, Words(6409)));
    props.Set(Prop(47, caption(47), 16, Words(6266), {}, {}, 0, 0));
    props.Set(Prop::MakeChoice(48, caption(48) == L"1" ? 1 : 0, Words(64737)));
}

// Collects the caption records of the selected points, in selection order and each record once, so
// that an edit is applied once per record. The pointers belong to m_captions and must not be kept
// across LoadCaptions or CompactCaptions, which can destroy the records.
std::vector<CameraCaption*> RoamCam::SelectedCaptions() const
{
    std::vector<CameraCaption*> out;
    if (m_shape.curves.empty() || !m_shape.curves[0])
        return out;
    const std::vector<CurvePoint>& points = m_shape.curves[0]->points;
    for (const int32_t id : m_shape.selection) {
        // Selection ids of another part or curve are passed over, since the viewpoints are the
        // points of curve 0.
        if (SubObjectId::Part(id) != 0 || SubObjectId::Curve(id) != 0)
            continue;
        const int point = SubObjectId::Point(id);
        if (point < 0 || point >= int(points.size()))
            continue;
        const float at = points[size_t(point)].data[kCaption];
        // Written as a negated test so that not-a-number is rejected too: its comparisons are
        // false. Index 0 is left out because it stands for no caption.
        if (!(at >= 1 && at < float(m_captions.size())))
            continue;
        CameraCaption* record = m_captions[size_t(at)].get();
        if (record && std::find(out.begin(), out.end(), record) == out.end())
            out.push_back(record);
    }
    return out;
}

// Returns the value shared by the selected captions, or empty text when there are none or they
// differ. With undo data it first stores the text of every record, selected or not, so that one
// entry can bring back the whole list.
void RoamCam::GetCaptionProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    value.clear();
    if (undo) {
        std::wstring all;
        for (size_t i = 0; i < m_captions.size(); ++i) {
            // The separator goes between records and not after the last, so the position of a
            // piece in the text is its record number.
            if (i > 0)
                all += L'\b';
            all += m_captions[i]->ToText();
        }
        const std::string bytes = WideToUtf8(all);
        // The vector is grown just far enough for this entry, and entry 0 is left as it was.
        if (undo->size() <= kRoamCamCaptionUndoEntry)
            undo->resize(kRoamCamCaptionUndoEntry + 1);
        (*undo)[kRoamCamCaptionUndoEntry].assign(bytes.begin(), bytes.end());
    }
    const std::vector<CameraCaption*> records = SelectedCaptions();
    if (records.empty())
        return;
    auto field = [&](const CameraCaption& c) -> std::wstring {
        switch (id) {
        case 39: return c.enabled ? L"1" : L"0";
        case 40: {
            std::wstring hex;
            c.text.ToString(hex);
            return hex;
        }
        // The font of the first run speaks for the whole caption.
        case 41: return c.text.runs.empty() ? std::wstring() : TheRenderHost().GetFontName(c.text.runs[0]->font);
        case 42: return c.text.GetStyleFlags();
        case 43: return std::to_wstring(c.fontSize);
        case 44: return std::to_wstring(c.transparency);
        case 45: return std::to_wstring(c.position);
        case 46: return std::to_wstring(c.margin);
        case 47: {
            const uint32_t colour = c.text.GetColor();
            // Colour 0 is reported as empty text and not as "0".
            return colour == 0 ? std::wstring() : std::to_wstring(colour);
        }
        case 48: return c.dropShadow ? L"1" : L"0";
        default: return {};
        }
    };
    // The first record sets the value, and the others are compared with it in text form.
    value = field(*records[0]);
    for (size_t i = 1; i < records.size(); ++i)
        if (field(*records[i]) != value) {
            // The check boxes show on, so one click sets every record alike.
            value = id == 39 || id == 48 ? L"1" : L"";
            return;
        }
}

// With undo data the value is ignored and the stored texts are put back; otherwise the value is
// written to each selected caption.
void RoamCam::SetCaptionProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    if (undo) {
        if (undo->size() <= kRoamCamCaptionUndoEntry || (*undo)[kRoamCamCaptionUndoEntry].empty())
            return;
        const std::vector<uint8_t>& bytes = (*undo)[kRoamCamCaptionUndoEntry];
        const std::wstring all = Utf8ToWide(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        size_t start = 0;
        // Pieces go back by position. For stored texts A and B separated by a backspace, records 0
        // and 1 are restored and a record 2 stays as it is. Surplus pieces are dropped, because
        // the loop does not go past the existing records.
        for (size_t i = 0; i < m_captions.size() && start <= all.size(); ++i) {
            const size_t at = all.find(L'\b', start);
            m_captions[i]->FromText(std::wstring_view(all).substr(start, at == std::wstring::npos ? std::wstring::npos
                                                                                                   : at - start));
            if (at == std::wstring::npos)
                break;
            start = at + 1;
        }
        MarkChanged(1);
        return;
    }
    const std::vector<CameraCaption*> records = SelectedCaptions();
    if (records.empty())
        return;
    const long whole = std::lround(std::clamp(NumberOf(value), -2147483647.0f, 2147483647.0f));
    std::wstring cleaned;
    if (id == 40) {
        cleaned = value;
        // Backspaces must not get into a caption: they separate the records in the undo entry and
        // stand for line feeds in saved text.
        cleaned.erase(std::remove_if(cleaned.begin(), cleaned.end(), [](wchar_t c) { return c == 7 || c == 8; }),
                      cleaned.end());
        // Blanks and line breaks at both ends are trimmed, and text made of nothing else becomes
        // empty.
        const size_t first = cleaned.find_first_not_of(L" \t\r\n");
        const size_t last = cleaned.find_last_not_of(L" \t\r\n");
        cleaned = first == std::wstring::npos ? std::wstring() : cleaned.substr(first, last - first + 1);
    }
    // Looked up once before the loop, so all selected captions get the same font.
    const int font = id == 41 ? TheRenderHost().FindFontOrDefault(value) : 0;
    for (CameraCaption* c : records) {
        switch (id) {
        case 39: c->enabled = whole > 0; break;
        case 40: c->text.FromString(cleaned); break;
        case 41: c->text.SetFont(font); break;
        case 42: c->text.SetStyleFlags(value); break;
        case 43: c->fontSize = int(whole); break;
        case 44: c->transparency = int(whole); break;
        case 45: c->position = int(whole); break;
        case 46: c->margin = int(whole); break;
        case 47: c->text.SetColor(uint32_t(std::wcstoul(value.c_str(), nullptr, 10))); break;
        case 48: c->dropShadow = whole > 0; break;
        default: return;
        }
    }
    MarkChanged(1);
}

// Undo data matters to the caption ids 39 to 48; the other ids go to the plain setter, and the
// data is not looked at.
void RoamCam::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    if (id >= 39 && id <= 48)
        SetCaptionProperty(id, value, undo);
    else
        SetProperty(id, value);
}

void RoamCam::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    if (id >= 39 && id <= 48)
        GetCaptionProperty(id, value, undo);
    else
        GetProperty(id, value);
}

// Takes a snapshot in two slots: slot 1 holds all caption records in their file form, slot 2 one
// 32-bit record index per viewpoint. Slot 0 is left alone. Both are needed, because the indexes
// mean nothing without the list they point into.
void RoamCam::SaveCaptionUndo(std::vector<std::vector<uint8_t>>& extraData) const
{
    if (extraData.size() < 3)
        extraData.resize(3);
    PersistStream out;
    SaveCaptions(out);
    const std::string text = WideToUtf8(out.Text());
    extraData[1].assign(text.begin(), text.end());
    // Cleared before the test for a curve, so that a path without one leaves no indexes from an
    // earlier snapshot.
    extraData[2].clear();
    if (m_shape.curves.empty() || !m_shape.curves[0])
        return;
    for (const CurvePoint& p : m_shape.curves[0]->points) {
        const float at = p.data[kCaption];
        // Negative values, not-a-number and values too large for a 32-bit integer are stored as 0,
        // no caption, and are not converted.
        const int32_t index = std::isfinite(at) && at > 0 && at < 2147483647.0f ? int32_t(at) : 0;
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&index);
        extraData[2].insert(extraData[2].end(), bytes, bytes + sizeof index);
    }
}

// Counterpart of SaveCaptionUndo. The points must be back in their earlier state before this runs,
// since both the number of records read and the check of the index slot depend on the viewpoint
// count.
void RoamCam::RestoreCaptionUndo(const std::vector<std::vector<uint8_t>>& extraData)
{
    if (extraData.size() > 1 && !extraData[1].empty()) {
        const std::wstring text =
            Utf8ToWide(std::string_view(reinterpret_cast<const char*>(extraData[1].data()), extraData[1].size()));
        PersistStream in{std::wstring_view(text)};
        LoadCaptions(in);
    }
    const size_t count = ViewpointCount();
    // The indexes are used only when there is one for each viewpoint: 5 viewpoints need exactly 20
    // bytes. Otherwise the viewpoints keep the indexes they have.
    if (extraData.size() > 2 && count > 0 && extraData[2].size() == count * sizeof(int32_t)) {
        std::vector<CurvePoint>& points = m_shape.curves[0]->points;
        for (size_t i = 0; i < count; ++i) {
            int32_t index = 0;
            // Copied byte by byte because a position in a byte vector need not be aligned for a
            // 32-bit integer.
            std::memcpy(&index, extraData[2].data() + i * sizeof index, sizeof index);
            points[i].data[kCaption] = float(index);
        }
    }
}

// The snapshot is taken before the base class adds the point, as it has to describe the path
// without it.
int RoamCam::InsertShapePoint(const Vec3& position, int edgeId, PointInsertRecord& record)
{
    std::vector<std::vector<uint8_t>> kept;
    SaveCaptionUndo(kept);
    const int start = Object::InsertShapePoint(position, edgeId, record);
    record.extraData = std::move(kept);
    return start;
}

// The base class removes the point first, so that the viewpoint count matches the number of
// indexes in the snapshot.
void RoamCam::UndoInsertShapePoint(const PointInsertRecord& record)
{
    Object::UndoInsertShapePoint(record);
    RestoreCaptionUndo(record.extraData);
    MarkChanged(1);
}

// One snapshot covers the whole deletion and goes into the first record that this call adds. If no
// record is added, it is dropped.
void RoamCam::DeleteShapePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records)
{
    std::vector<std::vector<uint8_t>> kept;
    SaveCaptionUndo(kept);
    const size_t before = records.size();
    Object::DeleteShapePoints(ids, records);
    if (records.size() > before)
        records[before].extraData = std::move(kept);
}

void RoamCam::ReinsertShapePoints(const std::vector<PointDeleteRecord>& records)
{
    // All points are put back before the captions are restored. The first record with extra data
    // holds the whole snapshot, so the search ends there.
    Object::ReinsertShapePoints(records);
    for (const PointDeleteRecord& record : records)
        if (!record.extraData.empty()) {
            RestoreCaptionUndo(record.extraData);
            break;
        }
    MarkChanged(1);
}

// Draws one caption over the picture in the current context; without a context, for an index
// outside the list or for a disabled caption it does nothing.
void RoamCam::DrawCaption(int record)
{
    const RenderContext* context = RenderContext::Current();
    if (!context || record < 0 || record >= int(m_captions.size()) || !m_captions[size_t(record)])
        return;
    CameraCaption& caption = *m_captions[size_t(record)];
    if (!caption.enabled)
        return;
    // The text is laid out once, when it has no layout yet, and must be before PlaceCaption reads
    // the box size.
    if (!caption.text.layout)
        caption.text.Layout(context, 1.0f, 1.0f, false);
    const CaptionPlacement at = PlaceCaption(caption, float(context->size[0]), float(context->size[1]),
                                             caption.text.boxWidth, caption.text.boxHeight);
    if (caption.dropShadow) {
        // The shadow is a copy of the text in opaque black, so the caption's own colour stays
        // unchanged. It is drawn first and the caption then covers it.
        RText shadow;
        shadow.Assign(caption.text);
        shadow.SetColor(0xFF000000u);
        shadow.Layout(context, 1.0f, 1.0f, false);
        shadow.Draw({at.x + at.shadowOffset, at.y + at.shadowOffset}, at.scale, 0.0f, 1.0f, at.shadowOpacity, 0.0f);
    }
    caption.text.Draw({at.x, at.y}, at.scale, 0.0f, 1.0f, at.opacity, 0.0f);
}

std::wstring RoamCam::GetDescription(int& nameId) const
{
    nameId = 6471;
    return name;
}

// Replaces the matrix alone; the headings stored in the viewpoints stay as they are, whereas
// TransformShape turns them together with the points.
void RoamCam::SetTransform(const Mat4& matrix)
{
    m_shape.transform = matrix;
    MarkChanged(1);
}

void RoamCam::TransformShape(const Mat4& matrix)
{
    m_shape.Transform(matrix);
    if (!m_shape.curves.empty() && m_shape.curves[0])
        for (CurvePoint& p : m_shape.curves[0]->points) {
            // The heading is turned into a flat direction vector, sent through the rotation part
            // of the matrix without its translation, and turned back into degrees. The pitch is
            // not changed.
            const float h = p.data[kDirection] * kDegToRad;
            const Vec3 d{-std::sin(h), 0.0f, std::cos(h)};
            const float* m = matrix.m;
            const Vec3 turned{d.x * m[0] + d.y * m[4] + d.z * m[8], d.x * m[1] + d.y * m[5] + d.z * m[9],
                              d.x * m[2] + d.y * m[6] + d.z * m[10]};
            float heading = -(HeadingAngle(turned) * kRadToDeg + 90.0f);
            // Brings the heading into the range from -180 up to but not including 180: 270 becomes
            // -90, and 180 becomes -180.
            while (heading >= 180.0f)
                heading -= 360.0f;
            while (heading < -180.0f)
                heading += 360.0f;
            p.data[kDirection] = heading;
        }
    MarkChanged(1);
}

bool RoamCam::IsPickable(const PickQuery& query) const { return query.Mode == 1; }

// Lists the design's camera paths sorted by name, ignoring case. Of several paths whose names
// differ only in case, the first in update order is listed, so a name stands for one entry. The
// list is empty without an open design.
void ListCameraPaths(std::vector<ObjectHandle>& handles)
{
    handles.clear();
    Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return;
    std::vector<RoamCam*> paths;
    {
        ObjectList& objects = scene->GetObjectList();
        ObjectListLock lock(&objects);
        for (Object* o : objects.UpdateOrder()) {
            if (!o || o->ClassId() != RoamCam::kClassId)
                continue;
            auto* path = static_cast<RoamCam*>(o);
            const bool known = std::any_of(paths.begin(), paths.end(),
                                           [&](const RoamCam* p) { return EqualNoCase(p->name, path->name); });
            if (!known)
                paths.push_back(path);
        }
    }
    std::stable_sort(paths.begin(), paths.end(), [](const RoamCam* a, const RoamCam* b) {
        return LessNoCase()(a->name, b->name);
    });
    for (const RoamCam* p : paths)
        handles.push_back(p->Handle());
}

int FindCameraPath(const std::vector<ObjectHandle>& handles, const std::wstring& name)
{
    for (size_t i = 0; i < handles.size(); ++i) {
        // A handle whose object can no longer be found, or is no camera path, is passed over; the
        // result is still a position in the caller's list.
        const Object* o = Object::FromHandle(handles[i]);
        if (o && o->ClassId() == RoamCam::kClassId && EqualNoCase(static_cast<const RoamCam*>(o)->name, name))
            return int(i);
    }
    return -1;
}

// Samples the path at a frame rate and returns the number of frames, 0 for a path without points.
// The last result is kept for one rate, so a call with another rate replaces the contents of
// m_poses and m_transitions: frame numbers from the two must not be mixed.
int RoamCam::SamplePoses(float rate)
{
    if (!m_poses.empty() && m_cachedRate == rate)
        return int(m_poses.size());
    ClearCaches();
    m_cachedRate = rate;
    if (m_shape.curves.empty() || !m_shape.curves[0] || m_shape.curves[0]->points.empty())
        return 0;
    // A copy, so that moving the curve into world coordinates leaves the stored viewpoints alone.
    Curve world = *m_shape.curves[0];
    world.Transform(m_shape.transform);
    const Settings* settings = Settings::Current();
    // Without settings the poses are sampled for nine o'clock.
    const float hour = settings ? float(settings->HourOfDay) : 9.0f;
    SamplePathPoses(world, hour, rate, kMaxPoses, m_poses, m_transitions);
    return int(m_poses.size());
}

// Returns the frame at which a viewpoint's segment starts, or for -1 the frame at the preview
// position, counted at a rate of 30. With 300 frames a position of 50 gives 150, and 100 gives
// 300, which is clamped to 299. An empty path gives -1.
int RoamCam::FrameForViewpoint(int viewpoint)
{
    const int count = SamplePoses(30);
    if (count == 0)
        return -1;
    if (viewpoint == -1) {
        const int frame = int(std::lround(double(count) * double(previewPosition) / 100.0));
        return std::clamp(frame, 0, count - 1);
    }
    for (int i = 0; i < count; ++i)
        if (m_poses[size_t(i)].segment == viewpoint)
            return i;
    // No pose belongs to this viewpoint, so the end of the path is used.
    return count - 1;
}

void ApplyPoseEnvironment(LightingRecord& lighting, const CameraPose& pose)
{
    lighting.hour = pose.hour;
    if (const Settings* s = Settings::Current()) {
        TimeOfDayState day;
        View::ApplyHourLighting(lighting, *s, pose.hour, day);
    }
    lighting.focusStart = pose.focusStart;
    lighting.focusRange = pose.focusRange;
    lighting.focusBlur = pose.blur;
    // The flag is added here and not taken away: one already set in the record remains even when
    // the pose has no blur.
    if (pose.blur > 0)
        lighting.featureFlags |= 0x10;
}

RoamCamItems::RoamCamItems(RoamCam& path, int frame, bool transition, bool noCaption)
    : m_path(path), m_frame(frame), m_transition(transition), m_noCaption(noCaption)
{
}

// Draws the caption of the segment that the frame belongs to. The frame number must come from the
// sampling currently held by the path, and it is clamped to it.
void RoamCamItems::Draw()
{
    const std::vector<CameraPose>& poses = m_path.Poses();
    if (!poses.empty() && !m_noCaption) {
        const size_t frame = size_t(std::clamp(m_frame, 0, int(poses.size()) - 1));
        const std::vector<std::unique_ptr<TransitionFrame>>& transitions = m_path.Transitions();
        // In the pass for the incoming picture of a transition the caption comes from the incoming
        // segment; otherwise it comes from the pose's own.
        const int segment = m_transition && frame < transitions.size() && transitions[frame]
                                ? transitions[frame]->segment
                                : poses[frame].segment;
        const Shape* shape = m_path.GetShape();
        if (segment >= 0 && segment < int(m_path.ViewpointCount())) {
            const float index = shape->curves[0]->points[size_t(segment)].data[RoamCam::kCaption];
            if (index > 0 && index < float(m_path.Captions().size()))
                m_path.DrawCaption(int(index));
        }
    }
    TheRenderHost().QueueFrame();
}

namespace {

// The render of one pose into the render target's output view, with the caller's projection.
bool RoamCamRenderPose(RoamCam& path, const CameraPose& pose, int frame, bool transition, bool cubeFace,
                       RenderTarget& target, RenderContext& current, RenderProgress* progress)
{
    Camera camera;
    if (cubeFace) {
        // The face's orientation, moved to the pose's eye.
        Mat4 toEye = kIdentityMatrix;
        Mat4Translate(toEye, -pose.eye.x, -pose.eye.y, -pose.eye.z);
        Mat4 faceOnly = current.view;
        // The face's own translation is cleared so that the camera position comes from the pose
        // alone and is not added to that of the render in progress.
        faceOnly[12] = faceOnly[13] = faceOnly[14] = 0;
        Mat4Multiply(toEye, faceOnly);
        camera.view = toEye;
    } else {
        Mat4LookAt(camera.view, pose.eye, pose.target, {0, 1, 0});
    }
    camera.world = camera.view;
    Mat4Invert(camera.world);
    // A copy, so that the hour and focus of the pose do not leak into the caller's context.
    LightingRecord lighting = current.lighting;
    ApplyPoseEnvironment(lighting, pose);
    const uint32_t mode = current.purpose == 4 ? 512 : current.purpose == 1 ? 1 : 2;
    RenderContext context(2, mode, &target, nullptr, camera, current.projection, current.fov, current.nearPlane,
                          current.farPlane, TheRenderHost().NextId(), &lighting, false);
    // The sky and the compass of the render it stands in.
    context.skyStyle = current.skyStyle;
    context.moonStyle = current.moonStyle;
    context.northAngle = current.northAngle;
    context.probe = current.probe;
    RenderContext::Activate(&context);
    RoamCamItems items(path, frame, transition, cubeFace);
    g_Device->Render(&items, 0xFFFFFFFFu, progress);
    // The context made here is a local object, so the caller's has to be active again before the
    // function returns; otherwise the current context would be one that no longer exists.
    RenderContext::Activate(&current);
    // False means that the user cancelled; without a progress object the result is true.
    return !(progress && progress->IsCancelled());
}

} // namespace

// Renders one frame at the given rate into the target. Inside a transition it takes two passes:
// the incoming picture goes to a separate colour target, the frame itself to the normal output,
// and then a mask for the current progress blends the first over the second. Returns false when
// something needed is missing or the render is cancelled.
bool RoamCam::RenderFrame(PathFrameTarget& target, int frame, bool cubeFace, RenderProgress* progress, float rate)
{
    const int count = SamplePoses(rate);
    RenderContext* current = RenderContext::Current();
    if (count <= 0 || !g_Device || !current || !target.renderTarget)
        return false;
    frame = std::clamp(frame, 0, count - 1);
    RenderTarget& set = *target.renderTarget;
    // Null for a frame outside a transition, which is then drawn in a single pass.
    const TransitionFrame* incoming =
        size_t(frame) < m_transitions.size() ? m_transitions[size_t(frame)].get() : nullptr;
    const bool showTransitions = chosen || progress || GetEditDepth() > 0;
    const bool blend = showTransitions && incoming && target.colourTarget && target.maskTarget;
    if (blend) {
        // The output view is swapped for the incoming pass and put back before the cancel test, so
        // a cancelled render also leaves the target as it was.
        gpu::TextureView* output = set.outputView;
        set.outputView = target.colourTarget;
        const bool going = RoamCamRenderPose(*this, *incoming, frame, true, cubeFace, set, *current, progress);
        set.outputView = output;
        if (!going)
            return false;
    }
    if (!RoamCamRenderPose(*this, m_poses[size_t(frame)], frame, false, cubeFace, set, *current, progress))
        return false;
    if (blend) {
        // The mask has to be drawn before BlendIncoming, and both passes must be finished by then.
        target.DrawMask(MakeTransitionMask(incoming->kind, float(target.width), float(target.height),
                                           incoming->progress));
        target.BlendIncoming();
    }
    return true;
}

RoamCamItems2::RoamCamItems2(RoamCam& path, int viewpoint) : m_path(path), m_viewpoint(viewpoint) {}

void RoamCamItems2::Draw()
{
    const Shape* shape = m_path.GetShape();
    if (m_viewpoint >= 0 && size_t(m_viewpoint) < m_path.ViewpointCount()) {
        const float index = shape->curves[0]->points[size_t(m_viewpoint)].data[RoamCam::kCaption];
        if (index > 0 && index < float(m_path.Captions().size()))
            m_path.DrawCaption(int(index));
    }
    TheRenderHost().QueueFrame();
}

// Uses the horizontal extent of the design but replaces its height with the range of the ground
// probe. Without design bounds the box stays empty.
Box3 RoamCamItems2::GetBounds()
{
    Box3 box = kEmptyBox3;
    if (!TheRenderHost().DesignBounds(false, box))
        return kEmptyBox3;
    box.minY = kGroundProbeBottom;
    box.maxY = kGroundProbeTop;
    return box;
}

// Renders the view from the current viewpoint straight from its channels, without sampling the
// path, so it reflects the point's stored values. A negative current viewpoint means the first
// one.
void RoamCam::RenderViewpointPreview(PathFrameTarget& target)
{
    RenderContext* current = RenderContext::Current();
    if (!g_Device || !current || !target.renderTarget || ViewpointCount() == 0)
        return;
    const int k = std::clamp(currentViewpoint < 0 ? 0 : currentViewpoint, 0, int(ViewpointCount()) - 1);
    const CurvePoint& point = m_shape.curves[0]->points[size_t(k)];
    Vec3 at = point.position;
    Mat4TransformPoints(m_shape.transform, &at, 1);
    // Stays 0 when no design is open or the vertical ray meets no terrain.
    float ground = 0;
    if (Scene* scene = TheDesignHost().OpenDesign()) {
        PickQuery query;
        PickQuery::Init(query, {at.x, kGroundProbeTop, at.z}, {at.x, kGroundProbeBottom, at.z}, PickQuery::Terrain,
                        nullptr, nullptr, nullptr, 0);
        scene->PickRay(query);
        if (query.Hit)
            ground = query.HitPoint.y;
    }
    // The elevation counts from the ground below the point: terrain at 24 and an elevation of 72
    // put the eye at 96. The point's own height is not used.
    const Vec3 eye{at.x, ground + point.data[kElevation], at.z};
    float heading = -point.data[kDirection] * kDegToRad;
    while (heading < 0)
        heading += kTwoPi;
    Vec3 look;
    TargetFromAngles(look, eye, heading, point.data[kAngle] * kDegToRad);
    Camera camera;
    Mat4LookAt(camera.view, eye, look, {0, 1, 0});
    camera.world = camera.view;
    Mat4Invert(camera.world);
    LightingRecord lighting = current->lighting;
    // With depth of field off, the focus settings of the current context carry over unchanged.
    if (point.data[kDepthOfField] > 0.00001f) {
        lighting.focusStart = point.data[kFocusStart];
        lighting.focusRange = point.data[kFocusRange];
        // The channel holds a percentage and the lighting record a fraction, so 50 becomes 0.5.
        lighting.focusBlur = point.data[kBlur] / 100;
        if (lighting.focusBlur > 0)
            lighting.featureFlags |= 0x10;
    }
    RenderContext context(2, 512, target.renderTarget, nullptr, camera, current->projection, current->fov,
                          current->nearPlane, current->farPlane, TheRenderHost().NextId(), &lighting, true);
    context.skyStyle = current->skyStyle;
    context.moonStyle = current->moonStyle;
    context.northAngle = current->northAngle;
    context.probe = current->probe;
    RenderContext::Activate(&context);
    RoamCamItems2 items(*this, k);
    g_Device->Render(&items, 0xFFFFFFFFu, nullptr);
    RenderContext::Activate(current);
}

// Acts only when the active tool is an edit-view tool working on this very path and a single
// viewpoint is selected; otherwise there is nothing to update.
void RoamCam::ShowViewpointInEditView()
{
    ToolMgr* tools = ToolMgr::Current();
    auto* tool = tools ? dynamic_cast<EditViewTool*>(tools->CurrentTool()) : nullptr;
    const int k = CurrentViewpoint();
    if (!tool || tool->EditedObject() != this || k < 0)
        return;
    EditViewTool::Viewpoint viewpoint;
    if (EditViewTool::ReadViewpoint(this, k, viewpoint))
        tool->ShowViewpoint(viewpoint);
}

// The one selected viewpoint, or a negative number when the path is not selected, points are not
// being edited, or the selection is not exactly one point of curve 0. It is worked out from the
// selection and is separate from the currentViewpoint field.
int RoamCam::CurrentViewpoint() const
{
    if (!IsSelected() || !TheDesignHost().EditPointsMode() || ViewpointCount() == 0 || m_shape.selection.size() != 1)
        return -1;
    const int32_t id = m_shape.selection[0];
    if (SubObjectId::Part(id) != 0 || SubObjectId::Curve(id) != 0)
        return -1;
    const int point = SubObjectId::Point(id);
    return point < int(ViewpointCount()) ? point : -1;
}

void RoamCam::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || TheRenderHost().WalkthroughRunning())
        return;
    // A path opened in the edit-view tool is not drawn at all while that tool is active.
    ToolMgr* tools = ToolMgr::Current();
    if (auto* tool = tools ? dynamic_cast<EditViewTool*>(tools->CurrentTool()) : nullptr;
        tool && tool->EditedObject() == this)
        return;
    if (context->viewKind == 0)
        DrawPathOverlay();
    else if (auto* model = static_cast<::Model*>(m_marker.Get()))
        model->Draw(this);
    // The plan shows the path's curve; selected in edit-points mode, its viewpoints too.
    if (context->viewKind != 2 && m_shape.poly.points.size() >= 2)
        m_shape.poly.DrawPlanEdges(HasState(StateHighlighted) ? 1 : 0, 0xFFFFFFFFu, 0.0f);
    else if (IsMarkedInPlan(context->purpose) && m_shape.poly.points.size() >= 2)
        m_shape.poly.DrawPlanEdges(HasState(StateHighlighted) ? 1 : 0, 0xFFFFFFFFu, 0.0f);
    const bool editPoints = ShapeViewState::Current().editPoints;
    if (IsSelected() && editPoints)
        m_shape.DrawControlPoints();
    // The plan shows the segment lengths too, as every outline does while its points are edited.
    if (context->viewKind == 0 && IsSelected() && DesignSettings().AutoDim && (m_shape.alwaysShowLengths || editPoints))
        m_shape.DrawPlanOutline();
}

namespace {

// The point at distance d along the polyline (clamped to its ends).
Vec3 RoamCamPointAlong(const std::vector<Vec3>& line, float d)
{
    // Uses up the distance step by step. For steps of 10 and 20 and a distance of 15, the first
    // step leaves 5 and the result lies a quarter of the way along the second. Steps of zero
    // length, from repeated points, are passed over to avoid a division by zero.
    for (size_t i = 1; i < line.size(); ++i) {
        const float step = Length(line[i] - line[i - 1]);
        if (d <= step && step > 0)
            return line[i - 1] + (line[i] - line[i - 1]) * (d / step);
        d -= step;
    }
    // A distance beyond the end gives the last point, and an empty line gives the origin.
    return line.empty() ? Vec3{0, 0, 0} : line.back();
}

// The index follows the order of the paths below: 0 cut, 1 arrow with stop, 2 arrow, 3 text.
Texture* RoamCamIcon(int which)
{
    static const wchar_t* const kPaths[] = {L"data\\ui\\roamcam\\icon_cut.dds", L"data\\ui\\roamcam\\icon_arrow_stop.dds",
                                            L"data\\ui\\roamcam\\icon_arrow.dds", L"data\\ui\\roamcam\\icon_text.dds"};
    // Loaded on first use and held for the rest of the run.
    static Texture* loaded[4] = {};
    static bool tried[4] = {};
    // The attempt is remembered apart from the result, so an icon that fails to load is not tried
    // again at each draw; null is returned for it from then on.
    if (!tried[which]) {
        tried[which] = true;
        loaded[which] = LoadMaterialTexture(kPaths[which], 0xC);
        if (loaded[which])
            ++loaded[which]->useCount;
    }
    return loaded[which];
}

} // namespace

// Draws the marker and, for a selected path, one icon beside the middle of each segment plus a
// text icon at each viewpoint that has a visible caption.
void RoamCam::DrawPathOverlay()
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    if (auto* model = static_cast<::Model*>(m_marker.Get()))
        model->Draw(this);
    const size_t count = ViewpointCount();
    if (!IsSelected() || count == 0)
        return;
    // Icons grow with the control points: a half size of 7 there gives 15 here.
    const float half = 15.0f * g_ControlPointHalfSize / 7.0f;
    Curve world = *m_shape.curves[0];
    world.Transform(m_shape.transform);
    std::vector<std::vector<Vec3>> groups, unusedTargets;
    Vec3 unusedEnd;
    SamplePathCurves(world, groups, unusedTargets, unusedEnd);
    // On a closed path the last line is extended to the first point, so that its length and middle
    // take in the closing stretch.
    if (world.closed && !groups.empty() && !groups.front().empty())
        groups.back().push_back(groups.front().front());
    auto project = [&](const Vec3& p, Vec2& out) {
        return ProjectPoint(p, out, context->Viewport, context->ViewProjection) == 0;
    };
    for (size_t g = 0; g < groups.size(); ++g) {
        const std::vector<Vec3>& line = groups[g];
        float length = 0;
        for (size_t i = 1; i < line.size(); ++i)
            length += Length(line[i] - line[i - 1]);
        // The direction is taken from points one unit either side of the middle, so both must lie
        // on the line; shorter segments get no icon.
        if (length <= 2)
            continue;
        const Vec3 before = RoamCamPointAlong(line, length / 2 - 1), middle = RoamCamPointAlong(line, length / 2),
                   after = RoamCamPointAlong(line, length / 2 + 1);
        Vec3 direction{after.x - before.x, 0, after.z - before.z};
        Vec3Normalize(direction);
        // Icons are a fixed size on screen: their size in world units comes from the projection.
        Vec2 at, beside;
        if (!project(middle, at) || !project(middle + Vec3{1, 0, 0}, beside))
            continue;
        // Found by projecting a second point one unit away in x. If one unit covers 3 pixels, a
        // half size of 15 pixels is 5 units. The lower limit avoids a division by zero when both
        // points fall on the same pixel.
        const float pixelsPerInch = std::max(Length(Vec2{beside.x - at.x, beside.y - at.y}), 1e-6f);
        const float size = half / pixelsPerInch;
        // The travel direction turned a quarter circle in the plan, which sets the icon beside the
        // line and not on it.
        const Vec3 sideways{-direction.z, 0, direction.x};
        const CurvePoint& v = world.points[g];
        // Wraps around so that the last segment of a closed path leads to the first viewpoint.
        const CurvePoint& next = world.points[(g + 1) % count];
        const bool cut = v.data[kTransition] > 0.00001f;
        // A transition at the segment's own viewpoint takes precedence; next comes the stop icon,
        // when the viewpoint ahead has a hold time, and the plain arrow is what remains.
        const int icon = cut ? 0 : next.data[kHoldTime] > 0.00001f ? 1 : 2;
        Vec2 screen;
        if (project(middle + sideways * (cut ? size : 1.25f * size), screen))
            DrawSprite(screen, RoamCamIcon(icon), half, half, 0xFFFFFFFFu,
                       -(HeadingAngle(direction) + kPi / 2), 0);
    }
    for (size_t i = 0; i < count; ++i) {
        const float index = world.points[i].data[kCaption];
        // As a negated test this also skips an index that is not a number.
        if (!(index >= 1 && index < float(m_captions.size())))
            continue;
        const CameraCaption& caption = *m_captions[size_t(index)];
        std::wstring plain;
        caption.text.GetPlainText(plain);
        // A caption that is switched off or has no text gets no icon, even though its record
        // exists.
        if (!caption.enabled || plain.empty())
            continue;
        Vec2 at, beside, screen;
        const Vec3& p = world.points[i].position;
        if (!project(p, at) || !project(p + Vec3{1, 0, 0}, beside))
            continue;
        const float size = half / std::max(Length(Vec2{beside.x - at.x, beside.y - at.y}), 1e-6f);
        // The icon sits two icon half sizes from the viewpoint towards negative z, clear of the
        // point itself at any zoom.
        if (project(p - Vec3{0, 0, 2 * size}, screen))
            DrawSprite(screen, RoamCamIcon(3), half, half, 0xFFFFFFFFu, 0, 0);
    }
}
