#pragma once

// A row whose value is a model or a picture: it shows the texture row for a picture and the
// model row for anything else, switching as values of the other kind arrive.
#include "platform/window/Wnd.h"
#include "ui/UIControl.h"

#include <memory>
#include <string>

class UIModel;
class UITexture;

class UIModelPicture : public Wnd, public UIControl
{
public:
    UIModelPicture(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
                   const std::wstring& extra1, const std::wstring& extra2, int number, int materialsId);
    ~UIModelPicture() override;

    Wnd* GetWnd() override { return this; }
    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    void OnControl(int childId, const std::wstring& text, bool isFinal) override;
    void Enable(bool enable) override;
    bool IsEnabled() override { return IsWindowEnabled(); }
    UiExtent Measure(int availableWidth) override;

    std::unique_ptr<UITexture> texture;
    std::unique_ptr<UIModel> model;
    UIControl* current = nullptr;

protected:
    // Makes the child that fits the text the shown one.
    void ShowFor(const std::wstring& text);
    void OnSize(int cx, int cy) override;
};
