// A property change runs its objects' setters in the edit-points mode it was made in, and never
// merges with the step before it.
#include "document/SetPropCmd.h"
#include "document/tests/CommandFixture.h"

#include <memory>

namespace {
// Remembers the edit-points mode each setter call saw.
class ModeObject : public Object
{
public:
    ModeObject() : Object(App::AllocHandle()) { App::AdoptControl(this); }
    void SetProperty(int, const std::wstring& value) override
    {
        text = value;
        sawEditPoints = App::GetScene()->editPointsMode;
    }
    void GetProperty(int, std::wstring& value) const override { value = text; }
    std::wstring text = L"old";
    bool sawEditPoints = false;
};

using PropertyChange = CommandFixture;
} // namespace

TEST_F(PropertyChange, RunsInTheEditPointsModeItWasMadeIn)
{
    auto* object = new ModeObject;
    m_scene->AddObject(object);
    m_scene->SetEditPointsMode(true);
    auto command = std::make_unique<SetPropCmd>(App::GetScene(), std::vector<Object*>{object}, 3);
    command->SetNewText(L"new");
    App::DoCommand(std::move(command));
    EXPECT_EQ(object->text, L"new");
    m_scene->SetEditPointsMode(false);
    App::UndoCommand();
    EXPECT_EQ(object->text, L"old");
    EXPECT_TRUE(object->sawEditPoints);
    EXPECT_FALSE(m_scene->editPointsMode);
    App::RedoCommand();
    EXPECT_TRUE(object->sawEditPoints);
    EXPECT_FALSE(m_scene->editPointsMode);

    // A second change of the same row is a step of its own.
    auto again = std::make_unique<SetPropCmd>(App::GetScene(), std::vector<Object*>{object}, 3);
    again->SetNewText(L"newer");
    App::DoCommand(std::move(again));
    EXPECT_EQ(App::CommandCount(), 2);
    EXPECT_EQ(App::GetCommand(1)->Name(), L"Property Change");
}
