/*
 * Draws, picks, measures and moves a plant, going through its model in the perspective view and
 * through its flat symbol in plan. Pictures that turn to the viewer, tested as not Is3D() but
 * Facing, are a case of their own throughout: they are laid out anew for each view. Translate,
 * Rotate, Scale and TransformShape write the plant's position, angles, elevation or age and end in
 * Changed(), while SetMatrix writes straight into the model's root part. The last methods swap the
 * model file and put together the plant's material list text.
 */
#include "plants/Plant.h"

#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/Rect2.h"
#include "core/ScreenRect.h"
#include "document/PathUtils.h"
#include "objects/DesignHost.h"
#include "plants/PlantDefaultsStore.h"
#include "plants/PlantInstance.h"
#include "plants/PlantModel.h"
#include "plants/PlantModelDb.h"
#include "plants/PlantSymbol.h"
#include "render/Device.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/PlanShadows.h"
#include "render/RenderContext.h"
#include "render/shaders/PlantSymbolShader.h"
#include "settings/Settings.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kDrawDegToRad = 0.017453292f;
constexpr float kDrawRadToDeg = 57.295776f;
constexpr float kDrawHalfTurn = 3.14159265f;
constexpr int kPlantSymbolShaderSlot = 103;

float WrapHeadingRadians(float a)
{
    if (!std::isfinite(a))
        return 0.0f;
    a = std::fmod(a, 2.0f * kDrawHalfTurn);
    if (a < -kDrawHalfTurn)
        a += 2.0f * kDrawHalfTurn;
    if (a >= kDrawHalfTurn)
        a -= 2.0f * kDrawHalfTurn;
    return a;
}

// Brings an angle into the range from -180 up to but not including 180: 190 gives -170, and 180
// gives -180. fmod leaves a value between -360 and 360, so one step either way is enough.
float WrapAngleDegrees(float a)
{
    if (!std::isfinite(a))
        return 0.0f;
    a = std::fmod(a, 360.0f);
    if (a < -180.0f)
        a += 360.0f;
    if (a >= 180.0f)
        a -= 360.0f;
    return a;
}

// The plan position of start carried by the transform about the pivot; the height stays.
void MoveAboutPivot(Vec3& pos, const Vec3& start, const Vec3& pivot, const Mat4& transform)
{
    Mat4 m = kIdentityMatrix;
    Mat4Translate(m, -pivot.x, -pivot.y, -pivot.z);
    Mat4Multiply(m, transform);
    Mat4Translate(m, pivot.x, pivot.y, pivot.z);
    // The point is moved at height 0. The callers pass a turn about the vertical axis or a
    // scaling, and neither lets height flow into x or z.
    Vec3 p{start.x, 0.0f, start.z};
    Mat4TransformPoints(m, &p, 1);
    if (std::isfinite(p.x) && std::isfinite(p.z)) {
        pos.x = p.x;
        pos.z = p.z;
    }
}

bool IsOrigin(const Vec3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

} // namespace

// ---- Drawing ----

void Plant::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || !Model)
        return;
    if (context->viewKind == 2 || context->viewKind == -1) {
        // A picture that turns to the viewer depends on the view, so its settings go to the model
        // instance and its matrix is worked out before each draw. Other plants are drawn with the
        // matrix they already have.
        if (!Is3D() && Facing) {
            Model->position = {Pos.x, Pos.y + Elevation, Pos.z};
            Model->rotationX = -Angles[0] * kDrawDegToRad;
            Model->rotationY = -Angles[1] * kDrawDegToRad;
            Model->rotationZ = Angles[2] * kDrawDegToRad;
            Model->tilt = Tilt * kDrawDegToRad;
            Model->faceView = Facing;
            Model->mirror = FlipHoriz;
            Model->flip = FlipVert;
            Model->UpdateMatrix(context);
        }
        if (::Model* model = Model->GetModel())
            model->Draw(this);
        return;
    }
    if (!PlanSymbol || !PlanSymbol->GetTexture() || !g_Device)
        return;
    Rect2 rect = kEmptyRect2;
    Rect2FromProjectedBox(rect, PlanSymbol->bounds, *context);
    if (Rect2IsEmpty(rect))
        return;
    // Whole numbers with a margin of 2 on each side: 10.7 to 20.3 becomes 8 to 22.
    const float userValue[4] = {std::trunc(rect.minX) - 2.0f, std::trunc(rect.minY) - 2.0f,
                                std::trunc(rect.maxX) + 2.0f, std::trunc(rect.maxY) + 2.0f};
    // Symbols nearer the viewer go over the lower ones: the queue runs from the largest height
    // below the viewer to the smallest.
    const float below = context->eye.y - TopHeight;
    // With the eye at 1000, tops at 100 and 240 give keys of 900 and 760, so the higher symbol
    // comes later. A key that is not finite would upset the sorting and becomes 0.
    const float sortKey = std::isfinite(below) ? std::clamp(below, -9e6f, 9e6f) : 0.0f;
    // The second plan view's symbols go through the same shader until it has its own.
    if (auto* shader = dynamic_cast<PlantSymbolShader*>(g_Device->GetShader(kPlantSymbolShaderSlot)))
        shader->AddSymbol(userValue, PlanSymbol->GetTexture(), PlanSymbol->colour, PlanSymbol->matrix, TopHeight,
                          sortKey);
}

void Plant::DrawShadow()
{
    if (!Model || (!Is3D() && Facing))
        return;
    if (::Model* model = Model->GetModel())
        model->DrawShadow(this);
}

void Plant::DrawPlanShadow(PlanShadows& shadows)
{
    // Symbols with SymTransp of 30 or more cast no plan shadow.
    if (!(SymTransp < 30) || !PlanSymbol || !PlanSymbol->GetMesh())
        return;
    shadows.AddMesh(PlanSymbol->matrix, *PlanSymbol->GetMesh());
}

Rect2 Plant::GetViewRect() const
{
    // The view asked about: the render being drawn or, between frames, the view the tools work
    // in. The context last activated may then be any render's (a probe, a picture).
    const RenderContext* context = ShapeViewState::Current().view;
    if (!context || !Model)
        return kEmptyRect2;
    if (context->viewKind == 2 || context->viewKind == -1) {
        ::Model* model = Model->GetModel();
        return model ? model->GetViewRect(*context, uint32_t(context->id), int(context->purpose)) : kEmptyRect2;
    }
    if (!PlanSymbol || Box3IsEmpty(PlanSymbol->bounds))
        return kEmptyRect2;
    PlantSymbol& symbol = *PlanSymbol;
    // Render ids and the tools' measuring context do not tell projections apart; the matrix and
    // viewport themselves do.
    const bool same = symbol.screenRectValid &&
                      std::memcmp(&symbol.screenViewProjection, &context->ViewProjection, sizeof(Mat4)) == 0 &&
                      std::memcmp(&symbol.screenViewport, &context->Viewport, sizeof(ViewRect)) == 0;
    // The stored rectangle is matched by view only. Code that changes the symbol's bounds must
    // clear screenRectValid, or the old rectangle is returned.
    if (!same) {
        // The symbol lies at the plant's top: its four top corners are what the view shows.
        const Box3& b = symbol.bounds;
        const Vec3 top[4] = {{b.minX, b.maxY, b.minZ}, {b.maxX, b.maxY, b.minZ}, {b.maxX, b.maxY, b.maxZ},
                             {b.minX, b.maxY, b.maxZ}};
        Rect2 rect = kEmptyRect2;
        Rect2AddProjectedPoints(rect, kIdentityMatrix, top, 4, sizeof(Vec3), *context);
        symbol.screenRect = rect;
        symbol.screenViewProjection = context->ViewProjection;
        symbol.screenViewport = context->Viewport;
        symbol.screenRectValid = true;
    }
    return symbol.screenRect;
}

void Plant::IntersectRay(PickQuery& query)
{
    // The view the pick is for: the render being drawn or, between frames, the view the tools
    // work in. The last activated render may be any (the tool's symbol picture, a panel's
    // preview), and a click in the plan would then miss the symbol it shows.
    const bool perspective = ShapeViewState::Current().viewKind == 2;
    if (!perspective) {
        if (PlanSymbol)
            PlanSymbol->Pick(query, this);
        return;
    }
    if (Model && Model->GetModel())
        Model->GetModel()->Pick(query, this, !HasState(StateLocked) && query.Mode == 1 ? 1 : 0);
}

// ---- Placement ----

Mat4 Plant::GetMatrix() const
{
    const Mat4* matrix = GetMatrixPtr();
    return matrix ? *matrix : kIdentityMatrix;
}

// Points into the model's own root part and is null without one, so it must not be kept across
// ReplaceModel.
const Mat4* Plant::GetMatrixPtr() const
{
    ::Model* model = Model ? Model->GetModel() : nullptr;
    return model && model->Root() ? &model->Root()->local : nullptr;
}

Mat4 Plant::GetTransform() const { return GetMatrix(); }
void Plant::GetPlacement(Mat4& out) const { out = GetMatrix(); }

// For a picture that turns to the viewer, m is first turned by the view's heading plus a quarter
// turn. Moving to the origin and back makes that a turn about the plant itself, not a swing round
// the design's origin. p is applied last, and a result within 1e-5 of the present matrix is
// dropped without marking the model changed.
void Plant::SetMatrix(const Mat4& m, const Mat4& p)
{
    Mat4 r = m;
    if (!Is3D() && Facing) {
        const RenderContext* context = RenderContext::Current();
        const float heading = context ? HeadingAngle(context->forward) + kDrawHalfTurn / 2.0f : 0.0f;
        if (!IsOrigin(Pos))
            Mat4Translate(r, -Pos.x, -Pos.y, -Pos.z);
        Mat4RotateY(r, heading);
        if (!IsOrigin(Pos))
            Mat4Translate(r, Pos.x, Pos.y, Pos.z);
    }
    Mat4Multiply(r, p);
    ::Model* model = Model ? Model->GetModel() : nullptr;
    if (model && model->Root() && !Mat4NearlyEqual(model->Root()->local, r, 1e-5f)) {
        model->Root()->local = r;
        model->MarkChanged();
    }
}

float Plant::GetHeading() const { return Angles[1] * kDrawDegToRad; }

// Works from start, the value when the move began, so repeated calls with a growing offset do not
// add up. A vertical move reads the elevation from start.y and leaves Pos alone.
void Plant::Translate(const Mat4&, const Vec3& start, const Vec3& offset, bool vertical, bool snap)
{
    if (vertical) {
        Elevation = std::clamp(start.y + offset.y, -3600.0f, 3600.0f);
        // std::clamp lets NaN through, so it is caught after the limits; infinity has already
        // become 3600 or -3600.
        if (!std::isfinite(Elevation))
            Elevation = 0.0f;
        if (snap && std::fabs(Elevation - RestElevation) < Box3SnapTolerance(Bounds))
            Elevation = RestElevation;
    } else {
        const float x = start.x + offset.x, z = start.z + offset.z;
        if (std::isfinite(x) && std::isfinite(z)) {
            Pos.x = x;
            Pos.z = z;
        }
    }
    Changed();
}

void Plant::Rotate(const Mat4&, const Vec3& pivot, const Vec3& start, float startAngle, float delta)
{
    Mat4 turn = kIdentityMatrix;
    Mat4RotateY(turn, delta);
    MoveAboutPivot(Pos, start, pivot, turn);
    // Angles[1] runs against the matrix turn, hence the minus. startAngle is in radians, as
    // GetHeading returns it: 3.0 with a delta of -0.5 gives 3.5, which wraps to about -2.78 and is
    // stored as about -159.5 degrees.
    Angles[1] = WrapHeadingRadians(startAngle - delta) * kDrawRadToDeg;
    Changed();
}

// Scaling ages the plant: offsets are factors less one, and the x factor multiplies the starting
// age in startValue.x. An x offset of 0.5 takes 100 months to 150 and moves a plant 100 from the
// pivot along x to 150. The age is held between 3 and 1200.
void Plant::Scale(const Mat4&, const Vec3& pivot, const Vec3& start, const Vec3& startValue, const Vec3& offsets)
{
    const float sx = offsets.x + 1.0f, sy = offsets.y + 1.0f, sz = offsets.z + 1.0f;
    Mat4 scale = kIdentityMatrix;
    Mat4Scale(scale, sx, sy, sz);
    MoveAboutPivot(Pos, start, pivot, scale);
    const float age = sx * startValue.x;
    StartingAge = std::isfinite(age) ? std::clamp(age, 3.0f, 1200.0f) : StartingAge;
    // The new age also becomes the default for later plants of the same file, except while
    // IsEditing() holds.
    if (!IsEditing())
        PlantDefaultsStore::Instance().Get(Model ? Model->path : std::wstring()).StartAge = StartingAge;
    Changed();
}

void Plant::SetElevation(float value)
{
    if (value != Elevation && std::isfinite(value)) {
        Elevation = value;
        Changed();
    }
}

// Only the handle of kind 4 can be refused, and only in perspective for a picture that turns to
// the viewer, whose heading SetMatrix takes from the view.
bool Plant::AllowsMoveHandle(int handleKind) const
{
    const RenderContext* context = RenderContext::Current();
    const bool perspective = context && context->viewKind == 2;
    return !(handleKind == 4 && perspective && !Is3D() && Facing);
}

// Builds the present placement as a matrix, applies p, and reads position and angles back out. The
// signs must match on both ways: the X and Y angles are negated going in and coming out, Z in
// neither. A scale in p can move the position but is not kept as a size.
void Plant::TransformShape(const Mat4& p)
{
    Mat4 m = kIdentityMatrix;
    if (!Is3D()) {
        if (FlipHoriz)
            Mat4Scale(m, -1, 1, 1);
        Mat4RotateX(m, Tilt * kDrawDegToRad);
    }
    if (Mirror)
        Mat4Scale(m, 1, 1, -1);
    Mat4RotateZ(m, Angles[2] * kDrawDegToRad);
    Mat4RotateX(m, -Angles[0] * kDrawDegToRad);
    Mat4RotateY(m, -Angles[1] * kDrawDegToRad);
    if (!IsOrigin(Pos))
        Mat4Translate(m, Pos.x, Pos.y, Pos.z);
    Mat4Multiply(m, p);
    Vec3 angles{0, 0, 0}, position{0, 0, 0}, scale{1, 1, 1};
    bool mirrored = false;
    Mat4Decompose(m, angles, &position, &scale, &mirrored);
    if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z))
        Pos = position;
    Angles[0] = WrapAngleDegrees(-angles.x * kDrawRadToDeg);
    Angles[1] = WrapAngleDegrees(-angles.y * kDrawRadToDeg);
    Angles[2] = WrapAngleDegrees(angles.z * kDrawRadToDeg);
    Mirror = mirrored;
    // The decomposition reports a mirror apart; a picture's own flip goes into it.
    FlipHoriz = false;
    Changed();
}

// ---- Names, models and the material list ----

std::wstring Plant::GetDisplayName() const { return Model ? Model->path : std::wstring(); }

std::wstring Plant::GetDescription(int& nameId) const
{
    nameId = 6469;
    return GetDisplayName();
}

bool Plant::UsesModel(const std::wstring& path) const
{
    // Only the plant's own path is stripped of options here, so the argument has to come without
    // them.
    return Model && CompareNoCase(MakeRelativePath(StripPathOptions(Model->path)), MakeRelativePath(path)) == 0;
}

// High-detail trees are file kind 14, so every model file here is a plain model plant.
unsigned Plant::CountConvertibleModels() const { return FileKind() == 2 ? 1 : 0; }

void Plant::CollectModels(std::vector<::Model*>& models) const
{
    if (CountConvertibleModels() > 0 && Model->GetModel())
        models.push_back(Model->GetModel());
}

void Plant::ReplaceModel(const std::wstring& path)
{
    // path must be relative and without options, as UseModel makes it; otherwise the same file
    // looks different and is built again.
    if (Model && CompareNoCase(MakeRelativePath(StripPathOptions(Model->path)), path) == 0)
        return;
    Model.reset();
    BuildModel(path);
    // The new model's names replace even those the user gave. If no model could be built, the old
    // names stay.
    if (Model && Model->Entry()) {
        CustCommon = Model->Entry()->info.CommonName;
        CustBot = Model->Entry()->info.BotanicalName;
    }
}

void Plant::UseModel(const std::wstring& path)
{
    ReplaceModel(MakeRelativePath(StripPathOptions(path)));
    MarkChanged(1);
}

std::wstring Plant::MaterialListText(uint32_t options) const
{
    std::wstring text;
    const std::pair<uint32_t, const std::wstring*> parts[] = {
        {0x4, &CustCommon}, {0x8, &CustBot}, {0x10, &PlantKey}, {0x20, &PlantSize}};
    for (const auto& [bit, part] : parts) {
        // An empty part is passed over, so no stray separator appears: with both names wanted but
        // no botanical name, the text is the common name alone.
        if (!(options & bit) || part->empty())
            continue;
        if (!text.empty())
            text += L" - ";
        text += *part;
    }
    return text;
}

void Plant::AddMaterialListRows()
{
    // Without settings the options are 39, or 0x27: of the bits MaterialListText reads, 0x4 and
    // 0x20 are set, which gives the common name and the size.
    const Settings* settings = Settings::Current();
    // One plant a row, its names as the text.
    const std::wstring text = MaterialListText(settings ? uint32_t(settings->ML_Options) : 39u);
    TheDesignHost().AddMaterialListRow(6044, 6095, text, 1.0f, 0, 0);
}
