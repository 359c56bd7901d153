#pragma once

// The protocol of the controls of a property panel. Every control of a panel is a window (a Wnd
// subclass) that also carries this interface as a second base. Through it a control reports its
// value to the control above it (OnControl; OnControlChanged for clicks), asks for its size
// (Measure), takes part in the panel's Tab order (RegisterFocusable, FocusNext), is enabled,
// hidden and shown, and is deleted with its owner. The root of a tree is the property panel,
// which answers the questions that climb the tree.
//
// Reports: a row calls OnControl with its own id and value text; isFinal is false while the user
// is still changing the value (dragging, stepping) and true once when the change is complete.
// A series of non-final reports for one id ends with a final report for it before another id is
// reported final. Values pushed down by the panel come as SetText(value, true, false).
#include <string>
#include <vector>

class Object;
class Wnd;

// The place and size a control asks for within an available width: a container puts it at
// (left + x, cursor + y) and advances its cursor by y + height + its row gap, so a negative y
// shares the previous line.
struct UiExtent
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const UiExtent&) const = default;
};

class UIControl
{
public:
    UIControl(int id = 0, UIControl* parent = nullptr) : id(id), parent(parent) {}
    // Deletes the children when ownsChildren is set.
    virtual ~UIControl();
    UIControl(const UIControl&) = delete;
    UIControl& operator=(const UIControl&) = delete;

    // Forwarded to the parent; null without one. The panel answers itself.
    virtual UIControl* GetPanel();
    // Sent upwards after a child was clicked or changed its value.
    virtual void OnControlChanged(int childId);
    // The text of GetWnd.
    virtual std::wstring GetText();
    // Shows the text (the window text changes only when it differs); with notify, a parent and
    // a non-empty text, reports OnControl(id, text, isFinal) to the parent.
    virtual void SetText(const std::wstring& text, bool isFinal, bool notify);
    // Forwarded to the parent.
    virtual void OnControl(int childId, const std::wstring& text, bool isFinal);
    virtual Wnd* GetWnd() = 0;
    // Forwarded to the parent; the panel answers its own window.
    virtual Wnd* GetPanelWnd();
    virtual void Enable(bool enable) = 0;
    virtual bool IsEnabled() = 0;
    virtual void AddChild(UIControl* child);
    virtual bool IsGroup() { return false; }
    virtual bool IsFocusable() { return false; }
    // Tab order: forwarded to the parent (the panel keeps the list).
    virtual void FocusNext(UIControl* from);
    virtual int RegisterFocusable(UIControl* control);
    virtual void SetFocus() {}
    virtual UiExtent Measure(int availableWidth) = 0;
    // The panel places its groups and rows again; only the panel does anything.
    virtual void Layout() {}
    // Whether the panel has a layout pending (rows were shown or hidden).
    virtual bool LayoutNeeded() { return false; }
    // What rows ask about the objects the panel shows, forwarded to the parent; the property
    // panel answers (a tree without one shows a selection of nothing): whether it shows a
    // class's defaults rather than a selection, and the selected objects that still exist.
    virtual bool ShowsClassDefaults();
    virtual std::vector<Object*> ShownObjects();

    int id = 0;
    UIControl* parent = nullptr;
    std::vector<UIControl*> children;
    bool ownsChildren = false;
    // Not shown, measured, laid out or focused; keepHidden holds whatever the panel shows.
    bool hidden = false;
    bool keepHidden = false;
};

// The Tab order of a panel: the focusable controls in registration order.
class FocusRing
{
public:
    // Appends the control unless it is listed; answers its position.
    int Register(UIControl* control);
    // Gives the focus to the first control after `from` (wrapping round, `from` itself last)
    // that is not hidden, is focusable and whose window is enabled. Nothing when `from` is not
    // listed.
    void Next(UIControl* from);
    void Clear() { m_list.clear(); }
    const std::vector<UIControl*>& List() const { return m_list; }

private:
    std::vector<UIControl*> m_list;
};

// The place of a control in a row of columns (button, toggle, line style, shape option and
// check box rows): available width W, row height H, column c of n columns.
// c < 0: -c percent of W on a line of its own; n <= 1: the whole width; otherwise column c of
// width W / n, less a gap of 3/4 BaseUnitX unless it is the last, on the previous row's line
// (y = -(H + 3/8 BaseUnitY)) unless it is the first.
UiExtent SplitColumn(int width, int height, int column, int columns);
// The caption rows (buttons, toggles): shows the caption ("#n" for string n) on the window and,
// with notify and a non-empty caption, reports it.
void ShowCaptionText(Wnd& wnd, UIControl& control, const std::wstring& text, bool isFinal, bool notify);
// Reads "column,columns" ("%d,%d"); anything else gives column 0 of 2.
void ParseColumnParams(const std::wstring& params, int& column, int& columns);
