#ifndef RECITATIONQUEUE_H
#define RECITATIONQUEUE_H

#include <QList>

// The order a recitation plays in: the verses shown, from the one chosen to
// the end (or the verse to stop after), each repeated as asked, the whole
// repeated as asked; the basmala (the reciter's 1:1) before verse 1 of every
// sura but 1 and 9, unless playing starts in the middle of that sura. A value:
// a copy advanced looks ahead without moving the one playing.
class RecitationQueue
{
public:
    struct Verse
    {
        int sura = 0;
        int aya = 0;
        bool operator==(const Verse &other) const
        {
            return sura == other.sura && aya == other.aya;
        }
    };
    // Repeats: 1 plays once; 0 repeats without end.
    struct Settings
    {
        int verseRepeats = 1;
        int rangeRepeats = 1;
        int pauseMs = 0; // silence after each verse
        bool pauseAsVerse = false; // silence as long as the verse, to repeat it
        Verse stopAfter; // sura 0: at the end of what is shown
    };
    // What plays next.
    struct Step
    {
        Verse file; // the file played: 1:1 for a basmala
        Verse verse; // the verse it stands for, marked in the text
        bool basmala = false;
        int pauseMs = 0;
        bool pauseAsVerse = false;
    };

    RecitationQueue() = default;
    RecitationQueue(const QList<Verse> &verses, qsizetype from, const Settings &settings);

    bool atEnd() const { return index >= verses.size() || finished; }
    Step current() const;
    void advance();
    // The next count steps, this one first, without moving.
    QList<Step> ahead(int count) const;
    // Where the verse being played is among those shown.
    qsizetype position() const { return index; }
    // One verse back or on, its repeats and basmala afresh; the range's
    // repeats count on. Nothing before the first.
    void stepTo(qsizetype verse);
    // The verse to stop after, from now on (sura 0: the end of what is shown).
    void setStopAfter(const Verse &verse) { settings.stopAfter = verse; }

private:
    bool basmalaBefore(qsizetype verse) const;

    QList<Verse> verses;
    Settings settings;
    qsizetype first = 0;
    qsizetype index = 0;
    int verseRound = 0; // plays of the current verse so far
    int rangeRound = 0;
    bool inBasmala = false;
    bool finished = false;
};

#endif // RECITATIONQUEUE_H
