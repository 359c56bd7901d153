#pragma once

// Walks the pages of a wizard frame as they stand in it and tells every text a person could not
// read whole: each page made (as the frame makes it when it is first shown, without showing it,
// so that no page opens its file dialog), placed where the frame places it, and each label of it
// measured at the dialog font: its lines within its height, the label within its page, the page
// above the frame's buttons.
#include "core/TextConv.h"
#include "ui/Static.h"
#include "ui/UiMetrics.h"
#include "ui/WizardDialog.h"
#include "ui/WizardPage.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace WizardTextWalk {

inline std::string Describe(const WizardPage& page, const Wnd& label, const char* what)
{
    std::wstring text = label.GetWindowText();
    if (text.size() > 60)
        text = text.substr(0, 60) + L"...";
    return "page " + std::to_string(page.pageId) + ": " + what + " \"" + WideToUtf8(text) + "\"";
}

// The texts of the frame's pages that do not show whole; empty when every one does. `pages`
// counts the pages walked.
inline std::vector<std::string> CutTexts(WizardDialog& frame, int* pages = nullptr)
{
    std::vector<std::string> cut;
    // Shown, as the frame shows itself: the windows of a hidden frame are not yet where they
    // are placed.
    frame.ShowWindow(true);
    int buttonsTop = frame.GetClientRect().bottom;
    if (frame.BackButton().HasWindow()) {
        const Rect back = frame.BackButton().GetWindowRect();
        buttonsTop = frame.ScreenToClient({back.left, back.top}).y;
    }
    for (WizardPage* page : frame.pages) {
        if (!page->created) {
            if (!page->Create(page->pageId, &frame) || !page->InitHeading()) {
                cut.push_back("page " + std::to_string(page->pageId) + ": not made");
                continue;
            }
            page->created = 1;
        }
        if (pages)
            ++*pages;
        // Where the frame shows the page, below its title and above its buttons.
        const Rect size = page->GetClientRect();
        const int y = 14 * BaseUnitY() / 8;
        if (y + size.Height() > buttonsTop)
            cut.push_back("page " + std::to_string(page->pageId) + ": runs under the buttons (" +
                          std::to_string(y + size.Height()) + " > " + std::to_string(buttonsTop) + ")");
        for (Wnd* child : page->Children()) {
            const auto* label = dynamic_cast<const Static*>(child);
            if (!label || child->GetWindowText().empty())
                continue;
            // In the page's own coordinates.
            const Rect r = child->GetWindowRect();
            const Point at = page->ScreenToClient(child->ClientToScreen({0, 0}));
            const Rect inPage{at.x, at.y, at.x + r.Width(), at.y + r.Height()};
            if (inPage.left < 0 || inPage.top < 0 || inPage.right > size.right || inPage.bottom > size.bottom)
                cut.push_back(Describe(*page, *child, "a text beyond its page") + " (" + std::to_string(inPage.left) +
                              "," + std::to_string(inPage.top) + "," + std::to_string(inPage.right) + "," +
                              std::to_string(inPage.bottom) + " in " + std::to_string(size.right) + " x " +
                              std::to_string(size.bottom) + ")");
            else if (!label->TextFits())
                cut.push_back(Describe(*page, *child, "a text cut"));
        }
    }
    return cut;
}

// For a modal hook: the frame of the wizard `command` walked (its pages counted in `walked`, its
// cut texts added to `cut`, named by the wizard), then cancelled; another dialog is left alone.
inline void WalkAndCancel(Dialog& dialog, int command, std::map<int, int>& walked, std::vector<std::string>& cut)
{
    auto* frame = dynamic_cast<WizardDialog*>(&dialog);
    if (!frame)
        return;
    int pages = 0;
    for (const std::string& text : CutTexts(*frame, &pages))
        cut.push_back("wizard " + std::to_string(command) + ", " + text);
    walked[command] = pages;
    frame->OnCancel();
}

} // namespace WizardTextWalk
