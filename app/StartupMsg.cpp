/*
 * Shows the graphics card notice as a modal dialog. The constructor loads the HTML file, reduces
 * it to plain text and a list of link addresses with ReadHtml, and puts the running program's name
 * into the text. OnInitDialog then hands copies of both to the TextView, so later changes to the
 * dialog's members would not reach the screen. The view records where it painted each link, and
 * its click handler looks the point up there. OnOK and OnCancel leave the answer in showAgain,
 * which the caller reads after DoModal.
 */
#include "app/StartupMsg.h"

#include "core/Edition.h"
#include "core/TextConv.h"
#include "document/MemStream.h"
#include "document/SuperFileMgr.h"
#include "platform/draw/DrawContext.h"
#include "platform/shell/DesktopOpen.h"
#include "platform/window/MessageBox.h"
#include "ui/UiMetrics.h"

#include <algorithm>
#include <cctype>

namespace {

Rect NoticeUnitsRect(int x, int y, int w, int h)
{
    // The far edges are converted as positions, not as sizes, so controls that share an edge in
    // dialog units also share it in pixels after rounding.
    return {BaseUnitsX(x, 4), BaseUnitsY(y, 8), BaseUnitsX(x + w, 4), BaseUnitsY(y + h, 8)};
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The value of href="..." (or '...') in a tag's inside.
std::string HrefOf(std::string_view tag)
{
    // Lowering works byte by byte and keeps the length, so offsets found in the copy hold in tag,
    // and the address itself keeps its case.
    const std::string lower = Lower(tag);
    const size_t at = lower.find("href=");
    // The second test makes sure there is a character after "href=" to read as the quote.
    if (at == std::string::npos || at + 5 >= tag.size())
        return {};
    const char quote = tag[at + 5];
    if (quote != '"' && quote != '\'')
        return {};
    const size_t end = tag.find(quote, at + 6);
    return end == std::string_view::npos ? std::string() : std::string(tag.substr(at + 6, end - at - 6));
}

} // namespace

// The notice's text on white, word-wrapped, with its web links listed below it; a click on a
// link that is a web page address opens it in the browser.
class StartupMsg::TextView : public Wnd
{
public:
    TextView(const std::wstring& text, const std::vector<std::string>& links) : m_text(text), m_links(links) {}
    ~TextView() override { DestroyWindow(); }

protected:
    Color BackgroundColor() const override { return Rgb(255, 255, 255); }
    void OnPaint(DrawContext& dc) override
    {
        const Rect client = GetClientRect();
        dc.FillRect(client, Rgb(255, 255, 255));
        dc.SetFont(UiFont());
        dc.SetTextColor(Rgb(0, 0, 0));
        Rect area{client.left + 4, client.top + 4, client.right - 4, client.bottom - 4};
        const int used = dc.DrawText(m_text, area, kTextLeft | kTextWordBreak);
        int y = client.top + 4 + used + dc.LineHeight() / 2;
        // Rebuilt at each paint, with one entry per link in the same order, so that an index here
        // is also an index into m_links.
        m_linkRects.clear();
        for (const std::string& link : m_links) {
            const std::wstring label = Utf8ToWide(link);
            const bool web = shell::IsWebAddress(link);
            dc.SetTextColor(web ? Rgb(0, 0, 204) : Rgb(0, 0, 0));
            dc.TextOut(client.left + 4, y, label);
            const Point extent = dc.TextExtent(label);
            if (web)
                dc.Line(client.left + 4, y + extent.y - 1, client.left + 4 + extent.x, y + extent.y - 1, Rgb(0, 0, 204));
            // A link that is not a web address gets an empty rectangle: it holds the place in the
            // list, and no click can fall inside it.
            m_linkRects.push_back(web ? Rect{client.left + 4, y, client.left + 4 + extent.x, y + extent.y} : Rect{});
            y += extent.y;
        }
    }
    void OnLButtonDown(unsigned flags, Point point) override
    {
        (void)flags;
        // Before the first paint there are no rectangles, so a click then finds nothing.
        for (size_t i = 0; i < m_linkRects.size() && i < m_links.size(); ++i) {
            const Rect& r = m_linkRects[i];
            if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
                shell::OpenWebAddress(m_links[i]);
        }
    }

private:
    std::wstring m_text;
    std::vector<std::string> m_links;
    std::vector<Rect> m_linkRects;
};

void StartupMsg::ReadHtml(std::string_view html, std::wstring& text, std::vector<std::string>& links)
{
    std::string plain;
    // Text of the head and of style and script blocks is not shown.
    bool inHead = false;
    bool inCode = false;
    // There is no step in the loop head: each path moves i itself, past a whole tag, an entity or
    // a single character.
    for (size_t i = 0; i < html.size();) {
        if (html[i] == '<') {
            const size_t end = html.find('>', i);
            // A tag that is never closed ends the reading; the text gathered up to there is kept.
            if (end == std::string_view::npos)
                break;
            const std::string_view tag = html.substr(i + 1, end - i - 1);
            // The search starts after a leading slash, so "/p" keeps it and is told apart from
            // "p", while "br/" and "br /" both become "br".
            std::string name = Lower(tag.substr(0, tag.find_first_of(" \t\r\n/", tag[0] == '/' ? 1 : 0)));
            if (name == "head" || name == "/head")
                inHead = name == "head";
            else if (name == "style" || name == "script" || name == "/style" || name == "/script")
                inCode = name[0] != '/';
            else if (name == "a") {
                std::string href = HrefOf(tag);
                if (!href.empty())
                    links.push_back(std::move(href));
            } else if (name == "li") {
                plain += "\n\u2022 ";
            } else if (name == "p" || name == "/p" || name == "br" || name == "h1" || name == "h2" || name == "h3" ||
                       name == "/h1" || name == "/h2" || name == "/h3" || name == "/ul") {
                plain += '\n';
            }
            i = end + 1;
            continue;
        }
        // Tags are handled before this test, so the closing tag that ends the skipping is still
        // seen.
        if (inHead || inCode) {
            ++i;
            continue;
        }
        if (html[i] == '&') {
            static const std::pair<const char*, const char*> kEntities[] = {
                {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}, {"&#39;", "'"}};
            bool found = false;
            for (const auto& [entity, character] : kEntities) {
                const std::string_view e = entity;
                if (html.substr(i, e.size()) == e) {
                    plain += character;
                    i += e.size();
                    found = true;
                    break;
                }
            }
            // An entity that is not in the table falls through, and its ampersand is copied as
            // ordinary text.
            if (found)
                continue;
        }
        const char c = html[i++];
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (blank) {
            // A run of blanks and line breaks in the source becomes one space, and none is added
            // at the start of a line. Real line breaks come from the tags alone.
            if (!plain.empty() && plain.back() != ' ' && plain.back() != '\n')
                plain += ' ';
        } else {
            plain += c;
        }
    }
    // One blank line at most between paragraphs, no blanks at line starts or ends.
    std::string tidy;
    // For example "a \n\n\nb" becomes "a\n\nb": the space before a line break goes, and so does
    // the third break in a row.
    for (size_t i = 0; i < plain.size(); ++i) {
        const char c = plain[i];
        if (c == ' ' && (tidy.empty() || tidy.back() == '\n' || (i + 1 < plain.size() && plain[i + 1] == '\n')))
            continue;
        if (c == '\n' && (tidy.empty() || (tidy.size() >= 2 && tidy.back() == '\n' && tidy[tidy.size() - 2] == '\n')))
            continue;
        tidy += c;
    }
    while (!tidy.empty() && (tidy.back() == '\n' || tidy.back() == ' '))
        tidy.pop_back();
    // The text is replaced, whereas links are appended to what the caller's vector already holds.
    text = Utf8ToWide(tidy);
}

StartupMsg::StartupMsg(std::wstring title)
    : BaseDialog(BaseUnitsX(270, 4), BaseUnitsY(250, 8), title), m_title(std::move(title))
{
    const std::unique_ptr<MemStream> stream =
        SuperFileMgr::Get().OpenRead(L"data\\ui\\videocard_low.html", TextEncoding::Raw, kMaxFileBytes);
    // Without the file the text and links stay empty and the dialog still opens.
    if (stream) {
        const size_t size = static_cast<size_t>(std::min<uint64_t>(stream->GetSize(), kMaxFileBytes));
        ReadHtml(std::string_view(reinterpret_cast<const char*>(stream->Data()), size), m_text, m_links);
    }
    // Both design programs show the one notice: each names itself where it names a program.
    const Edition& edition = TheEdition();
    const std::wstring other = edition.otherName, own = edition.ownName;
    // An empty name is left out because it would match at every position. The search goes on
    // behind the inserted name, so the loop ends even when the new name contains the old one.
    for (size_t at = other.empty() ? std::wstring::npos : m_text.find(other); at != std::wstring::npos;
         at = m_text.find(other, at + own.size()))
        m_text.replace(at, other.size(), own);
}

// The window is destroyed here, while the view and the controls it holds still exist as members.
StartupMsg::~StartupMsg() { DestroyWindow(); }

bool StartupMsg::OnInitDialog()
{
    SetFont(UiFont());
    m_view = std::make_unique<TextView>(m_text, m_links);
    m_view->CreateChild(this, NoticeUnitsRect(8, 8, 254, 205), kTextId);
    m_check.Create(this, NoticeUnitsRect(8, 226, 180, 10), kCheckId, L"Show this message at start up");
    // Ticked (state 0) when it opens: the notice is shown again until the user clears the box.
    m_check.state = 0;
    m_close.Create(this, NoticeUnitsRect(212, 224, 50, 14), IDOK, L"Close");
    SetWindowText(m_title);
    BaseDialog::OnInitDialog();
    m_close.SetFocus();
    return true;
}

void StartupMsg::OnOK()
{
    // State 0 means ticked. Without a check box window there is no answer to read, so the notice
    // stays on.
    showAgain = !m_check.HasWindow() || m_check.state == 0;
    EndDialog(IDOK);
}

void StartupMsg::OnCancel()
{
    // Leaving this way discards a cleared check box, so the notice comes up again at the next
    // start.
    showAgain = true;
    BaseDialog::OnCancel();
}
