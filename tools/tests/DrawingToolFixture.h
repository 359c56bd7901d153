#pragma once

// A drawing tool on the plan of a 1200-inch lot whose objects are made by the case (kept until
// the case ends) and whose undoable adds are counted, with the user's clicks.
#include "document/Cmd.h"
#include "tools/tests/ToolFixture.h"

#include <algorithm>
#include <memory>
#include <vector>

template <class Made, int ToolIndex>
class DrawingToolFixture : public ToolFixture
{
protected:
    static std::vector<std::unique_ptr<Made>>& Objects()
    {
        static std::vector<std::unique_ptr<Made>> made;
        return made;
    }
    static inline int s_adds = 0;

    // The adds are counted, not done.
    struct CountedAdds : ToolFixture::Design
    {
        void DoCommand(std::unique_ptr<Cmd> command) override { s_adds += command ? 1 : 0; }
    };
    // Objects of the tool's class are made into the case's list, which owns them: what the tool
    // drops is given up by the list, not deleted behind its back.
    struct MadeHere : FakeToolHost
    {
        Object* CreateObject(int classId) override
        {
            if (classId != Made::kClassId)
                return nullptr;
            Objects().push_back(std::make_unique<Made>());
            return Objects().back().get();
        }
        void DeleteObject(Object* object) override
        {
            auto& made = Objects();
            const auto at = std::find_if(made.begin(), made.end(), [&](const auto& o) { return o.get() == object; });
            if (at != made.end())
                made.erase(at);
        }
    };
    CountedAdds m_countedAdds;
    MadeHere m_madeHere;

    void SetUp() override
    {
        ToolFixture::SetUp();
        UseHost(m_countedAdds);
        UseHost(m_madeHere);
        s_adds = 0;
        Plan({600, 0, 600}, 1000);
        m_tools->SetTool(ToolIndex, 0);
    }
    void TearDown() override
    {
        Objects().clear();
        ToolFixture::TearDown();
    }
    void Click(int x, int y)
    {
        Current().OnMouseMove(x, y);
        Current().OnLButtonDown(x, y);
        Current().OnLButtonUp(x, y);
    }
    void RightClick(int x, int y)
    {
        Current().OnMouseMove(x, y);
        Current().OnRButtonDown(x, y);
        Current().OnRButtonUp(x, y);
    }
};
