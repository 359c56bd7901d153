#pragma once

// The small modeless panels with the current tool's options. Each writes every change at once
// into the settings record, where the tools read their options when an action starts. A panel
// docks to the view's edges (flags 1 left, 2 top, 4 right, 8 bottom) and remembers where.
#include "retoucher/ValueField.h"

#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ColorWindow.h"
#include "ui/PickColor.h"
#include "ui/Static.h"
#include "ui/Toggle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace retoucher {

class OptionsDlg : public BaseDialog
{
public:
    OptionsDlg(int width, int height, std::wstring caption, int helpTopic);
    ~OptionsDlg() override;

    virtual bool BelongsToTool(int classId) const = 0;
    // The panel's topic through the main window.
    virtual void ShowHelp();
    // Made modeless over the view (its owner).
    bool CreatePanel();

    // The panel moved to the view's edges the flags name (screen coordinates).
    void Dock(int flags);
    static Rect SnapToView(const Rect& panel, const Rect& view, int flags);
    // The edges of the view within 15 pixels of the panel's, when the panel overlaps it.
    static int DockFlags(const Rect& panel, const Rect& view);
    // A move of the panel proposed by dragging it: the free position follows the pointer, kept
    // on the desktop, snapped near the view's edges; the flags become the dock position.
    Rect OnMoving(Point proposedTopLeft, const Rect& desktop, const Rect& view);
    void EndMove() { m_moving = false; }
    // The view's client area on the screen; empty without the view's window.
    static Rect ViewScreenRect();

    // The caption the panel draws and is dragged by, with its close box at the right.
    static constexpr int kCaptionHeight = 22;
    Rect CloseBoxRect() const;

    // The edits and sliders, the check boxes and the colours into the settings record.
    virtual void Exchange() {}

protected:
    void OnOK() override {}
    void OnCancel() override;
    bool OnCommand(int id, int code) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    bool OnKeyDown(int key) override;
    bool OnHitCaption(Point point) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnPaint(DrawContext& dc) override;

    // Rows from the top, in dialog pixels.
    int NextRow(int height = 26);
    ValueField& AddValue(const wchar_t* label, int sliderId, int editId, int min, int max, int value);
    Checkbox& AddCheck(int id, const wchar_t* text, bool on);
    // The swatch (3003) and the picker (3015) of a colour.
    void AddColor(uint32_t color);
    void AddText(const wchar_t* text);

    std::vector<std::unique_ptr<ValueField>> m_values;
    std::vector<std::unique_ptr<Checkbox>> m_checks;
    std::vector<std::unique_ptr<Static>> m_labels;
    ColorWindow m_swatch;
    PickColor m_picker;
    uint32_t m_color = 0;
    bool m_hasColor = false;

private:
    int m_y = kCaptionHeight + 8;
    bool m_moving = false;
    Point m_free{0, 0};
    Point m_lastProposed{0, 0};
};

// A new panel of the kind, made over the view; null when it cannot be made.
template <class Panel>
OptionsDlg* MakePanel()
{
    auto panel = std::make_unique<Panel>();
    return panel->CreatePanel() ? panel.release() : nullptr;
}

class DrawOptionsDlg : public OptionsDlg
{
public:
    DrawOptionsDlg();
    bool BelongsToTool(int classId) const override;
    void Exchange() override;

protected:
    bool OnInitDialog() override;
};

class EraseOptionsDlg : public OptionsDlg
{
public:
    EraseOptionsDlg();
    bool BelongsToTool(int classId) const override;
    void Exchange() override;

protected:
    bool OnInitDialog() override;
};

class FillOptionsDlg : public OptionsDlg
{
public:
    FillOptionsDlg();
    bool BelongsToTool(int classId) const override;
    void Exchange() override;

protected:
    bool OnInitDialog() override;
};

class CloneOptionsDlg : public OptionsDlg
{
public:
    CloneOptionsDlg();
    bool BelongsToTool(int classId) const override;
    void Exchange() override;

protected:
    bool OnInitDialog() override;
};

// The three combine-mode toggles: replace (3020), add (3018), subtract (3019).
class SelectOptionsDlg : public OptionsDlg
{
public:
    SelectOptionsDlg();
    bool BelongsToTool(int classId) const override;
    // The topic of the current selection tool.
    void ShowHelp() override;
    void Exchange() override;
    // Exactly the toggle of the setting's mode pressed.
    void RefreshToggles();

protected:
    SelectOptionsDlg(int width, int height, std::wstring caption, int helpTopic);
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void AddToggles();

    Toggle m_toggles[3]{Toggle(false, false), Toggle(false, false), Toggle(false, false)};
};

class SelectSimilarOptionsDlg : public SelectOptionsDlg
{
public:
    SelectSimilarOptionsDlg();
    bool BelongsToTool(int classId) const override;
    void ShowHelp() override { OptionsDlg::ShowHelp(); }
    void Exchange() override;

protected:
    bool OnInitDialog() override;
};

// Apply (1, Enter) and Cancel (2, Esc) of a pending paste.
class PasteOptionsDlg : public OptionsDlg
{
public:
    PasteOptionsDlg();
    bool BelongsToTool(int classId) const override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    Button m_apply;
    Button m_cancel;
};

} // namespace retoucher
