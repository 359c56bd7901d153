#pragma once

// The start-up's window over the shader compile: nothing while the table is read from the
// cache; at the first count CreateAllShaders gives (something had to be compiled: minutes on a
// software renderer), a progress window over the parent with the count and a bar of 0 to 100,
// closed with this object.
#include "render/RenderProgress.h"

#include <memory>

class ProgressDlg;
class Wnd;

class ShaderCompileProgress final : public RenderProgress
{
public:
    explicit ShaderCompileProgress(Wnd* parent);
    ~ShaderCompileProgress() override;

    bool IsCancelled() const override { return false; }
    void SetText(const std::wstring& text) override;
    void SetPos(int percent) override;
    bool Continue() override;
    // Whether the window was shown.
    bool Shown() const { return m_shown; }

private:
    Wnd* m_parent = nullptr;
    std::unique_ptr<ProgressDlg> m_dialog;
    bool m_shown = false;
};
