/*
 * Runs one writing at a time and judges it by number when it comes back. write() raises generation
 * and the writing remembers its number; if that is still the latest, done gets the text, otherwise
 * the text is let go and a waiting request starts. drop() raises the number without leaving a
 * request waiting.
 */
#include "window/documentwriter.h"

#include "window/awaywork.h"

#include <QTextDocument>
#include <QThread>

#include <utility>
#ifdef __GLIBC__
#include <malloc.h>
#endif

DocumentWriter::Written::Held::~Held()
{
    delete document;
}

QTextDocument *DocumentWriter::Written::take() const
{
    // The copies share held, so this empties them all: a second take() gives null, and ~Held()
    // then deletes nothing.
    return std::exchange(held->document, nullptr);
}

DocumentWriter::DocumentWriter(Done done, QObject *parent)
    : QObject(parent)
    , done(std::move(done))
    , away(new AwayWork(this))
{ }

void DocumentWriter::write(const std::function<Work()> &prepare, bool fromStart)
{
    const quint64 asked = ++generation;
    this->prepare = prepare;
    if (writing) {
        again = true;
        // A wish for the start outlasts later requests: true, then false while writing, gives
        // true.
        againFromStart = againFromStart || fromStart;
        return;
    }
    writing = true;
    QThread *here = thread();
    // prepare() runs in the capture, on the calling thread; only the work it returns goes away.
    away->run<Written>(
            [work = prepare(), here] {
                Written written = work();
                // A QObject can only be pushed from the thread it lives in, so the move is made
                // here, before the result is handed over.
                if (written.held->document)
                    written.held->document->moveToThread(here);
                return written;
            },
            [this, asked, fromStart](const Written &written) {
                // Cleared first, so that a write() made from done or below starts at once instead
                // of waiting.
                writing = false;
                if (asked == generation) {
                    done(written, fromStart);
                    return;
                }
                // Something else was asked for since: this text goes, here.
                if (QTextDocument *stale = written.take())
                    letGo(stale);
                if (again) {
                    again = false;
                    write(this->prepare, std::exchange(againFromStart, false));
                }
            });
}

void DocumentWriter::drop()
{
    ++generation;
    again = false;
    againFromStart = false;
}

void DocumentWriter::letGo(QTextDocument *document)
{
#ifdef __GLIBC__
    // Tied to destroyed because deleteLater() waits for the event loop: trimmed now, the document
    // would still hold its memory.
    connect(document, &QObject::destroyed, this, [this] {
        away->run<int>([] { return malloc_trim(0); }, [](const int &) {});
    });
#endif
    document->deleteLater();
}
