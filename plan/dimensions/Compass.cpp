/*
 * Keeps a flat textured quad in step with the size, angle and position held in the current
 * Settings; the object itself holds derived data and a change flag. Translate, Rotate, Scale and
 * SetProperty write the settings and call MarkChanged, and Rebuild then derives the height above
 * ground, the model's matrix and the outline from them. Drawing, picking and bounds use those
 * derived results, so they lag behind an edit until Rebuild has run. A changed angle also raises a
 * flag that UpdateFrameLate turns into a scene notification. Without Settings the edits do nothing
 * and the getters fall back to neutral values.
 */
#include "plan/dimensions/Compass.h"

#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/Measure.h"
#include "core/MeshVertex.h"
#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "objects/DesignHost.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/PropList.h"
#include "document/Scene.h"
#include "plan/dimensions/LineDrawing.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/Texture.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

constexpr int kCompassTitleType = 0, kCompassGroupType = 1;
constexpr uint32_t kCompassNameId = 6436; // "Compass"
constexpr int kAlphaMeshUIShaderSlot = 115;
// The picture lies this far above the highest ground under its corners.
constexpr float kCompassLift = 6.0f;
// 180 / pi. The settings hold the angle in degrees, while Rotate and GetRotation work in radians.
constexpr float kCompassRadiansToDegrees = 57.2957763671875f;
constexpr float kCompassNotifyNorth = 5;

Settings* CompassSettings() { return Settings::Current(); }

// Shared by the class table and GetProps, so both show the same id, limits and label. SetProperty
// and GetProperty answer to the same id, 13.
Prop CompassSizeRow(float value)
{
    return Prop::MakeFloat(13, kValueLength, value, 0, Compass::kMinSize, Compass::kMaxSize, StringTable::Text(6372));
}
// Row 14, in degrees, allowing a full turn either way.
Prop CompassAngleRow(float value)
{
    return Prop::MakeFloat(14, 3, value, 0, -360.0f, 360.0f, StringTable::Text(6244));
}

// A difference under 1e-5 on each axis counts as no move, so rounding noise does not mark the
// object changed.
bool CompassDiffers(const float a[3], const Vec3& b)
{
    return std::fabs(a[0] - b.x) >= 1e-5f || std::fabs(a[1] - b.y) >= 1e-5f || std::fabs(a[2] - b.z) >= 1e-5f;
}

void CompassStorePosition(Settings& s, const Vec3& p)
{
    s.CompassPos[0] = p.x;
    s.CompassPos[1] = p.y;
    s.CompassPos[2] = p.z;
}

// Writes out only on success. Empty text, text that does not start with a number, infinity and NaN
// are refused; trailing text is ignored, so "12abc" reads as 12.
bool CompassReadFloat(const std::wstring& text, float& out)
{
    wchar_t* end = nullptr;
    const float v = std::wcstof(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

} // namespace

Compass::Compass(const ObjectHandle& handle) : Object(handle)
{
    SetStateBits(StateSingleInstance | StateNoSelectAll, true);
    SetStateBits(StateSaved | StateReceivesShadows | StateCastsShadows | StateMaterialList | StatePlanShadow, false);
}

Compass::~Compass() = default;

PropList& Compass::DefaultProps()
{
    static PropList table;
    return table;
}

// Fills the table once: a table that already has rows ends the call, so repeated calls are
// harmless.
void Compass::InitDefaultProps()
{
    PropList& t = DefaultProps();
    if (!t.empty())
        return;
    t.Set(Prop(11, LoadStringWithArg(6438, kCompassNameId), kCompassTitleType, {}, {}, {}, 0, 0));
    Object::InitDefaultProps();
    // The base table's first row is left out, since row 11 set above stands in its place.
    bool first = true;
    for (const Prop& row : Object::DefaultProps()) {
        if (!first)
            t.Set(row);
        first = false;
    }
    t.Set(Prop(12, StringTable::Text(6229), kCompassGroupType, L"1", L"Compass", {}, 0, 0));
    t.Set(CompassSizeRow(600.0f));
    t.Set(CompassAngleRow(0.0f));
}

// The logical size wins over the texture's size on each axis where it is set. A 512 by 256 picture
// gives 2. With no texture or a zero side the result is 1, so callers can multiply by it
// unchecked.
float Compass::PictureAspect() const
{
    const auto* picture = static_cast<const Texture*>(m_texture.Get());
    if (!picture)
        return 1.0f;
    const uint32_t w = picture->logicalWidth ? picture->logicalWidth : picture->width;
    const uint32_t h = picture->logicalHeight ? picture->logicalHeight : picture->height;
    return w > 0 && h > 0 ? float(w) / float(h) : 1.0f;
}

// Runs on every Rebuild but makes each resource once; an existing root means the quad is complete.
// The texture has to come first, because the texture coordinates and the material are made from
// it.
void Compass::BuildModel()
{
    if (!m_texture)
        m_texture.Reset(TheDesignHost().LoadTexture(kPicture, 2));
    if (!m_model)
        m_model.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(L"compass")));
    auto* model = static_cast<Model*>(m_model.Get());
    if (!model || model->Root())
        return;
    auto* picture = static_cast<Texture*>(m_texture.Get());
    float uMin = 0, vMin = 0, uMax = 1, vMax = 1;
    // A picture centred in a larger power-of-two texture shows only its own part.
    if (picture && picture->width > 0 && picture->height > 0 && picture->logicalWidth > 0 &&
        picture->logicalHeight > 0 &&
        (picture->logicalWidth < picture->width || picture->logicalHeight < picture->height)) {
        // The unused border is split evenly between both sides: a picture 192 wide in a texture
        // 256 wide gives uMin = (1 - 0.75) / 2 = 0.125 and uMax = 0.875.
        uMin = (1.0f - float(picture->logicalWidth) / float(picture->width)) / 2.0f;
        vMin = (1.0f - float(picture->logicalHeight) / float(picture->height)) / 2.0f;
        uMax = 1.0f - uMin;
        vMax = 1.0f - vMin;
    }
    const Vec3 up{0, 1, 0};
    // A unit quad centred on the origin, so that PlacementMatrix can scale and turn it about its
    // middle. v runs against z: the low z edge takes vMax. Rebuild lists the same four corners in
    // the same order for the outline.
    const MeshVertex corners[4] = {{{-0.5f, 0, -0.5f}, up, uMin, vMax},
                                   {{-0.5f, 0, 0.5f}, up, uMin, vMin},
                                   {{0.5f, 0, 0.5f}, up, uMax, vMin},
                                   {{0.5f, 0, -0.5f}, up, uMax, vMax}};
    Mesh mesh;
    mesh.AddTriangle(corners[0], corners[1], corners[2]);
    mesh.AddTriangle(corners[0], corners[2], corners[3]);
    const float white[4] = {1, 1, 1, 1};
    Material material(white, picture, 0, kAlphaMeshUIShaderSlot, false);
    std::vector<ModelMesh*> made;
    mesh.Finish(made, material);
    auto* root = new Part(L"", model);
    // From here on BuildModel returns early. The root's own matrix is filled in by Rebuild.
    model->SetRoot(root);
    root->AddMeshes(made);
    model->MarkChanged();
}

// Scale and turn come before the move because both work about the origin; after it they would
// shift the position as well. The aspect widens x only: size 600 with aspect 1.5 covers 900 by
// 600. The stored angle is negated, which Rotate and its subtraction rely on.
Mat4 Compass::PlacementMatrix() const
{
    Mat4 m = kIdentityMatrix;
    const Settings* s = CompassSettings();
    if (!s)
        return m;
    const float size = s->CompassSize;
    Mat4Scale(m, size * PictureAspect(), 1.0f, size);
    Mat4RotateY(m, -s->CompassAngle * kPi / 180.0f);
    Mat4Translate(m, s->CompassPos[0], s->CompassPos[1], s->CompassPos[2]);
    return m;
}

// The height is always derived here, so a y stored by Translate or Scale lasts only until the next
// call.
void Compass::Rebuild()
{
    BuildModel();
    Settings* s = CompassSettings();
    if (!s)
        return;
    const float size = s->CompassSize, across = size * PictureAspect();
    const float x = s->CompassPos[0], z = s->CompassPos[2];
    const float xs[4] = {x - across / 2, x - across / 2, x + across / 2, x + across / 2};
    const float zs[4] = {z - size / 2, z + size / 2, z + size / 2, z - size / 2};
    float top = -kNone;
    for (int k = 0; k < 4; ++k) {
        const float g = TheDesignHost().GroundHeight(xs[k], zs[k]);
        // A ground height that is not finite counts as 0 and cannot spread into the position.
        // Corner heights of 0, 12, 5 and NaN give a top of 12, and the picture then lies at 18.
        top = std::max(top, std::isfinite(g) ? g : 0.0f);
    }
    // Must be stored before PlacementMatrix is called, as that reads the height back from the
    // settings.
    s->CompassPos[1] = top + kCompassLift;
    const Mat4 m = PlacementMatrix();
    // The model is touched only when some matrix element moved by more than 1e-5, so a rebuild
    // that changes nothing does not mark it changed.
    bool differs = false;
    for (int i = 0; i < 16; ++i)
        differs = differs || std::fabs(m.m[i] - m_placement.m[i]) > 1e-5f;
    m_placement = m;
    auto* model = static_cast<Model*>(m_model.Get());
    if (differs && model && model->Root()) {
        model->Root()->local = m;
        model->MarkChanged();
    }
    // The outline is rebuilt from the unit corners each time; transforming the previous one would
    // pile up the placements. It feeds GetViewRect and so the selection frame.
    outline.Clear();
    outline.points = {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
    Mat4TransformPoints(m, outline.points.data(), int(outline.points.size()));
    outline.closed = true;
}

// Several turns between two calls end in a single notification. The flag is cleared first, so a
// turn made while the scene is being notified is kept for the next call. It is also dropped when
// no design is open.
void Compass::UpdateFrameLate()
{
    if (!angleChanged)
        return;
    angleChanged = false;
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->Notify(int(kCompassNotifyNorth));
}

// Purpose 2 shows the arrow outside perspective only; purpose 1 shows it in both kinds of view
// unless a walkthrough is running. Any other purpose leaves it out.
bool Compass::ShownIn(bool perspective, uint32_t purpose, bool walkthrough)
{
    if (purpose == 2)
        return !perspective;
    if (purpose == 1)
        return !walkthrough;
    return false;
}

void Compass::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || !ShownIn(context->viewKind == 2, context->purpose, TheRenderHost().WalkthroughRunning()))
        return;
    if (auto* model = static_cast<Model*>(m_model.Get()))
        model->Draw(this);
    if (IsSelected() || HasState(StateHighlighted))
        DrawRectOutline(GetViewRect(), HasState(StateHighlighted));
}

Rect2 Compass::GetViewRect() const { return OutlineViewRect(outline); }

std::wstring Compass::GetDescription(int& nameId) const
{
    nameId = int(kCompassNameId);
    return {};
}

// Empty until BuildModel has given the model a root.
Box3 Compass::GetBounds3D() const
{
    auto* model = static_cast<Model*>(m_model.Get());
    return model && model->Root() ? model->GetBounds() : kEmptyBox3;
}

// The matrix of the last Rebuild, whereas GetCenter reads the settings directly; between an edit
// and the rebuild the two can disagree.
Mat4 Compass::GetTransform() const { return m_placement; }

Vec3 Compass::GetCenter() const
{
    const Settings* s = CompassSettings();
    return s ? Vec3{s->CompassPos[0], s->CompassPos[1], s->CompassPos[2]} : Vec3{0, 0, 0};
}
Vec3 Compass::GetMovePivot() const { return GetCenter(); }
Vec3 Compass::GetRotatePivot() const { return GetCenter(); }
Vec3 Compass::GetScalePivot() const { return GetCenter(); }

// Reports the size for both x and z, without the aspect, because Scale takes startScale.x as the
// size to start from.
Vec3 Compass::GetScale() const
{
    const Settings* s = CompassSettings();
    const float size = s ? s->CompassSize : 1.0f;
    return {size, 1.0f, size};
}

float Compass::GetRotation() const
{
    const Settings* s = CompassSettings();
    return s ? s->CompassAngle * kPi / 180.0f : 0.0f;
}

// The position is worked out from the start point, not from the current one, so repeated calls
// during one drag do not add up.
void Compass::Translate(const Mat4&, const Vec3& start, const Vec3& offset, bool, bool)
{
    Settings* s = CompassSettings();
    if (!s)
        return;
    const Vec3 position = start + offset;
    if (!CompassDiffers(s->CompassPos, position))
        return;
    CompassStorePosition(*s, position);
    MarkChanged(1);
}

// Turns the position about the pivot and the arrow itself by the same change, both from their
// starting values. The position and the angle are tested separately, and only the angle raises the
// north flag.
void Compass::Rotate(const Mat4&, const Vec3& pivot, const Vec3& start, float startAngle, float change)
{
    Settings* s = CompassSettings();
    if (!s)
        return;
    Mat4 m = kIdentityMatrix;
    Mat4Translate(m, -pivot.x, -pivot.y, -pivot.z);
    Mat4RotateY(m, change);
    Mat4Translate(m, pivot.x, pivot.y, pivot.z);
    Vec3 position = start;
    Mat4TransformPoints(m, &position, 1);
    if (CompassDiffers(s->CompassPos, position)) {
        CompassStorePosition(*s, position);
        MarkChanged(1);
    }
    // Subtracted because the stored angle runs against Mat4RotateY. The loops bring the result
    // into -pi up to but not including pi: a start of 170 degrees with a change of -20 gives 190,
    // stored as -170.
    float angle = startAngle - change;
    while (angle >= kPi)
        angle -= 2 * kPi;
    while (angle < -kPi)
        angle += 2 * kPi;
    const float degrees = angle * kCompassRadiansToDegrees;
    if (std::fabs(degrees - s->CompassAngle) >= 1e-5f) {
        s->CompassAngle = degrees;
        angleChanged = true;
        MarkChanged(1);
    }
}

// The change is a fraction added to 1, so 0 keeps the size and 0.5 makes it half as large again.
void Compass::Scale(const Mat4&, const Vec3& pivot, const Vec3& start, const Vec3& startScale, const Vec3& change)
{
    Settings* s = CompassSettings();
    if (!s)
        return;
    Mat4 m = kIdentityMatrix;
    Mat4Translate(m, -pivot.x, -pivot.y, -pivot.z);
    Mat4Scale(m, 1 + change.x, 1, 1 + change.z);
    Mat4Translate(m, pivot.x, pivot.y, pivot.z);
    // There is one size for both axes, so the larger factor wins: changes of 0.5 and 0.2 on a size
    // of 600 give 900. The next line limits it, so 1400 becomes 1200, and a result that is not
    // finite leaves the old size.
    const float size = std::max(1 + change.x, 1 + change.z) * startScale.x;
    s->CompassSize = std::isfinite(size) ? std::clamp(size, kMinSize, kMaxSize) : s->CompassSize;
    Vec3 position = start;
    Mat4TransformPoints(m, &position, 1);
    if (CompassDiffers(s->CompassPos, position))
        CompassStorePosition(*s, position);
    MarkChanged(1);
}

bool Compass::IsPickable(const PickQuery& query) const { return query.Mode == 1; }

void Compass::IntersectRay(PickQuery& query)
{
    if (auto* model = static_cast<Model*>(m_model.Get()))
        model->Pick(query, this, 1);
}

// The title row is added only to an empty list, so rows that are already there keep their title.
// The fallbacks 600 and 0 equal the class defaults.
void Compass::GetProps(PropList& props) const
{
    if (props.empty())
        props.Set(Prop(11, LoadStringWithArg(6445, kCompassNameId), kCompassTitleType, {}, {}, {}, 0, 0));
    props.Set(Prop(12, StringTable::Text(6229), kCompassGroupType, L"1", L"Compass", {}, 0, 0));
    const Settings* s = CompassSettings();
    props.Set(CompassSizeRow(s ? s->CompassSize : 600.0f));
    props.Set(CompassAngleRow(s ? s->CompassAngle : 0.0f));
}

// Unreadable text and unknown ids leave the settings alone and skip MarkChanged. The north flag is
// raised only when the angle really changes, so entering the same angle again sends no
// notification.
void Compass::SetProperty(int id, const std::wstring& value)
{
    Settings* s = CompassSettings();
    float v = 0;
    if (!s || !CompassReadFloat(value, v))
        return;
    if (id == 13) {
        s->CompassSize = v;
    } else if (id == 14) {
        if (std::fabs(v - s->CompassAngle) >= 1e-5f) {
            s->CompassAngle = v;
            angleChanged = true;
        }
    } else {
        return;
    }
    MarkChanged(1);
}

// Leaves value as it was for other ids or without settings. An angle of 45 comes out as
// "45.000000", which SetProperty can read back.
void Compass::GetProperty(int id, std::wstring& value) const
{
    const Settings* s = CompassSettings();
    if (!s || (id != 13 && id != 14))
        return;
    wchar_t text[64];
    std::swprintf(text, 64, L"%f", double(id == 13 ? s->CompassSize : s->CompassAngle));
    value = text;
}
