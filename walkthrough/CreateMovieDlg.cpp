/*
 * Gathers what a movie needs before it is recorded, starting from the stored settings and writing
 * them back on OK. The public fields hold the state, and the lists only mirror it: a handler
 * changes the fields, then SelectResolution or SelectBitrate brings the list back in step with
 * them. Bit rates are kept in kilobits per second and shown in megabits. OnInitDialog needs a
 * camera path and a file name before the dialog can be used, and cancels it when either is
 * lacking.
 */
#include "walkthrough/CreateMovieDlg.h"

#include "core/Caption.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/FileDialogs.h"
#include "document/PathUtils.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "platform/media/MovieWriter.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "settings/Settings.h"
#include "ui/UiHost.h"
#include "walkthrough/CustomBitrateDlg.h"
#include "walkthrough/CustomMovieResDlg.h"
#include "walkthrough/RoamCam.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

constexpr int kMovieFolderKind = 4;

// The loaded string must take two ints and then a wide string, in that order, since the arguments
// are passed unchecked.
std::wstring CreateMovieDlgSizeText(int w, int h, const std::wstring& label)
{
    wchar_t text[256];
    std::swprintf(text, 256, WidePrintfFormat(LoadStr(10310)).c_str(), w, h, label.c_str());
    return text;
}

// Takes the number as text, so the caller decides on its decimals.
std::wstring CreateMovieDlgRateText(const std::wstring& number)
{
    wchar_t text[128];
    std::swprintf(text, 128, WidePrintfFormat(LoadStr(10290)).c_str(), number.c_str());
    return text;
}

} // namespace

// The table is built on the first call and shared by later dialogs. Its row order is the order of
// the size list, so a list index below the table's size is also a table index.
std::vector<MovieResolution>& CreateMovieDlg::Resolutions()
{
    static std::vector<MovieResolution> table = {{L"", 0, 640, 480, 10280},
                                                 {L"", 0, 1280, 720, 10281},
                                                 {L"", 0, 1920, 1080, 10282},
                                                 {L"", 0, 3840, 2160, 10283},
                                                 {L"", 1, 4096, 2048, 10286}};
    return table;
}

CreateMovieDlg::CreateMovieDlg(Wnd* /*parent*/) : BaseDialog(470, 330, L"Create Movie")
{
    SetHelpTopic(kHelpTopic);
    // The table outlives the dialog, so only the first dialog finds empty texts to fill.
    for (MovieResolution& r : Resolutions())
        if (r.text.empty())
            r.text = CreateMovieDlgSizeText(r.width, r.height, L" " + LoadStr(r.label));
    // Without current settings the defaults of the member declarations stand.
    if (const Settings* s = Settings::Current()) {
        movieType = s->MovieType;
        width = s->MovieRes[0];
        height = s->MovieRes[1];
        // A stored rate below 5000, the least the custom dialog accepts, is replaced by 50000 and
        // not raised to the limit: 0 becomes 50000, while 5000 stays.
        bitRate = s->MovieBitrate < 5000 ? 50000 : s->MovieBitrate;
        // The value doubles as the index in the format list, so anything but 1 falls back to the
        // first entry.
        format = s->MovieFormat == 1 ? 1 : 0;
        frameRate = s->MovieFps;
    }
}

bool CreateMovieDlg::OnInitDialog()
{
    m_cameraBox.Create(this, {8, 6, 460, 60}, -1, L"Roamview camera");
    m_cameras.Create(kWndVisible, {18, 26, 300, 48}, this, kCameraList);
    m_outputBox.Create(this, {8, 66, 460, 236}, -1, L"Output");
    m_file.Create(this, {18, 88, 400, 106}, kFileText, L"");
    m_browse.Create(this, {410, 84, 450, 106}, kBrowse, L"...");
    m_formatLabel.Create(this, {18, 118, 120, 136}, -1, L"Format:");
    m_formats.Create(kWndVisible, {130, 114, 400, 136}, this, kFormatList);
    m_sizeLabel.Create(this, {18, 148, 120, 166}, -1, L"Resolution:");
    m_resolutions.Create(kWndVisible, {130, 144, 400, 166}, this, kResolutionList);
    m_rateLabel.Create(this, {18, 178, 120, 196}, -1, L"Bitrate:");
    m_bitrates.Create(kWndVisible, {130, 174, 400, 196}, this, kBitrateList);
    m_fpsLabel.Create(this, {18, 208, 120, 226}, -1, L"Frames per second:");
    m_fps.Create(this, {130, 204, 200, 226}, kFpsEdit);
    m_fpsHint.Create(this, {206, 208, 400, 226}, -1, L"(30 recommended)");
    // The note is three sentences: broken into lines between the output box and the buttons.
    m_note.wrap = true;
    m_note.Create(this, {10, 242, 458, 292}, kGiNote, LoadStr(10511));
    m_environment.Create(this, {8, 296, 150, 320}, kEnvironment, L"Environment Settings...");
    m_graphics.Create(this, {156, 296, 290, 320}, kGraphics, L"Graphics Settings...");
    m_ok.Create(this, {296, 296, 346, 320}, IDOK, L"OK");
    m_cancel.Create(this, {352, 296, 402, 320}, IDCANCEL, L"Cancel");
    m_help.Create(this, {408, 296, 458, 320}, kHelpId, L"Help");

    std::vector<std::wstring> formats;
    SplitString(LoadStr(10278).c_str(), formats, L',');
    m_formats.SetItems(formats, format);
    std::vector<std::wstring> sizes;
    for (const MovieResolution& r : Resolutions())
        sizes.push_back(r.text);
    // The custom entry comes after the table's rows; OnResolutionChanged takes an index outside
    // the table as custom.
    sizes.push_back(LoadStr(7059));
    // No row is selected yet: SelectResolution does that, and it needs the complete list because
    // it finds the custom entry by the item count.
    m_resolutions.SetItems(sizes, -1);
    SelectResolution();
    std::vector<std::wstring> rates;
    // Row i stands for (i + 1) * 10000 kilobits per second, so row 4 reads 50 and means 50000.
    // SelectBitrate and OnBitrateChanged rely on these ten rows.
    for (int i = 1; i <= 10; ++i)
        rates.push_back(CreateMovieDlgRateText(std::to_wstring(i * 10)));
    rates.push_back(LoadStr(8576));
    m_bitrates.SetItems(rates, -1);
    SelectBitrate();
    m_fps.SetWindowText(FormatValue(kValuePlain, frameRate, 2));

    ListCameraPaths(cameraHandles);
    std::vector<std::wstring> names;
    cameraIndex = cameraHandles.empty() ? -1 : 0;
    const Settings* s = Settings::Current();
    for (size_t i = 0; i < cameraHandles.size(); ++i) {
        const auto* path = static_cast<const RoamCam*>(Object::FromHandle(cameraHandles[i]));
        // A handle without an object still adds an empty name, which keeps list rows and
        // cameraHandles aligned.
        names.push_back(path ? path->name : std::wstring());
    }
    // The path named in the settings is preferred; when none has that name, the first one stays
    // selected.
    if (s) {
        const int named = FindCameraPath(cameraHandles, s->RVCameraName);
        if (named >= 0)
            cameraIndex = named;
    }
    m_cameras.SetItems(names, cameraIndex);
    const bool loaded = BaseDialog::OnInitDialog();
    // There is nothing to film without a path. On Yes the commands are posted, not sent, so they
    // wait in the queue while this handler goes on to end the dialog.
    if (cameraHandles.empty()) {
        const int answer = TheDesignHost().MessageBoxRes(6194, {}, MB_YESNO | MB_ICONWARNING, Handle());
        if (answer == IDYES) {
            if (Wnd* frame = TheUiHost().MainFrame()) {
                frame->PostMessage(WM_COMMAND, MakeWParam(5007, 0), 0);
                frame->PostMessage(WM_COMMAND, MakeWParam(1527, 0), 0);
            }
        }
        EndDialog(IDCANCEL);
        return loaded;
    }
    // The file is asked for at once, and declining it cancels the whole dialog. Later calls from
    // the browse button ignore the result, as a name is already there.
    if (!ChooseFile()) {
        EndDialog(IDCANCEL);
        return loaded;
    }
    UpdateGiNote();
    return loaded;
}

bool CreateMovieDlg::ChooseFile()
{
    // Works on a copy, so a canceled file dialog leaves the earlier name and its display alone.
    std::wstring path = fileName;
    if (!ShowSaveFileDialog(L".mp4", LoadStr(10291), kMovieFolderKind, path, Handle()))
        return false;
    fileName = path;
    m_file.SetWindowText(NativePath(fileName).wstring());
    return true;
}

// Type, width and height must all match a row: 4096 x 2048 selects row 4 as a 360-degree movie,
// but counts as custom as a normal one. The display text is cleared for a table row and carries
// the real size for the custom entry.
void CreateMovieDlg::SelectResolution()
{
    const std::vector<MovieResolution>& table = Resolutions();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].width == width && table[i].height == height && table[i].type == movieType) {
            m_resolutions.SetCurSel(int(i));
            m_resolutions.SetDisplayText(L"");
            return;
        }
    std::wstring label = L" " + LoadStr(7047);
    if (movieType == 1)
        label += L" " + LoadStr(10286);
    m_resolutions.SetCurSel(m_resolutions.GetCount() - 1);
    m_resolutions.SetDisplayText(CreateMovieDlgSizeText(width, height, label));
}

// A rate of 50000 selects row 4. A rate of 12500 matches no row, so the last entry is selected and
// 12.5 is formatted as its text.
void CreateMovieDlg::SelectBitrate()
{
    for (int i = 0; i < 10; ++i)
        if ((i + 1) * 10000 == bitRate) {
            m_bitrates.SetCurSel(i);
            m_bitrates.SetDisplayText(L"");
            return;
        }
    m_bitrates.SetCurSel(m_bitrates.GetCount() - 1);
    m_bitrates.SetDisplayText(CreateMovieDlgRateText(FormatValue(kValuePlain, float(bitRate) / 1000.0f, 2)));
}

void CreateMovieDlg::OnFormatChanged()
{
    const int chosen = m_formats.GetCurSel();
    // Format 1 needs both movie support and HEVC. If either is absent, the field and the list go
    // back to 0 together, so they cannot disagree.
    if (chosen == 1 && !(media::MoviesAvailable() && media::HevcAvailable())) {
        TheDesignHost().MessageBoxRes(10279, {}, MB_OK | MB_ICONWARNING, Handle());
        format = 0;
        m_formats.SetCurSel(0);
    } else {
        format = chosen == 1 ? 1 : 0;
    }
    UpdateGiNote();
}

void CreateMovieDlg::OnResolutionChanged()
{
    const int chosen = m_resolutions.GetCurSel();
    const std::vector<MovieResolution>& table = Resolutions();
    if (chosen >= 0 && chosen < int(table.size())) {
        movieType = table[size_t(chosen)].type;
        width = table[size_t(chosen)].width;
        height = table[size_t(chosen)].height;
        m_resolutions.SetDisplayText(L"");
    } else {
        CustomMovieResDlg custom(this, movieType, width, height);
        if (custom.DoModal(this) == IDOK) {
            movieType = custom.movieType;
            // The custom dialog validates its texts on OK, so they parse as whole numbers here.
            width = int(std::wcstol(custom.widthText.c_str(), nullptr, 10));
            height = int(std::wcstol(custom.heightText.c_str(), nullptr, 10));
        }
    }
    // Also needed after a canceled custom dialog: the fields are unchanged, but the list still
    // stands on the custom entry. With 1920 x 1080 it returns to row 2.
    SelectResolution();
    UpdateGiNote();
}

void CreateMovieDlg::OnBitrateChanged()
{
    const int chosen = m_bitrates.GetCurSel();
    if (chosen >= 0 && chosen < 10) {
        bitRate = (chosen + 1) * 10000;
        m_bitrates.SetDisplayText(L"");
    } else {
        CustomBitrateDlg custom(this, bitRate);
        // The text is in megabits. Rounding keeps a product that falls just short of a whole
        // number from losing one kilobit.
        if (custom.DoModal(this) == IDOK)
            bitRate = RoundHalfAway(std::wcstod(custom.text.c_str(), nullptr) * 1000.0);
        SelectBitrate();
    }
    UpdateGiNote();
}

void CreateMovieDlg::OnFpsKillFocus()
{
    // Text without a number parses as 0 and becomes 10; 75 becomes 60. The finite test must come
    // before the clamp, because NaN would pass through it.
    const double typed = std::wcstod(m_fps.GetWindowText().c_str(), nullptr);
    frameRate = float(std::clamp(std::isfinite(typed) ? typed : 30.0, 10.0, 60.0));
    m_fps.SetWindowText(FormatValue(kValuePlain, frameRate, 2));
    UpdateGiNote();
}

void CreateMovieDlg::UpdateGiNote()
{
    // The flag is read afresh on each call, as the settings dialogs opened from here may have
    // changed it.
    const Settings* s = Settings::Current();
    m_note.ShowWindow(s && (s->RP_Movie & 0x80) != 0);
}

void CreateMovieDlg::OnOK()
{
    // OK can come while the edit still has the focus, so the typed rate is taken over here first.
    OnFpsKillFocus();
    cameraIndex = m_cameras.GetCurSel();
    EndDialog(IDOK);
    Settings* s = Settings::Current();
    if (!s)
        return;
    s->MovieRes[0] = width;
    s->MovieRes[1] = height;
    s->MovieBitrate = bitRate;
    s->MovieFps = frameRate;
    s->MovieFormat = format;
    s->MovieType = movieType;
    std::vector<ObjectHandle> paths;
    // The paths are listed again and matched by position, so their order must be the one the
    // camera list was filled in.
    ListCameraPaths(paths);
    std::wstring chosenName;
    for (size_t i = 0; i < paths.size(); ++i)
        if (auto* path = static_cast<RoamCam*>(Object::FromHandle(paths[i]))) {
            // Marks the selected path and unmarks the others. With cameraIndex -1 none is marked
            // and the stored name becomes empty.
            path->chosen = int(i) == cameraIndex;
            if (path->chosen)
                chosenName = path->name;
        }
    s->RVCameraName = chosenName;
}

bool CreateMovieDlg::OnCommand(int id, int code)
{
    // The dialog's own controls report true for other notification codes too, which keeps those
    // from the base class.
    switch (id) {
    case kBrowse:
        ChooseFile();
        return true;
    case kFormatList:
        if (code == CBN_SELCHANGE)
            OnFormatChanged();
        return true;
    case kResolutionList:
        if (code == CBN_SELCHANGE)
            OnResolutionChanged();
        return true;
    case kBitrateList:
        if (code == CBN_SELCHANGE)
            OnBitrateChanged();
        return true;
    case kFpsEdit:
        if (code == int(EN_KILLFOCUS))
            OnFpsKillFocus();
        return true;
    case kEnvironment:
        TheUiHost().RunSettingsDialog(9681, this);
        UpdateGiNote();
        return true;
    case kGraphics:
        // The number passed here differs from the button's id, 10372.
        TheUiHost().RunSettingsDialog(10371, this);
        UpdateGiNote();
        return true;
    default:
        return BaseDialog::OnCommand(id, code);
    }
}
