/*
 * Turns a document into a GPU texture as draws need it and works out the matrix that lays it on
 * the item's rectangle. UpdateItem carries the view's corners into the item's frame, cuts them to
 * the item's extent and passes that part to Rasterize, which draws only if something has changed.
 * The derived class paints on a CPU bitmap, which is then copied to the texture. The boxes and
 * views kept in the object describe the last picture, and placement is computed from them, so a
 * reused picture stays where it was drawn for.
 */
#include "render/EmbeddedTexture.h"

#include "core/CheckDx.h"
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "platform/window/Wnd.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "render/TextureSpec.h"
#include "render/TextureViews.h"
#include "render/View.h"
#include "render/shaders/PlanQuadShader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {
constexpr int32_t kMaxEmbeddedSide = 2048;
constexpr float kSameBox = 0.00001f;

int32_t RoundHalfAway(float x)
{
    // The clamp keeps the value within the range of int32_t before the conversion; 2.5 gives 3 and
    // -2.5 gives -3.
    return int32_t(std::lround(std::clamp(x, -1e9f, 1e9f)));
}

// The private copy that carries the name's colour adjustments: as drawn, no mip chain, linear.
constexpr uint32_t kAdjustedFlags = kTexGenerated | kTexAsIs | kTexLinear;

// The document's part drawn over white into the whole of a w x h B8G8R8A8 texture.
void DrawOnWhite(EmbeddedTexture& document, gpu::Texture2D* target, const float rect[4],
                 const float size[2], int32_t w, int32_t h)
{
    DrawBitmap picture(w, h);
    if (picture.IsNull())
        return;
    picture.Fill(Rgb(255, 255, 255));
    {
        // The context has a scope of its own, so it is gone before the bitmap's rows are read.
        DrawContext dc(picture);
        const int32_t pixels[2] = {w, h};
        document.DrawDocument(dc, rect, size, pixels);
    }
    // Both hold blue, green, red, alpha in that order, rows top-down.
    for (int y = 0; y < h; ++y)
        g_D3DContext->UpdateTextureRows(target, uint32_t(y), 1, picture.Row(y), uint32_t(w) * 4);
}

bool NearlySameBox(const Box3& a, const Box3& b)
{
    // A NaN in either box fails its comparison, which counts as a change and leads to a new
    // drawing.
    return std::fabs(a.minX - b.minX) < kSameBox && std::fabs(a.minY - b.minY) < kSameBox &&
           std::fabs(a.minZ - b.minZ) < kSameBox && std::fabs(a.maxX - b.maxX) < kSameBox &&
           std::fabs(a.maxY - b.maxY) < kSameBox && std::fabs(a.maxZ - b.maxZ) < kSameBox;
}

Box3 IntersectBoxes(const Box3& a, const Box3& b)
{
    // Boxes that do not meet give a minimum above the maximum, so the result must be tested with
    // Box3IsEmpty before use.
    return {std::max(a.minX, b.minX), std::max(a.minY, b.minY), std::max(a.minZ, b.minZ),
            std::min(a.maxX, b.maxX), std::min(a.maxY, b.maxY), std::min(a.maxZ, b.maxZ)};
}

// The interval [lo, hi] widened to the nearest boundaries of the grid origin + k * step (step
// of either sign); a hair past a boundary does not take the next one.
void SnapOutward(float& lo, float& hi, float origin, float step)
{
    const double a = (double(lo) - origin) / step, b = (double(hi) - origin) / step;
    constexpr double kHair = 1e-3;
    // With origin 0 and step 0.5, the interval 1.2 to 2.6 is 2.4 to 5.2 in steps, widened to 2 and
    // 6, so 1 to 3. An upper end at 3.0004 steps stays at 3. The min and max put the ends in order
    // when the step is negative.
    const double first = std::floor(std::min(a, b) + kHair),
                 last = std::ceil(std::max(a, b) - kHair);
    const double p = origin + first * step, q = origin + last * step;
    lo = float(std::min(p, q));
    hi = float(std::max(p, q));
}

// The part of the document shown, widened to whole pixels of the view when the document lies
// square to the view: the picture's texels then fall on the view's pixels one to one, where a
// part between them would spread every one-pixel line over two pixels at half strength. The
// corners are the view rectangle's, bottom-left, top-left, top-right, in the document's frame.
Box3 OnViewPixels(const Box3& shown, const Vec3 corners[4], const int32_t rect[4],
                  const Box3& visible)
{
    const float columns = float(rect[2] - rect[0]), rows = float(rect[3] - rect[1]);
    if (!(columns > 0) || !(rows > 0))
        return shown;
    // Document units per pixel, signed by the direction in which the pixels run: 400 units across
    // 800 columns give 0.5. The top-left corner serves as the grid's origin below.
    const float stepX = (corners[2].x - corners[1].x) / columns,
                stepZ = (corners[0].z - corners[1].z) / rows;
    // Turned against the view, the pixels do not run along the document's axes.
    const float skew =
        std::fabs(corners[2].z - corners[1].z) + std::fabs(corners[0].x - corners[1].x);
    // The skew test is written as a negated "less than" so that a NaN also ends here and the part
    // stays as it was.
    if (!std::isfinite(stepX) || !std::isfinite(stepZ) || std::fabs(stepX) < 1e-6f ||
        std::fabs(stepZ) < 1e-6f || !(skew < 1e-3f * (std::fabs(stepX) + std::fabs(stepZ))))
        return shown;
    Box3 snapped = shown;
    SnapOutward(snapped.minX, snapped.maxX, corners[1].x, stepX);
    SnapOutward(snapped.minZ, snapped.maxZ, corners[1].z, stepZ);
    // The cut is made against the view and not against the document, so the part may reach past
    // the document's edge by less than a pixel.
    return IntersectBoxes(snapped, visible);
}
} // namespace

EmbeddedTexture::EmbeddedTexture(std::wstring name) : name(std::move(name))
{
}

EmbeddedTexture::~EmbeddedTexture()
{
    ReleaseViews();
}

void EmbeddedTexture::ReleaseViews()
{
    gpu::SafeRelease(renderTargetView);
    gpu::SafeRelease(shaderResourceView);
    gpu::SafeRelease(surface);
}

void EmbeddedTexture::PixelSize(float width, float height, float unitsPerPixel, int32_t& w,
                                int32_t& h)
{
    // A density that is zero, negative or not finite counts as one unit per pixel, and a bad width
    // or height as 0, so the divisions below stay defined.
    const float u = std::isfinite(unitsPerPixel) && unitsPerPixel > 0 ? unitsPerPixel : 1.0f;
    const float dx = std::isfinite(width) ? std::max(width, 0.0f) : 0.0f;
    const float dz = std::isfinite(height) ? std::max(height, 0.0f) : 0.0f;
    w = std::max(RoundHalfAway(dx / u), 1);
    h = std::max(RoundHalfAway(dz / u), 1);
    const float aspect = dx / std::max(dz, 0.01f);
    // The longer side is cut to the limit and the other follows from the aspect: 6000 x 3000
    // becomes 2048 x 1024.
    if (w >= h && w > kMaxEmbeddedSide) {
        w = kMaxEmbeddedSide;
        h = RoundHalfAway(float(kMaxEmbeddedSide) / std::max(aspect, 1e-6f));
    } else if (w < h && h > kMaxEmbeddedSide) {
        h = kMaxEmbeddedSide;
        w = RoundHalfAway(aspect * float(kMaxEmbeddedSide));
    }
    // A long thin strip can round to nothing: at 10000 x 1 the height comes out as 0.2, and the
    // clamp brings it back to one pixel.
    w = std::clamp(w, 1, kMaxEmbeddedSide);
    h = std::clamp(h, 1, kMaxEmbeddedSide);
}

void EmbeddedTexture::Rasterize(const Box3& visible, const Box3& extent)
{
    const RenderContext* context = RenderContext::Current();
    // Offsets from the document's top-left corner, with z turned over because the top is at maxZ.
    // For an extent of -50..50 by -30..30 and a visible part of x -10..20, z 0..10 this gives 40,
    // 20, 70, 30.
    const float rect[4] = {visible.minX - extent.minX, extent.maxZ - visible.maxZ,
                           visible.maxX - extent.minX, extent.maxZ - visible.minZ};
    const float size[2] = {extent.maxX - extent.minX, extent.maxZ - extent.minZ};
    int32_t w = 1, h = 1;
    PixelSize(rect[2] - rect[0], rect[3] - rect[1], context ? context->unitsPerPixel : 1.0f, w, h);
    if (shaderResourceView && dirty == 0 && w == pixelWidth && h == pixelHeight &&
        NearlySameBox(visible, visibleBox) && NearlySameBox(extent, extentBox))
        return;
    // The new state is recorded before the drawing. If no texture can be made, shaderResourceView
    // stays null, so the early return above is not taken and the next call tries again.
    visibleBox = visible;
    extentBox = extent;
    dirty = 0;
    // The target is kept while the size stays the same, so a mere shift of the visible part draws
    // into the existing texture.
    if (w != pixelWidth || h != pixelHeight || !renderTargetView || !surface) {
        pixelWidth = w;
        pixelHeight = h;
        ReleaseViews();
        if (!g_D3DDevice)
            return;
        CheckDx(CreateTextureWithViews(gpu::Format::B8G8R8A8_Unorm, uint32_t(w), uint32_t(h),
                                       &surface, &renderTargetView, &shaderResourceView, nullptr),
                "embeddedtexture", __LINE__);
        if (!shaderResourceView)
            return;
    }
    DrawOnWhite(*this, surface, rect, size, w, h);
    // Colour adjustments of the name are applied on the CPU: the adjusted copy is what is shown,
    // and the next change draws into a new texture.
    TextureSpec spec;
    ParseTextureSpec(name, spec);
    // A name whose kind is not 2 takes this path even without adjustments.
    if (spec.kind != 2 || spec.HasAdjustments()) {
        Texture adjusted(name, kAdjustedFlags);
        // The copy is captured before ReleaseViews because it reads from the view released there.
        // The extra reference keeps the adjusted view alive after the local Texture is destroyed
        // at the end of the block.
        adjusted.CaptureFromView(shaderResourceView, kAdjustedFlags);
        ReleaseViews();
        if (adjusted.view) {
            adjusted.view->AddRef();
            shaderResourceView = adjusted.view;
        }
    }
}

Texture* EmbeddedTexture::RenderToTexture(float aspect)
{
    if (!std::isfinite(aspect) || aspect <= 0)
        aspect = 1;
    int32_t w = kMaxEmbeddedSide, h = kMaxEmbeddedSide;
    // An aspect of 1.5 gives 2048 x 1365; the lower limit of 1 covers extreme shapes.
    if (aspect > 1)
        h = std::max(RoundHalfAway(float(kMaxEmbeddedSide) / aspect), 1);
    else
        w = std::max(RoundHalfAway(aspect * float(kMaxEmbeddedSide)), 1);
    if (!g_D3DDevice)
        return nullptr;
    gpu::Texture2D* target = nullptr;
    gpu::TextureView* targetView = nullptr;
    gpu::TextureView* view = nullptr;
    CheckDx(CreateTextureWithViews(gpu::Format::B8G8R8A8_Unorm, uint32_t(w), uint32_t(h), &target,
                                   &targetView, &view, nullptr),
            "embeddedtexture", __LINE__);
    Texture* picture = nullptr;
    if (target && view) {
        // One document unit is made equal to one pixel here, so the rectangle spans the whole
        // document. The object's own texture and boxes are not touched, and the picture on the
        // screen is unaffected.
        const float rect[4] = {0, 0, float(w), float(h)};
        const float size[2] = {float(w), float(h)};
        DrawOnWhite(*this, target, rect, size, w, h);
        picture = new Texture(L"", kTexCpuOnly | kTexOpaqueRead);
        picture->CaptureFromView(view, kTexCpuOnly | kTexOpaqueRead);
    }
    // These run after a partly failed creation too, so whatever was made is given back.
    gpu::SafeRelease(targetView);
    gpu::SafeRelease(view);
    gpu::SafeRelease(target);
    return picture;
}

bool EmbeddedTexture::UpdateItem(EmbedItem& item)
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return false;
    // An earlier picture can be kept only if one exists, and not in view kind 2.
    bool reuse =
        shaderResourceView && pixelWidth > 0 && !Box3IsEmpty(visibleBox) && context->viewKind != 2;
    if (reuse) {
        const View* view = View::Current();
        const bool resting = !view || view->CameraResting();
        // While the item is held, the mouse is captured or the camera moves, the last picture is
        // shown again at its old density. Even a set dirty waits until this ends, as Rasterize is
        // not called.
        reuse = item.hold || Wnd::GetCapture() != nullptr || !resting;
    }
    if (!reuse) {
        // The reverse of the placement at the end of this method: the position is taken off first
        // and then the angle, where the placement turns first and moves afterwards.
        Mat4 toObject = kIdentityMatrix;
        if (item.position.x != 0 || item.position.y != 0 || item.position.z != 0)
            Mat4Translate(toObject, -item.position.x, -item.position.y, -item.position.z);
        Mat4RotateY(toObject, -item.angle);
        const float* vp = context->viewport;
        const float width = vp[2] > 0 ? vp[2] : 1, height = vp[3] > 0 ? vp[3] : 1;
        const float depthRange = vp[5] - vp[4];
        // Turns a depth of 0.5 into the viewport's own 0..1 range; a range of no length falls back
        // to the middle.
        const float depth = depthRange != 0 ? (0.5f - vp[4]) / depthRange : 0.5f;
        const int32_t* r = context->rect;
        // Bottom-left, top-left, top-right, bottom-right; OnViewPixels depends on this order.
        const float px[4][2] = {{float(r[0]), float(r[3])},
                                {float(r[0]), float(r[1])},
                                {float(r[2]), float(r[1])},
                                {float(r[2]), float(r[3])}};
        Vec3 corners[4];
        for (int i = 0; i < 4; ++i) {
            // In a viewport of 800 x 600 at the origin, pixel (0, 0) becomes (-1, 1) and (800,
            // 600) becomes (1, -1), since pixel rows count downwards.
            const Vec3 ndc = {(px[i][0] - vp[0]) * 2 / width - 1,
                              1 - (px[i][1] - vp[1]) * 2 / height, depth};
            Mat4TransformPointProjective(context->inverseViewProjection, corners[i], ndc);
        }
        Mat4TransformPoints(toObject, corners, 4);
        Box3 visible = kEmptyBox3;
        for (const Vec3& p : corners)
            Box3Extend(visible, p);
        // The corners may lie at any height, so the box is stretched to take in the extent's 0..1;
        // the intersection then depends on x and z alone.
        visible.minY = std::min(visible.minY, 0.0f);
        visible.maxY = std::max(visible.maxY, 1.0f);
        const Box3 extent = {-item.width / 2, 0, -item.depth / 2,
                             item.width / 2,  1, item.depth / 2};
        // If the corners give no usable box, the whole document is taken.
        Box3 shown = IntersectBoxes(Box3IsEmpty(visible) ? extent : visible, extent);
        if (Box3IsEmpty(shown) || !std::isfinite(shown.minX) || !std::isfinite(shown.maxZ)) {
            item.SetTexture(nullptr);
            return false;
        }
        if (!item.mirrorX && !item.mirrorY && !Box3IsEmpty(visible))
            shown = OnViewPixels(shown, corners, r, visible);
        Rasterize(shown, extent);
    }
    // Reached without a picture when there is no device or a texture could not be made.
    if (!shaderResourceView) {
        item.SetTexture(nullptr);
        return false;
    }
    // The square -1..1 onto the visible part of the rectangle, turned and placed with the object.
    Mat4 m = kIdentityMatrix;
    Mat4Scale(m, item.mirrorX ? -1.0f : 1.0f, item.mirrorY ? -1.0f : 1.0f, 1);
    // The square moves to 0..2 before the quarter turn lays it flat, so scaling by half the size
    // gives the full size measured from zero. For x from 10 to 30 the half is 10: 0..2 becomes
    // 0..20, and the move by minX makes it 10..30. Changing the order of these steps would scale
    // or turn the offsets as well.
    Mat4Translate(m, 1, 1, 0);
    Mat4RotateX(m, 1.5707964f);
    const float halfX = (visibleBox.maxX - visibleBox.minX) / 2,
                halfZ = (visibleBox.maxZ - visibleBox.minZ) / 2;
    if (halfX != 1 || halfZ != 1)
        Mat4Scale(m, halfX, 1, halfZ);
    if (visibleBox.minX != 0 || visibleBox.minZ != 0)
        Mat4Translate(m, visibleBox.minX, 0, visibleBox.minZ);
    Mat4RotateY(m, item.angle);
    if (item.position.x != 0 || item.position.y != 0 || item.position.z != 0)
        Mat4Translate(m, item.position.x, item.position.y, item.position.z);
    Mat4Transpose(m);
    // The transposed matrix fills the first 16 constants, and the single values follow from index
    // 16.
    std::memcpy(item.constants, m.m, sizeof m.m);
    item.constants[16] = item.keyValue;
    item.constants[17] = item.opacity;
    item.constants[18] = g_Device && g_Device->reducedDrawDepth > 0 ? 16.0f / 255.0f : 0.0f;
    item.constants[19] = 0.0f;
    item.SetTexture(shaderResourceView);
    return true;
}
