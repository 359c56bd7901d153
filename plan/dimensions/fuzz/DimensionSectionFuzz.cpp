// Dimension and lot boundary sections arrive inside designs, and rich-text forms inside designs
// and from the property panels: any text must read without harm. A section that reads writes
// and reads back the same, and a rich text keeps its characters through the rich edit the text
// dialog shows it in.
#include "core/Log.h"
#include "core/TextConv.h"
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"
#include "plan/dimensions/Dimension.h"
#include "plan/dimensions/LotBoundary.h"
#include "platform/window/RichEditWnd.h"
#include "platform/window/WindowHandle.h"
#include "render/RText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

template <class T>
void CheckSection(const std::wstring& text)
{
    PersistStream in{std::wstring_view(text)};
    T first;
    first.Load(in);
    first.Rebuild();
    PersistStream written;
    first.Save(written);
    const std::wstring once = written.Text();
    PersistStream again{std::wstring_view(once)};
    T second;
    second.Load(again);
    PersistStream rewritten;
    second.Save(rewritten);
    if (rewritten.Text() != once)
        std::abort();
}

// The text form into the rich edit character by character with each run's format, as the text
// dialog fills it, and back.
void CheckRichText(const std::wstring& text)
{
    static Wnd* parent = [] {
        auto* made = new Wnd();  // lives as long as the window system
        made->CreatePopup(nullptr, {0, 0, 300, 200}, 0);
        return made;
    }();
    static RichEditWnd* edit = [] {
        auto* made = new RichEditWnd();
        made->Create(parent, {0, 0, 280, 180}, 3065);
        return made;
    }();
    RText rich;
    rich.FromString(text);
    const int32_t count = std::min<int32_t>(std::min<int32_t>(rich.charCount, int32_t(rich.cells.size())), 2000);
    std::wstring plain;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t c = rich.cells[size_t(i)].character;
        // The edit keeps one character per cell; line breaks and zeros it would fold are left out.
        plain.push_back(c == 0 || c == L'\r' || c == 0x0B || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? L'?'
                                                                                                      : wchar_t(c));
    }
    edit->SetText(plain);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t run = rich.cells[size_t(i)].run;
        if (run < 0 || size_t(run) >= rich.runs.size())
            continue;
        RichEditCharFormat format;
        rich.runs[size_t(run)]->ToCharFormat(format);
        edit->SetSel(i, i + 1);
        edit->SetSelectionCharFormat(format);
    }
    RichEditSetAlignment(*edit, rich.alignment);
    RText back;
    back.FromRichEdit(*edit);
    std::wstring form;
    back.ToString(form);
    RText reread;
    reread.FromString(form);
    if (reread.charCount != back.charCount)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        const bool running = StartWindowSystem();
        std::atexit(StopWindowSystem);
        return running;
    }();
    SetLogMuted(true);
    FuzzScene();
    const std::wstring text = Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    CheckSection<Dimension>(text);
    CheckSection<LotBoundary>(text);
    if (started)
        CheckRichText(text);
    PurgeFuzzModels();
    return 0;
}
