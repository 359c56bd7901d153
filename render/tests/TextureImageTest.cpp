#include "render/TextureImage.h"

#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"

#include <gtest/gtest.h>

namespace {

class CommandParent : public Wnd
{
public:
    int lastCommand = 0;

protected:
    bool OnCommand(int id, int) override
    {
        lastCommand = id;
        return true;
    }
};

} // namespace

TEST(TextureImage, PicturesFitCentred)
{
    struct Case
    {
        int pw, ph;
        Rect target, want;
    };
    const Case cases[] = {
        {400, 100, {0, 0, 200, 200}, {0, 75, 200, 125}},  // wide: full width
        {100, 400, {0, 0, 200, 200}, {75, 0, 125, 200}},  // tall: full height
        {300, 1, {0, 0, 300, 100}, {0, 49, 300, 50}},     // a height below 2 counts as 1
        {200, 200, {10, 10, 110, 60}, {35, 10, 85, 60}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextureImage::FitRect(c.pw, c.ph, c.target), c.want) << c.pw << "x" << c.ph;
}

TEST(TextureImage, AClickActsAsTheButtonWithItsId)
{
    ASSERT_TRUE(StartWindowSystem());
    {
        CommandParent parent;
        ASSERT_TRUE(parent.CreatePopup(nullptr, {0, 0, 200, 200}, kWndVisible));
        TextureImage picture;
        ASSERT_TRUE(picture.Create(&parent, {10, 10, 110, 110}, 1234));
        ScriptedInput input;
        input.Click(&picture, {20, 20});
        EXPECT_EQ(parent.lastCommand, 1234);
    }
    StopWindowSystem();
}
