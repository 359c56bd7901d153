#include "hardscape/walls/AddRockTool.h"

#include "hardscape/walls/Rock.h"
#include "hardscape/walls/RockPropDlg.h"
#include "objects/properties/PropList.h"

#include <cmath>
#include <cwchar>

int AddRockTool::GetClassId() const { return Rock::kClassId; }

const PropList* AddRockTool::GetDefaults() const
{
    Rock::InitDefaultProps();
    return &Rock::DefaultProps();
}

std::unique_ptr<PropDlg> AddRockTool::NewDefaultsPanel() const { return std::make_unique<RockPropDlg>(); }

void AddRockTool::PlacePreview(const Vec3& point)
{
    auto* rock = dynamic_cast<Rock*>(preview);
    if (!rock)
        return;
    const PropList& table = *GetDefaults();
    const std::wstring path = table.Find(13) ? table.ValueOf(13) : std::wstring();
    float elevation = table.Find(16) ? std::wcstof(table.ValueOf(16).c_str(), nullptr) : 0.0f;
    if (!std::isfinite(elevation))
        elevation = 0.0f;
    rock->RockMaterial.ApplyProps(table);
    rock->Setup(path, point, {0, 0, 0}, {0, 0, 0}, elevation, false, false, true);
}
