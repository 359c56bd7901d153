/*
 * Draws six square views around one eye, reads each back into CPU memory and looks them up by
 * direction to build an equirectangular picture. Render has to fill the faces before Resolve can
 * use them; Resolve works on the CPU and leaves a pixel at 0 when its face has no full buffer.
 * Both take their axes from the same two face tables, so a face is sampled in the orientation it
 * was drawn in. The target is made by the first Render and reused until Release, and an attached
 * renderer replaces the device's normal frame for each face.
 */
#include "render/SceneCube.h"

#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/StringTable.h"
#include "platform/gpu/GpuContext.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderProgress.h"
#include "render/StageProgress.h"
#include "render/RenderTarget.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Looking directions and up vectors of the faces, in the cube order.
const Vec3 kFaceDirection[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
// An up vector must not be parallel to its looking direction, so the two vertical faces use -z and
// +z instead of +y.
const Vec3 kFaceUp[6] = {{0, 1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}, {0, 1, 0}, {0, 1, 0}};

// Screen-space effects a cube face must not have: its edges would show in the panorama.
constexpr uint32_t kScreenEffects = 0x8 | 0x10 | 0x400 | 0x800;

} // namespace

SceneCube::SceneCube(int faceSize) : m_size(std::clamp(faceSize, 16, 2048)) {}

SceneCube::~SceneCube()
{
    if (m_target)
        m_target->Release();
}

void SceneCube::Release()
{
    if (m_target)
        m_target->Release();
    m_target.reset();
    // Swapping with an empty temporary gives the memory back, where clear() would keep the
    // capacity: 16 MB for a face of 2048 x 2048.
    for (std::vector<uint32_t>& face : m_faces)
        std::vector<uint32_t>().swap(face);
    facesRendered = 0;
}

void SceneCube::AttachFrameRenderer(FrameRenderer renderer, int frame)
{
    m_frameRenderer = std::move(renderer);
    // The member is tested because the argument has been moved from.
    m_frame = m_frameRenderer ? frame : 0;
}

bool SceneCube::Render(const RenderContext& view, RenderProgress* progress)
{
    facesRendered = 0;
    if (!g_Device)
        return false;
    const int32_t size[2] = {m_size, m_size};
    if (!m_target) {
        m_target = std::make_unique<RenderTarget>();
        m_target->Create(size, nullptr, true);
    }
    RenderTarget& target = *m_target;
    target.outputView = target.ldrA.target;
    Mat4 projection;
    // 90 degrees at aspect 1 makes neighbouring faces meet at their edges without gap or overlap.
    Mat4PerspectiveFov(projection, kHalfPi, 1, 6, 48000);
    // A copy, so that the caller's view keeps its screen effects.
    LightingRecord lighting = view.lighting;
    lighting.featureFlags &= ~kScreenEffects;
    RenderContext* previous = RenderContext::Current();
    bool ok = true;
    for (int n = 0; n < 6 && ok; ++n) {
        if (progress) {
            if (progress->IsCancelled()) {
                ok = false;
                break;
            }
            const std::wstring format =
                StringTable::Has(6179) ? LoadStr(6179) : std::wstring(L"Rendering section %d of %d...");
            wchar_t text[256];
            std::swprintf(text, 256, format.c_str(), n + 1, 6);
            progress->SetText(text);
        }
        Camera camera;
        // An attached renderer places the eye itself; the face only turns the camera.
        const Vec3 eye = m_frameRenderer ? Vec3{0, 0, 0} : view.eye;
        Mat4LookAt(camera.view, eye, eye + kFaceDirection[n], kFaceUp[n]);
        camera.world = camera.view;
        Mat4Invert(camera.world);
        RenderContext face(2, 2, &target, nullptr, camera, projection, kHalfPi, 6, 48000, 0, &lighting, false);
        RenderContext::Activate(&face);
        // Each face's render counts its passes from 0 again: within the face's sixth of the
        // bar, under the section's line.
        StageProgress stage(progress, n * 100 / 6, (n + 1) * 100 / 6, false);
        // Integer division gives the faces the shares 0-16, 16-33 and so on to 83-100; each starts
        // where the one before ended.
        RenderProgress* faceProgress = progress ? &stage : nullptr;
        if (m_frameRenderer)
            m_frameRenderer(target, m_frame, faceProgress);
        else
            g_Device->Render(nullptr, 0xFFFFFFFFu, faceProgress);
        // The face's context lives on the stack for this pass of the loop only, so it must not
        // stay current beyond it.
        RenderContext::Activate(previous);
        // Checked again before the readback, so that a face cut short is not kept. Faces not
        // reached keep whatever an earlier render left in them; facesRendered tells how many are
        // new.
        if (progress && progress->IsCancelled()) {
            ok = false;
            break;
        }
        std::vector<uint32_t>& pixels = m_faces[n];
        pixels.assign(size_t(target.size[0]) * size_t(target.size[1]), 0);
        g_D3DContext->Flush();
        g_Device->WaitForGpu();
        // The buffer is sized from the target but the row pitch from m_size, so the two must agree
        // before the copy.
        ok = target.size[0] == m_size && target.size[1] == m_size &&
             g_D3DContext->ReadTexture(target.ldrA.texture, pixels.data(), uint32_t(m_size) * 4) == gpu::kOk;
        if (ok)
            facesRendered = n + 1;
    }
    return ok;
}

void SceneCube::Resolve(int width, int height, std::vector<uint32_t>& out) const
{
    out.assign(size_t(std::max(width, 0)) * size_t(std::max(height, 0)), 0);
    Mat4 views[6];
    for (int i = 0; i < 6; ++i)
        Mat4LookAt(views[i], {0, 0, 0}, kFaceDirection[i], kFaceUp[i]);
    for (int y = 0; y < height; ++y) {
        const float lat = (0.5f - (float(y) + 0.5f) / float(height)) * kPi;
        for (int x = 0; x < width; ++x) {
            // Angles are taken at pixel centres: in a 4 x 2 picture, pixel (0, 0) looks 45 degrees
            // up at longitude -135 degrees.
            const float lon = ((float(x) + 0.5f) / float(width) * 2 - 1) * kPi;
            const Vec3 d{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
            // The face the direction leaves the cube through: its largest component.
            const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
            const int face = ax >= ay && ax >= az ? (d.x >= 0 ? 0 : 1) : ay >= az ? (d.y >= 0 ? 2 : 3) : (d.z >= 0 ? 4 : 5);
            const std::vector<uint32_t>& pixels = m_faces[face];
            if (pixels.size() != size_t(m_size) * size_t(m_size))
                continue;
            // The eye is at the origin, so the rotation part of the view matrix is enough.
            const Mat4& v = views[face];
            const float cx = d.x * v[0] + d.y * v[4] + d.z * v[8];
            const float cy = d.x * v[1] + d.y * v[5] + d.z * v[9];
            const float cz = d.x * v[2] + d.y * v[6] + d.z * v[10];
            const float u = (cx / cz + 1) / 2, w = (1 - cy / cz) / 2;
            // The chosen face has the largest component as its depth, so u and w stay within 0..1.
            // A value of exactly 1 would index one past the end: with 16 pixels, 16 is held to 15.
            const int px = std::clamp(int(u * float(m_size)), 0, m_size - 1);
            const int py = std::clamp(int(w * float(m_size)), 0, m_size - 1);
            out[size_t(y) * size_t(width) + size_t(x)] = pixels[size_t(py) * size_t(m_size) + size_t(px)];
        }
    }
}
