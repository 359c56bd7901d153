#pragma once

// The boulder panel: the placed model's rows with the rock material's section.
#include "catalog/AccessoryPropDlg.h"
#include "ui/ObjectMaterialPropDlg.h"

#include <memory>

class RockPropDlg : public AccessoryPropDlg
{
public:
    static constexpr int kDefaultsHelpTopic = 683;
    static constexpr int kSelectionHelpTopic = 684;

    void Create(Wnd* frame) override;
    void Refresh() override;
    int HelpTopic() const override { return IsDefaults() ? kDefaultsHelpTopic : kSelectionHelpTopic; }

private:
    std::unique_ptr<ObjectMaterialPropDlg> m_material;
};
