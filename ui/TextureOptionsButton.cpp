#include "ui/TextureOptionsButton.h"

#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/Scene.h"
#include "document/SuperFileMgr.h"
#include "platform/window/Clipboard.h"
#include "render/TextureSpec.h"
#include "ui/ColorWindow.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"

#include <cwchar>
#include <optional>

namespace {

bool TextureStyleWithPictureItems(int s) { return (s >= 1 && s <= 4) || s == 9 || s == 10; }

// The kind a clipboard text names after its first "*": 0 to 2, anything else a picture.
int TextureClipboardKind(const std::wstring& text)
{
    const size_t star = text.find(L'*');
    if (star == std::wstring::npos)
        return 2;
    const long kind = std::wcstol(text.c_str() + star + 1, nullptr, 10);
    return kind >= 0 && kind <= 2 ? int(kind) : 2;
}

std::optional<std::wstring> TextureClipboardText()
{
    const std::optional<std::vector<uint8_t>> data = GetClipboardData(Scene::ClipboardFormat(Scene::ClipMaterial));
    if (!data)
        return std::nullopt;
    // UTF-16 text with its terminator; an odd byte or a missing terminator is tolerated.
    std::wstring text;
    for (size_t i = 0; i + 1 < data->size(); i += 2) {
        const wchar_t c = wchar_t((*data)[i] | ((*data)[i + 1] << 8));
        if (c == 0)
            break;
        text.push_back(c);
    }
    return text;
}

// A picture the virtual file system keeps scrambled is not handed to the picture editor.
bool StoredScrambled(const std::wstring& path)
{
    return !path.empty() && SuperFileMgr::Get().IsScrambled(path);
}

void TexturePreviewValue(Wnd* button, const std::wstring& value)
{
    if (Wnd* parent = button ? button->GetParent() : nullptr)
        parent->SendMessage(TextureOptionsButton::kSetValue, 0, reinterpret_cast<intptr_t>(&value));
}

} // namespace

TextureOptionsButton::TextureOptionsButton(const std::wstring& folderList, const std::wstring& text, int number,
                                           int buttonStyle)
    : style(buttonStyle), browserText(text), browserNumber(number)
{
    size_t start = 0;
    while (start <= folderList.size()) {
        const size_t comma = folderList.find(L',', start);
        const std::wstring part = folderList.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
        if (!part.empty())
            folders.push_back(part);
        if (comma == std::wstring::npos)
            break;
        start = comma + 1;
    }
}

TextureOptionsButton::~TextureOptionsButton() { DestroyWindow(); }

bool TextureOptionsButton::Create(Wnd* parent, const Rect& rect)
{
    if (!CreateChild(parent, rect, 0, kWndVisible))
        TheUiHost().FatalError(L"Error creating TextureOptionsButton window");
    m_toggle.icon = 5;
    m_toggle.checkedIcon = -1;
    const Rect client = GetClientRect();
    if (!m_toggle.Create(this, client, kToggleId, L""))
        return false;
    m_toggle.SetFont(UiFont());
    return true;
}

std::wstring TextureOptionsButton::GetValue() const
{
    std::wstring value;
    if (Wnd* parent = GetParent())
        parent->SendMessage(kGetValue, 0, reinterpret_cast<intptr_t>(&value));
    return value;
}

std::wstring TextureOptionsButton::CopyForm() const
{
    std::wstring value;
    if (Wnd* parent = GetParent())
        parent->SendMessage(kGetValue, 1, reinterpret_cast<intptr_t>(&value));
    return value;
}

void TextureOptionsButton::Send(const std::wstring& value, bool isFinal)
{
    if (Wnd* parent = GetParent())
        parent->SendMessage(kSetValue, isFinal ? 1 : 0, reinterpret_cast<intptr_t>(&value));
}

void TextureOptionsButton::ShowMenu(Point screen)
{
    if (!m_toggle.IsWindowEnabled() || !m_toggle.IsWindowVisible())
        return;
    const std::wstring value = GetValue();
    TextureSpec spec;
    ParseTextureSpec(value, spec);
    const bool picture = !value.empty() && spec.kind == 2;
    const bool editable = picture && !StoredScrambled(spec.path);
    OptionsMenu menu;
    menu.Add(kChange, StringTable::Text(7207));
    const int s = style;
    if (TextureStyleWithPictureItems(s)) {
        menu.Separator();
        menu.Add(kPicture, StringTable::Text(5357));
        menu.Add(kSolidColor, StringTable::Text(5358));
        if (s == 3)
            menu.Add(kGradient, StringTable::Text(5359));
        if (picture) {
            menu.Separator();
            menu.Add(kBrightness, StringTable::Text(5356));
            menu.Separator();
        }
    } else if (s == 5 || s == 6) {
        menu.Separator();
        menu.Add(kBrightness, StringTable::Text(5356));
        menu.Separator();
    } else {
        menu.Separator();
    }
    if ((TextureStyleWithPictureItems(s) || s == 5 || s == 6) && editable) {
        menu.Add(kEditPicture, StringTable::Text(5352));
        menu.Separator();
    }
    if (!menu.EndsWithSeparator())
        menu.Separator();
    menu.Add(kCopy, L"&Copy");
    menu.Add(kPaste, L"&Paste");
    if (OptionsMenuItem* item = menu.Find(kSolidColor))
        item->checked = spec.kind == 0;
    if (OptionsMenuItem* item = menu.Find(kGradient))
        item->checked = spec.kind == 1;
    if (OptionsMenuItem* item = menu.Find(kPicture))
        item->checked = picture;
    const std::optional<std::wstring> clip = TextureClipboardText();
    menu.Find(kPaste)->enabled = clip && (s == 3 || TextureClipboardKind(*clip) != 1);
    if (value.empty())
        for (uint32_t command : {uint32_t(kCopy), uint32_t(kBrightness), uint32_t(kEditPicture)})
            if (OptionsMenuItem* item = menu.Find(command))
                item->enabled = false;
    if (const uint32_t chosen = TrackMenu(std::move(menu), screen, true))
        OnCommand(int(chosen), 0);
}

void TextureOptionsButton::OnShowMenu()
{
    const Rect r = m_toggle.GetClientRect();
    ShowMenu(m_toggle.ClientToScreen({r.right, r.bottom}));
}

void TextureOptionsButton::OnEdit()
{
    TextureSpec spec;
    ParseTextureSpec(GetValue(), spec);
    if (spec.kind == 0)
        OnSolidColor();
    else if (spec.kind == 1)
        OnGradient();
    else
        OnPicture();
}

void TextureOptionsButton::OnPicture()
{
    std::vector<int> categories = {0};
    if (style == 5)
        categories.push_back(12);
    if (style == 7)
        categories.push_back(15);
    std::wstring chosen;
    if (TheUiHost().BrowseLibrary(this, categories, GetValue(), folders, browserText, browserNumber, chosen))
        Send(chosen, true);
}

void TextureOptionsButton::OnSolidColor()
{
    TextureSpec spec;
    const std::wstring value = GetValue();
    ParseTextureSpec(value, spec);
    uint32_t colour = !value.empty() && spec.kind == 0 ? (spec.color & 0xFFFFFF) : 0xFFFFFF;
    if (!ChooseCustomColor(this, colour))
        return;
    Send(FormatColorTextureSpec((colour & 0xFFFFFF) | 0xFF000000u), true);
}

void TextureOptionsButton::OnGradient()
{
    TextureSpec spec;
    const std::wstring value = GetValue();
    ParseTextureSpec(value, spec);
    uint32_t start = 0xFF000000u, end = 0xFFFFFFFFu;
    if (!value.empty() && spec.kind == 1)
        start = spec.startColor, end = spec.endColor;
    if (!TheUiHost().RunGradientDlg(this, start, end))
        return;
    TextureSpec gradient;
    gradient.kind = 1;
    gradient.startColor = start;
    gradient.endColor = end;
    Send(FormatTextureSpec(gradient), true);
}

void TextureOptionsButton::OnBrightness()
{
    const std::wstring value = GetValue();
    if (value.empty())
        return;
    std::wstring result;
    if (TheUiHost().RunBrightnessDlg(this, value, style == 6 ? &TexturePreviewValue : nullptr, result))
        Send(result, true);
    else
        Send(value, true); // undoes any preview
}

void TextureOptionsButton::OnEditPicture()
{
    const std::wstring value = GetValue();
    TextureSpec spec;
    ParseTextureSpec(value, spec);
    if (value.empty() || StoredScrambled(spec.path))
        return;
    std::wstring result;
    if (TheUiHost().EditPicture(value, style == 5, result) && !result.empty())
        Send(result, true);
}

void TextureOptionsButton::OnCopy()
{
    const std::wstring form = CopyForm();
    std::vector<uint8_t> bytes;
    for (wchar_t c : form) {
        // UTF-16: characters past the basic plane as surrogate pairs.
        if (uint32_t(c) > 0xFFFF) {
            const uint32_t v = uint32_t(c) - 0x10000;
            for (uint32_t unit : {0xD800 + (v >> 10), 0xDC00 + (v & 0x3FF)})
                bytes.push_back(uint8_t(unit)), bytes.push_back(uint8_t(unit >> 8));
        } else {
            bytes.push_back(uint8_t(c)), bytes.push_back(uint8_t(uint32_t(c) >> 8));
        }
    }
    bytes.push_back(0), bytes.push_back(0);
    SetClipboardData(Scene::ClipboardFormat(Scene::ClipMaterial), bytes.data(), bytes.size());
    TheUiHost().UpdateMainFrame();
}

bool TextureOptionsButton::OnPaste()
{
    const std::optional<std::wstring> clip = TextureClipboardText();
    if (!clip)
        return false;
    std::wstring text = *clip;
    const size_t first = text.find(L'?');
    if (first != std::wstring::npos) {
        const size_t second = text.find(L'?', first + 1);
        const std::wstring field = text.substr(first + 1, second == std::wstring::npos ? std::wstring::npos : second - first - 1);
        // Only the copy form of this very style pastes whole; another's gives its texture part.
        if (std::wcstol(field.c_str(), nullptr, 10) != style)
            text = text.substr(0, first);
    }
    Send(text, true);
    return true;
}

bool TextureOptionsButton::OnCommand(int id, int code)
{
    (void)code;
    switch (id) {
    case kToggleId: OnShowMenu(); return true;
    case kChange: OnEdit(); return true;
    case kPicture: OnPicture(); return true;
    case kSolidColor: OnSolidColor(); return true;
    case kGradient: OnGradient(); return true;
    case kBrightness: OnBrightness(); return true;
    case kEditPicture: OnEditPicture(); return true;
    case kCopy: OnCopy(); return true;
    case kPaste: OnPaste(); return true;
    default: return false;
    }
}
