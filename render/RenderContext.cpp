/*
 * Builds the state of one render and the constant block its shaders read. Init derives matrices,
 * frustum and pixel geometry from the camera, then UpdateConstants writes the block and hands a
 * given lighting record to SetLighting, which for plan views replaces part of it again. These
 * steps change memory only; Activate uploads the block and makes the context current. The current
 * pointer is shared: Init takes the parent of depth renders from it, and MapShaderSlot picks the
 * slot by the current context's kind and purpose.
 */
#include "render/RenderContext.h"

#include "core/Edition.h"
#include "core/MathConst.h"
#include "platform/gpu/GpuContext.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/ProbeMgr.h"
#include "render/RenderHost.h"
#include "render/RenderTarget.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Not owned. Activate sets it and the destructor clears it if it still points at the dying
// context.
RenderContext* g_current = nullptr;

// Purposes from this value up are nested depth renders: Init gives them a parent and
// GetRootContext climbs past them.
constexpr uint32_t kDepthPurposes = 0x1000000;

// Offsets are in bytes, not floats; the caller keeps offset + 4 * count within
// kRenderConstantsSize.
void PutFloats(uint8_t* block, int offset, const float* values, int count)
{
    std::memcpy(block + offset, values, sizeof(float) * size_t(count));
}

void PutFloat(uint8_t* block, int offset, float value)
{
    PutFloats(block, offset, &value, 1);
}

void PutVec3(uint8_t* block, int offset, const Vec3& v)
{
    const float f[3] = {v.x, v.y, v.z};
    PutFloats(block, offset, f, 3);
}

// The transpose is done on a copy, because the context's own matrices must stay as they are for
// the calculations on the CPU.
void PutTransposed(uint8_t* block, int offset, const Mat4& m)
{
    Mat4 t = m;
    Mat4Transpose(t);
    PutFloats(block, offset, t.m, 16);
}

// With w = 0 the translation drops out and only the rotation acts. A vector of length zero comes
// back unchanged instead of being divided by zero.
Vec3 TransformDirection(const Mat4& m, const Vec3& v)
{
    float d[4] = {v.x, v.y, v.z, 0};
    Mat4TransformVec4(m, d);
    Vec3 r = {d[0], d[1], d[2]};
    const float length = Length(r);
    return length > 0 ? r * (1.0f / length) : r;
}

// Wind strength by the design's wind amount 1 to 4; 0 counts as 2.
float WindStrength(int amount)
{
    // Amount 1 means no wind and 4 full wind; an unset 0 becomes 2 and gives 0.25. Amounts outside
    // 0 to 4 give no wind.
    static const float kStrength[4] = {0.0f, 0.25f, 0.5f, 1.0f};
    if (amount == 0)
        amount = 2;
    return amount >= 1 && amount <= 4 ? kStrength[amount - 1] : 0.0f;
}
} // namespace

RenderContext::RenderContext()
    : View(kIdentityMatrix), Projection(kIdentityMatrix), ViewProjection(kIdentityMatrix),
      view(kIdentityMatrix), projection(kIdentityMatrix), cameraWorld(kIdentityMatrix),
      inverseProjection(kIdentityMatrix), viewProjection(kIdentityMatrix),
      inverseViewProjection(kIdentityMatrix)
{
}

RenderContext::RenderContext(int32_t kind, uint32_t purposeBits, RenderTarget* targetSet,
                             const int32_t* rectangle, const Camera& camera,
                             const Mat4& projectionMatrix, float fieldOfView, float nearDist,
                             float farDist, int32_t givenId, const LightingRecord* lightingRecord,
                             bool noPresentFlag)
    : RenderContext()
{
    Init(kind, purposeBits, targetSet, rectangle, camera, projectionMatrix, fieldOfView, nearDist,
         farDist, givenId, lightingRecord, noPresentFlag);
}

RenderContext::RenderContext(int32_t kind, const int32_t sizePixels[2]) : RenderContext()
{
    const int32_t r[4] = {0, 0, sizePixels[0], sizePixels[1]};
    const Camera camera;
    // Purpose 1 leaves the parent null, id 0 draws a fresh number from the host, and the null
    // lighting record leaves the lighting at its defaults.
    Init(kind, 1, nullptr, r, camera, kIdentityMatrix, kPi / 2, 6, 48000, 0, nullptr, false);
}

RenderContext::~RenderContext()
{
    // The outer context is not made current again here, so code that nests renders has to activate
    // it itself.
    ReleaseRenderContextName(*this);
    if (g_current == this)
        g_current = nullptr;
}

void ReleaseRenderContextName(RenderContext& context)
{
    // Swapping with an empty temporary frees the text's memory at once, where clear() could keep
    // the capacity. A second call does no harm.
    std::wstring().swap(context.skyStyle);
}

void RenderContext::Init(int32_t kind, uint32_t purposeBits, RenderTarget* targetSet,
                         const int32_t* rectangle, const Camera& camera,
                         const Mat4& projectionMatrix, float fieldOfView, float nearDist,
                         float farDist, int32_t givenId, const LightingRecord* lightingRecord,
                         bool noPresentFlag)
{
    viewKind = kind;
    purpose = purposeBits;
    target = targetSet;
    projection = projectionMatrix;
    view = camera.view;
    cameraWorld = camera.world;
    eye = {cameraWorld.m[12], cameraWorld.m[13], cameraWorld.m[14]};
    forward = {cameraWorld.m[8], cameraWorld.m[9], cameraWorld.m[10]};

    // Mat4Multiply and Mat4Invert write into their first argument, so each result starts as a copy
    // of its source. The product is view first, then projection.
    viewProjection = view;
    Mat4Multiply(viewProjection, projection);
    inverseViewProjection = viewProjection;
    Mat4Invert(inverseViewProjection);
    inverseProjection = projection;
    Mat4Invert(inverseProjection);

    fov = fieldOfView;
    nearPlane = nearDist;
    farPlane = farDist;
    noPresent = noPresentFlag;
    sampleIndex = 0;

    Frustum::Build(frustum, eye, viewProjection, inverseViewProjection);
    mirrored = Mat4IsMirrored(view);
    // The parent is whatever is current while Init runs, so a depth context must be initialised
    // before it is activated itself; otherwise it would become its own parent and GetRootContext
    // would never end. The parent has to outlive it, since only the pointer is kept.
    parent = purpose >= kDepthPurposes ? g_current : nullptr;
    id = givenId != 0 ? givenId : TheRenderHost().NextId();

    if (rectangle) {
        std::memcpy(rect, rectangle, sizeof rect);
    } else {
        rect[0] = rect[1] = 0;
        rect[2] = target ? target->size[0] : 0;
        rect[3] = target ? target->size[1] : 0;
    }
    // The size follows the target when there is one, even if the rectangle covers just a part of
    // it; the aspect ratio uses this size, while the viewport uses the rectangle.
    if (target) {
        size[0] = target->size[0];
        size[1] = target->size[1];
    } else {
        size[0] = rect[2] - rect[0];
        size[1] = rect[3] - rect[1];
    }
    aspect = size[1] != 0 ? float(size[0]) / float(size[1]) : 1.0f;
    const float width = float(rect[2] - rect[0]), height = float(rect[3] - rect[1]);
    const float vp[6] = {float(rect[0]), float(rect[1]), width, height, 0, 1};
    std::memcpy(viewport, vp, sizeof viewport);

    // Pixel columns 0 and 100 are projected back into the world and their distance along world x
    // is divided by 100. An 800 pixel wide plan showing 8000 units spans 1000 units between them,
    // giving 10 units per pixel. Perspective views and empty rectangles keep 1.
    unitsPerPixel = 1.0f;
    if (viewKind != 2 && width > 0 && height > 0) {
        Vec3 a = {(0 - vp[0]) * 2 / width - 1, 1 - (0 - vp[1]) * 2 / height, 0.5f};
        Vec3 b = {(100 - vp[0]) * 2 / width - 1, a.y, 0.5f};
        Vec3 wa, wb;
        Mat4TransformPointProjective(inverseViewProjection, wa, a);
        Mat4TransformPointProjective(inverseViewProjection, wb, b);
        unitsPerPixel = std::fabs(wb.x - wa.x) / 100.0f;
    }

    View = view;
    Projection = projection;
    ViewProjection = viewProjection;
    Viewport = {vp[0], vp[1], width, height};
    // Clip includes its last pixel while rect does not: a rect from 0 to 800 gives a right edge of
    // 799.
    Clip = {rect[0], rect[1], rect[2] - 1, rect[3] - 1};
    NearDist = nearPlane;

    if (g_Device && TheRenderHost().DefaultTexturesLoaded()) {
        const SettingsValues& settings = DesignSettings();
        northAngle = -(settings.CompassAngle * kPi / 180.0f);
        skyStyle = settings.SkyStyle;
        moonStyle = float(settings.MoonStyle);
        UpdateConstants(lightingRecord);
        // The probe lookup receives the whole context, so it comes last, after the sky values and
        // constants are filled.
        probe = g_Device->probes ? g_Device->probes->GetEnvironmentMap(*this) : nullptr;
    } else {
        northAngle = 0;
        moonStyle = 0;
        probe = nullptr;
        // Without the device's textures there are no constants to derive, but the context still
        // carries the lighting it was made with.
        if (lightingRecord)
            lighting = *lightingRecord;
    }
}

void RenderContext::UpdateConstants(const LightingRecord* lightingRecord)
{
    uint8_t* c = constants;
    // These two ranges hold what the writes below may leave out, mainly the lighting. With a null
    // record the lighting constants stay zero until SetLighting is called, even though the
    // lighting member keeps its old values.
    std::memset(c + 320, 0, 64);
    std::memset(c + 412, 0, kRenderConstantsSize - 412);
    PutTransposed(c, 0, view);
    PutTransposed(c, 64, projection);
    PutTransposed(c, 128, viewProjection);
    PutTransposed(c, 192, inverseProjection);
    PutTransposed(c, 256, cameraWorld);
    const float w = float(size[0]), h = float(size[1]);
    const float sizes[4] = {w, h, w != 0 ? 1 / w : 0, h != 0 ? 1 / h : 0};
    PutFloats(c, 384, sizes, 4);
    PutVec3(c, 400, eye);

    const SettingsValues& settings = DesignSettings();
    const uint32_t wall = settings.TerrainWallColor;
    // Red sits in the lowest byte. The power 2.2 takes the stored colour to approximately linear
    // light: a byte of 128 becomes about 0.22.
    const float wallColour[3] = {std::pow(float(wall & 255) / 255.0f, 2.2f),
                                 std::pow(float(wall >> 8 & 255) / 255.0f, 2.2f),
                                 std::pow(float(wall >> 16 & 255) / 255.0f, 2.2f)};
    PutFloats(c, 416, wallColour, 3);
    const float time = static_cast<float>(TheRenderHost().ProgramTime());
    PutFloat(c, 504, time);
    PutFloat(c, 572, time);
    PutFloat(c, 588, TheRenderHost().SimulationTime());
    PutFloat(c, 444, 0.5f);
    PutFloat(c, 496, purpose == 8 ? 1.0f : 0.0f);
    PutFloat(c, 500, purpose == 16 ? 1.0f : 0.0f);
    PutVec3(c, 592, {1, 1, 1});
    // A depth render passes on the eye of the view it is nested in, not its own.
    PutVec3(c, 608, parent ? parent->eye : eye);
    PutFloat(c, 492, parent && parent->purpose == 32 ? 0.2f : 0.4f);
    PutFloat(c, 540, WindStrength(settings.WindAmt));
    if (lightingRecord)
        SetLighting(*lightingRecord);
}

// Only the block in memory changes, so a context that is already active must be activated again
// before shaders see the new light.
void RenderContext::SetLighting(const LightingRecord& record)
{
    lighting = record;
    uint8_t* c = constants;
    const LightingRecord& l = lighting;
    PutFloat(c, 412, l.sunElevation);
    PutFloat(c, 428, l.sunAzimuth);
    PutFloats(c, 448, l.sunColour, 3);
    PutFloats(c, 464, l.ambientColour, 3);
    const float sum[3] = {l.sunColour[0] + l.ambientColour[0], l.sunColour[1] + l.ambientColour[1],
                          l.sunColour[2] + l.ambientColour[2]};
    PutFloats(c, 480, sum, 3);
    const float fog[4] = {l.fogStart, l.fogDensity, l.fogAmount, l.fogHeight};
    PutFloats(c, 512, fog, 4);
    PutFloats(c, 528, l.fogColour, 3);
    const float vignette[2] = {l.vignetteSize, l.vignetteIntensity};
    PutFloats(c, 544, vignette, 2);
    PutFloats(c, 560, l.vignetteColour, 3);
    PutFloat(c, 552, purpose == 2 ? 1.0f : 0.0f);
    PutFloat(c, 556, TheRenderHost().SettingsFlags() & 0x400 ? 1.0f : 0.0f);
    PutFloat(c, 460, noPresent ? 0.1f : 1.0f);

    Mat4 sun = kIdentityMatrix;
    Mat4RotateX(sun, l.sunElevation);
    Mat4RotateY(sun, l.sunAzimuth);
    // Rotating the up vector along with the direction keeps the two perpendicular, so the look-at
    // matrix stays valid even with the sun straight overhead.
    const Vec3 d = TransformDirection(sun, {0, 0, 1});
    const Vec3 up = TransformDirection(sun, {0, 1, 0});
    Mat4 lookAt;
    Mat4LookAt(lookAt, {0, 0, 0}, d, up);
    Mat4 sunMatrix = cameraWorld;
    Mat4Multiply(sunMatrix, lookAt);
    PutTransposed(c, 320, sunMatrix);
    PutVec3(c, 432, -d);

    // The hour light moves in two-hour steps, nudged so that mornings and afternoons light
    // the design from a useful height.
    const int hour = int(std::lround(l.hour)) & ~1;
    // An hour of 9.3 rounds to 9, drops to 8 and gives 30 degrees, less 10 makes 20. Hour 16 gives
    // 150 plus 10, the mirror image at 160; hour 6 starts from 0 and gets 24.
    float angle = float(hour - 6) * kPi / 12.0f;
    if (hour == 6)
        angle += 0.41887903f;
    else if (hour == 8 || hour == 10)
        angle -= 0.17453292f;
    else if (hour == 14 || hour == 16)
        angle += 0.17453292f;
    Mat4 hourLight = kIdentityMatrix;
    Mat4RotateX(hourLight, angle);
    Mat4RotateY(hourLight, l.sunAzimuth);
    PutVec3(c, 576, -TransformDirection(hourLight, {0, 0, 1}));

    // Plan views overwrite values written above, so this block has to stay last. They get a fixed
    // white light from straight above, whatever the record says; the lighting member still holds
    // the record.
    if (viewKind == 0 || viewKind == 1) {
        PutFloat(c, 428, 0);
        PutVec3(c, 448, {kPi, kPi, kPi});
        PutVec3(c, 464, {kPi / 10, kPi / 10, kPi / 10});
        const float plan = kPi + kPi / 10;
        PutVec3(c, 480, {plan, plan, plan});
        PutFloat(c, 460, 0);
        PutFloat(c, 412, kPi / 2);
        PutVec3(c, 432, {0, 1, 0});
        if (TheEdition().presetPlanLight)
            SetPresetPlanLight(DesignSettings());
    }
}

void RenderContext::SetPresetPlanLight(const SettingsValues& settings)
{
    // The settings reader has already bounded the preset index to the two presets.
    const bool night = settings.ZezavTimeOfDay == 1;
    const uint32_t colour = night ? settings.ZezavAmbientColor1 : settings.ZezavAmbientColor0;
    const float* angles = night ? settings.ZezavShadowAngles1 : settings.ZezavShadowAngles0;
    const Vec3 rgb = {float(colour & 255) / 255.0f, float(colour >> 8 & 255) / 255.0f,
                      float(colour >> 16 & 255) / 255.0f};
    // The angle pair is stored turn first, tilt second.
    const float tilt = angles[1], turn = angles[0];
    uint8_t* c = constants;
    PutVec3(c, 592, rgb);
    PutFloat(c, 412, tilt);
    PutFloat(c, 428, turn);
    Mat4 m = kIdentityMatrix;
    Mat4RotateX(m, tilt);
    Mat4RotateY(m, turn);
    Mat4RotateX(m, 1.5707964f);
    // Rotations leave the translation row at zero, so this is the negated z axis of the matrix.
    PutVec3(c, 432, {-m[8] + m[12], -m[9] + m[13], -m[10] + m[14]});
    // A darker preset weakens the sun, but never to nothing.
    const float luminance = std::clamp(0.212656f * rgb.x + 0.715158f * rgb.y + 0.072186f * rgb.z, 0.0001f, 1.0f);
    // Squaring dims darker presets more strongly: white gives 1, a mid grey of 0.5 gives 0.25.
    PutFloat(c, 460, luminance * luminance);
}

void RenderContext::Activate(RenderContext* context)
{
    // Set before the device check, so Current() and MapShaderSlot follow the context even without
    // a device. A null context leaves the viewport and buffers on the device as they were.
    g_current = context;
    if (!context || !g_Device || !g_Device->context)
        return;
    gpu::Context* gc = g_Device->context;
    const float* v = context->viewport;
    gc->SetViewport({v[0], v[1], v[2], v[3], v[4], v[5]});
    if (g_Device->viewConstants) {
        gc->UpdateBuffer(g_Device->viewConstants, context->constants, 0, kRenderConstantsSize);
        gpu::Buffer* buffer = g_Device->viewConstants;
        gc->SetConstantBuffers(gpu::ShaderStage::Vertex, 0, 1, &buffer);
        gc->SetConstantBuffers(gpu::ShaderStage::Pixel, 0, 1, &buffer);
    }
}

RenderContext* RenderContext::Current()
{
    return g_current;
}

RenderContext* RenderContext::GetRootContext()
{
    RenderContext* c = this;
    // Stops at the first context that is no depth render, or at a depth render without parent, so
    // the result is never null.
    while (c->purpose >= kDepthPurposes && c->parent)
        c = c->parent;
    return c;
}

int RenderContext::MapShaderSlot(int slot)
{
    // View kind is tested before purpose, so a plan or depth-only context ignores the purpose 4, 8
    // and 16 rules. With no current context, or one that matches no branch, the slot passes
    // through unchanged.
    const RenderContext* c = g_current;
    int mapped = slot;
    if (c && c->viewKind == -1) {
        if (c->purpose == 0x4000000) {
            mapped = slot == 8 || slot == 9 || slot == 112 ? 76 : -1;
        } else {
            switch (slot) {
            case 8:
            case 9:
            case 22:
                mapped = 71;
                break;
            case 14:
                mapped = 72;
                break;
            case 15:
                mapped = 74;
                break;
            case 17:
            case 24:
                mapped = 73;
                break;
            case 23:
                mapped = 75;
                break;
            default:
                mapped = -1;
                break;
            }
        }
    } else if (c && c->viewKind == 0) {
        switch (slot) {
        case 8:
        case 9:
        case 15:
        case 22:
        case 23:
            mapped = 92;
            break;
        case 10:
            mapped = 98;
            break;
        case 11:
            mapped = 99;
            break;
        case 17:
        case 24:
            mapped = 93;
            break;
        case 25:
            mapped = 94;
            break;
        case 27:
            mapped = 95;
            break;
        case 112:
            mapped = 96;
            break;
        case 115:
            mapped = 97;
            break;
        default:
            mapped =
                slot == 26 || (slot >= 86 && slot <= 92) || (slot >= 96 && slot <= 101) ? slot : -1;
            break;
        }
    } else if (c && c->purpose == 4) {
        mapped = slot == 8 ? 122 : slot == 107 ? 110 : slot == 108 ? 111 : -1;
    } else if (c && c->purpose == 8) {
        mapped = slot == 7 || slot == 112 || slot == 115 ? -1 : slot;
    } else if (c && c->purpose == 16) {
        mapped = slot == 7 || slot == 54 || (slot >= 112 && slot <= 115) ? -1 : slot;
    }
    // Tests the mapped slot, not the requested one. The fixed replacements above lie outside this
    // list, so it only drops slots that passed through unchanged.
    if (g_Device && g_Device->reducedDrawDepth > 0) {
        if (mapped == 7 || (mapped >= 46 && mapped <= 53) || mapped == 113 || mapped == 114 ||
            mapped == 116 || (mapped >= 118 && mapped <= 120))
            mapped = -1;
    }
    return mapped;
}

float RenderContext::ConstantAt(int offset) const
{
    // Offsets outside the block read as 0; the last usable one is 620. Matrices lie transposed
    // here, so offset 4 returns element 4 of the view matrix, not element 1.
    float f = 0;
    if (offset >= 0 && offset + 4 <= kRenderConstantsSize)
        std::memcpy(&f, constants + offset, 4);
    return f;
}
