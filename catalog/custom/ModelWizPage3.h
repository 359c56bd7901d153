#pragma once

// "Size and Rotation": the source model, read (or converted) into a temporary model file, turned
// and scaled while the preview shows it.
#include "catalog/custom/CustomModelKind.h"
#include "core/ResourceRef.h"
#include "render/CameraWindow.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/Edit.h"
#include "ui/Groupbox.h"
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <memory>
#include <string>

class Model;
class ModelWizPage2;

class ModelWizPage3 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4076;
    static constexpr int kRotationXId = 3229, kRotationYId = 3230, kRotationZId = 3231, kWidthId = 3293,
                         kHeightId = 3294, kDepthId = 3295, kScaleEvenlyId = 3237, kSourceLabelId = 3199,
                         kSelectModelId = 3077, kPreviewId = 3171, kSizeGroupId = 3291, kRotationGroupId = 3228;
    // The size page's fixed limit, apart from the creation wizard's option.
    static constexpr int kMaxImportTriangles = 1000000;
    static constexpr float kMinSize = 1, kMaxSize = 36000, kMaxAngle = 360;
    // The texts by position: rotation x, y, z, then width, height, depth.
    enum TextIndex { kRotX, kRotY, kRotZ, kWidth, kHeight, kDepth, kTextCount };

    explicit ModelWizPage3(ModelWizPage2* kindPage);
    // The temporary model file of the conversion goes with the wizard.
    ~ModelWizPage3() override;

    void OnSetActive() override;
    void OnLeave() override;
    int OnWizardNext() override;
    void Refresh();
    void OnBrowse();
    bool PreTranslateMessage(WndMessage& message) override;

    bool LoadSourceModel(const std::wstring& path);
    Model* ConvertSourceModel(const std::wstring& source, const std::wstring& temporaryPath);
    void ApplyTransform(Model& model);
    void OnRotationKillFocus();
    void OnWidthKillFocus();
    void OnHeightKillFocus();
    void OnDepthKillFocus();
    // The size typed into the control, clamped to 1..36000 and shown formatted; 0 when the
    // formatted text is the stored one.
    float ReadSizeEdit(int control, const std::wstring& stored);
    void OnScaleEvenly();

    Model* GetModel() const;
    CustomModelKind Kind() const;
    // The open dialog once; false when cancelled.
    bool AskForSource(std::wstring& path);

    // The text a control shows, and showing one (without the page's window, the texts the
    // controls would show).
    std::wstring ControlText(int id) const;
    void PutControlText(int id, const std::wstring& text);
    // Data exchange from the controls (ending in Refresh) and towards them.
    void StoreControls();
    void LoadControls();

    std::wstring texts[kTextCount];
    float baseWidth = 1, baseHeight = 1, baseDepth = 1;
    bool scaleEvenly = true;
    std::wstring sourcePath;
    uint8_t converted = 0;
    std::wstring sourceExtension, formatName;
    std::wstring temporaryPath;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int code) override;

private:
    class SizeEdit : public Edit
    {
    public:
        SizeEdit(ModelWizPage3& owner, void (ModelWizPage3::*leave)()) : m_owner(owner), m_leave(leave) {}
        void OnKillFocus(Wnd* newFocus) override;

    private:
        ModelWizPage3& m_owner;
        void (ModelWizPage3::*m_leave)();
    };

    void SizeEditRule(int index);
    static int TextIndexOf(int id);
    void SetRootMatrix(Model& model, const Mat4& matrix);

    ModelWizPage2* m_kindPage;
    std::wstring m_shown[kTextCount];
    ResourceRef m_model;
    // A model no manager took stays the page's.
    std::unique_ptr<Model> m_ownedModel;
    bool m_registered = false;
    Groupbox m_sizeGroup, m_rotationGroup;
    CameraWindow m_preview;
    Checkbox m_scaleEvenly;
    SizeEdit m_rotX{*this, &ModelWizPage3::OnRotationKillFocus};
    SizeEdit m_rotY{*this, &ModelWizPage3::OnRotationKillFocus};
    SizeEdit m_rotZ{*this, &ModelWizPage3::OnRotationKillFocus};
    SizeEdit m_width{*this, &ModelWizPage3::OnWidthKillFocus};
    SizeEdit m_height{*this, &ModelWizPage3::OnHeightKillFocus};
    SizeEdit m_depth{*this, &ModelWizPage3::OnDepthKillFocus};
    Static m_heading, m_text, m_source, m_widthLabel, m_heightLabel, m_depthLabel, m_xLabel, m_yLabel, m_zLabel;
    Button m_select;
};
