#pragma once

// "Background Picture Settings": the photograph behind a photo design. Every choice is applied
// at once, so the design shows it while the dialog is open; OK keeps the last one, Cancel (and
// "Import a new picture...") puts back the picture the design had when the dialog opened.
#include "render/TextureImage.h"
#include "ui/BaseDialog.h"
#include "ui/Button.h"

#include <memory>
#include <string>

class Scene;
class TextureOptionsButton;

class ZezavBackDlg : public BaseDialog
{
public:
    static constexpr int kTemplateId = 4083;
    static constexpr int kPreviewId = 3218;
    static constexpr int kEditId = 3525;
    static constexpr int kImportId = 3520;
    static constexpr int kImportCommand = 1910;
    static constexpr const wchar_t* kFolders = L"data\\picture2\\background\\";

    explicit ZezavBackDlg(Scene* scene);
    ~ZezavBackDlg() override;

    // A new picture: shown, made the design's "BackPicTex" and loaded behind the design.
    void SetPicture(const std::wstring& path);
    void OnImport();
    // Whether the preview holds a picture: the options and edit buttons follow it.
    bool HasPicture() const { return m_hasPicture; }
    bool ButtonsEnabled() const;

    std::wstring currentPath;
    std::wstring initialPath;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int code) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    void OnOK() override;
    void OnCancel() override;

private:
    class Preview : public TextureImage
    {
    public:
        explicit Preview(ZezavBackDlg& owner) : m_owner(owner) {}

    protected:
        void OnLButtonDown(unsigned flags, Point point) override;

    private:
        ZezavBackDlg& m_owner;
    };

    void Apply(const std::wstring& path);
    void EnableButtons();

    Scene* m_scene;
    bool m_hasPicture = false;
    bool m_editingShown = false;
    Preview m_preview{*this};
    std::unique_ptr<TextureOptionsButton> m_options;
    Button m_ok, m_cancel, m_help, m_edit, m_import, m_label;
};
