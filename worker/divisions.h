#ifndef DIVISIONS_H
#define DIVISIONS_H

#include "worker/requestqueue.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// Where the Quran's divisions begin, as the scripture file gives them: the 30
// juz (卷), the 240 quarters of a hizb, the 7 manzil, the 604 pages of the
// standard printed copy and the ruku; and the verses of prostration. A
// division runs from its start up to the next one's, the last to the end of
// the scripture. A kind the file lacks is empty. A plain value.
class Divisions
{
public:
    enum Kind { Juz, HizbQuarter, Manzil, Page, Ruku, Sajda, KindCount };

    // The element of the scripture file that holds each kind's list.
    static QString elementName(Kind kind);
    // "1:1 2:142 …": verse references in order, each after the one before it;
    // nothing for a list that is not one.
    static std::optional<QList<VerseRef>> parseList(QStringView text);

    void setStarts(Kind kind, const QList<VerseRef> &starts) { lists[kind] = starts; }
    bool has(Kind kind) const { return !lists[kind].isEmpty(); }
    int count(Kind kind) const { return int(lists[kind].size()); }
    // The first verse of division number (from 1); {0, 0} past the last.
    VerseRef start(Kind kind, int number) const;
    // Where the next division begins; {0, 0} for the last.
    VerseRef end(Kind kind, int number) const { return start(kind, number + 1); }
    // The division that holds the verse; 0 before the first or with no list.
    int of(Kind kind, VerseRef verse) const;
    bool isSajda(VerseRef verse) const;

    // a comes before b in the order of the scripture.
    static bool before(VerseRef a, VerseRef b)
    {
        return a.sura < b.sura || (a.sura == b.sura && a.aya < b.aya);
    }

private:
    QList<VerseRef> lists[KindCount];
};

#endif // DIVISIONS_H
