#pragma once

#include "core/Edition.h"

// The panel of a 3D Design: "Edit..." runs the round trip through Sodwick Designer, and only
// for a selection of exactly one object.
#include "zezav/ZezavAccessoryPropDlg.h"

class ZezavDesignPropDlg : public ZezavAccessoryPropDlg
{
public:
    int HelpTopic() const override { return TheEdition().photoDesignHelpTopics[IsDefaults() ? 0 : 1]; }
    void Refresh() override;
    void OnControlChanged(int id) override;
};
