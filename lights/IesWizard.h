#pragma once

// The light profile import wizard: an IES file chosen by the user is converted to a profile
// texture in the temporary folder and shown, then copied under a name in the user's custom
// profile folder, where it becomes the profile of new landscape, house and pool lights. Nothing
// is written into the custom folder and no default changes before Finish.
#include "catalog/thumbnails/IesWindow.h"
#include "ui/Button.h"
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <memory>
#include <string>
#include <vector>

class Texture;

class IesWizPage1 : public WizardPage
{
public:
    static constexpr int kTemplateId = 10121;
    IesWizPage1() : WizardPage(kTemplateId, 360, 110) {}
    void OnShow() override;
    // Every page of the wizard carries its caption (string 10128).
    static void ShowCaption(WizardPage& page);

protected:
    bool OnInitDialog() override;

private:
    std::vector<std::unique_ptr<Static>> m_lines;
};

class IesWizPage2 : public WizardPage
{
public:
    static constexpr int kTemplateId = 10122;
    static constexpr int kPreviewId = 10126;
    static constexpr int kPathId = 10127;
    static constexpr int kSelectId = 3077;

    IesWizPage2();
    ~IesWizPage2() override;

    int OnWizardBack() override { return OnBack(); }
    // The page cannot be left forward without a converted profile.
    int OnWizardNext() override { return sourcePath.empty() ? -1 : 0; }

    void OnShow() override;
    int OnBack();
    void OnSelectFile();
    // A click that the preview hands on, or one inside its rectangle.
    void OnClickPreview(Point point);
    // Converts the chosen file into the next temporary profile; on success the page shows and
    // keeps it, on failure message 10130 and the earlier choice stays. True on success.
    bool ImportChosen(const std::wstring& chosen);
    // The converted profile's file (the temporary ".dds"); empty before a success.
    std::wstring ConvertedPath() const;

    std::wstring sourcePath;
    std::unique_ptr<Texture> profile;
    IesWindow preview;
    bool cancelled = false;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnLButtonDown(unsigned flags, Point point) override;

private:
    Static m_heading, m_text, m_placeholder, m_path;
    Button m_select;
};

class IesWizPage3 : public WizardPage
{
public:
    static constexpr int kTemplateId = 10123;
    static constexpr int kNameId = 3199;
    static constexpr int kSetNameId = 3077;

    explicit IesWizPage3(const IesWizPage2* sourcePage = nullptr)
        : WizardPage(kTemplateId, 360, 110), m_sourcePage(sourcePage)
    {
    }

    void OnKillActive() override { UpdateData(true); }
    int OnWizardNext() override { return destinationPath.empty() ? -1 : 0; }

    void OnShow() override;
    void OnSetFileName();
    // Asks for the destination until one in the custom folder is given, the dialog is cancelled
    // with a destination already set, or the wizard is cancelled. Always true.
    bool ChooseDestination();
    void UpdateDisplay();
    // Takes a chosen path as the destination when it lies in the custom folder or below it (as
    // a ".dds" file); else message 6570 and false.
    bool SetDestination(const std::wstring& chosen);
    // The destination's name without folder and extension, as static 3199 shows it.
    std::wstring ShownName() const;

    std::wstring destinationPath;
    std::wstring customFolder;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    const IesWizPage2* m_sourcePage;
    Static m_heading, m_text, m_name;
    Button m_set;
};

class IesWizPage4 : public WizardPage
{
public:
    static constexpr int kTemplateId = 10124;
    IesWizPage4(const IesWizPage2* sourcePage = nullptr, const IesWizPage3* destinationPage = nullptr)
        : WizardPage(kTemplateId, 360, 180), m_sourcePage(sourcePage), m_destinationPage(destinationPage)
    {
    }
    bool OnWizardFinish() override { return CanFinish(); }

    void OnShow() override;
    // Copies the profile into place and makes it the profile of new lights; false (after an
    // error box) keeps the wizard open on this page.
    bool CanFinish();

protected:
    bool OnInitDialog() override;

private:
    const IesWizPage2* m_sourcePage;
    const IesWizPage3* m_destinationPage;
    std::vector<std::unique_ptr<Static>> m_lines;
};
