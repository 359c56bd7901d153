// The toolbar over an icon strip rendered from the SVG icons, its press and hover states, and
// the rich tooltips from the tooltip table.
#include "ui/Toolbar.h"
#include "ui/SmallIconStrip.h"
#include "ui/ToolbarIcons.h"
#include "ui/ToolTip.h"
#include "ui/TooltipTable.h"
#include "ui/UiIconStrips.h"
#include "ui/UiMetrics.h"
#include "ui/tests/UiTestHost.h"

#include "core/Caption.h"
#include "core/StringTable.h"
#include "core/tests/LogCapture.h"
#include "platform/draw/DrawContext.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/MessageBox.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <utility>

namespace {

// A four-look frame like the main frame's: rounded, lighter when hovered, darker when pressed.
DrawBitmap MakeFrame()
{
    DrawBitmap frame(12, 4 * 40);
    const Color looks[4] = {Rgb(235, 236, 240), Rgb(255, 244, 200), Rgb(190, 196, 210), Rgb(225, 225, 228)};
    DrawContext dc(frame);
    for (int r = 0; r < 4; ++r) {
        dc.FillRect({0, r * 40, 12, r * 40 + 40}, looks[r]);
        dc.FrameRect({0, r * 40, 12, r * 40 + 40}, Rgb(150, 152, 160));
    }
    return frame;
}

class ToolbarTest : public UiFolderTest
{
protected:
    void SetUp() override
    {
        UiFolderTest::SetUp();
        StringTable::LoadProgram("designer");
    }
};

} // namespace

TEST_F(ToolbarTest, IconStripIsBuiltUnderItsCacheName)
{
    const std::wstring path = ToolbarIconStripPath(GetThemeSuffix(), ScalePx(32), CustomFolder());
    EXPECT_NE(path.find(L"temp\\ui_icon_strip_102_32.png"), std::wstring::npos);
    DrawBitmap strip;
    ASSERT_TRUE(strip.Load(NativePath(ResolvePath(path)).string()));
    EXPECT_EQ(strip.Width(), 148 * 32);
    EXPECT_EQ(strip.Height(), 32);
    // Every icon of the table drew something; the six cells without an entry stay empty.
    int count = 0;
    const ToolbarIconEntry* table = ToolbarIconTable(&count);
    std::vector<bool> used(148);
    for (int i = 0; i < count; ++i) {
        used[static_cast<size_t>(table[i].index)] = true;
        int opaque = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                opaque += (strip.Pixel(table[i].index * 32 + x, y) >> 24) > 128;
        EXPECT_GT(opaque, 20) << table[i].index;
    }
    for (int empty : {25, 121, 122, 124, 125, 136}) {
        EXPECT_FALSE(used[static_cast<size_t>(empty)]);
        EXPECT_EQ(strip.Pixel(empty * 32 + 16, 16) >> 24, 0u);
    }
    // At 144 DPI with the dark theme the name carries both.
    InitUiMetrics(144);
    LoadUiTheme(2, false);
    const std::wstring dark = ToolbarIconStripPath(GetThemeSuffix(), ScalePx(32), CustomFolder());
    EXPECT_NE(dark.find(L"ui_icon_strip_dark_102_48.png"), std::wstring::npos);
    InitUiMetrics(96);
}

// The icon table as the toolbars' strip is described: 149 entries over the cells 0 to 147, seven
// of them an entry once more with the same index and name, six cells without one, and each
// index's file name as listed.
TEST(ToolbarIconTable, HoldsEachCellsFileAndSevenRepeats)
{
    const std::wstring listed =
        L"0 undo 1 redo 2 orbit 3 select 4 rotate 5 cut 6 copy 7 paste 8 bringtofront 9 sendtoback 10 zoom "
        L"11 zoomextents 12 pan 13 scale 14 picture 15 roamviewcamera 16 building 17 door 18 window "
        L"19 deckstairs 20 fence 21 accessory 22 rock 23 edging 24 path 26 retwall 27 deck 28 region 29 pond "
        L"30 light 31 heightmap 32 heightgrid 33 lotboundary 34 terrain 35 slope 36 3ddimension "
        L"37 3ddimension_dark 38 rockborder 39 plant 40 stream 41 waterfall 42 fountain 43 jumpingjet "
        L"44 3dtext 45 buildinglight 46 overlay 47 areagrader 48 pathgrader 49 fencegate 50 column 51 hedge "
        L"52 sprinklerline 53 sprinklerhead 54 grid 55 patio 56 patiostairs 57 line 58 curve 59 arc "
        L"60 ellipse 61 rectangle 62 roundedrectangle 63 pie 64 shape 65 symbol 66 cadtext 67 label 68 open "
        L"69 save 70 printplanview 71 addshapes 72 subtractshapes 73 intersectshapes 74 lineardimension "
        L"75 pool 76 plantlegend 77 pooldecking 78 poolstairs 79 poolseat 80 poolwall 81 embeddedobject "
        L"82 3dlabel 83 poollight 84 poolaccessory 85 radialdimension 86 circle 87 plant 88 region "
        L"89 accessory 90 light 91 photomask 92 cadtext 93 photonight 94 snap 95 photopicwiz 96 zoomrect "
        L"97 contourline 98 plantlabel 99 box 100 sidewalk 101 cylinder 102 exclusion 103 ramp 104 part "
        L"105 plantfill 106 plantrow 107 offset 108 lathe 109 converttocustom 110 mirror 111 curbramp "
        L"112 road 113 roadstripe 114 roaddecal 115 curb 116 streetlight 117 roadaccessory 118 guardrail "
        L"119 panelfence 120 panelfencegate 123 quillicon 126 sodwickicon 127 accentstrip 128 accentshape "
        L"129 addsolidmodels 130 substractsolidmodels 131 intersectsolidmodels 132 clipmodel 133 loft "
        L"134 character 135 railing 137 snapsettings 138 poolwater 139 heightpainter 140 stoneedging "
        L"141 striplight 142 stringlight 143 viewheight 144 animobj 145 watercurtain 146 qlegend 147 arrows";
    std::map<int, std::wstring> named;
    std::wistringstream words(listed);
    for (int index; words >> index;)
        words >> named[index];
    ASSERT_EQ(named.size(), 142u);

    int count = 0;
    const ToolbarIconEntry* table = ToolbarIconTable(&count);
    EXPECT_EQ(count, 149);
    std::map<std::pair<int, std::wstring>, int> seen;
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(named.count(table[i].index), 1u) << table[i].index;
        EXPECT_EQ(named[table[i].index], table[i].name) << table[i].index;
        ++seen[{table[i].index, table[i].name}];
    }
    EXPECT_EQ(seen.size(), 142u);
    int repeated = 0;
    for (const auto& [entry, times] : seen) {
        EXPECT_LE(times, 2) << entry.first;
        repeated += times == 2;
    }
    EXPECT_EQ(repeated, 7);
    for (int empty : {25, 121, 122, 124, 125, 136})
        EXPECT_EQ(named.count(empty), 0u);
}

// A strip that cannot be saved answers false and says so with its path, whichever strip it is.
TEST_F(ToolbarTest, AStripBuiltIntoAMissingFolderAnswersFalseAndSaysSo)
{
    const std::filesystem::path missing = folder / "no such folder" / "strip.png";
    for (int strip = 0; strip < 2; ++strip) {
        LogCapture log;
        const bool built = strip == 0 ? BuildIconStrip(missing.string(), 32) : SmallIconStrip::BuildIconStrip(missing.string());
        EXPECT_FALSE(built) << strip;
        EXPECT_TRUE(LogContains("Error writing " + missing.string())) << strip;
        EXPECT_FALSE(std::filesystem::exists(missing.parent_path())) << strip;
    }
}

TEST_F(ToolbarTest, ButtonsPressHoverAndDisable)
{
    DrawBitmap strip;
    ASSERT_TRUE(strip.Load(NativePath(ResolvePath(ToolbarIconStripPath(L"", 32, CustomFolder()))).string()));
    const DrawBitmap disabled = MakeDisabledStrip(strip);
    const DrawBitmap frame = MakeFrame();
    // Undo, Redo, a separator, then Move and Delete sharing one place.
    const std::vector<ToolbarEntry> entries = {
        {57643, 0, false}, {57644, 1, false}, {0, -1, false}, {1701, 3, true}, {1004, 5, false}};
    Toolbar bar(host.get(), 900, entries, frame, nullptr, strip, nullptr, disabled, false, false);
    bar.MoveWindow({0, 0, 300, 44});
    bar.ShowWindow(true);
    const auto& buttons = bar.Buttons();
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_EQ(buttons[0]->rect, (Rect{4, 2, 44, 42}));
    EXPECT_EQ(buttons[2]->command, -1);
    EXPECT_EQ(buttons[3]->rect, buttons[4]->rect);
    bar.ShowButton(1701, false);
    EXPECT_EQ(bar.HitTest(buttons[4]->rect.CenterPoint()), 4);

    const DrawBitmap picture = bar.Grab();
    // Each icon drew its ink over the frame.
    for (int i : {0, 1, 4})
        EXPECT_GT(Stats(picture, buttons[static_cast<size_t>(i)]->rect.Deflated(6, 6)).dark, 20) << i;

    // Hover shows look 1; a press posts at once; out and back in toggles the pressed look;
    // releasing outside posts nothing more.
    const Point undo = buttons[0]->rect.CenterPoint();
    input->MoveTo(&bar, undo);
    EXPECT_EQ(bar.LookOf(0), 1);
    input->Press(&bar, undo);
    PumpPostedMessages();
    EXPECT_EQ(host->commands, (std::vector<int>{57643}));
    EXPECT_EQ(bar.LookOf(0), 2);
    input->MoveTo(&bar, {250, 20});
    EXPECT_EQ(bar.LookOf(0), 0);
    input->MoveTo(&bar, undo);
    EXPECT_EQ(bar.LookOf(0), 2);
    input->MoveTo(&bar, {250, 20});
    input->Release(&bar, {250, 20});
    PumpPostedMessages();
    EXPECT_EQ(host->commands.size(), 1u);

    // Disabled: look 3, presses ignored, no hover.
    bar.SetButtonState(57644, -1);
    const Point redo = buttons[1]->rect.CenterPoint();
    input->MoveTo(&bar, redo);
    EXPECT_EQ(bar.LookOf(1), 3);
    EXPECT_EQ(bar.HoverIndex(), -1);
    input->Press(&bar, redo);
    input->Release(&bar, redo);
    PumpPostedMessages();
    EXPECT_EQ(host->commands.size(), 1u);
    // In the background no hover shows.
    input->SetAppActive(false);
    input->MoveTo(&bar, undo);
    EXPECT_EQ(bar.HoverIndex(), -1);

    // A command the bar does not hold changes nothing; clearing brings every button back.
    bar.SetButtonState(1004, 1);
    bar.SetButtonState(4242, 1);
    EXPECT_EQ(bar.LookOf(4), 2);
    bar.ResetButtonStates();
    for (const auto& b : buttons)
        EXPECT_EQ(b->state, 0) << b->command;
    EXPECT_EQ(bar.LookOf(1), 0);
}

TEST_F(ToolbarTest, CaptionsKeepThreeWordsOnTwoLines)
{
    EXPECT_EQ(Toolbar::CaptionOf(1716), L"View\nHeight");
    EXPECT_EQ(Toolbar::CaptionOf(10435), L"Pause/Resume\nAnimation");
    EXPECT_EQ(Toolbar::CaptionFromMenuText(L"Convert to Custom Model"), L"Convert to\nCustom");
    EXPECT_EQ(Toolbar::CaptionFromMenuText(L""), L"");
    EXPECT_EQ(Toolbar::CaptionOf(1013), L"Environment\nSettings");
    EXPECT_EQ(Toolbar::CaptionOf(57643), L"Undo");
}

// A caption keeps the two lines its menu text gives: "Print Plan" over "View", the button as
// wide as "Print Plan" and its padding, never broken again into three lines that the face
// cannot hold.
TEST_F(ToolbarTest, ACaptionLineWiderThanTheButtonWidensIt)
{
    DrawBitmap strip;
    ASSERT_TRUE(strip.Load(NativePath(ResolvePath(ToolbarIconStripPath(L"", 32, CustomFolder()))).string()));
    const DrawBitmap disabled = MakeDisabledStrip(strip);
    // A frame tall enough for the icon and two caption lines.
    DrawBitmap frame(12, 4 * 76);
    frame.Fill(Rgb(235, 236, 240));
    const std::vector<ToolbarEntry> entries = {{57643, 0, false}, {1043, 70, false}};
    Toolbar bar(host.get(), 900, entries, frame, nullptr, strip, nullptr, disabled, false, true);
    bar.MoveWindow({0, 0, 300, 80});
    bar.ShowWindow(true);
    ASSERT_EQ(bar.Buttons().size(), 2u);
    const Rect print = bar.Buttons()[1]->rect;

    DrawBitmap scratch(1, 1);
    DrawContext dc(scratch);
    DrawFont font = UiFont();
    font.pixelHeight = ScalePx(12);
    dc.SetFont(font);
    const Point line = dc.TextExtent(L"Print Plan");
    EXPECT_EQ(print.Width(), std::max(ScalePx(44), line.x + 2 * ScalePx(4)));
    // "Undo" stays at the narrowest captioned width.
    EXPECT_EQ(bar.Buttons()[0]->rect.Width(), ScalePx(44));

    // The caption's ink under the icon: as wide as its first line, two lines high.
    const DrawBitmap picture = bar.Grab();
    int left = print.right, right = print.left, top = print.bottom, bottom = print.top;
    for (int y = print.top + 32 + ScalePx(8); y < print.bottom; ++y)
        for (int x = print.left; x < print.right; ++x) {
            const uint32_t c = picture.Pixel(x, y);
            if ((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF) < 3 * 160) {
                left = std::min(left, x), right = std::max(right, x + 1);
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
            }
        }
    EXPECT_GE(right - left, line.x - 4);
    EXPECT_LE(bottom - top, 2 * line.y);
    EXPECT_GT(bottom - top, line.y);
}

TEST_F(ToolbarTest, TooltipTableEntries)
{
    const TooltipEntry* undo = FindTooltip(57643);
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->title, L"Undo (Ctrl+Z)");
    EXPECT_EQ(undo->body, L"Undo your last action or selection.");
    EXPECT_EQ(undo->helpTopic, 630);
    const TooltipEntry* bevel = FindTooltip(1711);
    ASSERT_NE(bevel, nullptr);
    EXPECT_EQ(bevel->title, L"Bevel Corners (H)");
    EXPECT_EQ(bevel->body, L" Bevel corners of the selected points.");
    EXPECT_EQ(FindTooltip(1004)->title, L"Delete");
    EXPECT_EQ(FindTooltip(10371)->body, L"Change graphics settings.");
    EXPECT_EQ(&TooltipTable(), &TooltipTable());
    EXPECT_EQ(TooltipTable().size(), 168u);
    EXPECT_EQ(MakeTooltipEntry(1, 0, L"A", L"(x").title, L"A"); // no closing parenthesis
}

TEST_F(ToolbarTest, EveryTooltipHasATitleAndABody)
{
    // A missing text would leave a button without its tip ("ToolTip text is missing").
    std::map<int, TooltipEntry> table;
    BuildTooltipTable(table);
    for (const auto& [command, entry] : table) {
        EXPECT_FALSE(entry.title.empty()) << command;
        EXPECT_FALSE(entry.body.empty()) << command;
        // The title is the command's menu text, never the help bar's prompt of its tool.
        EXPECT_EQ(entry.title.find(L"$BAR"), std::wstring::npos) << command;
    }
    EXPECT_EQ(FindTooltip(1716)->title, L"View Height (+ and - keys)");
    EXPECT_EQ(FindTooltip(57603)->body,
              L"Save the design to a disk file.\nFiles are backed up automatically when the <b>Auto Backup </b>feature is "
              L"enabled.");
}

// A tool's command string holds its menu text (also the undo name of what it adds), its
// tooltip and, third, the prompt of the help bar while the tool is current.
TEST_F(ToolbarTest, ToolCommandsHoldTheirNameFirstAndTheirPromptThird)
{
    const struct
    {
        int command;
        const wchar_t *menu, *prompt;
    } tools[] = {
        {1513, L"Hedge",
         L"Add Hedge $BAR $LCLICK to draw hedge $BAR $RCLICK when done $BAR $BACK to undo last point $BAR hold $SHIFT "
         L"for 45° constraint $BAR $F1"},
        {1533, L"Slope", L"Add Slope $BAR $LCLICK to set slope start point and direction $BAR $F1"},
        {1564, L"Plant Fill",
         L"Add Plant Fill $BAR $LCLICK to draw plant fill region $BAR $RCLICK when done $BAR $BACK to undo last point "
         L"$BAR hold $SHIFT for 45° constraint $BAR $F1"},
        {1565, L"Plant Row",
         L"Add Plant Row $BAR $LCLICK to draw path $BAR $RCLICK when done $BAR $BACK to undo last point $BAR hold "
         L"$SHIFT for 45° constraint $BAR $F1"},
        {1518, L"Lot Boundary",
         L"Add Lot Boundary $BAR $LCLICK to draw lot boundary $BAR $RCLICK when done $BAR $BACK to undo last point $BAR "
         L"hold $SHIFT for 45° constraint $BAR $ENTER for keyboard entry (after first point) $BAR $F1"},
        {1566, L"Contour Line", L"Add Contour Line $BAR $LCLICK to draw a contour $BAR $RCLICK when done $BAR $F1"},
        {1606, L"Height Painter",
         L"Add Height Painter $BAR $LCLICK to set corner points $BAR hold $SHIFT to constrain to a square $BAR $F1"},
        {1813, L"Resize Overlay",
         L"Resize Overlay using the known distance between two points $BAR $LCLICK to add points $BAR $F1"},
    };
    for (const auto& t : tools) {
        SCOPED_TRACE(t.command);
        EXPECT_EQ(GetCommandText(0, uint32_t(t.command)), t.menu);
        EXPECT_EQ(GetCommandText(2, uint32_t(t.command)), t.prompt);
    }
    EXPECT_EQ(FindTooltip(1513)->title, L"Hedge");
}

TEST_F(ToolbarTest, RichTooltipShowsTitleBodyAndFooter)
{
    ToolTip tip(host.get());
    tip.AddToolByCommand(57643, host.get(), false); // help topic 630: footer link
    tip.AddToolByCommand(1045, host.get(), false);  // no help topic
    tip.AddToolByCommand(999999, host.get(), false); // not in the table: nothing registered
    ASSERT_EQ(tip.Tools().size(), 2u);
    EXPECT_EQ(tip.Tools()[0].textColor, Rgb(74, 74, 74));
    EXPECT_EQ(tip.Tools()[1].textColor, Rgb(0, 0, 0));
    EXPECT_TRUE(tip.Tools()[1].footer.empty());
    EXPECT_EQ(ToolTip::TipWidth(), 212);

    // Resting on the tool shows the tip after the delay.
    tip.RemoveTool(host.get());
    tip.AddToolByCommand(57643, host.get(), false);
    WndMessage move{WndMessage::Kind::MouseMove, host.get(), {50, 50}, 0, 0};
    // A pointer that left the tool while the delay ran, for a window that relays nothing to the
    // tip, gets no tip where it went.
    input->MoveTo(host.get(), {50, 50});
    tip.RelayEvent(move);
    input->MoveTo(host.get(), {-60, -60});
    AdvanceClock(ToolTip::kShowDelayMs);
    EXPECT_EQ(tip.Shown(), nullptr);
    input->MoveTo(host.get(), {50, 50});
    tip.RelayEvent(move);
    EXPECT_EQ(tip.Shown(), nullptr);
    AdvanceClock(ToolTip::kShowDelayMs);
    ASSERT_NE(tip.Shown(), nullptr);
    const DrawBitmap withFooter = tip.Grab();
    EXPECT_EQ(withFooter.Width(), 212);
    EXPECT_GT(Stats(withFooter, {0, 0, 212, 20}).dark, 30);        // the bold title
    EXPECT_GT(Stats(withFooter).coloured, 30);                      // the blue help mark and link
    const int footerHeight = withFooter.Height();

    tip.RemoveTool(host.get());
    tip.AddToolByCommand(1045, host.get(), false);
    tip.Show(host.get(), {150, 150});
    EXPECT_EQ(tip.GetWindowText(), L"Print Plan View (Ctrl+P): Print the Top-Down View.");
    const DrawBitmap plain = tip.Grab();
    EXPECT_EQ(Stats(plain).coloured, 0);
    EXPECT_LT(plain.Height(), footerHeight);
    // The window's name is the text shown, without the body's markup.
    tip.RemoveTool(host.get());
    tip.AddToolByCommand(57603, host.get(), false);
    tip.Show(host.get(), {150, 150});
    const std::wstring named = tip.GetWindowText();
    EXPECT_NE(named.find(L"when the Auto Backup feature is enabled."), std::wstring::npos) << named;
    EXPECT_EQ(named.find(L'<'), std::wstring::npos) << named;

    // A click on the footer link sends the help topic to the owner.
    tip.RemoveTool(host.get());
    tip.AddToolByCommand(57643, host.get(), false);
    tip.Show(host.get(), {150, 150});
    input->Click(&tip, {30, tip.GetClientRect().bottom - 12});
    PumpPostedMessages();
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(host->messages[0].first, ToolTip::kHelpLinkMessage);
    EXPECT_EQ(host->messages[0].second, 630);

    InitUiMetrics(144);
    EXPECT_EQ(ToolTip::TipWidth(), 318);
    InitUiMetrics(96);
}

// A button's command may open a modal dialog before the button is released: the dialog takes
// the mouse from the bar (whose release then never comes), the bar shows the button unpressed,
// and the next press on the bar is a press of its own.
TEST_F(ToolbarTest, AModalDialogOpenedByAPressTakesTheMouseFromTheBar)
{
    DrawBitmap strip;
    ASSERT_TRUE(strip.Load(NativePath(ResolvePath(ToolbarIconStripPath(L"", 32, CustomFolder()))).string()));
    const std::vector<ToolbarEntry> entries = {{57643, 0, false}, {57644, 1, false}};
    Toolbar bar(host.get(), 900, entries, MakeFrame(), nullptr, strip, nullptr, MakeDisabledStrip(strip), false,
                false);
    bar.MoveWindow({0, 0, 300, 44});
    bar.ShowWindow(true);
    const Point undo = bar.Buttons()[0]->rect.CenterPoint(), redo = bar.Buttons()[1]->rect.CenterPoint();
    input->MoveTo(&bar, undo);
    input->Press(&bar, undo);
    PumpPostedMessages();
    ASSERT_EQ(host->commands, (std::vector<int>{57643}));
    ASSERT_EQ(Wnd::GetCapture(), &bar);

    // The command's dialog: nothing holds the mouse while it shows.
    Wnd* heldInDialog = &bar;
    SetModalHook([&](Dialog& d) {
        heldInDialog = Wnd::GetCapture();
        d.EndDialog(IDCANCEL);
    });
    Dialog dialog(200, 100, L"Asked");
    EXPECT_EQ(dialog.DoModal(host.get()), IDCANCEL);
    SetModalHook({});
    EXPECT_EQ(heldInDialog, nullptr);
    EXPECT_EQ(bar.LookOf(0), 0);

    // The release went to the dialog; a press on Redo now runs Redo.
    input->MoveTo(&bar, redo);
    input->Press(&bar, redo);
    input->Release(&bar, redo);
    PumpPostedMessages();
    EXPECT_EQ(host->commands, (std::vector<int>{57643, 57644}));
    EXPECT_EQ(Wnd::GetCapture(), nullptr);
}
