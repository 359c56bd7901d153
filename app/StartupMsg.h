#pragma once

// The graphics card notice of start-up: the text of "data\ui\videocard_low.html" on white, its
// web links clickable, "Show this message at start up" and Close. Close reports the check box;
// Escape and the close box report it checked.
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class StartupMsg : public BaseDialog
{
public:
    static constexpr int kTextId = 3065;
    static constexpr int kCheckId = 8419;
    // The most of the notice's file that is read.
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    explicit StartupMsg(std::wstring title);
    ~StartupMsg() override;

    // The HTML's text, paragraphs and list items on lines of their own (lines end with "\n"),
    // entities read, and the addresses of its links in order.
    static void ReadHtml(std::string_view html, std::wstring& text, std::vector<std::string>& links);

    // After the dialog: whether the check box was still checked.
    bool showAgain = true;
    const std::wstring& Text() const { return m_text; }
    const std::vector<std::string>& Links() const { return m_links; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    class TextView;
    std::wstring m_title;
    std::wstring m_text;
    std::vector<std::string> m_links;
    std::unique_ptr<TextView> m_view;
    Button m_close;
    Checkbox m_check;
};
