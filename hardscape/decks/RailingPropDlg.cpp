/*
 * Runs the railing panel on top of ShapePropDlg. The two factories bind it to the class defaults
 * or to a selection, and Refresh then asks IsRowEnabled about each ruled row, passing the values
 * now shown. OnControlChanged lets the base take the change first, runs the save or material
 * command if its id came in, and refreshes again because one row's value can switch others.
 */
#include "hardscape/decks/RailingPropDlg.h"

#include "core/TextCompare.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/decks/RailProfileCatalog.h"
#include "hardscape/decks/Railing.h"
#include "objects/DesignHost.h"
#include "objects/properties/PropList.h"

#include <cwchar>

namespace {

constexpr int kTopMaterialRow = 29, kTopTypeRow = 30, kBottomMaterialRow = 33, kBottomTypeRow = 34;
// IsRowEnabled has a rule for each of these. Refresh applies rules only to the ids listed here, so
// a new rule needs its id added as well.
constexpr int kRuledRows[] = {RailingPropDlg::kSaveStyleRow, kTopMaterialRow, kBottomMaterialRow, 37, 38, 39,
                              RailingPropDlg::kBalusterMaterialsButton};

// The shown text is read as a leading number, so "3" looks up index 3. Empty text, or an index for
// which the catalog returns no profile, gives false, and the material row stays enabled.
bool ChromeProfile(RailProfileCatalog& catalog, const std::wstring& shown)
{
    if (shown.empty())
        return false;
    catalog.Load();
    const RailProfile* profile = catalog.At(int(std::wcstol(shown.c_str(), nullptr, 10)));
    return profile && profile->chrome;
}

std::vector<Railing*> Railings(const std::vector<Object*>& objects)
{
    std::vector<Railing*> out;
    for (Object* o : objects)
        if (o && o->IsKindOf(Railing::kClassId))
            out.push_back(static_cast<Railing*>(o));
    return out;
}

} // namespace

std::unique_ptr<RailingPropDlg> RailingPropDlg::ForDefaults()
{
    Railing::InitDefaultProps();
    auto panel = std::make_unique<RailingPropDlg>();
    panel->InitForDefaults(&Railing::DefaultProps(), Railing::kClassId, -1, -1, kEditPointsRow, kCurveTypeRow, -1);
    return panel;
}

std::unique_ptr<RailingPropDlg> RailingPropDlg::ForSelection(const std::vector<Object*>& selection)
{
    auto panel = std::make_unique<RailingPropDlg>();
    panel->InitForSelection(selection, -1, -1, kEditPointsRow, kCurveTypeRow, -1);
    return panel;
}

bool RailingPropDlg::IsRowEnabled(int id, const PropList& shown, const std::vector<Object*>& objects)
{
    const std::vector<Railing*> railings = Railings(objects);
    // A mixed selection shows no value: only a checked box stands for plain balusters.
    const bool plain = shown.ValueOf(kDefaultBalustersRow) == L"1";
    switch (id) {
    // Over the class defaults the list is empty, so the row is off there as well as for several
    // railings.
    case kSaveStyleRow: return railings.size() == 1;
    case kTopMaterialRow: return !ChromeProfile(GetTopRailCatalog(), shown.ValueOf(kTopTypeRow));
    case kBottomMaterialRow: return !ChromeProfile(GetBottomRailCatalog(), shown.ValueOf(kBottomTypeRow));
    case 37:
    case 38:
    case 39: return !plain;
    case kBalusterMaterialsButton: {
        if (plain)
            return false;
        if (railings.empty())
            return true;
        // One edit has to fit them all: a single railing with default balusters, or with another
        // model path (case ignored), turns the button off.
        for (const Railing* r : railings)
            if (r->style.DefaultBalusters || !EqualNoCase(r->BalusterModelPath, railings.front()->BalusterModelPath))
                return false;
        return true;
    }
    default: return true;
    }
}

void RailingPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    if (!m_rows)
        return;
    const std::vector<Object*> shown = IsDefaults() ? std::vector<Object*>() : Selection();
    for (int id : kRuledRows)
        EnableControls(IsRowEnabled(id, *m_rows, shown), id, id);
}

void RailingPropDlg::OnControlChanged(int id)
{
    ShapePropDlg::OnControlChanged(id);
    if (id == kSaveStyleRow && !IsDefaults()) {
        const std::vector<Railing*> railings = Railings(Selection());
        if (!railings.empty())
            railings.front()->SaveCustomStyle();
    } else if (id == kBalusterMaterialsButton && !IsDefaults()) {
        const std::vector<Object*> selection = Selection();
        if (!selection.empty())
            TheDesignHost().EditObjectMaterials(kEditMaterialsDialog, selection);
    }
    Refresh();
    if (m_layoutNeeded)
        Layout();
}
