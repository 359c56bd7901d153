/*
 * Sets up the guardrail's property panel for the defaults or for a selection, and passes creation,
 * refreshes and control changes to the shape panel first or last as needed and to a separate post
 * material section.
 */
#include "hardscape/walls/GuardrailPropDlg.h"

#include "hardscape/walls/Guardrail.h"

std::unique_ptr<GuardrailPropDlg> GuardrailPropDlg::ForDefaults()
{
    // The defaults are initialised before the panel is given their address.
    Guardrail::InitDefaultProps();
    auto panel = std::make_unique<GuardrailPropDlg>();
    panel->InitForDefaults(&Guardrail::DefaultProps(), Guardrail::kClassId, -1, kRailBase, kShapeEditRow,
                           kCurveTypeRow, -1);
    return panel;
}

std::unique_ptr<GuardrailPropDlg> GuardrailPropDlg::ForSelection(const std::vector<Object*>& selection)
{
    auto panel = std::make_unique<GuardrailPropDlg>();
    panel->InitForSelection(selection, -1, kRailBase, kShapeEditRow, kCurveTypeRow, -1);
    return panel;
}

void GuardrailPropDlg::Create(Wnd* frame)
{
    m_postMaterial = std::make_unique<ObjectMaterialPropDlg>();
    m_postMaterial->Init(kPostBase, this);
    ShapePropDlg::Create(frame);
}

void GuardrailPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    // The section is null until Create has run. When its visible rows change, the panel has to be
    // laid out again.
    if (m_postMaterial && m_postMaterial->UpdateVisibility())
        m_layoutNeeded = true;
}

void GuardrailPropDlg::OnControlChanged(int id)
{
    ShapePropDlg::OnControlChanged(id);
    if (m_postMaterial)
        m_postMaterial->OnControlChanged(id);
    Refresh();
}
