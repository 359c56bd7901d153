#pragma once

// The thumbnail window of a model (a plant, an accessory, a part): a preview window whose
// picture is the model's thumbnail from the thumbnail manager, rendered the first time a model
// is shown and read from its cache file afterwards.
#include "catalog/PreviewWindow.h"

class ModelWindow : public PreviewWindow
{
public:
    // 0, with nothing redone, when it is the model shown (letters folded).
    int SetPath(const std::wstring& path) override;
};
