#pragma once

// The property panel: a scrolling child window at the right of the main window that turns a
// property list into one control per row (title, groups and their rows, control index = row
// index). A defaults panel edits a class's default table in place; a selection panel merges the
// rows of the selected objects of one class and turns every edit into one undoable property
// change over all of them (a slider drag included). The objects are held by handle, so one
// deleted while it is shown simply drops out.
#include "objects/ObjectHandle.h"
#include "platform/window/Wnd.h"
#include "ui/UIControl.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Cmd;
class Object;
class Prop;
class PropList;
class ScrollBar;
class SetPropCmd;

class PropDlg : public Wnd, public UIControl
{
public:
    PropDlg();
    ~PropDlg() override;

    // Defaults mode: the class's default table, not owned.
    void InitForDefaults(PropList* rows, int classId);
    // Selection mode: the class id is the first object's.
    void InitForSelection(const std::vector<Object*>& selection);

    // The window (child id 5 of the frame) and the controls; hidden until the frame places it.
    virtual void Create(Wnd* frame);
    // A new selection of the class the panel shows: gathered, refreshed and laid out again.
    virtual void SetSelection(const std::vector<Object*>& selection);
    virtual int HelpTopic() const { return 661; }
    // The topic that context help opens while the panel shows rows.
    int GetHelpTopic() const { return HelpTopic(); }
    virtual void OnViewChanged() {}
    virtual bool ScrollByWheel(int notches);
    virtual bool IsMultiTypes() const { return false; }
    void Layout() override;
    // Every control shows its row's value; subclasses then show, hide and enable rows.
    virtual void Refresh();

    void BuildControls();
    void GatherProps();
    // Shows or hides the first control of each id in first..last (never one hidden for good);
    // true when one of them changed.
    bool ShowControls(bool show, int firstId, int lastId);
    void EnableControls(bool enable, int firstId, int lastId);
    // Whether the check box has the state (0 checked, 1 unchecked, 2 mixed); the range follows.
    bool EnableIfChecked(int controlId, int firstId, int lastId, int state);
    UIControl* FindControl(int id);
    void SetPropValue(int id, const std::wstring& text);
    // An interactive change still pending goes to the undo stack now, and the objects' edit
    // ends; the panel is about to be replaced or to show other objects.
    void FinishPendingChange();

    // The selected objects that still exist, in selection order.
    std::vector<Object*> Selection() const;
    // The open design's edit-points mode, switched through the design, and its selected points
    // (object, sub-object id); off and none without a design.
    static bool EditPointsMode();
    static void SetEditPointsMode(bool on);
    static void GetSelectedPoints(std::vector<std::pair<Object*, int>>& points);
    // The controls of the curve-type row (type 23, its flags in the row's first extra text) and
    // of the curve-command row (type 29, its flags in the value text), under parent.
    static UIControl* AddCurveTypeRow(UIControl* parent, const Prop& prop);
    static UIControl* AddCurveCmdsRow(UIControl* parent, const Prop& prop);
    bool IsDefaults() const { return m_defaults; }
    bool HasSelection() const { return m_hasSelection; }
    int ClassIdShown() const { return m_classId; }
    const PropList* Rows() const { return m_rows; }
    bool IsEditing() const { return m_editing; }
    bool HasPendingCommand() const { return m_pending != nullptr; }
    int ScrollPosition() const { return m_scrollPos; }
    int ScrollMaximum() const { return m_scrollMax; }
    int ContentHeight() const { return m_contentHeight; }

    // The width a drag of the left edge asks for: start width plus how far the mouse went left,
    // clamped to 10..1000 quarter base units less the scroll bar, snapped to the default 220
    // within a finger's breadth ((dpi * 24 + 95) / 96 pixels).
    static int DragWidth(int startWidth, int startX, int currentX, int unitX, int scrollBarWidth, int dpi);

    // UIControl side: the panel is the root of its controls.
    UIControl* GetPanel() override { return this; }
    Wnd* GetWnd() override { return this; }
    Wnd* GetPanelWnd() override { return this; }
    void OnControlChanged(int /*childId*/) override {}
    void OnControl(int childId, const std::wstring& text, bool isFinal) override;
    void Enable(bool /*enable*/) override {}
    bool IsEnabled() override { return true; }
    void AddChild(UIControl* child) override { children.push_back(child); }
    int RegisterFocusable(UIControl* control) override { return m_focus.Register(control); }
    void FocusNext(UIControl* from) override { m_focus.Next(from); }
    UiExtent Measure(int /*availableWidth*/) override { return {}; }
    bool LayoutNeeded() override { return m_layoutNeeded; }
    bool ShowsClassDefaults() override { return m_defaults; }
    std::vector<Object*> ShownObjects() override { return Selection(); }

protected:
    void OnPaint(DrawContext& dc) override;
    void OnSize(int cx, int cy) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnMouseMove(unsigned flags, Point point) override;
    void OnLButtonUp(unsigned flags, Point point) override;
    void OnCaptureChanged(Wnd* newCapture) override;
    bool OnMouseWheel(unsigned flags, int delta, Point point) override;
    bool OnKeyDown(int key) override;
    bool OnSetCursor() override;
    // Value fields whose own ground their objects give by the scheme take the new scheme's.
    void OnColorsChanged(const ColorChange& change) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

    void DeleteControls();
    void EndDrag();
    void ApplyScroll(int position);
    bool InGrip(Point point) const;

    int m_scrollPos = 0;
    int m_scrollMax = 0;
    int m_contentHeight = 0;
    UIControl* m_group = nullptr;
    PropList* m_rows = nullptr;
    std::unique_ptr<PropList> m_ownedRows;
    std::vector<ObjectHandle> m_selection;
    bool m_hasSelection = false;
    bool m_defaults = false;
    std::unique_ptr<SetPropCmd> m_pending;
    bool m_building = true;
    int m_classId = 0;
    bool m_editing = false;
    FocusRing m_focus;
    bool m_layoutNeeded = true;
    bool m_resizing = false;
    int m_dragStartX = 0;
    int m_dragStartWidth = 0;
    std::unique_ptr<ScrollBar> m_scrollBar;
};
