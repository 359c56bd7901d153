#pragma once

#include "ui/ShapePropDlg.h"

// The plan shape panel (also the defaults panel of its drawing tools): the fill's rows mean
// nothing while the outline is open.
class CadShapePropDlg : public ShapePropDlg
{
public:
    explicit CadShapePropDlg(int helpTopic) : m_helpTopic(helpTopic) {}

    void Refresh() override;
    int HelpTopic() const override { return m_helpTopic; }

private:
    int m_helpTopic;
    bool m_refreshing = false;
};

// The arc, pie and ellipse tools' defaults: their two creation options act as radio buttons.
class CadArcPropDlg : public CadShapePropDlg
{
public:
    using CadShapePropDlg::CadShapePropDlg;
    void OnControlChanged(int childId) override;
};
class CadPiePropDlg : public CadArcPropDlg
{
public:
    using CadArcPropDlg::CadArcPropDlg;
};
class CadEllipsePropDlg : public CadArcPropDlg
{
public:
    using CadArcPropDlg::CadArcPropDlg;
};

// The circle tool's defaults: one of its three creation options is chosen at a time.
class CadCirclePropDlg : public CadShapePropDlg
{
public:
    using CadShapePropDlg::CadShapePropDlg;
    void OnControlChanged(int childId) override;
};
