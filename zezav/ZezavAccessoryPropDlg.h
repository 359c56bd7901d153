#pragma once

// The panel of photo accessories, for the Add tool's defaults and for a selection: the model
// row offers "Edit Materials..." only while every selected object shows the same model file.
#include "ui/PropDlg.h"

class ZezavAccessoryPropDlg : public PropDlg
{
public:
    static constexpr int kEditMaterialsDialog = 4010;

    void Create(Wnd* frame) override;
    int HelpTopic() const override { return IsDefaults() ? 679 : 680; }
    void Refresh() override;
    void OnControlChanged(int id) override;
    bool MaterialsOffered() const { return m_materialsOffered; }

private:
    bool m_materialsOffered = false;
};
