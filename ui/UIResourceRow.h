#pragma once

// What the resource rows share (textures, models, styles, symbols, light profiles): a label,
// the resource's square thumbnail, and an options button right of it, centred on it. Clicks on
// the thumbnail reach the row as left and right button presses in row coordinates.
#include "platform/window/Wnd.h"
#include "ui/Static.h"
#include "ui/UIControl.h"

#include <memory>
#include <string>
#include <vector>

class OptionsToggleButton;
class PreviewWindow;

class UIResourceRow : public Wnd, public UIControl
{
public:
    ~UIResourceRow() override;

    Wnd* GetWnd() override { return this; }
    bool IsEnabled() override;
    UiExtent Measure(int availableWidth) override;

    // The thumbnail's path.
    const std::wstring& Path() const;

    Static label;
    std::unique_ptr<PreviewWindow> thumbnail;
    // The library browser's arguments: folders (extra1 split at commas), text (extra2), number.
    std::vector<std::wstring> folders;
    std::wstring browserText;
    int browserNumber = 0;

protected:
    // Makes the row window (control id 0), the label and the thumbnail.
    UIResourceRow(UIControl* parentControl, int propertyId, const std::wstring& caption, const std::wstring& extra1,
                  const std::wstring& extra2, int number, std::unique_ptr<PreviewWindow> preview,
                  const wchar_t* failureText);
    // The options button, if any.
    virtual Wnd* Options() { return nullptr; }
    // A left press inside the thumbnail, a right press anywhere (row coordinates).
    virtual void OnThumbnailClick() {}
    virtual void OnRightClick(Point point) { (void)point; }
    // The options button set a value (already without an adjustment part for class defaults).
    virtual void OnSetValue(const std::wstring& text, bool isFinal) { SetText(text, isFinal, true); }
    // The options button asks for the value, or its copy form.
    virtual std::wstring GetValue(bool copyForm) { (void)copyForm; return Path(); }
    // Gives the thumbnail the path; answers whether it changed (letters folded).
    bool ShowPath(const std::wstring& path);
    // Runs the library browser over the categories; true with the chosen path.
    bool Browse(int category, std::wstring& chosen);
    // The options button is enabled and shown only for a path that is not empty and not of the
    // kind that has nothing to adjust; the parent repaints when that changes.
    void OfferOptions(OptionsToggleButton& button, int plainKind);
    // The row and the parts it enables together.
    void EnableParts(bool enable, bool withLabel);
    void OnSize(int cx, int cy) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
};
