/*
 * Projects the pond, house and lot outlines to pixels around an origin of their own and keeps the
 * place of each group in the window as a separate position, added when drawing and hit testing.
 * Dragging therefore changes a single point and leaves the polygons alone. SetTransform has to run
 * before outlines are loaded or the lot is built, because polygons already projected keep the
 * scale they were made with. The mouse handlers share dragging and grabOffset, and DrawItem
 * measures the lineHeight that the lot's grip depends on.
 */
#include "import/PlacementWin.h"

#include "core/Box3.h"
#include "core/StringTable.h"
#include "core/WaitCursor.h"
#include "document/ObjectList.h"
#include "document/ObjectsFile.h"
#include "hardscape/buildings/Building.h"
#include "hardscape/decks/Deck.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "platform/draw/DrawContext.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"
#include "ui/UiTheme.h"
#include "water/features/Stream.h"
#include "water/pools/Pond.h"

#include <cmath>

namespace {
constexpr Color kPlacementPondFill = Rgb(127, 186, 255);
constexpr Color kPlacementBuildingFill = Rgb(255, 255, 160);
constexpr Color kPlacementDeckFill = Rgb(225, 133, 93);
constexpr Color kPlacementLotPen = Rgb(136, 54, 18);
constexpr Color kPlacementLawn = Rgb(86, 140, 62);
constexpr int kPlacementLawnBitmap = 2026;
constexpr int kPlacementFenceLabel = 6446;
constexpr int kPlacementPondLabel = 6470;
constexpr int kPlacementHouseLabel = 6454;
// The lot is easier to grab by its edge and its label above it.
constexpr int kPlacementLotGrip = 4;
constexpr int kPlacementLabelHalfWidth = 100;

int PlacementRound(float v) { return static_cast<int>(std::lround(v)); }

// The bounds are relative to the group's position. The whole rectangle counts as a hit, edges
// included, also where no polygon covers it.
bool PlacementHit(const Rect& bounds, const Point& position, const Point& p)
{
    const Rect moved = bounds.Offset(position.x, position.y);
    return p.x >= moved.left && p.x <= moved.right && p.y >= moved.top && p.y <= moved.bottom;
}

void PlacementFill(DrawContext& dc, const std::vector<Point>& polygon, const Point& origin, Color colour)
{
    std::vector<PointF> points;
    points.reserve(polygon.size());
    for (const Point& p : polygon)
        points.push_back({static_cast<float>(p.x + origin.x), static_cast<float>(p.y + origin.y)});
    if (points.size() >= 3)
        dc.FillPolygon(points.data(), static_cast<int>(points.size()), colour, false);
}
} // namespace

// A group's polygons filled without an outline (each in its own colour when given, else the
// pond's), its label centred on it.
void DrawPlacementOutlines(DrawContext& dc, const std::vector<std::vector<Point>>& polygons,
                           const std::vector<Color>& colours, const Point& at, const std::wstring& label,
                           int lineHeight)
{
    if (polygons.empty())
        return;
    for (size_t i = 0; i < polygons.size(); ++i)
        PlacementFill(dc, polygons[i], at, i < colours.size() ? colours[i] : kPlacementPondFill);
    Rect box{at.x - kPlacementLabelHalfWidth, at.y - lineHeight, at.x + kPlacementLabelHalfWidth, at.y + lineHeight};
    dc.SetTextColor(Rgb(0, 0, 0));
    dc.DrawText(label, box, kTextCenter | kTextVCenter | kTextSingleLine);
}

void PlacementWin::SetTransform(int pixels, float size)
{
    // Zero or negative input falls back to positive values, because side and drawingSize are
    // divisors in WindowToWorld and here.
    side = pixels > 0 ? pixels : 1;
    drawingSize = size > 0.0f ? size : 3000.0f;
    transform = kIdentityMatrix;
    // The rotation turns the ground plane to the screen, world z becoming y, and the negative
    // scale flips it so that larger z lies higher in the window. With 300 pixels over 3000 inches,
    // (600, 0, 900) comes out at (60, -90).
    Mat4RotateX(transform, -1.5707964f);
    Mat4Scale(transform, static_cast<float>(side) / drawingSize, -static_cast<float>(side) / drawingSize, 1.0f);
}

void PlacementWin::ResetPositions()
{
    pondPosition = {side / 2, side / 2};
    housePosition = {side / 2, 3 * side / 4};
    lotPosition = {side / 2, side / 2};
}

// Undoes the scale and puts the world origin at the window's bottom left corner, an offset Project
// does not add. With 300 pixels over 3000 inches, (150, 225) gives (1500, 0, 750).
Vec3 PlacementWin::WindowToWorld(const Point& p) const
{
    const float w = static_cast<float>(side), h = static_cast<float>(side);
    return {static_cast<float>(p.x) * drawingSize / w, 0.0f, (h - static_cast<float>(p.y)) * drawingSize / h};
}

// Bounds of -40 to 40 on a side of 300 hold the position between 40 and 260. The right and bottom
// tests come last and win for a group larger than the window, which then overhangs at the left or
// top.
void PlacementWin::ClampOffset(Point& position, const Rect& bounds) const
{
    if (position.x + bounds.left < 0)
        position.x = -bounds.left;
    if (position.x + bounds.right > side)
        position.x = side - bounds.right;
    if (position.y + bounds.top < 0)
        position.y = -bounds.top;
    if (position.y + bounds.bottom > side)
        position.y = side - bounds.bottom;
}

// The transform holds no translation, so the result is relative to the group's own origin and
// still needs the position added. Height is dropped.
Point PlacementWin::Project(const Vec3& world) const
{
    Vec3 p = world;
    Mat4TransformPoints(transform, &p, 1);
    return {PlacementRound(p.x), PlacementRound(p.y)};
}

void PlacementWin::ProjectOutlines(const std::vector<std::vector<Vec3>>& outlines, Vec3& centre,
                                   std::vector<std::vector<Point>>& polygons, Rect& bounds) const
{
    polygons.clear();
    bounds = {};
    Box3 box = kEmptyBox3;
    // One box around all outlines gives a shared centre, so the shapes keep their places relative
    // to one another.
    for (const std::vector<Vec3>& outline : outlines)
        ExtendBoundsByPoints(box, outline);
    centre = Box3IsEmpty(box) ? Vec3{0, 0, 0} : Box3Center(box);
    bool first = true;
    for (const std::vector<Vec3>& outline : outlines) {
        if (outline.empty())
            continue;
        std::vector<Point> polygon;
        polygon.reserve(outline.size());
        for (const Vec3& p : outline) {
            const Point q = Project(p - centre);
            if (first) {
                bounds = {q.x, q.y, q.x, q.y};
                first = false;
            }
            bounds.left = std::min(bounds.left, q.x);
            bounds.top = std::min(bounds.top, q.y);
            bounds.right = std::max(bounds.right, q.x);
            bounds.bottom = std::max(bounds.bottom, q.y);
            polygon.push_back(q);
        }
        polygons.push_back(std::move(polygon));
    }
}

void PlacementWin::LoadOutlines(const std::wstring& path, bool pond)
{
    WaitCursor wait;
    std::vector<std::vector<Point>>& polygons = pond ? pondPolygons : housePolygons;
    polygons.clear();
    if (!pond)
        houseColours.clear();
    (pond ? pondBounds : houseBounds) = {};
    if (path.empty())
        return;
    ObjectList loaded(TheDesignHost().OpenDesign());
    std::vector<std::vector<Vec3>> outlines;
    std::vector<Color> colours;
    if (LoadObjectsFile(path, loaded, Handle())) {
        // A copy of the order, held by value, because the last loop takes objects out of the list
        // while walking it.
        const std::vector<Object*> objects = loaded.UpdateOrder();
        for (Object* object : objects) {
            if (!object)
                continue;
            const int id = object->ClassId();
            const bool wanted = pond ? (id == Pond::kClassId || id == Stream::kClassId)
                                     : (id == Building::kClassId || id == Deck::kClassId);
            if (wanted) {
                // The shape is read after a rebuild, and its points are copied so that they
                // outlive the object deleted below.
                object->Rebuild();
                if (const Shape* shape = object->GetShape()) {
                    outlines.push_back(shape->poly.points);
                    colours.push_back(id == Deck::kClassId ? kPlacementDeckFill : kPlacementBuildingFill);
                }
            }
        }
        // Only the outlines stay.
        for (Object* object : objects) {
            if (!object)
                continue;
            loaded.Remove(object);
            TheToolHost().DeleteObject(object);
        }
    }
    Vec3& centre = pond ? pondCentre : houseCentre;
    ProjectOutlines(outlines, centre, polygons, pond ? pondBounds : houseBounds);
    if (!pond) {
        // Outlines without points were left out of the polygons; their colours with them.
        std::vector<Color> kept;
        for (size_t i = 0; i < outlines.size(); ++i)
            if (!outlines[i].empty())
                kept.push_back(colours[i]);
        houseColours = std::move(kept);
    }
    if (Handle())
        Invalidate();
}

void PlacementWin::LoadPondOutlines(const std::wstring& path) { LoadOutlines(path, true); }
void PlacementWin::LoadHouseOutlines(const std::wstring& path) { LoadOutlines(path, false); }

// The first corner is repeated at the end so that DrawLot can join neighbouring points, and the
// first two form the far edge that carries the label. A lot of 1200 by 1800 with 300 pixels over
// 3000 inches spans (-60, -90) to (60, 90).
void PlacementWin::BuildLotOutline(float width, float length)
{
    const float w = width / 2.0f, l = length / 2.0f;
    const Vec3 corners[5] = {{-w, 0, l}, {w, 0, l}, {w, 0, -l}, {-w, 0, -l}, {-w, 0, l}};
    lotOutline.clear();
    for (const Vec3& c : corners)
        lotOutline.push_back(Project(c));
    lotBounds = {lotOutline[0].x, lotOutline[0].y, lotOutline[0].x, lotOutline[0].y};
    for (const Point& p : lotOutline) {
        lotBounds.left = std::min(lotBounds.left, p.x);
        lotBounds.top = std::min(lotBounds.top, p.y);
        lotBounds.right = std::max(lotBounds.right, p.x);
        lotBounds.bottom = std::max(lotBounds.bottom, p.y);
    }
    if (Handle())
        Invalidate();
}

void PlacementWin::ClearLotOutline()
{
    lotOutline.clear();
    lotBounds = {};
    if (Handle())
        Invalidate();
}

void PlacementWin::ClearPond()
{
    pondPolygons.clear();
    pondBounds = {};
    if (Handle())
        Invalidate();
}

void PlacementWin::OnLButtonDown(unsigned, Point point)
{
    lastMouse = point;
    Rect lotGrip = lotBounds;
    lotGrip.left -= kPlacementLotGrip;
    lotGrip.right += kPlacementLotGrip;
    // The label is drawn one line above the top edge, so with a line height of 13 the grip reaches
    // 17 pixels up.
    lotGrip.top -= kPlacementLotGrip + lineHeight;
    lotGrip.bottom += kPlacementLotGrip;
    Point position;
    // The pond is tried first, then the house. The lot comes last because its rectangle can
    // enclose both and would otherwise take their clicks.
    if (!pondStyle.empty() && !pondPolygons.empty() && PlacementHit(pondBounds, pondPosition, point)) {
        dragging = DragPond;
        position = pondPosition;
    } else if (!housePolygons.empty() && PlacementHit(houseBounds, housePosition, point)) {
        dragging = DragHouse;
        position = housePosition;
    } else if (!fenceStyle.empty() && !lotOutline.empty() && PlacementHit(lotGrip, lotPosition, point)) {
        dragging = DragLot;
        position = lotPosition;
    } else {
        return;
    }
    if (Handle())
        SetCapture();
    // Remembers where the group was grabbed, so that it does not jump to the pointer. Position
    // (150, 150) pressed at (160, 145) gives (10, -5); moving to (200, 100) then places it at
    // (190, 105).
    grabOffset = {point.x - position.x, point.y - position.y};
    if (Handle())
        Invalidate();
}

void PlacementWin::OnMouseMove(unsigned, Point point)
{
    lastMouse = point;
    if (dragging == DragNone)
        return;
    Point* position = dragging == DragPond ? &pondPosition : dragging == DragHouse ? &housePosition : &lotPosition;
    const Rect& bounds = dragging == DragPond ? pondBounds : dragging == DragHouse ? houseBounds : lotBounds;
    *position = {point.x - grabOffset.x, point.y - grabOffset.y};
    // The position was computed afresh from the pointer, so a group stopped at an edge follows
    // again once the pointer returns to the grabbed spot.
    ClampOffset(*position, bounds);
    if (Handle())
        Invalidate();
}

void PlacementWin::OnLButtonUp(unsigned, Point point)
{
    lastMouse = point;
    if (dragging == DragNone)
        return;
    // Cleared before the capture is released, so a capture notice from that release finds no drag
    // to end.
    dragging = DragNone;
    if (Handle()) {
        if (GetCapture() == this)
            ReleaseCapture();
        Invalidate();
    }
}

void PlacementWin::OnCaptureChanged(Wnd* newCapture)
{
    // Losing the capture to another window ends the drag where it stands; taking it ourselves in
    // OnLButtonDown must not.
    if (newCapture != this)
        dragging = DragNone;
}

void PlacementWin::DrawItem(DrawContext& dc)
{
    const Rect client{0, 0, side, side};
    dc.FillRect(client, kPlacementLawn);
    // The lawn picture tiled over the whole plan.
    static const DrawBitmap lawn = LoadBitmapResource(kPlacementLawnBitmap);
    // A bitmap without width or height would make these loops endless. The plain fill above shows
    // when the bitmap is missing.
    if (!lawn.IsNull() && lawn.Width() > 0 && lawn.Height() > 0)
        for (int y = 0; y < side; y += lawn.Height())
            for (int x = 0; x < side; x += lawn.Width())
                dc.Blit(x, y, lawn, {0, 0, lawn.Width(), lawn.Height()});
    // Measured before DrawLot, which places its label by it.
    lineHeight = dc.LineHeight();
    DrawLot(dc);
    if (!pondStyle.empty())
        DrawPlacementOutlines(dc, pondPolygons, {}, pondPosition, LoadStr(kPlacementPondLabel), lineHeight);
    DrawPlacementOutlines(dc, housePolygons, houseColours, housePosition, LoadStr(kPlacementHouseLabel), lineHeight);
}

void PlacementWin::DrawLot(DrawContext& dc) const
{
    if (lotOutline.empty())
        return;
    for (size_t i = 1; i < lotOutline.size(); ++i)
        dc.Line(lotOutline[i - 1].x + lotPosition.x, lotOutline[i - 1].y + lotPosition.y, lotOutline[i].x + lotPosition.x,
                lotOutline[i].y + lotPosition.y, kPlacementLotPen, 1);
    // "Fence" in white above the lot's far edge.
    Rect label{lotOutline[0].x + lotPosition.x, lotOutline[0].y + lotPosition.y - lineHeight,
               lotOutline[1].x + lotPosition.x, lotOutline[1].y + lotPosition.y};
    dc.SetTextColor(Rgb(255, 255, 255));
    dc.DrawText(LoadStr(kPlacementFenceLabel), label, kTextCenter | kTextVCenter | kTextSingleLine);
}
