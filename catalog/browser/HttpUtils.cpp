#include "catalog/browser/HttpUtils.h"

#include "core/Caption.h"
#include "core/Log.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "document/FileStream.h"
#include "document/PathUtils.h"
#include "document/SaveTempFile.h"
#include "platform/shell/DesktopOpen.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// The longest action a page takes.
constexpr size_t kMaxAction = 2046;
// The files posted pages go to; the oldest is written over.
constexpr int kPageFiles = 10;

// Browsers read the page's bytes by this line, whatever their own default is.
constexpr std::wstring_view kCharsetLine = L"<meta charset=\"utf-8\">\n";

bool IsHttpAction(std::wstring_view action)
{
    for (std::wstring_view scheme : {std::wstring_view(L"http://"), std::wstring_view(L"https://")})
        if (action.size() > scheme.size() && EqualNoCase(action.substr(0, scheme.size()), scheme))
            return true;
    return false;
}

// The action inside its double-quoted attribute: a quote or bracket of a link cannot end the
// attribute or the tag and rewrite the page.
std::wstring AttributeText(std::wstring_view text)
{
    std::wstring out;
    for (const wchar_t c : text) {
        switch (c) {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        case L'"':
            out += L"&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A field's name or value as the form holds it: URL-escaped, apostrophes as "%27". EscapeUrl
// leaves whatever follows a "?" or "#" as it is (and a text too long for it whole); the name
// stands unquoted in its tag, so what could still end an attribute or a tag is escaped here.
std::wstring FieldText(const std::wstring& text)
{
    static const wchar_t* const hex = L"0123456789ABCDEF";
    std::wstring out;
    for (const wchar_t c : EscapeUrl(text)) {
        if (c < 0x21 || c == 0x7F || c == L'\'' || c == L'"' || c == L'<' || c == L'>' ||
            c == L'`') {
            out += L'%';
            out += hex[(c >> 4) & 15];
            out += hex[c & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// Written new beside the page and renamed over it, so a browser never reads half a page.
bool WritePage(const std::wstring& full, const std::string& bytes)
{
    CreateFolderTree(full);
    SaveTempFile temp(full);
    if (temp.Path().empty())
        return false;
    FileStream file;
    if (!file.Open(temp.Path(), 1, TextEncoding::Raw))
        return false;
    file.Write(bytes.data(), bytes.size());
    bool written = file.Flush();
    file.Close();
    written = written && !file.WriteFailed();
    return written && temp.Commit(full);
}

} // namespace

std::wstring BuildPostFormPage(const std::wstring& url)
{
    const size_t query = url.find(L'?');
    const std::wstring action = url.substr(0, std::min(query, kMaxAction));
    if (!IsHttpAction(action))
        return {};
    std::vector<std::wstring> fields;
    if (query != std::wstring::npos)
        SplitString(url.c_str() + query + 1, fields, L'&');

    std::wstring page(kCharsetLine);
    page += L"<head><meta http-equiv=\"Content-Type\" "
            L"content=\"application/x-www-form-urlencoded\"/></head>"
            L"<body onload=document.getElementById(\"f1\").submit(); ><form id=\"f1\" action=\"";
    page += AttributeText(action);
    page += L"\" method=\"POST\">";
    for (const std::wstring& field : fields) {
        std::vector<std::wstring> parts;
        SplitString(field.c_str(), parts, L'=');
        // "c" names no value and "d=1=2" has two: neither is a field to post.
        if (parts.size() != 2)
            continue;
        page += L"<input type=hidden name=" + FieldText(parts[0]) + L" value=\"" +
                FieldText(parts[1]) + L"\">";
    }
    page += L"</form></body>";
    return page;
}

void OpenUrlWithPost(const std::wstring& link, Wnd* /*owner*/)
{
    if (link.size() >= 9 && EqualNoCase(std::wstring_view(link).substr(0, 9), L"post_http")) {
        static int nextPage = 0;
        const int number = nextPage;
        nextPage = (nextPage + 1) % kPageFiles;
        const std::wstring page = BuildPostFormPage(link.substr(5));
        if (page.empty()) {
            Log("Not posted: %s is no web page address", WideToUtf8(link).c_str());
            return;
        }
        const std::wstring full =
            CustomDataFolder() + L"temp\\html\\postreq" + std::to_wstring(number) + L".html";
        // Without its page there is nothing to open; the user is not bothered with why.
        if (!WritePage(full, WideToUtf8(page))) {
            Log("Error writing %s", NativePath(full).string().c_str());
            return;
        }
        shell::OpenWithDefaultProgram(NativePath(full).string());
        return;
    }
    const std::string address = WideToUtf8(link);
    if (!shell::IsWebAddress(address)) {
        Log("Not opened: %s is no web page address", address.c_str());
        return;
    }
    shell::OpenWebAddress(address, NativePath(ProgramFolder()).string());
}
