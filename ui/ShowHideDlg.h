#pragma once

// The "Show/Hide Objects" dialog: the object types under nine headings, each with a Hide and a
// Lock toggle. OK turns the table into the design's new type-filter list (one entry per hidden
// or locked class, in table order) and runs it as one undoable step.
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/ReportList.h"
#include "ui/Static.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ShowHideEntry
{
    int classId = 0;  // 0: a heading
    std::wstring label;
    bool hide = false;
    bool lock = false;
    bool expanded = false;
};

class ShowHideListCtrl : public ReportList
{
public:
    // Data word bits of a row.
    static constexpr uintptr_t kIndented = 0x80;
    static constexpr uintptr_t kMixedHide = 0x40;
    static constexpr uintptr_t kMixedLock = 0x20;
    static constexpr uintptr_t kExpanded = 0x10;
    static constexpr uintptr_t kHeading = 0x4;
    static constexpr uintptr_t kHidden = 0x2;
    static constexpr uintptr_t kLocked = 0x1;

    ShowHideListCtrl() : ReportList(16) {}

    // The table's entries the rows stand for (bits 16-31 of the data words).
    const std::vector<ShowHideEntry>* table = nullptr;

protected:
    void DrawCell(DrawContext& dc, int row, int column, const Rect& cell) override;
    // Column 0 of a type counts as Hide; column 0 of a heading, or left of its box, as the box (-1).
    void OnCellClick(int row, int column, bool wasSelected, Point point) override;
};

class ShowHideDlg : public BaseDialog
{
public:
    static constexpr int kListId = 4378;
    static constexpr int kHintId = 7156;
    static constexpr int kShowAllId = 3287;
    static constexpr int kHideAllId = 3141;
    static constexpr int kLockAllId = 3288;
    static constexpr int kUnlockAllId = 3142;

    // The design's filter list as it stands.
    explicit ShowHideDlg(const std::vector<uint32_t>& filters);
    ~ShowHideDlg() override;

    // The nine headings and their types, all flags clear.
    static std::vector<ShowHideEntry> BuildTable();

    // The flags of the types from a filter list (the first entry of a class decides).
    void LoadFilters(const std::vector<uint32_t>& filters);
    // The filter list the table stands for.
    std::vector<uint32_t> BuildFilterList() const;
    // The headings' expanded flags from the profile bytes (one per heading, else all collapsed),
    // and back.
    void SetExpandedFlags(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> ExpandedFlags() const;

    // Rows: every heading and the types of expanded headings; newColumns measures the columns
    // again.
    void FillList(bool newColumns);
    void RefreshDataWords();
    // A click reported by the list on the row's column (-1: a heading's box).
    void OnListChange(int row, int column);
    // The all-buttons.
    void SetAll(bool hide, bool on);

    ShowHideListCtrl& List() { return m_list; }
    std::vector<ShowHideEntry> table;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code) override;
    void OnSize(int cx, int cy) override;
    void OnDestroy() override;

private:
    void Layout();

    ShowHideListCtrl m_list;
    Static m_hint;
    Button m_ok, m_cancel, m_help, m_showAll, m_hideAll, m_lockAll, m_unlockAll;
    std::vector<uint32_t> m_filters;
    bool m_saved = false;
};

// Command 1036: the dialog over the owner; OK with a changed list adds one undo step.
void RunShowHideDialog(Wnd* owner, const std::vector<uint32_t>& filters);
