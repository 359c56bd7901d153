/*
 * Holds the editor's open picture with its selection mask, name, changed flag and current tool,
 * and runs the commands that load, save and edit them. Mouse and key input goes straight to the
 * current tool, while the edits here build the new pixels and hand old and new images to an undo
 * command through App. The mask is the source of the selection: the outline and the no-selection
 * flag are derived from it, so a change of mask pixels has to be followed by UpdateSelection.
 * Picture and mask are indexed with the same coordinates and must therefore keep the same size.
 * Opening or starting a picture goes through Reset first, then sets picture and mask, then the
 * selection, name and tool.
 */
#include "retoucher/Scene.h"

#include "retoucher/App.h"
#include "retoucher/AppWin.h"
#include "retoucher/Cmd.h"
#include "retoucher/EditorSettings.h"
#include "retoucher/FilterDialogs.h"
#include "retoucher/Image.h"
#include "retoucher/PictureDialogs.h"
#include "retoucher/PasteTool.h"
#include "retoucher/PixelOps.h"
#include "retoucher/SelectRectTool.h"
#include "retoucher/TextUtils.h"
#include "retoucher/Tool.h"
#include "retoucher/View.h"

#include "core/StringTable.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/window/Clipboard.h"
#include "platform/window/MessageBox.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace retoucher {

namespace {

// The scene constructed last; null before the first one and after that one is destroyed.
Scene* g_scene = nullptr;
// "%s is too large to open: ...", the program's own text for a picture refused for its memory.
constexpr uint32_t kTooLargeText = 61750;
// The questions before a save that loses the file's own transparency, or its 16-bit channels.
constexpr uint32_t kLosesTransparencyText = 61751;
constexpr uint32_t kLosesDepthText = 61752;

// "Error saving %s": a failed save says so, with the reason below it.
constexpr uint32_t kSaveErrorText = 61753;

// The paragraph that tells why a file could not be read (opening) or written, and its argument.
std::pair<uint32_t, std::wstring> ProblemText(FileProblem problem, int error, bool opening)
{
    // The number 0 stands for no paragraph. Where reading and writing need different words the
    // flag picks the number; the other reasons have one text for both. SystemError alone leaves
    // the switch and takes the system's own wording as its argument.
    switch (problem) {
    case FileProblem::None:
        return {0, {}};
    case FileProblem::Missing:
        return {opening ? 61754u : 61763u, {}};
    case FileProblem::NoPermission:
        return {opening ? 61755u : 61761u, {}};
    case FileProblem::IsFolder:
        return {61767, {}};
    case FileProblem::Empty:
        return {61756, {}};
    case FileProblem::NotAPicture:
        return {61757, {}};
    case FileProblem::CutShort:
        return {61758, {}};
    case FileProblem::Damaged:
        return {61759, {}};
    case FileProblem::TooManyPixels:
        return {61760, {}};
    case FileProblem::TooLarge:
        return {61768, {}};
    case FileProblem::TooLargeForTga:
        return {61764, {}};
    case FileProblem::DiskFull:
        return {61762, {}};
    case FileProblem::EncoderFailed:
        return {61766, {}};
    case FileProblem::SystemError:
        break;
    }
    // An error number of 0 would give a misleading success text from strerror, so a question mark
    // takes its place.
    return {opening ? 61765u : 61769u, error ? Utf8ToWide(std::strerror(error)) : std::wstring(L"?")};
}

// Returns null when the image cannot be created, so callers that go on to use the result have to
// check it. A fill of 0 makes an empty mask, 0xFFFFFF a white picture or a full mask.
std::unique_ptr<Image> FilledImage(int width, int height, uint32_t colorRef)
{
    auto image = std::make_unique<Image>();
    if (!image->Create(width, height))
        return nullptr;
    image->Fill(colorRef);
    return image;
}

// Null without a main window, for instance while starting or ending; message boxes then get no
// owner.
WindowHandle MainHandle()
{
    AppWin* win = AppWin::Current();
    return win && win->HasWindow() ? win->Handle() : nullptr;
}

void UpdateUi()
{
    if (AppWin* win = AppWin::Current())
        win->UpdateUi();
}

// The folder part (drive and folder) of a path.
std::wstring FolderPart(const std::wstring& path)
{
    const PathParts parts = SplitPath(path);
    return parts.drive + parts.folder;
}

// The save folder or one of its folders at any depth.
bool InSaveFolder(const std::wstring& folder, const std::wstring& saveFolder)
{
    return CompareNoCase(folder, saveFolder) == 0 || FindSubfolder(saveFolder, folder);
}

} // namespace

Scene::Scene(ObjectHandle handle) : Control(handle)
{
    g_scene = this;
}

Scene::~Scene()
{
    // A newer scene may have taken the slot already, and its pointer must survive the end of the
    // older one.
    if (g_scene == this)
        g_scene = nullptr;
}

Scene* Scene::Current() { return g_scene; }

// The input handlers return the tool's own answer, and false when there is no tool, so unhandled
// input can be told from handled input.
bool Scene::OnLButtonDown(Point p) { return currentTool && currentTool->OnLButtonDown(p); }
bool Scene::OnLButtonUp(Point p) { return currentTool && currentTool->OnLButtonUp(p); }
bool Scene::OnLButtonDblClk(Point p) { return currentTool && currentTool->OnLButtonDblClk(p); }
bool Scene::OnMButtonDown(Point p) { return currentTool && currentTool->OnMButtonDown(p); }
bool Scene::OnMButtonUp(Point p) { return currentTool && currentTool->OnMButtonUp(p); }
bool Scene::OnRButtonDown(Point p) { return currentTool && currentTool->OnRButtonDown(p); }
bool Scene::OnRButtonUp(Point p) { return currentTool && currentTool->OnRButtonUp(p); }
bool Scene::OnMouseWheel(int direction) { return currentTool && currentTool->OnMouseWheel(direction); }
bool Scene::OnMouseMove(Point p) { return currentTool && currentTool->OnMouseMove(p); }
bool Scene::OnKeyDown(int key) { return currentTool && currentTool->OnKeyDown(key); }
bool Scene::OnKeyUp(int key) { return currentTool && currentTool->OnKeyUp(key); }
bool Scene::OnAppActivate() { return currentTool && currentTool->OnAppActivate(); }
bool Scene::OnAppDeactivate() { return currentTool && currentTool->OnAppDeactivate(); }

void Scene::OnMessage(const ControlMessage& message)
{
    // Code 0 carries the class id of the tool to switch to; other codes are ignored.
    if (message.code == 0)
        SetTool(message.value);
}

bool Scene::IsUntitled() const
{
    // Only the file name counts, so the default name is also recognised with the save folder put
    // in front of it, as InitPicture does in exec mode.
    return CompareNoCase(GetFileNameOfPath(path), LoadStr(6011)) == 0;
}

// Drops what belongs to the old picture, its undo steps included, since they describe pixels that
// are about to go. Picture and mask are null afterwards and outlineVersion is not raised; the
// caller must set both images and call UpdateSelection. Path, tool, changed flag and file extras
// are left to the caller as well.
void Scene::Reset()
{
    App* app = App::Get();
    if (app && app->settings)
        app->settings->Reset(app->Profile());
    if (app)
        app->ClearUndo();
    picture.reset();
    mask.reset();
    outline.clear();
    noSelection = true;
}

void Scene::InitPicture()
{
    App::Log(L"Scene::Init");
    const App* app = App::Get();
    // The default name, with the save folder in front in exec mode. OpenPicture replaces it with
    // the real path afterwards.
    path = (app && app->ExecMode() ? app->saveFolder : std::wstring()) + LoadStr(6011);
    SetTool(SelectRectTool::ClassId);
    RepaintView();
}

void Scene::NewPicture()
{
    App::Log(L"New document");
    Reset();
    // No file stands behind a new picture, so a save has no transparency or 16-bit channels to ask
    // about.
    m_fileExtras = 0;
    picture = FilledImage(500, 500, 0xFFFFFF);
    mask = FilledImage(500, 500, 0);
    UpdateSelection();
    InitPicture();
    if (View* view = View::Current())
        view->SetZoom(1.0f);
    const App* app = App::Get();
    // In exec mode the picture counts as changed from the start, so AskSavePicture asks even if
    // nothing was edited.
    modified = app && app->ExecMode();
    UpdateUi();
}

bool Scene::OpenPicture(const std::wstring& rawPath)
{
    const std::wstring full = ResolvePath(rawPath);
    App::Log(L"Opening %ls", ShownPath(full).c_str());
    // The file is decoded into an image of its own before anything is reset: if loading fails, the
    // open picture, its selection and its undo steps stay as they were.
    auto loaded = std::make_unique<Image>();
    if (!loaded->LoadFile(full)) {
        // A picture too large for the memory is no damaged file: the user is told which, and
        // of every other file why it could not be opened.
        if (App* app = App::Get()) {
            if (loaded->RefusedForMemory()) {
                app->ErrorBox(kTooLargeText, ShownPath(full), MainHandle());
            } else {
                const auto [reason, argument] = ProblemText(loaded->Problem(), loaded->ProblemErrno(), true);
                app->ErrorBox(6003, ShownPath(full), reason, argument, MainHandle());
            }
        }
        return false;
    }
    Reset();
    // Has to be read before the move in the next step, which leaves the pointer null.
    m_fileExtras = loaded->LostFileExtras();
    picture = std::move(loaded);
    mask = FilledImage(picture->Width(), picture->Height(), 0);
    UpdateSelection();
    InitPicture();
    // Must come after InitPicture, which would overwrite it with the default name.
    path = full;
    App* app = App::Get();
    modified = app && app->ExecMode();
    // An exec run opens the caller's working copy, which is gone once the run ends.
    if (!modified)
        NoteRecentFile(path);
    UpdateUi();
    if (View* view = View::Current())
        view->SetZoom(0.75f);
    return true;
}

bool Scene::SavePicture(const std::wstring& rawPath)
{
    // Tells AskSavePicture why a save returned false: it becomes true only when the user refuses
    // to lose the file's extras. A cancelled dialog or a failed write leaves it false, and there
    // another name is worth asking for.
    m_saveDeclined = false;
    App* app = App::Get();
    std::wstring target = ResolvePath(rawPath);
    // Exec mode without a working copy: the picture is named after the target, so the save gets
    // the target's name and format instead of a bare "Untitled" without extension.
    if (app && app->ExecMode() && !app->targetPath.empty() &&
        CompareNoCase(GetFileNameOfPath(target), LoadStr(6011)) == 0)
        target = app->ExecDocumentName();
    if (app && app->ExecMode()) {
        // Runs until the target lies in the save folder or the user accepts a place outside it.
        // Otherwise the same file name is proposed in the save folder, so with the save folder /s/
        // a target /a/pic.png becomes /s/pic.png, and what the dialog returns is tested again.
        // SetPath keeps that proposal as the picture's name even if the dialog is then cancelled.
        for (;;) {
            if (InSaveFolder(FolderPart(target), app->saveFolder))
                break;
            if (app->MessageBox(6016, ShownPath(app->saveFolder), MB_ICONQUESTION | MB_YESNO, MainHandle()) ==
                IDYES)
                break;
            const PathParts parts = SplitPath(target);
            target = app->saveFolder + parts.name + parts.ext;
            if (CompareNoCase(target, path) != 0)
                SetPath(target);
            if (!ShowSaveAsPictureDialog(target, nullptr, false))
                return false;
        }
    }
    // A JPG save agreed to at its question was told that transparency and quality go.
    bool toldOfLosses = false;
    if (ContainsNoCase(target, L".jpg") && app) {
        if (app->MessageBox(6009, L"", MB_ICONQUESTION | MB_YESNO, MainHandle()) == IDYES)
            toldOfLosses = true;
        else if (!ShowSaveAsPictureDialog(target, nullptr, true))
            return false;
    }
    // If the JPG question was answered with another choice in the dialog, the flag is still false
    // and the extras are asked about for the new target.
    if (!toldOfLosses && !AgreesToLoseFileExtras(target)) {
        App::Log(L"Not saving %ls: the picture's file holds what the save would lose", ShownPath(target).c_str());
        m_saveDeclined = true;
        return false;
    }
    App::Log(L"Saving %ls", ShownPath(target).c_str());
    if (!picture || !picture->SaveFile(target)) {
        if (app) {
            const auto [reason, argument] = picture ? ProblemText(picture->Problem(), picture->ProblemErrno(), false)
                                                    : std::pair<uint32_t, std::wstring>{61766u, {}};
            app->ErrorBox(kSaveErrorText, ShownPath(target), reason, argument, MainHandle());
        }
        return false;
    }
    // Path and recent list change only after the write succeeded, so a failed save does not rename
    // the picture here.
    if (CompareNoCase(target, path) != 0) {
        path = target;
        NoteRecentFile(path);
    }
    modified = false;
    // The saved file now holds just what the picture in memory holds, so later saves have nothing
    // more to lose and do not ask again.
    m_fileExtras = 0;
    UpdateUi();
    App::Log(L"%ls saved successfully", ShownPath(target).c_str());
    return true;
}

bool Scene::AgreesToLoseFileExtras(const std::wstring& target)
{
    App* app = App::Get();
    // Each bit set in m_fileExtras gets its own question, transparency first; a file with both
    // asks twice, and the first answer other than yes ends it. Without an App nobody can agree,
    // which counts as a refusal.
    for (const auto& [extra, text] : {std::pair{unsigned(Image::kAlphaLevels), kLosesTransparencyText},
                                      std::pair{unsigned(Image::kDeepChannels), kLosesDepthText}}) {
        if (!(m_fileExtras & extra))
            continue;
        App::Log(L"Asking before %ls is saved without its file's %ls", ShownPath(target).c_str(),
                 extra == Image::kAlphaLevels ? L"transparency" : L"16-bit channels");
        if (!app || app->MessageBox(text, ShownPath(target), MB_ICONQUESTION | MB_YESNO, MainHandle()) != IDYES)
            return false;
    }
    return true;
}

// True means the caller may go on, because the picture was unchanged, was saved, or its changes
// were given up with No. False means stay: the user cancelled a question or dialog, or declined
// the losses. Without an App the answer is taken as No.
bool Scene::AskSavePicture(uint32_t textId)
{
    if (!modified)
        return true;
    App* app = App::Get();
    const int answer = app ? app->MessageBox(textId, L"", MB_ICONQUESTION | MB_YESNOCANCEL, MainHandle()) : IDNO;
    if (answer == IDNO)
        return true;
    if (answer != IDYES)
        return false;
    std::wstring target = path;
    if (CompareNoCase(target, LoadStr(6011)) == 0 && !ShowSaveAsPictureDialog(target, nullptr, false))
        return false;
    // After a failed save the user picks another name and it is tried again, until one succeeds or
    // the dialog is cancelled. A refusal to lose the file's extras ends the loop at once.
    while (!SavePicture(target)) {
        if (m_saveDeclined)
            return false;
        // Starts again from path and not from the failed target, because SavePicture may have
        // moved path into the save folder.
        target = path;
        if (!ShowSaveAsPictureDialog(target, nullptr, false))
            return false;
    }
    return true;
}

void Scene::SetPath(const std::wstring& newPath)
{
    if (CompareNoCase(newPath, path) == 0)
        return;
    path = newPath;
    // The picture has not been written under its new name, so it counts as changed. A name that
    // differs only in case is ignored above.
    modified = true;
    UpdateUi();
}

// Takes ownership and frees the old picture. The mask, the undo steps and the changed flag are not
// touched, so a picture of another size needs a matching SetMask too.
void Scene::SetPicture(std::unique_ptr<Image> image)
{
    picture = std::move(image);
    RepaintView();
}

// Null is allowed: UpdateSelection then leaves the outline empty and sets noSelection.
void Scene::SetMask(std::unique_ptr<Image> image)
{
    mask = std::move(image);
    UpdateSelection();
}

void Scene::ClearMask()
{
    if (mask)
        mask->Fill(0);
    UpdateSelection();
}

void Scene::UpdateSelection()
{
    outline.clear();
    if (mask)
        outline = ComputeMaskOutline(*mask);
    // Rises at each recomputation, even if the outline comes out the same, so a holder of an older
    // outline can compare numbers instead of segments.
    ++outlineVersion;
    // Outline segments start only from fully selected pixels, so a mask with nothing but partial
    // values counts as no selection.
    noSelection = outline.empty();
    RepaintView();
}

// The whole picture without a selection, else the smallest rectangle around the mask's nonzero
// pixels, right and bottom exclusive. Nonzero pixels in columns 3 to 7 and rows 2 to 4 give {3, 2,
// 8, 5}, which is 5 wide and 3 high.
Rect Scene::GetSelectionBounds() const
{
    if (!picture)
        return {};
    if (noSelection || !mask)
        return {0, 0, picture->Width(), picture->Height()};
    // Starts inside out, so the first nonzero pixel sets all four sides; a right side still at -1
    // means none was found.
    Rect r{mask->Width(), mask->Height(), -1, -1};
    for (int y = 0; y < mask->Height(); ++y) {
        const uint32_t* row = mask->Row(y);
        for (int x = 0; x < mask->Width(); ++x)
            if (row[x] & 0xFFFFFF) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x);
                r.bottom = std::max(r.bottom, y);
            }
    }
    if (r.right < 0)
        return {};
    return {r.left, r.top, r.right + 1, r.bottom + 1};
}

bool Scene::IsSelected(Point p) const
{
    if (!mask || p.x < 0 || p.y < 0 || p.x >= mask->Width() || p.y >= mask->Height())
        return false;
    // Only full white counts here, while the bounds and the copying take any nonzero value. The
    // fourth byte is masked off in both tests.
    return (mask->Row(p.y)[p.x] & 0xFFFFFF) == 0xFFFFFF;
}

Tool* Scene::SetTool(int classId)
{
    // Asking for the tool already in use keeps it with its state; only the cursor is refreshed.
    if (currentTool && currentTool->GetClassId() == classId) {
        currentTool->UpdateCursor();
        return currentTool;
    }
    App* app = App::Get();
    // Has to be read before the old tool is deleted.
    previousToolId = currentTool ? currentTool->GetClassId() : 0;
    if (currentTool && app)
        app->DeleteControl(currentTool);
    // The old tool is gone, so the pointer is cleared before the next one is created; input
    // arriving in between finds no tool instead of a dead one.
    currentTool = nullptr;
    if (app)
        currentTool = dynamic_cast<Tool*>(app->CreateControl(classId));
    // Activated only once it is stored, so code reached from Activate finds it as the current
    // tool. If the class id makes no Tool, the pointer stays null and the scene runs without one.
    if (currentTool)
        currentTool->Activate();
    RepaintView();
    UpdateUi();
    return currentTool;
}

void Scene::NoteChange(bool modifiesPicture)
{
    if (modifiesPicture)
        modified = true;
    UpdateUi();
    RepaintView();
}

void Scene::NoteRecentFile(const std::wstring& file)
{
    if (App* app = App::Get())
        app->AddToRecentFileList(file);
    if (AppWin* win = AppWin::Current())
        win->UpdateRecentFileMenu();
}

// Sets the factor as given, without measuring the window. The commands that replace the whole
// picture pass 1.0.
void Scene::ZoomToFit(float factor)
{
    if (View* view = View::Current())
        view->SetZoom(factor);
}

// Copies the bounding rectangle of the selection, since the copy has to be rectangular. Pixels in
// it that the mask leaves out become the key colour, which keeps the shape of an uneven selection.
void Scene::CopyToClipboard()
{
    const Rect bounds = GetSelectionBounds();
    if (!picture || bounds.Width() <= 0 || bounds.Height() <= 0)
        return;
    Image copy;
    if (!copy.Create(bounds.Width(), bounds.Height()))
        return;
    for (int y = 0; y < copy.Height(); ++y)
        for (int x = 0; x < copy.Width(); ++x) {
            uint32_t pixel = picture->Row(bounds.top + y)[bounds.left + x];
            // The mask is read only when noSelection is false, which UpdateSelection allows only
            // with a mask present.
            if (!noSelection && !(mask->Row(bounds.top + y)[bounds.left + x] & 0xFFFFFF))
                pixel = kKeyColor;
            copy.Row(y)[x] = pixel;
        }
    copy.CopyToClipboard();
    UpdateUi();
}

void Scene::Cut()
{
    CopyToClipboard();
    // Without a selection the whole picture was copied, and it is left uncleared.
    if (!noSelection)
        ClearSelectedPixels(57635);
}

void Scene::ClearSelectedPixels(uint32_t commandId)
{
    if (noSelection || !picture || !mask)
        return;
    // The copies must be made before the loop, because picture and mask are changed in place and
    // the command needs both states.
    auto oldPicture = picture->Clone();
    auto oldMask = mask->Clone();
    for (int y = 0; y < picture->Height(); ++y) {
        uint32_t* row = picture->Row(y);
        const uint32_t* m = mask->Row(y);
        for (int x = 0; x < picture->Width(); ++x)
            if (m[x] & 0xFFFFFF)
                row[x] = kKeyColor;
    }
    // The selection goes together with its pixels. The mask is emptied before the command is
    // built, so the command records the empty mask as the new state.
    mask->Fill(0);
    UpdateSelection();
    auto command = std::make_unique<BitmapSelMaskCmd>(oldPicture.get(), picture.get(), oldMask.get(), mask.get(),
                                                      commandId);
    // DoCommand receives the command released from its pointer; an empty one, or one without an
    // App, is freed here instead.
    if (!command->IsEmpty())
        if (App* app = App::Get())
            app->DoCommand(command.release());
    UpdateUi();
}

void Scene::Paste()
{
    if (!ClipboardHasFormat(CF_BITMAP))
        return;
    // Taken before the switch, which deletes the old tool. If the paste tool ends up without a
    // layer, the earlier tool is created again from this id.
    const int remembered = currentTool ? currentTool->GetClassId() : 0;
    auto* tool = dynamic_cast<PasteTool*>(SetTool(PasteTool::ClassId));
    if (!tool || !tool->HasLayer())
        SetTool(remembered);
}

// Keeps the whole bounding rectangle, including pixels inside it that are not selected. The scene
// is not changed here; that is left to the command.
void Scene::CropToSelection()
{
    if (noSelection || !picture)
        return;
    const Rect bounds = GetSelectionBounds();
    if (bounds.Width() <= 0 || bounds.Height() <= 0)
        return;
    Image cropped;
    if (!cropped.Create(bounds.Width(), bounds.Height()))
        return;
    // With bounds {3, 2, 8, 5} the first new row takes 5 pixels from row 2 of the picture,
    // beginning at column 3.
    for (int y = 0; y < cropped.Height(); ++y)
        std::copy_n(picture->Row(bounds.top + y) + bounds.left, cropped.Width(), cropped.Row(y));
    // The old mask no longer fits the new size, so an empty one of the cropped size goes with the
    // picture.
    auto emptyMask = FilledImage(cropped.Width(), cropped.Height(), 0);
    if (App* app = App::Get())
        app->DoCommand(new FullSceneCmd(picture.get(), &cropped, mask.get(), emptyMask.get(), 1000));
    ZoomToFit(1.0f);
}

void Scene::Rotate(bool left)
{
    if (!picture)
        return;
    auto oldPicture = picture->Clone();
    // Without a selection both masks stay null and the command gets only pictures. Otherwise the
    // mask is turned the same way as the picture, so the selection stays on the same content.
    auto oldMask = noSelection || !mask ? nullptr : mask->Clone();
    auto newPicture = picture->Clone();
    newPicture->Rotate90(left);
    std::unique_ptr<Image> newMask;
    if (oldMask) {
        newMask = oldMask->Clone();
        newMask->Rotate90(left);
    }
    if (App* app = App::Get())
        app->DoCommand(new FullSceneCmd(oldPicture.get(), newPicture.get(), oldMask.get(), newMask.get(),
                                        left ? 1002 : 1003));
    ZoomToFit(1.0f);
}

void Scene::Flip(bool horizontal)
{
    if (!picture)
        return;
    auto oldPicture = picture->Clone();
    // As in Rotate, a selection is mirrored along with the picture, and null masks mean there was
    // none.
    auto oldMask = noSelection || !mask ? nullptr : mask->Clone();
    auto newPicture = picture->Clone();
    newPicture->Flip(horizontal);
    std::unique_ptr<Image> newMask;
    if (oldMask) {
        newMask = oldMask->Clone();
        newMask->Flip(horizontal);
    }
    if (App* app = App::Get())
        app->DoCommand(new FullSceneCmd(oldPicture.get(), newPicture.get(), oldMask.get(), newMask.get(),
                                        horizontal ? 1047 : 1048));
    ZoomToFit(1.0f);
}

void Scene::Resize()
{
    if (!picture)
        return;
    ResizeDlg dialog(picture->Width(), picture->Height());
    // Only a result of 1 applies the size; other ways of closing the dialog change nothing.
    if (dialog.DoModal(AppWin::Current()) == 1)
        ResizePicture(dialog.width, dialog.height);
}

void Scene::ResizePicture(int width, int height)
{
    if (!picture || (width == picture->Width() && height == picture->Height()))
        return;
    auto newPicture = picture->Resize(width, height);
    // The selection is not scaled but replaced by an empty mask of the new size. A failed resize
    // gives no mask either, so the one test below covers both failures.
    auto newMask = newPicture ? FilledImage(newPicture->Width(), newPicture->Height(), 0) : nullptr;
    if (!newMask)
        return;
    if (App* app = App::Get())
        app->DoCommand(new FullSceneCmd(picture.get(), newPicture.get(), mask.get(), newMask.get(), 1056));
    ZoomToFit(1.0f);
}

void Scene::SelectAllOrNone(bool all)
{
    if (!mask)
        return;
    auto newMask = FilledImage(mask->Width(), mask->Height(), all ? 0xFFFFFF : 0);
    if (!newMask)
        return;
    // The scene's own mask is left alone and only compared with the new one; the command brings
    // the change. An empty command is dropped, so it adds no undo step.
    auto command = std::make_unique<SelMaskCmd>(mask.get(), newMask.get(), all ? 1004 : 1007);
    if (!command->IsEmpty())
        if (App* app = App::Get())
            app->DoCommand(command.release());
}

void Scene::InvertSelection()
{
    if (!mask)
        return;
    // Inverted on a copy, because the command needs the untouched mask as its old state.
    auto inverted = mask->Clone();
    InvertMask(inverted.get());
    auto command = std::make_unique<SelMaskCmd>(mask.get(), inverted.get(), 1036);
    if (!command->IsEmpty())
        if (App* app = App::Get())
            app->DoCommand(command.release());
}

void Scene::ShowContextHelp()
{
    int id = currentTool ? currentTool->GetHelpId() : 0;
    // The general topic, shown when there is no tool or the tool names no topic of its own.
    if (id == 0)
        id = 1321;
    if (AppWin* win = AppWin::Current())
        win->ShowContextHelp(id);
}

// Finds the sides of fully selected pixels that touch a zero pixel or the mask's border, and joins
// neighbouring sides into long segments. Coordinates are pixel corners, not centres. If just (3,2)
// and (4,2) are selected, the result is {3,2,5,2} above, {3,3,5,3} below, {3,2,3,3} at the left
// and {5,2,5,3} at the right.
std::vector<OutlineSegment> ComputeMaskOutline(const Image& mask)
{
    std::vector<OutlineSegment> segments;
    const int w = mask.Width(), h = mask.Height();
    auto selected = [&](int x, int y) { return (mask.Row(y)[x] & 0xFFFFFF) == 0xFFFFFF; };
    // Places outside the mask count as zero, which closes the outline along the picture's border.
    // A partly selected neighbour is nonzero and gives no edge.
    auto nonzero = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && (mask.Row(y)[x] & 0xFFFFFF) != 0;
    };
    // Rows: edges above, then edges below.
    for (int side = 0; side < 2; ++side)
        for (int y = 0; y < h; ++y) {
            const int ny = side == 0 ? y - 1 : y + 1;
            int start = -1;
            // Runs one step past the last pixel, where edge is false, so a run reaching the border
            // is still closed. The test x < w must come first, because selected does not check its
            // range.
            for (int x = 0; x <= w; ++x) {
                const bool edge = x < w && selected(x, y) && !nonzero(x, ny);
                if (edge && start < 0)
                    start = x;
                if (!edge && start >= 0) {
                    // Adding side moves the line from the pixel's upper edge to its lower one: row
                    // 2 gives y = 2 above and y = 3 below.
                    segments.push_back({start, y + side, x, y + side});
                    start = -1;
                }
            }
        }
    // Columns: edges left, then edges right.
    for (int side = 0; side < 2; ++side)
        for (int x = 0; x < w; ++x) {
            const int nx = side == 0 ? x - 1 : x + 1;
            int start = -1;
            // The same run search down each column, again one step past the end to close a run at
            // the lower border.
            for (int y = 0; y <= h; ++y) {
                const bool edge = y < h && selected(x, y) && !nonzero(nx, y);
                if (edge && start < 0)
                    start = y;
                if (!edge && start >= 0) {
                    segments.push_back({x + side, start, x + side, y});
                    start = -1;
                }
            }
        }
    return segments;
}

} // namespace retoucher
