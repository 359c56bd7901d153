// Dropped files: only local paths are handed on, in drop order.
#include "platform/window/FileDrop.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/Wnd.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

// Sends a drag-enter and then a drop with the same URLs straight to a popup's widget, and compares
// what the registered callback collected with the paths each case expects. The window system must
// be running before the popup exists. LocalDropPaths is then checked alone, on URL strings.
TEST(FileDrop, OnlyLocalFilesAreHandedOn)
{
    ASSERT_TRUE(StartWindowSystem());
    {
        // The inner block destroys the window before StopWindowSystem runs.
        Wnd window;
        ASSERT_TRUE(window.CreatePopup(nullptr, {20, 20, 220, 120}, kWndVisible));
        std::vector<std::vector<std::wstring>> drops;
        ASSERT_TRUE(AcceptDropFiles(window, [&](const std::vector<std::wstring>& paths) { drops.push_back(paths); }));

        struct Case { const char* name; QList<QUrl> urls; std::vector<std::wstring> handed; };
        const Case cases[] = {
            {"two files", {QUrl::fromLocalFile("/tmp/a.sdw"), QUrl::fromLocalFile("/tmp/b c.sdw")},
             {L"/tmp/a.sdw", L"/tmp/b c.sdw"}},
            {"a web address among them", {QUrl("https://example.com/x.sdw"), QUrl::fromLocalFile("/tmp/a.sdw")},
             {L"/tmp/a.sdw"}},
            {"web addresses only", {QUrl("https://example.com/x.sdw")}, {}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            drops.clear();
            QMimeData data;
            data.setUrls(c.urls);
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window.Widget(), &enter);
            // The drag is accepted as soon as one URL is local, so the mixed case accepts and the
            // web-only case refuses.
            EXPECT_EQ(enter.isAccepted(), !c.handed.empty());
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            // Sent even after a refused enter, so the drop handler itself must stay silent when no
            // local path remains.
            QCoreApplication::sendEvent(window.Widget(), &drop);
            if (c.handed.empty())
                EXPECT_TRUE(drops.empty());
            else
                EXPECT_EQ(drops, std::vector<std::vector<std::wstring>>{c.handed});
        }
        EXPECT_EQ(LocalDropPaths({L"file:///home/x/y.sdw", L"http://h/z.sdw"}), std::vector<std::wstring>{L"/home/x/y.sdw"});
    }
    StopWindowSystem();
}
