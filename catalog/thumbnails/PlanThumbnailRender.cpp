/*
 * Draws one object through a square orthographic camera. Begin builds a small and a full target,
 * each with a context of the same camera and light; Step works on the small pair until its warm-up
 * ends, then on the full one; Finish reads the full target back and shrinks it. The contexts take
 * pointers to the sets, so they are dropped before the sets are released.
 */
#include "catalog/thumbnails/PlanThumbnailRender.h"

#include "catalog/thumbnails/ThumbnailRenderers.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "plan/objects/CadPlantSymbolItems.h"
#include "platform/gpu/GpuContext.h"
#include "platform/texkit/TexOps.h"
#include "render/Camera.h"
#include "render/TextureUpload.h"

namespace {
constexpr int kSide = 800;
// The programs' compile ahead of the first sample draws a picture an eighth as wide.
constexpr int kWarmSide = kSide / 8;
} // namespace

PlanThumbnailRender::PlanThumbnailRender() = default;

PlanThumbnailRender::~PlanThumbnailRender()
{
    m_context.reset();
    m_warmContext.reset();
    m_slices.Release();
    m_warmSlices.Release();
    m_set.Release();
    m_warmSet.Release();
}

bool PlanThumbnailRender::Begin(Object& object, float half, uint32_t background)
{
    if (!g_Device || !g_D3DContext)
        return false;
    Mat4 view;
    // The view runs straight down the y axis, so the up vector has to be another axis, here z.
    Mat4LookAt(view, Vec3{0, half, 0}, Vec3{0, 0, 0}, Vec3{0, 0, 1});
    Mat4 projection{};
    projection.m[0] = 1.0f / half;
    projection.m[5] = 1.0f / half;
    // Depths from -57600 to 57600 map to 0 to 1 (57600 / 115200 + 0.5 = 1), the same range the
    // contexts are given below.
    projection.m[10] = 1.0f / 115200.0f;
    projection.m[14] = 0.5f;
    projection.m[15] = 1.0f;
    // The plan's own light, as a plan view without a design has it.
    m_lighting = LightingRecord::DeviceDefault();
    // From height half, 90 degrees reaches half to each side (tan 45 = 1), the projection's own
    // square at y = 0.
    const float fov = 90 * (kPi / 180);
    const int32_t size[2] = {kSide, kSide};
    m_set.Create(size, nullptr, true);
    m_set.outputView = m_set.ldrA.target;
    m_context = std::make_unique<RenderContext>(0, 64, &m_set, nullptr, CameraOfView(view), projection, fov, -57600.0f,
                                                57600.0f, 0, &m_lighting, false);
    const int32_t warmSize[2] = {kWarmSide, kWarmSide};
    m_warmSet.Create(warmSize, nullptr, true);
    m_warmSet.outputView = m_warmSet.ldrA.target;
    m_warmContext = std::make_unique<RenderContext>(0, 64, &m_warmSet, nullptr, CameraOfView(view), projection, fov,
                                                    -57600.0f, 57600.0f, 0, &m_lighting, false);
    m_warmPiece = 0;
    m_items = std::make_unique<CadPlantSymbolItems>(&object);
    m_background = background;
    m_begun = true;
    return true;
}

bool PlanThumbnailRender::Step(int budgetMs)
{
    if (!m_begun || m_slices.done)
        return true;
    RenderContext* previous = RenderContext::Current();
    if (m_warmContext) {
        RenderContext::Activate(m_warmContext.get());
        // A warm-up call does one piece whatever budgetMs is.
        if (g_Device->RenderWarmUp(m_items.get(), m_background, m_warmSlices, m_warmPiece++)) {
            // The previous context is made current again first, so that the one destroyed next is
            // not in use.
            RenderContext::Activate(previous);
            m_warmContext.reset();
            m_warmSlices.Release();
            m_warmSet.Release();
        }
    } else {
        RenderContext::Activate(m_context.get());
        g_Device->RenderSlice(m_items.get(), m_background, m_slices, budgetMs);
    }
    RenderContext::Activate(previous);
    return m_slices.done;
}

std::unique_ptr<texkit::ScratchImage> PlanThumbnailRender::Finish(int side)
{
    if (!m_begun || !m_slices.done)
        return nullptr;
    // A second Finish gives null, as the target is released below.
    m_begun = false;
    texkit::ScratchImage rendered;
    const bool read = ReadBackTexture(m_set.ldrA.texture, rendered, false) && rendered.GetImages();
    m_context.reset();
    m_slices.Release();
    m_set.Release();
    if (!read)
        return nullptr;
    return ShrinkRenderedSquare(rendered.GetImages()[0], kSide, side);
}
