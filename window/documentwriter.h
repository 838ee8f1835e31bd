#ifndef DOCUMENTWRITER_H
#define DOCUMENTWRITER_H

#include "window/hitmarks.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class AwayWork;
QT_BEGIN_NAMESPACE
class QTextDocument;
QT_END_NAMESPACE

// Writes long texts into documents of their own on another thread, for the
// result view to take at once: one at a time, and when one is done, the
// latest asked for since; one asked for before another is dropped unseen.
// Lets go of the documents the view no longer shows, their memory back to
// the system. GUI thread; owned by the presenter.
class DocumentWriter : public QObject
{
    Q_OBJECT

public:
    // A text written: its document, the view's once taken, else deleted with
    // the last copy; where each answer begins in it, the words it marks and
    // where it marked them.
    struct Written
    {
        struct Held
        {
            QTextDocument *document = nullptr;
            ~Held();
        };
        std::shared_ptr<Held> held = std::make_shared<Held>();
        QList<int> firstBlocks;
        QList<QStringList> marked;
        QList<HitMarks::BlockMarks> laid;
        bool otherLines = false; // an original's or a translation's
        QTextDocument *take() const;
    };
    // Writes one text, on another thread.
    using Work = std::function<Written()>;
    // done(written, fromStart): the latest text asked for is written.
    using Done = std::function<void(const Written &, bool)>;

    DocumentWriter(Done done, QObject *parent);

    // Writes the text prepare() says when the writing starts, from its start
    // or to keep the reader's place.
    void write(const std::function<Work()> &prepare, bool fromStart);
    // What is being written is of no use any more.
    void drop();
    bool isWriting() const { return writing; }
    // The document goes with the next turn of the event loop, and the
    // memory it held back to the system: written on another thread, it was
    // that thread's heap's, which would keep it for the next text written there.
    void letGo(QTextDocument *document);

private:
    Done done;
    std::function<Work()> prepare;
    AwayWork *away = nullptr;
    // Counts the texts asked for: one written for an older is dropped.
    quint64 generation = 0;
    bool writing = false;
    bool again = false;
    bool againFromStart = false;
};

#endif // DOCUMENTWRITER_H
