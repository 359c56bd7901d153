#pragma once

// "Create Movie": the camera path, the file, the format, the size, the bit rate and the frame
// rate of a movie, stored as design settings on OK.
#include "objects/ObjectHandle.h"
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Groupbox.h"
#include "ui/NotifyEdit.h"
#include "ui/Static.h"

#include <string>
#include <vector>

// One size of the movie resolution list.
struct MovieResolution
{
    std::wstring text;
    int type;
    int width, height;
    int label;
};

class CreateMovieDlg : public BaseDialog
{
public:
    enum : int {
        kCameraList = 3091, kFileText = 3116, kBrowse = 3077, kFormatList = 4384, kResolutionList = 4383,
        kBitrateList = 8572, kFpsEdit = 7194, kGiNote = 10511, kEnvironment = 9681, kGraphics = 10372,
        kHelpTopic = 612
    };

    // The five sizes, their texts filled the first time a dialog is made.
    static std::vector<MovieResolution>& Resolutions();

    explicit CreateMovieDlg(Wnd* parent);

    // The selection of the size list for type, width and height, with the custom text.
    void SelectResolution();
    void SelectBitrate();
    void OnFormatChanged();
    void OnResolutionChanged();
    void OnBitrateChanged();
    void OnFpsKillFocus();
    // The note on global illumination follows the movie's render features.
    void UpdateGiNote();
    bool ChooseFile();

    int movieType = 0;
    int width = 1920, height = 1080;
    int bitRate = 50000;
    std::wstring fileName;
    int cameraIndex = -1;
    std::vector<ObjectHandle> cameraHandles;
    int format = 0;
    float frameRate = 30;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code) override;

private:
    Groupbox m_cameraBox, m_outputBox;
    ComboBox m_cameras, m_formats, m_resolutions, m_bitrates;
    Static m_file, m_fpsLabel, m_fpsHint, m_note, m_formatLabel, m_sizeLabel, m_rateLabel;
    NotifyEdit m_fps;
    Button m_browse, m_environment, m_graphics, m_ok, m_cancel, m_help;
};
