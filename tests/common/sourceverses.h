#ifndef SOURCEVERSES_H
#define SOURCEVERSES_H

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

struct SourceVerse
{
    int sura = 0;
    int aya = 0;
    QString text;
    QString original; // the Arabic
};

// Every verse of the quran-json data the default scripture is built from,
// read straight from the JSON: an account independent of the reader's own.
inline QList<SourceVerse> readSourceVerses(const QString &jsonPath)
{
    QList<SourceVerse> verses;
    QFile file(jsonPath);
    if (!file.open(QIODevice::ReadOnly))
        return verses;
    const QJsonArray suras = QJsonDocument::fromJson(file.readAll()).array();
    for (const QJsonValue &suraValue : suras) {
        const QJsonObject sura = suraValue.toObject();
        const QJsonArray ayas = sura.value(QLatin1String("verses")).toArray();
        for (const QJsonValue &aya : ayas) {
            const QJsonObject verse = aya.toObject();
            verses.append({sura.value(QLatin1String("id")).toInt(),
                           verse.value(QLatin1String("id")).toInt(),
                           verse.value(QLatin1String("translation")).toString(),
                           verse.value(QLatin1String("text")).toString()});
        }
    }
    return verses;
}

#endif // SOURCEVERSES_H
