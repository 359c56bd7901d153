// The selection shapes, the clone brush, zoom to rectangle, the filter and resize dialogs, the
// option panels' numbers and the view's scroll bars, without windows.
#include "retoucher/tests/EditorFixture.h"

#include "retoucher/CloneTool.h"
#include "retoucher/FilterDialogs.h"
#include "retoucher/MaskShapes.h"
#include "retoucher/OptionsDlg.h"
#include "retoucher/PasteTool.h"
#include "retoucher/SelectPolyTool.h"
#include "retoucher/SelectRectTool.h"
#include "retoucher/SelectSimilarTool.h"
#include "retoucher/SettingsDialogs.h"
#include "retoucher/ValueField.h"
#include "retoucher/View.h"
#include "retoucher/ZoomRectTool.h"

#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"
#include "platform/window/WindowMessages.h"
#include "ui/ScrollBar.h"

#include <gtest/gtest.h>

namespace retoucher {
namespace {

int CountSelected(const Image& mask)
{
    int n = 0;
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x)
            n += mask.Row(y)[x] != 0;
    return n;
}

TEST(MaskShapes, EllipseInsideItsBox)
{
    Image mask;
    ASSERT_TRUE(mask.Create(20, 20));
    mask.Fill(0);
    FillEllipse(mask, Rect{2, 4, 12, 14}, 0xFFFFFF);
    EXPECT_NE(mask.Row(9)[7], 0u);  // centre
    EXPECT_EQ(mask.Row(4)[2], 0u);  // corner of the box
    EXPECT_NE(mask.Row(9)[2], 0u);  // left end of the middle row
    EXPECT_EQ(mask.Row(9)[12], 0u); // right column excluded
    EXPECT_EQ(mask.Row(14)[7], 0u); // bottom row excluded
    // Symmetric left-right and top-bottom.
    for (int y = 4; y < 14; ++y)
        for (int x = 2; x < 12; ++x)
            ASSERT_EQ(mask.Row(y)[x], mask.Row(4 + 13 - y)[2 + 11 - x]) << x << "," << y;
}

TEST(MaskShapes, PolygonFillsByNonzeroWinding)
{
    Image mask;
    ASSERT_TRUE(mask.Create(40, 40));
    mask.Fill(0);
    // A pentagram: its centre is wound twice, so nonzero fills it (even-odd would not).
    FillPolygon(mask, {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}}, 0xFFFFFF);
    EXPECT_NE(mask.Row(20)[20], 0u);
    EXPECT_EQ(mask.Row(2)[2], 0u);
    // A square of corners (2, 2) and (12, 12): the pixels whose centres lie inside.
    mask.Fill(0);
    FillPolygon(mask, {{2, 2}, {12, 2}, {12, 12}, {2, 12}}, 0xFFFFFF);
    EXPECT_EQ(CountSelected(mask), 100);
    // Outside the picture nothing is written.
    FillPolygon(mask, {{-50, -50}, {100, -50}, {100, 100}}, 0xFFFFFF);
}

class ToolFixture : public EditorFixture
{
protected:
    // A view 500 by 500 over the 500 by 500 picture, zoomed to twice the fit.
    View* MakeView(float zoom)
    {
        auto* view = static_cast<View*>(app->CreateControl(View::ClassId));
        view->Geometry().client = Rect{0, 0, 500, 500};
        view->SetZoom(zoom);
        return view;
    }
    // The client point over the pixel's centre.
    Point Screen(View* view, int x, int y) { return view->ImageToScreen(float(x) + 0.5f, float(y) + 0.5f); }
};

TEST_F(ToolFixture, PolygonClosesWithinEightClientPixels)
{
    View* view = MakeView(4.0f);
    auto* tool = static_cast<SelectPolyTool*>(scene->SetTool(SelectPolyTool::ClassId));
    ASSERT_NE(tool, nullptr);
    const Point a = Screen(view, 240, 240), b = Screen(view, 260, 240), c = Screen(view, 260, 260);
    for (Point p : {a, b, c}) {
        tool->OnLButtonDown(p);
        tool->OnLButtonUp(p);
        tool->OnMouseMove(p);
    }
    ASSERT_TRUE(tool->InProgress());
    // 3 picture pixels from the first point are 12 client pixels at this zoom: not closed.
    const Point far{a.x, a.y + 12};
    tool->OnMouseMove(far);
    EXPECT_FALSE(tool->CloseTest());
    tool->OnLButtonDown(far);
    tool->OnLButtonUp(far);
    EXPECT_TRUE(tool->InProgress());
    EXPECT_TRUE(scene->noSelection);
    // Within 8: the click closes and commits the polygon as one step.
    const Point near{a.x + 5, a.y + 5};
    tool->OnMouseMove(near);
    EXPECT_TRUE(tool->CloseTest());
    tool->OnLButtonDown(near);
    EXPECT_FALSE(tool->InProgress());
    EXPECT_FALSE(scene->noSelection);
    EXPECT_NE(scene->mask->Row(245)[255], 0u);
    EXPECT_EQ(scene->mask->Row(230)[255], 0u);
    EXPECT_EQ(app->GetUndoName().value_or(L""), L"Select Polygon");
}

TEST_F(ToolFixture, PasteDraggedFarStaysAPictureTheMergeCanMake)
{
    View* view = MakeView(0.1f);
    auto* tool = static_cast<PasteTool*>(scene->SetTool(PasteTool::ClassId));
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->Begin(Filled(100, 100, 0x0000FF)));
    // The bottom-right handle dragged far past anything a picture can be.
    const Point corner = view->ImageToScreen(float(tool->placement.right), float(tool->placement.bottom));
    tool->OnLButtonDown(corner);
    ASSERT_TRUE(tool->dragging);
    tool->OnLButtonUp({corner.x + 30000, corner.y + 30000});
    EXPECT_EQ(tool->placement.right - tool->placement.left, PasteTool::kMaxSide);
    EXPECT_EQ(tool->placement.bottom - tool->placement.top, PasteTool::kMaxSide);
    // A merge that cannot be made keeps the paste pending and records nothing.
    tool->placement = {0, 0, 30000, 30000};
    const int steps = app->UndoCount();
    EXPECT_FALSE(tool->Apply());
    EXPECT_TRUE(tool->HasLayer());
    EXPECT_EQ(app->UndoCount(), steps);
    EXPECT_EQ(scene->picture->GetPixelColor(250, 250), 0xFFFFFFu);
    tool->placement = {10, 10, 60, 60};
    EXPECT_TRUE(tool->Apply());
    EXPECT_FALSE(tool->HasLayer());
    EXPECT_EQ(scene->picture->GetPixelColor(35, 35), 0x0000FFu);
}

TEST_F(ToolFixture, OutlineSeenFromAfarCoversThePixelsOfItsPieces)
{
    // A noisy selection seen at a fifth of the fit: its pieces are mostly shorter than a pixel.
    constexpr uint32_t kGreen = 0x40A040; // no shade of the selection pen
    scene->picture->Fill(kGreen);
    auto mask = Filled(500, 500, 0);
    uint32_t seed = 7;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x) {
            seed = seed * 1664525u + 1013904223u;
            mask->Row(y)[x] = (seed >> 28) & 1 ? 0xFFFFFF : 0;
        }
    scene->SetMask(std::move(mask));
    ASSERT_GT(scene->outline.size(), 100000u);
    View* view = MakeView(0.2f);
    DrawBitmap frame(500, 500);
    {
        DrawContext dc(frame);
        view->OnDraw(dc);
    }
    // Each piece on its own, as a line from its first point to its last draws it: pieces
    // shorter than a pixel draw nothing.
    std::vector<uint8_t> expected(size_t(500) * 500, 0);
    for (const OutlineSegment& s : scene->outline) {
        const Point a = view->ImageToScreen(float(s.x0), float(s.y0));
        const Point b = view->ImageToScreen(float(s.x1), float(s.y1));
        ASSERT_TRUE(a.x == b.x || a.y == b.y);
        if (a == b)
            continue;
        const int lo = a.y == b.y ? (b.x > a.x ? a.x : b.x + 1) : (b.y > a.y ? a.y : b.y + 1);
        const int hi = a.y == b.y ? (b.x > a.x ? b.x : a.x + 1) : (b.y > a.y ? b.y : a.y + 1);
        for (int i = lo; i < hi; ++i) {
            const int x = a.y == b.y ? i : a.x, y = a.y == b.y ? a.y : i;
            if (x >= 0 && y >= 0 && x < 500 && y < 500)
                expected[size_t(y) * 500 + size_t(x)] = 1;
        }
    }
    const Point tl = view->ImageToScreen(0, 0), br = view->ImageToScreen(500, 500);
    int wrong = 0, drawn = 0;
    for (int y = tl.y; y <= br.y; ++y)
        for (int x = tl.x; x <= br.x; ++x) {
            const bool outline = (reinterpret_cast<const uint32_t*>(frame.Row(y))[x] & 0xFFFFFF) != kGreen;
            drawn += outline;
            wrong += outline != bool(expected[size_t(y) * 500 + size_t(x)]);
        }
    EXPECT_GT(drawn, 1000);
    EXPECT_EQ(wrong, 0);
}

TEST_F(ToolFixture, PolygonBackspaceAndEscape)
{
    auto selection = Filled(500, 500, 0);
    for (int y = 300; y < 400; ++y)
        for (int x = 300; x < 400; ++x)
            selection->Row(y)[x] = 0xFFFFFF;
    scene->SetMask(std::move(selection));
    auto* tool = static_cast<SelectPolyTool*>(scene->SetTool(SelectPolyTool::ClassId));
    // No view: client points are pixels.
    for (Point p : {Point{10, 10}, Point{50, 10}}) {
        tool->OnMouseMove(p);
        tool->OnLButtonDown(p);
        tool->OnLButtonUp(p);
    }
    tool->OnMouseMove({50, 50});
    // The replace gesture cleared the old selection while it is drawn.
    EXPECT_TRUE(scene->noSelection);
    ASSERT_EQ(tool->points.size(), 3u);
    tool->OnKeyDown(VK_BACK);
    EXPECT_EQ(tool->points.size(), 2u);
    EXPECT_TRUE(tool->InProgress());
    // Esc: the selection from before the first click comes back.
    tool->OnKeyDown(VK_ESCAPE);
    EXPECT_FALSE(tool->InProgress());
    EXPECT_FALSE(scene->noSelection);
    // A right click closes the polygon with its rubber band point.
    for (Point p : {Point{10, 10}, Point{50, 10}}) {
        tool->OnMouseMove(p);
        tool->OnLButtonDown(p);
        tool->OnLButtonUp(p);
    }
    tool->OnMouseMove({50, 50});
    tool->OnRButtonDown({50, 50});
    EXPECT_FALSE(tool->InProgress());
    EXPECT_NE(scene->mask->Row(15)[45], 0u);
    EXPECT_EQ(scene->mask->Row(45)[15], 0u);
}

TEST_F(ToolFixture, FreehandAndEllipseSelect)
{
    Tool* freehand = scene->SetTool(SelectFreehandTool::ClassId);
    freehand->OnLButtonDown({100, 100});
    freehand->OnMouseMove({200, 100});
    freehand->OnMouseMove({200, 200});
    freehand->OnLButtonUp({100, 200});
    EXPECT_NE(scene->mask->Row(150)[150], 0u);
    EXPECT_EQ(scene->mask->Row(250)[150], 0u);
    EXPECT_EQ(app->GetUndoName().value_or(L""), L"Select Freehand");

    Tool* ellipse = scene->SetTool(SelectEllipseTool::ClassId);
    ellipse->OnLButtonDown({300, 300});
    ellipse->OnMouseMove({400, 400});
    ellipse->OnLButtonUp({400, 400});
    EXPECT_NE(scene->mask->Row(350)[350], 0u);
    EXPECT_EQ(scene->mask->Row(301)[301], 0u);
    EXPECT_EQ(scene->mask->Row(150)[150], 0u); // replaced
    EXPECT_EQ(app->GetUndoName().value_or(L""), L"Select Ellipse");
}

TEST_F(ToolFixture, SimilarColoursWithAndWithoutContiguity)
{
    scene->picture->Fill(0xFFFFFF);
    for (int x = 0; x < 500; ++x)
        scene->picture->Row(250)[x] = 0x000000; // a black line splits the picture
    scene->picture->Row(400)[400] = 0x010101;
    Tool* tool = scene->SetTool(SelectSimilarTool::ClassId);
    settings.similarTolerance = 0;
    settings.similarContiguous = 1;
    tool->OnLButtonDown({10, 10});
    EXPECT_NE(scene->mask->Row(100)[100], 0u);
    EXPECT_EQ(scene->mask->Row(300)[100], 0u);
    EXPECT_EQ(app->GetUndoName().value_or(L""), L"Select Similar Colors");
    settings.similarContiguous = 0;
    tool->OnLButtonDown({10, 10});
    EXPECT_NE(scene->mask->Row(300)[100], 0u);
    EXPECT_EQ(scene->mask->Row(250)[100], 0u);
    EXPECT_EQ(scene->mask->Row(400)[400], 0u); // not exactly the colour
    // Tolerance 1 takes the near colour too.
    settings.similarTolerance = 1;
    tool->OnLButtonDown({250, 250});
    EXPECT_NE(scene->mask->Row(400)[400], 0u);
}

TEST_F(ToolFixture, CloneCopiesFromTheStrokesStartPicture)
{
    scene->picture->Fill(0xFFFFFF);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            scene->picture->Row(y)[x] = 0x0000FF; // blue top-left square (pixel order)
    settings.cloneSize = 8;
    auto* tool = static_cast<CloneTool*>(scene->SetTool(CloneTool::ClassId));
    // Before any right click the source lies 50 pixels up and left.
    tool->OnLButtonDown({120, 120});
    tool->OnLButtonUp({120, 120});
    EXPECT_EQ(scene->picture->Row(120)[120], 0x0000FFu);
    EXPECT_EQ(app->GetUndoName().value_or(L""), L"Clone");
    // A right click sets the source; the next press fixes the offset.
    tool->OnRButtonDown({50, 50});
    EXPECT_TRUE(tool->OffsetPending());
    tool->OnLButtonDown({50, 100});
    EXPECT_EQ(tool->offset.x, 0);
    EXPECT_EQ(tool->offset.y, -50);
    // The stroke runs over the blue it lays down 50 pixels behind itself, yet copies the picture
    // as it was when it began: blue down to y 150, white below.
    tool->OnMouseMove({50, 250});
    tool->OnLButtonUp({50, 250});
    EXPECT_EQ(scene->picture->Row(130)[50], 0x0000FFu);
    EXPECT_EQ(scene->picture->Row(180)[50], 0xFFFFFFu);
    EXPECT_EQ(scene->picture->Row(230)[50], 0xFFFFFFu);
}

TEST_F(ToolFixture, ZoomRectangleCentresOnTheClickAndEscapeKeepsTheView)
{
    View* view = MakeView(4.0f);
    Tool* tool = scene->SetTool(ZoomRectTool::ClassId);
    const float panX = view->PanX(), panY = view->PanY();
    const Point p = Screen(view, 100, 120);
    tool->OnLButtonDown(p);
    tool->OnMouseMove({p.x + 40, p.y + 40});
    tool->OnKeyDown(VK_ESCAPE);
    tool->OnLButtonUp({p.x + 40, p.y + 40});
    EXPECT_EQ(view->PanX(), panX);
    EXPECT_EQ(view->PanY(), panY);
    EXPECT_FLOAT_EQ(view->Zoom(), 4.0f);
    tool->OnLButtonDown(p);
    tool->OnLButtonUp(p);
    EXPECT_FLOAT_EQ(view->Zoom(), 4.0f);
    const Point centre = view->ImageToScreen(100.0f, 120.0f);
    EXPECT_NEAR(centre.x, 250, 3);
    EXPECT_NEAR(centre.y, 250, 3);
}

// From any zoom, fit included, the dragged rectangle comes to fill the view along its tighter
// side, centred: measured on the view's own mapping of the rectangle's corners.
TEST_F(ToolFixture, ZoomRectangleZoomsOntoTheDraggedPixelsFromAnyZoom)
{
    struct Case
    {
        float startZoom;
        Rect pixels; // first and last pixel dragged over, both included
    };
    const Case cases[] = {
        {1.0f, {100, 100, 149, 199}}, // at fit: taller than wide
        {0.75f, {300, 230, 459, 269}}, // as a picture opens: wider than tall
        {3.0f, {240, 240, 259, 249}},
    };
    for (const Case& c : cases) {
        View* view = MakeView(c.startZoom);
        auto* tool = static_cast<ZoomRectTool*>(scene->SetTool(ZoomRectTool::ClassId));
        tool->OnLButtonDown(Screen(view, c.pixels.left, c.pixels.top));
        tool->OnMouseMove(Screen(view, c.pixels.right, c.pixels.bottom));
        tool->OnLButtonUp(Screen(view, c.pixels.right, c.pixels.bottom));
        // Below one screen pixel a picture pixel, the pointer reaches the pixels next to those
        // aimed at: the rectangle is the one the pointer gave.
        EXPECT_NEAR(tool->anchor.x, c.pixels.left, 2);
        EXPECT_NEAR(tool->corner.y, c.pixels.bottom, 2);
        const Rect got{tool->anchor.x, tool->anchor.y, tool->corner.x, tool->corner.y};
        const PointF tl = view->ImageToScreenF(float(got.left), float(got.top));
        const PointF br = view->ImageToScreenF(float(got.right + 1), float(got.bottom + 1));
        const float w = br.x - tl.x, h = br.y - tl.y;
        SCOPED_TRACE(testing::Message() << "from zoom " << c.startZoom << ": " << w << " x " << h);
        EXPECT_GT(view->Zoom(), c.startZoom);
        // The tighter side spans the 500-pixel view, the other lies within it.
        EXPECT_NEAR(std::max(w / 500.0f, h / 500.0f), 1.0f, 0.01f);
        EXPECT_LE(std::min(w, h), 500.5f);
        // Centred to within the half pixel the centring rounds the middle pixel by.
        const float halfPixel = w / float(got.right - got.left + 1) / 2 + 1;
        EXPECT_GE(std::min(tl.x, tl.y), -halfPixel);
        EXPECT_LE(std::max(br.x, br.y), 500 + halfPixel);
        EXPECT_NEAR((tl.x + br.x) / 2, 250.0f, halfPixel);
        EXPECT_NEAR((tl.y + br.y) / 2, 250.0f, halfPixel);
        app->DeleteControl(view);
    }
}

// A flip, like a turn, fits the whole picture on the screen again (zoom 1, no pan), from any zoom.
TEST_F(ToolFixture, FlipsFitThePictureAgain)
{
    View* view = MakeView(3.0f);
    for (bool horizontal : {true, false}) {
        view->SetZoom(3.0f);
        view->CenterOn({100, 300, 140, 340});
        ASSERT_NE(view->PanX(), 0.0f);
        scene->Flip(horizontal);
        EXPECT_FLOAT_EQ(view->Zoom(), 1.0f);
        EXPECT_FLOAT_EQ(view->PanX(), 0.0f);
        EXPECT_FLOAT_EQ(view->PanY(), 0.0f);
    }
}

TEST_F(ToolFixture, BrightnessContrastAndNoChangeRecordsNothing)
{
    scene->picture->Fill(0x646464);
    {
        // Opening and pressing OK at once records nothing.
        BrightnessDlg dialog;
        const int steps = app->UndoCount();
        dialog.Commit();
        EXPECT_EQ(app->UndoCount(), steps);
    }
    struct Case
    {
        int brightness, contrast;
        uint32_t expected;
    };
    // +100 brightness adds 89.25 (100 → 189); -100 contrast gives mid grey 127.
    for (const Case& c : {Case{100, 0, 0xBDBDBD}, Case{0, -100, 0x7F7F7F}}) {
        BrightnessDlg dialog;
        dialog.values[0]->value = c.brightness;
        dialog.values[1]->value = c.contrast;
        dialog.Commit();
        EXPECT_EQ(scene->picture->Row(10)[10], c.expected);
        EXPECT_EQ(app->GetUndoName().value_or(L""), L"Color and Brightness");
        app->Undo();
        EXPECT_EQ(scene->picture->Row(10)[10], 0x646464u);
    }
    // Cancel puts the picture back after a preview.
    BrightnessDlg dialog;
    dialog.values[0]->value = 50;
    dialog.Preview(false);
    EXPECT_NE(scene->picture->Row(10)[10], 0x646464u);
    dialog.Revert();
    EXPECT_EQ(scene->picture->Row(10)[10], 0x646464u);
}

TEST_F(ToolFixture, PreviewRunsAQuarterSecondAfterTheFirstChange)
{
    scene->picture->Fill(0x646464);
    BrightnessDlg dialog;
    dialog.values[0]->value = 100;
    dialog.Exchange();
    ASSERT_NE(dialog.pendingSince, 0u);
    EXPECT_FALSE(dialog.RunDuePreview(dialog.pendingSince + 250));
    EXPECT_TRUE(dialog.RunDuePreview(dialog.pendingSince + 251));
    EXPECT_EQ(scene->picture->Row(0)[0], 0xBDBDBDu);
    // The same values again schedule nothing.
    dialog.Exchange();
    EXPECT_EQ(dialog.pendingSince, 0u);
}

TEST_F(ToolFixture, BlurAtZeroChangesNothingAndSharpenStaysInTheSelection)
{
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x)
            scene->picture->Row(y)[x] = ((x / 3 + y / 5) % 2) ? 0xFFFFFF : 0x202020;
    const auto original = scene->picture->Clone();
    {
        BlurDlg blur;
        blur.values[0]->value = 0;
        const int steps = app->UndoCount();
        blur.Commit();
        EXPECT_EQ(app->UndoCount(), steps);
        EXPECT_EQ(settings.blurAmount, 0);
    }
    auto selection = Filled(500, 500, 0);
    for (int y = 100; y < 200; ++y)
        for (int x = 100; x < 200; ++x)
            selection->Row(y)[x] = 0xFFFFFF;
    scene->SetMask(std::move(selection));
    SharpenDlg sharpen;
    sharpen.values[0]->value = 100;
    sharpen.Commit();
    EXPECT_EQ(app->GetUndoName().value_or(L""), L"Sharpen");
    bool changedInside = false;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x) {
            const bool inside = x >= 100 && x < 200 && y >= 100 && y < 200;
            if (!inside) {
                ASSERT_EQ(scene->picture->Row(y)[x], original->Row(y)[x]) << x << "," << y;
            }
            changedInside |= inside && scene->picture->Row(y)[x] != original->Row(y)[x];
        }
    EXPECT_TRUE(changedInside);
}

TEST_F(ToolFixture, ReplaceColorTintsMatchesOrMakesThemTransparent)
{
    scene->picture->Fill(0x0000FF); // COLORREF red = pixel 0xFF0000
    scene->picture->Row(5)[5] = 0x00FF00;
    ReplaceColorDlg dialog;
    dialog.oldColor = 0x0000FF;
    dialog.newColor = 0xFF00FF; // the key colour
    dialog.values[0]->value = 0;
    dialog.Commit();
    EXPECT_EQ(scene->picture->Row(10)[10] & 0xFFFFFF, kKeyColor);
    EXPECT_EQ(scene->picture->Row(5)[5], 0x00FF00u);
    EXPECT_EQ(settings.replaceNewColor, 0xFF00FFu);
    EXPECT_EQ(app->GetUndoName().value_or(L""), L"Replace Color");
}

TEST(ResizeDialog, ClampsAndScalesEvenly)
{
    ResizeDlg dialog(400, 300);
    dialog.WidthLeft(L"10000");
    EXPECT_EQ(dialog.width, 4096);
    EXPECT_EQ(dialog.height, 3072);
    dialog.WidthLeft(L"-5");
    EXPECT_EQ(dialog.width, 8);
    dialog.WidthLeft(L"800");
    EXPECT_EQ(dialog.height, 600);
    dialog.SetScaleEvenly(false);
    dialog.HeightLeft(L"abc");
    EXPECT_EQ(dialog.height, 8);
    EXPECT_EQ(dialog.width, 800);
    // Start sizes are clamped too.
    ResizeDlg tiny(3, 9000);
    EXPECT_EQ(tiny.width, 8);
    EXPECT_EQ(tiny.height, 4096);
}

TEST_F(ToolFixture, ResizePictureIsOneStepWithAnEmptySelection)
{
    scene->SetPicture(Filled(400, 300, 0xFFFFFF));
    scene->SetMask(Filled(400, 300, 0xFFFFFF));
    scene->ResizePicture(800, 600);
    EXPECT_EQ(scene->picture->Width(), 800);
    EXPECT_EQ(scene->mask->Height(), 600);
    EXPECT_TRUE(scene->noSelection);
    EXPECT_EQ(app->GetUndoName().value_or(L""), L"Resize Picture");
    app->Undo();
    EXPECT_EQ(scene->picture->Width(), 400);
    const int steps = app->UndoCount();
    scene->ResizePicture(400, 300);
    EXPECT_EQ(app->UndoCount(), steps);
}

TEST(OptionValues, ParsedAndClamped)
{
    struct Case
    {
        const wchar_t* text;
        int min, max, expected;
    };
    for (const Case& c : {Case{L"500", 1, 200, 200}, Case{L"0", 1, 200, 1}, Case{L"-20", 0, 255, 0},
                          Case{L"abc", 0, 100, 0}, Case{L" 42px", 0, 100, 42}, Case{L"99999999999", 1, 200, 200}}) {
        ValueField field;
        field.min = c.min;
        field.max = c.max;
        EXPECT_EQ(field.Clamp(ParseWholeNumber(c.text)), c.expected) << c.text;
    }
}

TEST(OptionPanels, SnapToTheViewsEdges)
{
    const Rect view{100, 100, 900, 700};
    // Within 15 pixels of the top-left corner: docked there (left + top).
    EXPECT_EQ(OptionsDlg::DockFlags(Rect{110, 112, 310, 212}, view), 3);
    EXPECT_EQ(OptionsDlg::SnapToView(Rect{110, 112, 310, 212}, view, 3), (Rect{100, 100, 300, 200}));
    EXPECT_EQ(OptionsDlg::DockFlags(Rect{400, 300, 600, 400}, view), 0);
    EXPECT_EQ(OptionsDlg::DockFlags(Rect{690, 590, 890, 690}, view), 12);
    EXPECT_EQ(OptionsDlg::SnapToView(Rect{690, 590, 890, 690}, view, 12), (Rect{700, 600, 900, 700}));
    // Not overlapping the view: no docking.
    EXPECT_EQ(OptionsDlg::DockFlags(Rect{0, 0, 95, 95}, view), 0);
}

TEST(ViewScrollBars, PositionPageAndPan)
{
    EXPECT_FALSE(ScrollStateFor(1.0f, 0, 1).shown);
    const ScrollBarState centre = ScrollStateFor(100, 0, 2);
    EXPECT_TRUE(centre.shown);
    EXPECT_EQ(centre.page, 375);
    EXPECT_EQ(centre.position, 1000 - 375 - int(0.5f * 625));
    EXPECT_NEAR(PanFromScroll(centre.position, centre.page, 100), 0, 0.5f);
    EXPECT_FLOAT_EQ(PanFromScroll(0, 375, 100), 100);
    EXPECT_FLOAT_EQ(PanFromScroll(2000, 375, 100), -100);
    EXPECT_EQ(ScrollPositionAfter(ScrollBar::kLineDown, 0, 50), 60);
    EXPECT_EQ(ScrollPositionAfter(ScrollBar::kPageUp, 0, 50), -50);
    EXPECT_EQ(ScrollPositionAfter(ScrollBar::kThumbTrack, 321, 50), 321);
    EXPECT_EQ(ScrollPositionAfter(ScrollBar::kEndScroll, 321, 50), -1);
}

TEST_F(ToolFixture, ProgramSettingsBackgroundChoices)
{
    EXPECT_EQ(ProgramSettings::StoredSolidColor(0), 0x010101u);
    EXPECT_EQ(ProgramSettings::StoredSolidColor(0x123456), 0x123456u);
    ProgramSettings dialog;
    EXPECT_EQ(dialog.transparencyMode, 0);
    dialog.ChooseSolid();
    EXPECT_EQ(settings.BackColor, 0x010101u);
    dialog.ChooseCheckerboard();
    EXPECT_EQ(settings.BackColor, 0u);
    EXPECT_EQ(AboutBox::VersionText(), L"Version 23.04");
}

} // namespace
} // namespace retoucher
