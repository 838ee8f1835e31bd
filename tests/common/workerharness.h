#ifndef WORKERHARNESS_H
#define WORKERHARNESS_H

#include "worker/tavrelxmlpaser.h"

#include <QList>
#include <QStringList>
#include <QTest>

// Starts the thread and waits until it runs. The start is seen through a
// queued connection: QSignalSpy would record it on the new thread itself.
inline bool startAndWait(QThread &thread)
{
    QObject context;
    bool running = false;
    QObject::connect(&thread, &QThread::started, &context, [&running] { running = true; });
    thread.start();
    return QTest::qWaitFor([&running] { return running; });
}

// Runs a worker on the real queue and collects its answers on the test's thread.
class Harness : public QObject
{
public:
    Harness()
    {
        connect(&worker, &TavrelXMLPaser::FindRes, this,
                [this](const QString &answer) { answers.append(answer); });
        initRequestLock();
    }
    ~Harness() override { worker.Stop(); }

    bool start() { return startAndWait(worker); }

    // Posts the requests back to back and waits for their answers.
    QStringList ask(const QList<QueryRequest *> &requests, int timeout = 20000)
    {
        const int first = answers.size();
        for (QueryRequest *request : requests)
            postRequest(request);
        if (!QTest::qWaitFor([&] { return answers.size() >= first + requests.size(); }, timeout))
            return {};
        return answers.mid(first);
    }

    TavrelXMLPaser worker;
    QStringList answers;
};

#endif // WORKERHARNESS_H
