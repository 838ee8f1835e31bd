#ifndef LOADREPORT_H
#define LOADREPORT_H

#include "worker/divisions.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>

// A sura whose verses differ from the standard numbering.
struct SuraDeviation
{
    int sura = 0;
    int missing = 0; // standard verse numbers the file lacks
    int extra = 0; // verses beyond the standard numbers (or in a sura outside 1 to 114)
};

// A sura's names, as far as the file gives them.
struct SuraNames
{
    QString chinese;
    QString arabic;
    QString transliteration;
    QString revelation; // "meccan" or "medinan"
};

// What a load of the scripture file found. The worker fills it in during the
// load; the window and the query tool read a copy once the load's answer is in.
struct LoadReport
{
    Q_DECLARE_TR_FUNCTIONS(LoadReport)

public:
    enum Status {
        NotLoaded, // no load has finished yet
        OpenFailed, // errorText: the system's reason
        ReadFailed, // the XML reader stopped: errorText, errorLine, errorColumn
        Read // the whole file was read
    };

    Status status = NotLoaded;
    QString filePath; // absolute
    QString errorText;
    qint64 errorLine = 0;
    qint64 errorColumn = 0;
    int suras = 0; // distinct suras with at least one verse
    int verses = 0; // distinct verses
    int originalVerses = 0; // of those, the verses that have their Arabic original
    QList<SuraDeviation> deviations; // in sura order
    QHash<int, SuraNames> suraNames; // from the files that name their suras
    Divisions divisions; // from the files that give them; a list that is not one is left out

    // Read whole, with exactly the standard suras and verses.
    bool isComplete() const { return status == Read && verses > 0 && deviations.isEmpty(); }
    // A failure to report as an error, not a warning: nothing or only part was read.
    bool isError() const { return status != Read || verses == 0; }
    bool hasOriginal() const { return originalVerses > 0; }
    // One line for the reader: the totals of a complete file, or what is wrong.
    QString summary() const;
    // The file's path as the system writes it: backslashes on Windows.
    QString shownPath() const;

    static constexpr int StandardSuras = 114;
    static constexpr int StandardVerses = 6236;
    // The number of verses of a sura in the standard (Kufan) count; 0 outside 1 to 114.
    static int standardVerseCount(int sura);

private:
    // Whether the verses have their original: empty when none has.
    QString originalSummary() const;
};

#endif // LOADREPORT_H
