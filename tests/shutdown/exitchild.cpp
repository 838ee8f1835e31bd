// Ends its process with exit(1) while a worker thread lives, the way Qt does
// when the display goes away:
//   exitchild idle FILE      loads FILE, waits until the worker sleeps on the empty queue
//   exitchild loading FILE   exits while the worker is in the middle of loading FILE

#include "worker/tavrelxmlpaser.h"

#include "../common/threadstat.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Runs the event loop until done() holds; false when it never did.
bool waitFor(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(30000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3)
        return 3;
    const bool idle = arguments.at(1) == QLatin1String("idle");

    TavrelXMLPaser worker;
    std::atomic<qint64> workerTid{0};
    int answers = 0;
    QObject::connect(
            &worker, &QThread::started, &worker, [&workerTid] { workerTid = currentThreadId(); },
            Qt::DirectConnection);
    QObject::connect(&worker, &TavrelXMLPaser::FindRes, &app, [&answers] { ++answers; });
    initRequestLock();
    worker.start();
    postRequest(QueryRequest::loadScripture(arguments.at(2)));

    const bool ready = idle
            ? waitFor([&] { return answers == 1 && threadStat(workerTid).state == 'S'; })
            : waitFor([&] { return !worker.GetAyaNumFromSuraID(1).isEmpty(); });
    if (!ready)
        return 4;
    if (!idle && answers > 0)
        return 5; // the load ended before the exit: nothing was shown
    std::fputs("exiting\n", stdout);
    std::fflush(stdout);
    std::exit(1);
}
