#pragma once

// The retaining wall's panel: the photo edging's, with its own help topics.
#include "zezav/ZezavEdgingPropDlg.h"

class ZezavRetWallPropDlg : public ZezavEdgingPropDlg
{
public:
    ZezavRetWallPropDlg() = default;
    explicit ZezavRetWallPropDlg(const std::vector<Object*>& selection) : ZezavEdgingPropDlg(selection) {}
    static std::unique_ptr<ZezavRetWallPropDlg> ForDefaults();

    int HelpTopic() const override { return IsDefaults() ? 605 : 606; }
};
