#include "render/SkyStyle.h"

#include "catalog/browser/ArtBrowser.h"
#include "core/StringTable.h"
#include "platform/window/MessageBox.h"

void SkyStyle::OnLButtonDown(unsigned, Point)
{
    // Sky styles are pictures (file kind 0); no object class owns them.
    ArtBrowser browser(this, {0}, GetStyle(), {kFolder}, LoadStr(kTitleString), 0);
    if (browser.RunModal() == IDOK && !browser.selection.empty())
        ChooseStyle(browser.selection);
}
