#pragma once

// The base of the program's own dialogs. While a dialog object exists (from construction to
// destruction, shown or not) the design's animation stands still, its walkthrough sounds are
// muted and the mouse cursor is visible. The background is the theme's; a dialog with a help
// topic opens it on F1 and on its Help button (id 9).
#include "platform/window/Dialog.h"

class BaseDialog : public Dialog
{
public:
    BaseDialog(int width, int height, std::wstring title);
    ~BaseDialog() override;

    // Raise and lower the program's pause count; the sounds follow when the walkthrough runs.
    static void OnDialogOpened();
    static void OnDialogClosed();

    static constexpr int kHelpId = 9;
    // 0: no help topic (F1 goes on to the parent). The topic is the designer's number; a
    // program with help topics of its own (the edition's list) takes its number for it.
    void SetHelpTopic(int topic);
    int HelpTopic() const { return m_helpTopic; }
    // The running program's topic for a dialog whose designer topic is `topic`; `listed` tells
    // whether the program's list named it (and so whether its topic 0 is a topic to open).
    static int OwnHelpTopic(int topic, bool* listed = nullptr);
    // A topic of the running program's own help file as it stands, its topic 0 (the first page)
    // included: what a dialog of that program alone names.
    void SetOwnHelpTopic(int topic)
    {
        m_helpTopic = topic;
        m_helpListed = true;
    }
    // Opens the help topic when a design is open.
    void ShowHelp();
    // F1 (answers true) and the Help button.
    bool OnHelpInfo();
    void OnHelp();

protected:
    // Moves the focus to the dialog first, so that an edit that commits on losing the focus
    // commits before the data exchange reads it; an edit that refuses its text on losing the
    // focus keeps the dialog open.
    void OnOK() override;
    bool OnCommand(int id, int code) override;
    bool OnKeyDown(int key) override;
    Color BackgroundColor() const override;
    void OnSize(int cx, int cy) override;

private:
    // Members in this order: the pause token, then the cursor guard; destroyed in reverse.
    struct OpenToken
    {
        OpenToken() { OnDialogOpened(); }
        ~OpenToken() { OnDialogClosed(); }
    };
    struct CursorGuard
    {
        CursorGuard();
        ~CursorGuard();
        bool shown = false;
    };
    OpenToken m_token;
    CursorGuard m_cursor;
    int m_helpTopic = 0;
    bool m_helpListed = false;
};
