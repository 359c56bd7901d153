/*
 * Gives a settings page its message flow: changes in its controls go into the page's working
 * values, and decisions about the whole dialog go to the host. Control commands and slider scrolls
 * end in UpdateFromControls, while OK, Cancel, Help, Enter and Escape are sent on to the host as
 * commands. A page without a host renders the view at once instead of scheduling it.
 */
#include "settings/SettingsPage.h"

#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "settings/SettingsHost.h"
#include "settings/SettingsTabHost.h"
#include "ui/NotifyEdit.h"
#include "ui/Static.h"

SettingsPage::SettingsPage(int width, int height) : BaseDialog(width, height, L"")
{
}

SettingsPage::~SettingsPage()
{
    // The labels go while their parent window still exists; left to the member's own destruction
    // they would outlive it.
    m_labels.clear();
    DestroyWindow();
}

bool SettingsPage::CreatePage(SettingsTabHost* owner, const Rect& rect)
{
    // Set before the window is made, so OnInitDialog and the handlers can already reach the host.
    host = owner;
    if (!CreateChild(owner, rect, 0, 0))
        return false;
    OnInitDialog();
    return true;
}

void SettingsPage::RequestRender()
{
    if (host)
        host->ScheduleRender();
    else
        TheSettingsHost().RenderView();
}

void SettingsPage::EnableItems(std::initializer_list<int> ids, bool enable)
{
    // An id of 0 or one without a control is skipped.
    for (const int id : ids)
        if (Wnd* item = id ? GetDlgItem(id) : nullptr)
            item->EnableWindow(enable);
}

void SettingsPage::SetItemText(int id, const std::wstring& text)
{
    if (Wnd* item = GetDlgItem(id); item && item->GetWindowText() != text)
        item->SetWindowText(text);
}

std::wstring SettingsPage::ItemText(int id) const
{
    const Wnd* item = GetDlgItem(id);
    return item ? item->GetWindowText() : std::wstring();
}

void SettingsPage::OnControlCommand(int id, int code)
{
    (void)id, (void)code;
    UpdateFromControls();
}

bool SettingsPage::OnCommand(int id, int code)
{
    // Tested before the ids, so a lost focus never reaches OnControlCommand.
    if (code == int(EN_KILLFOCUS)) {
        // A field left as the dialog closes is not checked any more (Cancel keeps nothing of it).
        if (!host || !host->IsEnded())
            OnEditKillFocus(id);
        return true;
    }
    if (id == IDOK || id == IDCANCEL || id == kHelpId) {
        if (host)
            host->SendMessage(WM_COMMAND, MakeWParam(unsigned(id), 0), 0);
        return true;
    }
    OnControlCommand(id, code);
    return true;
}

bool SettingsPage::OnKeyDown(int key)
{
    // Enter and Escape belong to the host's OK and Cancel.
    if (host && (key == VK_ESCAPE || key == VK_RETURN)) {
        host->SendMessage(WM_COMMAND, MakeWParam(key == VK_ESCAPE ? IDCANCEL : IDOK, 0), 0);
        return true;
    }
    return false;
}

intptr_t SettingsPage::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == WM_HSCROLL) {
        UpdateFromControls();
        return 0;
    }
    return BaseDialog::OnMessage(msg, wParam, lParam);
}

Static* SettingsPage::AddLabel(int id, const Rect& rect, const std::wstring& text)
{
    auto label = std::make_unique<Static>();
    label->Create(this, rect, id, text);
    // The vector owns the label; the returned pointer stays valid as the vector grows, because
    // only the unique_ptr moves.
    m_labels.push_back(std::move(label));
    return m_labels.back().get();
}
