/*
 * Creates the progress window lazily: the first SetText opens it, and positions reach it only if
 * that succeeded.
 */
#include "app/ShaderCompileProgress.h"

#include "ui/ProgressDlg.h"

ShaderCompileProgress::ShaderCompileProgress(Wnd* parent) : m_parent(parent) {}

ShaderCompileProgress::~ShaderCompileProgress() = default;

void ShaderCompileProgress::SetText(const std::wstring& text)
{
    // A failed Start is not retried, since m_dialog stays set: later texts are dropped and
    // Continue returns false.
    if (!m_dialog) {
        m_dialog = std::make_unique<ProgressDlg>();
        m_shown = m_dialog->Start(text, nullptr, m_parent);
        if (m_shown)
            m_dialog->Bar().SetRange32(0, 100);
    }
    if (m_shown)
        m_dialog->SetText(text);
}

void ShaderCompileProgress::SetPos(int percent)
{
    if (m_shown)
        m_dialog->SetPos(percent);
}

bool ShaderCompileProgress::Continue() { return m_shown && m_dialog->Continue(); }
