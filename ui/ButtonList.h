#pragma once

// A vertically scrolling tree of toggle buttons: top-level entries and, below a checked entry,
// its children, indented one step per level and joined to their parent by a thin line. One path
// is checked at a time; a click checks an entry and tells the parent window which entry (or
// which leaf below it) was chosen, as WM_COMMAND with its id.
#include "platform/window/Wnd.h"
#include "ui/ScrollBar.h"

#include <memory>
#include <string>
#include <vector>

class DrawBitmap;
class Toggle;

class ButtonList : public Wnd
{
public:
    // Command ids of the entries lie in this range.
    static constexpr int kFirstCommand = 12000;
    static constexpr int kLastCommand = 29999;

    explicit ButtonList(Wnd* parent);
    ~ButtonList() override;

    // Appends an entry below the last one; with a picture the entry takes it (and its mask) and
    // is taller. The caption defaults to the key.
    void AddButton(const std::wstring& key, int commandId, int parentIndex, std::unique_ptr<DrawBitmap> picture,
                   std::unique_ptr<DrawBitmap> pictureMask, const std::wstring& caption = {});
    void Clear();
    void UncheckAll();
    // The first entry whose key equals the text, letters folded; null when none.
    Toggle* FindByKey(const std::wstring& key) const;
    // Checks the ancestors of checked entries, shows the children of checked entries and hides
    // the others; lays out again when anything changed (while interactive).
    void Refresh();
    void UpdateScroll();

    std::vector<std::unique_ptr<Toggle>> buttons;
    std::vector<std::wstring> keys;
    std::vector<int> parents;
    bool interactive = true;

    // The list's metrics, in pixels at the screen's DPI.
    int margin = 0, gap = 0, pictureHeight = 0, indent = 0, lineStep = 0, pageStep = 0;

    ScrollBar vbar{true};

protected:
    void OnSize(int cx, int cy) override;
    void OnPaint(DrawContext& dc) override;
    bool OnMouseWheel(unsigned flags, int delta, Point point) override;
    bool OnCommand(int commandId, int code) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

private:
    int EntryHeight(size_t index) const;
    int Depth(size_t index) const;
    bool IsShown(size_t index) const;
    int ClientWidth() const;
    void Select(int commandId);
    // Checks the path below the entry (each level's last checked child by the states given, or
    // its first child); answers the leaf reached.
    size_t SelectDescendant(size_t index, const std::vector<bool>& wasChecked);
    void ScrollTo(int position);
    void LayOut();
    int m_total = 0;
    int m_page = 0;
};
