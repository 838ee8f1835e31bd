#include "window/platformfonts.h"

#include <QGuiApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>

namespace {

const char AskedFamily[] = "Weight";

} // namespace

int PlatformFonts::registerBundled()
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    int registered = 0;
    const QStringList files = folder.entryList({QStringLiteral("*.ttf")}, QDir::Files);
    for (const QString &file : files)
        registered += QFontDatabase::addApplicationFont(folder.filePath(file)) >= 0;
    // Without the Windows fonts (under Wine) the toolkit's interface font
    // falls on Amiri, whose digits line edits left blank: the page and zoom
    // boxes of the print preview, the plan's days. The Chinese family at the
    // same size, as a Chinese Windows has it.
    const QFont interface = QGuiApplication::font();
    if (registered > 0 && originalFamilies().contains(QFontInfo(interface).family())) {
        QFont chinese = interface;
        chinese.setFamilies({chineseFamily()});
        QGuiApplication::setFont(chinese);
    }
    return registered;
}

QString PlatformFonts::chineseFamily()
{
#ifdef Q_OS_WIN
    // A Chinese Windows has all three; an English one may lack SimSun, and
    // Wine has none of them.
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    for (const char *family : {"Microsoft YaHei UI", "Microsoft YaHei", "SimSun"}) {
        if (chinese.contains(QLatin1String(family)))
            return QLatin1String(family);
    }
    // Any other, but not the ones for vertical writing ("@SimSun").
    for (const QString &family : chinese) {
        if (!family.startsWith(QLatin1Char('@')))
            return family;
    }
    return QString();
#else
    // Naming it spares a search through the fallback fonts for every Chinese
    // character, which took a third of the time of laying out the scripture.
    return QRawFont::fromFont(QFont(QLatin1String(AskedFamily)), QFontDatabase::SimplifiedChinese)
            .familyName();
#endif
}

qreal PlatformFonts::textScale()
{
#ifdef Q_OS_WIN
    // Only the system's own font says so; the offscreen one of the tests does not.
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        return textScale(QGuiApplication::font().pointSizeF());
#endif
    return 1.0;
}

qreal PlatformFonts::textScale(qreal interfacePoints)
{
    return qBound(1.0, interfacePoints / 9.0, 2.25);
}

QStringList PlatformFonts::originalFamilies()
{
    return {QStringLiteral("Amiri Quran"), QStringLiteral("Amiri")};
}

QStringList PlatformFonts::translationFamilies(const QString &language)
{
    if (language.startsWith(QLatin1String("zh")))
        return resultFamilies();
    if (language == QLatin1String("ur"))
        return {QStringLiteral("Amiri")};
#ifdef Q_OS_WIN
    return QStringList{QStringLiteral("Segoe UI")} + resultFamilies();
#else
    return QStringList{QStringLiteral("DejaVu Sans")} + resultFamilies();
#endif
}

QStringList PlatformFonts::resultFamilies()
{
    static const QStringList families = [] {
        QStringList names{QLatin1String(AskedFamily)};
        const QString chinese = chineseFamily();
        if (!chinese.isEmpty() && !names.contains(chinese))
            names.append(chinese);
        return names + originalFamilies();
    }();
    return families;
}
