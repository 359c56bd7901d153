/*
 * Adds a material section to the accessory panel; Create builds it before its own Refresh, and
 * Refresh skips it while m_material is null.
 */
#include "hardscape/walls/RockPropDlg.h"

#include "hardscape/walls/Rock.h"

void RockPropDlg::Create(Wnd* frame)
{
    AccessoryPropDlg::Create(frame);
    m_material = std::make_unique<ObjectMaterialPropDlg>();
    m_material->Init(Rock::kMaterialBase, this);
    Refresh();
}

void RockPropDlg::Refresh()
{
    AccessoryPropDlg::Refresh();
    if (m_material && m_material->UpdateVisibility())
        m_layoutNeeded = true;
}
