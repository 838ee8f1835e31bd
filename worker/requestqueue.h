#ifndef REQUESTQUEUE_H
#define REQUESTQUEUE_H

#include "worker/translation.h"

#include <QList>
#include <QString>

#include <atomic>
#include <utility>
#include <variant>

// Requests travel one way, from the GUI thread to the worker thread, through
// one process-wide first-in-first-out queue guarded by one lock.

enum RequestKind : qint32 {
    KeywordSearch = 0, // payload: the keyword
    VerseLookup = 1, // payload: a VerseRef
    LoadScripture = 2, // payload: the scripture file name
    RangeLookup = 3 // payload: a VerseRange, across suras
};

// 0 in sura means every sura; 0 in aya the whole sura.
struct VerseRef
{
    qint32 sura = 0;
    qint32 aya = 0;
};

// The verses from first up to end, end not included; an end of {0, 0} is the
// end of the scripture.
struct VerseRange
{
    VerseRef first;
    VerseRef end;
};

// Allocated by the poster; owned by the queue once posted and by the worker
// once taken. The payload lives inside the request and dies with it.
struct QueryRequest
{
    using Payload = std::variant<QString, VerseRef, VerseRange>;
    QueryRequest(qint32 kind = KeywordSearch, Payload payload = QString(),
                 QList<Translation> translations = {})
        : kind(kind), payload(std::move(payload)), translations(std::move(translations))
    { }

    qint32 kind = KeywordSearch;
    Payload payload;
    // A keyword search: the translations shown beside the verses, read; a
    // keyword is looked for in each of them too. Their texts are shared.
    QList<Translation> translations;

    static QueryRequest *keywordSearch(const QString &keyword);
    static QueryRequest *verseLookup(VerseRef verse);
    static QueryRequest *loadScripture(const QString &fileName);
    static QueryRequest *rangeLookup(VerseRange range);

    QString text() const;
    VerseRef verse() const;
    VerseRange range() const;
};

void initRequestLock();
void postRequest(QueryRequest *request);
QueryRequest *takeRequest();

// Sleeps until a request is queued or wakeRequestWaiters() is called while
// stop is set. Returns at once when either already holds.
void waitForRequest(const std::atomic_bool &stop);
void wakeRequestWaiters();

// Frees every request still queued; returns how many there were.
int discardRequests();

#endif // REQUESTQUEUE_H
