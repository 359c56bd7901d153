#include "hardscape/walls/FencePropDlg.h"

#include "hardscape/walls/Fence.h"
#include "objects/properties/PropList.h"

#include <cwchar>

namespace {
constexpr int kShadowBoxRow = 15;
constexpr int kSwitchSidesRow = 16;
constexpr int kRailStyleRow = 22;
constexpr int kRanch = 1;
} // namespace

bool FencePropDlg::IsRowEnabled(int id, const PropList& shown) const
{
    switch (id) {
    case kSwitchSidesRow:
        // A mixed selection shows no value: only a checked box turns the sides off.
        return shown.ValueOf(kShadowBoxRow) != L"1";
    case 29:
    case 30:
    case 31:
    case 32:
    case 33: {
        const std::wstring rail = shown.ValueOf(kRailStyleRow);
        return rail.empty() || std::wcstol(rail.c_str(), nullptr, 10) != kRanch;
    }
    case kSaveStyleRow: return fences.size() == 1;
    default: return true;
    }
}

void FencePropDlg::OnControlChanged(int id)
{
    if (id != kSaveStyleRow || IsDefaultsPanel())
        return;
    Object* o = Object::FromHandle(fences.front());
    if (o && o->IsKindOf(Fence::kClassId))
        static_cast<Fence*>(o)->SaveStyle();
}
