#pragma once

#include "document/Cmd.h"
#include "objects/ObjectHandle.h"
#include "objects/layers/LayerInfo.h"

#include <vector>

// Hides or locks the current layer (a copy of it with hidden or locked inverted).
class EditCurLayerCmd : public Cmd
{
public:
    EditCurLayerCmd(Scene* scene, const LayerInfo& newLayer);

    void Do() override;
    void Undo() override;

private:
    int m_index = 0;
    LayerInfo m_old;
    LayerInfo m_new;
    std::vector<ObjectHandle> m_selection;
    bool m_hiddenChanged = false;
};
