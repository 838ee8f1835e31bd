/*
 * Reads translation files away from the GUI thread, keeps them by id, and announces the wanted
 * ones together. want() starts a read for each id neither kept nor under way; each read, good or
 * bad, ends in tell(), which emits ready() or waits for the rest.
 */
#include "window/translationshelf.h"

#include "window/awaywork.h"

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
    , away(new AwayWork(this))
{ }

TranslationShelf::~TranslationShelf() = default;

void TranslationShelf::want(const QList<Translation> &translations)
{
    wanted = translations;
    for (const Translation &t : std::as_const(wanted)) {
        if (!shelved.contains(t.id) && !reading.contains(t.id))
            read(t);
    }
    // Needed when no read was started: ready() then comes before want() returns, with an empty
    // list if nothing is wanted.
    tell();
}

void TranslationShelf::read(const Translation &translation)
{
    reading.insert(translation.id);
    const QString path = translation.filePath;
    away->run<ReadResult>(
            [path] {
                ReadResult result;
                result.translation = Translation::read(path, &result.problem);
                return result;
            },
            [this, translation](const ReadResult &result) {
                reading.remove(translation.id);
                if (result.translation) {
                    shelved.insert(translation.id, *result.translation);
                } else {
                    // Left in, it would keep tell() from ever emitting. A later want() with this
                    // id tries the file again.
                    wanted.removeIf([&](const Translation &t) { return t.id == translation.id; });
                    emit failed(translation, result.problem);
                }
                tell();
            });
}

// Once nothing wanted is still being read.
void TranslationShelf::tell()
{
    QList<Translation> ready;
    for (const Translation &t : std::as_const(wanted)) {
        if (!shelved.contains(t.id))
            return;
        // With A and B wanted and B read first, tell() returns at A; once A is in, it emits A, B.
        ready.append(shelved.value(t.id));
    }
    emit this->ready(ready);
}
