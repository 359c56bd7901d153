/*
 * Shows the point commands of a curve and turns clicks into commands for the main frame. The
 * constructor's flags decide which optional button pairs exist, and the other methods test the
 * pointers before using them. UpdateButtons decides what is enabled from the selected points,
 * while SyncStates sets the checked states from the open design and the current tool. Inserting is
 * the exception among the clicks: it changes the scene's mode directly and posts a command only to
 * leave a corner tool.
 */
#include "ui/UICurveCmds.h"

#include "core/Edition.h"
#include "core/StringTable.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "platform/window/WindowMessages.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <cwchar>

namespace {
// Main frame commands and tools.
constexpr int kDeleteCommand = 1004;
constexpr int kSplitCommand = 1083;
constexpr int kJoinCommand = 1085;
constexpr int kMoveTool = 1701;
constexpr int kRoundTool = 1710;
constexpr int kBevelTool = 1711;
// The tool table's numbers of the corner tools.
constexpr int kRoundToolIndex = 11;
constexpr int kBevelToolIndex = 12;

const wchar_t* const kFailure = L"Error creating CurveCmds window";

template <class T>
void Make(T& control, Wnd* parent, int id, uint32_t caption, int tipCommand)
{
    if (!control.Create(parent, {0, 0, 0, 0}, id, LoadStr(caption)))
        TheUiHost().FatalError(kFailure);
    // This number need not be the command a click posts: Delete is given 1086 here, but OnCommand
    // posts 1004 for it.
    control.SetCommand(tipCommand);
}
} // namespace

UICurveCmds::UICurveCmds(UIControl* parentControl, int propertyId, bool splitFlag, bool cornerFlag)
    : UIControl(propertyId, parentControl), split(splitFlag), corners(cornerFlag)
{
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    if (!CreateChild(parentWnd, {0, 0, 0, 0}, propertyId))
        TheUiHost().FatalError(kFailure);
    SetBackgroundColor(UiColors().BackColor);
    Make(insert, this, kInsert, 7255, 1084);
    Make(remove, this, kDelete, 7256, 1086);
    // Both buttons of a pair are made together, so they are either both set or both null.
    // LineCount counts the flags while OnSize tests the pointers, so the flags must not change
    // after construction.
    if (corners) {
        round = std::make_unique<Toggle>(true, false);
        bevel = std::make_unique<Toggle>(true, false);
        Make(*round, this, kRound, 8330, 1710);
        Make(*bevel, this, kBevel, 8331, 1711);
    }
    if (split) {
        splitButton = std::make_unique<Button>();
        joinButton = std::make_unique<Button>();
        Make(*splitButton, this, kSplit, 7257, 1083);
        Make(*joinButton, this, kJoin, 7258, 1085);
    }
}

UICurveCmds::~UICurveCmds()
{
    DestroyWindow();
}

std::pair<bool, bool> UICurveCmds::ParseFlags(const std::wstring& text)
{
    // The photo program's row reads its option text and keeps only inserting and deleting.
    if (!TheEdition().curveRowFlags)
        return {false, false};
    // An empty text gives {false, true}, "1" gives {true, true}, "1,0" gives {true, false} and
    // ",0" gives {false, false}.
    const size_t comma = text.find(L',');
    const bool splitFlag = !text.empty() && std::wcstol(text.c_str(), nullptr, 10) > 0;
    const bool cornerFlag = comma == std::wstring::npos || std::wcstol(text.c_str() + comma + 1, nullptr, 10) > 0;
    return {splitFlag, cornerFlag};
}

void UICurveCmds::Post(int command)
{
    // The message is queued, so the command has not run yet when Post returns. Without a main
    // frame the command is dropped.
    if (Wnd* frame = TheUiHost().MainFrame())
        frame->PostMessage(WM_COMMAND, MakeWParam(static_cast<unsigned>(command), 0), 0);
}

void UICurveCmds::UpdateButtons(const std::vector<std::pair<Object*, int>>& points)
{
    insert.EnableWindow(true);
    remove.EnableWindow(!points.empty());
    if (round && bevel) {
        const std::vector<Object*> objects = ShownObjects();
        auto all = [&](bool (Object::*test)() const) {
            // all_of is true for an empty range, so the empty check is what keeps the corner tools
            // disabled when nothing is shown.
            return !objects.empty() &&
                   std::all_of(objects.begin(), objects.end(), [&](const Object* o) { return o && (o->*test)(); });
        };
        round->EnableWindow(all(&Object::CanRoundCorners));
        bevel->EnableWindow(all(&Object::CanBevelCorners));
    }
    if (splitButton && joinButton) {
        // Splitting needs exactly one selected point, on an object that can be split there.
        splitButton->EnableWindow(points.size() == 1 && points[0].first && points[0].first->CanSplitAt(points[0].second));
        // Joining needs exactly two points on different objects; two ends of the same curve leave
        // the button disabled.
        joinButton->EnableWindow(points.size() == 2 && points[0].first && points[1].first &&
                                 points[0].first != points[1].first &&
                                 points[0].first->CanConnect(points[0].second, points[1].first, points[1].second));
    }
    SyncStates();
}

void UICurveCmds::SyncStates()
{
    const Scene* scene = TheDesignHost().OpenDesign();
    // Without an open design the insert toggle is shown unchecked.
    insert.SetChecked(scene && scene->InsertPointsMode);
    const int tool = TheUiHost().CurrentTool();
    if (round)
        round->SetChecked(tool == kRoundToolIndex);
    if (bevel)
        bevel->SetChecked(tool == kBevelToolIndex);
}

bool UICurveCmds::OnCommand(int commandId, int code)
{
    (void)code;
    switch (commandId) {
    case kDelete:
        Post(kDeleteCommand);
        return true;
    case kSplit:
        Post(kSplitCommand);
        return true;
    case kJoin:
        Post(kJoinCommand);
        return true;
    case kRound:
        // The toggle's state when the command arrives picks the tool: checked starts rounding,
        // unchecked goes back to the move tool.
        Post(round && round->checked ? kRoundTool : kMoveTool);
        return true;
    case kBevel:
        Post(bevel && bevel->checked ? kBevelTool : kMoveTool);
        return true;
    case kInsert: {
        Scene* scene = TheDesignHost().OpenDesign();
        const bool editing = TheDesignHost().EditPointsMode();
        // Inserting can be turned on only while points are being edited; otherwise `on` is false
        // and the scene's mode is left alone.
        const bool on = editing && insert.checked;
        if (editing) {
            const int tool = TheUiHost().CurrentTool();
            // Inserting doesn't go together with a corner tool, so the move tool is asked for
            // first.
            if (tool == kRoundToolIndex || tool == kBevelToolIndex) {
                if (round)
                    round->SetChecked(false);
                if (bevel)
                    bevel->SetChecked(false);
                Post(kMoveTool);
            }
            // The insert mode changes the design's edit state and drops its selected points.
            if (scene && scene->InsertPointsMode != on) {
                scene->InsertPointsMode = on;
                scene->ClearSubSelection();
            }
        }
        insert.SetChecked(on);
        SyncStates();
        return true;
    }
    default:
        return false;
    }
}

void UICurveCmds::Enable(bool enable)
{
    // The insert toggle stands for the whole block. UpdateButtons leaves it enabled, so a repeated
    // Enable(true) returns here and keeps the finer states of the other buttons. After a real
    // change the children all share one state until UpdateButtons runs again.
    if (enable == insert.IsWindowEnabled())
        return;
    for (Wnd* child : Children())
        child->EnableWindow(enable);
    SyncStates();
}

UiExtent UICurveCmds::Measure(int availableWidth)
{
    // There is one gap fewer than there are lines: three lines of 20 with a gap of 3 need 66.
    return {0, 0, availableWidth, RowHeight() + (LineCount() - 1) * (BaseUnitsY(3, 8) + RowHeight())};
}

void UICurveCmds::OnSize(int cx, int cy)
{
    (void)cy;
    const int gap = BaseUnitsX(3, 4);
    // Adding the gap before halving makes the right column end at cx: for cx 206 and gap 6, c is
    // 106 and the buttons cover 0 to 100 and 106 to 206. An odd sum leaves one pixel free.
    const int c = (cx + gap) / 2;
    const int h = RowHeight();
    auto place = [&](Wnd* left, Wnd* right, int y) {
        left->MoveWindow({0, y, c - gap, y + h});
        right->MoveWindow({c, y, c + c - gap, y + h});
    };
    place(&insert, &remove, 0);
    const int line2 = BaseUnitsY(3, 8) + h;
    if (round && bevel)
        place(round.get(), bevel.get(), line2);
    // Split and Join move up when there is no corner line. With rows of 20 and a gap of 3 they
    // start at 46 below the corner tools, or at 23 without them.
    if (splitButton && joinButton)
        place(splitButton.get(), joinButton.get(), (round ? line2 : 0) + h + BaseUnitsY(3, 8));
}
