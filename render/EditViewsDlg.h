#pragma once

// "Edit Viewpoints": save the current viewpoint under a name, restore or delete one. The dialog
// works on a copy of the view's list, which replaces the view's list however it closes.
#include "platform/window/Dialog.h"
#include "render/SavedView.h"
#include "ui/Button.h"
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
    // Both Close and Escape: the edits replace the view's list.
    void OnClose();

    std::vector<SavedView> views;
    int selection = -1;
    bool restored = false;
    SavedView current;

    static constexpr int kSaveId = 3234, kRestoreId = 3387, kDeleteId = 3383, kInfoId = 7156;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code) override;

    void DoDataExchange(DataExchange& dx) override;

private:
    Button m_close, m_save, m_restore, m_delete;
    Static m_info;
};
