/*
 * Opens the library browser at the current style on a click; the picture changes only after OK
 * with a style selected.
 */
#include "import/HouseStyle.h"

#include "catalog/browser/ArtBrowser.h"
#include "core/StringTable.h"
#include "hardscape/buildings/Building.h"
#include "platform/window/MessageBox.h"

void HouseStyle::OnLButtonDown(unsigned, Point)
{
    ArtBrowser browser(this, {kStyleKind}, GetStyle(), {kFolder}, LoadStr(kTitleString), Building::kClassId);
    if (browser.RunModal() == IDOK && !browser.selection.empty())
        ChooseStyle(browser.selection);
}
