#pragma once

// The base of the program's dialogs: a top-level window whose controls are made in code (there
// are no dialog templates), with the platform's hooks OnInitDialog, DoDataExchange, OnOK and
// OnCancel. A command IDOK (1) or IDCANCEL (2) from a child runs OnOK or OnCancel; Esc is Cancel,
// and in a modal dialog with an IDOK control Return is that control's command.
//
// Its keyboard is the platform dialog manager's: Tab and Shift+Tab walk the tab stops (every
// visible, enabled control answering a dialog code, DialogCodes.h, in the order they were made,
// those of child pages and panels in their place), the arrow keys walk a radio group, Space and
// a caption's mnemonic (Alt and the letter after "&") press a button, Ctrl+Tab and Ctrl+Page
// Down (with Shift, or Page Up, backwards) step the pages of a tabbed dialog. A dialog that
// opens, and one given the focus, puts it on the control that last had it, else on its first
// tab stop (DefaultFocus); an edit reached by Tab or so selects its whole text.
//
// DoModal shows the dialog and runs the event loop until EndDialog. Tests (and automated runs)
// install a modal hook instead: DoModal then creates the dialog, calls OnInitDialog and hands it
// to the hook, which drives it and ends it; a dialog the hook does not end answers IDCANCEL.
//
// A dialog of the program, in short:
//
//     class SnapDialog : public Dialog {
//     public:
//         SnapDialog() : Dialog(300, 200, L"Snap and Grid Settings") {}
//         std::wstring spacing;
//     protected:
//         bool OnInitDialog() override {
//             m_spacing.Create(this, {10, 10, 120, 30}, 101);   // controls made in code
//             m_ok.Create(this, {10, 160, 90, 183}, IDOK, L"OK"); // a Button posts IDOK
//             return Dialog::OnInitDialog();                     // loads the members
//         }
//         void DoDataExchange(DataExchange& dx) override { ExchangeText(dx, 101, spacing); }
//     private:
//         Edit m_spacing;
//         Button m_ok;
//     };
#include "platform/window/Wnd.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Dialog;

// The data exchange between a dialog's controls and its members (the platform's DDX).
struct DataExchange
{
    Dialog* dialog = nullptr;
    // True: controls -> members (saving, on OK); false: members -> controls (loading).
    bool saveAndValidate = false;
    // Set by an exchange that refuses the controls' values; UpdateData then answers false,
    // says the refusal's text in a message box and focuses the control.
    bool failed = false;
    std::wstring refusal;
    // The control of the next exchange (the one focused when it fails); null when missing.
    Wnd* PrepareCtrl(int id);
    Wnd* lastControl = nullptr;
};

// Loading sets the control's text from the value; saving reads it back. A missing control
// leaves both alone.
void ExchangeText(DataExchange& dx, int id, std::wstring& value);
// A whole number: loading writes it as "%d"; saving takes a text of an optional sign and digits
// (blanks around them allowed) and refuses any other, or one beyond the int range, with the
// message "Enter an integer.", leaving the value as it was. After one refusal of an exchange
// the later ones leave their values alone.
void ExchangeInt(DataExchange& dx, int id, int& value);
// The text as ExchangeInt takes it; false when it refuses it.
bool ParseExchangedInt(std::wstring_view text, int& value);

class Dialog : public Wnd
{
public:
    // Client size of the dialog in pixels.
    Dialog(int width, int height, std::wstring title);

    // Runs the dialog modally over the owner (without one, over the dialog that runs modally,
    // else over the main window), on the screen; answers the EndDialog result (IDCANCEL without a
    // window system).
    int DoModal(Wnd* owner = nullptr);
    // Shows the dialog without blocking; false when it cannot be created. kWndOwnCaption makes
    // it a frameless tool window over the owner that draws and drags its own caption.
    bool CreateModeless(Wnd* owner = nullptr, unsigned style = 0);
    void EndDialog(int result);
    bool IsEnded() const { return m_ended; }
    // The client size given to the constructor.
    int DialogWidth() const { return m_width; }
    int DialogHeight() const { return m_height; }
    int Result() const { return m_result; }

    // Loads (false) or saves (true) the members through DoDataExchange; false when an exchange
    // failed while saving.
    bool UpdateData(bool saveAndValidate);
    // How many saving exchanges have been refused so far, in any dialog: an OK that moves the
    // focus first sees by it whether the field left refused its text (and took the focus back).
    static int RefusedExchanges();

    // A box without caption or frame, which the window manager leaves undecorated (it draws all
    // of itself); asked before the window is made.
    void SetCaptionless(bool captionless) { m_captionless = captionless; }

    // Where the focus goes when the dialog opens or is given it and no control of it had it
    // before: the first tab stop; null when it has none.
    virtual Wnd* DefaultFocus();
    // The tab stops in their order (those of pages and panels inside it in their place).
    std::vector<Wnd*> TabStops();

    // The ground of every dialog that sets none of its own: the program's dialog colour, which
    // its colour scheme gives (white until the program sets one). Read as the dialog paints.
    static void SetDialogGround(Color ground);

protected:
    // Called after the window and before the dialog shows; the default loads the members.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(DataExchange& dx) { (void)dx; }
    // The default saves the members and ends the dialog with IDOK when that succeeded.
    virtual void OnOK();
    virtual void OnCancel();
    bool OnCommand(int id, int code) override;
    bool OnKeyDown(int key) override;
    // Closing the window is Cancel.
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    Color BackgroundColor() const override;
    // A modal dialog given the focus hands it on to its control (DefaultFocus).
    void OnSetFocus(Wnd* oldFocus) override;

private:
    friend bool DialogKey(Wnd* target, int key, unsigned flags, bool alt);
    friend void NoteDialogFocus(Wnd* focus);
    // Moves the focus to the control as the keyboard does: an edit selects its whole text.
    void FocusControl(Wnd* control);
    // The focus to the control that last had it, else DefaultFocus.
    void RestoreFocus(bool selectEdit);
    bool CreateDialogWindow(Wnd* owner, unsigned style = 0);
    // The dialog or one of its controls (popups of its controls included).
    bool IsDialogWindow(const Wnd* wnd) const;
    int m_width;
    int m_height;
    std::wstring m_title;
    bool m_ended = false;
    bool m_modal = false;
    bool m_captionless = false;
    int m_result = 0;
    // A refusal said after the focus change that found it, and the field it focuses then.
    static constexpr unsigned kRefusalMessage = 0x0400 + 900;
    std::wstring m_refusal;
    int m_refusedControl = 0;
    // The control that last had the focus (compared only, until found among the windows).
    Wnd* m_lastFocus = nullptr;
};
