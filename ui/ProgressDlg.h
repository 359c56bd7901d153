#pragma once

// A modeless window shown while a long operation runs on the interface thread: a text line, a
// bar and, when the caller passes a cancel flag, a Cancel button that sets it. The operation
// calls Continue between its steps, which lets the window handle its messages, and stops when
// it answers false. While the window lives the window it was started over is disabled.
#include "platform/window/Dialog.h"
#include "render/RenderProgress.h"
#include "ui/Button.h"
#include "ui/Progress.h"
#include "ui/Static.h"

#include <cstdint>
#include <string>

class ProgressDlg : public Dialog, public RenderProgress
{
public:
    static constexpr int kTextId = 4371;
    static constexpr int kBarId = 3221;

    ProgressDlg();
    ~ProgressDlg() override;

    // Shows the window over parent (which is disabled meanwhile, when it was enabled) with the
    // caption; cancelFlag (set to 0 here) gets 1 when the user cancels. False when no window
    // could be made: the operation then runs without one.
    bool Start(const std::wstring& caption, uint8_t* cancelFlag, Wnd* parent);
    // False when the window is gone or the user cancelled; otherwise handles the messages
    // waiting now.
    bool Continue() override;
    // True once the user cancelled or the program was asked to end.
    bool IsCancelled() const override;
    void SetText(const std::wstring& text) override;
    void SetPos(int percent) override;

    Progress& Bar() { return m_bar; }
    // When not 0, Cancel first asks this text as a Yes/No question.
    int confirmTextId = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;

private:
    Progress m_bar;
    Button m_cancel;
    Static m_text;
    uint8_t* m_cancelFlag = nullptr;
    Wnd* m_disabled = nullptr;
    bool m_disabledByStart = false;
};
