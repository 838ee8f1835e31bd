#ifndef TRADITIONALSHELF_H
#define TRADITIONALSHELF_H

#include "worker/traditionaltexts.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class AwayWork;

// The texts shown in traditional characters, converted on a thread of its
// own, never on the GUI thread, each once. GUI thread; owned by the window.
class TraditionalShelf : public QObject
{
    Q_OBJECT

public:
    explicit TraditionalShelf(QObject *parent = nullptr);
    ~TraditionalShelf() override;

    // The main translation's verses and the translations shown: ready()
    // once each Chinese text among them is converted.
    void want(const QHash<QString, QString> &verses, const QList<Translation> &translations);

signals:
    void ready(const TraditionalTexts &texts);

private:
    void convert();

    QHash<QString, QString> verses;
    QList<Translation> translations;
    TraditionalTexts done;
    bool converting = false;
    AwayWork *away = nullptr;
};

#endif // TRADITIONALSHELF_H
