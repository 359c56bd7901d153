/*
 * Carries a leader label from its stored fields to derived geometry, and from there to drawing. A
 * rebuild must start with BeginRebuild, which empties the derived state and resets Bounds; the
 * outline is then sampled, turned and placed, the leader is cut against it, and PlaceLeader and
 * MakeFill store the results. Bounds grows along the way and later serves the view rectangle.
 * Drawing makes the line ribbons on first use and keeps them until the next rebuild. Loading and
 * saving use bounded numbers and colours with red and blue swapped.
 */
#include "plan/objects/PlanLabel.h"

#include "core/CurvePoints.h"
#include "core/GeomTests.h"
#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "core/PolylineEdit.h"
#include "core/ScreenRect.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "plan/dimensions/ArrowShapeSet.h"
#include "plan/dimensions/DimensionRows.h"
#include "plan/dimensions/LineDrawing.h"
#include "plan/dimensions/WideLine.h"
#include "plan/objects/LabelLeader.h"
#include "render/ModelMesh.h"
#include "render/PlanShadows.h"
#include "render/RText.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/View.h"
#include "render/shaders/PlanShader.h"
#include "shape/Curve.h"
#include "shape/ShapeViewState.h"
#include "shape/kernels/ConvexClip.h"

#include <algorithm>
#include <cmath>

namespace {

// Named apart from the neighbours' constants, with which this file may share a unity batch.
constexpr float kPlanLabelRadiansPerDegree = 0.017453292f;
constexpr float kPlanLabelDegreesPerRadian = 57.295776f;
// Ids of the outline's curve, apart from the leader's.
constexpr int32_t kPlanLabelOutlineFirstId = 1000;
constexpr uint32_t kPlanLabelBlack = 0xFF000000u, kPlanLabelWhite = 0xFFFFFFFFu;

} // namespace

PlanLabel::PlanLabel(const ObjectHandle& handle, uint32_t hoverNameId, int32_t outline, float fillTransp)
    : CadObject(handle), Text(std::make_unique<RText>()), TextOutline(outline), FillTransp(fillTransp),
      m_hoverNameId(hoverNameId)
{
}

PlanLabel::~PlanLabel() { FreeFill(); }

void PlanLabel::FreeFill()
{
    // The pointer is owned here and cleared after the delete, because both the rebuild and the
    // destructor come through this method.
    if (FillMesh) {
        DeleteModelMesh(FillMesh);
        FillMesh = nullptr;
    }
}

std::vector<CurvePoint> PlanLabel::OutlinePoints(int32_t outline, const Box3& box)
{
    std::vector<CurvePoint> points;
    switch (outline) {
    // No outline still yields the rectangle's corners, so the leader can stop short of the text
    // and a fill has a shape; DrawOutline is what leaves the line out.
    case OutlineNone:
    case OutlineRectangle:
        for (const Vec3& p : {Vec3{box.minX, 0, box.minZ}, Vec3{box.minX, 0, box.maxZ}, Vec3{box.maxX, 0, box.maxZ},
                              Vec3{box.maxX, 0, box.minZ}}) {
            CurvePoint point;
            point.position = point.inHandle = point.outHandle = p;
            point.type = CurvePoint::Line;
            points.push_back(point);
        }
        break;
    case OutlineRoundedRectangle:
        // The corner size follows the shorter side: a box of 40 by 20 gives 3.
        RoundedRectPoints(box, 0.15f * std::min(box.maxX - box.minX, box.maxZ - box.minZ), points);
        break;
    case OutlineCircle: {
        const float cx = (box.minX + box.maxX) / 2, cz = (box.minZ + box.maxZ) / 2;
        // Half the diagonal makes the circle pass through the box's corners: a box of 30 by 40
        // gives a radius of 25.
        const float r = 0.5f * std::hypot(box.maxX - box.minX, box.maxZ - box.minZ);
        MakeRectCurvePoints(Box3{cx - r, -r, cz - r, cx + r, r, cz + r}, points);
        break;
    }
    default: break;
    }
    return points;
}

void PlanLabel::SetTransform(const Mat4& matrix)
{
    shape.transform = matrix;
    MarkChanged(1);
}

float PlanLabel::GetAngle() const { return TurnDegrees() * kPlanLabelRadiansPerDegree; }

void PlanLabel::Rotate(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, float angle, float change)
{
    float a = angle - change;
    // The wrapping loops would never end on an infinite angle, so only finite ones enter them. An
    // angle of 0.1 with a change of 0.3 gives -0.2, wrapped to about 6.083 radians and stored as
    // about 348.5 degrees.
    if (std::isfinite(a)) {
        while (a < 0.0f)
            a += kTwoPi;
        while (a > kTwoPi)
            a -= kTwoPi;
    } else {
        a = 0.0f;
    }
    TurnDegrees() = a * kPlanLabelDegreesPerRadian;
    Object::Rotate(saved, centre, ownPivot, 0.0f, change);
}

void PlanLabel::TransformBy(const Mat4& matrix)
{
    if (matrix.m[0] < 0.0f)
        MirrorText();
    shape.Transform(matrix);
    MarkChanged(1);
}

void PlanLabel::GetHoverInfo(std::wstring& name, int& nameId) const
{
    nameId = int(m_hoverNameId);
    name.clear();
}

// ---- Document ----

float PlanLabel::WrapDegrees(float degrees)
{
    if (!std::isfinite(degrees))
        return 0.0f;
    if (degrees >= 0.0f && degrees <= 360.0f)
        return degrees;
    // The remainder keeps the sign of its input: 725 gives 5, while -90 stays -90 and needs the
    // full turn added to become 270. Exactly 360 has already been returned unchanged.
    const float a = std::fmod(degrees, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

float PlanLabel::ReadBounded(PersistStream& stream, const wchar_t* key, float low, float high, float missing)
{
    float number = missing;
    // The finite test comes before the clamp, since a NaN would pass through the clamp unchanged.
    if (!stream.ReadFloat(key, number) || !std::isfinite(number))
        return missing;
    return std::clamp(number, low, high);
}

void PlanLabel::SaveArrowAndLine(PersistStream& stream)
{
    stream.WriteValue(L"ArrowName", dimension::ArrowName(ArrowIndex));
    stream.WriteValue(L"ArrowSize", FloatToText(ArrowSize, 0));
    stream.WriteValue(L"LineStyle", lineStyle.Format());
}

void PlanLabel::LoadArrowAndLine(PersistStream& stream, std::wstring& arrowName, std::wstring& line)
{
    stream.ReadValue(L"ArrowName", arrowName);
    // An absent size loads as 0, not as the 24 that a new label has.
    ArrowSize = ReadBounded(stream, L"ArrowSize", 0.0f, kMaxArrowSize, 0.0f);
    stream.ReadValue(L"LineStyle", line);
}

void PlanLabel::LoadLegacyText(PersistStream& stream, const std::wstring& text, const std::wstring& face,
                               int32_t style, int32_t alignment)
{
    TextHeight = ReadBounded(stream, L"TextHeight", 0.0f, kMaxTextHeight, 0.0f);
    // Older labels without a colour were black: read as 0 they would not show at all.
    uint32_t colour = dimension::SwapRedBlue(kPlanLabelBlack);
    stream.ReadUnsigned(L"TextColor", colour);
    const uint32_t flags = style == 1   ? RTextItalic
                           : style == 2 ? RTextBold
                           : style == 3 ? RTextBold | RTextItalic
                                        : 0u;
    Text->SetText(text, TheRenderHost().FindFontOrDefault(face), flags, alignment, dimension::SwapRedBlue(colour),
                  Text->trimToInk);
}

void PlanLabel::SaveOutlineAndFill(PersistStream& stream)
{
    stream.WriteUnsigned(L"TextOutline", uint32_t(TextOutline));
    stream.WriteUnsigned(L"FillColor", dimension::SwapRedBlue(FillColor));
    stream.WriteValue(L"FillTransp", FloatToText(FillTransp, 0));
}

void PlanLabel::LoadOutlineAndFill(PersistStream& stream)
{
    uint32_t outline = 0;
    stream.ReadUnsigned(L"TextOutline", outline);
    // The cap keeps the value from turning negative as a signed number. A kind above 3 is kept as
    // read, and OutlinePoints then gives no points for it.
    TextOutline = int32_t(std::min<uint32_t>(outline, 2147483647u));
    // The default is swapped too, so the one swap after the read gives the right colour whether or
    // not the key was there.
    uint32_t fill = dimension::SwapRedBlue(kPlanLabelWhite);
    stream.ReadUnsigned(L"FillColor", fill);
    FillColor = dimension::SwapRedBlue(fill);
    // A missing key means 100, which is no fill.
    FillTransp = ReadBounded(stream, L"FillTransp", 0.0f, 100.0f, 100.0f);
}

// ---- Geometry ----

std::vector<Vec3> PlanLabel::BeginRebuild(bool boundPoints)
{
    LeaderLine.Clear();
    // The ribbons hold the old points and are only built when absent, so without these resets the
    // next drawing would show the former geometry.
    m_outlineLine.reset();
    m_leaderLine.reset();
    FreeFill();
    shape.Rebuild(0, 0.0f);

    std::vector<Vec3> leader = shape.poly.points;
    // Works on a copy: the shape's own polyline keeps all its sampled points.
    SimplifyPolyline(leader, false, nullptr, 0.05f);
    // An empty shape becomes two points at the origin and a single point is doubled, which gives
    // PlaceArrow the two points it relies on.
    if (leader.empty())
        leader.push_back({0, 0, 0});
    if (leader.size() < 2)
        leader.push_back(leader.front());

    Bounds = kEmptyBox3;
    if (boundPoints) {
        const Box3 box = shape.poly.GetBounds();
        // Extending by the corners of an empty box would spoil the bounds, so it is left out.
        if (!Box3IsEmpty(box)) {
            Box3Extend(Bounds, Box3Min(box));
            Box3Extend(Bounds, Box3Max(box));
        }
    }
    return leader;
}

std::vector<Vec3> PlanLabel::SampleOutline(const Box3& box, Box3* extent) const
{
    std::vector<Vec3> outline;
    Curve curve;
    curve.points = OutlinePoints(TextOutline, box);
    if (curve.points.empty())
        return outline;
    for (size_t i = 0; i < curve.points.size(); ++i)
        curve.points[i].id = kPlanLabelOutlineFirstId + int32_t(i);
    // Four outline points get ids 1000 to 1003, and the next free id becomes 1004.
    curve.nextId = curve.MaxPointId() + 1;
    curve.closed = true;
    curve.SetOrientation(1);
    curve.Sample(outline, false, nullptr);
    // The extent is that of the curve before any turn; PlaceOutline turns the points later.
    if (extent)
        *extent = curve.GetBounds();
    return outline;
}

Mat4 PlanLabel::TurnAbout(const Box3& box) const
{
    const Vec3 centre{(box.minX + box.maxX) / 2, 0.0f, (box.minZ + box.maxZ) / 2};
    Mat4 turn = kIdentityMatrix;
    // The box's centre goes to the origin, the turn happens there, and the centre goes back.
    // Without the first move the label would swing round the plan's origin.
    Mat4TranslateVec(turn, Vec3{-centre.x, 0.0f, -centre.z});
    Mat4RotateY(turn, -TurnDegrees() * kPlanLabelRadiansPerDegree);
    Mat4TranslateVec(turn, centre);
    return turn;
}

void PlanLabel::PlaceOutline(std::vector<Vec3>& outline, const Mat4& turn, Poly& area)
{
    if (outline.empty())
        return;
    // The caller's points are turned in place, so the cut and the fill must come after this to use
    // the outline's final position.
    Mat4TransformPoints(turn, outline.data(), int(outline.size()));
    ExtendBoundsByPoints(Bounds, outline);
    area.points = outline;
    area.closed = true;
}

std::vector<Vec3> PlanLabel::CutAtOutline(const std::vector<Vec3>& leader, const std::vector<Vec3>& outline)
{
    std::vector<Vec3> cut = leader;
    // With no outline the copy stays as it is, and the leader runs to its last point.
    if (!outline.empty())
        ClipPolylineAtOutline(leader, outline, cut);
    return cut;
}

void PlanLabel::PlaceLeader(const std::vector<Vec3>& leader, std::vector<Vec3>& cut)
{
    // The head is placed and turned by the uncut leader; only the drawn line comes from the cut
    // one. If fewer than two points remain, LeaderLine stays empty from BeginRebuild and
    // DrawLeader draws nothing.
    label::PlaceArrow(leader, ArrowIndex, ArrowSize, ArrowTransform, Bounds, cut);
    if (cut.size() >= 2) {
        LeaderLine.points = cut;
        LeaderLine.closed = false;
    }
}

void PlanLabel::MakeFill(const std::vector<Vec3>& outline, float r, float g, float b)
{
    // Transparency becomes alpha: 30 percent gives 0.7. The old mesh must already be freed, as
    // BeginRebuild does, because the pointer is simply overwritten.
    if (FillTransp < 100.0f && !outline.empty())
        FillMesh = label::MakeFill(outline, r, g, b, 1.0f - FillTransp / 100.0f);
}

// ---- Drawing ----

const RenderContext* PlanLabel::PlanRender()
{
    const RenderContext* context = RenderContext::Current();
    return context && context->viewKind == 0 ? context : nullptr;
}

// A float holds every whole number of 24 bits exactly, so different masked priorities stay
// different keys.
float PlanLabel::DrawKey() const { return float(GetRenderPriority() & 0xFFFFFFu); }

void PlanLabel::DrawLeader()
{
    if (lineStyle.type == 0 || LeaderLine.points.size() < 2)
        return;
    if (!m_leaderLine)
        m_leaderLine = std::make_unique<WideLine>(lineStyle, LeaderLine.points, false, kNone, 0.0f, false);
    m_leaderLine->Draw(lineStyle, DrawKey());
}

void PlanLabel::DrawOutline(const Poly& outline, uint32_t colour)
{
    if (TextOutline == OutlineNone || outline.points.size() < 2)
        return;
    // The outline is always a solid line in the label's width.
    LineStyle solid = lineStyle;
    // Changes a copy, so the leader keeps its own line type and colour.
    solid.type = 1;
    solid.color = colour;
    if (!m_outlineLine)
        m_outlineLine = std::make_unique<WideLine>(solid, outline.points, true, kNone, 0.0f, false);
    m_outlineLine->Draw(solid, DrawKey());
}

void PlanLabel::DrawText(const RenderContext& context, RText& text, float opacity)
{
    // The angle is negated just as in TurnAbout, which keeps the text in line with its outline.
    dimension::DrawLabel(context, text, TextAnchor, TextHeight, -TurnDegrees() * kPlanLabelRadiansPerDegree, opacity);
}

void PlanLabel::AddPlanShadows(PlanShadows& shadows)
{
    const RenderContext* context = RenderContext::Current();
    // Written as a negated test, so a transparency that is no number casts no shadow either.
    if (!FillMesh || !(FillTransp < 30.0f) || !context)
        return;
    shadows.AddMesh(label::ShadowLift(), *FillMesh);
}

Rect2 PlanLabel::GetViewRect() const { return dimension::PlanViewRect(Bounds); }

// ---- Picking ----

bool PlanLabel::AcceptsPick(const PickQuery& query) const
{
    const View* view = View::Current();
    // Selection picks; the select tool's rays are of kind 0.
    return view && view->currentView == 0 && (query.Mode == 0 || query.Mode == 1);
}
