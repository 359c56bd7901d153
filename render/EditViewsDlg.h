#pragma once

// "Edit Viewpoints": save the current viewpoint under a name, restore or delete one. The dialog
// works on a copy of the view's list, which replaces the view's list however it closes.
#include "platform/window/Dialog.h"
#include "render/SavedView.h"
#include "ui/Button.h"
#include "ui/ListCtrl.h"
#include "ui/Static.h"

#include <string>
#include <vector>

class EditViewsDlg : public Dialog
{
public:
    EditViewsDlg();

    // The name proposed for a new viewpoint of the view (its menu text): the first
    // "Saved <view> viewpoint <n>" not in the list, n up to 99.
    static std::wstring ProposeName(const std::vector<SavedView>& views, int viewIndex);

    void OnSave();
    void OnRestore();
    void OnDelete();
    // An in-place rename of the selected entry ended with the text.
    void OnRenameItem(const std::wstring& text);
    // The list's selection moved to the entry.
    void OnItemChanged(int index);
    void UpdateInfo();
    // The list control shows the working copy, the selected entry selected and focused.
    void FillList();
    // Help topic 570 (Help button and F1) while a design is open.
    void ShowHelp();
    // Both Close and Escape: the edits replace the view's list.
    void OnClose();

    std::vector<SavedView> views;
    int selection = -1;
    bool restored = false;
    SavedView current;

    static constexpr int kSaveId = 3234, kRestoreId = 3387, kDeleteId = 3383, kInfoId = 7156, kListId = 4378,
                         kHelpId = 9, kHelpTopic = 570;
    ListCtrl& List() { return m_list; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    bool PreTranslateMessage(WndMessage& message) override;

    void DoDataExchange(DataExchange& dx) override;

private:
    ListCtrl m_list;
    Button m_close, m_save, m_restore, m_delete, m_help;
    Static m_info;
};
