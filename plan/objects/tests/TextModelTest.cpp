// The solid letters of a rich text: line parts, line advances, tabs, underlines and alignment.
#include "plan/objects/TextModel.h"

#include "core/Host.h"
#include "platform/textmesh/GlyphOutlines.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RText.h"
#include "render/tests/FakeRenderHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Font 0 is Liberation Sans.
struct LiberationHost : FakeRenderHost
{
    // Any other index gives an empty name, so Build passes font 0 for its texts.
    std::wstring GetFontName(int index) override { return index == 0 ? L"Liberation Sans" : L""; }
};

// Build turns characters into a model through the host's font name, while m_font opens the same
// font directly, so expected widths can be worked out from its advances.
class TextModels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expected sizes rest on this font's own metrics, so without it the tests are skipped
        // rather than failed.
        if (!m_font.Open(L"Liberation Sans", false, false))
            GTEST_SKIP() << "Liberation Sans is not installed";
    }
    std::unique_ptr<Model> Build(const std::wstring& characters, uint32_t style = 0, int alignment = 0)
    {
        RText text;
        text.SetText(characters, 0, style, alignment, 0xFF000000u, false);
        auto model = std::make_unique<Model>();
        BuildTextModel(*model, text, kHeight, 1.0f, kDepth);
        // A text without visible letters may leave the model without a root. The matrices are
        // updated before any bounds are read.
        if (model->Root())
            model->UpdateMatrices();
        return model;
    }
    static Box3 BoundsOf(const Part& part)
    {
        // Starts from the empty box, so the result covers this part alone.
        Box3 b = kEmptyBox3;
        part.AddToBounds(b);
        return b;
    }

    static constexpr float kHeight = 10.0f, kDepth = 2.0f;
    LiberationHost m_host;
    // Members are built in the order they are declared: m_host has to stand before the scope that
    // refers to it, and is destroyed after it.
    ScopedHost<RenderHost> m_scope{m_host};
    GlyphOutlines m_font;
};

TEST_F(TextModels, LinesArePartsOneLineAdvanceApartAndTheTextStartsAtTheOrigin)
{
    // The blank line makes no part but still takes up a line advance, hence two children that lie
    // two advances apart.
    const auto model = Build(L"A\n\nB");
    ASSERT_NE(model->Root(), nullptr);
    ASSERT_EQ(model->Root()->children.Count(), 2);
    const Box3 a = BoundsOf(*model->Root()->children[0]);
    const Box3 b = BoundsOf(*model->Root()->children[1]);
    // The line advance is the cell height plus the font's leading: 10 x (2288 + 67) / 2288.
    const float advance = kHeight * (2288.0f + 67.0f) / 2288.0f;
    // Lines run towards negative z. One advance is about 10.293, so the tops of A and B differ by
    // about 20.586.
    EXPECT_NEAR(a.maxZ - b.maxZ, 2.0f * advance, 0.02f); // A and B are both of cap height
    const Box3 all = model->GetBounds();
    EXPECT_NEAR(all.minX, 0.0f, 1e-3f);
    EXPECT_NEAR(all.minY, 0.0f, 1e-3f);
    EXPECT_NEAR(all.maxY, kDepth, 1e-3f);
    EXPECT_NEAR(all.maxZ, 0.0f, 1e-3f);
    EXPECT_LT(all.minZ, -2.0f * advance);
    EXPECT_EQ(model->Root()->children[0]->meshes.Count(), 1);
}

TEST_F(TextModels, TabsMoveThePenToTheNextMultipleOfTwiceTheHeight)
{
    EXPECT_FLOAT_EQ(NextTabStop(0.0f, kHeight), 2.0f * kHeight);
    // A pen already standing on a stop moves on to the next one, from 20 to 40, while 19.9 only
    // goes to 20.
    EXPECT_FLOAT_EQ(NextTabStop(2.0f * kHeight, kHeight), 4.0f * kHeight);
    EXPECT_FLOAT_EQ(NextTabStop(19.9f, kHeight), 2.0f * kHeight);
    // After "I" (narrower than twice the height) the tab takes B to 2h.
    const auto plain = Build(L"I");
    const auto tabbed = Build(L"I\tI");
    const float width = plain->GetBounds().maxX - plain->GetBounds().minX;
    EXPECT_NEAR(tabbed->GetBounds().maxX, 2.0f * kHeight + width, 0.01f);
}

TEST_F(TextModels, UnderlinesReachTheLastLetterAndSpacesAloneGetNone)
{
    const auto spaces = Build(L"   ", 4);
    // Having no root and having a root without children both count as no letters.
    EXPECT_EQ(spaces->Root() ? spaces->Root()->children.Count() : 0, 0);
    const auto word = Build(L"AB", 4);
    // The underline belongs to its line's part and adds no child of its own.
    ASSERT_EQ(word->Root()->children.Count(), 1);
    // The band runs from the pen's start to its place after B.
    const float pen = kHeight * (m_font.Advance(U'A') + m_font.Advance(U'B'));
    // Advances are in units of the height. The band spans the full advances, so it sets the width
    // here rather than the letters' outlines.
    EXPECT_NEAR(word->GetBounds().maxX - word->GetBounds().minX, pen, 0.01f);
    // The two spaces at the end move the pen but do not lengthen the band.
    const auto trailing = Build(L"AB  ", 4);
    EXPECT_NEAR(trailing->GetBounds().maxX - trailing->GetBounds().minX, pen, 0.01f);
}

TEST_F(TextModels, ACentredNarrowerLineMovesByHalfTheDifference)
{
    const auto left = Build(L"WW\nI", 0, 0);
    const auto centred = Build(L"WW\nI", 0, 1);
    const Box3 wide = BoundsOf(*centred->Root()->children[0]);
    // The same line from the left-aligned text is the reference, so the letter's own side gap
    // cancels out in the subtraction.
    const Box3 narrowLeft = BoundsOf(*left->Root()->children[1]);
    const Box3 narrow = BoundsOf(*centred->Root()->children[1]);
    const float difference = (wide.maxX - wide.minX) - (narrow.maxX - narrow.minX);
    EXPECT_NEAR(narrow.minX - narrowLeft.minX, difference / 2.0f, 0.01f);
    // One line alone is never moved.
    const auto one = Build(L"I", 0, 1);
    // A single line is also the widest one, so the difference to halve is 0.
    EXPECT_NEAR(one->GetBounds().minX, 0.0f, 1e-3f);
}

} // namespace
