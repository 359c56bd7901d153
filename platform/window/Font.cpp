// Font measuring over QFontMetrics.
#include "platform/window/Font.h"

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
    names.sort();
    for (const QString& name : names)
        if (!name.startsWith(QLatin1Char('@')))
            families.push_back(name.toStdWString());
    return families;
}
