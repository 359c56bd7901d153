/*
 * Draws lines and arrows for world or pixel points. World polylines are clipped to the view and
 * projected to pixels piece by piece, then widened into textured bands with joins at the corners,
 * which are queued on DrawQueue. The clipped and rectangle calls also note themselves with the
 * scene renderer. Plain line strips go straight to that renderer, and an arrow head is queued as
 * one triangle, turned to the camera in some views.
 */
#include "plan/dimensions/LineDrawing.h"

#include "core/Mat4.h"
#include "plan/dimensions/CollectDistinctPoints.h"
#include "render/DrawQueue.h"
#include "render/RenderContext.h"
#include "render/SceneRenderer.h"
#include "shape/ShapeViewState.h"
#include "shape/kernels/ClipPoint.h"
#include "shape/kernels/ConvexClip.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The most vertices or points handed over in one piece; longer lines are split and continue from
// what the previous piece ended with.
constexpr size_t kBatch = 500;
// At this turn tan(theta / 2) is about 4, so a mitre reaches at most about four half widths beyond
// the corner before the cut-off join takes over.
constexpr float kMiterLimit = 2.6516786f; // 151.93 degrees
constexpr float kNoMiter = 0.17453292f;   // 10 degrees

struct BandVertex
{
    Vec2 p;
    float across, along;
};

Vec2 BandDirection(const Vec2& a, const Vec2& b)
{
    Vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A segment too short to normalise keeps its tiny vector, which avoids a division by zero.
    if (length > 1e-5f)
        d = {d.x / length, d.y / length};
    return d;
}

// A quarter turn: (1, 0) gives (0, 1), which points down in pixels since y grows downwards there.
Vec2 Side(const Vec2& d)
{
    return {-d.y, d.x};
}
Vec2 Scaled(const Vec2& v, float s)
{
    return {v.x * s, v.y * s};
}

void QueueBand(const std::vector<BandVertex>& batch, const char* texture, uint32_t colour,
               float width)
{
    DrawQueue::Item item;
    item.kind = DrawQueue::Kind::ScreenBand;
    // Each point adds two uv values, across then along, so uv must stay twice as long as points.
    for (const BandVertex& v : batch) {
        item.points.push_back({v.p.x, v.p.y, 0.0f});
        item.uv.push_back(v.across);
        item.uv.push_back(v.along);
    }
    item.colour = colour;
    item.size = width;
    item.texture = texture;
    DrawQueue::Add(std::move(item));
}

// The view being drawn: the current render, else the view the design last set for outlines.
const RenderContext* DrawingView()
{
    if (const RenderContext* current = RenderContext::Current())
        return current;
    return ShapeViewState::Current().view;
}

// Clip coordinates to pixels of the view.
Vec2 ClipToPixel(const ClipPoint& c, const ViewRect& viewport)
{
    // Divides by w, so it is meant for points already inside the view volume. Clip y is flipped: y
    // / w = 1 lands on the top edge and -1 on the bottom.
    return {(c.x / c.w + 1.0f) * (viewport.width / 2.0f) + viewport.left,
            (1.0f - c.y / c.w) * (viewport.height / 2.0f) + viewport.top};
}

} // namespace

namespace {
// Projects the world points with the view being drawn and hands the visible pieces, in pixels,
// to draw (points, count, closed); record notes the call once, when anything is drawn (or at
// once, without a view to draw in).
template <class Record, class Draw>
void DrawClippedPieces(const Vec3* points, int count, bool closed, Record record, Draw draw)
{
    const RenderContext* view = DrawingView();
    // Without a view the call is only recorded; with one, only what reaches the view is.
    if (!view) {
        record();
        return;
    }
    if (!points || count < 2)
        return;
    std::vector<ClipPoint> clip(static_cast<size_t>(count));
    std::vector<int> codes(static_cast<size_t>(count));
    // A bit left in shared means every point lies outside the same plane, so nothing can be
    // visible. No bit in any means every point is inside and clipping can be skipped.
    int shared = ~0, any = 0;
    for (int i = 0; i < count; ++i) {
        float v[4] = {points[i].x, points[i].y, points[i].z, 1.0f};
        Mat4TransformVec4(view->ViewProjection, v);
        clip[i] = {v[0], v[1], v[2], v[3]};
        codes[i] = ClipPointOutcode(clip[i]);
        shared &= codes[i];
        any |= codes[i];
    }
    if (shared != 0)
        return;
    const ViewRect& viewport = view->Viewport;
    std::vector<Vec2> piece;
    piece.reserve(static_cast<size_t>(count) + 1);
    // Only this path passes closed on, so the band gets its join at the first point. The clipped
    // pieces below are drawn open.
    if (any == 0) {
        record();
        for (const ClipPoint& c : clip)
            piece.push_back(ClipToPixel(c, viewport));
        draw(piece.data(), count, closed);
        return;
    }
    bool recorded = false;
    auto flush = [&] {
        // A single point makes no line and is dropped. The call is recorded before its first drawn
        // piece, and not again for later ones.
        if (piece.size() >= 2) {
            if (!recorded)
                record();
            recorded = true;
            draw(piece.data(), int(piece.size()), false);
        }
        piece.clear();
    };
    const int segments = closed ? count : count - 1;
    for (int k = 0; k < segments; ++k) {
        const int a = k, b = (k + 1) % count;
        if (codes[a] == 0 && codes[b] == 0) {
            // Only the first segment of a run adds its start; afterwards the previous segment's
            // end is already in the piece.
            if (piece.empty())
                piece.push_back(ClipToPixel(clip[a], viewport));
            piece.push_back(ClipToPixel(clip[b], viewport));
            continue;
        }
        // Clipping moves the ends, so it works on copies; the stored points are still needed by
        // the neighbouring segment.
        ClipPoint A = clip[a], B = clip[b];
        // A shared outcode bit puts the whole segment outside one plane. Otherwise the clip itself
        // may still find that it misses the view.
        if ((codes[a] & codes[b]) != 0 || !ClipSegmentToViewVolume(A, B, codes[a], codes[b])) {
            flush();
            continue;
        }
        // A segment that enters the view starts a new piece; one that leaves it ends the piece.
        if (codes[a] != 0)
            flush();
        if (piece.empty())
            piece.push_back(ClipToPixel(A, viewport));
        piece.push_back(ClipToPixel(B, viewport));
        if (codes[b] != 0)
            flush();
    }
    flush();
}
} // namespace

void DrawClippedPolyline(const Vec3* points, int count, bool closed, int flag, uint32_t colour,
                         float width)
{
    DrawClippedPieces(
        points, count, closed,
        [&] { GetSceneRenderer().DrawClippedPolyline(points, count, closed, flag, colour, width); },
        [&](const Vec2* piece, int n, bool shut) { DrawScreenPolyline(piece, n, shut, flag != 0, colour, width); });
}

void DrawClippedBand(const Vec3* points, int count, bool closed, const char* texture, uint32_t colour,
                     float width)
{
    DrawClippedPieces(
        points, count, closed,
        [&] { GetSceneRenderer().DrawClippedPolyline(points, count, closed, 0, colour, width, texture); },
        [&](const Vec2* piece, int n, bool shut) { DrawTexturedScreenLine(piece, n, width, texture, shut, colour); });
}

void DrawRectOutline(const Rect2& rect, bool highlight)
{
    // The call is noted even for an empty rectangle, which then draws nothing.
    GetSceneRenderer().DrawRectOutline(rect, highlight);
    if (Rect2IsEmpty(rect))
        return;
    const Vec2 corners[4] = {{rect.minX, rect.minY},
                             {rect.maxX, rect.minY},
                             {rect.maxX, rect.maxY},
                             {rect.minX, rect.maxY}};
    DrawScreenPolyline(corners, 4, true, highlight, 0xFFFFFFFFu, 0.0f);
}

// Walks the points and emits vertices in pairs, one on each side of the line, with the length
// covered so far as the along coordinate. The shape of each corner depends on its turn angle.
void DrawTexturedScreenLine(const Vec2* points, int count, float width, const char* texture,
                            bool closed, uint32_t colour)
{
    const float h = width / 2.0f;
    // The tolerance is squared like the distance it is compared with, so it stands for about 0.1
    // pixel. Dropping such repeats keeps the directions below well defined.
    const std::vector<Vec2> kept = CollectDistinctPoints(
        points, count, closed, 0.010000001f, [](const Vec2& a, const Vec2& b) {
            const float dx = a.x - b.x, dy = a.y - b.y;
            return dx * dx + dy * dy;
        });
    const size_t n = kept.size();
    if (n < 2)
        return;
    std::vector<BandVertex> batch;
    batch.reserve(kBatch);
    auto emit = [&](const Vec2& p, float across, float along) {
        batch.push_back({p, across, along});
    };
    // The direction arriving at the first point. An open line uses its own first segment, so the
    // turn there is 0 and the end is cut square.
    Vec2 d0 = closed ? BandDirection(kept[n - 1], kept[0]) : BandDirection(kept[0], kept[1]);
    float s = 0.0f;
    // A closed line visits its first point again, so that the last segment is drawn and ends in
    // the same join.
    const size_t visits = closed ? n + 1 : n;
    for (size_t k = 0; k < visits; ++k) {
        // A corner emits at most 8 vertices, so the room left is enough for any of them. The last
        // two are carried over so that the next batch goes on from the same edge.
        if (batch.size() + 12 > kBatch) {
            QueueBand(batch, texture, colour, width);
            std::vector<BandVertex> carry(batch.end() - 2, batch.end());
            batch = std::move(carry);
        }
        const Vec2& p = kept[k % n];
        const Vec2 N0 = Side(d0);
        if (!closed && k == n - 1) {
            emit(p + Scaled(N0, h), 0.0f, s);
            emit(p - Scaled(N0, h), 1.0f, s);
            break;
        }
        const Vec2& next = kept[(k + 1) % n];
        const Vec2 d1 = BandDirection(p, next);
        const Vec2 N1 = Side(d1);
        const float L = std::hypot(next.x - p.x, next.y - p.y);
        // Rounding can push the dot product slightly past 1, where acos would give NaN.
        const float theta = std::acos(std::clamp(d0.x * d1.x + d0.y * d1.y, -1.0f, 1.0f));
        // How far the mitre corner lies along the segment from the point: for a half width of 2
        // and a right-angle turn it is 2 * tan(45 degrees) = 2.
        const float t = h * std::tan(theta / 2.0f);
        // Negative when the line turns towards the N0 side, which makes that side the inner one.
        const float c = d0.y * d1.x - d0.x * d1.y;
        if (theta <= kNoMiter) {
            emit(p + Scaled(N0, h), 0.0f, s);
            emit(p - Scaled(N0, h), 1.0f, s);
        } else if (theta <= kMiterLimit) {
            // The inner corner is pulled back by t and the outer one pushed forward. The two
            // corners are emitted twice because along differs per segment: with t = 2 the inner
            // corner is at s - 2 on the arriving segment but s + 2 on the leaving one.
            const float sign = c < 0.0f ? -1.0f : 1.0f;
            const Vec2 plus = p + Scaled(N0, h) + Scaled(d0, sign * t);
            const Vec2 minus = p - Scaled(N0, h) - Scaled(d0, sign * t);
            emit(plus, 0.0f, s + sign * t);
            emit(minus, 1.0f, s - sign * t);
            emit(plus, 0.0f, s - sign * t);
            emit(minus, 1.0f, s + sign * t);
        } else if (c < 0.0f) {
            emit(p + Scaled(N0, h), 0.0f, s);
            emit(p - Scaled(N0, h), 1.0f, s);
            emit(p + Scaled(N0, h), 0.0f, s);
            emit(p - Scaled(N0, h) + Scaled(d0, 8.0f), 1.0f, s + 8.0f);
            emit(p + Scaled(N0, h), 0.0f, s);
            emit(p - Scaled(N1, h) - Scaled(d1, 8.0f), 1.0f, s - 8.0f);
            emit(p + Scaled(N1, h), 0.0f, s);
            emit(p - Scaled(N1, h), 1.0f, s);
        } else {
            emit(p + Scaled(N0, h), 0.0f, s);
            emit(p - Scaled(N0, h), 1.0f, s);
            emit(p + Scaled(N0, h) + Scaled(d0, 8.0f), 0.0f, s + 8.0f);
            emit(p - Scaled(N0, h), 1.0f, s);
            emit(p + Scaled(N1, h) - Scaled(d1, 8.0f), 0.0f, s - 8.0f);
            emit(p - Scaled(N0, h), 1.0f, s);
            emit(p + Scaled(N1, h), 0.0f, s);
            emit(p - Scaled(N1, h), 1.0f, s);
        }
        s += L;
        d0 = d1;
    }
    // Two vertices carried over from a full batch make no band by themselves.
    if (batch.size() > 2)
        QueueBand(batch, texture, colour, width);
}

void DrawScreenPolyline(const Vec2* points, int count, bool closed, bool highlight, uint32_t colour,
                        float width)
{
    const char* texture = highlight ? "data\\ui\\litline.dds" : "data\\ui\\selline.dds";
    // A width of 0 asks for the default, 2 pixels highlighted and 4 otherwise.
    if (width == 0.0f)
        width = highlight ? 2.0f : 4.0f;
    DrawTexturedScreenLine(points, count, width, texture, closed, colour);
}

void DrawLineStrip(const Vec3* points, int count, bool closed, uint32_t colour)
{
    if (count < 2)
        return;
    std::vector<Vec3> batch;
    batch.reserve(kBatch);
    const int total = closed ? count + 1 : count;
    for (int i = 0; i < total; ++i) {
        batch.push_back(points[i % count]);
        // Each batch after the first starts with the last point of the one before, so no segment
        // is lost between them. An open line of 600 points goes out as 500 and then 101 points.
        if (batch.size() == kBatch || i == total - 1) {
            GetSceneRenderer().DrawLineStrip(kLineStripShaderSlot, batch.data(), int(batch.size()),
                                             colour);
            const Vec3 last = batch.back();
            batch.assign(1, last);
        }
    }
}

void DrawDirectionArrow(const Vec3& from, const Vec3& to, float scale, uint32_t colour)
{
    const float s = scale;
    // The minimum keeps a shaft behind the head, which is 11 * scale long. At scale 1 with the
    // points 8 apart, the tail therefore reaches 12 units back beyond from.
    const float L = std::max(Length(to - from), 20.0f * s);
    // Laid out with the tip at the origin and the shaft along -z, so placing it at the target puts
    // the tip exactly there.
    Vec3 outline[7] = {{-2 * s, 0, -L},     {-2 * s, 0, -10 * s}, {-5 * s, 0, -11 * s}, {0, 0, 0},
                       {5 * s, 0, -11 * s}, {2 * s, 0, -10 * s},  {2 * s, 0, -L}};
    Mat4 placement;
    Mat4Orient(placement, to, to + (to - from), {0, 1, 0});
    Mat4TransformPoints(placement, outline, 7);
    DrawLineStrip(outline, 7, true, colour);
}

void DrawArrowHead(const Vec3& base, const Vec3& tip, float widthRatio, uint32_t colour)
{
    const float L = Length(tip - base);
    // Half the base width: a head 10 long with a ratio of 0.5 is 5 wide, so b is 2.5.
    const float b = L * widthRatio / 2.0f;
    Mat4 m;
    Mat4Orient(m, base, tip, {0, 1, 0});
    const ShapeViewState& state = ShapeViewState::Current();
    if ((state.viewKind == 2 || state.viewKind == -1) && state.view) {
        // Turn the triangle about its own axis until it faces the camera.
        Mat4 look;
        Mat4LookAt(look, base, tip, {0, 1, 0});
        // The inverted view matrix holds the camera position in its translation. Taken into the
        // arrow's own frame, its z can be dropped, because only the angle about the axis matters.
        Mat4 cameraFrame = state.view->View;
        Mat4Invert(cameraFrame);
        Vec3 eye{cameraFrame.m[12], cameraFrame.m[13], cameraFrame.m[14]};
        Mat4TransformPoints(look, &eye, 1);
        Vec3 e{eye.x, eye.y, 0.0f};
        Vec3Normalize(e);
        // A camera straight above gives -90 + 90 = 0 degrees, since the flat triangle already
        // faces it. One level with the arrow needs a quarter turn, with the sign chosen by its
        // side.
        float a = std::fabs(e.y) < 1e-5f ? 0.0f : -std::asin(std::clamp(e.y, -1.0f, 1.0f));
        a += 1.5707964f;
        if (eye.x > 0.0f)
            a = -a;
        Mat4 turned = kIdentityMatrix;
        Mat4RotateZ(turned, a);
        // The turn is applied before the placement, so it spins the head about its own axis and
        // leaves base and tip where they are.
        Mat4Multiply(turned, m);
        m = turned;
    }
    Vec3 corners[3] = {{-b, 0, 0}, {0, 0, L}, {b, 0, 0}};
    Mat4TransformPoints(m, corners, 3);
    DrawQueue::Item item;
    item.kind = DrawQueue::Kind::ArrowHead;
    item.points.assign(corners, corners + 3);
    item.colour = colour;
    DrawQueue::Add(std::move(item));
}
