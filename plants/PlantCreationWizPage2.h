#pragma once

// "Plant File Name": where the new custom plant goes, in the user's custom-data folder under the
// plant's common name; a model plant becomes a ".bfm", a picture plant a ".tga".
#include "ui/Button.h"
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <string>

class Plant;
class PlantInfoWizPage;
class ZezavPlant;

class PlantCreationWizPage2 : public WizardPage
{
public:
    static constexpr int kTemplateId = 1068, kFileNameButtonId = 3077, kFileTitleId = 3199;

    // Works out the kind, folder and target of the plant and makes the folder.
    PlantCreationWizPage2(Plant* plant, PlantInfoWizPage* info);
    // A photo plant always becomes a picture, named by the common name it shows.
    PlantCreationWizPage2(ZezavPlant* photoPlant, PlantInfoWizPage* info);

    void OnSetActive() override;
    void OnKillActive() override { UpdateData(true); }
    int OnWizardNext() override;
    void UpdateWizardButtons() override { UpdateControls(); }

    // The file title shown, and "Next >" only for a name that makes a file.
    void UpdateControls();
    // The save dialog until the user picks a name in the target folder or keeps the one there;
    // false when the user gives the wizard up.
    bool ChooseFileName();
    // Whether the path lies in the target folder (or below it), after resolving "..", links and
    // letter case as the system does.
    bool IsInTargetFolder(const std::wstring& path) const;

    Plant* plant = nullptr;
    ZezavPlant* photoPlant = nullptr;
    // The photo plant's picture as it references it.
    std::wstring sourcePicture;
    PlantInfoWizPage* info = nullptr;
    bool picturePlant = false;
    std::wstring targetFolder;
    std::wstring extension;
    std::wstring targetPath;
    bool chosenInDialog = false;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    Static m_heading, m_text, m_title;
    Button m_fileName;
};
