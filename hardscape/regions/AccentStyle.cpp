/*
 * A click runs the library browser modally; the thumbnail changes only on OK with something
 * selected, so a cancelled browse keeps the current style.
 */
#include "hardscape/regions/AccentStyle.h"

#include "catalog/browser/ArtBrowser.h"
#include "core/StringTable.h"
#include "hardscape/regions/Accent.h"
#include "platform/window/MessageBox.h"

void AccentStyle::OnLButtonDown(unsigned, Point)
{
    ArtBrowser browser(this, {kStyleKind}, GetStyle(), {kFolder}, LoadStr(kTitleString), Accent::kClassId);
    if (browser.RunModal() == IDOK && !browser.selection.empty())
        ChooseStyle(browser.selection);
}
