#pragma once

// The wizards of the main frame: one row per command with its handler, help topic and the
// templates of its pages in the order the wizard shows them. The subsystems that own the pages
// register how to build them; a command whose pages are not registered stays greyed.
#include <functional>
#include <memory>
#include <span>
#include <vector>

class WizardDialog;
class WizardPage;
class Wnd;

struct WizardCommand
{
    int command;
    const char* handler;
    // 0: the wizard has no help.
    int helpTopic;
    // Template ids in order; 0 ends the list. A command handed to a builder of its own (the CAD
    // import) lists none.
    int pages[8];

    int PageCount() const;
};

namespace WizardCommands {

// The pages of one run, in the order of the table; a page may keep pointers to the pages
// before it. Empty when the wizard cannot run now (the maker decides, e.g. from the selection).
using Pages = std::vector<std::unique_ptr<WizardPage>>;
using PageMaker = std::function<Pages()>;

std::span<const WizardCommand> Table();
const WizardCommand* Find(int command);

// Refused (false, logged) for a command outside the table or page templates other than the
// table's; a second registration replaces the first.
bool RegisterPages(int command, std::vector<int> templates, PageMaker maker);
void UnregisterPages(int command);
// Whether the command's pages are all registered, so that its menu item is enabled.
bool Ready(int command);

// One wizard run: the frame and its pages, torn down pages last to first and then the frame,
// however the run ended.
class Run
{
public:
    Run(const WizardCommand& row, Wnd* parent, Pages pages);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    WizardDialog* Frame() const { return m_frame.get(); }
    const Pages& PageList() const { return m_pages; }

private:
    std::unique_ptr<WizardDialog> m_frame;
    Pages m_pages;
};

// Builds the command's pages, runs the frame modally over parent and tears it down. True when
// the wizard ended through Finish; false when it cannot run (not ready, no pages now, pages
// other than the table's).
bool RunCommand(int command, Wnd* parent);

} // namespace WizardCommands

// The pages of every wizard the program has them for; registered before the first question.
void RegisterProgramWizardPages();
