// Font measuring over QFontMetrics.
#include "platform/window/Font.h"

#include "platform/draw/DrawFont.h"
#include "platform/window/QtWindow.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace {

QFont ToQFont(const FontDesc& desc)
{
    QString family = ToQString(desc.family);
    if (family.compare(QStringLiteral("MS Shell Dlg"), Qt::CaseInsensitive) == 0 ||
        family.compare(QStringLiteral("MS Shell Dlg 2"), Qt::CaseInsensitive) == 0)
        family = QStringLiteral("Liberation Sans");
    QFont font(family);
    font.setPointSizeF(desc.pointSizeTenths / 10.0);
    font.setBold(desc.bold);
    font.setItalic(desc.italic);
    return font;
}

} // namespace

int FontTextHeight(const FontDesc& font)
{
    if (!GuiApplication())
        return 0;
    return QFontMetrics(ToQFont(font)).height();
}

int FontTextWidth(const FontDesc& font, std::wstring_view text)
{
    if (!GuiApplication())
        return 0;
    return QFontMetrics(ToQFont(font)).horizontalAdvance(ToQString(text));
}

std::vector<std::wstring> FontFamilies()
{
    std::vector<std::wstring> families;
    if (!GuiApplication())
        return families;
    QStringList names = QFontDatabase::families();
    names.removeDuplicates();
    // Designs and dialogs name the Windows fonts; where their metric twin is installed the
    // Windows name stays in the list, so stored names are found and drawn with the twin.
    for (const char* windows : {"Arial", "Courier New", "MS Shell Dlg", "Segoe UI", "Tahoma", "Times New Roman"}) {
        const QString name = QString::fromLatin1(windows);
        const QString twin = QString::fromStdWString(ResolveFontFamily(name.toStdWString()));
        if (!names.contains(name, Qt::CaseInsensitive) && names.contains(twin, Qt::CaseInsensitive))
            names.append(name);
    }
    names.sort();
    for (const QString& name : names)
        if (!name.startsWith(QLatin1Char('@')))
            families.push_back(name.toStdWString());
    return families;
}
