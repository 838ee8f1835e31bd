#ifndef GENERATEDSCRIPTURE_H
#define GENERATEDSCRIPTURE_H

#include <QFile>
#include <QString>

// The text of one verse of a generated scripture.
inline QString generatedVerse(int sura, int aya)
{
    return QStringLiteral("第%1章第%2节：一切赞颂，全归安拉。").arg(sura).arg(aya);
}

// Writes a well-formed scripture of suras x ayas generated verses to path.
inline bool writeGeneratedScripture(const QString &path, int suras, int ayas)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quran>\n");
    for (int sura = 1; sura <= suras; ++sura) {
        file.write(QStringLiteral("<sura id=\"%1\">\n").arg(sura).toUtf8());
        for (int aya = 1; aya <= ayas; ++aya) {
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

#endif // GENERATEDSCRIPTURE_H
