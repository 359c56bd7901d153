#pragma once

// The curve command block of a curve's panel: Insert Points and Delete Points, the corner
// tools (Round, Bevel) and Split and Join, on up to three lines of two columns. The buttons
// post their commands to the main frame; the states are the open design's (point editing,
// insert mode), the current tool's and the panel's objects'.
#include "platform/window/Wnd.h"
#include "ui/Button.h"
#include "ui/Toggle.h"
#include "ui/UIControl.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Object;

class UICurveCmds : public Wnd, public UIControl
{
public:
    enum ChildId { kInsert = 1000, kDelete, kRound, kBevel, kSplit, kJoin };

    UICurveCmds(UIControl* parentControl, int propertyId, bool splitFlag, bool cornerFlag);
    ~UICurveCmds() override;

    // The flags of a value text "split,corner": split false and corner true when missing.
    static std::pair<bool, bool> ParseFlags(const std::wstring& text);

    // The buttons that apply to the selected points (object, point index); called by the
    // object panels when the point selection changes.
    void UpdateButtons(const std::vector<std::pair<Object*, int>>& points);
    void SyncStates();
    Wnd* GetWnd() override { return this; }
    void Enable(bool enable) override;
    bool IsEnabled() override { return insert.IsWindowEnabled(); }
    UiExtent Measure(int availableWidth) override;
    // Lines shown: 1 to 3.
    int LineCount() const { return 1 + (corners ? 1 : 0) + (split ? 1 : 0); }

    Toggle insert{true, false};
    Button remove;
    std::unique_ptr<Toggle> round;
    std::unique_ptr<Toggle> bevel;
    std::unique_ptr<Button> splitButton;
    std::unique_ptr<Button> joinButton;
    bool split = false;
    bool corners = false;

protected:
    void OnSize(int cx, int cy) override;
    bool OnCommand(int commandId, int code) override;

private:
    void Post(int command);
};
