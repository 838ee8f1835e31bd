/*
 * Keeps, for each kind, the verses where its divisions begin, and finds a verse among them by
 * binary search. The searches need the lists in scripture order: parseList() refuses one that is
 * not, and setStarts() stores what it is given.
 */
#include "worker/divisions.h"

#include "worker/versereference.h"

#include <algorithm>

QString Divisions::elementName(Kind kind)
{
    // In the order of Kind, whose values index it.
    static const char *const names[KindCount] = {"juz", "hizb", "manzil", "page", "ruku", "sajda"};
    return QLatin1String(names[kind]);
}

std::optional<QList<VerseRef>> Divisions::parseList(QStringView text)
{
    QList<VerseRef> starts;
    for (const QStringView item : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const std::optional<VerseReference> reference = VerseReference::parse(item.trimmed());
        if (!reference || reference->wholeSura || reference->firstAya != reference->lastAya
            || reference->check(reference->firstAya) != VerseReference::Fine)
            return std::nullopt;
        const VerseRef verse{reference->sura, reference->firstAya};
        // Strictly later, so a repeated verse fails the list as well as one out of order.
        if (!starts.isEmpty() && !before(starts.constLast(), verse))
            return std::nullopt;
        starts.append(verse);
    }
    return starts;
}

VerseRef Divisions::start(Kind kind, int number) const
{
    return number >= 1 && number <= count(kind) ? lists[kind].at(number - 1) : VerseRef{};
}

// With starts 1:1 and 2:142, verse 2:141 gives 1 and 2:142 itself gives 2.
int Divisions::of(Kind kind, VerseRef verse) const
{
    const QList<VerseRef> &starts = lists[kind];
    // The number of starts at or before the verse.
    return int(std::upper_bound(starts.cbegin(), starts.cend(), verse, before) - starts.cbegin());
}

bool Divisions::isSajda(VerseRef verse) const
{
    const QList<VerseRef> &verses = lists[Sajda];
    const auto found = std::lower_bound(verses.cbegin(), verses.cend(), verse, before);
    return found != verses.cend() && found->sura == verse.sura && found->aya == verse.aya;
}
