/*
 * Converts the wanted texts away from the GUI thread and hands them out through ready(). want()
 * records the newest wish, and convert() works on copies of it. When a conversion ends, its result
 * is checked against the wish as it stands by then, and another run follows if it falls short.
 */
#include "window/traditionalshelf.h"

#include "window/awaywork.h"

TraditionalShelf::TraditionalShelf(QObject *parent)
    : QObject(parent)
    , away(new AwayWork(this))
{ }

TraditionalShelf::~TraditionalShelf() = default;

void TraditionalShelf::want(const QHash<QString, QString> &mainVerses,
                            const QList<Translation> &shown)
{
    // Another scripture: what was converted of the last one is of no use.
    if (!done.isEmpty() && mainVerses.size() != done.verses().size())
        done = TraditionalTexts();
    verses = mainVerses;
    translations = shown;
    if (verses.isEmpty())
        return;
    if (done.covers(translations))
        emit ready(done);
    else if (!converting)
        convert();
}

// One conversion at a time; when it ends, whatever is wanted by then.
void TraditionalShelf::convert()
{
    converting = true;
    // Copies, since want() may replace the members while the conversion runs.
    const QHash<QString, QString> mainVerses = verses;
    const QList<Translation> shown = translations;
    const TraditionalTexts earlier = done;
    away->run<TraditionalTexts>(
            [mainVerses, shown, earlier] {
                return TraditionalTexts::convert(mainVerses, shown, earlier);
            },
            [this](const TraditionalTexts &converted) {
                done = converted;
                // Cleared first, as convert() sets it again. An empty result starts no further
                // run, which would otherwise repeat without end.
                converting = false;
                if (done.covers(translations))
                    emit ready(done);
                else if (!done.isEmpty())
                    convert();
            });
}
