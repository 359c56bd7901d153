#include "catalog/thumbnails/ModelThumbnailRender.h"

#include "animation/AnimCtrl.h"
#include "catalog/thumbnails/ThumbnailRenderers.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/TextCompare.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "objects/DesignHost.h"
#include "platform/texkit/TexImage.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/PictureFilters.h"
#include "render/shaders/CopyRectShader.h"
#include "settings/Settings.h"
#include "settings/TimeOfDay.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
constexpr int kCopyRectShaderSlot = 130;
constexpr float kRadiansPerDegree = kPi / 180;
// The centre weights of the sharpen indexes 0 to 4.
constexpr float kSharpenWeights[5] = {0, 30, 25, 20, 10};

Box3 BoundsWithRoot(Model& model, const Mat4& rootMatrix)
{
    model.Root()->local = rootMatrix;
    model.MarkChanged();
    model.UpdateMatrices();
    return model.GetBounds();
}

// The hour's light as the presets give it; a program without presets keeps the plain white
// light of the record, so that the model is still seen.
LightingRecord ThumbnailLighting()
{
    LightingRecord l;
    l.hour = 10;
    if (const Settings* s = Settings::Current()) {
        TimeOfDayState state;
        s->GetTimeOfDayState(10, state);
        if (state.SunColor[0] + state.SunColor[1] + state.SunColor[2] > 0) {
            std::copy(std::begin(state.SunColor), std::end(state.SunColor), l.sunColour);
            std::copy(std::begin(state.AmbientColor), std::end(state.AmbientColor), l.ambientColour);
            l.intensities[0] = state.Exposure;
            l.intensities[1] = state.FifthValue;
        }
        l.featureFlags = s->RP_Design;
    }
    l.sunElevation = 50 * kRadiansPerDegree;
    l.sunAzimuth = -10 * kRadiansPerDegree;
    l.mode = 4;
    return l;
}

// Every mesh of the part and its children, shown or hidden, counted; the first one kept.
void ThumbnailCountMeshes(Part& part, int& count, ModelMesh*& first)
{
    for (ModelMesh* mesh : part.meshes) {
        if (!first)
            first = mesh;
        ++count;
    }
    for (Part* child : part.children)
        ThumbnailCountMeshes(*child, count, first);
}

// A model of a single see-through mesh (a glass pane, a veil) would all but vanish on the grey:
// it is shown fully metallic and smooth and at least a fifth opaque. The instance's meshes
// carry their own materials, so the loaded model keeps its own.
void ThumbnailShowLoneAlphaMesh(Model& instance)
{
    int count = 0;
    ModelMesh* mesh = nullptr;
    ThumbnailCountMeshes(*instance.Root(), count, mesh);
    if (count != 1 || mesh->material.GetShader() != AlphaMeshShader)
        return;
    Material& m = mesh->material;
    m.Pbr[0] = 1, m.Pbr[1] = 1, m.Pbr[2] = 0;
    if (m.GetColor()[3] < 0.2f)
        m.SetAlpha(0.2f);
}

// The model's square on screen with a margin of 5 % of the render where there is room.
void CropSquare(const Rect2& screen, int size, int32_t crop[4])
{
    auto clampEdge = [size](float v) { return std::clamp(int(std::floor(v)), 0, size); };
    int left = clampEdge(screen.minX), top = clampEdge(screen.minY), right = clampEdge(std::ceil(screen.maxX)),
        bottom = clampEdge(std::ceil(screen.maxY));
    if (right - left < 4)
        left = 0, right = 4;
    if (bottom - top < 4)
        top = 0, bottom = 4;
    const int side = std::max(right - left, bottom - top);
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    left = cx - side / 2, right = left + side;
    top = cy - side / 2, bottom = top + side;
    if (left <= right && top <= bottom) {
        const int margin = std::max(0, std::min({int(0.05f * float(size)), size - right, size - bottom, left, top}));
        left -= margin, top -= margin, right += margin, bottom += margin;
    }
    crop[0] = std::clamp(left, 0, size);
    crop[1] = std::clamp(top, 0, size);
    crop[2] = std::clamp(right, 0, size);
    crop[3] = std::clamp(bottom, 0, size);
}

CopyRectShader* TheCopyRectShader()
{
    return g_Device ? dynamic_cast<CopyRectShader*>(g_Device->GetShader(kCopyRectShaderSlot)) : nullptr;
}
} // namespace

ModelThumbnailRender::ModelThumbnailRender() = default;

ModelThumbnailRender::~ModelThumbnailRender()
{
    // The context dies before its target set, and is never left current.
    if (m_context && RenderContext::Current() == m_context.get())
        RenderContext::Activate(nullptr);
    if (m_warmContext && RenderContext::Current() == m_warmContext.get())
        RenderContext::Activate(nullptr);
    m_context.reset();
    m_warmContext.reset();
}

bool ModelThumbnailRender::Begin(const std::wstring& path, Model* model, float factor, int renderSize,
                                 int outputSize, int sharpenIndex, uint32_t purpose)
{
    (void)factor; // this renderer's lighting record has no field for the value it scales
    if (!TheCopyRectShader() || renderSize < 4 || outputSize < 1)
        return false;
    if (!model) {
        model = TheDesignHost().LoadModelCopy(path);
        if (!model)
            return false;
        m_held.Reset(model);
    }
    m_instance = std::make_unique<Model>(model->GetPath());
    Model& instance = *m_instance;
    instance.CopyFrom(*model);
    if (!instance.Root())
        return false;
    // A character stands in the first pose of its standing clip, when it has one.
    if (ContainsNoCase(path, L"data\\character\\")) {
        const std::wstring title = GetFileTitle(StripPathOptions(path));
        std::wstring clip = L"data\\character\\anim\\" + title + L"_Standing.bfa";
        if (!SuperFileMgr::Get().Exists(clip))
            clip = L"data\\character\\anim\\" + title + L"_Standing0.bfa";
        if (SuperFileMgr::Get().Exists(clip))
            if (Anim* standing = TheDesignHost().LoadAnim(clip)) {
                AnimCtrl pose(&instance);
                pose.Play(standing, false, 0, 0);
                pose.Update();
            }
    }

    // Centred over the origin, standing on the ground, scaled to 120 and lifted by one.
    Box3 b = BoundsWithRoot(instance, kIdentityMatrix);
    if (Box3IsEmpty(b))
        return false;
    Mat4 frame = kIdentityMatrix;
    Mat4Translate(frame, -(b.minX + b.maxX) / 2, -b.minY, -(b.minZ + b.maxZ) / 2);
    b = BoundsWithRoot(instance, frame);
    const float dx = b.maxX - b.minX, dy = b.maxY - b.minY, dz = b.maxZ - b.minZ;
    const bool flat = dy < 10 && dx > 120 && dz > 120;
    const float largest = std::max({dx, dy, dz});
    const float scale = 120 / (largest < 0.00001f ? 1 : largest);
    if (scale != 1)
        Mat4Scale(frame, scale, scale, scale);
    Mat4Translate(frame, 0, 1, 0);
    b = BoundsWithRoot(instance, frame);
    ThumbnailShowLoneAlphaMesh(instance);

    Mat4 orientation = kIdentityMatrix;
    if (flat) {
        Mat4RotateX(orientation, -90 * kRadiansPerDegree);
    } else {
        Mat4RotateY(orientation, -30 * kRadiansPerDegree);
        Mat4RotateX(orientation, -30 * kRadiansPerDegree);
    }
    const float fov = 30 * kRadiansPerDegree;
    m_viewport[0] = m_viewport[1] = 0;
    m_viewport[2] = m_viewport[3] = renderSize;
    Vec3 eye, target;
    FitBoxInView(b, orientation, m_viewport, fov, 1, 1.15f, eye, target);
    // The orientation itself, placed at the eye: a flat model's view straight down has no
    // horizontal direction for an up vector to fix.
    Mat4 view = kIdentityMatrix;
    Mat4Translate(view, -eye.x, -eye.y, -eye.z);
    Mat4Multiply(view, orientation);
    Mat4 projection;
    Mat4PerspectiveFov(projection, fov, 1, 6, 5000);

    m_lighting = ThumbnailLighting();
    m_size[0] = m_size[1] = renderSize;
    m_set.Create(m_size, nullptr, true);
    m_set.outputView = m_set.ldrA.target;
    m_context = std::make_unique<RenderContext>(2, purpose, &m_set, nullptr, CameraOfView(view), projection, fov, 6,
                                                5000, 0, &m_lighting, false);
    m_context->drawHorizon = false;
    // The programs' compile ahead of the first sample draws a picture an eighth as wide.
    const int32_t warmSize[2] = {std::max(renderSize / 8, 16), std::max(renderSize / 8, 16)};
    m_warmSet.Create(warmSize, nullptr, true);
    m_warmSet.outputView = m_warmSet.ldrA.target;
    m_warmContext = std::make_unique<RenderContext>(2, purpose, &m_warmSet, nullptr, CameraOfView(view), projection,
                                                    fov, 6, 5000, 0, &m_lighting, false);
    m_warmContext->drawHorizon = false;
    m_warmPiece = 0;
    RenderContext* previous = RenderContext::Current();
    RenderContext::Activate(m_context.get());
    CropSquare(instance.GetViewRect(*m_context, 0, int(purpose)), renderSize, m_crop);
    RenderContext::Activate(previous);
    m_items = std::make_unique<ModelItems>(&instance);
    m_outputSize = outputSize;
    m_sharpenIndex = sharpenIndex;
    m_purpose = purpose;
    m_begun = true;
    return true;
}

bool ModelThumbnailRender::Step(int budgetMs)
{
    if (!m_begun || m_slices.done)
        return true;
    const bool warming = m_warmContext != nullptr;
    RenderContext* previous = RenderContext::Current();
    RenderContext::Activate(warming ? m_warmContext.get() : m_context.get());
    // Plants stand as a light breeze leaves them.
    Settings* settings = Settings::Current();
    const int wind = settings ? settings->WindAmt : 0;
    if (settings)
        settings->WindAmt = 1;
    const uint32_t clear = m_purpose == 32 ? 0xFF808080u : 0;
    if (!warming) {
        g_Device->RenderSlice(m_items.get(), clear, m_slices, budgetMs);
    } else if (g_Device->RenderWarmUp(m_items.get(), clear, m_warmSlices, m_warmPiece++)) {
        RenderContext::Activate(previous);
        m_warmContext.reset();
        m_warmSlices.Release();
        m_warmSet.Release();
    }
    if (settings)
        settings->WindAmt = wind == 0 ? 2 : wind;
    RenderContext::Activate(previous);
    return m_slices.done;
}

std::unique_ptr<texkit::ScratchImage> ModelThumbnailRender::Finish()
{
    CopyRectShader* copyRect = TheCopyRectShader();
    if (!m_begun || !m_slices.done || !copyRect)
        return nullptr;
    m_begun = false;
    RenderContext* previous = RenderContext::Current();
    RenderContext::Activate(m_context.get());
    std::unique_ptr<texkit::ScratchImage> picture =
        FinishThumbnailRender(*copyRect, m_set, m_viewport, m_crop, m_size, previous, m_outputSize);
    m_context.reset();
    m_slices.Release();
    if (!picture)
        return nullptr;
    const float weight = kSharpenWeights[std::clamp(m_sharpenIndex, 0, 4)];
    if (weight > 0) {
        const texkit::Image& out = picture->GetImages()[0];
        FilterImage3x3(reinterpret_cast<uint32_t*>(out.pixels), int(out.width), int(out.height),
                       int(out.rowPitch / 4), 1 / (weight - 8), weight);
    }
    return picture;
}

std::unique_ptr<texkit::ScratchImage> RenderModelThumbnail(const std::wstring& path, Model* model, float factor,
                                                           int renderSize, int outputSize, int sharpenIndex,
                                                           uint32_t purpose)
{
    ModelThumbnailRender render;
    if (!render.Begin(path, model, factor, renderSize, outputSize, sharpenIndex, purpose))
        return nullptr;
    while (!render.Step(INT_MAX))
        ;
    return render.Finish();
}
