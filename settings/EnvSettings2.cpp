/*
 * Copies the walkthrough settings into plain members, lets the controls edit those, and writes
 * them back in OnOK. The sound volume is the exception: the constructor sets the stored one to 100
 * for the preview, so OnOK or OnCancel has to put a real value back. Each exchange with the
 * controls ends in Refresh, which updates the level words and the Play and Stop buttons and keeps
 * a running preview in step with the chosen sound and volume. Importing copies a wave file into
 * the custom sound folder, rebuilds the list and selects the new entry.
 */
#include "settings/EnvSettings2.h"

#include "core/AtomicFile.h"
#include "core/Log.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "document/FileDialogs.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "objects/DesignHost.h"
#include "platform/sound/SoundDevice.h"
#include "platform/window/MessageBox.h"
#include "render/shaders/WaveFile.h"
#include "settings/EnvSettings3.h"
#include "settings/Settings.h"
#include "settings/SettingsHost.h"
#include "settings/TimeOfDay.h"
#include "ui/UiHost.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

constexpr int kFolderSound = 23;
constexpr int kCustomDataFolder = 10;
// "A sound named %s already exists. Do you want to replace it?"
constexpr int kReplaceSoundQuestion = 10615;
const int kLevelWords[4] = {6678, 9602, 9603, 9604};

// The word label beside each slider, and what it shows.
const int kWordLabels[5] = {9786, 9785, 3342, 3339, 3326};

std::wstring LevelWord(int row, int value)
{
    if (row == 4)
        return std::to_wstring(value);
    // Speeds count from "Low" (0), wind from "None" (1), wildlife from "None" (0).
    const int word = row < 2 ? value + 1 : row == 2 ? value - 1 : value;
    // A wind value of 3 becomes index 2, string 9603. The clamp keeps a stored value outside the
    // slider's range from reading past the table.
    return LoadStr(uint32_t(kLevelWords[std::clamp(word, 0, 3)]));
}

} // namespace

const EnvSettings2::Row EnvSettings2::kRows[5] = {
    {9784, 0, L"Walk speed:", 0, 2},     {9787, 0, L"Run speed:", 0, 2},
    {3344, 0, L"Amount of Wind:", 1, 4}, {3341, 0, L"Amount of Wildlife:", 0, 3},
    {3327, 0, L"Sound volume:", 0, 100},
};

// Keeps the pointer without owning it, so the page passed in must outlive this one. EnvSettings
// ensures that by declaring timeOfDay before walkthrough.
EnvSettings2::EnvSettings2(const EnvSettings3* timeOfDay)
    : SettingsPage(420, 330), m_timeOfDay(timeOfDay)
{
    if (Settings* s = Settings::Current()) {
        values[0] = s->RVWalkSpeed;
        values[1] = s->RVRunSpeed;
        // 0 lies below the slider's minimum of 1, so it is read as 2; OnOK applies the same rule.
        values[2] = s->WindAmt == 0 ? 2 : s->WindAmt;
        values[3] = s->WildlifeAmt;
        // The stored volume must be remembered before the 100 below replaces it, because OnCancel
        // restores it from here.
        values[4] = initialVolume = s->SoundVolume;
        fire = s->FireEnabled;
        fallingLeaves = s->FallingLeavesEnabled;
        swapButtons = s->RVSwapMouseButtons;
        // The preview plays at exactly the slider's volume while the dialog exists.
        s->SoundVolume = 100;
    }
}

EnvSettings2::~EnvSettings2()
{
    // A preview is played by the settings host, so it has to be ended explicitly when the page
    // goes away.
    OnStop();
    DestroyWindow();
}

bool EnvSettings2::HasSoundDevice()
{
    return SoundDevice::IsOpen();
}

int EnvSettings2::SoundHour(int hour)
{
    // The night band wraps round midnight: 20 to 23 and 0 to 5 both give 21. Otherwise the result
    // is the start of the band, so 13 gives 12 and 19 gives 18.
    if (hour < 6)
        return 21;
    if (hour < 9)
        return 6;
    if (hour < 12)
        return 9;
    if (hour < 15)
        return 12;
    if (hour < 18)
        return 15;
    return hour < 20 ? 18 : 21;
}

bool EnvSettings2::OnInitDialog()
{
    for (int i = 0; i < 5; ++i) {
        const int y = 6 + 30 * i;
        AddLabel(0, {6, y + 3, 150, y + 21}, kRows[i].text);
        m_sliders[i].Create(this, {150, y, 330, y + 24}, kRows[i].slider, true);
        m_sliders[i].min = float(kRows[i].min);
        m_sliders[i].max = float(kRows[i].max);
        AddLabel(kWordLabels[i], {336, y + 3, 410, y + 21}, L"");
    }
    AddLabel(0, {6, 159, 150, 177}, L"Ambient sound:");
    m_sound.Create(kWndVisible, {150, 156, 330, 178}, this, kSound);
    // Play and Stop share one rectangle; OnPlay and OnStop swap which of them is visible.
    m_play.Create(this, {336, 156, 410, 178}, kPlay, L"Play");
    m_stop.Create(this, {336, 156, 410, 178}, kStop, L"Stop");
    m_stop.ShowWindow(false);
    m_import.Create(this, {150, 184, 290, 206}, kImport, L"Import Sound...");
    m_fire.Create(this, {6, 214, 410, 234}, kFire, L"Enable fire effects");
    m_leaves.Create(this, {6, 238, 410, 258}, kLeaves,
                    L"Enable falling leaves (Verdalis Plants\u00AE only)");
    m_swap.Create(this, {6, 262, 410, 282}, kSwap, L"Swap mouse buttons (Left=walk)");
    FillSoundList({}, true);
    return SettingsPage::OnInitDialog();
}

void EnvSettings2::FillSoundList(const std::wstring& select, bool opening)
{
    Settings* s = Settings::Current();
    std::wstring name = select;
    if (name.empty() && opening && s) {
        // An empty name matches no title below, so "none", like a stored file that no longer
        // exists, ends up at entry 0.
        if (EqualNoCase(s->AmbientSound, L"none"))
            name.clear();
        else if (EqualNoCase(s->AmbientSound, L"default"))
            name = L"default";
        else if (SuperFileMgr::Get().Exists(s->AmbientSound))
            name = s->AmbientSound;
    } else if (name.empty() && s && soundIndex >= 0 &&
               size_t(soundIndex) < s->AmbientSounds.size()) {
        // Without a name to select, the current entry is kept. Its name is taken before the list
        // is reloaded, since the index may mean another sound afterwards.
        name = s->AmbientSounds[size_t(soundIndex)];
    }
    if (!s)
        return;
    s->LoadAmbientSounds();
    std::vector<std::wstring> titles;
    soundIndex = 0;
    const std::wstring wanted = GetFileTitle(name);
    for (size_t i = 0; i < s->AmbientSounds.size(); ++i) {
        titles.push_back(GetFileTitle(s->AmbientSounds[i]));
        // Matching ignores case, and the search runs on after a hit, so the last of several equal
        // titles is selected.
        if (!wanted.empty() && EqualNoCase(titles.back(), wanted))
            soundIndex = int(i);
    }
    if (m_sound.HasWindow())
        m_sound.SetItems(titles, soundIndex);
}

void EnvSettings2::DoDataExchange(DataExchange& dx)
{
    if (HasWindow()) {
        for (int i = 0; i < 5; ++i)
            m_sliders[i].Exchange(dx, kRows[i].slider, values[i]);
        Checkbox::Exchange(dx, kFire, fire);
        Checkbox::Exchange(dx, kLeaves, fallingLeaves);
        Checkbox::Exchange(dx, kSwap, swapButtons);
        // When the list has no selection, the previous index is kept.
        if (dx.saveAndValidate)
            soundIndex = m_sound.GetCurSel() >= 0 ? m_sound.GetCurSel() : soundIndex;
        else
            m_sound.SetCurSel(soundIndex);
    }
    Refresh();
}

std::wstring EnvSettings2::ChosenSoundPath() const
{
    const Settings* s = Settings::Current();
    // Entry 1 stands for the default sound. The hour comes from the Time of Day page, else from
    // the settings, else it is 9; an hour of 13 leads to the sound of preset 12.
    if (soundIndex == 1) {
        const int hour = m_timeOfDay ? m_timeOfDay->current.hour : s ? int(s->HourOfDay) : 9;
        return MakeRelativePath(
            TimeOfDayPresets()[size_t(SoundHour(std::clamp(hour, 0, 23)))].SoundPath);
    }
    // Missing settings or an index outside the list count as no sound, which makes Refresh stop
    // the preview and disable Play.
    if (!s || soundIndex < 0 || size_t(soundIndex) >= s->AmbientSounds.size())
        return L"None";
    return MakeRelativePath(s->AmbientSounds[size_t(soundIndex)]);
}

void EnvSettings2::Refresh()
{
    if (!HasWindow())
        return;
    for (int i = 0; i < 5; ++i)
        SetItemText(kWordLabels[i], LevelWord(i, values[i]));
    const std::wstring path = ChosenSoundPath();
    const bool none = EqualNoCase(path, L"None");
    if (none)
        OnStop();
    m_play.EnableWindow(!none);
    if (HasSoundDevice()) {
        // A different path means that the list entry or the hour behind the default sound has
        // changed. OnStop has to come first, because OnPlay returns at once while a preview is
        // running.
        if (previewing && !EqualNoCase(m_playing, path)) {
            OnStop();
            OnPlay();
        }
        // Tested again because the restart above may have failed and left no preview running.
        if (previewing)
            TheSettingsHost().SetPreviewVolume(values[4]);
    } else {
        // Without a sound device, Play stays visible but disabled, and importing is hidden.
        m_play.EnableWindow(false);
        m_stop.EnableWindow(false);
        m_stop.ShowWindow(false);
        m_play.ShowWindow(true);
        m_import.EnableWindow(false);
        m_import.ShowWindow(false);
    }
}

void EnvSettings2::OnControlCommand(int id, int code)
{
    switch (id) {
    case kPlay:
        OnPlay();
        return;
    case kStop:
        OnStop();
        return;
    case kImport:
        OnImportSound();
        return;
    default:
        SettingsPage::OnControlCommand(id, code);
    }
}

void EnvSettings2::OnPlay()
{
    if (previewing || !HasSoundDevice())
        return;
    m_play.ShowWindow(false);
    m_stop.ShowWindow(true);
    m_stop.Invalidate();
    // Remembers what is being played, so that Refresh can tell when the choice has moved on.
    m_playing = ChosenSoundPath();
    previewing = TheSettingsHost().PlayPreview(m_playing, values[4]);
}

void EnvSettings2::OnStop()
{
    if (previewing)
        TheSettingsHost().StopPreview();
    previewing = false;
    // The destructor may call this when the dialog was never created, so the buttons are touched
    // only if they have windows.
    if (m_stop.HasWindow()) {
        m_stop.ShowWindow(false);
        m_play.ShowWindow(true);
        m_play.Invalidate();
    }
}

void EnvSettings2::OnImportSound()
{
    // Ends the preview before a sound file may be replaced; it stays stopped even if the file
    // dialog is then cancelled.
    OnStop();
    std::wstring path;
    if (!ShowOpenFileDialog(L".wav", LoadStr(10068), kFolderSound, path, Handle()))
        return;
    if (!IsValidWaveFile(path)) {
        TheDesignHost().ErrorBoxRes(10071, {});
        return;
    }
    // Covers both an error and a declined replacement. ImportSoundFile has already dealt with the
    // user in either case, so the list is left alone.
    if (ImportSoundFile(path) != 0)
        return;
    TheDesignHost().MessageBoxRes(10070, {}, MB_OK);
    FillSoundList(GetFileName(path), false);
    Refresh();
}

int EnvSettings2::ImportSoundFile(const std::wstring& source)
{
    std::wstring folder = TheSettingsHost().DefaultFolder(kCustomDataFolder, nullptr);
    // Adds the separator only where it is missing. An empty folder is left empty, which makes the
    // path relative: "sound\".
    if (!folder.empty() && folder.back() != L'\\')
        folder += L'\\';
    folder += L"sound\\";
    CreateFolderTree(folder);
    const std::wstring target = folder + GetFileName(source);
    const auto nativeTarget = NativePath(ResolvePath(target));
    std::error_code error;
    // The overload with an error code does not throw; if the check itself fails, the file counts
    // as absent and no question is asked.
    if (std::filesystem::exists(nativeTarget, error) &&
        TheDesignHost().MessageBoxRes(kReplaceSoundQuestion, GetFileTitle(target), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return -1;
    std::ifstream in(NativePath(ResolvePath(source)), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A source that cannot be opened leaves the stream failed but not at its end, which leads here
    // before the target is touched.
    if (!in.good() && !in.eof()) {
        Log("Error copying %s to %s", WideToUtf8(ShownPath(source)).c_str(), WideToUtf8(ShownPath(target)).c_str());
        TheDesignHost().ErrorBoxRes(7032, ShownPath(target));
        return 7032;
    }
    if (!WriteFileAtomically(nativeTarget, bytes.data(), bytes.size())) {
        Log("Error copying %s to %s", WideToUtf8(ShownPath(source)).c_str(), WideToUtf8(ShownPath(target)).c_str());
        // Chooses the message by the cause: 6208 if the target cannot be written to, 7032 for
        // other failures.
        const int message = SuperFileMgr::Get().CanWrite(target) ? 7032 : 6208;
        TheDesignHost().ErrorBoxRes(message, ShownPath(target));
        return message;
    }
    TheSettingsHost().ReloadSound(target);
    return 0;
}

void EnvSettings2::OnOK()
{
    Settings* s = Settings::Current();
    if (!s)
        return;
    // Read before the new amount is stored, for the comparison at the end.
    const int wildlife = s->WildlifeAmt;
    // Replaces the 100 that the constructor stored for the preview.
    s->SoundVolume = values[4];
    s->WindAmt = values[2] == 0 ? 2 : values[2];
    s->WildlifeAmt = values[3];
    s->FireEnabled = fire;
    s->FallingLeavesEnabled = fallingLeaves;
    s->RVSwapMouseButtons = swapButtons;
    s->SavePreference("RVSwapMouseButtons");
    s->RVWalkSpeed = values[0];
    s->RVRunSpeed = values[1];
    // With an index outside the list, the stored ambient sound stays as it was.
    if (soundIndex >= 0 && size_t(soundIndex) < s->AmbientSounds.size())
        s->AmbientSound = MakeRelativePath(s->AmbientSounds[size_t(soundIndex)]);
    // A running walkthrough restarts its ambient sound, which must follow the storing of the new
    // sound and volume. The message appears only if the wildlife amount has changed.
    if (TheUiHost().WalkthroughRunning()) {
        TheSettingsHost().RestartAmbientSound();
        if (wildlife != s->WildlifeAmt)
            TheDesignHost().MessageBoxRes(10434, {}, MB_OK);
    }
}

void EnvSettings2::OnCancel()
{
    // Only the volume needs restoring, as the other edits have stayed in this page's members.
    if (Settings* s = Settings::Current())
        s->SoundVolume = initialVolume;
}
