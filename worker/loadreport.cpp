/*
 * Turns the outcome of a load into the one message shown for it. summary() deals with failures
 * first, then an empty file, then a full match, and only then lists the suras that deviate from
 * the standard counts; originalSummary() adds a clause on the Arabic text to the last two.
 */
#include "worker/loadreport.h"

#include <QDir>
#include <QStringList>

namespace {

// Verses per sura in the Kufan count that the default scripture follows.
constexpr int StandardCounts[LoadReport::StandardSuras]
        = {7,   286, 200, 176, 120, 165, 206, 75, 129, 109, 123, 111, 43, 52, 99, 128, 111, 110, 98,
           135, 112, 78,  118, 64,  77,  227, 93, 88,  69,  60,  34,  30, 73, 54, 45,  83,  182, 88,
           75,  85,  54,  53,  89,  59,  37,  35, 38,  29,  18,  45,  60, 49, 62, 55,  78,  96,  29,
           22,  24,  13,  14,  11,  11,  18,  12, 12,  30,  52,  52,  44, 28, 28, 20,  56,  40,  31,
           50,  40,  46,  42,  29,  19,  36,  25, 22,  17,  19,  26,  30, 20, 15, 21,  11,  8,   8,
           19,  5,   8,   8,   11,  11,  8,   3,  9,   5,   4,   7,   3,  6,  3,  5,   4,   5,   6};

// How many deviating suras the summary names before it only counts the rest.
constexpr int NamedDeviations = 5;

} // namespace

// Suras count from 1 and the table from 0; a number outside the table gives 0 rather than reading
// past it.
int LoadReport::standardVerseCount(int sura)
{
    return sura >= 1 && sura <= StandardSuras ? StandardCounts[sura - 1] : 0;
}

QString LoadReport::summary() const
{
    // As the system writes paths: "C:\Program Files\Ketrova\Tavrel.xml" on Windows.
    const QString filePath = shownPath();
    switch (status) {
    case NotLoaded:
        return QString();
    case OpenFailed:
        return tr("无法打开经文文件 %1：%2").arg(filePath, errorText);
    // All values go in through one arg() call, so a '%' followed by digits in the path or the
    // error text is not taken for a place to fill.
    case ReadFailed:
        return tr("经文文件 %1 第 %2 行第 %3 列有误（%4），此前已载入 %5 节")
                .arg(filePath, QString::number(errorLine), QString::number(errorColumn), errorText,
                     QString::number(verses));
    case Read:
        break;
    }
    // Tested before the deviations, so a file that reads without error but holds no verse gets
    // this plain message.
    if (verses == 0)
        return tr("经文文件 %1 中没有经文").arg(filePath);
    if (deviations.isEmpty())
        return tr("已载入 %1 章，%2 节").arg(suras).arg(verses) + originalSummary();

    QStringList named;
    for (const SuraDeviation &deviation :
         deviations.first(qMin(deviations.size(), NamedDeviations))) {
        // An entry with nothing missing is worded as having extra verses, so each deviation needs
        // at least one of the two above 0.
        if (deviation.missing > 0 && deviation.extra > 0)
            named << tr("第 %1 章缺 %2 节、多 %3 节")
                             .arg(deviation.sura)
                             .arg(deviation.missing)
                             .arg(deviation.extra);
        else if (deviation.missing > 0)
            named << tr("第 %1 章缺 %2 节").arg(deviation.sura).arg(deviation.missing);
        else
            named << tr("第 %1 章多 %2 节").arg(deviation.sura).arg(deviation.extra);
    }
    QString list = named.join(tr("，"));
    // With seven deviating suras, five are named and the number given is 7, the total, not the two
    // left out.
    if (deviations.size() > NamedDeviations)
        list = tr("%1等 %2 章").arg(list, QString::number(deviations.size()));
    // One pass of arg(): a '%' in the path or the list stays as it is.
    return tr("经文文件 %1 与标准的 %2 章 %3 节不符：%4；共载入 %5 章，%6 节")
                   .arg(filePath, QString::number(StandardSuras), QString::number(StandardVerses),
                        list, QString::number(suras), QString::number(verses))
            + originalSummary();
}

QString LoadReport::shownPath() const
{
    return QDir::toNativeSeparators(filePath);
}

// With 100 verses and 97 originals the clause says that 3 lack theirs; with no originals it is
// left out.
QString LoadReport::originalSummary() const
{
    if (originalVerses == 0)
        return QString();
    if (originalVerses == verses)
        return tr("，含阿拉伯原文");
    return tr("，其中 %1 节缺阿拉伯原文").arg(verses - originalVerses);
}
