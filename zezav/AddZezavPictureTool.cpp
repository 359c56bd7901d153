/*
 * Binds the click-to-place rectangle tool to the photo picture class by supplying its class id,
 * its filled defaults table and a panel that edits that table in place, so later previews use the
 * edited values.
 */
#include "zezav/AddZezavPictureTool.h"

#include "document/DocumentHost.h"
#include "zezav/ZezavPicture.h"
#include "zezav/ZezavPicturePropDlg.h"

int AddZezavPictureTool::GetClassId() const
{
    return ZezavPicture::kClassId;
}

const PropList* AddZezavPictureTool::GetDefaults() const
{
    ZezavPicture::InitDefaultProps();
    return &ZezavPicture::DefaultProps();
}

void AddZezavPictureTool::OpenDefaultsPanel()
{
    auto panel = std::make_unique<ZezavPicturePropDlg>();
    panel->InitForDefaults(const_cast<PropList*>(GetDefaults()), GetClassId(), -1, -1,
                           ZezavShape::kEditPointsRow, ZezavShape::kCurveTypeRow, -1);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}
