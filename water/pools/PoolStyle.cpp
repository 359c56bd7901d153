/*
 * A click runs the library browser modally, and the style changes only after OK with something
 * selected.
 */
#include "water/pools/PoolStyle.h"

#include "catalog/browser/ArtBrowser.h"
#include "core/StringTable.h"
#include "platform/window/MessageBox.h"
#include "water/pools/Pool.h"

void PoolStyle::OnLButtonDown(unsigned, Point)
{
    ArtBrowser browser(this, {kStyleKind}, GetStyle(), {kFolder}, LoadStr(kTitleString), Pool::kClassId);
    if (browser.RunModal() == IDOK && !browser.selection.empty())
        ChooseStyle(browser.selection);
}
