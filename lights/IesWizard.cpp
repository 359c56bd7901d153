/*
 * Runs a four-page wizard that imports an IES light profile. Page 2 converts the chosen file into
 * a temporary ".dds" and previews it, page 3 settles a destination inside the user's custom
 * profile folder, and page 4 copies the converted file there and refreshes what shows it. Later
 * pages read their input through pointers to the earlier ones, so the source path and the
 * converted profile on page 2 must always belong together. Nothing is written to the destination
 * before page 4 finishes.
 */
#include "lights/IesWizard.h"

#include "catalog/thumbnails/PreviewMgr.h"
#include "core/Log.h"
#include "core/ProgramClock.h"
#include "core/ResourceRef.h"
#include "core/StringTable.h"
#include "document/DocumentHost.h"
#include "document/FileDialogs.h"
#include "document/FileUtils.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "import/IesProfileReader.h"
#include "import/WizardDestination.h"
#include "import/WizardPageLines.h"
#include "lights/IesProfileImport.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"
#include "render/Texture.h"
#include "ui/WizardDialog.h"

#include <filesystem>

namespace {

constexpr int kIesWizCaption = 10128;
constexpr int kIesWizProfileFiles = 10129;
constexpr int kIesWizInvalidFile = 10130;
constexpr int kIesWizOutsideFolder = 6570;
// The folder-memory entry of light profiles.
constexpr int kIesWizFolderKind = 24;
// A temporary name already taken (by an earlier run, or planted) is skipped, never replaced.
constexpr int kIesWizTempNameTries = 50;

std::wstring IesWizNextTemporaryPath()
{
    CreateFolderTree(CustomDataFolder() + L"temp\\");
    std::wstring path;
    for (int attempt = 0; attempt < kIesWizTempNameTries; ++attempt) {
        // The counter moves on with every attempt: at 6 it tries temp7.dds and, if that is taken,
        // temp8.dds.
        path = IesTemporaryPath(CustomDataFolder(), int(++ProgramRunningCounter));
        std::error_code ec;
        // The status of the link itself is asked for, so a link whose target is missing also
        // counts as taken; following it would report the name as free.
        if (!std::filesystem::exists(std::filesystem::symlink_status(NativePath(path), ec)))
            return path;
    }
    // An empty path tells ImportChosen that no name was free.
    return {};
}

} // namespace

// ---- Page 1 ----

void IesWizPage1::ShowCaption(WizardPage& page)
{
    if (page.wizard)
        page.wizard->SetWindowText(LoadStr(kIesWizCaption));
}

void IesWizPage1::OnShow() { ShowCaption(*this); }

bool IesWizPage1::OnInitDialog()
{
    WizardPage::OnInitDialog();
    AddWizardPageLines(*this, m_lines, L"IES Profile Import Wizard",
                       {L"This wizard will help you import an IES light profile.", L"To get started, click Next."});
    return true;
}

// ---- Page 2 ----

IesWizPage2::IesWizPage2() : WizardPage(kTemplateId, 360, 252) {}

IesWizPage2::~IesWizPage2() = default;

// Empty until a file has been converted. Page 4 hands this path to FinishIesImport as the file to
// copy.
std::wstring IesWizPage2::ConvertedPath() const { return profile ? ResolvePath(profile->name) : std::wstring(); }

bool IesWizPage2::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Select IES Profile File");
    m_text.Create(this, {10, 36, 350, 52}, -1, L"The IES profile you have selected is shown below.");
    // The preview takes the placeholder's place; the placeholder only marks it.
    const Rect area{10, 60, 350, 200};
    m_placeholder.Create(this, area, kPreviewId, {}, 0);
    m_placeholder.EnableWindow(false);
    preview.Create(this, area, kPreviewId);
    m_select.Create(this, {10, 210, 150, 232}, kSelectId, L"Select IES File...");
    m_path.Create(this, {160, 214, 350, 232}, kPathId, ShownPath(sourcePath));
    InitHeading();
    return true;
}

// Converts into a fresh temporary file and changes the page only after that has worked. No free
// temporary name, a source that cannot be opened and a failed conversion all end in the same
// message and return false. The window checks let it run before the page's controls exist.
bool IesWizPage2::ImportChosen(const std::wstring& chosen)
{
    const std::wstring temporary = IesWizNextTemporaryPath();
    // The earlier profile stays until a new one replaces it: a failed choice keeps the page's
    // source path, and Finish copies the profile of that path.
    std::unique_ptr<Texture> converted;
    IesProfileReader reader(ResolvePath(chosen), temporary.empty() ? std::wstring() : ResolvePath(temporary));
    reader.candelaMultiplier = 1.0f;
    Log("Importing %s to %s", NativePath(chosen).string().c_str(), NativePath(temporary).string().c_str());
    if (!temporary.empty()) {
        if (std::unique_ptr<MemStream> stream = SuperFileMgr::Get().OpenRead(reader.sourcePath, TextEncoding::Ansi))
            converted.reset(ImportIesProfile(reader, *stream));
    }
    if (!converted) {
        TheDesignHost().MessageBoxRes(kIesWizInvalidFile, ShownPath(chosen), MB_OK | MB_ICONERROR, Handle());
        return false;
    }
    // From here on the profile, the preview and the source path change together, so Finish cannot
    // pair one file's path with another's picture.
    profile = std::move(converted);
    if (preview.HasWindow())
        preview.SetPath(temporary);
    sourcePath = chosen;
    if (m_path.HasWindow())
        m_path.SetWindowText(ShownPath(sourcePath));
    return true;
}

void IesWizPage2::OnSelectFile()
{
    // Reset for each dialog, since OnShow reads it straight afterwards to tell a cancelled dialog
    // from a failed conversion.
    cancelled = false;
    // The dialog works on a copy, so cancelling leaves the page's source path untouched.
    std::wstring chosen = sourcePath;
    if (!ShowOpenFileDialog(L".ies", LoadStr(kIesWizProfileFiles), kIesWizFolderKind, chosen, Handle())) {
        cancelled = true;
        return;
    }
    ImportChosen(chosen);
}

// The click comes in the page's coordinates but the preview reports its rectangle in screen
// coordinates, so both corners are converted before the test.
void IesWizPage2::OnClickPreview(Point point)
{
    if (!preview.HasWindow())
        return;
    const Rect screen = preview.GetWindowRect();
    const Point topLeft = ScreenToClient({screen.left, screen.top});
    const Point bottomRight = ScreenToClient({screen.right, screen.bottom});
    if (Rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}.Contains(point))
        OnSelectFile();
}

void IesWizPage2::OnShow()
{
    IesWizPage1::ShowCaption(*this);
    // The page needs a source file, so the dialog repeats until one converts or the user agrees to
    // leave the wizard. Coming back with a file already chosen skips the loop.
    while (sourcePath.empty()) {
        OnSelectFile();
        if (!sourcePath.empty())
            break;
        // A failed conversion opens the dialog again; a cancelled dialog asks first.
        if (cancelled && AskCancelWizard(*this))
            return;
    }
    // Points the preview at the current profile again, which matters when the page is shown a
    // second time.
    if (preview.HasWindow() && profile)
        preview.SetPath(ConvertedPath());
}

bool IesWizPage2::OnCommand(int id, int code)
{
    // The preview shares the select button's action, so a command from either opens the file
    // dialog.
    if (id != kSelectId && id != kPreviewId)
        return WizardPage::OnCommand(id, code);
    OnSelectFile();
    return true;
}

void IesWizPage2::OnLButtonDown(unsigned, Point point) { OnClickPreview(point); }

int IesWizPage2::OnBack() { return IesWizPage1::kTemplateId; }

// ---- Page 3 ----

bool IesWizPage3::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Destination File Name");
    m_text.Create(this, {10, 36, 350, 66}, -1,
                  L"Set the destination file name. The imported profile will be saved to this file.");
    m_text.wrap = true;
    m_set.Create(this, {10, 72, 130, 94}, kSetNameId, L"Set File Name...");
    m_name.Create(this, {140, 76, 350, 94}, kNameId, ShownName());
    InitHeading();
    return true;
}

std::wstring IesWizPage3::ShownName() const
{
    return destinationPath.empty() ? std::wstring() : GetFileTitle(destinationPath);
}

void IesWizPage3::OnShow()
{
    IesWizPage1::ShowCaption(*this);
    // Set before anything else uses it: the proposal below is built from this folder and
    // SetDestination tests against it.
    customFolder = IesCustomProfileFolder(CustomDataFolder());
    // Only an empty destination is filled in, so a name the user has set survives going back and
    // forth. A source "D:\ies\spot.ies" proposes "spot.dds" in the custom folder.
    if (destinationPath.empty() && m_sourcePage && !m_sourcePage->sourcePath.empty())
        destinationPath = ProposeIesDestination(customFolder, m_sourcePage->sourcePath);
    CreateFolderTree(customFolder);
    UpdateDisplay();
}

void IesWizPage3::UpdateDisplay()
{
    if (HasWindow())
        UpdateData(true);
    if (m_name.HasWindow())
        m_name.SetWindowText(ShownName());
    // Next stays disabled until there is a destination. The window checks allow a call before the
    // controls have been created.
    if (wizard && wizard->HasWindow())
        wizard->NextButton().EnableWindow(!destinationPath.empty());
}

// Accepts a name only if it lies in the custom folder once its extension is ".dds": "lamp" and
// "lamp.ies" both become "lamp.dds". A refused name shows a warning and leaves the earlier
// destination in place.
bool IesWizPage3::SetDestination(const std::wstring& chosen)
{
    // The profile is a ".dds" file whatever the typed name ends in; the folder test compares the
    // paths as the file system resolves them, so that ".." cannot lead out of the folder.
    const std::wstring inside = PathInRequiredFolder(WithDdsExtension(chosen), customFolder);
    if (inside.empty()) {
        TheDesignHost().MessageBoxRes(kIesWizOutsideFolder, ShownPath(customFolder), MB_OK | MB_ICONWARNING);
        return false;
    }
    // Keeps the path the folder test returned, not the text as typed.
    destinationPath = inside;
    return true;
}

// Repeats the save dialog until a name is accepted, the dialog is cancelled while a destination
// already exists, or the user agrees to leave the wizard. It returns true in each of these cases,
// so look at destinationPath to learn whether a name is set.
bool IesWizPage3::ChooseDestination()
{
    if (customFolder.empty())
        customFolder = IesCustomProfileFolder(CustomDataFolder());
    for (;;) {
        // Each round starts again from the last accepted destination, so a refused name is not
        // carried over.
        std::wstring chosen = destinationPath;
        if (!ShowSaveFileDialog(L".dds", LoadStr(kIesWizProfileFiles), kIesWizFolderKind, chosen, Handle(),
                                customFolder)) {
            if (!destinationPath.empty() || AskCancelWizard(*this))
                return true;
            continue;
        }
        if (SetDestination(chosen))
            return true;
    }
}

void IesWizPage3::OnSetFileName()
{
    ChooseDestination();
    // Brings the shown name and the Next button in line with whatever the dialog left behind.
    UpdateDisplay();
}

bool IesWizPage3::OnCommand(int id, int code)
{
    if (id != kSetNameId)
        return WizardPage::OnCommand(id, code);
    OnSetFileName();
    return true;
}

// ---- Page 4 ----

bool IesWizPage4::OnInitDialog()
{
    WizardPage::OnInitDialog();
    AddWizardPageLines(*this, m_lines, L"IES Profile Import Wizard",
                       {L"Your IES profile is ready to be imported.", L"To import your IES profile, click Finish.",
                        L"Note: This wizard will make a copy of your IES profile. If you change the original, you can "
                        L"re-import it using this wizard."});
    return true;
}

void IesWizPage4::OnShow() { IesWizPage1::ShowCaption(*this); }

// Carries out the import as well as answering whether the wizard may finish. A missing page or
// destination returns false silently, while a failed copy first shows the message whose id
// FinishIesImport returned. The refreshing steps run only after the copy, because they read the
// new file.
bool IesWizPage4::CanFinish()
{
    if (!m_sourcePage || !m_destinationPage || m_destinationPage->destinationPath.empty())
        return false;
    const std::wstring& destination = m_destinationPage->destinationPath;
    std::wstring stored;
    const int failure = FinishIesImport(m_sourcePage->ConvertedPath(), destination, &stored);
    if (failure != 0) {
        TheDesignHost().ErrorBoxRes(failure, ShownPath(destination), Handle());
        return false;
    }
    // Every texture of the file in use takes the new profile.
    ResourceRef reloaded(TheDesignHost().LoadTexture(stored, kTexReload));
    // The thumbnail maker reads an existing cache file first: without removing it a profile
    // imported again under the same name would keep the old picture.
    RemoveFile(ThumbnailWritePath(GetPreviewImagePath(destination)));
    // Has to follow the removal above, or the preview would be made from the old cached picture.
    PreviewMgr::Get().RefreshIesPreview(destination);
    // The import may have changed the profile row of the light defaults, so the property panel is
    // refreshed too.
    TheDocumentHost().RefreshPropertyPanel();
    return true;
}
