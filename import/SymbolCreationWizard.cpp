/*
 * Leads the user through a symbol type and a file name, then writes the symbol at Finish. The type
 * decides the folder, the file kind and the last steps; the later pages read it through plain
 * pointers to the earlier pages, which must therefore live as long as they do, and a null type
 * page counts as Other. The file page accepts a target only inside the type's folder, and without
 * a target Finish does nothing. Finish writes the file first and turns to previews, placed symbols
 * and the tool only once that has succeeded.
 */
#include "import/SymbolCreationWizard.h"

#include "catalog/thumbnails/PreviewMgr.h"
#include "core/ResourceRef.h"
#include "core/StringTable.h"
#include "core/WaitCursor.h"
#include "document/FileDialogs.h"
#include "document/FileUtils.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/UserProfile.h"
#include "import/WizardDestination.h"
#include "objects/DesignHost.h"
#include "objects/ObjectTable.h"
#include "objects/properties/PropList.h"
#include "plan/objects/CadSymbol.h"
#include "platform/window/MessageBox.h"
#include "render/Texture.h"
#include "tools/ToolMgr.h"
#include "ui/WizardDialog.h"

#include <algorithm>

namespace {
constexpr int kSymbolWizardCaption = 6681;
constexpr int kSymbolWizardCancelQuestion = 6168;
constexpr int kSymbolWizardOutsideFolder = 6570;
constexpr int kSymbolWizardSymbolFiles = 10248;
constexpr int kSymbolWizardTgaFiles = 10175;
constexpr int kSymbolWizardPlantMade = 8434;
constexpr int kSymbolWizardFolderSymbols = 13;
// Finds a property row, while the equal number above goes to the save dialog as its folder; the
// two must stay separate constants.
constexpr int kSymbolWizardSymbolRow = 13;
constexpr int kSymbolWizardPlaceTool = 118;
constexpr const char* kSymbolWizardTypeKey = "WizSymbolType_Other";
} // namespace

void SymbolCreationWizPage1::OnPageShown(WizardPage& page)
{
    if (page.wizard)
        page.wizard->SetWindowText(LoadStr(kSymbolWizardCaption));
}

bool SymbolCreationWizPage1::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Symbol Creation Wizard");
    m_text.Create(this, {10, 36, 350, 52}, -1, L"This wizard will help you create a custom 2D symbol.");
    m_start.Create(this, {10, 60, 350, 76}, -1, L"To get started, click Next.");
    InitHeading();
    return true;
}

// ---- Type page ----

SymbolTypeWizPage::SymbolTypeWizPage(std::wstring titleText) : WizardPage(kTemplateId, 360, 190), title(std::move(titleText))
{
    // A stored value other than 0 counts as Other, and so does a missing one, because kOther is
    // the default passed.
    type = AppProfile::GetInt("Settings", kSymbolWizardTypeKey, kOther) != 0 ? kOther : kPlant;
}

void SymbolTypeWizPage::OnSetActive()
{
    if (wizard)
        wizard->SetWindowText(title);
}

int SymbolTypeWizPage::OnWizardNext()
{
    // Brings the radio choice into type before it is stored; without this the value of the last
    // exchange would be written.
    UpdateData(true);
    AppProfile::WriteInt("Settings", kSymbolWizardTypeKey, type == kOther ? 1 : 0);
    return 0;
}

bool SymbolTypeWizPage::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Select Symbol Type");
    // The text as tall as its lines at the dialog font, the choices below it.
    const std::wstring text = L"Symbols are 2D objects that only appear in the Plan view.\n\nWhat type of symbol would you like "
                              L"to import? Select Plant for a plant symbol, or Other for some other type of symbol such as a "
                              L"north indicator or title block.";
    // 64 is the height the text has in the fixed layout (36 to 100), and only a taller text pushes
    // the choices down. At a wrapped height of 96, g is 32, the text ends at 132 and the first
    // choice starts at 140.
    const int g = std::max(0, Static::WrappedHeight(text, 340) - 64);
    m_text.Create(this, {10, 36, 350, 100 + g}, -1, text);
    m_text.wrap = true;
    m_plant.groupStart = true;
    m_plant.Create(this, {20, 108 + g, 200, 126 + g}, kPlantId, L"Plant Symbol");
    m_other.Create(this, {20, 130 + g, 200, 148 + g}, kOtherId, L"Other Symbol");
    InitHeading();
    UpdateData(false);
    return true;
}

// The exchanged value is the position in the radio group that starts at the plant button, so the
// order of the buttons must agree with kPlant = 0 and kOther = 1.
void SymbolTypeWizPage::DoDataExchange(DataExchange& dx) { RadioButton::ExchangeGroup(&m_plant, dx, kPlantId, type); }

// ---- File-name page ----

std::wstring SymbolCreationWizPage2::FolderOfType(int type)
{
    std::wstring folder = CustomDataFolder() + L"symbol\\other\\Custom\\";
    if (type == SymbolTypeWizPage::kPlant) {
        const size_t at = folder.rfind(L"\\other\\");
        if (at != std::wstring::npos)
            folder.replace(at, 7, L"\\plant\\");
    }
    return folder;
}

int SymbolCreationWizPage2::Type() const { return m_typePage ? m_typePage->type : SymbolTypeWizPage::kOther; }

bool SymbolCreationWizPage2::SetTarget(const std::wstring& chosen)
{
    // A refused path leaves the target held so far untouched.
    const std::wstring inside = PathInRequiredFolder(chosen, customFolder.empty() ? FolderOfType(Type()) : customFolder);
    if (inside.empty()) {
        TheDesignHost().MessageBoxRes(kSymbolWizardOutsideFolder, ShownPath(customFolder), MB_OK | MB_ICONWARNING);
        return false;
    }
    target = inside;
    return true;
}

void SymbolCreationWizPage2::Refresh()
{
    if (m_name.HasWindow())
        m_name.SetWindowText(target.empty() ? std::wstring() : GetFileTitle(target));
    if (wizard && wizard->HasWindow())
        wizard->NextButton().EnableWindow(!target.empty());
}

void SymbolCreationWizPage2::OnSetActive()
{
    SymbolCreationWizPage1::OnPageShown(*this);
    // Worked out at each showing, since the user may have gone back and changed the type. The
    // folder is made here so that it is there before the save dialog opens in it.
    customFolder = FolderOfType(Type());
    CreateFolderTree(customFolder);
    Refresh();
}

// The loop ends when SetTarget accepts a path, when the dialog is cancelled while a target is
// already held, or when the user agrees to cancel the wizard. A path outside the folder, or a No
// to that question, brings the dialog back, each time starting from the held target and not from
// the refused path.
void SymbolCreationWizPage2::ChooseFile()
{
    const bool plant = Type() == SymbolTypeWizPage::kPlant;
    for (;;) {
        std::wstring chosen = target;
        const bool picked =
            plant ? ShowSaveFileDialog(L".tga", LoadStr(kSymbolWizardTgaFiles), kFolderPictures, chosen, Handle(),
                                       customFolder)
                  : ShowSaveFileDialog(L".sym", LoadStr(kSymbolWizardSymbolFiles), kSymbolWizardFolderSymbols, chosen,
                                       Handle(), customFolder);
        if (!picked) {
            if (!target.empty())
                return;
            if (TheDesignHost().MessageBoxRes(kSymbolWizardCancelQuestion, {}, MB_YESNO | MB_ICONQUESTION,
                                              wizard ? wizard->Handle() : WindowHandle{}) == IDYES) {
                // Ended at once: the wizard's own Cancel would ask the question a second time.
                if (wizard)
                    wizard->EndDialog(IDCANCEL);
                return;
            }
            continue;
        }
        if (SetTarget(chosen))
            return;
    }
}

bool SymbolCreationWizPage2::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Symbol File Name");
    m_text.Create(this, {10, 36, 350, 66}, -1,
                  L"Set the destination file name. The new symbol will be saved to this file.");
    m_text.wrap = true;
    m_set.Create(this, {10, 72, 130, 94}, kSetNameId, L"Set File Name...");
    m_name.Create(this, {140, 76, 350, 94}, kNameId, {});
    InitHeading();
    return true;
}

bool SymbolCreationWizPage2::OnCommand(int id, int code)
{
    if (id != kSetNameId)
        return WizardPage::OnCommand(id, code);
    ChooseFile();
    Refresh();
    return true;
}

// ---- Finish ----

bool SymbolCreationWizPage3::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Symbol Creation Wizard");
    m_ready.Create(this, {10, 36, 350, 52}, -1, L"Your new symbol is ready to be created.");
    m_finish.Create(this, {10, 60, 350, 76}, -1, L"To create your symbol, click Finish.");
    InitHeading();
    return true;
}

// An Other symbol is written straight to the target. A plant symbol goes first into a temporary
// symbol file, which a throwaway CadSymbol loads and renders as the target picture; the temporary
// file is removed whether or not that works.
bool SymbolCreationWizPage3::OnWizardFinish()
{
    WaitCursor wait;
    if (!m_filePage || m_filePage->target.empty())
        return false;
    const int type = m_typePage ? m_typePage->type : SymbolTypeWizPage::kOther;
    const std::wstring& target = m_filePage->target;
    CreateFolderTree(GetFolderOfPath(target) + L"\\");
    bool written = false;
    if (type == SymbolTypeWizPage::kOther) {
        written = WriteSymbolFile(target);
    } else {
        const std::wstring temporary = MakeTempFileName(L".sym");
        if (temporary.empty() || !WriteSymbolFile(temporary)) {
            if (!temporary.empty())
                RemoveFile(temporary);
            return false;
        }
        if (auto* symbol = static_cast<CadSymbol*>(ObjectTable::CreateControl(CadSymbol::kClassId))) {
            symbol->Pos = {0, 0, 0};
            symbol->Size[0] = symbol->Size[1] = 1.0f;
            symbol->Angle = 0.0f;
            const std::wstring stored = MakeRelativePath(temporary);
            if (CompareNoCase(symbol->Path, stored) != 0) {
                symbol->SetPath(stored);
                symbol->UpdateMatrix();
            }
            written = symbol->RenderPicture(target);
            // Never part of the design: gone whether or not the picture was made.
            ObjectTable::DestroyControl(symbol);
        }
        RemoveFile(temporary);
    }
    if (!written)
        return false;

    const std::wstring stored = MakeRelativePath(target);
    // The target may replace a file that is already loaded under the same path, so the texture is
    // asked for with a reload.
    ResourceRef reloaded(TheDesignHost().LoadTexture(stored, kTexReload));
    // The pickers show the new file at once, not the old thumbnail until the file's time is read.
    if (type == SymbolTypeWizPage::kOther)
        PreviewMgr::Get().RefreshSymbolPreview(stored);
    else
        PreviewMgr::Get().RefreshPicturePreview(stored);
    if (Scene* scene = TheDesignHost().OpenDesign())
        for (Object* object : scene->GetObjectList().UpdateOrder())
            if (object && object->ClassId() == CadSymbol::kClassId) {
                auto* placed = static_cast<CadSymbol*>(object);
                // Both paths are made relative and compared without regard to case, so a placed
                // symbol is found whether it holds the full or the relative form.
                if (CompareNoCase(MakeRelativePath(placed->Path), stored) != 0)
                    continue;
                // The file's new contents in the place, size and angle the symbol had.
                const Vec3 pos = placed->Pos;
                const float size[2] = {placed->Size[0], placed->Size[1]};
                const float angle = placed->Angle;
                const Mat4 placement = placed->Placement;
                placed->SetPath(target);
                placed->Pos = pos;
                placed->Size[0] = size[0];
                placed->Size[1] = size[1];
                placed->Angle = angle;
                placed->UpdateMatrix();
                // Put back last, because UpdateMatrix has just run and could otherwise replace the
                // saved matrix with one of its own.
                placed->Placement = placement;
            }
    if (type == SymbolTypeWizPage::kOther) {
        // The default properties get the new file before the tool starts, so that the tool finds
        // it there. If the row is missing, the tool still starts, with the defaults as they are.
        CadSymbol::InitDefaultProps();
        if (Prop* row = CadSymbol::DefaultProps().Find(kSymbolWizardSymbolRow))
            row->value = target;
        ToolMgr::Switch(kSymbolWizardPlaceTool, 0);
    } else {
        TheDesignHost().MessageBoxRes(kSymbolWizardPlantMade, {}, MB_OK | MB_ICONINFORMATION, Handle());
    }
    return true;
}
