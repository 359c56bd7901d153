#pragma once

// The CAD import wizard: a DWG, DXF or PDF file turned into a CAD file item in the user's
// overlay folder and laid on the lot as a ground overlay, the lot grown to fit when asked, as
// one undoable step. Nothing is written to the user's folders before Finish.
#include "platform/draw/DrawTypes.h"
#include "render/TextureImage.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/NotifyEdit.h"
#include "ui/RadioButton.h"
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <array>
#include <memory>
#include <string>

class DwgDrawing;
class DwgTexture;
class PdfTexture;
class Wnd;
class CadWizPage2;
class CadWizPage3;
class CadWizPage4;
class CadWizPage5;

// The pages of one run, so that each finds the others.
struct CadWizPages
{
    CadWizPage2* drawing = nullptr;
    CadWizPage3* layers = nullptr;
    CadWizPage4* units = nullptr;
    CadWizPage5* destination = nullptr;
};

class CadWizPage1 : public WizardPage
{
public:
    static constexpr int kTemplateId = 9626;
    CadWizPage1() : WizardPage(kTemplateId, 360, 100) {}
    void OnSetActive() override { OnPageShown(*this); }
    static void OnPageShown(WizardPage& page);

protected:
    bool OnInitDialog() override;

private:
    Static m_heading, m_text;
};

class CadWizPage2 : public WizardPage
{
public:
    static constexpr int kTemplateId = 9627;
    static constexpr int kSelectId = 3077;
    static constexpr int kNameId = 3199;
    static constexpr int kPreviewId = 3218;

    CadWizPage2();
    ~CadWizPage2() override;
    // Converts the file into the temporary file: a PDF by its pages, anything else as a drawing;
    // false (with the reader's message) when it cannot be read.
    bool Choose(const std::wstring& path);
    // The loaded drawing; null for a PDF or before a choice.
    DwgDrawing* Drawing() const;
    bool IsDrawing() const { return Drawing() != nullptr; }
    bool IsPdf() const { return pdf != nullptr; }

    std::wstring source;
    std::wstring temporary;
    std::unique_ptr<DwgTexture> texture;
    std::unique_ptr<PdfTexture> pdf;
    CadWizPages* pages = nullptr;

    void OnSetActive() override;
    int OnWizardNext() override;
    void UpdateWizardButtons() override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    // The file dialog until a file converts; 0 chosen, 1 cancelled, 2 failed.
    int ChooseStep();
    // The converted picture, whole and by its own aspect, in the preview.
    void ShowPreview();

    Static m_heading, m_text, m_name;
    Button m_select;
    TextureImage m_preview;
};

class CadWizPage3 : public WizardPage
{
public:
    static constexpr int kTemplateId = 9628;
    static constexpr int kAllLayersId = 9458;
    static constexpr int kVisibleLayersId = 9721;
    static constexpr int kEditLayersId = 9710;
    static constexpr int kCountId = 9724;
    static constexpr Color kNoEntitiesColour = 0x0000A0;

    CadWizPage3() : WizardPage(kTemplateId, 360, 160) {}
    int EntityCount() const;
    // The count text, its colour and whether Next and "Edit Layers..." are on.
    void UpdateControls();

    int layerChoice = 0; // 0 all layers, 1 only visible layers
    std::wstring countText;
    Color countColour = 0;
    bool nextEnabled = false;
    bool editEnabled = false;
    CadWizPages* pages = nullptr;

    void OnSetActive() override;
    void OnKillActive() override { UpdateData(true); }
    int OnWizardBack() override { return CadWizPage2::kTemplateId; }
    int OnWizardNext() override;
    void UpdateWizardButtons() override { UpdateData(true), UpdateControls(); }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void DoDataExchange(DataExchange& dx) override;

private:
    Static m_heading, m_count;
    RadioButton m_all, m_visible;
    Button m_edit;
};

class CadWizPage4 : public WizardPage
{
public:
    static constexpr int kTemplateId = 9629;
    static constexpr int kUnitsId = 4378;
    static constexpr int kScaleId = 3236;
    static constexpr int kSizeId = 9687;
    static constexpr int kIncreaseId = 9686;
    static constexpr int kWarningId = 9699;
    static constexpr float kMaxSide = 72000.0f;

    CadWizPage4() : WizardPage(kTemplateId, 400, 200) {}
    // Inches per unit of the chosen row times the factor.
    double Scale() const;
    // Gives the drawing the units and scale when either changed, then the size and warning.
    void UpdateControls();
    // A typed factor, held to 0.0001..1000000.
    void SetScaleText(const std::wstring& text);
    bool SizeAllowed() const;

    int unitIndex = 0;
    double factor = 1.0;
    bool lotIncrease = true;
    std::wstring scaleText = L"1.0000";
    std::wstring sizeText;
    std::wstring warningText;
    bool warningShown = false;
    CadWizPages* pages = nullptr;

    void OnSetActive() override;
    void OnKillActive() override;
    int OnWizardBack() override { return CadWizPage3::kTemplateId; }
    int OnWizardNext() override { return SizeAllowed() ? 0 : -1; }
    void UpdateWizardButtons() override { UpdateControls(); }
    bool PreTranslateMessage(WndMessage& message) override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    int m_appliedUnit = -1;
    double m_appliedScale = 0.0;
    bool m_unitsTaken = false;
    Static m_heading, m_unitsLabel, m_scaleLabel, m_size, m_warning;
    ComboBox m_units;
    NotifyEdit m_scale;
    Checkbox m_increase;
};

class CadWizPage5 : public WizardPage
{
public:
    static constexpr int kTemplateId = 9685;
    static constexpr int kSetNameId = 3077;
    static constexpr int kPathId = 3199;

    CadWizPage5() : WizardPage(kTemplateId, 360, 170) {}
    // The user's overlay folder, which the destination must lie in.
    static std::wstring RequiredFolder();
    // Takes a chosen destination inside the required folder (in its spelling); false, with
    // string 6570, for one elsewhere.
    bool SetDestination(const std::wstring& chosen);

    std::wstring destination;
    CadWizPages* pages = nullptr;

    void OnSetActive() override;
    int OnWizardBack() override;
    int OnWizardNext() override { return destination.empty() ? -1 : 0; }
    void UpdateWizardButtons() override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    void ChooseFile();
    Static m_heading, m_text, m_path;
    Button m_set;
};

class CadWizPage6 : public WizardPage
{
public:
    static constexpr int kTemplateId = 9723;
    static constexpr float kMaxLotSide = 36000.0f;

    CadWizPage6() : WizardPage(kTemplateId, 360, 100) {}
    void OnSetActive() override { CadWizPage1::OnPageShown(*this); }
    bool OnWizardFinish() override;

    CadWizPages* pages = nullptr;

protected:
    bool OnInitDialog() override;

private:
    Static m_heading, m_text;
};

// True when the wizard ended with Finish.
bool RunCadImportWizard(Wnd* parent);
