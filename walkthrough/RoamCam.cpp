#include "walkthrough/RoamCam.h"

#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/ObjectList.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "shape/Curve.h"
#include "shape/SubObjectId.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeViewState.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/LightingRecord.h"
#include "render/RenderContext.h"
#include "render/RenderProgress.h"
#include "render/RenderTarget.h"
#include "render/View.h"
#include "settings/TimeOfDay.h"
#include "walkthrough/PathFrameTarget.h"
#include "render/RenderHost.h"
#include "settings/Settings.h"
#include "walkthrough/CameraCaption.h"
#include "walkthrough/RoamCamPropDlg.h"
#include "walkthrough/PathPlayer.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>

float RoamCam::MaxWalkthruSpeed = 100.0f;

namespace {

enum RowType { kTitle = 0, kGroup = 1, kTextRow = 3, kToggle = 11, kCurveType = 23, kShapeOptions = 25 };
constexpr int kLengthKind = 1, kAngleKind = 3, kTimeKind = 5, kSpeedKind = 7;
constexpr int kMaxCaptionRecordsExtra = 1;
constexpr float kRadToDeg = 180.0f / kPi;
constexpr float kDegToRad = kPi / 180.0f;
// Insertion rules of the sixteen channels: 1 linear, 2 angular, 3 zero, 0 copy.
constexpr int kInsertModes[RoamCam::kChannels] = {2, 2, 1, 1, 1, 1, 1, 3, 0, 0, 0, 3, 0, 1, 1, 1};

std::wstring Words(int id) { return StringTable::Text(uint32_t(id)); }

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
    static const std::wstring prefix = L"camera ";
    if (name.size() < prefix.size() || !EqualNoCase(std::wstring_view(name).substr(0, prefix.size()), prefix))
        return -1;
    long long n = 0;
    size_t i = prefix.size();
    if (i >= name.size() || !std::iswdigit(name[i]))
        return -1;
    // Saturates rather than wrapping on a name of many digits.
    for (; i < name.size() && std::iswdigit(name[i]); ++i)
        n = std::min(n * 10 + (name[i] - L'0'), 2147483646LL);
    return n;
}

void AimAt(CurvePoint& p, const Vec3& centre, bool keepWhenNear)
{
    const Vec3 d = centre - p.position;
    if (keepWhenNear && LengthSq(d) <= 0.0001f) {
        p.data[RoamCam::kDirection] = 0;
        p.data[RoamCam::kAngle] = 0;
        return;
    }
    p.data[RoamCam::kDirection] = -(HeadingAngle(d) * kRadToDeg + 90.0f);
    Vec3 n = d;
    Vec3Normalize(n);
    const float y = std::clamp(n.y, -1.0f, 1.0f);
    p.data[RoamCam::kAngle] = std::fabs(y) < 0.00001f ? 0.0f : -std::asin(y) * kRadToDeg;
}

// A channel read from a file, kept inside the range of its row; not-a-number takes the new value.
float Bounded(float v, float low, float high, float fresh)
{
    return std::isfinite(v) ? std::clamp(v, low, high) : fresh;
}

} // namespace

PropList& RoamCam::DefaultProps()
{
    static PropList table;
    return table;
}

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

RoamCam::RoamCam(const ObjectHandle& handle) : Object(handle)
{
    m_passMask = 1;
    SetStateBits(0x40006, false);
    SetStateBits(0x800000, true);
    InitDefaultProps();
    const PropList& defaults = DefaultProps();
    name = defaults.Find(13) ? defaults.ValueOf(13) : std::wstring();
    m_captions.push_back(std::make_unique<CameraCaption>());
    SetShapeSettings();
    if (!name.empty() && CameraNumberOf(name) < 0 && !EqualNoCase(std::wstring_view(name).substr(0, 7), L"camera "))
        return;
    long long largest = 0;
    if (Scene* scene = TheDesignHost().OpenDesign()) {
        ObjectList& objects = scene->GetObjectList();
        ObjectListLock lock(&objects);
        for (Object* o : objects.UpdateOrder())
            if (o && o != this && o->ClassId() == kClassId)
                largest = std::max(largest, CameraNumberOf(static_cast<RoamCam*>(o)->name));
    }
    name = L"Camera " + std::to_wstring(std::min(largest + 1, 2147483647LL));
}

RoamCam::~RoamCam() = default;

void RoamCam::SetShapeSettings()
{
    m_shape.heightChannel = kElevation;
    m_shape.heightsDown = false;
    m_shape.minHeight = -3600.0f;
    m_shape.maxHeight = 14400.0f;
    std::copy(std::begin(kInsertModes), std::end(kInsertModes), m_shape.insertModes);
}

bool RoamCam::IsClosed() const { return !m_shape.curves.empty() && m_shape.curves[0] && m_shape.curves[0]->closed; }

size_t RoamCam::ViewpointCount() const
{
    return m_shape.curves.empty() || !m_shape.curves[0] ? 0 : m_shape.curves[0]->points.size();
}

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

void RoamCam::SetFromShape(const Shape& source, int sourceClassId, bool force)
{
    m_shape.CopyFrom(source, m_shape.slot);
    m_shape.RemoveHoles();
    SetShapeSettings();
    if ((force || sourceClassId != kClassId) && !m_shape.curves.empty() && m_shape.curves[0]) {
        const Box3 box = m_shape.curves[0]->GetBounds();
        const Vec3 centre{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2, (box.minZ + box.maxZ) / 2};
        for (CurvePoint& p : m_shape.curves[0]->points) {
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

void RoamCam::ClampViewpoints()
{
    if (m_shape.curves.empty() || !m_shape.curves[0])
        return;
    for (CurvePoint& p : m_shape.curves[0]->points) {
        float fresh[kChannels] = {};
        NewViewpointData(fresh);
        for (int c = 0; c < kChannels; ++c)
            if (!std::isfinite(p.data[c]))
                p.data[c] = fresh[c];
        p.data[kHoldTime] = Bounded(p.data[kHoldTime], 0, 99, 0);
        p.data[kSpeed] = Bounded(p.data[kSpeed], 0.1f, MaxWalkthruSpeed, 4);
        p.data[kElevation] = Bounded(p.data[kElevation], -3600, 14400, 72);
        p.data[kTimeOfDay] = Bounded(p.data[kTimeOfDay], 0, 24, 0);
        p.data[kTransition] = Bounded(p.data[kTransition], 0, 12, 0);
        p.data[kDirection] = Bounded(p.data[kDirection], -3600, 3600, 0);
        p.data[kAngle] = Bounded(p.data[kAngle], -89, 89, 0);
    }
}

void RoamCam::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    stream.WriteValue(L"Name", Swap(name, L'\n', L'\b'));
    stream.WriteInt(L"Reverse", reverse ? 1 : 0);
    m_shape.Save(stream);
    SaveCaptions(stream);
}

void RoamCam::Load(PersistStream& stream)
{
    Object::Load(stream);
    int32_t version = 0;
    if (!stream.ReadInt(L"Version", version))
        version = 0;
    std::wstring text;
    if (stream.ReadValue(L"Name", text))
        name = Swap(text, L'\b', L'\n');
    int32_t flag = 0;
    reverse = stream.ReadInt(L"Reverse", flag) && flag > 0;
    m_shape.Load(stream);
    SetShapeSettings();
    while (m_shape.curves.size() > 1) {
        delete m_shape.curves.back();
        m_shape.curves.pop_back();
    }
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
    const size_t records = size_t(std::clamp<long long>(count, 1, most));
    m_captions.clear();
    for (size_t i = 0; i < records; ++i) {
        auto caption = std::make_unique<CameraCaption>();
        std::wstring text;
        if (stream.ReadValue(L"Text" + std::to_wstring(i), text))
            caption->FromText(Swap(text, L'\b', L'\n'));
        m_captions.push_back(std::move(caption));
    }
}

void RoamCam::CompactCaptions()
{
    std::vector<std::unique_ptr<CameraCaption>> old = std::move(m_captions);
    m_captions.clear();
    m_captions.push_back(old.empty() ? std::make_unique<CameraCaption>() : std::move(old[0]));
    if (m_shape.curves.empty() || !m_shape.curves[0])
        return;
    std::vector<CurvePoint>& points = m_shape.curves[0]->points;
    for (size_t i = 0; i < points.size(); ++i) {
        const float at = points[i].data[kCaption];
        const long index = std::isfinite(at) && at > 0 && at < float(old.size()) ? long(at) : 0;
        if (index > 0 && old[size_t(index)])
            m_captions.push_back(std::move(old[size_t(index)]));
        else
            m_captions.push_back(std::make_unique<CameraCaption>());
        points[i].data[kCaption] = float(i + 1);
    }
}

void RoamCam::ClearCaches()
{
    m_poses.clear();
    m_transitions.clear();
    m_cachedRate = 0;
}

void RoamCam::Rebuild()
{
    ClearCaches();
    CompactCaptions();
    m_shape.Rebuild((AdvFlags & 0x400) ? 5 : 1, 0.0f);
    const int last = int(ViewpointCount()) - 1;
    currentViewpoint = std::clamp(currentViewpoint, 0, std::max(last, 0));
}

void RoamCam::SetProperty(int id, const std::wstring& value)
{
    const bool edit = ShapeViewState::Current().editPoints;
    const long integer = std::wcstol(value.c_str(), nullptr, 10);
    auto channel = [&](int c) {
        std::wstring before, after;
        std::vector<float> a, b;
        m_shape.GetDataProperty(c, edit, before, a);
        m_shape.SetDataProperty(c, value, nullptr, edit);
        m_shape.GetDataProperty(c, edit, after, b);
        return !(before == after && a == b);
    };
    switch (id) {
    case 13:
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
    case 19: if (!channel(kElevation)) return; break;
    case 20: if (!channel(kDirection)) return; break;
    case 21: if (!channel(kAngle)) return; break;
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
    default: return;
    }
    MarkChanged(1);
}

void RoamCam::GetProperty(int id, std::wstring& value) const
{
    const bool edit = ShapeViewState::Current().editPoints;
    std::vector<float> records;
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
    if (id >= 13 && id <= 37 && kChannelOf[id - 13] >= 0)
        m_shape.GetDataProperty(kChannelOf[id - 13], edit, value, records);
}

std::unique_ptr<PropDlg> RoamCam::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<RoamCamPropDlg>(selection);
}

void RoamCam::GetProps(PropList& props) const
{
    const bool edit = ShapeViewState::Current().editPoints;
    if (props.empty())
        props.Set(Prop(11, FormatWithText(Words(6445), Words(6471)), kTitle, {}, {}, {}, 0, 0));
    props.Set(Prop(12, Words(64720), kGroup, L"1", kClassName, {}, 0, 0));
    props.Set(Prop(13, name, kTextRow, Words(64721), {}, {}, 0, 0));
    props.Set(Prop::MakeChoice(14, IsClosed() ? 1 : 0, Words(6265), L"0,2"));
    props.Set(Prop(16, Words(6286), kToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(17, {}, kShapeOptions, {}, {}, {}, 0, 0));
    props.Set(Prop::MakeTyped(18, m_shape.GetCommonPointType(edit), kCurveType, Words(6121), L"1,0"));
    props.Set(Prop::MakeFloat(19, kLengthKind, m_shape.GetCommonPointData(kElevation, edit), 0, -3600, 14400,
                              Words(6289), 1, 360));
    props.Set(Prop::MakeFloat(20, kAngleKind, m_shape.GetCommonPointData(kDirection, edit), 0, -360, 360,
                              Words(64722)));
    props.Set(Prop::MakeFloat(21, kAngleKind, m_shape.GetCommonPointData(kAngle, edit), 0, -45, 89, Words(6244)));
    props.Set(Prop::MakeFloat(28, kTimeKind, m_shape.GetCommonPointData(kHoldTime, edit), 1, 0, 99, Words(64723)));
    props.Set(Prop::MakeFloat(31, kSpeedKind, m_shape.GetCommonPointData(kSpeed, edit), 1, 0.1f, MaxWalkthruSpeed,
                              Words(64724)));
}

std::wstring RoamCam::GetDescription(int& nameId) const
{
    nameId = 6471;
    return name;
}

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
            const float h = p.data[kDirection] * kDegToRad;
            const Vec3 d{-std::sin(h), 0.0f, std::cos(h)};
            const float* m = matrix.m;
            const Vec3 turned{d.x * m[0] + d.y * m[4] + d.z * m[8], d.x * m[1] + d.y * m[5] + d.z * m[9],
                              d.x * m[2] + d.y * m[6] + d.z * m[10]};
            float heading = -(HeadingAngle(turned) * kRadToDeg + 90.0f);
            while (heading >= 180.0f)
                heading -= 360.0f;
            while (heading < -180.0f)
                heading += 360.0f;
            p.data[kDirection] = heading;
        }
    MarkChanged(1);
}

bool RoamCam::IsPickable(const PickQuery& query) const { return query.Mode == 1; }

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
        const Object* o = Object::FromHandle(handles[i]);
        if (o && o->ClassId() == RoamCam::kClassId && EqualNoCase(static_cast<const RoamCam*>(o)->name, name))
            return int(i);
    }
    return -1;
}

int RoamCam::SamplePoses(float rate)
{
    if (!m_poses.empty() && m_cachedRate == rate)
        return int(m_poses.size());
    ClearCaches();
    m_cachedRate = rate;
    if (m_shape.curves.empty() || !m_shape.curves[0] || m_shape.curves[0]->points.empty())
        return 0;
    Curve world = *m_shape.curves[0];
    world.Transform(m_shape.transform);
    const Settings* settings = Settings::Current();
    const float hour = settings ? float(settings->HourOfDay) : 9.0f;
    SamplePathPoses(world, hour, rate, kMaxPoses, m_poses, m_transitions);
    return int(m_poses.size());
}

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
    if (pose.blur > 0)
        lighting.featureFlags |= 0x10;
}

bool RoamCam::RenderFrame(PathFrameTarget& target, int frame, bool cubeFace, RenderProgress* progress, float rate)
{
    const int count = SamplePoses(rate);
    RenderContext* current = RenderContext::Current();
    if (count <= 0 || !g_Device || !current || !target.renderTarget)
        return false;
    const CameraPose& pose = m_poses[size_t(std::clamp(frame, 0, count - 1))];
    Camera camera;
    if (cubeFace) {
        // The face's orientation, moved to the pose's eye.
        Mat4 toEye = kIdentityMatrix;
        Mat4Translate(toEye, -pose.eye.x, -pose.eye.y, -pose.eye.z);
        Mat4 faceOnly = current->view;
        faceOnly[12] = faceOnly[13] = faceOnly[14] = 0;
        Mat4Multiply(toEye, faceOnly);
        camera.view = toEye;
    } else {
        Mat4LookAt(camera.view, pose.eye, pose.target, {0, 1, 0});
    }
    camera.world = camera.view;
    Mat4Invert(camera.world);
    LightingRecord lighting = current->lighting;
    ApplyPoseEnvironment(lighting, pose);
    const uint32_t mode = current->purpose == 4 ? 512 : current->purpose == 1 ? 1 : 2;
    RenderContext context(2, mode, target.renderTarget, nullptr, camera, current->projection, current->fov,
                          current->nearPlane, current->farPlane, TheRenderHost().NextId(), &lighting, false);
    RenderContext::Activate(&context);
    g_Device->Render(nullptr, 0xFFFFFFFFu, progress);
    RenderContext::Activate(current);
    return !(progress && progress->IsCancelled());
}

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
    // The plan shows the path's curve; selected in edit-points mode, its viewpoints too.
    if (context->viewKind != 2 && m_shape.poly.points.size() >= 2)
        m_shape.poly.DrawPlanEdges(HasState(StateHighlighted) ? 1 : 0, 0xFFFFFFFFu, 0.0f);
    else if (IsMarkedInPlan(context->purpose) && m_shape.poly.points.size() >= 2)
        m_shape.poly.DrawPlanEdges(HasState(StateHighlighted) ? 1 : 0, 0xFFFFFFFFu, 0.0f);
    if (IsSelected() && ShapeViewState::Current().editPoints)
        m_shape.DrawControlPoints();
}
