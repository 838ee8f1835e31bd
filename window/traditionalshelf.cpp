#include "window/traditionalshelf.h"

#include <QFutureWatcher>
#include <QtConcurrent>

TraditionalShelf::TraditionalShelf(QObject *parent)
    : QObject(parent)
{ }

TraditionalShelf::~TraditionalShelf()
{
    // A conversion under way reads only its own copies; its result is dropped.
    for (QFutureWatcher<TraditionalTexts> *watcher :
         findChildren<QFutureWatcher<TraditionalTexts> *>())
        watcher->waitForFinished();
}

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
    auto *watcher = new QFutureWatcher<TraditionalTexts>(this);
    connect(watcher, &QFutureWatcher<TraditionalTexts>::finished, this, [this, watcher] {
        done = watcher->result();
        watcher->deleteLater();
        converting = false;
        if (done.covers(translations))
            emit ready(done);
        else if (!done.isEmpty())
            convert();
    });
    watcher->setFuture(QtConcurrent::run(&TraditionalTexts::convert, verses, translations, done));
}
