// The themed combo box: entries, display text, closed look, the dropped list and the wheel.
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawFont.h"
#include "platform/window/WindowOps.h"
#include "ui/BitmapComboBox.h"
#include "ui/ComboBox.h"
#include "ui/FontComboBox.h"
#include "ui/ObjectComboBox.h"
#include "ui/PushButtonBase.h"
#include "ui/tests/FakeUiHost.h"
#include "ui/tests/UiTestHost.h"

#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"

#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace {

// Records what the closed field and the list ask to draw.
class RecordingCombo : public ComboBox
{
public:
    // Grows with every paint, so a test clears it before the Grab it wants to look at and then
    // reads the last item.
    std::vector<ComboDrawItem> drawn;
    void DrawItem(DrawContext& dc, const ComboDrawItem& item) override
    {
        drawn.push_back(item);
        ComboBox::DrawItem(dc, item);
    }
};

// A modal dialog holding one combo box; it ends with OK once the box tells it of a new pick.
class ComboDialog : public Dialog
{
public:
    ComboDialog() : Dialog(260, 160, L"Size") {}
    ComboBox combo;

protected:
    bool OnInitDialog() override
    {
        combo.Create(kWndVisible, {10, 10, 160, 32}, this, 5);
        // Starts on entry 0, so that picking entry 2 is a real change and brings the notice
        // OnCommand waits for.
        combo.SetItems({L"Small", L"Medium", L"Large"}, 0);
        return Dialog::OnInitDialog();
    }
    bool OnCommand(int id, int code) override
    {
        // Both the id and the code must match; other commands, such as those of OK or Cancel, go
        // on to the base class.
        if (id == 5 && code == CBN_SELCHANGE) {
            EndDialog(IDOK);
            return true;
        }
        return Dialog::OnCommand(id, code);
    }
};

// A press and a release at a client point of the window, through the toolkit's window-system
// path (as the X server's events come), not straight to the widget.
void ClickThroughWindowSystem(Wnd& target, Point point)
{
    QWidget* top = target.Widget()->window();
    // A fatal assertion in a helper returns from the helper only. The calling test carries on and
    // fails at its own checks.
    ASSERT_NE(top->windowHandle(), nullptr);
    // The event goes to the top-level window, so the point is first mapped from the target's
    // coordinates to that window's.
    const QPoint at = target.Widget()->mapTo(top, QPoint(point.x, point.y));
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

// Dark text pixels in the closed field (left of the drop button).
int DarkPixels(ComboBox& combo)
{
    const DrawBitmap picture = combo.Grab();
    // Leaves out the 1 px border and a square as wide as the field is high at the right. For a
    // field of 150 by 22 the area counted is {1, 1, 128, 21}.
    return Stats(picture, {1, 1, picture.Width() - picture.Height(), picture.Height() - 1}).dark;
}

} // namespace

TEST_F(UiTest, ComboBoxKeepsEntriesAndSelection)
{
    ComboBox combo;
    ASSERT_TRUE(combo.Create(kWndVisible, {10, 10, 160, 32}, host.get(), 5));
    EXPECT_EQ(combo.GetStyle() & (CBS_OWNERDRAWFIXED | CBS_HASSTRINGS), CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
    // Index -1 asks for the height of the closed field, index 0 for that of a list entry.
    EXPECT_EQ(combo.GetItemHeight(-1), BaseUnitsY(12, 8));
    EXPECT_EQ(combo.GetItemHeight(0), BaseUnitsY(12, 8));

    combo.SetItems({L"Brick", L"Stone", L"Wood"}, 1);
    EXPECT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.GetCurSel(), 1);
    // SetItems replaces the entries instead of adding to them, so the count falls from 3 to 2, and
    // -1 leaves nothing selected.
    combo.SetItems({L"A", L"B"}, -1);
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.GetCurSel(), -1);
    // Indices past the end are answered, not asserted on: -1 for a selection, an empty string for
    // a text.
    EXPECT_EQ(combo.SetCurSel(7), -1);
    EXPECT_EQ(combo.GetLBText(1), L"B");
    EXPECT_EQ(combo.GetLBText(9), L"");
}

TEST_F(UiTest, ComboBoxAnswersItsDisplayTextWhateverIsSelected)
{
    ComboBox combo;
    ASSERT_TRUE(combo.Create(kWndVisible, {10, 10, 160, 32}, host.get(), 5));
    combo.SetItems({L"Brick", L"Stone"}, 0);
    combo.SetDisplayText(L"Custom mix");
    EXPECT_EQ(combo.GetWindowText(), L"Custom mix");
    // The length leaves out the terminator: "Custom mix" has 10 characters.
    EXPECT_EQ(combo.SendMessage(WM_GETTEXTLENGTH, 0, 0), 10);

    struct Case
    {
        // The size counts the terminator but the answer does not. Size 11 just holds the 10
        // characters, size 5 cuts the text to "Cust", and size 1 has room for the terminator
        // alone.
        int size;
        int answer;
        std::wstring copied;
    } cases[] = {{64, 10, L"Custom mix"}, {11, 10, L"Custom mix"}, {5, 4, L"Cust"}, {1, 0, L""}};
    for (const Case& c : cases) {
        // One element more than the box is told of, filled with a mark. If the mark at index size
        // is gone, the copy ran over its limit.
        std::vector<wchar_t> buffer(static_cast<size_t>(c.size) + 1, L'#');
        EXPECT_EQ(combo.SendMessage(WM_GETTEXT, static_cast<uintptr_t>(c.size), reinterpret_cast<intptr_t>(buffer.data())),
                  c.answer);
        EXPECT_EQ(std::wstring(buffer.data()), c.copied);
        EXPECT_EQ(buffer[static_cast<size_t>(c.size)], L'#') << "wrote past the buffer";
    }
    wchar_t untouched = L'#';
    // With size 0 there is no room even for a terminator, so nothing may be written.
    EXPECT_EQ(combo.OnGetText(&untouched, 0), 0);
    EXPECT_EQ(untouched, L'#');
}

TEST_F(UiTest, ComboBoxClosedFieldShowsDisplayTextOnlyWithoutOrOnTheLastEntry)
{
    RecordingCombo combo;
    ASSERT_TRUE(combo.Create(kWndVisible, {10, 10, 160, 32}, host.get(), 5));
    // The count with no entry and no display text must be 0; otherwise the frame or the background
    // would pass for text in the next check.
    const int empty = DarkPixels(combo);
    EXPECT_EQ(empty, 0);
    combo.SetDisplayText(L"Mixed");
    EXPECT_GT(DarkPixels(combo), 0);

    combo.drawn.clear();
    // Entry 0 is selected and is not the last one, so the field must draw the entry itself, marked
    // as the edit part, in spite of the display text still set.
    combo.SetItems({L"Brick", L"Stone", L"Wood"}, 0);
    combo.Grab();
    ASSERT_FALSE(combo.drawn.empty());
    EXPECT_EQ(combo.drawn.back().item, 0);
    EXPECT_TRUE(combo.drawn.back().state & ODS_COMBOBOXEDIT);
    // The drop button takes 1 px and three quarters of the height at the right.
    EXPECT_EQ(combo.drawn.back().rect.right, 150 - 1 - 22 * 3 / 4 - 1);

    combo.EnableWindow(false);
    // Items recorded while the box was enabled lack the disabled state and must not be the ones
    // examined.
    combo.drawn.clear();
    combo.Grab();
    ASSERT_FALSE(combo.drawn.empty());
    EXPECT_TRUE(combo.drawn.back().state & ODS_DISABLED);
}

TEST_F(UiTest, ComboBoxWheelNeverChangesTheSelection)
{
    ComboBox combo;
    ASSERT_TRUE(combo.Create(kWndVisible, {10, 10, 160, 32}, host.get(), 5));
    combo.SetItems({L"Brick", L"Stone", L"Wood"}, 1);
    // Entry 1 has a neighbour on either side and the wheel is turned both ways, so a box that
    // followed it would end on another entry.
    input->Wheel(&combo, {20, 10}, -2);
    input->Wheel(&combo, {20, 10}, 3);
    // Delivers anything the wheel may have posted, so that a late command would still be counted
    // below.
    PumpPostedMessages();
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_TRUE(host->commands.empty());
}

TEST_F(UiTest, ComboBoxDroppedListPicksAnEntryAndTellsTheParent)
{
    ComboBox combo;
    ASSERT_TRUE(combo.Create(kWndVisible, {10, 10, 160, 32}, host.get(), 5));
    combo.SetItems({L"Brick", L"Stone", L"Wood"}, 0);
    input->Click(&combo, {20, 10});
    ASSERT_TRUE(combo.GetDroppedState());
    Wnd* list = combo.DroppedList();
    // The list opens flush under the field: its top is the field's client bottom in screen
    // coordinates.
    EXPECT_EQ(list->GetWindowRect().top, combo.ClientToScreen({0, combo.GetClientRect().bottom}).y);
    const int h = combo.GetItemHeight(0);
    // The middle of entry 2: 1 px of list border, two whole entries, then half of the third.
    input->Click(list, {20, 1 + 2 * h + h / 2});
    // The pick is looked at only after the posted messages have run.
    PumpPostedMessages();
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), 2);
    ASSERT_EQ(host->commands.size(), 1u);
    EXPECT_EQ(host->commands[0], 5);

    // A click beside the list closes it without a pick.
    input->Click(&combo, {20, 10});
    ASSERT_TRUE(combo.GetDroppedState());
    // The point is in the list's own coordinates, so negative values lie above it and to its left.
    input->Click(combo.DroppedList(), {-50, -50});
    PumpPostedMessages();
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), 2);
    // Still the one command from the first pick: closing without a choice tells the parent
    // nothing.
    EXPECT_EQ(host->commands.size(), 1u);
}

TEST(ComboBoxPlacement, DroppedListStaysOnItsMonitor)
{
    // A second monitor to the right of the first. Its right edge is 3840, not its width of 1920,
    // so a placement that mixed up the two would fail.
    const Rect monitor{1920, 0, 3840, 1080};
    struct Case
    {
        // The size is kept and only the position changes. In the last case the bottom overflows by
        // 220, which would put the top at -120; it stops at 0 and the list runs past the bottom
        // instead.
        Rect list;
        Rect placed;
    } cases[] = {
        {{2000, 500, 2200, 700}, {2000, 500, 2200, 700}},     // fits: not moved
        {{2000, 1000, 2200, 1200}, {2000, 880, 2200, 1080}},  // up by the bottom overflow
        {{3700, 100, 3900, 300}, {3640, 100, 3840, 300}},     // left by the right overflow
        {{3800, 1050, 3900, 1100}, {3740, 1030, 3840, 1080}}, // both
        {{2000, 100, 2200, 1300}, {2000, 0, 2200, 1200}},     // taller than the monitor: top kept on it
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComboBox::PlaceDropList(c.list, monitor), c.placed);
}

namespace {
// The first column of the closed field with a dark pixel, or -1.
int FirstDarkColumn(ComboBox& combo)
{
    const DrawBitmap picture = combo.Grab();
    // Goes column by column and tests single pixels, so the first hit is the left edge of the ink.
    // The frame and the drop button's side are left out.
    for (int x = 1; x < picture.Width() - picture.Height(); ++x)
        for (int y = 2; y < picture.Height() - 2; ++y)
            if (Stats(picture, {x, y, x + 1, y + 1}).dark)
                return x;
    return -1;
}
} // namespace

TEST_F(UiTest, BitmapComboBoxStartsEveryTextRightOfTheWidestPicture)
{
    DrawBitmap narrow(10, 8), wide(24, 8);
    narrow.Fill(Rgb(255, 0, 255)); // all transparent magenta
    wide.Fill(Rgb(255, 0, 255));
    BitmapComboBox combo;
    // With no picture added yet, the offset is just the small gap.
    EXPECT_EQ(combo.textOffset, BaseUnitsX(2, 4));
    ASSERT_TRUE(combo.Create(kWndVisible, {10, 10, 200, 32}, host.get(), 6));
    combo.AddItem(L"Plain", 1, nullptr);
    combo.AddItem(L"Narrow", 2, &narrow);
    combo.AddItem(L"Wide", 3, &wide);
    // The widest picture sets one offset for the box: a quarter base unit plus 24, although a
    // picture 10 wide was added first.
    EXPECT_EQ(combo.textOffset, BaseUnitX() / 4 + 24);
    EXPECT_EQ(combo.GetEntry(2)->value, 3);
    EXPECT_GE(combo.widestWidth, MeasureTextWidth(UiFont(), L"Wide") + BaseUnitX() / 4 + combo.textOffset);

    combo.SetCurSel(0);
    const int plain = FirstDarkColumn(combo);
    combo.SetCurSel(1);
    const int narrowText = FirstDarkColumn(combo);
    combo.SetCurSel(2);
    const int wideText = FirstDarkColumn(combo);
    // In the closed field an entry without a picture starts at the left edge, not at textOffset.
    EXPECT_GE(plain, 3);
    EXPECT_LE(plain, 5);
    EXPECT_GE(narrowText, combo.textOffset);
    // Both texts start at the same offset, but the ink of N and W need not begin on the same
    // pixel, hence the tolerance of 2.
    EXPECT_LE(std::abs(narrowText - wideText), 2);
}

namespace {

// A program with three font families.
struct ThreeFonts : FakeUiHost
{
    // The text starts with a comma, yet the box must end up with three entries and no blank one in
    // front.
    std::wstring FontListText() override { return L",Arial,Times New Roman,Courier New"; }
};

// A program whose palette has an icon for class 7 only.
struct OneClassIcon : FakeUiHost
{
    std::unique_ptr<DrawBitmap> MakeClassIcon(int classId, Color) override
    {
        // A null answer means there is no icon; the entry is still added and simply keeps none.
        if (classId != 7)
            return nullptr;
        auto icon = std::make_unique<DrawBitmap>(ObjectComboBox::IconSize(), ObjectComboBox::IconSize());
        icon->Fill(Rgb(200, 0, 0));
        return icon;
    }
};

} // namespace

TEST_F(UiTest, FontComboBoxMeasuresThePreviewsOnceAndSelectsByName)
{
    ThreeFonts program;
    ScopedHost<UiHost> guard(program);
    // These two are static and shared by all font boxes, so values left by an earlier box would
    // spoil the counts below.
    FontComboBox::widestPreview = 0;
    FontComboBox::previewMeasures = 0;
    FontComboBox first;
    ASSERT_TRUE(first.Create(kWndVisible, {10, 10, 160, 32}, host.get(), 1));
    EXPECT_EQ(first.GetCount(), 3);
    EXPECT_EQ(first.GetLBText(1), L"Times New Roman");
    EXPECT_EQ(first.GetItemHeight(-1), BaseUnitsY(12, 8));
    EXPECT_EQ(first.GetItemHeight(0), BaseUnitsY(14, 8));
    EXPECT_EQ(FontComboBox::previewMeasures, 3);
    EXPECT_GT(FontComboBox::widestPreview, 0);

    FontComboBox second;
    ASSERT_TRUE(second.Create(kWndVisible, {10, 40, 160, 62}, host.get(), 2));
    // The count stays at 3, one per family: the second box uses the width the first one measured.
    EXPECT_EQ(FontComboBox::previewMeasures, 3);
    EXPECT_EQ(second.GetDroppedWidth(), first.GetDroppedWidth());
    EXPECT_GT(second.GetDroppedWidth(), FontComboBox::widestPreview);

    // The name is matched without regard to case; an unknown or empty name clears the selection.
    second.SelectFont(L"courier new");
    EXPECT_EQ(second.GetCurSel(), 2);
    second.SelectFont(L"Helvetica");
    EXPECT_EQ(second.GetCurSel(), -1);
    // Selects something first. Without it, the -1 left by the unknown name would hide whether the
    // empty name clears anything.
    second.SelectFont(L"Arial");
    second.SelectFont(L"");
    EXPECT_EQ(second.GetCurSel(), -1);
}

TEST_F(UiTest, ObjectComboBoxEntriesAreIconSized)
{
    OneClassIcon program;
    ScopedHost<UiHost> guard(program);
    for (int dpi : {96, 144}) {
        InitUiMetrics(dpi);
        ObjectComboBox combo;
        ASSERT_TRUE(combo.Create(kWndVisible, {10, 10, 200, 70}, host.get(), 3));
        // Owner-drawn with variable heights, and without the string flag that a plain combo box
        // sets.
        EXPECT_EQ(combo.GetStyle() & (CBS_HASSTRINGS | CBS_OWNERDRAWVARIABLE), CBS_OWNERDRAWVARIABLE);
        // Written out for each resolution, as 38 times 1.5 would give 57 and not 58.
        const int expected = dpi == 96 ? 38 : 58;
        EXPECT_EQ(combo.GetItemHeight(-1), expected);
        EXPECT_EQ(combo.GetItemHeight(0), expected);
        EXPECT_EQ(combo.MeasureItem(0), expected);
        combo.AddItem(L"Tree", 7);
        combo.AddItem(L"Note", 9);
        EXPECT_NE(combo.GetEntry(0)->icon, nullptr);
        EXPECT_EQ(combo.GetEntry(1)->icon, nullptr);
        combo.SetCurSel(0);
        const DrawBitmap picture = combo.Grab();
        // The box is 60 high, so this point is at half its height and 4 px into the icon.
        const uint32_t iconPixel = picture.Pixel(ObjectComboBox::margin + 4, 60 / 2);
        EXPECT_EQ((iconPixel >> 16) & 255, 200u);
    }
    // The metrics are shared by the whole program, so the usual resolution is put back for the
    // tests that follow.
    InitUiMetrics(96);
}

TEST_F(UiTest, ComboBoxListColoursFollowTheEnabledStateAndTheListStaysOnScreen)
{
    ComboBox combo;
    ASSERT_TRUE(combo.Create(kWndVisible, {10, 10, 160, 32}, host.get(), 5));
    const Rect monitor = MonitorRectNearest(0, 0);
    ASSERT_FALSE(monitor.IsEmpty());
    Wnd list;
    // A list of 200 by 100, of which only the corner of 50 by 20 lies on the monitor.
    ASSERT_TRUE(list.CreatePopup(&combo, {monitor.right - 50, monitor.bottom - 20, monitor.right + 150, monitor.bottom + 80},
                                 kWndToolTip));
    // Asking for the colours also moves the list: here 150 px left and 80 px up, until it just
    // fits.
    CtlColors colors = combo.OnCtlColorListBox(list);
    EXPECT_EQ(list.GetWindowRect(), (Rect{monitor.right - 200, monitor.bottom - 100, monitor.right, monitor.bottom}));
    EXPECT_EQ(colors.text, UiColors().DlgTextColor);
    EXPECT_EQ(colors.background, UiColors().EditBackColor);
    combo.EnableWindow(false);
    colors = combo.OnCtlColorListBox(list);
    EXPECT_EQ(colors.background, UiColors().BackColor);
}

TEST_F(UiTest, ComboBoxDroppedListInsideAModalDialogTakesTheMouse)
{
    ComboDialog dialog;
    bool dropped = false;
    // DoModal blocks, so the clicks are queued beforehand and run from the dialog's own event
    // loop.
    QTimer::singleShot(0, [&] {
        ClickThroughWindowSystem(dialog.combo, {20, 10});
        dropped = dialog.combo.GetDroppedState();
        if (!dropped)
            return;
        const int h = dialog.combo.GetItemHeight(0);
        // The middle of entry 2. The pick makes the dialog end itself with IDOK, which is the
        // result checked below.
        ClickThroughWindowSystem(*dialog.combo.DroppedList(), {20, 1 + 2 * h + h / 2});
    });
    // A list that ignores the click leaves the dialog open: it is ended here instead.
    QTimer::singleShot(2000, [&] {
        if (dialog.HasWindow() && !dialog.IsEnded())
            dialog.EndDialog(-1);
    });
    EXPECT_EQ(dialog.DoModal(host.get()), IDOK);
    EXPECT_TRUE(dropped);
    EXPECT_EQ(dialog.combo.GetCurSel(), 2);
}

namespace {
// A dialog with a list whose choices change nothing until OK, and an OK button.
class ListDialog : public Dialog
{
public:
    ListDialog() : Dialog(260, 160, L"Type") {}
    ComboBox combo;
    PushButtonBase ok;

protected:
    bool OnInitDialog() override
    {
        combo.Create(kWndVisible, {10, 10, 160, 32}, this, 5);
        combo.SetItems({L"Solid", L"Dash", L"Dot"}, 0);
        ok.Create(this, {10, 100, 90, 124}, IDOK, L"OK");
        return Dialog::OnInitDialog();
    }
};
} // namespace

// Return in a modal dialog is its OK button's, but a list's Return confirms the list's choice:
// the list dropped, a Down and a Return leave the dialog open on the entry chosen.
TEST_F(UiTest, ReturnInAListConfirmsTheChoiceAndKeepsTheDialog)
{
    ListDialog dialog;
    bool stayed = false;
    QTimer::singleShot(0, [&] {
        ClickThroughWindowSystem(dialog.combo, {20, 10});
        QWidget* top = dialog.combo.Widget()->window();
        // The keys go to the dialog's top-level window, not to the list, so the test also covers
        // how they find their way to the open list.
        QTest::keyClick(top->windowHandle(), Qt::Key_Down);
        QTest::keyClick(top->windowHandle(), Qt::Key_Return);
        // Noted before the next line ends the dialog; afterwards it would be false in any case.
        stayed = dialog.HasWindow() && !dialog.IsEnded();
        // Ends with IDCANCEL so that the result differs from the IDOK that a Return reaching the
        // OK button would give.
        dialog.EndDialog(IDCANCEL);
    });
    QTimer::singleShot(2000, [&] {
        if (dialog.HasWindow() && !dialog.IsEnded())
            dialog.EndDialog(-1);
    });
    EXPECT_EQ(dialog.DoModal(host.get()), IDCANCEL);
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(dialog.combo.GetDroppedState());
    // Down moved from entry 0 to entry 1, and Return kept that choice.
    EXPECT_EQ(dialog.combo.GetCurSel(), 1);
}
