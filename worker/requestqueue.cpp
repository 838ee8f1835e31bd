#include "worker/requestqueue.h"

#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

#include <deque>

namespace {

struct RequestQueue
{
    ~RequestQueue()
    {
        // Requests never taken by a worker still belong to the queue.
        for (QueryRequest *request : requests)
            delete request;
    }

    std::deque<QueryRequest *> requests;
    QMutex lock;
    QWaitCondition posted;
    bool lockReady = false;
};

RequestQueue &queue()
{
    static RequestQueue instance;
    return instance;
}

} // namespace

QueryRequest *QueryRequest::keywordSearch(const QString &keyword)
{
    return new QueryRequest{KeywordSearch, keyword};
}

QueryRequest *QueryRequest::verseLookup(VerseRef verse)
{
    return new QueryRequest{VerseLookup, verse};
}

QueryRequest *QueryRequest::loadScripture(const QString &fileName)
{
    return new QueryRequest{LoadScripture, fileName};
}

QString QueryRequest::text() const
{
    const QString *text = std::get_if<QString>(&payload);
    return text ? *text : QString();
}

VerseRef QueryRequest::verse() const
{
    const VerseRef *verse = std::get_if<VerseRef>(&payload);
    return verse ? *verse : VerseRef();
}

void initRequestLock()
{
    // QMutex needs no run-time set-up; this marks the point from which the
    // queue may be used, so that a post or take before it is caught in debug builds.
    RequestQueue &q = queue();
    QMutexLocker locker(&q.lock);
    q.lockReady = true;
}

void postRequest(QueryRequest *request)
{
    RequestQueue &q = queue();
    QMutexLocker locker(&q.lock);
    Q_ASSERT_X(q.lockReady, "postRequest", "initRequestLock() was not called");
    q.requests.push_back(request);
    q.posted.wakeAll();
}

QueryRequest *takeRequest()
{
    RequestQueue &q = queue();
    QMutexLocker locker(&q.lock);
    Q_ASSERT_X(q.lockReady, "takeRequest", "initRequestLock() was not called");
    if (q.requests.empty())
        return nullptr;
    QueryRequest *request = q.requests.front();
    q.requests.pop_front();
    return request;
}

void waitForRequest(const std::atomic_bool &stop)
{
    RequestQueue &q = queue();
    QMutexLocker locker(&q.lock);
    // stop is tested under the lock, and wakeRequestWaiters() takes it, so a
    // stop set just before the wait cannot be missed.
    while (q.requests.empty() && !stop.load())
        q.posted.wait(&q.lock);
}

void wakeRequestWaiters()
{
    RequestQueue &q = queue();
    QMutexLocker locker(&q.lock);
    q.posted.wakeAll();
}

int discardRequests()
{
    std::deque<QueryRequest *> dropped;
    {
        RequestQueue &q = queue();
        QMutexLocker locker(&q.lock);
        dropped.swap(q.requests);
    }
    for (QueryRequest *request : dropped)
        delete request;
    return int(dropped.size());
}
