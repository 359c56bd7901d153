/*
 * Turns one light's settings into what drawing needs: matrices, a bounding box, marker geometry, a
 * shadow map choice and fade factors. Setup is the entry and its order matters: the view comes
 * from the placement, the combined matrices from view and projection, and the shadow map size from
 * a range that FitShadowRange may have shortened by casting rays. The two line methods read the
 * marker matrix that Setup left behind and append vertex pairs to the caller's list.
 */
#include "render/LightEmitter.h"

#include "core/PickQuery.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "render/Device.h"
#include "render/MeshMath.h"
#include "render/RenderHost.h"
#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

// Finds the straight line that is 1 at the inner cosine and 0 at the outer one. For a 90 degree
// cone with innerFraction 0, scale = 1 / (1 - 0.7071) = 3.414 and offset = -2.414: the axis gives
// 1 and 45 degrees off it gives 0.
void LightConeScaleOffset(float coneAngle, float innerFraction, float& scale, float& offset)
{
    // The negated less-than also sends an angle that is not a number here, where the factor is 1
    // whatever the direction.
    if (!(coneAngle < 6.2657318f)) {
        scale = 0;
        offset = 1;
        return;
    }
    const float h = coneAngle / 2, i = innerFraction * h;
    // With innerFraction 1 both cosines are equal; the floor of 0.0001 then gives a scale of
    // 10000, a hard edge instead of a division by zero.
    scale = 1.0f / std::max(std::cos(i) - std::cos(h), 0.0001f);
    offset = -std::cos(h) * scale;
}

float LightFadeEnd(float range)
{
    return std::max(10 * range, 240.0f);
}

namespace {

constexpr uint32_t kMarkerLineColour = 0x80FFFFFFu;
constexpr uint32_t kShadowFitMask = 0x90000;

struct CirclePoints
{
    Vec3 xz[16];
    Vec3 xy[16];
    CirclePoints()
    {
        for (int i = 0; i < 16; ++i) {
            const float a = float(i) * 0.39269908f;
            xz[i] = {std::cos(a), 0, std::sin(a)};
            // Turned by -90 degrees about X: z goes to y.
            xy[i] = {xz[i].x, xz[i].z, 0};
        }
    }
};

// The table is built on the first call and lives until the program ends, so pointers into it stay
// valid.
const CirclePoints& Circles()
{
    static const CirclePoints points;
    return points;
}

bool ShadowFitFilter(const PickQuery& /*query*/, Object* object)
{
    return object && object->IsKindOf(ClassIds::Pool);
}

// Vectors are rows here, so a applies first: Product(View, Projection) goes from world to clip
// space. The multiply works in place, hence the copy.
Mat4 Product(const Mat4& a, const Mat4& b)
{
    Mat4 m = a;
    Mat4Multiply(m, b);
    return m;
}

Mat4 Inverse(const Mat4& a)
{
    Mat4 m = a;
    Mat4Invert(m);
    return m;
}

Vec3 Through(const Mat4& m, const Vec3& p)
{
    Vec3 out;
    Mat4TransformPointProjective(m, out, p);
    return out;
}

void AddLine(std::vector<LineVertex>& lines, const Vec3& a, const Vec3& b)
{
    lines.push_back({a.x, a.y, a.z, kMarkerLineColour});
    lines.push_back({b.x, b.y, b.z, kMarkerLineColour});
}

void AddLoop(std::vector<LineVertex>& lines, const Vec3* points, const Mat4& m, const Vec3& shift)
{
    // The modulo joins point 15 back to point 0, giving 16 segments or 32 vertices. The shift is
    // added after the transform, so it is in world units.
    for (int i = 0; i < 16; ++i)
        AddLine(lines, Through(m, points[i]) + shift, Through(m, points[(i + 1) % 16]) + shift);
}

// A perspective of a square field of view from near 1 to far.
Mat4 SpotProjection(float beamAngle, float farPlane)
{
    Mat4 m = kIdentityMatrix;
    const float s = 1.0f / std::tan(beamAngle / 2);
    m.m[0] = s;
    m.m[5] = s;
    // Depth runs from 0 at distance 1 to 1 at farPlane. With farPlane 10, m[10] = 1.111 and m[14]
    // = -1.111, so distance 10 gives (11.11 - 1.11) / 10 = 1.
    m.m[10] = farPlane / (farPlane - 1);
    m.m[11] = 1;
    m.m[14] = farPlane / (1 - farPlane);
    m.m[15] = 0;
    return m;
}

Mat4 UniformScale(float s)
{
    Mat4 m = kIdentityMatrix;
    m.m[0] = m.m[5] = m.m[10] = s;
    return m;
}

} // namespace

const Vec3* LightCirclePointsXZ() { return Circles().xz; }
const Vec3* LightCirclePointsXY() { return Circles().xy; }

LightEmitter::LightEmitter(int kind, const Vec3& position, const Vec3& direction, const Vec3& up)
    : Kind(kind), Position(position), Direction(direction), Up(up), Intensity{0, 0, 0}
{
    Circles();
}

int LightShadowMapSize(float beamAngle, float shadowRange)
{
    // Half the footprint's width at the shadow range is the wanted texel count: 90 degrees and a
    // range of 120 want about 120, which the doubling below rounds up to 128.
    const float need = std::tan(beamAngle / 2) * shadowRange;
    // A footprint that is no number (or none at all) takes the smallest map.
    const int texels = std::isfinite(need) ? int(std::clamp(need, 0.0f, 4096.0f)) : 0;
    int size = 64;
    while (size < texels && size < 1024)
        size *= 2;
    return size;
}

void LightEmitter::Setup(int kind, const Vec3& position, const Vec3& direction, const Vec3& up, const Vec3& intensity,
                         float beamAngle, float range, bool showTrueVolume, float falloff, bool castShadows,
                         const ResourceRef& profile)
{
    Kind = kind;
    Position = position;
    Direction = direction;
    Up = up;
    Intensity = intensity;
    BeamAngle = beamAngle;
    Range = range;
    ShowTrueVolume = showTrueVolume;
    Falloff = falloff;
    CastShadows = castShadows;
    Profile = profile;
    ShadowRange = Range;

    Mat4Orient(World, Position, Position + Direction, Up);
    View = Inverse(World);
    // A spot with a profile is not a cone here: like an omni light it gets the uniform scale, the
    // cube as bounds and no shadow.
    const bool cone = Kind == 1 && !Profile.Get();
    Projection = cone ? SpotProjection(BeamAngle, Range) : UniformScale(1.0f / Range);
    InverseProjection = Inverse(Projection);
    ViewProjection = Product(View, Projection);
    InverseViewProjection = Inverse(ViewProjection);

    VolumeBounds = kEmptyBox3;
    // The light's position and the far plane's four corners, taken back to world space, enclose
    // the pyramid around the cone.
    if (cone) {
        Box3Extend(VolumeBounds, Position);
        for (float x : {-1.0f, 1.0f})
            for (float y : {-1.0f, 1.0f})
                Box3Extend(VolumeBounds, Through(InverseViewProjection, Vec3{x, y, 1}));
    } else {
        VolumeBounds = {Position.x - Range, Position.y - Range, Position.z - Range,
                        Position.x + Range, Position.y + Range, Position.z + Range};
    }

    // Without the true volume, a wider cone gets a shorter marker: its far plane is 24 for a beam
    // near 0, 13.2 at 80 degrees and 2.4 from 160 degrees up, still beyond the near plane at 1.
    if (ShowTrueVolume)
        MarkerProjection = Projection;
    else if (cone)
        MarkerProjection = SpotProjection(BeamAngle, 24 - 21.6f * std::clamp(BeamAngle / 2.7925267f, 0.0f, 1.0f));
    else
        MarkerProjection = UniformScale(1.0f / 12);
    MarkerMatrix = Inverse(Product(View, MarkerProjection));

    ShadowTarget = nullptr;
    // The fit must run before the size is chosen, because the size depends on the shortened range.
    // With no device, or no map of that size, ShadowTarget stays null while CastShadows stays
    // true.
    if (CastShadows && cone) {
        FitShadowRange();
        const int size = LightShadowMapSize(BeamAngle, ShadowRange);
        if (g_Device)
            for (LightShadowMap& map : g_Device->lightShadowMaps)
                if (map.size == size)
                    ShadowTarget = &map;
    } else {
        CastShadows = false;
    }

    LightConeScaleOffset(BeamAngle, 1 - Falloff, ConeScale, ConeOffset);
    ShadowDistance = LightFadeEnd(ShadowRange);
    ShadowFadeStart = 0.9f * ShadowDistance;
}

void LightEmitter::FitShadowRange()
{
    // Set first, so that each early return leaves the whole range, even after an earlier call had
    // shortened it.
    ShadowRange = Range;
    // For a direction of length 1 this means a light aimed less than 30 degrees below the
    // horizontal.
    if (Direction.y > -0.5f)
        return;
    const float half = BeamAngle / 2;
    // An edge ray runs at a slant and needs more length to get as deep as Range: with a half angle
    // of 45 degrees and a range of 100 it takes 141.4.
    const float length = Range / std::cos(half);
    if (!std::isfinite(length))
        return;
    // The light's own axes, rows of its placement.
    const Vec3 xAxis{World.m[0], World.m[1], World.m[2]}, yAxis{World.m[4], World.m[5], World.m[6]};
    Vec3 rays[5] = {Direction, Direction, Direction, Direction, Direction};
    const Vec3 axes[4] = {xAxis, xAxis, yAxis, yAxis};
    const float turns[4] = {half, -half, half, -half};
    for (int i = 0; i < 4; ++i) {
        Mat4 turn = kIdentityMatrix;
        Mat4RotateAxis(turn, axes[i], turns[i]);
        rays[i + 1] = TransformNormal(Direction, turn);
    }
    float farthest = 0;
    for (const Vec3& d : rays) {
        PickQuery query;
        PickQuery::Init(query, Position, Position + d * length, kShadowFitMask, &ShadowFitFilter);
        TheRenderHost().PickRay(query);
        if (!query.Hit)
            return;
        farthest = std::max(farthest, query.HitDist);
    }
    // The rays are longer than Range, so a hit can lie beyond it; the minimum keeps the fit from
    // extending the range.
    ShadowRange = std::min(Range, farthest);
}

void LightEmitter::AddConeLines(std::vector<LineVertex>& lines) const
{
    // The marker's near plane lies 1 in front of the light, so one step back along the direction
    // puts the apex at the light. The ring sits in that near plane, with radius 1 for a 90 degree
    // beam.
    const Vec3 shift = Direction * -1.0f;
    AddLoop(lines, LightCirclePointsXY(), MarkerMatrix, shift);
    const Vec3 apex = Through(MarkerMatrix, Vec3{0, 0, 0}) + shift;
    for (const Vec3& far : {Vec3{-1, 0, 1}, Vec3{1, 0, 1}, Vec3{0, -1, 1}, Vec3{0, 1, 1}})
        AddLine(lines, apex, Through(MarkerMatrix, far) + shift);
}

// For a light that is no cone, MarkerMatrix undoes the uniform scale, so the unit circles grow to
// a radius of 12, or of Range with ShowTrueVolume.
void LightEmitter::AddRangeLines(std::vector<LineVertex>& lines) const
{
    AddLoop(lines, LightCirclePointsXZ(), MarkerMatrix, Vec3{0, 0, 0});
    AddLoop(lines, LightCirclePointsXY(), MarkerMatrix, Vec3{0, 0, 0});
}
