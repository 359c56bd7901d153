/*
 * Adds an optional curve command block above the shared row of point type toggles. Whether the
 * panel shows class defaults is asked once, in the constructor: defaults hide the later toggles, a
 * selection gets the block. The other methods take a null block to mean toggles alone.
 */
#include "ui/UICurveType.h"

#include "ui/UICurveCmds.h"
#include "ui/UiMetrics.h"

#include <cwchar>

UICurveType::UICurveType(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& params,
                         const std::wstring& extra1)
    : UIToggleRow(parentControl, propertyId, params, {0, 1, 2, 3}, L"Error creating CurveType window")
{
    const bool defaults = ShowsClassDefaults();
    if (defaults) {
        // Toggles 0 and 1 stay; the rest are hidden and also disabled.
        for (size_t k = 2; k < toggles.size(); ++k) {
            toggles[k]->ShowWindow(false);
            toggles[k]->EnableWindow(false);
        }
    } else {
        const auto [split, corners] = UICurveCmds::ParseFlags(extra1);
        commands = std::make_unique<UICurveCmds>(this, kCommandsId, split, corners);
    }
    SetText(value, true, false);
}

UICurveType::~UICurveType()
{
    // The block has this row as its parent, so it goes before the row's base classes are torn
    // down.
    commands.reset();
}

int UICurveType::CommandsHeight() const
{
    // A gap follows the last command line too, which separates the block from the toggles: two
    // lines of 20 with a gap of 3 put the toggles at 46.
    return commands ? (RowHeight() + BaseUnitsY(3, 8)) * commands->LineCount() : 0;
}

int UICurveType::TogglesTop() const
{
    return CommandsHeight();
}

void UICurveType::Enable(bool enable)
{
    if (commands)
        commands->Enable(enable);
    UIToggleRow::Enable(enable);
}

UiExtent UICurveType::Measure(int availableWidth)
{
    return {0, 0, availableWidth, RowHeight() + (commands ? commands->Measure(availableWidth).height : 0)};
}

void UICurveType::OnSize(int cx, int cy)
{
    if (cx == 0 || cy == 0)
        return;
    if (commands)
        commands->MoveWindow({0, 0, cx, CommandsHeight()});
    // The base class is given the bottom of the toggle line as its height, not cy.
    UIToggleRow::OnSize(cx, TogglesTop() + RowHeight());
}
