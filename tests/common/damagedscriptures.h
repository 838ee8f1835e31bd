/*
 * Builds a Qt Test data table that pairs scripture files with the outcome expected of each. Three
 * inputs are ready-made files under dataDir/damaged; the rest, apart from the default scripture,
 * are produced in scratchDir while the table is being filled, so they exist before the first row
 * runs. Rows fall into two groups: input that cannot be read, breaks off or holds no verse expects
 * status 2, while readable input whose verse counts merely deviate expects 0 and is told apart by
 * the complete column. Failing to produce an input ends the test program through qFatal.
 */
#ifndef DAMAGEDSCRIPTURES_H
#define DAMAGEDSCRIPTURES_H

#include "worker/loadreport.h"

#include "generatedscripture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTest>

// Why the system cannot open a file for reading, in its own words.
inline QString openError(const QString &path)
{
    // The open is really attempted, so the expected wording follows the platform and locale
    // instead of being fixed here.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
}

// Scripture files that are missing, damaged or incomplete, with what the
// reader must say of each: facts its report holds, and the query tool's exit
// status for --all, and whether it is complete (nothing to report). Adds one
// row per file to the running _data() function.
// Files made here go to scratchDir; the complete row needs the default scripture.
inline void addDamagedScriptureRows(const QString &dataDir, const QString &scratchDir,
                                    const QString &defaultScripture)
{
    // Each row below must stream its values in this order and with exactly these types, since
    // QTest checks them against the columns.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("facts");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("verses"); // lines the query tool prints for --all
    QTest::addColumn<bool>("complete");

    // The directory must already exist: opening a QFile for writing does not create it.
    const QDir scratch(scratchDir);
    // The local QFile closes as the lambda returns, so the bytes are flushed before a test opens
    // the path.
    const auto write = [&](const char *name, const QByteArray &bytes) {
        QFile file(scratch.filePath(QLatin1String(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", name);
        return file.fileName();
    };
    // The path serves both as input and as an expected fact, so both use one absolute spelling.
    const auto fixture = [&](const char *name) {
        return QFileInfo(dataDir + QStringLiteral("/damaged/") + QLatin1String(name))
                .absoluteFilePath();
    };

    const QString missing = scratch.filePath(QStringLiteral("no-such-file.xml"));
    QTest::newRow("missing") << missing
                             << QStringList{missing, openError(missing)}
                             << 2 << 0 << false;
    const QString empty = write("empty.xml", QByteArray());
    QTest::newRow("empty") << empty
                           << QStringList{empty, QStringLiteral("第 1 行"),
                                          QStringLiteral("已载入 0 节")}
                           << 2 << 0 << false;
    QByteArray bytes;
    // 7 shares no factor with 256, so the 512 steps pass through every byte value exactly twice:
    // 0, 7, 14 and so on to 252, then 3.
    for (int i = 0; i < 512; ++i)
        bytes += char(i * 7 % 256);
    const QString binary = write("binary.xml", bytes);
    QTest::newRow("binary") << binary << QStringList{binary, QStringLiteral("已载入 0 节")} << 2
                            << 0 << false;
    const QString midVerse = fixture("cut-mid-verse.xml");
    // Verses read before the break still count: 5 are printed although the status is 2.
    QTest::newRow("cut off mid-verse") << midVerse
                                       << QStringList{midVerse, QStringLiteral("第 11 行第 33 列"),
                                                      QStringLiteral("Premature end of document"),
                                                      QStringLiteral("已载入 5 节")}
                                       << 2 << 5 << false;
    const QString midTag = fixture("cut-mid-tag.xml");
    QTest::newRow("cut off mid-tag") << midTag
                                     << QStringList{midTag, QStringLiteral("第 11 行第 22 列"),
                                                    QStringLiteral("已载入 4 节")}
                                     << 2 << 4 << false;
    const QString entity = fixture("bad-entity.xml");
    // XML itself predefines only amp, lt, gt, apos and quot; nbsp would need a declaration.
    QTest::newRow("bad character entity")
            << entity
            << QStringList{entity, QStringLiteral("第 11 行"), QStringLiteral("nbsp"),
                           QStringLiteral("已载入 5 节")}
            << 2 << 5 << false;
    const QString gap = scratch.filePath(QStringLiteral("gap.xml"));
    // Skips sura 2, verse 5, which leaves 6236 - 1 = 6235 verses.
    if (!writeStandardScripture(gap, {2, 5}))
        qFatal("cannot write %s", qPrintable(gap));
    QTest::newRow("a verse missing in sura 2")
            << gap
            << QStringList{gap, QStringLiteral("第 2 章缺 1 节"),
                           QStringLiteral("共载入 114 章，6235 节")}
            << 0 << 6235 << false;
    // The standard suras, each with the standard count plus extra(sura) verses.
    const auto standardPlus = [&](const char *name, int (*extra)(int)) {
        // A positive extra appends verses numbered past the standard count; a negative one drops
        // the last verses.
        const QString path = scratch.filePath(QLatin1String(name));
        if (!writeGeneratedScripture(path, LoadReport::StandardSuras, [extra](int sura) {
                return LoadReport::standardVerseCount(sura) + extra(sura);
            }))
            qFatal("cannot write %s", name);
        return path;
    };
    // The comparison becomes 1 for sura 2 and 0 elsewhere, hence 6237.
    const QString extra = standardPlus("extra.xml", [](int sura) { return int(sura == 2); });
    QTest::newRow("a verse extra in sura 2")
            << extra
            << QStringList{extra, QStringLiteral("第 2 章多 1 节"),
                           QStringLiteral("共载入 114 章，6237 节")}
            << 0 << 6237 << false;
    // Verses under a sura the numbering does not have: a deviation too.
    const QString outside = scratch.filePath(QStringLiteral("outside.xml"));
    // Sura 115 gets one verse, without asking standardVerseCount about a sura beyond the standard
    // range.
    if (!writeGeneratedScripture(outside, LoadReport::StandardSuras + 1, [](int sura) {
            return sura <= LoadReport::StandardSuras ? LoadReport::standardVerseCount(sura) : 1;
        }))
        qFatal("cannot write %s", qPrintable(outside));
    // The two counts differ on purpose: the report includes the verse of sura 115, 6237 in all,
    // while --all is expected to print 6236.
    QTest::newRow("a sura outside 1 to 114")
            << outside
            << QStringList{outside, QStringLiteral("第 115 章多 1 节"),
                           QStringLiteral("共载入 115 章，6237 节")}
            << 0 << 6236 << false;
    // A sura whose every verse lies past its standard count is still a sura read.
    const QString beyond = write("beyond.xml", "<quran><sura id=\"108\">"
                                               "<aya id=\"4\"><qurantext>四</qurantext></aya>"
                                               "<aya id=\"5\"><qurantext>五</qurantext></aya>"
                                               "</sura></quran>\n");
    // Sura 108 has three verses, so 4 and 5 both lie past its end.
    QTest::newRow("a sura with verses past its count alone")
            << beyond << QStringList{beyond, QStringLiteral("共载入 1 章，2 节")} << 0 << 2 << false;
    // Sura 1 gains a verse and sura 2 loses one, so the total stays 6236 and only a count per sura
    // reveals the deviation.
    const QString spread
            = standardPlus("spread.xml", [](int sura) { return int(sura == 1) - int(sura == 2); });
    QTest::newRow("the standard total, spread otherwise")
            << spread
            << QStringList{spread, QStringLiteral("第 1 章多 1 节"),
                           QStringLiteral("第 2 章缺 1 节"),
                           QStringLiteral("共载入 114 章，6236 节")}
            << 0 << 6236 << false;
    // The same verse twice is one verse: the file is whole.
    const QString repeated = scratch.filePath(QStringLiteral("repeated.xml"));
    if (!writeStandardScripture(repeated))
        qFatal("cannot write %s", qPrintable(repeated));
    {
        // The enclosing block closes the file before the row is added.
        QFile file(repeated);
        if (!file.open(QIODevice::ReadWrite))
            qFatal("cannot read %s", qPrintable(repeated));
        // Must match byte for byte the line that writeGeneratedScripture emits, or the replacement
        // finds nothing to double. The text names both sura and verse, so only 2:5 matches.
        const QByteArray verse = QStringLiteral("<aya id=\"5\"><qurantext>%1</qurantext></aya>\n")
                                         .arg(generatedVerse(2, 5))
                                         .toUtf8();
        QByteArray bytes = file.readAll();
        bytes.replace(verse, QByteArray(verse + verse));
        // Reading left the position at the end. The new content is longer than the old, so
        // overwriting from the start leaves no stale tail.
        file.seek(0);
        file.write(bytes);
    }
    QTest::newRow("a verse given twice")
            << repeated << QStringList{QStringLiteral("已载入 114 章，6236 节")} << 0 << 6236
            << true;
    const QString noVerse = write("no-verse.xml", "<quran></quran>\n");
    // Parsing succeeds here, yet status 2 is expected because nothing was loaded.
    QTest::newRow("well-formed, without a verse")
            << noVerse << QStringList{noVerse, QStringLiteral("中没有经文")} << 2 << 0 << false;
    // An empty path leaves the row out instead of failing it.
    if (!defaultScripture.isEmpty())
        QTest::newRow("complete") << defaultScripture
                                  << QStringList{QStringLiteral(
                                             "已载入 114 章，6236 节，含阿拉伯原文")}
                                  << 0 << 6236 << true;
}

#endif // DAMAGEDSCRIPTURES_H
