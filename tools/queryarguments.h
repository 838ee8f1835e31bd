#ifndef QUERYARGUMENTS_H
#define QUERYARGUMENTS_H

#include "worker/divisionreference.h"
#include "worker/requestqueue.h"
#include "worker/versereference.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

// The tool's texts, written in English; a Chinese translation ships with it.
struct QueryTool
{
    Q_DECLARE_TR_FUNCTIONS(QueryTool)
};

// What ketrova-query's command line asks for, read without opening a file:
// one query, or the help, the version, or why the arguments make none.
class QueryArguments
{
public:
    enum Outcome { Run, Help, Version, ListTranslations, UsageError };

    // arguments: as QCoreApplication::arguments() gives them, the program first.
    static QueryArguments parse(const QStringList &arguments);

    Outcome outcome = UsageError;
    QString text; // the help, or what is wrong with the arguments

    std::optional<QString> fileName; // none: the default scripture
    QueryRequest request; // Run: what the worker is asked
    bool keywordSearch = false; // --keyword: the answer may be a simplified one's
    bool arabic = false;
    QStringList translations; // --translation NAME…, in the order given
    bool traditional = false;
    bool headings = false;
    int withinSura = 0; // --keyword with --sura N: the answer narrowed to sura N

    // What an empty answer is checked against: the reference asked for, or the
    // sura and aya chosen; or the juz or page, with its number as typed.
    std::optional<VerseReference> asked;
    QString suraTyped; // the sura's number as typed, which may lie past int's range
    std::optional<DivisionReference> askedDivision;
    QString divisionNumber;

private:
    QueryArguments refuse(const QString &problem);
};

#endif // QUERYARGUMENTS_H
