// Which selected objects the property panel is made for after a selection change.
#include "document/tests/CommandFixture.h"
#include "document/tests/FakeDocumentHost.h"

#include "objects/ClassIds.h"

#include <vector>

namespace {

// The document host that notes the objects each selection panel is made for.
struct PanelWatch : FakeDocumentHost
{
    void ShowSelectionPanel(const std::vector<Object*>& selection) override { shown.push_back(selection); }
    void ClearPropertyPanel(bool) override { shown.push_back({}); }
    bool ToolShowsSelectionPanel() override { return true; }
    std::vector<std::vector<Object*>> shown;
};

class SelectionPanel : public CommandFixture
{
protected:
    PanelWatch watch;
    ScopedHost<DocumentHost> guard{watch};
};

} // namespace

// A gate picked alone on its fence shows its own panel; picked with its fence, the fence carries
// it and the panel is the fence's; a fence alone shows its own.
TEST_F(SelectionPanel, AHostedObjectAloneHasItsPanelAndWithItsHostTheHostCarriesIt)
{
    Object* fence = AddOutline(ClassIds::Fence, {{0, 0}, {240, 0}}, false);
    Object* gate = AddGate(fence, 120, 0);
    ASSERT_EQ(gate->GetHost(), fence);
    struct Case
    {
        const char* what;
        std::vector<Object*> selected, panel;
    };
    const Case cases[] = {
        {"the gate alone", {gate}, {gate}},
        {"the fence and its gate", {fence, gate}, {fence}},
        {"the fence alone", {fence}, {fence}},
    };
    for (const Case& c : cases) {
        m_scene->ClearSelection();
        for (Object* o : c.selected)
            o->Select(true);
        watch.shown.clear();
        m_scene->RefreshPropertyPanel();
        ASSERT_FALSE(watch.shown.empty()) << c.what;
        EXPECT_EQ(watch.shown.back(), c.panel) << c.what;
    }
}
