#ifndef RESULTLINES_H
#define RESULTLINES_H

#include <QList>
#include <QString>

// Reads an answer back as the result lines the worker wrote: each verse is its
// key ("[2:255]") followed by its text and a line feed. A text may hold line
// feeds of its own; a line that does not start with a key continues the verse.
namespace ResultLines {

// Where one verse's text lies in the answer, line feeds inside it included.
struct Verse
{
    qsizetype textStart = 0;
    qsizetype textEnd = 0; // before the line feed that ends the verse
};

// A text that begins inside a verse (a part of an answer) takes a first line
// without a key as verse text; a whole answer always begins with a key.
enum Start { AtKey, InsideVerse };

QList<Verse> verses(const QString &answer, Start start = AtKey);

// Start of every occurrence of keyword in the verse texts (never in a key).
// An empty keyword occurs nowhere.
QList<qsizetype> hits(const QString &answer, const QList<Verse> &verses, const QString &keyword);

} // namespace ResultLines

#endif // RESULTLINES_H
