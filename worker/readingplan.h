#ifndef READINGPLAN_H
#define READINGPLAN_H

#include "worker/divisions.h"

#include <QDate>

#include <utility>

// A plan to read the whole Quran through (khatm) over a number of days: a juz
// a day over 30, a manzil a day over 7, a hizb (four quarters) a day over 60,
// or the 604 pages shared out evenly over any number of days. Knows which
// portion comes next and how far behind the calendar the reader is; a day
// missed is never progress lost. A plain value; the dates come from outside.
class ReadingPlan
{
public:
    enum Kind { None, ByJuz, ByManzil, ByHizb, ByPages };
    static constexpr int MostDays = 604; // a page a day

    ReadingPlan() = default;
    // days: for ByPages, 1 to MostDays; the other kinds have their own.
    ReadingPlan(Kind kind, int days, QDate start, int done = 0);

    Kind kind() const { return planKind; }
    bool isSet() const { return planKind != None; }
    // How many portions, one a day.
    int days() const { return portionCount; }
    QDate start() const { return startDate; }
    int done() const { return portionsRead; }
    bool isFinished() const { return isSet() && portionsRead >= portionCount; }
    // The portion to read next, from 1; 0 when finished or without a plan.
    int nextPortion() const { return isSet() && !isFinished() ? portionsRead + 1 : 0; }
    // The day of the plan today is, from 1 (the start day); past days() when overdue.
    int dayOf(QDate today) const;
    // Portions the calendar asked for before today that are not read yet.
    int behind(QDate today) const;
    // A portion read: the plan goes on after it. Reading one again changes nothing.
    void markRead(int portion);

    // Whether the scripture gives the divisions the plan shares out.
    static bool canUse(Kind kind, const Divisions &divisions);
    // Where a portion begins, and where the next begins ({0, 0} at the end).
    std::pair<VerseRef, VerseRef> range(int portion, const Divisions &divisions) const;
    // For ByPages: the first and last page of a portion.
    std::pair<int, int> pages(int portion) const;

private:
    Kind planKind = None;
    int portionCount = 0;
    QDate startDate;
    int portionsRead = 0;
};

#endif // READINGPLAN_H
