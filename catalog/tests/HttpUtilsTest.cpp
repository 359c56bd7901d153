// Links of the library's information panel: the page a POST link becomes, and what reaches the
// user's browser through the desktop's own opener (xdg-open), with a stand-in browser made the
// default for web pages the way a desktop records it (mimeapps.list).
#include "catalog/browser/HttpUtils.h"
#include "core/TextConv.h"
#include "core/tests/CoreHostOverlay.h"
#include "document/PathUtils.h"
#include "document/tests/DataFolders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::wstring kCharset = L"<meta charset=\"utf-8\">\n";
const std::wstring kHead =
    L"<head><meta http-equiv=\"Content-Type\" "
    L"content=\"application/x-www-form-urlencoded\"/></head>"
    L"<body onload=document.getElementById(\"f1\").submit(); ><form id=\"f1\" action=\"";
const std::wstring kTail = L"</form></body>";

// The page for an action as written in it and the inputs that follow the form's start.
std::wstring Page(const std::wstring& action, const std::wstring& inputs)
{
    return kCharset + kHead + action + L"\" method=\"POST\">" + inputs + kTail;
}

} // namespace

TEST(PostFormPage, AnAddressWithoutQueryIsAFormWithoutInputs)
{
    EXPECT_EQ(
        BuildPostFormPage(L"http://h/p"),
        L"<meta charset=\"utf-8\">\n"
        L"<head><meta http-equiv=\"Content-Type\" "
        L"content=\"application/x-www-form-urlencoded\"/></head><body "
        L"onload=document.getElementById(\"f1\").submit(); ><form id=\"f1\" action=\"http://h/p\" "
        L"method=\"POST\"></form></body>");
}

TEST(PostFormPage, FieldsWithOneNameAndOneValueBecomeHiddenInputs)
{
    struct Case
    {
        const wchar_t* url;
        std::wstring action;
        std::wstring inputs;
    };
    const std::wstring a1 = L"<input type=hidden name=a value=\"1\">";
    const Case cases[] = {
        // "c" has no value and "d=1=2" two: no inputs; apostrophes as %27.
        {L"http://h/p?a=1&b=&c&d=1=2&e'=x'y", L"http://h/p",
         a1 +
             L"<input type=hidden name=b value=\"\"><input type=hidden name=e%27 value=\"x%27y\">"},
        {L"HTTPS://H/x?a=1", L"HTTPS://H/x", a1},
        // Fields are trimmed, empty ones left out.
        {L"https://h/x? a = 1 &&", L"https://h/x", a1},
        // Blanks and quotes of a field are escaped as in a URL, non-ASCII as its UTF-8 bytes.
        {L"http://h/p?na me=\"q\"&w=\u00e4", L"http://h/p",
         L"<input type=hidden name=na%20me value=\"%22q%22\"><input type=hidden name=w "
         L"value=\"%C3%A4\">"},
        // After a "?" or "#" URL escaping leaves a text alone; what would end the attribute or the
        // tag is escaped all the same.
        {L"http://h/p?a#b c=1", L"http://h/p", L"<input type=hidden name=a#b%20c value=\"1\">"},
        {L"http://h/p?q=a?\"><b>", L"http://h/p",
         L"<input type=hidden name=q value=\"a?%22%3E%3Cb%3E\">"},
        {L"http://h/p?", L"http://h/p", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildPostFormPage(c.url), Page(c.action, c.inputs)) << WideToUtf8(c.url);
}

TEST(PostFormPage, TheActionIsEscapedCutAndOnlyAWebAddress)
{
    struct Case
    {
        std::wstring url;
        std::wstring page; // empty: no page
    };
    const std::wstring longAction = L"http://h/" + std::wstring(2991, L'a'); // 3,000 characters
    const Case cases[] = {
        // A quote or bracket in a catalog's link cannot end the attribute and rewrite the page.
        {L"http://h/a\"><script>x</script>?a=1",
         Page(L"http://h/a&quot;&gt;&lt;script&gt;x&lt;/script&gt;",
              L"<input type=hidden name=a value=\"1\">")},
        {L"https://h/a&b", Page(L"https://h/a&amp;b", L"")},
        {longAction, Page(longAction.substr(0, 2046), L"")},
        {longAction + L"?a=1",
         Page(longAction.substr(0, 2046), L"<input type=hidden name=a value=\"1\">")},
        {L"file:///bin/sh?a=1", L""},
        {L"javascript:alert(1)", L""},
        {L"/usr/bin/x", L""},
        {L"ftp://h/x?a=1", L""},
        {L"httpx://h/x", L""},
        {L"http://", L""},
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildPostFormPage(c.url), c.page) << WideToUtf8(c.url.substr(0, 60));
}

namespace {

// A user home of the test's own, whose desktop has a stand-in browser as its default for web
// pages and web addresses; the stand-in notes each argument with the folder it was started in.
class WebLinks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Whatever desktop the test runs under, xdg-open is to look the browser up as a plain
        // desktop records it, and to hand desktop programs their file: it does only with a display
        // named (the stand-in needs none).
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                 "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID",
                                 "LXQT_SESSION_CONFIG", "DESKTOP", "BROWSER", "XDG_CONFIG_DIRS"})
            unsetenv(name);
        if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY"))
            setenv("DISPLAY", ":97", 1);
        const fs::path home = folders.Root();
        m_record = home / "browser.txt";
        const fs::path browser = home / "browser.sh";
        std::ofstream(browser) << "#!/bin/sh\nprintf '%s|%s\\n' \"$1\" \"$(pwd -P)\" >> '"
                               << m_record.string() << "'\n";
        fs::permissions(browser, fs::perms::owner_all);
        DataFolders::WriteFile(
            home / ".local/share/applications/standin-browser.desktop",
            "[Desktop Entry]\nType=Application\nName=Stand-in browser\nExec=" + browser.string() +
                " %u\nMimeType=text/html;x-scheme-handler/http;x-scheme-handler/https;\n");
        DataFolders::WriteFile(home / ".config/mimeapps.list",
                               "[Default Applications]\n"
                               "text/html=standin-browser.desktop\n"
                               "x-scheme-handler/http=standin-browser.desktop\n"
                               "x-scheme-handler/https=standin-browser.desktop\n");
    }

    // What the stand-in browser was given, one "argument|folder" a line.
    std::vector<std::string> Opened() const
    {
        std::vector<std::string> lines;
        std::ifstream in(m_record);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    std::string PagePath(int number) const
    {
        return NativePath(folders.CustomData() + L"temp\\html\\postreq" + std::to_wstring(number) +
                          L".html")
            .string();
    }
    std::string ProgramFolderNow() const
    {
        return fs::canonical(NativePath(folders.Program())).string();
    }

    DataFolders folders;
    fs::path m_record;
    struct LineLog : CoreHostOverlay
    {
        void LogLine(std::wstring_view line) override { lines.push_back(WideToUtf8(line)); }
        std::vector<std::string> lines;
    } log;
};

} // namespace

// Kept first of the file's cases: the page numbers belong to the process and start at 0.
TEST_F(WebLinks, PostLinksReachTheBrowserAsPagesThatPostTheirFieldsTenFilesInTurn)
{
    OpenUrlWithPost(L"POST_https://h/x?a=1&name=Ann", nullptr);
    std::vector<std::string> opened = Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].substr(0, opened[0].find('|')), PagePath(0));
    EXPECT_EQ(
        DataFolders::ReadFile(PagePath(0)),
        "<meta charset=\"utf-8\">\n<head><meta http-equiv=\"Content-Type\" "
        "content=\"application/x-www-form-urlencoded\"/></head><body "
        "onload=document.getElementById(\"f1\").submit(); ><form id=\"f1\" action=\"https://h/x\" "
        "method=\"POST\"><input type=hidden name=a value=\"1\"><input type=hidden name=name "
        "value=\"Ann\"></form></body>");

    // The page is UTF-8, as its first line says.
    for (int link = 2; link <= 11; ++link)
        OpenUrlWithPost(L"post_http://h/caf\u00e9?n=" + std::to_wstring(link), nullptr);
    opened = Opened();
    ASSERT_EQ(opened.size(), 11u);
    for (int link = 2; link <= 11; ++link)
        EXPECT_EQ(opened[size_t(link - 1)].substr(0, opened[size_t(link - 1)].find('|')),
                  PagePath((link - 1) % 10));
    // The eleventh link wrote page 0 again.
    const std::string page0 = DataFolders::ReadFile(PagePath(0));
    EXPECT_NE(page0.find("action=\"http://h/caf\xc3\xa9\" method=\"POST\"><input type=hidden "
                         "name=n value=\"11\">"),
              std::string::npos);
    EXPECT_NE(DataFolders::ReadFile(PagePath(9)).find("value=\"10\""), std::string::npos);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(WebLinks, APageThatCannotBeWrittenOpensNothing)
{
    // A file where the pages' folder should be: nothing can be created below it.
    DataFolders::WriteFile(NativePath(folders.CustomData() + L"temp\\html"), "x");
    OpenUrlWithPost(L"post_http://h/p?a=1", nullptr);
    EXPECT_TRUE(Opened().empty());
    EXPECT_FALSE(fs::exists(PagePath(0)));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("Error writing ", 0), 0u) << log.lines[0];
}

TEST_F(WebLinks, OnlyWebAddressesOpenAndThoseInTheProgramFolder)
{
    struct Case
    {
        const wchar_t* link;
        bool opened;
    };
    const Case cases[] = {
        {L"https://h", true},
        {L"http://h/a?b=c", true},
        {L"file:///bin/sh", false},
        {L"/usr/bin/x", false},
        {L"javascript:alert(1)", false},
        {L"ftp://h/setup", false},
        {L"post_file:///bin/sh", false},
        {L"post_httpx://h/x?a=1", false}, // a POST link whose action is no web address
        {L"--help", false},
    };
    size_t expectedOpened = 0, expectedLogged = 0;
    for (const Case& c : cases) {
        OpenUrlWithPost(c.link, nullptr);
        const std::vector<std::string> opened = Opened();
        if (c.opened) {
            ++expectedOpened;
            ASSERT_EQ(opened.size(), expectedOpened) << WideToUtf8(c.link);
            EXPECT_EQ(opened.back(), WideToUtf8(c.link) + "|" + ProgramFolderNow());
        } else {
            ++expectedLogged;
            EXPECT_EQ(opened.size(), expectedOpened) << WideToUtf8(c.link);
            EXPECT_EQ(log.lines.size(), expectedLogged) << WideToUtf8(c.link);
        }
    }
    EXPECT_FALSE(fs::exists(NativePath(folders.CustomData() + L"temp\\html")));
}
