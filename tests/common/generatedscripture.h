#ifndef GENERATEDSCRIPTURE_H
#define GENERATEDSCRIPTURE_H

#include "worker/loadreport.h"
#include "worker/requestqueue.h"

#include <QFile>
#include <QString>

#include <functional>

// The text of one verse of a generated scripture.
inline QString generatedVerse(int sura, int aya)
{
    return QStringLiteral("第%1章第%2节：一切赞颂，全归安拉。").arg(sura).arg(aya);
}

// Writes a well-formed scripture of generated verses to path: ayas(sura)
// verses for each sura from 1 to suras, leaving out the verse skip.
inline bool writeGeneratedScripture(const QString &path, int suras,
                                    const std::function<int(int)> &ayas, VerseRef skip = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quran>\n");
    for (int sura = 1; sura <= suras; ++sura) {
        file.write(QStringLiteral("<sura id=\"%1\">\n").arg(sura).toUtf8());
        for (int aya = 1; aya <= ayas(sura); ++aya) {
            if (sura == skip.sura && aya == skip.aya)
                continue;
            file.write(QStringLiteral("<aya id=\"%1\"><qurantext>%2</qurantext></aya>\n")
                               .arg(aya)
                               .arg(generatedVerse(sura, aya))
                               .toUtf8());
        }
        file.write("</sura>\n");
    }
    file.write("</quran>\n");
    return file.error() == QFileDevice::NoError;
}

// Suras x ayas generated verses.
inline bool writeGeneratedScripture(const QString &path, int suras, int ayas)
{
    return writeGeneratedScripture(path, suras, [ayas](int) { return ayas; });
}

// The standard 114 suras and their verse counts, leaving out the verse skip.
inline bool writeStandardScripture(const QString &path, VerseRef skip = {})
{
    return writeGeneratedScripture(path, LoadReport::StandardSuras, &LoadReport::standardVerseCount,
                                   skip);
}

#endif // GENERATEDSCRIPTURE_H
