#ifndef LOADEDSCRIPTURE_H
#define LOADEDSCRIPTURE_H

#include "worker/loadreport.h"

#include <QHash>
#include <QString>

// What a load hands the window, once: the report, and each verse's text and
// original by key. A plain value; its tables share the worker's, which no
// query changes. Made on the worker thread, read on the GUI thread.
struct LoadedScripture
{
    LoadReport report;
    QHash<QString, QString> verses; // "[2:255]" to the translation
    QHash<QString, QString> originals; // "[2:255]" to the Arabic, where the file has it
    QHash<QString, QString> ayaCounts; // as GetAyaNumFromSuraID answers: "2" to "286"

    bool isLoaded() const { return report.status != LoadReport::NotLoaded; }
    bool contains(const QString &key) const { return verses.contains(key); }
    QString verse(const QString &key) const { return verses.value(key); }
    // The sura's aya count; 0 when the file has none of its verses.
    int verseCount(int sura) const
    {
        return ayaCounts.value(QString::number(sura)).toInt(nullptr, 10);
    }
    SuraNames names(int sura) const { return report.suraNames.value(sura); }
    const Divisions &divisions() const { return report.divisions; }
};

#endif // LOADEDSCRIPTURE_H
