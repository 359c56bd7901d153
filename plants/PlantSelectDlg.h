#pragma once

// "Select Plants": the plant filter for the Select Plants command, with the controls of the
// search dialog. All and None here change the ticks only, so the names shown go back to the
// filter's.
#include "plants/PlantSearchDlg.h"

class PlantSelectDlg : public PlantSearchDlg
{
public:
    static constexpr int kTemplateId = 4424, kHelpTopic = 616;

    explicit PlantSelectDlg(Wnd* parent);

    void OnAll() override;
    void OnNone() override;
};
