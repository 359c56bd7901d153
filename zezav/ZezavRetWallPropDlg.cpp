#include "zezav/ZezavRetWallPropDlg.h"

#include "zezav/ZezavRetWall.h"

std::unique_ptr<ZezavRetWallPropDlg> ZezavRetWallPropDlg::ForDefaults()
{
    ZezavRetWall::InitDefaultProps();
    auto panel = std::make_unique<ZezavRetWallPropDlg>();
    panel->InitForDefaults(&ZezavRetWall::DefaultProps(), ZezavRetWall::kClassId, -1, ZezavRetWall::kMaterialBase,
                           kShapeEditRow, kCurveTypeRow, -1);
    return panel;
}
