/*
 * Watches a window's widget with an event filter that answers drags and hands dropped files to a
 * callback. LocalPaths decides both steps: a drag or drop is taken only when at least one of its
 * addresses is a local file. AcceptDropFiles puts one filter on the widget and one on each GPU
 * surface its child widgets already have, each with its own copy of the handler.
 */
#include "platform/window/FileDrop.h"

#include "platform/window/QtWindow.h"
#include "platform/window/Wnd.h"
#include "platform/window/WndWidget.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QObject>
#include <QUrl>
#include <QWidget>
#include <QWindow>

namespace {

// Keeps the order of the addresses and skips those that are not local files, so a mixed drop of
// two files and one web address gives two paths.
std::vector<std::wstring> LocalPaths(const QList<QUrl>& urls)
{
    std::vector<std::wstring> paths;
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            paths.push_back(FromQString(url.toLocalFile()));
    return paths;
}

// Lives as a child of what it watches, so it goes with the window.
class FileDropFilter : public QObject
{
public:
    FileDropFilter(QObject* watched, FileDropHandler handler) : QObject(watched), m_handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Both drag events derive from QDropEvent, so one cast serves the two cases.
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->mimeData() && !LocalPaths(drag->mimeData()->urls()).empty())
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const std::vector<std::wstring> paths =
                drop->mimeData() ? LocalPaths(drop->mimeData()->urls()) : std::vector<std::wstring>{};
            // Without a local path the drop is refused and the handler is not called, so a handler
            // never gets an empty list.
            if (paths.empty()) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            if (m_handler)
                m_handler(paths);
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    FileDropHandler m_handler;
};

} // namespace

bool AcceptDropFiles(Wnd& window, FileDropHandler handler)
{
    QWidget* widget = window.Widget();
    if (!widget)
        return false;
    widget->setAcceptDrops(true);
    // A GPU surface over a child takes the drops where it lies: it watches them for the window.
    for (QWidget* child : widget->findChildren<QWidget*>())
        if (auto* host = dynamic_cast<WndWidget*>(child); host && host->gpuWindow)
            host->gpuWindow->installEventFilter(new FileDropFilter(host->gpuWindow, handler));
    // The handler is moved only here, after the loop has copied it for the surfaces; moved
    // earlier, it would leave them an empty one.
    widget->installEventFilter(new FileDropFilter(widget, std::move(handler)));
    return true;
}

std::vector<std::wstring> LocalDropPaths(const std::vector<std::wstring>& urls)
{
    QList<QUrl> list;
    for (const std::wstring& url : urls)
        list.push_back(QUrl(QString::fromStdWString(url)));
    return LocalPaths(list);
}
