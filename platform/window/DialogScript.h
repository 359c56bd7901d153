#pragma once

// Answers the layer's message boxes and dialogs from queues instead of showing them, and records
// every request, so that tests (and automated runs) drive the program's questions without a
// display. One script is active at a time: it is installed by its constructor and removed by
// its destructor. A request whose queue is empty is answered as if cancelled (a message box as
// NoWindowAnswer) and counted in Unanswered().
#include "platform/window/FileDialog.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class DialogScript
{
public:
    struct MessageBoxAsked
    {
        std::wstring text;
        std::wstring caption;
        uint32_t type = 0;
        WindowHandle owner = nullptr;
        int answer = 0;
    };
    struct FolderAsked
    {
        std::wstring title;
        WindowHandle owner = nullptr;
    };

    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // The active script, or null.
    static DialogScript* Active();

    void AnswerMessageBox(int button) { m_messageBoxAnswers.push_back(button); }
    // The state a message box's check box is left in (ShowMessageBoxWithCheck).
    void AnswerCheck(bool checked) { m_checkAnswers.push_back(checked); }
    // A chosen file, with the filter entry in use (0: the one the request preselected).
    void AnswerFileDialog(std::wstring path, int filterIndex = 0);
    void CancelFileDialog();
    // An empty path stands for a choice that is no file-system folder.
    void AnswerFolderDialog(std::wstring path);
    void CancelFolderDialog();
    // The print dialog's choice: OK (true) or Cancel.
    void AnswerPrintDialog(bool ok)
    {
        m_printAnswers.push_back(ok);
        m_printFiles.emplace_back();
    }
    // OK with the job sent to a PDF file, as the dialog's file printer does.
    void AnswerPrintDialogToFile(std::string pdfFile)
    {
        m_printAnswers.push_back(true);
        m_printFiles.push_back(std::move(pdfFile));
    }
    // While set, the clipboard cannot be opened.
    void SetClipboardBusy(bool busy) { m_clipboardBusy = busy; }

    const std::vector<MessageBoxAsked>& MessageBoxes() const { return m_messageBoxes; }
    const std::vector<FileDialogRequest>& FileDialogs() const { return m_fileDialogs; }
    const std::vector<FolderAsked>& FolderDialogs() const { return m_folderDialogs; }
    // The owners of the print dialogs asked for.
    const std::vector<WindowHandle>& PrintDialogs() const { return m_printDialogs; }
    int Unanswered() const { return m_unanswered; }
    // Answers queued and not yet used.
    size_t Pending() const;

    // Used by the layer.
    int TakeMessageBoxAnswer(const MessageBoxAsked& asked);
    // Leaves *checked unchanged when no check answer is queued.
    void TakeCheckAnswer(bool* checked)
    {
        if (!m_checkAnswers.empty()) {
            *checked = m_checkAnswers.front();
            m_checkAnswers.pop_front();
        }
    }
    FileDialogAnswer TakeFileDialogAnswer(const FileDialogRequest& request);
    FileDialogAnswer TakeFolderDialogAnswer(const FolderAsked& asked);
    bool ClipboardBusy() const { return m_clipboardBusy; }
    // The output file of an answer that chose one, else empty.
    bool TakePrintDialogAnswer(WindowHandle owner, std::string* outputFile = nullptr);

private:
    std::deque<int> m_messageBoxAnswers;
    std::deque<bool> m_checkAnswers;
    std::deque<std::string> m_printFiles;
    std::deque<FileDialogAnswer> m_fileAnswers;
    std::deque<FileDialogAnswer> m_folderAnswers;
    std::vector<MessageBoxAsked> m_messageBoxes;
    std::vector<FileDialogRequest> m_fileDialogs;
    std::vector<FolderAsked> m_folderDialogs;
    std::deque<bool> m_printAnswers;
    std::vector<WindowHandle> m_printDialogs;
    int m_unanswered = 0;
    bool m_clipboardBusy = false;
    DialogScript* m_previous = nullptr;
};
