#include "worker/requestqueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

// Standard-library lock and condition rather than QMutex: ThreadSanitizer
// sees these, and cannot see into a Qt that was not built for it.
struct RequestQueue
{
    std::deque<QueryRequest *> requests;
    std::mutex lock;
    std::condition_variable posted;
    bool lockReady = false;
};

// Made once and never destroyed: exit() may run while a worker still sleeps
// on the condition, and destroying it under a waiter blocks for ever. Requests
// still queued at that point go with the process.
RequestQueue &queue()
{
    static RequestQueue *const instance = new RequestQueue;
    return *instance;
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

QueryRequest *QueryRequest::rangeLookup(VerseRange range)
{
    return new QueryRequest{RangeLookup, range};
}

VerseRange QueryRequest::range() const
{
    const VerseRange *range = std::get_if<VerseRange>(&payload);
    return range ? *range : VerseRange();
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
    // The lock needs no run-time set-up; this marks the point from which the
    // queue may be used, so that a post or take before it is caught in debug builds.
    RequestQueue &q = queue();
    std::lock_guard<std::mutex> locker(q.lock);
    q.lockReady = true;
}

void postRequest(QueryRequest *request)
{
    RequestQueue &q = queue();
    std::lock_guard<std::mutex> locker(q.lock);
    Q_ASSERT_X(q.lockReady, "postRequest", "initRequestLock() was not called");
    q.requests.push_back(request);
    q.posted.notify_all();
}

QueryRequest *takeRequest()
{
    RequestQueue &q = queue();
    std::lock_guard<std::mutex> locker(q.lock);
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
    std::unique_lock<std::mutex> locker(q.lock);
    // stop is tested under the lock, and wakeRequestWaiters() takes it, so a
    // stop set just before the wait cannot be missed.
    q.posted.wait(locker, [&] { return !q.requests.empty() || stop.load(); });
}

void wakeRequestWaiters()
{
    RequestQueue &q = queue();
    std::lock_guard<std::mutex> locker(q.lock);
    q.posted.notify_all();
}

int discardRequests()
{
    std::deque<QueryRequest *> dropped;
    {
        RequestQueue &q = queue();
        std::lock_guard<std::mutex> locker(q.lock);
        dropped.swap(q.requests);
    }
    for (QueryRequest *request : dropped)
        delete request;
    return int(dropped.size());
}
