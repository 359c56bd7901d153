#include "tools/AddHeightPainterTool.h"

#include "document/DocumentHost.h"
#include "terrain/HeightPainter.h"
#include "terrain/HeightPainterPropDlg.h"
#include "tools/ToolHost.h"

#include <memory>

int AddHeightPainterTool::GetClassId() const { return HeightPainter::kClassId; }

const PropList* AddHeightPainterTool::GetDefaults() const
{
    HeightPainter::InitDefaultProps();
    return &HeightPainter::DefaultProps();
}

void AddHeightPainterTool::OpenDefaultsPanel()
{
    HeightPainter::InitDefaultProps();
    auto panel = std::make_unique<HeightPainterPropDlg>();
    panel->InitForDefaults(&HeightPainter::DefaultProps(), HeightPainter::kClassId);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

Vec3 AddHeightPainterTool::Constrain(const Vec3& fixed, const Vec3& moving) const
{
    return SquareWhenHeld(fixed, moving);
}

Object* AddHeightPainterTool::CreateFromPoints() const
{
    auto* painter = dynamic_cast<HeightPainter*>(TheToolHost().CreateObject(HeightPainter::kClassId));
    if (painter)
        painter->InitFromCorners(corners[0], corners[1]);
    return painter;
}
