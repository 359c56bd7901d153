// The undo stack driven by scripted scenarios of recording commands.
#include "app/App.h"
#include "document/Cmd.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Plays short scripts of commands, undos and redos against the program's one undo stack and
// compares what stays on it with what happened on the way. Each RecordingCmd appends its doing,
// undoing and destruction to this shared list, so the order of entries shows when the stack runs a
// command and when it lets go of it. The later tests use the same commands to follow the scene's
// modified flag, the clearing of a design and the menu texts.
std::vector<std::string> g_events;

// Logs "do X", "undo X" and "destroy X"; commands of merge kind 7 absorb their successors.
class RecordingCmd : public Cmd
{
public:
    RecordingCmd(std::string name, int mergeKind = 0)
        : Cmd(App::GetScene(), 6052, mergeKind), m_name(std::move(name))
    {
    }
    // Logged under the name held at the end, so a command that absorbed B goes as "destroy A+B".
    ~RecordingCmd() override { g_events.push_back("destroy " + m_name); }
    void Do() override
    {
        BeginDo();
        g_events.push_back("do " + m_name);
    }
    void Undo() override
    {
        EndUndo();
        g_events.push_back("undo " + m_name);
    }
    // Called on the older command with its successor. Kind 0 refuses every merge, and otherwise
    // both kinds must be equal. On true the stack drops the successor, which is why "do B" is
    // followed by "destroy B".
    bool MergeWith(Cmd* next) override
    {
        if (MergeKind() == 0 || next->MergeKind() != MergeKind())
            return false;
        // The cast holds because these tests put nothing but RecordingCmd objects on the stack.
        m_name += "+" + static_cast<RecordingCmd*>(next)->m_name;
        return true;
    }
    const std::string& Label() const { return m_name; }

private:
    std::string m_name;
};

// "A" does A, "M:A" does A with merge kind 7, "u" undoes, "r" redoes.
void RunScript(const std::string& script)
{
    std::istringstream in(script);
    std::string step;
    while (in >> step) {
        if (step == "u")
            App::UndoCommand();
        else if (step == "r")
            App::RedoCommand();
        else if (step.rfind("M:", 0) == 0)
            App::DoCommand(std::make_unique<RecordingCmd>(step.substr(2), 7));
        else
            App::DoCommand(std::make_unique<RecordingCmd>(step));
    }
}

// Lists the undone commands still waiting for a redo as well as the done ones, oldest first.
std::string StackText()
{
    std::string text;
    for (int i = 0; i < App::CommandCount(); ++i)
        text += (i ? " " : "") + static_cast<RecordingCmd*>(App::GetCommand(i))->Label();
    return text;
}

struct Scenario
{
    const char* script;
    const char* stack;
    // Position of the last command done, -1 when none is.
    int index;
    std::vector<std::string> events;
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << '"' << s.script << '"'; }

class UndoStack : public ::testing::TestWithParam<Scenario>
{
protected:
    void SetUp() override
    {
        // Clearing destroys leftover commands, and each of them logs that, so the list is emptied
        // second.
        App::ClearCommands();
        g_events.clear();
    }
    void TearDown() override { App::ClearCommands(); }
};

TEST_P(UndoStack, Scenario)
{
    const Scenario& s = GetParam();
    RunScript(s.script);
    EXPECT_EQ(StackText(), s.stack);
    EXPECT_EQ(App::CommandIndex(), s.index);
    // Compared before TearDown clears the stack, so commands still on it have no "destroy" entry.
    EXPECT_EQ(g_events, s.events);
}

// In the first script A, B and C sit at 0 to 2 and two undos bring the index to 0. D then drops B
// and C before it runs itself and lands at 1.
INSTANTIATE_TEST_SUITE_P(
    Scripts, UndoStack,
    ::testing::Values(
        // The redo tail goes oldest first when a new command arrives.
        Scenario{"A B C u u D", "A D", 1,
                 {"do A", "do B", "do C", "undo C", "undo B", "destroy B", "destroy C", "do D"}},
        // At the bottom and the top the stack does nothing.
        Scenario{"u r A u u r r r", "A", 0, {"do A", "undo A", "do A"}},
        // After undoing everything a new command is alone and offered to nobody.
        Scenario{"M:A u M:B", "B", 0, {"do A", "undo A", "destroy A", "do B"}},
        // Merging commands leave one entry; one undo takes both back.
        Scenario{"M:A M:B u", "A+B", -1, {"do A", "do B", "destroy B", "undo A+B"}},
        // A merge never reaches an undone command.
        Scenario{"M:A M:B u M:C", "C", 0, {"do A", "do B", "destroy B", "undo A+B", "destroy A+B", "do C"}},
        Scenario{"A B u r", "A B", 1, {"do A", "do B", "undo B", "do B"}}));

class ModifiedFlag : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App::ClearCommands();
        m_scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(m_scene);
    }
    void TearDown() override
    {
        // The commands were built with this scene, so they go while it is still set.
        App::ClearCommands();
        App::SetScene(nullptr);
    }
    Scene* m_scene = nullptr;
};

// Has merge kind 0 and says it leaves the design alone, which keeps it out of the modified flag.
class SelectionLikeCmd : public RecordingCmd
{
public:
    SelectionLikeCmd() : RecordingCmd("S") {}
    bool ModifiesDesign() const override { return false; }
};

TEST_F(ModifiedFlag, UndoReturnsToTheSavedState)
{
    m_scene->modified = false;  // just saved
    RunScript("A");
    EXPECT_TRUE(m_scene->modified);
    EXPECT_TRUE(m_scene->autoBackupRequested);
    App::UndoCommand();
    EXPECT_FALSE(m_scene->modified);
    App::RedoCommand();
    EXPECT_TRUE(m_scene->modified);
}

TEST_F(ModifiedFlag, AnAlreadyModifiedDesignStaysModified)
{
    m_scene->modified = true;
    RunScript("A u");
    EXPECT_TRUE(m_scene->modified);
}

// The flag is changed by hand between do and undo: an undo that put back the earlier false would
// show here.
TEST_F(ModifiedFlag, SelectionCommandsNeitherSetNorClearIt)
{
    m_scene->modified = false;
    App::DoCommand(std::make_unique<SelectionLikeCmd>());
    EXPECT_FALSE(m_scene->modified);
    EXPECT_TRUE(m_scene->selectionChanged);
    m_scene->modified = true;
    App::UndoCommand();
    EXPECT_TRUE(m_scene->modified);
}

// After "A B u" one command is done and one is undone; clearing the scene has to destroy both.
TEST_F(ModifiedFlag, ClearingTheDesignEmptiesTheStack)
{
    RunScript("A B u");
    g_events.clear();
    m_scene->Clear();
    EXPECT_EQ(App::CommandCount(), 0);
    EXPECT_EQ(App::CommandIndex(), -1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"destroy A", "destroy B"}));
}

// A parenthesis after a space is cut off together with that space; one inside a word, as in
// "Area(s)", stays.
TEST(CommandNames, CutBeforeTheFirstParenthesis)
{
    EXPECT_EQ(Cmd::DisplayName(L"Hide deck boards (for viewing frame)"), L"Hide deck boards");
    EXPECT_EQ(Cmd::DisplayName(L"Split Object"), L"Split Object");
    EXPECT_EQ(Cmd::DisplayName(L"Area(s)"), L"Area(s)");
}

TEST(CommandNames, UndoAndRedoItems)
{
    App::ClearCommands();
    // Starts as true so that the false expected below must have been written by the call.
    bool enabled = true;
    EXPECT_EQ(App::UndoMenuText(false, &enabled), L"&Undo \tCtrl+Z");
    EXPECT_FALSE(enabled);
    App::DoCommand(std::make_unique<RecordingCmd>("A"));
    EXPECT_EQ(App::UndoMenuText(false, &enabled), L"&Undo Select\tCtrl+Z");
    EXPECT_TRUE(enabled);
    App::UndoCommand();
    EXPECT_EQ(App::UndoMenuText(true, &enabled), L"&Redo Select\tCtrl+Shift+Z");
    EXPECT_TRUE(enabled);
    App::ClearCommands();
}

} // namespace
