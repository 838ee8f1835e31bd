#ifndef RESULTLINES_H
#define RESULTLINES_H

#include "worker/requestqueue.h"
#include "worker/translation.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

class SuraHeadings;

// Reads an answer back as the result lines the worker wrote: each verse is its
// key ("[2:255]") followed by its text and a line feed. A text may hold line
// feeds of its own; a line that does not start with a key continues the verse.
namespace ResultLines {

// Where one verse's text lies in the answer, line feeds inside it included.
struct Verse
{
    qsizetype keyStart = 0;
    qsizetype textStart = 0;
    qsizetype textEnd = 0; // before the line feed that ends the verse
};

// Length of the verse key that starts line ("[2:255]"), or 0 when it starts with none.
qsizetype keyLength(QStringView line);

// A text that begins inside a verse (a part of an answer) takes a first line
// without a key as verse text; a whole answer always begins with a key.
enum Start { AtKey, InsideVerse };

QList<Verse> verses(const QString &answer, Start start = AtKey);

// Start of every occurrence of keyword in the verse texts (never in a key).
// An empty keyword occurs nowhere.
QList<qsizetype> hits(const QString &answer, const QList<Verse> &verses, const QString &keyword);

// The verse key of a verse of the answer, as the tables are keyed.
inline QString key(const QString &answer, const Verse &verse)
{
    return answer.mid(verse.keyStart, verse.textStart - verse.keyStart);
}

// The sura of a verse key ("[2:255]" gives 2), or 0 for no key.
int sura(QStringView key);
// The sura and aya of a verse key ("[2:255]"), or {0, 0} for no key.
VerseRef verse(QStringView key);

// How many of the answer's verses each sura holds: 114 entries, sura 1 first.
QList<int> versesPerSura(const QString &answer, const QList<Verse> &verses);

// A copied text as one keyword: the verse keys at the starts of its lines
// dropped, line breaks as blanks, blanks at either end trimmed.
QString keywordFromText(const QString &text);

// The answer with each verse's original, looked up by its key, on a line of
// its own after the verse; verses without one stay as they are. Adds to
// originalLines the number, from 0, of every line that holds an original.
QString withOriginals(const QString &answer, const QHash<QString, QString> &originals,
                      QList<int> *originalLines = nullptr);
// The same, for an answer already read into its verses.
QString withOriginals(const QString &answer, const QList<Verse> &verses,
                      const QHash<QString, QString> &originals, QList<int> *originalLines);

// What the view or the query tool shows of an answer: each verse, with its
// original after it when originals are given, then a line of each
// translation given that has the verse (its label first; translationLines
// takes the number of each, by translation), and with the heading lines of
// a sura before its first verse when headings are given. Adds to
// originalLines the number of every line that holds an original (the
// basmala's too), to headingLines that of every heading line.
QString compose(const QString &answer, const QList<Verse> &verses,
                const QHash<QString, QString> *originals, const SuraHeadings *headings,
                QList<int> *originalLines, QList<int> *headingLines,
                const QList<Translation> &translations = {},
                QList<QList<int>> *translationLines = nullptr);

} // namespace ResultLines

#endif // RESULTLINES_H
