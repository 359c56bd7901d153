/*
 * Shows the figures of a finished movie and offers to play it, open its folder or copy its path.
 * The figures are read from the writer while the controls are created, so the movie must be
 * complete by then. The writer is not owned and must outlive the dialog, as the buttons use it
 * too.
 */
#include "walkthrough/MovieDoneDlg.h"

#include "platform/window/MessageBox.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/shell/DesktopOpen.h"
#include "platform/window/Clipboard.h"
#include "walkthrough/CreateMovie.h"

#include <cwchar>

namespace {

// Runs parallel to kMovieDoneLabels: entry i of both makes up row i, so they must be changed
// together, along with the count of 8 in OnInitDialog.
const int kMovieDoneValueIds[8] = {MovieDoneDlg::kFileName, MovieDoneDlg::kSize,      MovieDoneDlg::kLength,
                                   MovieDoneDlg::kFrames,   MovieDoneDlg::kResolution, MovieDoneDlg::kBitrate,
                                   MovieDoneDlg::kFps,      MovieDoneDlg::kCreationTime};
const wchar_t* const kMovieDoneLabels[8] = {L"File name:",   L"File size:",  L"Length:",
                                            L"Total frames:", L"Resolution:", L"Bitrate:",
                                            L"Frames per second:", L"Creation time:"};

// The format must hold one unsigned conversion; callers scale the value down before narrowing it.
std::wstring MovieDoneFormat(const std::wstring& format, unsigned value)
{
    wchar_t text[128];
    std::swprintf(text, 128, format.c_str(), value);
    return text;
}

} // namespace

MovieDoneDlg::MovieDoneDlg(Wnd* /*parent*/, CreateMovie* w) : BaseDialog(420, 300, L"Finished Creating Movie"), writer(w)
{
    SetHelpTopic(kHelpTopic);
}

std::wstring MovieDoneDlg::SizeText(uint64_t bytes)
{
    // Division drops the fraction: 1,048,576 bytes give 1024 for the KB text, one byte more gives
    // 1 for the MB text.
    if (bytes <= 1048576)
        return MovieDoneFormat(LoadStr(10308), unsigned(bytes / 1024));
    return MovieDoneFormat(LoadStr(10307), unsigned(bytes / 1048576));
}

std::wstring MovieDoneDlg::ValueText(int id) const
{
    // Without a writer each value is empty, and the buttons do nothing.
    if (!writer)
        return {};
    const CreateMovie& w = *writer;
    wchar_t text[256];
    switch (id) {
    case kFileName:
        return SplitPath(w.targetFile).name + SplitPath(w.targetFile).ext;
    case kSize:
        return SizeText(w.GetOutputFileSize());
    case kLength:
        // The length comes from the frames, not from the file: 900 frames at 30 per second are 30
        // seconds. A rate of 0 would divide by zero, so it gives length 0.
        return FormatClockTime(w.frameRate > 0 ? float(w.frameCount) / w.frameRate : 0.0f);
    case kFrames:
        return std::to_wstring(w.frameCount);
    case kResolution:
        // The string also takes a label, as in the size list of the movie settings, so an empty
        // one is passed.
        std::swprintf(text, 256, WidePrintfFormat(LoadStr(10310)).c_str(), w.width, w.height, L"");
        return text;
    case kBitrate:
        // The writer's rate is in kilobits per second, so 12500 is shown as 12.5.
        std::swprintf(text, 256, WidePrintfFormat(LoadStr(10290)).c_str(), FormatNumber(float(w.bitRate) / 1000.0f, 1).c_str());
        return text;
    case kFps:
        return FormatNumber(w.frameRate, 2);
    case kCreationTime:
        return FormatClockTime(w.elapsedSeconds);
    default:
        return {};
    }
}

bool MovieDoneDlg::OnInitDialog()
{
    for (int i = 0; i < 8; ++i) {
        // Rows are 24 apart; the last one starts at 178 and ends at 196, above the buttons at 210.
        const int top = 10 + i * 24;
        m_labels[i].Create(this, {10, top, 130, top + 18}, -1, kMovieDoneLabels[i]);
        m_values[i].Create(this, {136, top, 410, top + 18}, kMovieDoneValueIds[i], ValueText(kMovieDoneValueIds[i]));
    }
    m_play.Create(this, {10, 210, 130, 234}, kPlay, L"Play Movie");
    m_folder.Create(this, {136, 210, 256, 234}, kOpenFolder, L"Open Folder");
    m_copy.Create(this, {262, 210, 410, 234}, kCopyPath, L"Copy path to clipboard");
    // Close carries IDOK, so it takes the base dialog's OK path.
    m_close.Create(this, {224, 266, 314, 290}, IDOK, L"Close");
    m_help.Create(this, {320, 266, 410, 290}, kHelpId, L"Help");
    return BaseDialog::OnInitDialog();
}

void MovieDoneDlg::OnPlay()
{
    if (writer)
        shell::OpenWithDefaultProgram(NativePath(writer->targetFile).string());
}

void MovieDoneDlg::OnOpenFolder()
{
    if (!writer)
        return;
    const PathParts parts = SplitPath(writer->targetFile);
    // Drive and folder are joined without the file name, so the folder is opened and not the
    // movie.
    shell::OpenWithDefaultProgram(NativePath(parts.drive + parts.folder).string());
}

void MovieDoneDlg::OnCopyPath()
{
    // The whole path: a cut one would name another file.
    if (writer)
        SetClipboardText(NativePath(writer->targetFile).wstring());
}

bool MovieDoneDlg::OnCommand(int id, int code)
{
    switch (id) {
    case kPlay:
        OnPlay();
        return true;
    case kOpenFolder:
        OnOpenFolder();
        return true;
    case kCopyPath:
        OnCopyPath();
        return true;
    default:
        return BaseDialog::OnCommand(id, code);
    }
}
