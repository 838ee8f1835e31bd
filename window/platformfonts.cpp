#include "window/platformfonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QRawFont>

int PlatformFonts::registerBundled()
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    int registered = 0;
    const QStringList files = folder.entryList({QStringLiteral("*.ttf")}, QDir::Files);
    for (const QString &file : files)
        registered += QFontDatabase::addApplicationFont(folder.filePath(file)) >= 0;
    return registered;
}

QStringList PlatformFonts::resultFamilies()
{
    static const QStringList families = [] {
        const QString asked = QStringLiteral("Weight");
#ifdef Q_OS_WIN
        return QStringList{asked, QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun")};
#else
        // The family Qt shows Chinese text in when "Weight" lacks it. Naming
        // it spares a search through the fallback fonts for every Chinese
        // character, which took a third of the time of laying out the scripture.
        const QString chinese
                = QRawFont::fromFont(QFont(asked), QFontDatabase::SimplifiedChinese).familyName();
        return chinese.isEmpty() || chinese == asked ? QStringList{asked}
                                                     : QStringList{asked, chinese};
#endif
    }();
    return families;
}
