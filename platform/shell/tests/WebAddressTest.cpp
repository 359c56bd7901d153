// Links in texts the program shows reach the browser only as web page addresses.
#include "platform/shell/DesktopOpen.h"

#include <gtest/gtest.h>

TEST(WebAddress, OnlyHttpAndHttpsPagesAreOpened)
{
    struct Case
    {
        const char* address;
        bool web;
    };
    // The scheme may be in capitals, and a port, query or fragment is accepted. Refused are other
    // schemes, an address without a host, and one holding a space, a quote, a line break or a
    // non-ASCII byte.
    const Case cases[] = {
        {"http://example.org/tutorials", true},
        {"HTTPS://Example.org/update?product=SW23", true},
        {"https://example.org:8443/a#b", true},
        {"file:///etc/passwd", false},
        {"/home/user/setup.sh", false},
        {"ftp://example.org/setup.exe", false},
        {"javascript:alert(1)", false},
        {"http://", false},
        {"http:///local", false},
        {"http://exa mple.org", false},
        {"http://example.org/\"; rm -rf ~", false},
        {"http://example.org/\n--help", false},
        {"--version", false},
        {"", false},
        {"http://ex\xc3\xa4mple.org", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shell::IsWebAddress(c.address), c.web) << c.address;
        // Only refused addresses go to OpenWebAddress, so the test never asks for an acceptable
        // page to be opened.
        if (!c.web) {
            EXPECT_FALSE(shell::OpenWebAddress(c.address)) << c.address;
        }
    }
}
