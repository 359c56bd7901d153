/*
 * Puts a toggle over the whole client area and opens a popup menu from it. Clicks and menu choices
 * meet in OnCommand, which passes them on to the owning row or its panel. The row is held by
 * reference, so it must outlive the button.
 */
#include "catalog/ModelOptionsButton.h"

#include "core/StringTable.h"
#include "ui/UIModel.h"
#include "ui/UiHost.h"
#include "ui/UiMetrics.h"

namespace {
constexpr int kToggleIcon = 5;
constexpr uint32_t kChangeText = 7207;        // "Change..."
constexpr uint32_t kEditMaterialsText = 6284; // "Edit Materials..."
} // namespace

ModelOptionsButton::ModelOptionsButton(UIModel& owner, int material)
    : row(owner), materialId(material), materialsOffered(material != 0)
{
}

ModelOptionsButton::~ModelOptionsButton() { DestroyWindow(); }

bool ModelOptionsButton::Create(Wnd* parent, const Rect& rect)
{
    if (!CreateChild(parent, rect, 0, kWndVisible))
        return false;
    m_toggle.icon = kToggleIcon;
    m_toggle.checkedIcon = -1;
    if (!m_toggle.Create(this, GetClientRect(), kToggleId, L""))
        return false;
    m_toggle.SetFont(UiFont());
    return true;
}

void ModelOptionsButton::ShowMenu(Point screen)
{
    if (!IsWindowVisible())
        return;
    OptionsMenu menu;
    menu.Add(kChange, StringTable::Text(kChangeText));
    // Both conditions count: clearing materialsOffered hides the entry while the id stays set.
    if (materialsOffered && materialId != 0) {
        menu.Separator();
        menu.Add(kEditMaterials, StringTable::Text(kEditMaterialsText));
    }
    // Only x is compared, so a point with x at INT_MAX is taken as the marker whatever its y.
    if (screen.x == kBelowButton.x) {
        const Rect r = GetClientRect();
        screen = ClientToScreen({r.right, r.bottom});
    }
    // A result of 0 runs no command, which is why the command ids must not be 0.
    if (const uint32_t chosen = TrackMenu(std::move(menu), screen, true))
        OnCommand(int(chosen), 0);
}

void ModelOptionsButton::OnToggle() { ShowMenu(kBelowButton); }

void ModelOptionsButton::OnChange() { row.BrowseModel(); }

void ModelOptionsButton::OnEditMaterials()
{
    // Tested again because this method is public and can be reached without the menu.
    if (materialId == 0)
        return;
    if (UIControl* panel = row.GetPanel())
        panel->OnControlChanged(materialId);
}

bool ModelOptionsButton::OnCommand(int id, int code)
{
    (void)code;
    switch (id) {
    case kToggleId: OnToggle(); return true;
    case kChange: OnChange(); return true;
    case kEditMaterials: OnEditMaterials(); return true;
    default: return false;
    }
}
