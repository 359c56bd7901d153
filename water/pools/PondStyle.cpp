/*
 * Opens the style browser on a click and applies the choice only after OK with a selection that is
 * not empty.
 */
#include "water/pools/PondStyle.h"

#include "catalog/browser/ArtBrowser.h"
#include "core/StringTable.h"
#include "platform/window/MessageBox.h"
#include "water/pools/Pond.h"

void PondStyle::OnLButtonDown(unsigned, Point)
{
    ArtBrowser browser(this, {kStyleKind}, GetStyle(), {kFolder}, LoadStr(kTitleString), Pond::kClassId);
    if (browser.RunModal() == IDOK && !browser.selection.empty())
        ChooseStyle(browser.selection);
}
