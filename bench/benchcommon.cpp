/*
 * Shared measuring tools: work is timed several times, reduced to a median and printed beside a
 * baseline with the ratio of the two. medianMs times a call that returns when its work is done,
 * TimedWorker turns an answer from another thread into such a call, and stallMs takes the longest
 * pause of the event loop instead. The table head has to go out before its rows, since row prints
 * a single line. Whatever waits on a window runs the event loop itself.
 */
#include "benchcommon.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

double median(std::vector<double> values)
{
    // Sorts a copy, so the caller's order stays. Needs at least one value; five give the third
    // smallest, four the upper of the middle pair.
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double medianMs(const std::function<void()> &work, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(times);
}

ReaderWindow::ReaderWindow()
{
    window.show();
    view = window.findChild<MyMdi *>(QStringLiteral("resultView"));
    original = action("arabicAction");
    keyword = window.findChild<QTextEdit *>(QStringLiteral("keywordEdit"));
    search = window.findChild<QPushButton *>(QStringLiteral("keywordButton"));
    report = window.findChild<QLabel *>(QStringLiteral("reportLabel"));
    waitFor([this] { return original->isEnabled(); });
}

QAction *ReaderWindow::action(const char *name) const
{
    return window.findChild<QAction *>(QLatin1String(name));
}

void stallTable(const QString &title)
{
    out() << "\n### " << title << "\n\n"
          << "| measured | stall | baseline | stall | ratio |\n|---|---:|---|---:|---:|"
          << Qt::endl;
}

void header(const QString &title)
{
    out() << "\n### " << title << "\n\n"
          << "| measured | time | baseline | time | ratio |\n|---|---:|---|---:|---:|" << Qt::endl;
}

void row(const QString &what, double ms, const QString &baseline, double baseMs)
{
    out() << QStringLiteral("| %1 | %2 ms | %3 | %4 ms | %5 |")
                     .arg(what)
                     .arg(ms, 0, 'f', 2)
                     .arg(baseline)
                     .arg(baseMs, 0, 'f', 2)
                     .arg(ms / baseMs, 0, 'f', 2)
          << Qt::endl;
}

double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // From "VmRSS:   20480 kB", mid(6) drops the label, the trimmed rest splits into number
        // and unit, and 20480 over 1024 gives 20.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

void waitFor(const std::function<bool()> &done)
{
    // There is no time limit: a condition that never comes true keeps this turning.
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void runWhile(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

TimedWorker::TimedWorker()
{
    // Direct, so the lambda runs in the thread that emits: the asking thread is blocked in
    // acquire() and could not take a queued call. The answer is stored before the release, which
    // lets ask() read it without a lock.
    QObject::connect(
            &worker, &TavrelXMLPaser::FindRes, &worker,
            [this](const QString &answer) {
                lastAnswer = answer;
                answered.release();
            },
            Qt::DirectConnection);
    initRequestLock();
    worker.start();
}

QString TimedWorker::ask(QueryRequest *request, double *ms)
{
    QElapsedTimer timer;
    timer.start();
    // One request is out at a time. This relies on a single FindRes for each post, as a spare
    // permit would let a later call return an earlier answer.
    postRequest(request);
    answered.acquire();
    if (ms)
        *ms = timer.nsecsElapsed() / 1e6;
    return lastAnswer;
}

double TimedWorker::time(const std::function<QueryRequest *()> &make, int runs)
{
    return medianMs([&] { ask(make()); }, runs);
}

FlatScripture::FlatScripture(const QString &loadAnswer)
{
    const QStringList lines = loadAnswer.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        // For "[2:255]abc" close is 6, so the text starts 7 past the line start. A line with no
        // bracket gives -1 and counts as text from its first character.
        const qsizetype close = line.indexOf(QLatin1Char(']'));
        Verse verse;
        verse.lineStart = all.size();
        verse.textStart = verse.lineStart + close + 1;
        all += line;
        verse.end = all.size();
        verses.push_back(verse);
    }
}

QString FlatScripture::scan(const QString &keyword) const
{
    QString result;
    const QStringView view(all);
    for (const Verse &verse : verses) {
        // The slice leaves out the key, so its digits do not match, and keeps a match from running
        // into the next verse.
        if (view.mid(verse.textStart, verse.end - verse.textStart).contains(keyword)) {
            result += view.mid(verse.lineStart, verse.end - verse.lineStart);
            result += QLatin1Char('\n');
        }
    }
    return result;
}

QString FlatScripture::concatenate() const
{
    QString result;
    const QStringView view(all);
    for (const Verse &verse : verses) {
        result += view.mid(verse.lineStart, verse.end - verse.lineStart);
        result += QLatin1Char('\n');
    }
    return result;
}

ScriptureFolder::ScriptureFolder(const QString &scripture)
    : previous(QDir::currentPath())
{
    QFile::copy(scripture, dir.filePath(QStringLiteral("Tavrel.xml")));
    const QString translations = QFileInfo(scripture).dir().filePath(QStringLiteral("translations"));
    if (QFileInfo::exists(translations))
        QFile::link(translations, dir.filePath(QStringLiteral("translations")));
    QDir::setCurrent(dir.path());
}

ScriptureFolder::~ScriptureFolder()
{
    // Runs before the members are destroyed, so the process has left the folder by the time
    // QTemporaryDir removes it.
    QDir::setCurrent(previous);
}

// The longest gap, in milliseconds, between two runs of a 0 ms timer while
// change runs from the event loop and the loop then goes on until landed()
// holds and nothing has stalled it for quietMs (at most limitMs in all).
static double longestStall(const std::function<void()> &change,
                          const std::function<bool()> &landed, int quietMs = 300,
                          int limitMs = 8000)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 lastStall = 0;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        // In nanoseconds: a gap over 4 ms starts the quiet period anew. With quietMs at 300, one
        // that ends at 500 ms keeps the loop going until about 800 ms.
        if (now - last > 4000000)
            lastStall = now;
        longest = std::max(longest, now - last);
        last = now;
    });
    ticker.start();
    // Posted rather than called, so that change runs between two ticks and its own time counts as
    // a gap.
    QTimer::singleShot(0, change);
    while (clock.elapsed() < limitMs
           && (!landed() || (clock.nsecsElapsed() - lastStall) / 1000000 < quietMs))
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    return longest / 1e6;
}

// Median of three runs; undo, untimed, puts the view back after each.
double stallMs(const std::function<void()> &change, const std::function<void()> &undo,
               const std::function<bool()> &landed)
{
    std::vector<double> times;
    for (int i = 0; i < 3; ++i) {
        times.push_back(longestStall(change, landed));
        undo();
        runWhile(200);
    }
    return median(times);
}

