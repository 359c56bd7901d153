// The document shell routes the file commands to the main window's handlers.
#include "document/Doc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks that the document passes the file commands it knows to its handler and refuses the
// others. The recording handler adds a word for each call, so a test can compare which handler ran
// and how many times.
class RecordingWindow : public DocCommandHandler
{
public:
    void OnNew() override { calls.push_back("new"); }
    void OnOpen() override { calls.push_back("open"); }
    void OnSave57603() override { calls.push_back("save"); }
    void OnSave57604() override { calls.push_back("save as"); }
    std::vector<std::string> calls;
};

TEST(DocTest, RoutesFileCommandsToTheMainWindow)
{
    struct Case
    {
        uint32_t command;
        const char* handler; // null: not routed
    };
    const Case cases[] = {
        {57600, "new"},     {57601, "open"},  {57603, "save"},
        {57604, "save as"}, {57602, nullptr}, // Close is not the document's
        {57857, nullptr},                     // links of embedded objects: none on this platform
        {0, nullptr},
    };
    RecordingWindow window;
    Doc doc(&window);
    for (const Case& c : cases) {
        // The window is shared by the cases, so calls left from the previous one would spoil the
        // comparison.
        window.calls.clear();
        EXPECT_EQ(doc.OnCmdMsg(c.command), c.handler != nullptr) << c.command;
        EXPECT_EQ(doc.IsCommandEnabled(c.command), c.handler != nullptr) << c.command;
        // Compared after both calls: one entry shows that asking whether a command is enabled does
        // not run it.
        EXPECT_EQ(window.calls,
                  c.handler ? std::vector<std::string>{c.handler} : std::vector<std::string>{})
            << c.command;
    }
}

TEST(DocTest, NothingIsRoutedBeforeTheMainWindowExists)
{
    // Without a handler a known command is refused, not an error, and setting one later is enough
    // to route it.
    Doc doc;
    EXPECT_FALSE(doc.OnCmdMsg(Doc::kCmdOpen));
    EXPECT_FALSE(doc.IsCommandEnabled(Doc::kCmdOpen));
    RecordingWindow window;
    doc.SetHandler(&window);
    EXPECT_TRUE(doc.OnCmdMsg(Doc::kCmdOpen));
    EXPECT_EQ(window.calls, std::vector<std::string>{"open"});
}

TEST(DocTest, NewDocumentStartsUnmodified)
{
    Doc doc;
    // Set first, so that the new document has to clear the flag itself.
    doc.SetModifiedFlag(true);
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(doc.IsModified());
}

} // namespace
