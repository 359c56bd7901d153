#pragma once

// The landscape wizard's small plan of the design area: the pond, the house and the lot (the
// fence) as three groups the user drags into place on a lawn. Positions are window pixels; the
// wizard turns them into world points when it finishes.
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "platform/draw/DrawTypes.h"
#include "platform/window/Wnd.h"

#include <string>
#include <vector>

class DrawContext;
class LsWizPage6;

// A group's filled polygons and label, with the origin at the group's position.
void DrawPlacementOutlines(DrawContext& dc, const std::vector<std::vector<Point>>& polygons,
                           const std::vector<Color>& colours, const Point& at, const std::wstring& label,
                           int lineHeight);

class PlacementWin : public Wnd
{
public:
    enum Drag { DragNone = 0, DragPond = 1, DragHouse = 2, DragLot = 3 };

    // World inches to pixels for a square window of side pixels over a design area of
    // drawingSize inches; the start positions with it.
    void SetTransform(int side, float drawingSize);
    void ResetPositions();
    Vec3 WindowToWorld(const Point& p) const;
    // Keeps a group with these bounds inside the window.
    void ClampOffset(Point& position, const Rect& bounds) const;

    // The outlines of a style file's ponds and streams / buildings and decks; an unreadable
    // file ("Error opening %s") leaves the group empty.
    void LoadPondOutlines(const std::wstring& path);
    void LoadHouseOutlines(const std::wstring& path);
    // Outlines to window polygons about their common centre (out), with their bounds.
    void ProjectOutlines(const std::vector<std::vector<Vec3>>& outlines, Vec3& centre,
                         std::vector<std::vector<Point>>& polygons, Rect& bounds) const;
    // The lot rectangle of the fence lot size (width, length); cleared without a fence.
    void BuildLotOutline(float width, float length);
    void ClearLotOutline();
    void ClearPond();

    void OnLButtonDown(unsigned flags, Point point) override;
    void OnMouseMove(unsigned flags, Point point) override;
    void OnLButtonUp(unsigned flags, Point point) override;
    void OnCaptureChanged(Wnd* newCapture) override;
    void DrawItem(DrawContext& dc) override;
    void DrawLot(DrawContext& dc) const;

    LsWizPage6* page = nullptr;
    Mat4 transform = kIdentityMatrix;
    int side = 300;
    float drawingSize = 3000.0f;
    float cachedLotWidth = 0.0f, cachedLotLength = 0.0f;
    std::wstring pondStyle, houseStyle, fenceStyle;
    std::vector<std::vector<Point>> pondPolygons, housePolygons;
    std::vector<Color> houseColours;
    std::vector<Point> lotOutline;
    Point pondPosition, housePosition, lotPosition;
    Rect pondBounds, houseBounds, lotBounds;
    Point lastMouse;
    Vec3 pondCentre{0, 0, 0}, houseCentre{0, 0, 0}, lotCentre{0, 0, 0};
    Point grabOffset;
    int dragging = DragNone;
    // The height of a label line; the dialog font's once the window draws.
    int lineHeight = 13;

private:
    void LoadOutlines(const std::wstring& path, bool pond);
    Point Project(const Vec3& world) const;
};
