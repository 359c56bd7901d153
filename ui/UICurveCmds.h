#pragma once

// The curve command block of a curve's panel: Insert Points and Delete Points, the corner
// tools (Round, Bevel) and Split and Join, on up to three lines of two columns. The buttons
// post their commands to the main frame.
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

    // What the block asks of the program; installed at start-up.
    struct Hooks
    {
        Wnd* (*mainFrame)() = nullptr;
        bool (*pointEditing)() = nullptr;
        bool (*insertMode)() = nullptr;
        // Sets the design's insert mode, marks its edit state changed and clears the selected points.
        void (*setInsertMode)(bool on) = nullptr;
        int (*currentTool)() = nullptr;
        // The objects of the panel's selection and their answers (object operations).
        std::vector<Object*> (*selection)(UIControl* panel) = nullptr;
        bool (*canRoundCorners)(Object* object) = nullptr;
        bool (*canBevelCorners)(Object* object) = nullptr;
        bool (*canSplit)(Object* object, int point) = nullptr;
        bool (*canJoin)(Object* object, int point, Object* other, int otherPoint) = nullptr;
    };
    static Hooks hooks;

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
