// Scripted answers for the layer's dialogs.
#include "platform/window/DialogScript.h"

#include "platform/window/MessageBox.h"

namespace {
// Answers the layer's message boxes and dialogs from queues and logs the requests it takes.
// Scripts stack: this pointer holds the newest, and m_previous in each script leads to the one it
// covers, which becomes active again when the newer one is destroyed. Scripts therefore have to be
// destroyed in the reverse order of their making. Each kind of question has its own queue, so
// order matters only among answers of one kind.
DialogScript* g_active = nullptr;

// The next queued answer, or the fallback (counted as unanswered) when none is queued.
template <class T> T TakeFront(std::deque<T>& queue, T fallback, int& unanswered)
{
    if (queue.empty()) {
        ++unanswered;
        return fallback;
    }
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}
} // namespace

DialogScript::DialogScript() : m_previous(g_active)
{
    g_active = this;
}

DialogScript::~DialogScript()
{
    g_active = m_previous;
}

DialogScript* DialogScript::Active()
{
    return g_active;
}

void DialogScript::AnswerFileDialog(std::wstring path, int filterIndex)
{
    m_fileAnswers.push_back({true, std::move(path), filterIndex});
}

void DialogScript::CancelFileDialog()
{
    m_fileAnswers.push_back({});
}

void DialogScript::AnswerFolderDialog(std::wstring path)
{
    m_folderAnswers.push_back({true, std::move(path), 0});
}

void DialogScript::CancelFolderDialog()
{
    m_folderAnswers.push_back({});
}

size_t DialogScript::Pending() const
{
    // m_printFiles is left out because each print answer queues one entry there too; adding it
    // would count that answer twice.
    return m_messageBoxAnswers.size() + m_checkAnswers.size() + m_fileAnswers.size() + m_folderAnswers.size() +
           m_printAnswers.size();
}

bool DialogScript::TakePrintDialogAnswer(WindowHandle owner, std::string* outputFile)
{
    m_printDialogs.push_back(owner);
    // A print request takes from two queues but is one question, so a miss in the file queue goes
    // to this throwaway counter.
    int ignored = 0;
    std::string file = TakeFront(m_printFiles, std::string(), ignored);
    if (outputFile)
        *outputFile = std::move(file);
    return TakeFront(m_printAnswers, false, m_unanswered);
}

int DialogScript::TakeMessageBoxAnswer(const MessageBoxAsked& asked)
{
    const int answer = TakeFront(m_messageBoxAnswers, NoWindowAnswer(asked.type), m_unanswered);
    m_messageBoxes.push_back(asked);
    m_messageBoxes.back().answer = answer;
    return answer;
}

FileDialogAnswer DialogScript::TakeFileDialogAnswer(const FileDialogRequest& request)
{
    m_fileDialogs.push_back(request);
    FileDialogAnswer answer = TakeFront(m_fileAnswers, {}, m_unanswered);
    // Index 0 stands for the request's preselected entry. With three entries, a request for 2
    // gives 2, while 0 or 5 gives 1.
    if (answer.ok && answer.filterIndex == 0) {
        const int entries = static_cast<int>(ParseFileFilter(request.filter).size());
        answer.filterIndex =
            request.filterIndex > 0 && request.filterIndex <= entries ? request.filterIndex : 1;
    }
    return answer;
}

FileDialogAnswer DialogScript::TakeFolderDialogAnswer(const FolderAsked& asked)
{
    m_folderDialogs.push_back(asked);
    return TakeFront(m_folderAnswers, {}, m_unanswered);
}
