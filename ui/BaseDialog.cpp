/*
 * Gives the program's dialogs their shared behaviour: a pause count held for the object's
 * lifetime, a visible cursor, help by key or button, and an OK that commits the focused field
 * first. The count lives in the UI host and is shared by all dialogs, so nested ones mute and
 * unmute the sounds once. Help requests from F1 and the Help button both end in ShowHelp.
 */
#include "ui/BaseDialog.h"

#include "core/Edition.h"

#include "platform/window/Cursor.h"
#include "platform/window/Menu.h"
#include "platform/window/WindowMessages.h"
#include "ui/PerspToolbar.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

// ShowCursor keeps a counter on Windows, so the constructor's call must be matched by exactly one
// hiding call; shown is true by then, which makes the destructor pass false.
BaseDialog::CursorGuard::CursorGuard() : shown(true) { ShowCursor(true); }
BaseDialog::CursorGuard::~CursorGuard() { ShowCursor(!shown); }

BaseDialog::BaseDialog(int width, int height, std::wstring title) : Dialog(width, height, std::move(title)) {}

BaseDialog::~BaseDialog()
{
    // The dialog's handlers must not run once the derived parts are gone.
    DestroyWindow();
}

void BaseDialog::OnDialogOpened()
{
    int& count = TheUiHost().PauseCount();
    ++count;
    // Only the step from 0 to 1 mutes. With a second dialog on top the count runs 1, 2, 1, 0, and
    // the sounds return at the last step.
    if (count == 1 && TheUiHost().DesignOpen() && TheUiHost().WalkthroughRunning())
        TheUiHost().MuteDesignSounds(true);
    PerspToolbar::UpdateAll();
}

void BaseDialog::OnDialogClosed()
{
    int& count = TheUiHost().PauseCount();
    // Held at 0, so an unmatched close cannot go negative and spoil the test for the first dialog.
    count = count - 1 < 0 ? 0 : count - 1;
    if (count == 0 && TheUiHost().DesignOpen() && TheUiHost().WalkthroughRunning())
        TheUiHost().MuteDesignSounds(false);
    PerspToolbar::UpdateAll();
}

int BaseDialog::OwnHelpTopic(int topic, bool* listed)
{
    if (listed)
        *listed = false;
    // Each row pairs the designer's number with the program's own, and the first match wins. Topic
    // 0 is never looked up and comes back as 0, unlisted.
    for (const int* row : TheEdition().helpTopics) {
        if (topic && row[0] == topic) {
            if (listed)
                *listed = true;
            return row[1];
        }
    }
    return topic;
}

void BaseDialog::SetHelpTopic(int topic)
{
    m_helpTopic = OwnHelpTopic(topic, &m_helpListed);
}

void BaseDialog::ShowHelp()
{
    if ((m_helpTopic || m_helpListed) && TheUiHost().DesignOpen())
        TheUiHost().ShowHelpTopic(m_helpTopic);
}

bool BaseDialog::OnHelpInfo()
{
    ShowHelp();
    return true;
}

void BaseDialog::OnHelp() { ShowHelp(); }

void BaseDialog::OnOK()
{
    // Read before SetFocus because the edit's focus handler runs inside that call; a count that
    // differs afterwards means this attempt was refused.
    const int refused = RefusedExchanges();
    SetFocus();
    // The field left refused its text, said so and holds the focus again: the dialog stays, and
    // the same refusal is not said twice.
    if (RefusedExchanges() != refused)
        return;
    Dialog::OnOK();
}

bool BaseDialog::OnCommand(int id, int code)
{
    if (id == kHelpId && (m_helpTopic || m_helpListed)) {
        OnHelp();
        return true;
    }
    return Dialog::OnCommand(id, code);
}

bool BaseDialog::OnKeyDown(int key)
{
    // Without a topic F1 is not ours: the parent's help handling gets it.
    if (key == VK_F1 && (m_helpTopic || m_helpListed))
        return OnHelpInfo();
    // The key counts as handled even when there is no parent to pass it to.
    if (key == VK_F1) {
        if (Wnd* parent = GetParent())
            parent->SendMessage(WM_HELP, kHelpFromWindow, 0);
        return true;
    }
    return Dialog::OnKeyDown(key);
}

Color BaseDialog::BackgroundColor() const { return UiColors().BackColor; }

void BaseDialog::OnSize(int cx, int cy)
{
    Dialog::OnSize(cx, cy);
    Invalidate();
}
