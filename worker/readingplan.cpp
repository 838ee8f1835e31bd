/*
 * Shares a complete reading out as one portion a day, with a count fixed by the kind or, for
 * pages, given by the caller. Progress is a single number of portions read, which the calendar
 * methods compare with a date passed in. range() turns a portion into verses, but only from a
 * table canUse() accepts.
 */
#include "worker/readingplan.h"

namespace {

constexpr int Juz = 30;
constexpr int Manzils = 7;
constexpr int Hizbs = 60;
constexpr int QuartersPerHizb = 4;
constexpr int Pages = 604;

} // namespace

ReadingPlan::ReadingPlan(Kind kind, int days, QDate start, int done)
    : planKind(kind)
    , startDate(start)
{
    switch (kind) {
    case ByJuz:
        portionCount = Juz;
        break;
    case ByManzil:
        portionCount = Manzils;
        break;
    case ByHizb:
        portionCount = Hizbs;
        break;
    case ByPages:
        portionCount = qBound(1, days, MostDays);
        break;
    case None:
        break;
    }
    // Must come before the clamp below: the reset makes portionCount 0, so done is bounded to 0
    // too.
    if (!start.isValid())
        *this = ReadingPlan();
    portionsRead = qBound(0, done, portionCount);
}

int ReadingPlan::dayOf(QDate today) const
{
    return isSet() ? int(startDate.daysTo(today)) + 1 : 0;
}

int ReadingPlan::behind(QDate today) const
{
    if (!isSet())
        return 0;
    // Due before today: the portions of the days already over.
    const int due = qBound(0, dayOf(today) - 1, portionCount);
    // On day 10 nine portions are due, so with 6 read this gives 3; reading ahead gives 0.
    return qMax(0, due - portionsRead);
}

void ReadingPlan::markRead(int portion)
{
    if (isSet())
        portionsRead = qBound(portionsRead, portion, portionCount);
}

bool ReadingPlan::canUse(Kind kind, const Divisions &divisions)
{
    switch (kind) {
    case ByJuz:
        return divisions.count(Divisions::Juz) == Juz;
    case ByManzil:
        return divisions.count(Divisions::Manzil) == Manzils;
    case ByHizb:
        return divisions.count(Divisions::HizbQuarter) == Hizbs * QuartersPerHizb;
    case ByPages:
        return divisions.count(Divisions::Page) == Pages;
    case None:
        break;
    }
    return false;
}

std::pair<int, int> ReadingPlan::pages(int portion) const
{
    // Multiplying before dividing leaves no gap or overlap: over 30 days portion 1 is pages 1 to
    // 20, portion 2 is 21 to 40 and portion 30 is 584 to 604. portionCount must not be 0.
    return {(portion - 1) * Pages / portionCount + 1, portion * Pages / portionCount};
}

std::pair<VerseRef, VerseRef> ReadingPlan::range(int portion, const Divisions &divisions) const
{
    if (!canUse(planKind, divisions) || portion < 1 || portion > portionCount)
        return {};
    switch (planKind) {
    case ByJuz:
        return {divisions.start(Divisions::Juz, portion), divisions.end(Divisions::Juz, portion)};
    case ByManzil:
        return {divisions.start(Divisions::Manzil, portion),
                divisions.end(Divisions::Manzil, portion)};
    case ByHizb:
        // Portion 2 runs from quarter 5 up to quarter 9; portion 60 asks for quarter 241, one past
        // the last.
        return {divisions.start(Divisions::HizbQuarter, (portion - 1) * QuartersPerHizb + 1),
                divisions.start(Divisions::HizbQuarter, portion * QuartersPerHizb + 1)};
    case ByPages: {
        const auto [first, last] = pages(portion);
        return {divisions.start(Divisions::Page, first), divisions.start(Divisions::Page, last + 1)};
    }
    case None:
        break;
    }
    return {};
}
