/*
 * Builds, lays out and paints a scrolling description of one catalogue file. Show clears the
 * previous file's state, looks up title and database row, and fills the parallel vectors labels
 * and values, which must stay equally long because painting indexes both with one counter.
 * ProcessRows then extracts the logo and the link, drops hidden rows and splits multi-line values;
 * Measure runs after it, as it computes the height and the hit rectangles from the final rows. The
 * timer finishes a pending preview and animates the slide show. Hit rectangles are kept
 * unscrolled, so mouse code adds the scroll position before testing them.
 */
#include "catalog/browser/ArtInfo.h"

#include "catalog/ResourceInfoDb.h"
#include "catalog/browser/ArtBrowser.h"
#include "catalog/browser/ArtThumbnails.h"
#include "catalog/browser/BitmapAnim.h"
#include "catalog/browser/HttpUtils.h"
#include "catalog/thumbnails/PreviewMgr.h"
#include "core/Caption.h"
#include "core/Log.h"
#include "core/Measure.h"
#include "core/StringPool.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "plan/print/ProductInfo.h"
#include "platform/window/WindowClock.h"
#include "render/ImagePixels.h"
#include "ui/UiHost.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <cwchar>

namespace {
constexpr int kInfoCaptionText = 5308, kInfoNoneText = 5322, kInfoNotFoundText = 6553, kInfoBotanicalText = 5303,
              kInfoCategoryText = 5306, kInfoZonesText = 5327, kInfoAgeText = 5320, kInfoHeightText = 5321;
// Plant categories in the plural and the singular a single plant is shown with.
constexpr int kInfoPlurals[4][2] = {{7037, 8611}, {7038, 8612}, {7039, 8613}, {7040, 8614}};
// Both count characters. The first cuts a category name, the second a <...> token of the link
// address with its brackets included.
constexpr size_t kInfoCategoryLimit = 299, kInfoTokenLimit = 299;

bool InfoStartsWith(std::wstring_view text, std::wstring_view prefix)
{
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

size_t InfoFind(const std::wstring& text, std::wstring_view part)
{
    // The sum on the left keeps a part longer than the text out of the loop; text.size() -
    // part.size() would wrap round to a huge unsigned number.
    for (size_t i = 0; i + part.size() <= text.size(); ++i)
        if (EqualNoCase(std::wstring_view(text).substr(i, part.size()), part))
            return i;
    return std::wstring::npos;
}

// Rows may hold fewer values than the caller asks for. A missing value reads as empty, and callers
// leave empty values out of the panel.
std::wstring InfoValue(const ResourceInfoRow& row, size_t i)
{
    return i < row.values.size() ? GetInternedString(row.values[i]) : std::wstring();
}

} // namespace

// The file name is what follows the marker, without dots, cut at ", inc" in any case and then at
// the first bar. "[#COMPANY]Oak Co., Inc.|4" loses its dots to "Oak Co, Inc|4", is cut to "Oak Co"
// and gives "data\logo\Oak Co.jpg". Either output pointer may be null, and neither is written when
// the marker is absent.
bool GetCompanyLogoPaths(const std::wstring& value, std::wstring* large, std::wstring* small)
{
    static const std::wstring kMarker = L"[#COMPANY]";
    if (!InfoStartsWith(value, kMarker))
        return false;
    std::wstring name;
    for (wchar_t c : value.substr(kMarker.size()))
        if (c != L'.')
            name += c;
    if (const size_t inc = InfoFind(name, L", inc"); inc != std::wstring::npos)
        name.resize(inc);
    if (const size_t bar = name.find(L'|'); bar != std::wstring::npos)
        name.resize(bar);
    if (large)
        *large = L"data\\logo\\" + name + L".jpg";
    if (small)
        *small = L"data\\logo\\" + name + L"_sm.tga";
    return true;
}

ArtInfo::ArtInfo(ArtBrowser* owner) : browser(owner)
{
    if (!CreateChild(browser, {0, 0, 10, 10}, 0, 0))
        TheUiHost().FatalError(L"Error creating ArtInfo");
    m_vbar.Create(this, 0);
    m_vbar.Show(true);
    const int dpi = ScreenDpi();
    captionFont = DrawFont::FromPoints(L"Arial", 90, dpi);
    captionFont.italic = true;
    titleFont = DrawFont::FromPoints(L"Arial", 120, dpi);
    rowFont = DrawFont::FromPoints(L"Trebuchet MS", 100, dpi);
    linkFont = rowFont;
    linkFont.underline = true;
    captionLineHeight = MeasureFont(captionFont).height;
    titleLineHeight = MeasureFont(titleFont).height;
    rowHeight = MeasureFont(rowFont).height;
    // A third of the font height is added as line spacing, in whole pixels: a height of 15 becomes
    // 20. Measure and OnPaint both advance by these enlarged heights.
    captionLineHeight += captionLineHeight / 3;
    titleLineHeight += titleLineHeight / 3;
    SetTimer(kTimerId, kTimerMs);
}

ArtInfo::~ArtInfo()
{
    // The window goes first, while the members its handlers use still exist and virtual calls
    // still reach this class.
    DestroyWindow();
    slideShow.reset();
    preview.reset();
}

void ArtInfo::OnDestroy() { KillTimer(kTimerId); }

// An empty path, or one without a title, leaves a blank panel with the "none" caption. A titled
// file that does not exist gets a note behind its title and no rows.
void ArtInfo::Show(const std::wstring& path)
{
    // ProcessRows sets a link when it finds a website row but does not clear one, so the previous
    // file's link has to be dropped here.
    SetLink(-1);
    logo = DrawBitmap(); // the earlier logo goes with the earlier file
    labels.clear();
    values.clear();
    preview.reset();
    slideShow.reset();
    m_previewPending = false;
    title = path.empty() ? std::wstring() : LookupProductInfo(path, nullptr, nullptr);
    caption = LoadStr(title.empty() ? kInfoNoneText : kInfoCaptionText);
    if (!title.empty() && !SuperFileMgr::Get().Exists(ResolvePath(path)))
        title += L" " + LoadStr(kInfoNotFoundText);
    else if (!title.empty()) {
        const ResourceInfoRow* row = nullptr;
        const ResourceInfoFolder* entry = nullptr;
        // The kinds are tried in the browser's order and the first one with a row wins. Without a
        // database, or without a match, row stays null and only the title is shown.
        if (ResourceInfoDb* db = ResourceInfoDb::Instance())
            for (int kind : browser->kinds)
                if ((row = db->Lookup(path, kind, &entry)) != nullptr)
                    break;
        if (row) {
            if (browser->plantMode)
                PlantRows(path, *row, entry);
            else if (browser->skyMode) {
                preview = GetStylePreview(path);
                slideShow = MakePreviewSlideShow(preview->GetBitmap(), true);
            } else if (entry && entry->columns.size() == row->values.size() + 2) {
                // A folder names two columns more than the row has values, so value i belongs to
                // column i + 2. With five columns and three values, values 0, 1 and 2 take columns
                // 2, 3 and 4; other counts show no rows.
                for (size_t i = 0; i < row->values.size(); ++i)
                    if (std::wstring value = InfoValue(*row, i); !value.empty()) {
                        labels.push_back(GetInternedString(entry->columns[i + 2]));
                        values.push_back(value);
                    }
            }
        }
    }
    // The order matters: ProcessRows adds and removes rows, Measure needs the final rows, and
    // UpdateScrollBar needs the contentHeight that Measure computes.
    ProcessRows();
    Measure();
    if (HasWindow())
        Invalidate();
    UpdateScrollBar();
}

// Values 0 to 3 have fixed meanings and labels from the string table. Value 4 is not shown, and
// values from 5 on take their labels from the folder's column names.
void ArtInfo::PlantRows(const std::wstring& path, const ResourceInfoRow& row, const ResourceInfoFolder* entry)
{
    // Label and value are pushed together or not at all, which keeps the two vectors the same
    // length.
    auto add = [&](int label, const std::wstring& value) {
        if (!value.empty()) {
            labels.push_back(LoadStr(uint32_t(label)));
            values.push_back(value);
        }
    };
    add(kInfoBotanicalText, InfoValue(row, 0));
    std::wstring categories;
    for (uint32_t id : row.categories) {
        std::wstring category = GetInternedString(id).substr(0, kInfoCategoryLimit);
        for (const auto& plural : kInfoPlurals)
            if (EqualNoCase(category, LoadStr(uint32_t(plural[0]))))
                category = LoadStr(uint32_t(plural[1]));
        categories += (categories.empty() ? L"" : L", ") + category;
    }
    // The test is on the number of categories, not on the joined text, so this row does not go
    // through add, which would drop an empty text.
    if (!row.categories.empty()) {
        labels.push_back(LoadStr(kInfoCategoryText));
        values.push_back(categories);
    }
    // Only this exact spelling of the full list is shortened; the same zones written with blanks
    // or in another order are shown as they stand.
    std::wstring zones = InfoValue(row, 1);
    if (EqualNoCase(zones, L"1,2,3,4,5,6,7,8,9,10,11"))
        zones = L"all";
    add(kInfoZonesText, zones);
    // The stored number is multiplied by 12 before formatting, so "2.5" is passed on as 30. Text
    // that does not begin with a number converts to 0 and still gives a row.
    if (std::wstring age = InfoValue(row, 2); !age.empty())
        add(kInfoAgeText, FormatAge(float(std::wcstod(age.c_str(), nullptr) * 12.0), 9999999.0f, false));
    if (std::wstring height = InfoValue(row, 3); !height.empty())
        add(kInfoHeightText, FormatValue(kValueLength, float(std::wcstod(height.c_str(), nullptr)), 0));
    if (entry)
        for (size_t i = 5; i < row.values.size() && i + 2 < entry->columns.size(); ++i)
            if (std::wstring value = InfoValue(row, i); !value.empty()) {
                labels.push_back(GetInternedString(entry->columns[i + 2]));
                values.push_back(value);
            }
    // The kind is stored because TakePlantPreview runs again from the timer, when the path is no
    // longer at hand.
    m_previewKind = ArtThumbnails::PreviewKind(path, browser->kinds);
    preview = ArtThumbnails::RequestPreview(path, m_previewKind);
    TakePlantPreview();
}

// Called once when the preview is requested and again from OnTimer when it is ready; clearing
// m_previewPending ends the polling. The height test guards the division, which is in whole
// numbers: an 800 x 200 picture gives 4 and becomes a slide show, a 300 x 200 one gives 1 and
// stays still.
void ArtInfo::TakePlantPreview()
{
    m_previewPending = preview && preview->IsPending();
    const int kind = m_previewKind;
    if (preview && !m_previewPending && (kind == 2 || kind == 14) && browser->plantKind == 2 &&
        preview->GetHeight() > 0 && preview->GetWidth() / preview->GetHeight() >= 2)
        slideShow = MakePreviewSlideShow(preview->GetBitmap(), false);
}

void ArtInfo::ProcessRows()
{
    for (size_t i = 0; i < values.size(); ++i) {
        std::wstring large;
        if (GetCompanyLogoPaths(values[i], &large, nullptr)) {
            logo = LoadImagePixels(ResolvePath(large), 0, 0);
            // Ten is the length of "[#COMPANY]", so the name stays as the visible value. The
            // branch is exclusive: a marked value is not considered as a link, even under a
            // website label.
            values[i] = values[i].substr(10);
            TrimNumberSuffix(values[i]);
        } else if (InfoFind(labels[i], L"website") != std::wstring::npos) {
            // This has to happen before the loops below, because tokens in the address may name
            // rows that start with an underscore, and those are removed next.
            SetLink(int(i));
        }
    }
    // Labels starting with an underscore are hidden, except the link's own. After an erase the
    // next row has moved into place i, so i does not advance; a link row further down moves up by
    // one, such as from 4 to 3 when row 1 goes.
    for (size_t i = 0; i < labels.size();) {
        if (!labels[i].empty() && labels[i][0] == L'_' && int(i) != linkRow) {
            labels.erase(labels.begin() + ptrdiff_t(i));
            values.erase(values.begin() + ptrdiff_t(i));
            if (linkRow > int(i))
                --linkRow;
            continue;
        }
        ++i;
    }
    for (std::wstring& label : labels) {
        // Colons already in the label are removed first, so a label stored as "Size:" does not end
        // up as "Size::".
        label.erase(std::remove(label.begin(), label.end(), L':'), label.end());
        label += L':';
    }
    // Each further line becomes a row of its own with an empty label. This follows the colon pass,
    // which would otherwise give those rows a lone colon.
    for (size_t i = 0; i < values.size(); ++i) {
        const size_t feed = values[i].find(L'\n');
        if (feed == std::wstring::npos)
            continue;
        std::vector<std::wstring> lines;
        SplitString(values[i].c_str(), lines, L'\n');
        if (lines.empty())
            continue;
        values[i] = lines[0];
        for (size_t k = 1; k < lines.size(); ++k) {
            labels.insert(labels.begin() + ptrdiff_t(i + k), std::wstring());
            values.insert(values.begin() + ptrdiff_t(i + k), lines[k]);
            // Rows inserted above the link push it down one by one: splitting row 2 into three
            // lines moves a link from row 5 to row 7.
            if (linkRow > int(i))
                ++linkRow;
        }
        i += lines.size() - 1;
    }
}

// Splits the row's value at commas into the shown text and the address, then replaces <name>
// tokens by the values of other rows. "Shop,go?m=<Model>" with a Model row of "T5" shows "Shop"
// and opens "go?m=T5". A row out of range, such as -1, clears the link.
void ArtInfo::SetLink(int row)
{
    linkRow = row;
    if (row < 0 || size_t(row) >= values.size()) {
        linkRow = -1;
        linkAddress.clear();
        return;
    }
    std::vector<std::wstring> parts;
    SplitString(values[size_t(row)].c_str(), parts, L',');
    if (parts.empty()) {
        linkRow = -1;
        linkAddress.clear();
        return;
    }
    values[size_t(row)] = parts[0];
    // Without a comma the one text is both shown and opened.
    std::wstring address = parts.size() >= 2 ? parts[1] : parts[0];
    // One pass over the address: a substituted value is never scanned again, so a row whose
    // value names itself cannot make the scan run for ever.
    std::wstring done;
    size_t from = 0;
    for (;;) {
        const size_t open = address.find(L'<', from);
        const size_t close = open == std::wstring::npos ? open : address.find(L'>', open);
        if (close == std::wstring::npos) {
            done += address.substr(from);
            break;
        }
        // An overlong token is cut at the limit, and from advances by the cut length, so what
        // follows the cut is scanned on as ordinary address text.
        const std::wstring token = address.substr(open, std::min(close - open + 1, kInfoTokenLimit));
        const std::wstring inner = token.size() > 2 ? token.substr(1, token.size() - 2) : std::wstring();
        std::wstring by;
        bool found = false;
        // The first label that begins with the token's name supplies the value, so <Mod> also
        // finds "Model". A name that matches nothing is logged and drops out of the address.
        for (size_t i = 0; i < labels.size() && !found; ++i)
            if (InfoStartsWith(labels[i], inner)) {
                by = values[i];
                found = true;
            }
        if (!found)
            Log("Error: URL code %s not found", WideToUtf8(token).c_str());
        done += address.substr(from, open - from) + by;
        from = open + token.size();
    }
    linkAddress = done;
}

// The preview is shown in a square whose side is its height, so a strip of several pictures takes
// the room of a single one.
int ArtInfo::PreviewSide() const
{
    if (!preview)
        return 0;
    return ScalePx(preview->GetHeight());
}

int ArtInfo::TextLeft() const { return preview ? ScalePx(15) + PreviewSide() : 0; }

// The vertical steps here repeat those of OnPaint, without the scroll offset. Change both
// together, or clicks will miss the link and the logo that are drawn.
void ArtInfo::Measure()
{
    contentHeight = captionLineHeight + ScalePx(4);
    if (!title.empty()) {
        contentHeight += titleLineHeight + int(labels.size()) * rowHeight + ScalePx(10);
        if (!logo.IsNull())
            contentHeight += logo.Height() + ScalePx(10);
    }
    int widest = 0;
    for (const std::wstring& label : labels)
        widest = std::max(widest, MeasureTextWidth(rowFont, label));
    // The width includes the 15-pixel left margin of the labels and a 10-pixel gap, so values
    // start at x0 + labelWidth with nothing more to add.
    labelWidth = widest + ScalePx(10) + ScalePx(15);
    const int x0 = TextLeft();
    int y = ScalePx(4) + captionLineHeight;
    if (!title.empty())
        y += titleLineHeight;
    logoRect = {};
    if (!logo.IsNull()) {
        logoRect = {x0 + ScalePx(15), y, x0 + ScalePx(15) + logo.Width(), y + logo.Height()};
        y += logo.Height() + ScalePx(10);
    }
    linkRect = {};
    if (linkRow >= 0 && size_t(linkRow) < values.size()) {
        const int top = y + linkRow * rowHeight;
        linkRect = {x0 + labelWidth, top, x0 + labelWidth + MeasureTextWidth(linkFont, values[size_t(linkRow)]),
                    top + rowHeight};
    }
}

void ArtInfo::UpdateScrollBar()
{
    const int page = HasWindow() ? GetClientRect().Height() : 0;
    // The position argument is 0, so a new file and a change of size both return the panel to its
    // top.
    m_vbar.SetScrollInfo(0, std::max(contentHeight - 1, 0), page, 0, true);
}

void ArtInfo::OnSize(int cx, int cy)
{
    Wnd::OnSize(cx, cy);
    // A size message may come before the scroll bar has a window of its own.
    if (m_vbar.HasWindow())
        m_vbar.MoveWindow({cx - ScrollBar::Thickness(), 0, cx, cy});
    UpdateScrollBar();
}

intptr_t ArtInfo::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == ScrollBar::kVScrollMessage) {
        OnVScroll(wParam);
        return 0;
    }
    return Wnd::OnMessage(msg, wParam, lParam);
}

void ArtInfo::OnVScroll(uintptr_t request)
{
    const int position = m_vbar.RequestedPosition(request, rowHeight);
    if (position < 0)
        return;
    const int before = m_vbar.GetScrollPos();
    m_vbar.SetScrollPos(position, true);
    // The position is read back because the bar, not the request, decides where it ends up; an
    // unchanged position needs no repaint.
    if (m_vbar.GetScrollPos() != before)
        Invalidate();
}

bool ArtInfo::OnMouseWheel(unsigned, int delta, Point)
{
    constexpr int kWheelLines = 3;
    // The sign of delta gives the direction and its size is ignored. Going through the bar's own
    // message gives the wheel the same line step as the arrows.
    for (int i = 0; i < kWheelLines; ++i)
        SendMessage(ScrollBar::kVScrollMessage, delta > 0 ? ScrollBar::kLineUp : ScrollBar::kLineDown, 0);
    return true;
}

// Rectangles are in content coordinates: a point at client y 30 with the panel scrolled by 50 is
// tested at y 80. The logo counts as part of the link.
bool ArtInfo::OverLink(Point point) const
{
    const Point content{point.x, point.y + m_vbar.GetScrollPos()};
    auto inside = [&](const Rect& r) {
        return content.x >= r.left && content.x < r.right && content.y >= r.top && content.y < r.bottom;
    };
    return inside(linkRect) || (!logo.IsNull() && inside(logoRect));
}

// Leaving the link forgets the last click, so a click after coming back opens the link without
// waiting out kDoubleOpenMs.
void ArtInfo::OnMouseMove(unsigned, Point point)
{
    m_overLink = linkRow >= 0 && OverLink(point);
    if (!m_overLink)
        lastClickTime = 0;
}

bool ArtInfo::OnSetCursor() { return false; }

void ArtInfo::Click(Point point)
{
    if (linkRow < 0 || !OverLink(point))
        return;
    const uint64_t now = ProgramClockMs();
    // A second click within 500 ms is dropped, so a double click opens one page. The dropped click
    // does not renew the time.
    if (lastClickTime != 0 && now - lastClickTime < kDoubleOpenMs)
        return;
    if (!linkAddress.empty())
        OpenUrlWithPost(linkAddress, this);
    // Zero stands for "no earlier click", so a clock reading of 0 is stored as 1.
    lastClickTime = std::max<uint64_t>(now, 1);
}

void ArtInfo::OnLButtonDown(unsigned, Point point) { Click(point); }

void ArtInfo::OnTimer(int id)
{
    if (id == kTimerId && m_previewPending) {
        // Preview making is done in time slices on this thread, so a tick does a piece of the work
        // and the panel keeps responding.
        PreviewMgr::Get().MakePending(PreviewMgr::kSliceMs);
        if (preview && !preview->IsPending()) {
            TakePlantPreview();
            Invalidate();
        }
    }
    if (id == kTimerId && slideShow) {
        Invalidate();
        // The frame is painted at once instead of waiting for the next paint message.
        UpdateWindow();
    }
}

void ArtInfo::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    const int scroll = m_vbar.GetScrollPos();
    dc.FillRect(client, Rgb(255, 255, 255));
    dc.Line(client.left, client.top, client.right, client.top, UiColors().DivLineColor);
    int y = ScalePx(4) - scroll;
    dc.SetFont(captionFont);
    // The panel is white in every scheme: the dark scheme's light dialog text would vanish on
    // it, so a light text colour gives way to black, as the rows' labels are drawn.
    const Color text = UiColors().DlgTextColor;
    // The weights add up to 1000, so brightness is compared with 128 without fractions: a grey of
    // 200 gives 200000, above 128000, and is replaced by black.
    const bool light = RedOf(text) * 299 + GreenOf(text) * 587 + BlueOf(text) * 114 > 128 * 1000;
    dc.SetTextColor(light ? Rgb(0, 0, 0) : text);
    dc.TextOut(ScalePx(5), y, caption);
    y += captionLineHeight;
    if (preview) {
        const int side = PreviewSide();
        const Rect square{ScalePx(15), y, ScalePx(15) + side, y + side};
        if (slideShow) {
            slideShow->Paint(dc, client, square);
            dc.SetFont(captionFont);
            dc.SetTextColor(kValueColor);
            const std::wstring shown = slideShow->ShownCaption();
            const int width = dc.TextExtent(shown).x;
            dc.TextOut(ScalePx(15) + ScalePx(100) - width / 2, y + ScalePx(204), shown);
        } else {
            const DrawBitmap& picture = preview->GetBitmap();
            if (!picture.IsNull()) {
                const int h = preview->GetHeight();
                // The source is limited to a square of the preview's height, which takes the first
                // picture of a strip; the minimum keeps it inside a smaller bitmap.
                dc.StretchBlit(square, picture, {0, 0, std::min(h, picture.Width()), std::min(h, picture.Height())});
            }
        }
        dc.FrameRect(square, UiColors().DivLineColor);
    }
    const int x0 = TextLeft();
    if (!title.empty()) {
        dc.SetFont(titleFont);
        dc.SetTextColor(kValueColor);
        dc.TextOut(x0 + ScalePx(15), y, title);
        y += titleLineHeight;
    }
    if (!logo.IsNull()) {
        dc.AlphaBlend(x0 + ScalePx(15), y, logo, {0, 0, logo.Width(), logo.Height()});
        y += logo.Height() + ScalePx(10);
    }
    for (size_t k = 0; k < labels.size(); ++k) {
        const int top = y + int(k) * rowHeight;
        dc.SetFont(rowFont);
        dc.SetTextColor(Rgb(0, 0, 0));
        dc.TextOut(x0 + ScalePx(15), top, labels[k]);
        const bool link = int(k) == linkRow;
        dc.SetFont(link ? linkFont : rowFont);
        dc.SetTextColor(link ? kLinkColor : kValueColor);
        dc.TextOut(x0 + labelWidth, top, values[k]);
    }
}
