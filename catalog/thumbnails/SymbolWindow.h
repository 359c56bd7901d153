#pragma once

// The thumbnail window of a plan symbol file.
#include "catalog/PreviewWindow.h"

class SymbolWindow : public PreviewWindow
{
public:
    // 0, with nothing redone, when it is the symbol shown (letters folded).
    int SetPath(const std::wstring& path) override;
};
