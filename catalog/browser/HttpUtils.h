#pragma once

// Web links of the library's information panel. A link marked "post_http..." is a form to post:
// it becomes a small local page that submits the link's query fields when the browser loads it.
// Any other link opens in the browser as it stands. Links come from catalog files, which anyone
// may write: only web page addresses are ever handed on, never files or programs to start.
#include <string>

class Wnd;

// The page that posts the fields of the URL's query ("a=1&b=2") to the part before its "?";
// empty when that part is no http:// or https:// address. UTF-8 text once written, as its first
// line says.
std::wstring BuildPostFormPage(const std::wstring& url);

// Opens the link in the user's browser, a POST link through its page below the custom-data
// folder ("temp\html\postreq0.html" to "postreq9.html" in turn). Nothing is shown when the page
// cannot be written or no browser starts. The desktop's opener takes no owner window; owner is
// kept for the callers that hand theirs.
void OpenUrlWithPost(const std::wstring& link, Wnd* owner);
