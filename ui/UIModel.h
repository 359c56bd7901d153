#pragma once

// A model row: the model's thumbnail and the model options button. A click on the thumbnail,
// command 100 or the button's "Change..." chooses another model in the library browser.
#include "ui/UIResourceRow.h"

#include <memory>

class ModelOptionsButton;

class UIModel : public UIResourceRow
{
public:
    static constexpr int kBrowseCommand = 100;

    // materialsId: the command the button's "Edit Materials..." sends to the panel, 0 for none.
    UIModel(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
            const std::wstring& extra1, const std::wstring& extra2, int number, int materialsId);
    ~UIModel() override;

    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    void Enable(bool enable) override;
    // Chooses another model in the library browser.
    void BrowseModel();

    int materialsId = 0;
    std::unique_ptr<ModelOptionsButton> options;

protected:
    Wnd* Options() override;
    void OnThumbnailClick() override { BrowseModel(); }
    void OnRightClick(Point point) override;
    bool OnCommand(int commandId, int code) override;
};
