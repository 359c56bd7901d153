#pragma once

// A queued text: its transform from layout units to pixels, a reference to the laid-out text
// (shared with the text that queued it, which may change or die after queuing), the colour of
// its first run and the pixel rectangle it may cover.
#include "render/shaders/ShaderItem.h"

#include <cstdint>
#include <memory>

struct TextLayout;

class TextUIItem : public ShaderItem
{
public:
    void Reset() override { textLayout.reset(); }

    float transform[6] = {1, 0, 0, 1, 0, 0};
    std::shared_ptr<const TextLayout> textLayout;
    float defaultBrush[4] = {0, 0, 0, 1};
    int32_t pixelRect[4] = {0, 0, 0, 0}; // left, top, right, bottom
};

// The same, queued through the plan parent.
class PlanTextItem final : public TextUIItem
{
};
