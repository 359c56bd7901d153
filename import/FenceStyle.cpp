/*
 * Answers a click by running the library browser modally and shows the chosen style, while
 * cancelling or an empty choice changes nothing.
 */
#include "import/FenceStyle.h"

#include "catalog/browser/ArtBrowser.h"
#include "core/StringTable.h"
#include "hardscape/walls/Fence.h"
#include "platform/window/MessageBox.h"

void FenceStyle::OnLButtonDown(unsigned, Point)
{
    ArtBrowser browser(this, {kStyleKind}, GetStyle(), {kFolder}, LoadStr(kTitleString), Fence::kClassId);
    if (browser.RunModal() == IDOK && !browser.selection.empty())
        ChooseStyle(browser.selection);
}
