// Font measuring over QFontMetrics.
#include "platform/window/Font.h"

#include <algorithm>

#include "platform/draw/DrawFont.h"
#include "platform/window/QtWindow.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace {

// Only the two dialog names are replaced here, whatever their case; another family name goes to Qt
// as it is, which picks a substitute if it is not installed.
QFont ToQFont(const FontDesc& desc)
{
    QString family = ToQString(desc.family);
    if (family.compare(QStringLiteral("MS Shell Dlg"), Qt::CaseInsensitive) == 0 ||
        family.compare(QStringLiteral("MS Shell Dlg 2"), Qt::CaseInsensitive) == 0)
        family = QStringLiteral("Liberation Sans");
    QFont font(family);
    // Sizes come in tenths of a point: 80 gives 8.0 and 85 gives 8.5.
    font.setPointSizeF(desc.pointSizeTenths / 10.0);
    font.setBold(desc.bold);
    font.setItalic(desc.italic);
    return font;
}

} // namespace

// QFontMetrics needs a running GUI application, so without one the answer is 0 before a font is
// built.
int FontTextHeight(const FontDesc& font)
{
    if (!GuiApplication())
        return 0;
    return QFontMetrics(ToQFont(font)).height();
}

// The advance width: where a following text would start, which can differ from the edge of the
// ink.
int FontTextWidth(const FontDesc& font, std::wstring_view text)
{
    if (!GuiApplication())
        return 0;
    return QFontMetrics(ToQFont(font)).horizontalAdvance(ToQString(text));
}

int FontEnumProc(const std::wstring& face, bool outline, std::vector<std::wstring>& list)
{
    if (!outline)
        return 1;
    const QString name = QString::fromStdWString(face);
    // A face that only a few printer drivers install; it draws nothing on screen.
    if (name.compare(QStringLiteral("ZWAdobeF"), Qt::CaseInsensitive) == 0)
        return 1;
    if (name.startsWith(QLatin1Char('@')))
        return 1;
    // Compares with the whole list each time; the spelling listed first stays.
    for (const std::wstring& listed : list)
        if (QString::fromStdWString(listed).compare(name, Qt::CaseInsensitive) == 0)
            return 1;
    list.push_back(face);
    return 1;
}

std::vector<std::wstring> FontFamilies()
{
    std::vector<std::wstring> families;
    if (!GuiApplication())
        return families;
    const QStringList names = QFontDatabase::families();
    // Qt's smoothly scalable families count as outline faces; bitmap ones are left out.
    for (const QString& name : names)
        FontEnumProc(name.toStdWString(), QFontDatabase::isSmoothlyScalable(name), families);
    // Designs and dialogs name the Windows fonts; where their metric twin is installed the
    // Windows name stays in the list, so stored names are found and drawn with the twin.
    for (const char* windows : {"Arial", "Courier New", "MS Shell Dlg", "Segoe UI", "Tahoma", "Times New Roman"}) {
        // The twin is looked up among the installed names, not in the list being built.
        // FontEnumProc then keeps a Windows font that is itself installed from being listed twice.
        const QString name = QString::fromLatin1(windows);
        const QString twin = QString::fromStdWString(ResolveFontFamily(name.toStdWString()));
        if (names.contains(twin, Qt::CaseInsensitive))
            FontEnumProc(name.toStdWString(), true, families);
    }
    // Sorted last, since the Windows names were appended after the installed ones.
    std::sort(families.begin(), families.end(), [](const std::wstring& a, const std::wstring& b) {
        return QString::fromStdWString(a).compare(QString::fromStdWString(b), Qt::CaseInsensitive) < 0;
    });
    return families;
}
