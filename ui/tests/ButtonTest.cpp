// Owner-drawn buttons and check boxes: their faces, and the clicks scripted input makes.
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/Groupbox.h"
#include "ui/PickColor.h"
#include "ui/RadioButton.h"
#include "ui/Static.h"
#include "ui/Toggle.h"
#include "ui/tests/UiTestHost.h"

#include "platform/window/Dialog.h"

TEST_F(UiTest, ButtonPostsOneCommandOnlyWhenReleasedInside)
{
    Button button;
    ASSERT_TRUE(button.Create(host.get(), {10, 10, 90, 33}, 42, L"Apply"));
    const Point inside{40, 11}, outside{200, 200};

    // Press, drag out, release outside: nothing.
    input->MoveTo(&button, inside);
    input->Press(&button, inside);
    input->MoveTo(&button, outside);
    EXPECT_FALSE(button.hot);
    EXPECT_TRUE(button.pressed);
    input->Release(&button, outside);
    PumpPostedMessages();
    EXPECT_TRUE(host->commands.empty());
    EXPECT_EQ(Wnd::GetCapture(), nullptr);

    // Press, drag out, back in, release: one command.
    input->MoveTo(&button, inside);
    input->Press(&button, inside);
    input->MoveTo(&button, outside);
    input->MoveTo(&button, inside);
    EXPECT_TRUE(button.hot);
    input->Release(&button, inside);
    PumpPostedMessages();
    ASSERT_EQ(host->commands.size(), 1u);
    EXPECT_EQ(host->commands[0], 42);

    // Moving away ends the hover and lets the capture go.
    input->MoveTo(&button, outside);
    EXPECT_FALSE(button.captured);
    EXPECT_EQ(Wnd::GetCapture(), nullptr);
}

TEST_F(UiTest, ButtonFacesDifferByState)
{
    Button button;
    ASSERT_TRUE(button.Create(host.get(), {10, 10, 110, 33}, 1, L"Apply"));
    const DrawBitmap normal = button.Grab();
    input->MoveTo(&button, {50, 11});
    const DrawBitmap hot = button.Grab();
    input->Press(&button, {50, 11});
    const DrawBitmap pressed = button.Grab();
    input->Release(&button, {50, 11});
    input->MoveTo(&button, {300, 300});
    button.EnableWindow(false);
    const DrawBitmap disabled = button.Grab();

    ASSERT_EQ(normal.Width(), 100);
    const Rect face{4, 3, 96, 20};
    const PixelStats n = Stats(normal, face), h = Stats(hot, face), p = Stats(pressed, face),
                     d = Stats(disabled, face);
    // The caption: dark text on a light face; none of it dark when disabled.
    EXPECT_GT(n.dark, 15);
    EXPECT_EQ(d.dark, 0);
    // The hot face is warmer, the pressed one darker than the normal one.
    EXPECT_NE(h.meanLuma, n.meanLuma);
    EXPECT_LT(p.meanLuma, n.meanLuma);
    // The face's rounded corner lets the background through.
    const uint32_t corner = normal.Pixel(0, 0);
    EXPECT_NEAR(static_cast<int>((corner >> 16) & 255), RedOf(UiColors().BackColor), 2);
    EXPECT_NEAR(static_cast<int>(corner & 255), BlueOf(UiColors().BackColor), 2);
}

TEST_F(UiTest, CheckboxStatesAndClicks)
{
    Checkbox boxes[3];
    DrawBitmap pictures[3];
    for (int state = 0; state < 3; ++state) {
        ASSERT_TRUE(boxes[state].Create(host.get(), {10, 10 + 30 * state, 150, 30 + 30 * state},
                                        10 + state, L""));
        boxes[state].state = state;
        pictures[state] = boxes[state].Grab();
    }
    // Inside the 13-pixel box: the tick marks some pixels, the indeterminate square many, a
    // clear box none.
    const Rect mark = MarkSquare(boxes[0].GetClientRect()).Deflated(2, 2);
    const int ticked = Stats(pictures[0], mark).dark;
    const int clear = Stats(pictures[1], mark).dark;
    const int mixed = Stats(pictures[2], mark).dark;
    EXPECT_GT(ticked, 8);
    EXPECT_EQ(clear, 0);
    EXPECT_GT(mixed, ticked);

    // A click turns a clear box ticked, a ticked one clear, an indeterminate one clear.
    const int expected[3] = {1, 0, 1};
    for (int state = 0; state < 3; ++state) {
        input->Click(&boxes[state], {5, 10});
        EXPECT_EQ(boxes[state].state, expected[state]) << state;
    }
    PumpPostedMessages();
    EXPECT_EQ(host->commands, (std::vector<int>{10, 11, 12}));

    // In a dialog's data exchange a check box is a flag.
    Dialog dialog(200, 100, L"Options");
    ASSERT_TRUE(dialog.CreateModeless(host.get()));
    Checkbox option;
    ASSERT_TRUE(option.Create(&dialog, {10, 10, 150, 30}, 77, L"Option"));
    DataExchange dx;
    dx.dialog = &dialog;
    bool flag = true;
    Checkbox::Exchange(dx, 77, flag);
    EXPECT_EQ(option.state, 0);
    option.state = 2;
    dx.saveAndValidate = true;
    Checkbox::Exchange(dx, 77, flag);
    EXPECT_FALSE(flag);
}

TEST_F(UiTest, ToggleAndRadioGroups)
{
    Toggle fixed(false, true);
    ASSERT_TRUE(fixed.Create(host.get(), {10, 10, 60, 33}, 5, L"On"));
    input->MoveTo(&fixed, {5, 5});
    input->Press(&fixed, {5, 5});
    input->Release(&fixed, {5, 5});
    EXPECT_TRUE(fixed.checked);
    host->Wnd::SetFocus();
    input->Press(&fixed, {5, 5}); // checked and not uncheckable: ignored, but it takes the keys
    input->Release(&fixed, {5, 5});
    PumpPostedMessages();
    EXPECT_TRUE(fixed.checked);
    EXPECT_EQ(host->commands, (std::vector<int>{5}));
    EXPECT_EQ(Wnd::GetFocus(), &fixed);

    RadioButton radios[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(
            radios[i].Create(host.get(), {10, 50 + 25 * i, 120, 70 + 25 * i}, 20 + i, L"Choice"));
    radios[0].groupStart = true;
    input->Click(&radios[2], {5, 10});
    EXPECT_EQ(radios[2].state, 0);
    EXPECT_EQ(radios[0].state, 1);
    DataExchange dx;
    dx.saveAndValidate = true;
    int value = -1;
    RadioButton::ExchangeGroup(&radios[0], dx, 20, value);
    EXPECT_EQ(value, 2);
    radios[2].state = 1; // none selected: saving stores 0
    RadioButton::ExchangeGroup(&radios[0], dx, 20, value);
    EXPECT_EQ(value, 0);

    radios[1].SelectInGroup(false);
    EXPECT_EQ(radios[0].state + radios[1].state * 10 + radios[2].state * 100, 101);
    radios[1].SelectInGroup(true); // clear all
    EXPECT_EQ(radios[0].state + radios[1].state * 10 + radios[2].state * 100, 111);
}

TEST_F(UiTest, ARadioGroupExchangedBeforeItsButtonsExistIsFoundOnceTheyDo)
{
    // A page's first data exchange runs before it makes its buttons: nothing is exchanged then,
    // and the value given at the start selects its button once they are made.
    RadioButton radios[3];
    DataExchange dx;
    int value = 1;
    RadioButton::ExchangeGroup(&radios[0], dx, 30, value);
    EXPECT_EQ(value, 1);
    for (int i = 0; i < 3; ++i) {
        radios[i].groupStart = i == 0;
        ASSERT_TRUE(
            radios[i].Create(host.get(), {10, 50 + 25 * i, 120, 70 + 25 * i}, 30 + i, L"Size"));
    }
    RadioButton::ExchangeGroup(&radios[0], dx, 30, value);
    EXPECT_EQ(radios[0].state * 100 + radios[1].state * 10 + radios[2].state, 101);
    dx.saveAndValidate = true;
    value = -1;
    RadioButton::ExchangeGroup(&radios[0], dx, 30, value);
    EXPECT_EQ(value, 1);
}

TEST_F(UiTest, TransparentStaticShowsItsParent)
{
    Static back, label;
    ASSERT_TRUE(back.Create(host.get(), {0, 0, 100, 40}, 1, L""));
    back.backColor = Rgb(0, 0, 200);
    back.SetWindowText(L" ");
    ASSERT_TRUE(label.Create(&back, {10, 10, 90, 30}, 2, L"Label"));
    label.transparent = true;
    const DrawBitmap picture = back.Grab();
    EXPECT_EQ(picture.Pixel(12, 12) & 0xFFFFFF, 0x0000C8u); // blue through the label
    int text = 0;                                           // the label's dark text over the blue
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 90; ++x)
            text += (picture.Pixel(x, y) & 0xFF) < 100;
    EXPECT_GT(text, 10);
}

TEST_F(UiTest, StaticFillsBackgroundWhenEmpty)
{
    Static label;
    ASSERT_TRUE(label.Create(host.get(), {0, 0, 80, 20}, 1, L""));
    label.backColor = Rgb(200, 0, 0);
    const DrawBitmap empty = label.Grab();
    EXPECT_EQ(Stats(empty).coloured, 0);
    EXPECT_LT(
        std::abs(static_cast<int>((empty.Pixel(40, 10) >> 16) & 255) - RedOf(UiColors().BackColor)),
        2);
    label.SetWindowText(L"Text");
    const DrawBitmap filled = label.Grab();
    EXPECT_GT((filled.Pixel(70, 2) >> 16) & 255, 190u);
}

TEST_F(UiTest, PickColorTakesAPixelOrEndsOnItself)
{
    Static swatch;
    ASSERT_TRUE(swatch.Create(host.get(), {200, 10, 260, 40}, 3, L"x"));
    swatch.backColor = Rgb(10, 200, 30);
    swatch.textColor = Rgb(10, 200, 30);
    PickColor picker;
    ASSERT_TRUE(picker.Create(host.get(), {10, 10, 40, 33}, 8, L""));

    input->MoveTo(&picker, {5, 5});
    input->Press(&picker, {5, 5});
    input->Release(&picker, {5, 5});
    ASSERT_TRUE(picker.picking);
    EXPECT_EQ(Wnd::GetCapture(), &picker);
    input->Press(&swatch, {30, 2});
    input->Release(&swatch, {30, 2});
    EXPECT_FALSE(picker.picking);
    EXPECT_FALSE(picker.checked);
    EXPECT_EQ(picker.color, Rgb(10, 200, 30));
    PumpPostedMessages();
    EXPECT_EQ(host->commands, (std::vector<int>{8}));

    // Picking again and clicking the toggle itself: no command, the colour kept.
    input->Press(&picker, {5, 5});
    input->Release(&picker, {5, 5});
    ASSERT_TRUE(picker.picking);
    input->Press(&picker, {5, 5});
    PumpPostedMessages();
    EXPECT_FALSE(picker.picking);
    EXPECT_EQ(host->commands.size(), 1u);
    EXPECT_EQ(picker.color, Rgb(10, 200, 30));

    // Cancelled from outside: unchecked, no command; losing the mouse ends picking too.
    input->Press(&picker, {5, 5});
    input->Release(&picker, {5, 5});
    ASSERT_TRUE(picker.IsPicking());
    picker.CancelPicking();
    PumpPostedMessages();
    EXPECT_FALSE(picker.picking);
    EXPECT_FALSE(picker.checked);
    EXPECT_EQ(Wnd::GetCapture(), nullptr);
    EXPECT_EQ(host->commands.size(), 1u);
    picker.picking = true; // as if the capture went without a notice
    EXPECT_FALSE(picker.IsPicking());
    EXPECT_FALSE(picker.picking);
}

TEST_F(UiTest, GroupboxIsItsOutlineAndCaption)
{
    Button inside;
    ASSERT_TRUE(inside.Create(host.get(), {30, 40, 100, 63}, 1, L"Inside"));
    Groupbox group;
    ASSERT_TRUE(group.Create(host.get(), {10, 10, 200, 120}, 2, L"Group"));
    ASSERT_EQ(group.frameRegion.size(), 5u);
    const Rect caption = group.frameRegion.back();
    EXPECT_EQ(caption.top, 0);
    EXPECT_GT(caption.Width(), MeasureTextWidth(UiFont(), L"Group"));
    // The group lies below its siblings: the point over the button inside finds the button.
    EXPECT_EQ(Wnd::FromScreenPoint(inside.ClientToScreen({5, 5})), &inside);
    const DrawBitmap picture = group.Grab();
    const int top = BaseUnitY() / 2;
    EXPECT_LT(Stats(picture, {caption.right + 2, top, 180, top + 1}).meanLuma,
              Stats(picture, {caption.right + 2, top + 5, 180, top + 6}).meanLuma - 20);
    EXPECT_GT(Stats(picture, caption).dark, 10);
}
