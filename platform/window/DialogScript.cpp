// Scripted answers for the layer's dialogs.
#include "platform/window/DialogScript.h"

#include "platform/window/MessageBox.h"

namespace {
DialogScript* g_active = nullptr;

template <class T>
bool TakeFront(std::deque<T>& queue, T& out)
{
    if (queue.empty())
        return false;
    out = std::move(queue.front());
    queue.pop_front();
    return true;
}
} // namespace

DialogScript::DialogScript() : m_previous(g_active) { g_active = this; }

DialogScript::~DialogScript() { g_active = m_previous; }

DialogScript* DialogScript::Active() { return g_active; }

void DialogScript::AnswerFileDialog(std::wstring path, int filterIndex)
{
    m_fileAnswers.push_back({true, std::move(path), filterIndex});
}

void DialogScript::CancelFileDialog() { m_fileAnswers.push_back({}); }

void DialogScript::AnswerFolderDialog(std::wstring path) { m_folderAnswers.push_back({true, std::move(path), 0}); }

void DialogScript::CancelFolderDialog() { m_folderAnswers.push_back({}); }

size_t DialogScript::Pending() const
{
    return m_messageBoxAnswers.size() + m_fileAnswers.size() + m_folderAnswers.size();
}

int DialogScript::TakeMessageBoxAnswer(const MessageBoxAsked& asked)
{
    int answer = 0;
    if (!TakeFront(m_messageBoxAnswers, answer)) {
        answer = NoWindowAnswer(asked.type);
        ++m_unanswered;
    }
    m_messageBoxes.push_back(asked);
    m_messageBoxes.back().answer = answer;
    return answer;
}

FileDialogAnswer DialogScript::TakeFileDialogAnswer(const FileDialogRequest& request)
{
    m_fileDialogs.push_back(request);
    FileDialogAnswer answer;
    if (!TakeFront(m_fileAnswers, answer))
        ++m_unanswered;
    if (answer.ok && answer.filterIndex == 0) {
        const int entries = static_cast<int>(ParseFileFilter(request.filter).size());
        answer.filterIndex = request.filterIndex > 0 && request.filterIndex <= entries ? request.filterIndex : 1;
    }
    return answer;
}

FileDialogAnswer DialogScript::TakeFolderDialogAnswer(const FolderAsked& asked)
{
    m_folderDialogs.push_back(asked);
    FileDialogAnswer answer;
    if (!TakeFront(m_folderAnswers, answer))
        ++m_unanswered;
    return answer;
}
