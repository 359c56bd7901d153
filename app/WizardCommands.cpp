#include "app/WizardCommands.h"

#include "core/Edition.h"
#include "core/Log.h"
#include "ui/WizardDialog.h"
#include "ui/WizardPage.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace {

// One row per wizard command of the main frame. The help topic is what the wizard's Help button
// opens; the pages are the templates in the order the user steps through them.
constexpr WizardCommand kWizardCommandRows[] = {
    {10125, "OnCommand10125", 1476, {10121, 10122, 10123, 10124}},
    {9948, "OnTerrainElevationImportWizard", 1214, {9950, 9951, 9952, 9953, 9954, 9955}},
    {1911, "OnAddPondWizard", 813, {4052, 4053, 4054}},
    {1914, "OnAddDeckWizard", 816, {4408, 4409, 4410}},
    {1905, "OnAddHouseWizard", 815, {4014, 4015, 4016}},
    {1913, "OnAddSwimmingPoolWizard", 818, {4358, 4359, 4360}},
    {9194, "OnAddAccentWizard", 814, {9190, 9191, 9192}},
    {1907, "OnPlantLabelWizard", 824, {4414, 4415, 4416}},
    {1906, "OnLandscapeWizard", 817, {4018, 4019, 4020, 4021, 4022, 4023, 4024}},
    {1910, "OnPictureImportWizard", 820, {4037, 4038, 4402, 4039, 2219, 4035, 2220}},
    {9543, "OnSatellitePictureImportWizard", 1390, {10242, 10243, 10244, 10245, 10246}},
    {1909, "OnModelImportWizard", 819, {4074, 4075, 4076, 4077, 4035, 4078}},
    {1912, "OnModelCreationWizard", 822, {4069, 4070, 4071, 4035, 4073}},
    {1053, "OnSymbolCreationWizard", 823, {2242, 4402, 2243, 2244}},
    {1066, "OnPlantCreationWizard", 821, {1067, 1068, 4035, 1069}},
    {9620, "OnCadImportWizard", 1115, {}},
    {8606, "On3DDesignWizard", 0, {8598, 8599, 8600}},
};

// The photo program's rows where its wizards differ: its picture wizard has no symbol type page
// and its own help topic.
constexpr WizardCommand kWizardCommandPhotoRows[] = {
    {1910, "RunPictureWizard", 290, {4037, 4038, 4039, 2219, 4035, 2220}},
    // The landscape wizard adds no pond: its pond page is left out. Its topic, like the other
    // wizards' 3D-program topics, answers the photo help file's (the edition's dialog topics).
    {1906, "OnLandscapeWizard", 817, {4018, 4019, 4020, 4022, 4023, 4024}},
    {8606, "On3DDesignWizard", 294, {8598, 8599, 8600}},
};

// The program's own pages are there from the first question on: the table and its pages are
// one part of the program, not a service a start-up may forget.
std::map<int, WizardCommands::PageMaker>& WizardCommandsMakers()
{
    static std::map<int, WizardCommands::PageMaker> makers;
    static bool registering = false;
    if (!registering) {
        registering = true;
        RegisterProgramWizardPages();
    }
    return makers;
}

bool WizardCommandsSameTemplates(const WizardCommand& row, const std::vector<int>& templates)
{
    return int(templates.size()) == row.PageCount() &&
           std::equal(templates.begin(), templates.end(), row.pages);
}

} // namespace

int WizardCommand::PageCount() const
{
    int count = 0;
    while (count < int(std::size(pages)) && pages[count] != 0)
        ++count;
    return count;
}

namespace WizardCommands {

std::span<const WizardCommand> Table()
{
    return kWizardCommandRows;
}

const WizardCommand* Find(int command)
{
    if (TheEdition().photoWizards)
        for (const WizardCommand& row : kWizardCommandPhotoRows)
            if (row.command == command)
                return &row;
    for (const WizardCommand& row : kWizardCommandRows)
        if (row.command == command)
            return &row;
    return nullptr;
}

bool RegisterPages(int command, std::vector<int> templates, PageMaker maker)
{
    const WizardCommand* row = Find(command);
    if (!row || !maker || !WizardCommandsSameTemplates(*row, templates)) {
        Log("Wizard %d: the registered pages are not the wizard's", command);
        return false;
    }
    WizardCommandsMakers()[command] = std::move(maker);
    return true;
}

void UnregisterPages(int command)
{
    WizardCommandsMakers().erase(command);
}

bool Ready(int command)
{
    // A row without pages belongs to a wizard that builds its own.
    const WizardCommand* row = Find(command);
    return row && (row->PageCount() == 0 || WizardCommandsMakers().count(command) != 0);
}

Run::Run(const WizardCommand& row, Wnd* parent, Pages pages)
    : m_frame(std::make_unique<WizardDialog>(parent, row.helpTopic)), m_pages(std::move(pages))
{
    for (const std::unique_ptr<WizardPage>& page : m_pages)
        m_frame->pages.push_back(page.get());
}

Run::~Run()
{
    // The frame forgets its pages before they go: none of them outlives its slot in the list.
    if (m_frame)
        m_frame->pages.clear();
    while (!m_pages.empty())
        m_pages.pop_back();
    m_frame.reset();
}

bool RunCommand(int command, Wnd* parent)
{
    const WizardCommand* row = Find(command);
    const auto maker = WizardCommandsMakers().find(command);
    if (!row || maker == WizardCommandsMakers().end())
        return false;
    Pages pages = maker->second();
    if (pages.empty())
        return false;
    std::vector<int> built;
    for (const std::unique_ptr<WizardPage>& page : pages)
        built.push_back(page ? page->pageId : 0);
    if (!WizardCommandsSameTemplates(*row, built)) {
        Log("Wizard %d: the registered pages are not the wizard's", command);
        return false;
    }
    Run run(*row, parent, std::move(pages));
    return run.Frame()->DoModal(parent) == WizardDialog::kFinishId;
}

} // namespace WizardCommands
