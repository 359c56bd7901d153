// Sodwick Designer started with its command-line modes, through its own start-up and frame loop
// to the end: the round trips' result and design files.
#include "app/tests/ProgramStart.h"

#include "core/FrameTiming.h"
#include "document/Scene.h"
#include "objects/Object.h"
#include "platform/window/MessageBox.h"

#include <cstdio>

namespace fs = std::filesystem;

namespace {
const std::string kOne("\xFF\xFE\x31\x00", 4);

// The photo scene block's first bytes: its magic, version 102 and header size 24.
bool IsSceneBlock(const std::string& bytes)
{
    return bytes.size() > 24 && bytes.compare(0, 12, std::string("\x94\x75\x38\x90\x66\0\0\0\x18\0\0\0", 12)) == 0;
}
} // namespace

// The import round trip makes the missing design, closes by itself asking nothing and hands the
// design back: "1" and the design file as a photo scene block. A design path that is a link
// to elsewhere is replaced, its target left alone.
TEST_F(ProgramStart, ImportHandsANewDesignBack)
{
    if (InParent()) {
        fs::create_directories(Home() / "elsewhere");
        std::ofstream(Home() / "elsewhere/kept.swd") << "keep me";
        fs::create_symlink(Home() / "elsewhere/kept.swd", Home() / "linked.swd");
    }
    for (const char* design : {"plan.swd", "linked.swd"}) {
        fs::remove(Home() / "result.txt");
        EXPECT_EXIT(RunProgram({L"-importdesign", Path("result.txt"), L"Sodwick ZezavPlan 2023", Path(design)}),
                    ::testing::ExitedWithCode(0), "")
            << design;
        EXPECT_EQ(ReadBytes(Home() / "result.txt"), kOne) << design;
        EXPECT_TRUE(IsSceneBlock(ReadBytes(Home() / design))) << design;
        EXPECT_FALSE(fs::is_symlink(Home() / design)) << design;
    }
    EXPECT_EQ(ReadBytes(Home() / "elsewhere/kept.swd"), "keep me");
}

// Two edits of one design in a row: each hands the design back with "1", the second one opening
// what the first handed back; neither close asks a question.
TEST_F(ProgramStart, EditDesignTwice)
{
    for (int round = 0; round < 2; ++round) {
        fs::remove(Home() / "result.txt");
        EXPECT_EXIT(RunProgram({L"-editdesign", Path("result.txt"), L"Sodwick ZezavPlan 2023", Path("plan.swd")},
                               [] { App::RequestClose(); }),
                    ::testing::ExitedWithCode(0), "")
            << round;
        EXPECT_EQ(ReadBytes(Home() / "result.txt"), kOne) << round;
        EXPECT_TRUE(IsSceneBlock(ReadBytes(Home() / "plan.swd"))) << round;
    }
}
