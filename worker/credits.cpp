/*
 * The version and the translator come from macros that must be string literals when this is
 * compiled; facts() sets them and the licence link into its translatable lines through arg().
 */
#include "worker/credits.h"

QString Credits::version()
{
    return QStringLiteral(KETROVA_VERSION);
}

QString Credits::translator()
{
    return QStringLiteral(KETROVA_TRANSLATOR);
}

QString Credits::dataLicenceUrl()
{
    return QStringLiteral("https://creativecommons.org/licenses/by-sa/4.0/");
}

QStringList Credits::facts()
{
    // The data's version is the quran-json release scripts/setup fetches.
    return {tr("Ketrova %1，MIT 许可").arg(version()), tr("译者：%1").arg(translator()),
            tr("经文来源：quran-json 3.1.2，取自古兰经百科全书（quranenc.com）"),
            tr("经文许可：CC BY-SA 4.0（%1）").arg(dataLicenceUrl()),
            tr("分卷、分页与叩头节：quran-meta 6.0.17，MIT 许可")};
}
