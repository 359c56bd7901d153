/*
 * Builds the pages of the program's wizards and registers one builder under each wizard's command
 * number. Registration only stores the builders; a builder runs when its wizard is about to start,
 * so it sees the design, selection and edition of that moment. Where pages depend on each other, a
 * builder creates them in dependency order, hands later ones raw pointers to earlier ones, and
 * then moves them into the returned list in the order the wizard shows them. That list owns the
 * pages, and the pointers between them own nothing. An empty list means that the wizard cannot run
 * now.
 */
#include "app/App.h"
#include "app/WizardCommands.h"
#include "catalog/custom/ModelCreationWizPage1.h"
#include "catalog/custom/ModelCreationWizPage2.h"
#include "catalog/custom/ModelCreationWizPage3.h"
#include "catalog/custom/ModelCreationWizPage4.h"
#include "catalog/custom/ModelWizPage1.h"
#include "catalog/custom/ModelWizPage2.h"
#include "catalog/custom/ModelWizPage3.h"
#include "catalog/custom/ModelWizPage4.h"
#include "catalog/custom/ModelWizPage5.h"
#include "core/Edition.h"
#include "core/StringTable.h"
#include "document/Scene.h"
#include "hardscape/decks/DeckWizard.h"
#include "hardscape/regions/AccentWizPage1.h"
#include "hardscape/regions/AccentWizPage2.h"
#include "hardscape/regions/AccentWizPage3.h"
#include "import/DesignWizard.h"
#include "import/HouseWizard.h"
#include "import/LandscapeWizard.h"
#include "import/PictureWizard.h"
#include "import/SatelliteWizard.h"
#include "import/SymbolCreationWizard.h"
#include "lights/IesWizard.h"
#include "objects/DesignHost.h"
#include "plants/Plant.h"
#include "plants/PlantCreationWizPage1.h"
#include "plants/PlantCreationWizPage2.h"
#include "plants/PlantCreationWizPage3.h"
#include "plants/PlantInfoWizPage.h"
#include "plants/PlantLabelWizPage1.h"
#include "plants/PlantLabelWizPage2.h"
#include "plants/PlantLabelWizPage3.h"
#include "zezav/ZezavPlant.h"
#include "settings/Settings.h"
#include "terrain/ElevWizPage1.h"
#include "terrain/ElevWizPage2.h"
#include "terrain/ElevWizPage3.h"
#include "terrain/ElevWizPage4.h"
#include "terrain/ElevWizPage5.h"
#include "terrain/ElevWizPage6.h"
#include "water/pools/PondWizard.h"
#include "water/pools/PoolWizard.h"

namespace {

using WizardPageSetsPages = WizardCommands::Pages;

// A welcome page, a style picker and the page that adds the chosen style.
template <class Welcome, class Choice, class Finish> WizardPageSetsPages WizardPageSetsStyleWizard()
{
    WizardPageSetsPages pages;
    pages.push_back(std::make_unique<Welcome>());
    auto choice = std::make_unique<Choice>();
    // Finish receives the address of the choice page, so it has to be built before choice is moved
    // into the list. Moving the unique_ptr leaves the page itself in place, so the pointer stays
    // good afterwards; calling choice.get() after the move would give null.
    auto finish = std::make_unique<Finish>(choice.get());
    pages.push_back(std::move(choice));
    pages.push_back(std::move(finish));
    return pages;
}

// Takes the page templates from the command's own table row, so the list passed to RegisterPages
// is the table's by construction. PageCount() limits the copy to the used part of the fixed array
// of eight. A command without a row is skipped without a message. The builder must return the same
// pages in the same order as the row, since RunCommand refuses others.
void WizardPageSetsRegister(int command, WizardCommands::PageMaker maker)
{
    const WizardCommand* row = WizardCommands::Find(command);
    if (row)
        WizardCommands::RegisterPages(
            command, std::vector<int>(row->pages, row->pages + row->PageCount()), std::move(maker));
}

// These pages take no pointers to each other, so they can be created directly in the order they
// are shown.
WizardPageSetsPages WizardPageSetsElevation()
{
    WizardPageSetsPages pages;
    pages.push_back(std::make_unique<ElevWizPage1>());
    pages.push_back(std::make_unique<ElevWizPage2>());
    pages.push_back(std::make_unique<ElevWizPage3>());
    pages.push_back(std::make_unique<ElevWizPage4>());
    pages.push_back(std::make_unique<ElevWizPage5>());
    pages.push_back(std::make_unique<ElevWizPage6>());
    return pages;
}

WizardPageSetsPages WizardPageSetsPlantLabels()
{
    // Both checks come before any page is made: page two is built from the program's settings, and
    // the wizard needs an open design. If either is missing, the empty list keeps the wizard from
    // starting.
    Settings* program = Settings::Current();
    if (!program || !TheDesignHost().OpenDesign())
        return {};
    WizardPageSetsPages pages;
    pages.push_back(std::make_unique<PlantLabelWizPage1>());
    auto options = std::make_unique<PlantLabelWizPage2>(program->PlantLabels);
    // The last page points at the settings member inside the options page, not at the program's
    // settings. It therefore depends on the options page staying alive, which holds because both
    // end up in the same list and the last page is torn down first.
    auto finish = std::make_unique<PlantLabelWizPage3>(&options->settings);
    pages.push_back(std::move(options));
    pages.push_back(std::move(finish));
    return pages;
}

WizardPageSetsPages WizardPageSetsModelImport()
{
    // The info page is shown fifth but created first, because the destination and finish pages
    // both take its address. Creation order follows the constructor arguments; only the push_back
    // calls below decide what the user sees.
    auto info = std::make_unique<PlantInfoWizPage>(LoadStr(6133));
    auto welcome = std::make_unique<ModelWizPage1>();
    auto kind = std::make_unique<ModelWizPage2>();
    auto size = std::make_unique<ModelWizPage3>(kind.get());
    auto destination = std::make_unique<ModelWizPage4>(kind.get(), size.get(), info.get());
    auto finish =
        std::make_unique<ModelWizPage5>(kind.get(), size.get(), destination.get(), info.get());
    // All get() calls are done by now. Each move empties its local pointer, so a page that needs
    // another one's address must be built above this point.
    WizardPageSetsPages pages;
    pages.push_back(std::move(welcome));
    pages.push_back(std::move(kind));
    pages.push_back(std::move(size));
    pages.push_back(std::move(destination));
    pages.push_back(std::move(info));
    pages.push_back(std::move(finish));
    return pages;
}

// Follows the model import's pattern without a size page: info is built early because destination
// and finish refer to it, yet it is shown fourth, between those two.
WizardPageSetsPages WizardPageSetsModelCreation()
{
    auto info = std::make_unique<PlantInfoWizPage>(LoadStr(6134));
    auto welcome = std::make_unique<ModelCreationWizPage1>();
    auto kind = std::make_unique<ModelCreationWizPage2>();
    auto destination = std::make_unique<ModelCreationWizPage3>(kind.get(), info.get());
    auto finish =
        std::make_unique<ModelCreationWizPage4>(kind.get(), destination.get(), info.get());
    WizardPageSetsPages pages;
    pages.push_back(std::move(welcome));
    pages.push_back(std::move(kind));
    pages.push_back(std::move(destination));
    pages.push_back(std::move(info));
    pages.push_back(std::move(finish));
    return pages;
}

// Only over exactly one selected plant; anything else builds no wizard.
WizardPageSetsPages WizardPageSetsPlantCreation()
{
    Scene* scene = App::GetScene();
    if (!scene)
        return {};
    // An empty selection and a selection of two or more both end here with no pages, so the code
    // below can use selection[0] without a further check.
    std::vector<Object*> selection;
    scene->GetSelectedObjects(selection, false);
    if (selection.size() != 1)
        return {};
    // Declared ahead of the branches because each branch builds these two pages from a different
    // plant class, while the rest of the function treats them alike.
    std::unique_ptr<PlantInfoWizPage> info;
    std::unique_ptr<PlantCreationWizPage2> name;
    // The photo program's plants are pictures: the wizard exports the selected one's picture.
    if (selection[0]->IsKindOf(ZezavPlant::kClassId)) {
        // The cast is valid only because IsKindOf has just confirmed the class. The name page gets
        // this raw pointer to the selected plant, and the wizard does not own the plant.
        auto* plant = static_cast<ZezavPlant*>(selection[0]);
        info = std::make_unique<PlantInfoWizPage>(*plant, LoadStr(7072));
        // info has to exist before this call, although the name page is shown before it.
        name = std::make_unique<PlantCreationWizPage2>(plant, info.get());
    } else if (selection[0]->IsKindOf(Plant::kClassId)) {
        auto* plant = static_cast<Plant*>(selection[0]);
        info = std::make_unique<PlantInfoWizPage>(*plant, LoadStr(7072));
        name = std::make_unique<PlantCreationWizPage2>(plant, info.get());
    } else {
        // A single selected object that is no plant, such as a rock, gives no wizard either.
        return {};
    }
    auto welcome = std::make_unique<PlantCreationWizPage1>();
    auto finish = std::make_unique<PlantCreationWizPage3>(name.get(), info.get());
    WizardPageSetsPages pages;
    pages.push_back(std::move(welcome));
    pages.push_back(std::move(name));
    pages.push_back(std::move(info));
    pages.push_back(std::move(finish));
    return pages;
}

WizardPageSetsPages WizardPageSetsLandscape()
{
    auto welcome = std::make_unique<LsWizPage1>();
    auto lot = std::make_unique<LsWizPage2>();
    auto house = std::make_unique<LsWizPage3>();
    // The photo program's landscapes have no pond: without the page the placement adds none.
    auto pond = TheEdition().photoWizards ? nullptr : std::make_unique<LsWizPage4>();
    auto fence = std::make_unique<LsWizPage5>();
    // pond.get() is null when the edition has photoWizards set, and that null tells the placement
    // page there is no pond page to read. The argument must be taken here, before pond is moved
    // away.
    auto placement = std::make_unique<LsWizPage6>(lot.get(), house.get(), pond.get(), fence.get());
    auto finish = std::make_unique<LsWizPage7>(placement.get());
    WizardPageSetsPages pages;
    pages.push_back(std::move(welcome));
    pages.push_back(std::move(lot));
    pages.push_back(std::move(house));
    // A null pointer must not enter the list, where it would count as a page. The wizard thus has
    // seven pages with the pond and six without, and the command's table row has to agree with the
    // edition in use.
    if (pond)
        pages.push_back(std::move(pond));
    pages.push_back(std::move(fence));
    pages.push_back(std::move(placement));
    pages.push_back(std::move(finish));
    return pages;
}

WizardPageSetsPages WizardPageSetsSatellite()
{
    auto welcome = std::make_unique<SatWizPage1>();
    auto save = std::make_unique<SatWizPage2>();
    auto picture = std::make_unique<SatWizPage3>();
    // The target page reads from the picture page and the finish page from both; the welcome and
    // save pages are linked to nothing.
    auto target = std::make_unique<SatWizPage4>(picture.get());
    auto finish = std::make_unique<SatWizPage5>(picture.get(), target.get());
    WizardPageSetsPages pages;
    pages.push_back(std::move(welcome));
    pages.push_back(std::move(save));
    pages.push_back(std::move(picture));
    pages.push_back(std::move(target));
    pages.push_back(std::move(finish));
    return pages;
}

WizardPageSetsPages WizardPageSetsSymbolCreation()
{
    auto welcome = std::make_unique<SymbolCreationWizPage1>();
    // The same page class serves the picture wizard, which gives it a different string.
    auto type = std::make_unique<SymbolTypeWizPage>(LoadStr(6681));
    auto file = std::make_unique<SymbolCreationWizPage2>(type.get());
    auto finish = std::make_unique<SymbolCreationWizPage3>(type.get(), file.get());
    WizardPageSetsPages pages;
    pages.push_back(std::move(welcome));
    pages.push_back(std::move(type));
    pages.push_back(std::move(file));
    pages.push_back(std::move(finish));
    return pages;
}

WizardPageSetsPages WizardPageSetsIesImport()
{
    auto welcome = std::make_unique<IesWizPage1>();
    auto source = std::make_unique<IesWizPage2>();
    // Each page from here on refers to those before it, so creation order and shown order are the
    // same.
    auto destination = std::make_unique<IesWizPage3>(source.get());
    auto finish = std::make_unique<IesWizPage4>(source.get(), destination.get());
    WizardPageSetsPages pages;
    pages.push_back(std::move(welcome));
    pages.push_back(std::move(source));
    pages.push_back(std::move(destination));
    pages.push_back(std::move(finish));
    return pages;
}

// The designer asks for the symbol kind after the type; the photo program has no symbols.
WizardPageSetsPages WizardPageSetsPicture()
{
    auto welcome = std::make_unique<PicWizPage1>();
    auto type = std::make_unique<PicWizPage2>();
    // Stays empty in the photo program, so that symbol.get() below yields null instead of needing
    // a second construction path.
    std::unique_ptr<SymbolTypeWizPage> symbol;
    if (!TheEdition().photoWizards)
        symbol = std::make_unique<SymbolTypeWizPage>(LoadStr(6139));
    auto picture = std::make_unique<PicWizPage3>(type.get());
    auto info = std::make_unique<PlantInfoWizPage>(LoadStr(6139));
    // Only this page is given the symbol page, and it must accept null for it. It also takes the
    // info page, which is shown after it; that is why info is created before it.
    auto destination = std::make_unique<PicWizPage4>(type.get(), symbol.get(), picture.get(), info.get());
    auto finish = std::make_unique<PicWizPage5>(type.get(), picture.get(), destination.get(), info.get());
    WizardPageSetsPages pages;
    pages.push_back(std::move(welcome));
    pages.push_back(std::move(type));
    // Adds the symbol page only if it was built: seven pages in the designer, six in the photo
    // program.
    if (symbol)
        pages.push_back(std::move(symbol));
    pages.push_back(std::move(picture));
    pages.push_back(std::move(destination));
    pages.push_back(std::move(info));
    pages.push_back(std::move(finish));
    return pages;
}

} // namespace

// Creates no pages, so it can run before a design is open. The edition must already be settled,
// because the last registration depends on it. Registering a command a second time would replace
// its earlier builder, so each number appears once here.
void RegisterProgramWizardPages()
{
    WizardPageSetsRegister(9948, WizardPageSetsElevation);
    // The template arguments are given in shown order: welcome, choice, finish. The third class
    // must have a constructor that takes a pointer to the second.
    WizardPageSetsRegister(1911,
                           WizardPageSetsStyleWizard<PondWizPage1, PondWizPage2, PondWizPage3>);
    WizardPageSetsRegister(1914,
                           WizardPageSetsStyleWizard<DeckWizPage1, DeckWizPage2, DeckWizPage3>);
    WizardPageSetsRegister(1913,
                           WizardPageSetsStyleWizard<PoolWizPage1, PoolWizPage2, PoolWizPage3>);
    WizardPageSetsRegister(
        9194, WizardPageSetsStyleWizard<AccentWizPage1, AccentWizPage2, AccentWizPage3>);
    WizardPageSetsRegister(1907, WizardPageSetsPlantLabels);
    WizardPageSetsRegister(1909, WizardPageSetsModelImport);
    WizardPageSetsRegister(1912, WizardPageSetsModelCreation);
    WizardPageSetsRegister(1066, WizardPageSetsPlantCreation);
    WizardPageSetsRegister(1905,
                           WizardPageSetsStyleWizard<HouseWizPage1, HouseWizPage2, HouseWizPage3>);
    WizardPageSetsRegister(1906, WizardPageSetsLandscape);
    WizardPageSetsRegister(9543, WizardPageSetsSatellite);
    WizardPageSetsRegister(1053, WizardPageSetsSymbolCreation);
    WizardPageSetsRegister(10125, WizardPageSetsIesImport);
    WizardPageSetsRegister(1910, WizardPageSetsPicture);
    // Only a program that offers the 3D design wizard (its identity gives the item an icon).
    if (TheEdition().designWizardIcon != 0)
        WizardPageSetsRegister(8606,
                               WizardPageSetsStyleWizard<DesignWizPage1, DesignWizPage2, DesignWizPage3>);
}
