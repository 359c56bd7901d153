#pragma once

// The satellite picture wizard: an aerial picture of the property copied into the user's
// overlay folder, made the picture of new overlays, and the overlay tool started so that the
// next click places it. Nothing is written before Finish but the overlay folder itself.
#include "import/WizardPageLines.h"
#include "render/TextureImage.h"
#include "ui/Button.h"
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class Wnd;

// The picture pages of the picture wizards. A picture is taken when it loads in the preview (a
// picture file before the page has its window) and is then named in the path display; else
// 6199, and the held picture stays.
bool TakeWizardPicture(WizardPage& page, TextureImage& preview, Static& pathDisplay, std::wstring& held,
                       const std::wstring& path);
// On showing: the open-picture dialog until a picture is taken or the wizard is cancelled.
void AskWizardPicture(WizardPage& page, TextureImage& preview, Static& pathDisplay, std::wstring& held);
// "Select Picture...": the dialog once.
void PickWizardPicture(WizardPage& page, TextureImage& preview, Static& pathDisplay, std::wstring& held);

// The copy's name pages. The chosen path inside the folder (in the folder's spelling), or empty
// after 6570.
std::wstring WizardCopyInFolder(WizardPage& page, const std::wstring& chosen, const std::wstring& folder);
// The save dialog for the copy in the folder (a ".tga" unless another extension is given, with
// its filter's name) until take accepts a chosen path; cancelled, the held copy stays, or without
// one 6168 asks whether to cancel the wizard.
void ChooseWizardCopy(WizardPage& page, const std::wstring& held, const std::wstring& folder,
                      const std::function<bool(const std::wstring&)>& take, const std::wstring& extension = L".tga",
                      const std::wstring& description = {});
// The copy's name page's controls: heading, the line above "Set File Name...", the name display
// and the advice below.
void CreateWizardCopyControls(WizardPage& page, Static& heading, Static& above, Button& set, Static& name,
                              Static& below, const wchar_t* advice, int adviceBottom);
// The copy's name in the name display; Next only with a copy.
void ShowWizardCopy(WizardPage& page, Static& nameDisplay, const std::wstring& held);

class SatWizPage1 : public WizardPage
{
public:
    static constexpr int kTemplateId = 10242;
    SatWizPage1() : WizardPage(kTemplateId, 360, 100) {}
    void OnSetActive() override { OnPageShown(*this); }
    // Pages 1, 2 and 5 carry the wizard's own caption, pages 3 and 4 the picture wizard's.
    static void OnPageShown(WizardPage& page, int captionId = 10247);

protected:
    bool OnInitDialog() override;

private:
    std::vector<std::unique_ptr<Static>> m_lines;
};

class SatWizPage2 : public WizardPage
{
public:
    static constexpr int kTemplateId = 10243;
    SatWizPage2() : WizardPage(kTemplateId, 360, 140) {}
    void OnSetActive() override { SatWizPage1::OnPageShown(*this); }

protected:
    bool OnInitDialog() override;

private:
    std::vector<std::unique_ptr<Static>> m_lines;
};

class SatWizPage3 : public WizardPage
{
public:
    static constexpr int kTemplateId = 10244;
    static constexpr int kPlaceholderId = 3211;
    // The preview over the hidden placeholder; a click on it sends its id as a command.
    static constexpr int kPreviewId = kPlaceholderId + 1;
    static constexpr int kSelectId = 3077;
    static constexpr int kPathId = 3213;

    SatWizPage3() : WizardPage(kTemplateId, 360, 240) {}
    // Takes the file when it loads as a picture; else string 6199 and the picture stays.
    bool SetPicture(const std::wstring& path);

    std::wstring picture;

    void OnSetActive() override;
    int OnWizardNext() override { return picture.empty() ? -1 : 0; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    Static m_heading, m_text, m_path, m_placeholder;
    TextureImage m_preview;
    Button m_select;
};

class SatWizPage4 : public WizardPage
{
public:
    static constexpr int kTemplateId = 10245;
    static constexpr int kSetNameId = 3077;
    static constexpr int kNameId = 3199;

    explicit SatWizPage4(const SatWizPage3* picturePage = nullptr)
        : WizardPage(kTemplateId, 360, 140), m_picturePage(picturePage)
    {
    }
    // The user's data folder's "overlay\Custom\" (the photo program: the data folder itself).
    static std::wstring CustomFolder();
    // The copy's proposed name: the picture's name in the custom folder, ".png" as ".tga".
    static std::wstring ProposedTarget(const std::wstring& picture);
    // A chosen target inside the custom folder (in its spelling); false, with string 6570,
    // elsewhere.
    bool SetTarget(const std::wstring& chosen);
    // The target's name without folder and extension.
    std::wstring ShownName() const;

    std::wstring target;
    std::wstring customFolder;

    void OnSetActive() override { OnShowPage(); }
    // Proposes the target in the custom folder, made when missing.
    void OnShowPage();
    int OnWizardNext() override { return target.empty() ? -1 : 0; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    void ChooseFile();
    void ShowTarget();
    const SatWizPage3* m_picturePage;
    Static m_heading, m_above, m_name, m_below;
    Button m_set;
};

class SatWizPage5 : public WizardPage
{
public:
    static constexpr int kTemplateId = 10246;
    SatWizPage5(const SatWizPage3* picturePage = nullptr, const SatWizPage4* targetPage = nullptr)
        : WizardPage(kTemplateId, 360, 250), m_picturePage(picturePage), m_targetPage(targetPage)
    {
    }
    void OnSetActive() override { SatWizPage1::OnPageShown(*this); }
    // Copies the picture over the target; the wizard closes only when that succeeded.
    bool OnWizardFinish() override { return OnFinish(); }
    // Installs the chosen picture as the target; true closes the wizard.
    bool OnFinish();

protected:
    bool OnInitDialog() override;

private:
    const SatWizPage3* m_picturePage;
    const SatWizPage4* m_targetPage;
    std::vector<std::unique_ptr<Static>> m_lines;
};

