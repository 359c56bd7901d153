#pragma once

// The picture import wizard: a picture file of the user's copied into the custom folder of the
// object type it is for, made that type's default picture, and the type's tool started. The
// photo program offers its five photo types and no symbol type page. Nothing is written before
// Finish but the type's custom folder.
#include "render/TextureImage.h"
#include "ui/Button.h"
#include "ui/ObjectComboBox.h"
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <memory>
#include <string>
#include <vector>

class PlantInfoWizPage;
class SymbolTypeWizPage;

class PicWizPage1 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4037;
    PicWizPage1() : WizardPage(kTemplateId, 360, 170) {}
    void OnSetActive() override { ShowCaption(*this); }
    // Every page of the wizard carries the wizard's caption.
    static void ShowCaption(WizardPage& page);

protected:
    bool OnInitDialog() override;

private:
    std::vector<std::unique_ptr<Static>> m_lines;
};

class PicWizPage2 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4038;
    static constexpr int kTypeListId = 3323;

    PicWizPage2();
    void OnSetActive() override { PicWizPage1::ShowCaption(*this); }
    int OnWizardNext() override;
    // The profile's "PicWizardType" with the index held as its default, bounded to the types.
    void ReadStoredType();
    // Takes the list's choice and remembers it in the profile.
    void OnLeave() override;

    int type;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;

private:
    ObjectComboBox m_types;
    Static m_heading, m_text, m_hint;
};

class PicWizPage3 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4039;
    static constexpr int kPreviewId = 3211;
    static constexpr int kSelectId = 3077;
    static constexpr int kPathId = 3213;

    PicWizPage3(const PicWizPage2* typePage = nullptr) : WizardPage(kTemplateId, 360, 240), m_typePage(typePage) {}
    // Takes the file when it loads as a picture; else string 6199 and the source stays.
    bool SetPicture(const std::wstring& path);

    std::wstring source;

    void OnSetActive() override;
    int OnWizardBack() override;
    int OnWizardNext() override { return source.empty() ? -1 : 0; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    const PicWizPage2* m_typePage;
    Static m_heading, m_text, m_path;
    TextureImage m_preview;
    Button m_select;
};

class PicWizPage4 : public WizardPage
{
public:
    static constexpr int kTemplateId = 2219;
    static constexpr int kSetNameId = 3077;
    static constexpr int kNameId = 3199;

    PicWizPage4(const PicWizPage2* typePage = nullptr, const SymbolTypeWizPage* symbolPage = nullptr,
                const PicWizPage3* picturePage = nullptr, PlantInfoWizPage* infoPage = nullptr)
        : WizardPage(kTemplateId, 360, 150), m_typePage(typePage), m_symbolPage(symbolPage),
          m_picturePage(picturePage), m_info(infoPage)
    {
    }
    // The type's custom folder, a plant symbol's in "\plant\" in place of "\other\".
    std::wstring FolderOfType() const;
    // A chosen destination inside the custom folder (in the folder's spelling); false, with
    // string 6570, elsewhere.
    bool SetDestination(const std::wstring& chosen);
    // The destination's name without folder and extension.
    std::wstring ShownName() const;

    std::wstring destination;
    std::wstring customFolder;

    void OnSetActive() override;
    int OnWizardNext() override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    int Type() const;
    void ChooseFile();
    void ShowDestination();
    const PicWizPage2* m_typePage;
    const SymbolTypeWizPage* m_symbolPage;
    const PicWizPage3* m_picturePage;
    PlantInfoWizPage* m_info;
    Static m_heading, m_above, m_name, m_below;
    Button m_set;
};

class PicWizPage5 : public WizardPage
{
public:
    static constexpr int kTemplateId = 2220;
    PicWizPage5(const PicWizPage2* typePage = nullptr, const PicWizPage3* picturePage = nullptr,
                const PicWizPage4* destinationPage = nullptr, const PlantInfoWizPage* infoPage = nullptr)
        : WizardPage(kTemplateId, 360, 170), m_typePage(typePage), m_picturePage(picturePage),
          m_destinationPage(destinationPage), m_info(infoPage)
    {
    }
    void OnSetActive() override { PicWizPage1::ShowCaption(*this); }
    int OnWizardBack() override;
    // Installs the picture; the wizard closes only when that succeeded.
    bool OnWizardFinish() override;

protected:
    bool OnInitDialog() override;

private:
    int Type() const;
    void OfferTerrainPicture(const std::wstring& destination);
    void ShowBackgroundPicture(const std::wstring& destination);
    const PicWizPage2* m_typePage;
    const PicWizPage3* m_picturePage;
    const PicWizPage4* m_destinationPage;
    const PlantInfoWizPage* m_info;
    std::vector<std::unique_ptr<Static>> m_lines;
};

// The plant type's index in the program's type table: its pages go through the plant
// information page.
int PictureWizardPlantType();
