// File and folder dialogs over QFileDialog.
#include "platform/window/FileDialog.h"
#include "platform/window/Termination.h"

#include "platform/window/DialogScript.h"
#include "platform/window/QtWindow.h"
#include "platform/window/Wnd.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDateTime>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QTreeView>

#include <algorithm>

// Qt reads an entry's patterns from the last parentheses of its text, separated by blanks, and
// "*.*" there would skip names without a dot, so every entry is given as "description (p1 p2)":
// a description that already ends with its own pattern list has that list replaced.
QString QtNameFilter(const FileFilterEntry& entry)
{
    QStringList patterns;
    for (const std::wstring& pattern : entry.patterns)
        patterns << (pattern == L"*.*" ? QStringLiteral("*") : ToQString(pattern));
    QString description = ToQString(entry.description).trimmed();
    const qsizetype open = description.lastIndexOf(u'(');
    if (description.endsWith(u')') && open >= 0) {
        QStringList listed =
            description.mid(open + 1, description.size() - open - 2)
                .split(QRegularExpression(QStringLiteral("[; ]")), Qt::SkipEmptyParts);
        for (QString& pattern : listed)
            if (pattern == QStringLiteral("*.*"))
                pattern = QStringLiteral("*");
        if (listed == patterns)
            description = description.left(open).trimmed();
    }
    return description + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

namespace {

// The toolkit's own dialog opens narrow for its font: its date column cut the time short and the
// folder box its path. The size, column, type and date columns take their texts' widths, the
// name the rest, and the dialog opens wide enough for a long name beside them, measured in its
// own font (the screen permitting).
void SizeFileDialogColumns(QFileDialog& dialog)
{
    const QFontMetrics metrics(dialog.font());
    if (QTreeView* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    // A name of 40 characters, a size, a type and the longest date the list shows, beside the
    // places list and the margins.
    const QString date = QLocale::system().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58, 58)),
                                                    QLocale::ShortFormat);
    int width = metrics.averageCharWidth() * (40 + 12 + 16 + 24) + metrics.horizontalAdvance(date);
    int height = metrics.height() * 30;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        width = std::min(width, screen->availableGeometry().width() * 9 / 10);
        height = std::min(height, screen->availableGeometry().height() * 9 / 10);
    }
    dialog.resize(std::max(width, dialog.width()), std::max(height, dialog.height()));
}

FileDialogAnswer ShowQtFileDialog(const FileDialogRequest& request)
{
    QFileDialog dialog(OwnerWidget(request.owner), ToQString(request.title),
                       ToQString(request.initialFolder));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!request.save && (request.options & kFileDialogFileMustExist)
                           ? QFileDialog::ExistingFile
                           : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     !(request.options & kFileDialogOverwritePrompt));
    const std::vector<FileFilterEntry> entries = ParseFileFilter(request.filter);
    QStringList filters;
    for (const FileFilterEntry& entry : entries)
        filters << QtNameFilter(entry);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = request.filterIndex >= 1 && request.filterIndex <= filters.size()
                              ? request.filterIndex
                              : 1;
        dialog.selectNameFilter(filters[index - 1]);
    }
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(ToQString(BareExtension(request.defaultExtension)));
    if (request.save && !filters.isEmpty()) {
        // The toolkit completes a typed name with one fixed suffix, whatever type is chosen: a
        // save would write one format under another's name, or the format of the default.
        const QString fallback = ToQString(BareExtension(request.defaultExtension));
        auto follow = [&dialog, entries, filters, fallback](const QString& chosen) {
            const qsizetype index = filters.indexOf(chosen);
            const QString extension =
                index >= 0 ? ToQString(EntryExtension(entries[size_t(index)])) : QString();
            dialog.setDefaultSuffix(extension.isEmpty() ? fallback : extension);
        };
        follow(dialog.selectedNameFilter());
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
    }
    if (!request.fileName.empty())
        dialog.selectFile(ToQString(request.fileName));
    SizeFileDialogColumns(dialog);
    // As a modal dialog does: a window that holds the mouse would take the dialog's clicks.
    Wnd::ReleaseCapture();
    const bool accepted = !TerminationRequested() && dialog.exec() == QDialog::Accepted;
    // A name typed and taken with Enter may leave the name field's completion list up: it is a
    // window of its own, which would stand over the program's next message.
    for (QCompleter* completer : dialog.findChildren<QCompleter*>())
        if (QAbstractItemView* popup = completer->popup(); popup && popup->isVisible())
            popup->hide();
    if (!accepted || dialog.selectedFiles().isEmpty())
        return {};
    FileDialogAnswer answer{true, FromQString(dialog.selectedFiles().first()), 1};
    if (const qsizetype index = filters.indexOf(dialog.selectedNameFilter()); index >= 0)
        answer.filterIndex = static_cast<int>(index) + 1;
    return answer;
}

} // namespace

FileDialogAnswer ShowFileDialog(const FileDialogRequest& request)
{
    if (DialogScript* script = DialogScript::Active())
        return script->TakeFileDialogAnswer(request);
    if (!CanShowWindows())
        return {};
    return ShowQtFileDialog(request);
}

FileDialogAnswer ShowFolderDialog(std::wstring_view title, WindowHandle owner)
{
    if (DialogScript* script = DialogScript::Active())
        return script->TakeFolderDialogAnswer({std::wstring(title), owner});
    if (!CanShowWindows())
        return {};
    const QString folder = QFileDialog::getExistingDirectory(OwnerWidget(owner), ToQString(title));
    if (folder.isEmpty())
        return {};
    return {true, FromQString(folder), 0};
}
