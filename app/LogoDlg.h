#pragma once

// "Company Logo Settings": the logo file of the design, its transparency, size and position
// and the outputs that show it. OK writes the design settings and marks the design modified
// (not undoable); Cancel changes nothing.
#include "render/TextureImage.h"
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Slider.h"

#include <array>
#include <memory>
#include <string>

class Scene;
class TextureOptionsButton;

// Runs the dialog over the owner for the scene's design; true when OK stored new values.
bool RunLogoDialog(Wnd* owner, Scene* scene);

class LogoDlg : public BaseDialog
{
public:
    static constexpr int kHelpTopic = 794;
    static constexpr int kPreviewId = 3218;
    static constexpr int kTranspSliderId = 3014;
    static constexpr int kTranspEditId = 3013;
    static constexpr int kSizeSliderId = 3292;
    static constexpr int kSizeEditId = 3296;
    static constexpr int kPositionListId = 4407;
    // The output boxes and their "LogoOptions" bits.
    static constexpr std::array<int, 4> kBoxIds = {3409, 9788, 4411, 4412};
    static constexpr std::array<uint32_t, 4> kBoxBits = {8, 2, 1, 4};

    // Values from the design settings of the scene's design.
    explicit LogoDlg(Scene* scene);
    ~LogoDlg() override;

    // The edits, on losing the focus: the typed whole number within its range, shown again and
    // given to the slider.
    void OnTranspKillFocus();
    void OnSizeKillFocus();
    // A new logo file from the picture button.
    void SetFile(const std::wstring& path);
    // A selection change of the position list (-1: none).
    void OnPositionSelected(int index);
    // After OK: writes the values into the design settings and marks the design modified.
    void Store();

    std::wstring file;
    int transparency = 0;
    int size = 50;
    int position = 1;
    std::array<bool, 4> boxes{};
    std::wstring transpText, sizeText;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int code) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

private:
    class ValueEdit : public Edit
    {
    public:
        ValueEdit(LogoDlg& owner, bool transparency) : m_owner(owner), m_transparency(transparency) {}
        void OnKillFocus(Wnd* newFocus) override;

    private:
        LogoDlg& m_owner;
        bool m_transparency;
    };
    class Preview : public TextureImage
    {
    public:
        explicit Preview(LogoDlg& owner) : m_owner(owner) {}

    protected:
        void OnLButtonDown(unsigned flags, Point point) override;
        void OnRButtonDown(unsigned flags, Point point) override;

    private:
        LogoDlg& m_owner;
    };

    void Refresh();
    void ShowPreview();

    Scene* m_scene;
    Preview m_preview{*this};
    std::unique_ptr<TextureOptionsButton> m_pictureButton;
    Slider m_transpSlider, m_sizeSlider;
    ValueEdit m_transpEdit{*this, true}, m_sizeEdit{*this, false};
    ComboBox m_positions;
    std::array<Checkbox, 4> m_boxes;
    Button m_ok, m_cancel, m_help;
};
