/*
 * Stores a viewpoint's caption as bell-separated text, reads it back, and works out where the
 * caption lands on a frame. ToText writes the seven-field form; FromText tells that form from the
 * older one by the field count alone, so a field added to ToText must be matched there.
 * PlaceCaption is independent of both and derives scale, position, margin and shadow from the
 * caption's settings and the frame size.
 */
#include "walkthrough/CameraCaption.h"

#include "core/StringTable.h"
#include "render/RenderHost.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

namespace {

constexpr wchar_t kBell = 7;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// Two bells give three fields, and empty text gives one empty field. The views point into the
// caller's text and must not outlive it.
std::vector<std::wstring_view> SplitAtBell(std::wstring_view text)
{
    std::vector<std::wstring_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(kBell, start);
        fields.push_back(text.substr(start, at == std::wstring_view::npos ? std::wstring_view::npos : at - start));
        if (at == std::wstring_view::npos)
            return fields;
        start = at + 1;
    }
}

long WholeOf(std::wstring_view field)
{
    // wcstod needs a terminator, which a view into the middle of the text lacks.
    const std::wstring text(field);
    const double v = std::wcstod(text.c_str(), nullptr);
    // A hostile file may hold anything here; the record keeps numbers an int can hold.
    if (!std::isfinite(v))
        return 0;
    // The fraction is dropped toward zero: 20.7 gives 20.
    return long(std::clamp(v, -2147483647.0, 2147483647.0));
}

} // namespace

CameraCaption::CameraCaption()
{
    text.SetText(StringTable::Text(10142), TheRenderHost().FindFontOrDefault(L"Arial"), 0, 0, kOpaqueWhite, false);
}

void CameraCaption::CopyFrom(const CameraCaption& other)
{
    enabled = other.enabled;
    text.Assign(other.text);
    fontSize = other.fontSize;
    position = other.position;
    margin = other.margin;
    transparency = other.transparency;
    dropShadow = other.dropShadow;
}

std::wstring CameraCaption::ToText() const
{
    std::wstring hex;
    text.ToString(hex);
    wchar_t numbers[160];
    std::swprintf(numbers, 160, L"\a%d\a%d\a%d\a%d\a%d\a%d", enabled ? 1 : 0, fontSize, position, margin, transparency,
                  dropShadow ? 1 : 0);
    return hex + numbers;
}

void CameraCaption::FromText(std::wstring_view form)
{
    const std::vector<std::wstring_view> f = SplitAtBell(form);
    if (f.size() == 7) {
        text.FromString(f[0]);
        enabled = WholeOf(f[1]) > 0;
        fontSize = int(WholeOf(f[2]));
        position = int(WholeOf(f[3]));
        margin = int(WholeOf(f[4]));
        transparency = int(WholeOf(f[5]));
        dropShadow = WholeOf(f[6]) > 0;
        return;
    }
    // Eight or nine fields, or fewer than seven, leave every member untouched.
    if (f.size() <= 9)
        return;
    // The older form named the font and kept the style, size and Windows colour beside the text.
    enabled = WholeOf(f[1]) > 0;
    const int font = TheRenderHost().FindFontOrDefault(f[2]);
    const long code = WholeOf(f[3]);
    // Codes 1 and 2 change places, 3 stays, and any other value becomes 0.
    const uint32_t style = code == 1 ? 2u : code == 2 ? 1u : code == 3 ? 3u : 0u;
    fontSize = int(WholeOf(f[4]));
    position = int(WholeOf(f[5]));
    margin = int(WholeOf(f[6]));
    const uint32_t bgr = uint32_t(std::wcstoul(std::wstring(f[7]).c_str(), nullptr, 10));
    // Red and blue trade places and alpha is forced to full: 255 becomes 0xFFFF0000.
    const uint32_t color = 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
    transparency = int(WholeOf(f[8]));
    dropShadow = WholeOf(f[9]) > 0;
    text.SetText(f[0], font, style, 0, color, false);
}

CaptionPlacement PlaceCaption(const CameraCaption& caption, float W, float H, float textWidth, float textHeight)
{
    CaptionPlacement at;
    // Margin follows the frame's width and size its height. On a 1920 x 1080 frame, margin 1 gives
    // 38.4 and font size 20 gives a scale of 54.
    const float m = float(caption.margin) / 10.0f * 0.2f * W;
    const float s = float(caption.fontSize) / 50.0f * H * 0.125f;
    const float fx = W - s * textWidth, fy = H - s * textHeight;
    // The positions form a grid of three columns and three rows, so 5 is the last column of the
    // middle row. A value outside 0 to 8 leaves x and y at 0.
    switch (caption.position) {
    case 0: at.x = m, at.y = m; break;
    case 1: at.x = fx / 2, at.y = m; break;
    case 2: at.x = fx - m, at.y = m; break;
    case 3: at.x = m, at.y = fy / 2; break;
    case 4: at.x = fx / 2, at.y = fy / 2; break;
    case 5: at.x = fx - m, at.y = fy / 2; break;
    case 6: at.x = m, at.y = fy - m; break;
    case 7: at.x = fx / 2, at.y = fy - m; break;
    case 8: at.x = fx - m, at.y = fy - m; break;
    default: break;
    }
    at.scale = s;
    at.margin = m;
    at.opacity = 1.0f - std::clamp(float(caption.transparency) / 100.0f, 0.0f, 1.0f);
    // The shadow fades with the text: transparency 25 gives opacity 0.75 and shadow opacity
    // 0.5625.
    at.shadowOpacity = caption.dropShadow ? at.opacity * 0.75f : 0.0f;
    at.shadowOffset = 0.05f * s;
    return at;
}
