/*
 * Walks a list of verses as a small state machine: the constructor and stepTo place it, current
 * describes the step it stands on, and advance moves it one step on. advance works from the inside
 * out: the basmala, then the verse's repeats, the next verse, the range's repeats and at last the
 * end. ahead runs the same machine on a copy, so endless repeats are bounded there by count.
 */
#include "audio/recitationqueue.h"

#include <algorithm>

// A from outside the list is clamped; one equal to the size is kept, and the queue is then at its
// end from the start.
RecitationQueue::RecitationQueue(const QList<Verse> &verses, qsizetype from,
                                 const Settings &settings)
    : verses(verses)
    , settings(settings)
    , first(std::clamp<qsizetype>(from, 0, verses.size()))
    , index(first)
{
    inBasmala = basmalaBefore(index);
}

// Sura 1's first verse is the basmala; sura 9 has none.
bool RecitationQueue::basmalaBefore(qsizetype verse) const
{
    if (verse < 0 || verse >= verses.size())
        return false;
    const Verse &v = verses.at(verse);
    return v.aya == 1 && v.sura != 1 && v.sura != 9;
}

RecitationQueue::Step RecitationQueue::current() const
{
    Step step;
    if (atEnd())
        return step;
    step.verse = verses.at(index);
    if (inBasmala) {
        step.file = {1, 1};
        step.basmala = true;
        return step;
    }
    step.file = step.verse;
    step.pauseMs = settings.pauseMs;
    step.pauseAsVerse = settings.pauseAsVerse;
    return step;
}

void RecitationQueue::advance()
{
    if (atEnd())
        return;
    // The basmala is a step of its own and does not count as a play: with verseRepeats 2, starting
    // at 2:1 gives 1:1, 2:1, 2:1, then 2:2.
    if (inBasmala) {
        inBasmala = false;
        return;
    }
    ++verseRound;
    if (settings.verseRepeats <= 0 || verseRound < settings.verseRepeats)
        return;
    verseRound = 0;
    const bool rangeEnd = (settings.stopAfter.sura > 0 && verses.at(index) == settings.stopAfter)
            || index + 1 == verses.size();
    if (!rangeEnd) {
        ++index;
        inBasmala = basmalaBefore(index);
        return;
    }
    ++rangeRound;
    if (settings.rangeRepeats <= 0 || rangeRound < settings.rangeRepeats) {
        index = first;
        inBasmala = basmalaBefore(index);
        return;
    }
    finished = true;
}

QList<RecitationQueue::Step> RecitationQueue::ahead(int count) const
{
    QList<Step> steps;
    RecitationQueue look = *this;
    for (int i = 0; i < count && !look.atEnd(); ++i) {
        steps.append(look.current());
        look.advance();
    }
    return steps;
}

void RecitationQueue::stepTo(qsizetype verse)
{
    if (verses.isEmpty())
        return;
    // first and rangeRound stay as they are, so the next round of the range still begins at first,
    // even after a step to before it.
    index = std::clamp<qsizetype>(verse, 0, verses.size() - 1);
    verseRound = 0;
    finished = false;
    inBasmala = basmalaBefore(index);
}
