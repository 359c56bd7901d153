#pragma once

// "Plant Hardiness Zones": the zone map of one region, for looking up the zone numbers the plant
// dialogs ask for. The region last closed with Close is kept in the profile.
#include "render/TextureImage.h"
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Static.h"

#include <string>

class PlantZoneDlg : public BaseDialog
{
public:
    static constexpr int kTemplateId = 4051, kRegionListId = 3368, kPictureId = 3367, kHelpTopic = 689;
    static constexpr int kRegionCount = 8;

    explicit PlantZoneDlg(Wnd* parent);

    // The map picture of a region index ("data\ui\plantzone\plantzone_us_east.dds" for 0); an
    // index outside the table gives the first region's.
    static std::wstring MapPath(int region);
    // The region list's text of a region index.
    static std::wstring RegionName(int region);

    void ShowMap();
    void OnOK() override;

    // The picture the map is shown in. It is only looked at: a click on it is no command, which
    // the dialog that opened this one would take for its own zones button.
    class MapPicture : public TextureImage
    {
    protected:
        void OnLButtonDown(unsigned flags, Point point) override;
    };

    MapPicture picture;
    int region = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int code) override;

private:
    Button m_close, m_help;
    ComboBox m_regions;
    Static m_label, m_placeholder;
};
