/*
 * Shows a texture's path and passes on the adjustment part that may follow a "?". ShowPath settles
 * what Path() returns, and a report joins that path with the tail of the incoming text.
 */
#include "ui/UITexture.h"

#include "core/TextCompare.h"
#include "objects/Object.h"
#include "render/TextureWindow.h"
#include "ui/TextureOptionsButton.h"

UITexture::UITexture(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
                     const std::wstring& extra1, const std::wstring& extra2, int number, int style)
    : UIOptionsRow(parentControl, propertyId, caption, extra1, extra2, number, style, -1,
                   std::make_unique<TextureWindow>(), L"Error creating texture group window")
{
    SetText(value, true, false);
}

void UITexture::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    const std::wstring before = Path();
    ShowPath(text);
    const std::wstring shown = Path();
    if (GetWindowText() != shown)
        SetWindowText(shown);
    std::wstring compared = shown;
    if (notify) {
        const size_t question = text.find(L'?');
        // With "wood?a" coming in and Path() giving "wood", the parent gets "wood?a" while the
        // window text stays "wood".
        compared = question == std::wstring::npos ? shown : shown + text.substr(question);
        if (parent)
            parent->OnControl(id, compared, isFinal);
    }
    // When notifying, compared includes the tail, so a new adjustment of the same path still
    // repaints the row.
    if (!EqualNoCase(before, compared))
        Invalidate();
}

void UITexture::OnThumbnailClick()
{
    if (options->IsEnabled())
        options->OnEdit();
}

std::wstring UITexture::GetValue(bool copyForm)
{
    // With one object shown the copy form is the object's own answer to "COPY".
    if (copyForm)
        if (const std::vector<Object*> objects = ShownObjects(); objects.size() == 1 && objects.front()) {
            // value carries the request in and the answer out. With no object, several or a null
            // one, the path is returned instead.
            std::wstring value = L"COPY";
            objects.front()->GetProperty(id, value);
            return value;
        }
    return Path();
}
