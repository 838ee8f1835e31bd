#ifndef TRANSLATIONSHELF_H
#define TRANSLATIONSHELF_H

#include "worker/translation.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class AwayWork;

// The translations read so far, and reading the ones wanted next: each file
// on a thread of its own, never on the GUI thread, once. GUI thread; owned
// by the window.
class TranslationShelf : public QObject
{
    Q_OBJECT

public:
    explicit TranslationShelf(QObject *parent = nullptr);
    ~TranslationShelf() override;

    // What is to be shown now, in this order; ready() says when every one is read.
    void want(const QList<Translation> &translations);

signals:
    // The wanted translations, read, in their order.
    void ready(const QList<Translation> &translations);
    // One could not be read; it is no longer wanted.
    void failed(const Translation &translation, const QString &problem);

private:
    void read(const Translation &translation);
    void tell();

    QList<Translation> wanted;
    QHash<QString, Translation> shelved; // by id
    QSet<QString> reading;
    AwayWork *away = nullptr;
};

#endif // TRANSLATIONSHELF_H
