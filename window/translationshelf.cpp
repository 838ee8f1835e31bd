#include "window/translationshelf.h"

#include <QFutureWatcher>
#include <QtConcurrent>

#include <utility>

namespace {

struct ReadResult
{
    std::optional<Translation> translation;
    QString problem;
};

} // namespace

TranslationShelf::TranslationShelf(QObject *parent)
    : QObject(parent)
{ }

TranslationShelf::~TranslationShelf()
{
    // A read under way uses nothing of ours; its result is dropped with its watcher.
    for (QFutureWatcher<ReadResult> *watcher : findChildren<QFutureWatcher<ReadResult> *>())
        watcher->waitForFinished();
}

void TranslationShelf::want(const QList<Translation> &translations)
{
    wanted = translations;
    for (const Translation &t : std::as_const(wanted)) {
        if (!shelved.contains(t.id) && !reading.contains(t.id))
            read(t);
    }
    tell();
}

void TranslationShelf::read(const Translation &translation)
{
    reading.insert(translation.id);
    auto *watcher = new QFutureWatcher<ReadResult>(this);
    connect(watcher, &QFutureWatcher<ReadResult>::finished, this, [this, watcher, translation] {
        const ReadResult result = watcher->result();
        watcher->deleteLater();
        reading.remove(translation.id);
        if (result.translation) {
            shelved.insert(translation.id, *result.translation);
        } else {
            wanted.removeIf([&](const Translation &t) { return t.id == translation.id; });
            emit failed(translation, result.problem);
        }
        tell();
    });
    const QString path = translation.filePath;
    watcher->setFuture(QtConcurrent::run([path] {
        ReadResult result;
        result.translation = Translation::read(path, &result.problem);
        return result;
    }));
}

// Once nothing wanted is still being read.
void TranslationShelf::tell()
{
    QList<Translation> ready;
    for (const Translation &t : std::as_const(wanted)) {
        if (!shelved.contains(t.id))
            return;
        ready.append(shelved.value(t.id));
    }
    emit this->ready(ready);
}
