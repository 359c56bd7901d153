#pragma once

// An information message with "Do not show this message again". Ticking the box and closing
// the dialog by any means (OK, Esc, the close box) leaves showAgain at 0.
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/Static.h"

#include <string>

// The information sign (a blue disc with a white "i") in the square at the rectangle's top-left.
void DrawInformationSign(DrawContext& dc, const Rect& rect);

class PromptOnceDlg : public BaseDialog
{
public:
    static constexpr int kMessageId = 4419;
    static constexpr int kCheckId = 4453;
    static constexpr int kIconId = 9338;

    PromptOnceDlg(std::wstring caption, std::wstring message);
    ~PromptOnceDlg() override;

    int showAgain = 1;
    Checkbox& CheckBox() { return m_check; }
    Button& OkButton() { return m_ok; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaint(DrawContext& dc) override;

private:
    Static m_message;
    Checkbox m_check;
    Button m_ok;
    std::wstring m_caption;
    std::wstring m_text;
    Static m_icon;
};
