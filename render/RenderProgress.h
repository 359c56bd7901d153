#pragma once

// What an offline render asks of the progress dialog that shows it: whether the user cancelled,
// the text and bar position, and a turn of the message loop between samples.
#include <string>

class RenderProgress
{
public:
    virtual ~RenderProgress() = default;
    virtual bool IsCancelled() const = 0;
    virtual void SetText(const std::wstring& text) = 0;
    virtual void SetPos(int percent) = 0;
    // Lets the dialog handle its messages (the cancel button among them); false once the
    // operation should stop.
    virtual bool Continue() = 0;
};
