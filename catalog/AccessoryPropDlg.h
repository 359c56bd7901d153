#pragma once

// The property panel of placed models, for the defaults of new ones and for a selection: the
// terrain decides two of the angles while "Align to terrain" is on, and the materials of a model
// can be edited only when every selected object shows the same model file.
#include "ui/PropDlg.h"

class AccessoryPropDlg : public PropDlg
{
public:
    static constexpr int kEditMaterialsDialog = 4010;

    void Create(Wnd* frame) override;
    virtual int TopicNumber() const { return IsDefaults() ? 679 : 680; }
    int HelpTopic() const override { return TopicNumber(); }
    void Refresh() override;
    void OnControlChanged(int id) override;

    bool MaterialsOffered() const { return m_materialsOffered; }

private:
    bool m_materialsOffered = false;
};

class PartPropDlg : public AccessoryPropDlg
{
public:
    int TopicNumber() const override { return IsDefaults() ? 709 : 710; }
};

class RoadAccessoryPropDlg : public AccessoryPropDlg
{
public:
    int TopicNumber() const override { return IsDefaults() ? 783 : 784; }
};
