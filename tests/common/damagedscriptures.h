#ifndef DAMAGEDSCRIPTURES_H
#define DAMAGEDSCRIPTURES_H

#include "worker/loadreport.h"

#include "generatedscripture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTest>

// Scripture files that are missing, damaged or incomplete, with what the
// reader must say of each: facts its report holds, and the query tool's exit
// status for --all. Adds one row per file to the running _data() function.
// Files made here go to scratchDir; the complete row needs the default scripture.
inline void addDamagedScriptureRows(const QString &dataDir, const QString &scratchDir,
                                    const QString &defaultScripture)
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("facts");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("verses"); // lines the query tool prints for --all

    const QDir scratch(scratchDir);
    const auto write = [&](const char *name, const QByteArray &bytes) {
        QFile file(scratch.filePath(QLatin1String(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", name);
        return file.fileName();
    };
    const auto fixture = [&](const char *name) {
        return QFileInfo(dataDir + QStringLiteral("/damaged/") + QLatin1String(name))
                .absoluteFilePath();
    };

    const QString missing = scratch.filePath(QStringLiteral("no-such-file.xml"));
    QTest::newRow("missing") << missing
                             << QStringList{missing, QStringLiteral("No such file or directory")}
                             << 2 << 0;
    const QString empty = write("empty.xml", QByteArray());
    QTest::newRow("empty") << empty
                           << QStringList{empty, QStringLiteral("第 1 行"),
                                          QStringLiteral("已载入 0 节")}
                           << 2 << 0;
    QByteArray bytes;
    for (int i = 0; i < 512; ++i)
        bytes += char(i * 7 % 256);
    const QString binary = write("binary.xml", bytes);
    QTest::newRow("binary") << binary << QStringList{binary, QStringLiteral("已载入 0 节")} << 2
                            << 0;
    const QString midVerse = fixture("cut-mid-verse.xml");
    QTest::newRow("cut off mid-verse") << midVerse
                                       << QStringList{midVerse, QStringLiteral("第 11 行第 33 列"),
                                                      QStringLiteral("Premature end of document"),
                                                      QStringLiteral("已载入 5 节")}
                                       << 2 << 5;
    const QString midTag = fixture("cut-mid-tag.xml");
    QTest::newRow("cut off mid-tag") << midTag
                                     << QStringList{midTag, QStringLiteral("第 11 行第 22 列"),
                                                    QStringLiteral("已载入 4 节")}
                                     << 2 << 4;
    const QString entity = fixture("bad-entity.xml");
    QTest::newRow("bad character entity")
            << entity
            << QStringList{entity, QStringLiteral("第 11 行"), QStringLiteral("nbsp"),
                           QStringLiteral("已载入 5 节")}
            << 2 << 5;
    const QString gap = scratch.filePath(QStringLiteral("gap.xml"));
    if (!writeStandardScripture(gap, {2, 5}))
        qFatal("cannot write %s", qPrintable(gap));
    QTest::newRow("a verse missing in sura 2")
            << gap
            << QStringList{gap, QStringLiteral("第 2 章缺 1 节"),
                           QStringLiteral("共载入 114 章，6235 节")}
            << 0 << 6235;
    if (!defaultScripture.isEmpty())
        QTest::newRow("complete") << defaultScripture
                                  << QStringList{QStringLiteral("已载入 114 章，6236 节")} << 0
                                  << 6236;
}

#endif // DAMAGEDSCRIPTURES_H
