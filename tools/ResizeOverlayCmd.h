#pragma once

// The selected overlays resized by the ratio of a typed to a measured distance, as one undo
// step. Overlays are held by handle: one freed meanwhile simply drops out.
#include "document/Cmd.h"
#include "document/CmdObjects.h"

#include <utility>
#include <vector>

class ResizeOverlayCmd : public Cmd
{
public:
    ResizeOverlayCmd(Scene* scene, const HandleList& overlays, float typed, float measured);
    void Do() override;
    void Undo() override;

    void Apply(const std::vector<std::pair<float, float>>& sizes, const std::vector<bool>& flags);

    const std::vector<std::pair<float, float>>& NewSizes() const { return m_newSizes; }

private:
    HandleList m_overlays;
    std::vector<std::pair<float, float>> m_oldSizes, m_newSizes;
    std::vector<bool> m_oldFlags, m_newFlags;
};
