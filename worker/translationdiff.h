#ifndef TRANSLATIONDIFF_H
#define TRANSLATIONDIFF_H

#include <QList>
#include <QStringView>

// Where two translations of a verse differ, character by character: what
// one has that the other has not (an insertion, a deletion, or both for a
// change), from the shortest edit script of the two (dtl). Any thread.
namespace TranslationDiff {

struct Span
{
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const Span &other) const
    {
        return start == other.start && length == other.length;
    }
};

struct Differences
{
    QList<Span> first; // in the first text, what the second lacks
    QList<Span> second; // in the second, what the first lacks
};

Differences differ(QStringView first, QStringView second);

} // namespace TranslationDiff

#endif // TRANSLATIONDIFF_H
