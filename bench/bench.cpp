// Prints how long the reader's work takes next to a baseline measured in the
// same run, with the ratio. Absolute times drift on a shared machine; ratios
// measured side by side do not drift much.
//
//   ketrova-bench SCRIPTURE.xml [KETROVA-QUERY]

#include "docview/mymdi.h"
#include "window/ketrova.h"
#include "worker/tavrelxmlpaser.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSemaphore>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <functional>
#include <vector>

#include <time.h>

namespace {

// Shared by the tables and the idle probe. Rows end in Qt::endl, which flushes, so they show up as
// they are measured.
QTextStream out(stdout);

// Median wall time of a few runs, in milliseconds.
double medianMs(const std::function<void()> &work, int runs = 5)
{
    // Sorting and taking the middle keeps one slow run from moving the result. With an even count
    // it is the upper of the two middle values: of four times, the third. runs must be at least 1,
    // or there is no element to return.
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The last column is ms over baseMs: 30 ms against a baseline of 10 ms prints 3.00, and below 1
// means faster than the baseline.
void row(const QString &what, double ms, const QString &baseline, double baseMs)
{
    out << QStringLiteral("| %1 | %2 ms | %3 | %4 ms | %5 |")
                    .arg(what)
                    .arg(ms, 0, 'f', 2)
                    .arg(baseline)
                    .arg(baseMs, 0, 'f', 2)
                    .arg(ms / baseMs, 0, 'f', 2)
        << Qt::endl;
}

void header(const QString &title)
{
    out << "\n### " << title << "\n\n"
        << "| measured | time | baseline | time | ratio |\n|---|---:|---|---:|---:|" << Qt::endl;
}

// A started worker whose answers are timed on its own thread, from the post
// of a request to the emission of its FindRes.
class TimedWorker
{
public:
    TimedWorker()
    {
        // The direct connection runs the lambda in the emitting thread, so it needs no event loop
        // while ask blocks. The answer is stored before the semaphore is released, which is what
        // lets ask read lastAnswer without a lock. Connecting before start means no answer can go
        // out unheard.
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

    // Posts one request and blocks until its answer is in. This counts on one FindRes for each
    // request: an extra one would leave a permit behind, and the next ask would return too early
    // with an old answer. It is meant for one caller at a time, as lastAnswer holds a single
    // result.
    QString ask(QueryRequest *request, double *ms = nullptr)
    {
        QElapsedTimer timer;
        timer.start();
        postRequest(request);
        answered.acquire();
        if (ms)
            *ms = timer.nsecsElapsed() / 1e6;
        return lastAnswer;
    }

    double time(const std::function<QueryRequest *()> &make, int runs = 5)
    {
        // make is called again for every run, so no request is posted twice; building it is part
        // of the time.
        return medianMs([&] { ask(make()); }, runs);
    }

    TavrelXMLPaser worker;
    QString lastAnswer;
    QSemaphore answered;
};

// Every verse text in one contiguous string, with the lines built from it.
struct FlatScripture
{
    // Splits the answer into lines and records where each lies in all. For a first line "[1:1]abc"
    // the bracket is at 4, so lineStart is 0, textStart 5 and end 8. A line without a bracket
    // gives -1, which makes the whole line text. Offsets are kept rather than views because all
    // may move in memory as it grows.
    explicit FlatScripture(const QString &loadAnswer)
    {
        const QStringList lines = loadAnswer.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            Verse verse;
            verse.lineStart = all.size();
            verse.textStart = verse.lineStart + close + 1;
            all += line;
            verse.end = all.size();
            verses.push_back(verse);
        }
    }

    // Looks for the keyword in the text after the bracket but returns whole lines, since main
    // compares the result with the worker's answer character for character. An empty keyword is
    // contained in every text and so returns every line.
    QString scan(const QString &keyword) const
    {
        QString result;
        const QStringView view(all);
        for (const Verse &verse : verses) {
            if (view.mid(verse.textStart, verse.end - verse.textStart).contains(keyword)) {
                result += view.mid(verse.lineStart, verse.end - verse.lineStart);
                result += QLatin1Char('\n');
            }
        }
        return result;
    }

    // Builds the same lines as scan with an empty keyword but without searching: the bare cost of
    // putting the answer together.
    QString concatenate() const
    {
        QString result;
        const QStringView view(all);
        for (const Verse &verse : verses) {
            result += view.mid(verse.lineStart, verse.end - verse.lineStart);
            result += QLatin1Char('\n');
        }
        return result;
    }

    struct Verse
    {
        qsizetype lineStart;
        qsizetype textStart;
        qsizetype end;
    };
    QString all;
    std::vector<Verse> verses;
};

double bareXmlPass(const QString &path)
{
    // Opening the file is part of each run, and the tokens are thrown away, so this is the cost of
    // XML parsing alone. atEnd also turns true on a parse error, which ends the loop on a broken
    // file.
    return medianMs([&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QXmlStreamReader reader(&file);
        while (!reader.atEnd())
            reader.readNext();
    });
}

// The scripture with every sura's ayas repeated `times` times, numbered on.
QString writeScaled(const QString &source, int times, const QTemporaryDir &dir)
{
    QFile in(source);
    in.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&in);
    QList<QStringList> suras;
    // Collects the verse texts by sura. last needs an entry, so a qurantext has to come after the
    // start of a sura.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"sura")
            suras.append(QStringList());
        else if (reader.isStartElement() && reader.name() == u"qurantext")
            suras.last().append(reader.readElementText());
    }
    const QString path = dir.filePath(QStringLiteral("scaled-%1.xml").arg(times));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&file);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quran"));
    for (int s = 0; s < suras.size(); ++s) {
        xml.writeStartElement(QStringLiteral("sura"));
        // Suras are numbered by their place in the source; its own ids are not read.
        xml.writeAttribute(QStringLiteral("id"), QString::number(s + 1));
        // Counts on through the copies, so ids stay unique within a sura: 7 verses written 4 times
        // get 1 to 28.
        int aya = 0;
        for (int copy = 0; copy < times; ++copy) {
            for (const QString &text : std::as_const(suras[s])) {
                xml.writeStartElement(QStringLiteral("aya"));
                xml.writeAttribute(QStringLiteral("id"), QString::number(++aya));
                xml.writeTextElement(QStringLiteral("qurantext"), text);
                xml.writeEndElement();
            }
        }
        xml.writeEndElement();
    }
    // Closes the quran element, which is still open. The QFile then closes as the function
    // returns, so the caller finds the file complete. The file lives as long as dir, which belongs
    // to the caller.
    xml.writeEndDocument();
    return path;
}

// Resident memory of this process now, in MiB.
double residentMiB()
{
    // Linux keeps this file; where it cannot be opened the result is 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // The value is in kB: "VmRSS: 204800 kB" is trimmed, split at the space and divided by
        // 1024 to give 200.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

double processCpuSeconds()
{
    // Adds up the CPU time of all threads, so it can grow faster than the clock on the wall. The
    // callers use differences between two readings.
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

void waitFor(const std::function<bool()> &done)
{
    // Polls while handling events, so that the window can make progress. There is no time limit:
    // done has to come true through the events handled here or work on another thread.
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void runWhile(int ms)
{
    // A real event loop sleeps when nothing is due, unlike the polling in waitFor. That matters
    // for the idle figures, which would otherwise count the waiting itself as CPU time.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Shows text in a fresh, visible view and paints it once.
template<typename View>
double timeDisplay(const QFont &font, const std::function<void(View *)> &show)
{
    return medianMs([&] {
        // A new view for every run, so no text or layout is carried over from the one before.
        View view;
        view.setFont(font);
        view.resize(600, 460);
        view.show();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        show(&view);
        // repaint draws at once instead of leaving the painting to a later event. It goes to the
        // viewport because that is where a scroll area draws its contents.
        view.viewport()->repaint();
        QCoreApplication::processEvents();
    });
}

} // namespace

// Prints: resident MiB before the window, resident MiB with the scripture
// shown, CPU seconds in the 2 s after that, CPU seconds in the next 2 s.
int idleProbe(const QString &scripture)
{
    QTemporaryDir dir;
    // The copy and the change of directory come before the window is made, so that it starts with
    // Tavrel.xml in its current directory.
    QFile::copy(scripture, dir.filePath(QStringLiteral("Tavrel.xml")));
    QDir::setCurrent(dir.path());
    const double before = residentMiB();
    Ketrova window;
    window.show();
    auto *view = window.findChild<MyMdi *>(QStringLiteral("resultView"));
    // Needs a full scripture: with 6000 blocks or fewer this wait would not end.
    waitFor([&] { return view->document()->blockCount() > 6000; });
    view->viewport()->repaint();
    const double loaded = residentMiB();
    const double cpu = processCpuSeconds();
    runWhile(2000);
    const double idle = processCpuSeconds() - cpu;
    runWhile(2000);
    // The reading covers both spans since cpu, so the first is taken off: 0.50 s in total with
    // 0.40 s idle leaves 0.10 s.
    const double later = processCpuSeconds() - cpu - idle;
    // Four figures with single spaces between them. main splits this line and picks them by place,
    // so the order here and the indexes there have to change together.
    out << QString::number(before, 'f', 1) << ' ' << QString::number(loaded, 'f', 1) << ' '
        << QString::number(idle, 'f', 2) << ' ' << QString::number(later, 'f', 2) << Qt::endl;
    return 0;
}

int main(int argc, char *argv[])
{
    // Has to be set before QApplication is made, since that is when the platform plugin is chosen.
    // Offscreen drawing needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Handled before anything is printed, because the parent process reads the probe's whole
    // output as figures.
    if (argc == 3 && qstrcmp(argv[1], "--idle-probe") == 0)
        return idleProbe(QString::fromLocal8Bit(argv[2]));
    if (argc < 2) {
        QTextStream(stderr) << "usage: ketrova-bench SCRIPTURE.xml [KETROVA-QUERY]" << Qt::endl;
        return 2;
    }
    // Made absolute at once: the sections below change the current directory, after which a
    // relative path would point elsewhere.
    const QString scripture = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString queryTool
            = argc > 2 ? QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath() : QString();

    out << "Ketrova benchmark: " << QSysInfo::prettyProductName() << ", "
        << QThread::idealThreadCount() << " cores, Qt " << qVersion() << "; median of 5 runs"
        << Qt::endl;

    QString loadAnswer;
    {
        header(QStringLiteral("Worker"));
        // A new worker for each run, so every load starts from nothing; making and destroying the
        // worker is part of the time. loadAnswer keeps the last run's answer, which the search
        // check and the view section use later.
        double loadMs = medianMs([&] {
            TimedWorker fresh;
            loadAnswer = fresh.ask(QueryRequest::loadScripture(scripture));
        });
        row(QStringLiteral("load the scripture (%1 verses)")
                    .arg(loadAnswer.count(QLatin1Char('\n'))),
            loadMs, QStringLiteral("bare QXmlStreamReader pass"), bareXmlPass(scripture));

        // One worker loaded ahead of the searches, so that loading stays out of their times.
        TimedWorker worker;
        worker.ask(QueryRequest::loadScripture(scripture));
        const FlatScripture flat(loadAnswer);
        const QList<QPair<QString, QString>> keywords = {
                {QStringLiteral("common word \"安拉\""), QStringLiteral("安拉")},
                {QStringLiteral("rare word \"库尔西\""), QStringLiteral("库尔西")},
                {QStringLiteral("word found nowhere"), QStringLiteral("没有这个词语")},
                {QStringLiteral("empty keyword"), QString()},
        };
        for (const auto &keyword : keywords) {
            // Asked once outside the timing, to check the worker against the plain scan and to
            // count the verses for the label. A difference is printed and the benchmark goes on.
            const QString answer = worker.ask(QueryRequest::keywordSearch(keyword.second));
            if (answer != flat.scan(keyword.second))
                out << "!! search answer differs from the scan for " << keyword.first << Qt::endl;
            row(QStringLiteral("search, %1: %2 verses")
                        .arg(keyword.first)
                        .arg(answer.count(QLatin1Char('\n'))),
                worker.time([&] { return QueryRequest::keywordSearch(keyword.second); }),
                QStringLiteral("linear scan of one array"),
                medianMs([&] { flat.scan(keyword.second); }));
        }
        row(QStringLiteral("every sura (0, 0)"), worker.time([] {
            return QueryRequest::verseLookup({0, 0});
        }),
            QStringLiteral("concatenating the same lines"), medianMs([&] { flat.concatenate(); }));
    }

    {
        header(QStringLiteral("Result view"));
        const QString allah = FlatScripture(loadAnswer).scan(QStringLiteral("安拉"));
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        Ketrova window;
        window.show();
        auto *view = window.findChild<MyMdi *>(QStringLiteral("resultView"));
        // Waits for the window's first text, so that it does not arrive in the middle of the runs
        // below.
        waitFor([&] { return !view->document()->isEmpty(); });
        const auto throughUpdateRes = [&](const QString &text) {
            return medianMs([&] {
                // Emptied before each run, so that every run fills an empty view and text does not
                // pile up.
                view->clear();
                QCoreApplication::processEvents();
                QElapsedTimer timer;
                timer.start();
                // Called by name through the meta-object system, so renaming UpdateRes compiles
                // here but the call then fails at run time. Window and caller share a thread, so
                // the call is direct and the text is handed over before the repaint.
                QMetaObject::invokeMethod(&window, "UpdateRes", Q_ARG(QString, text));
                view->viewport()->repaint();
                QCoreApplication::processEvents();
            });
        };
        for (const auto &answer : {qMakePair(QStringLiteral("full scripture"), loadAnswer),
                                   qMakePair(QStringLiteral("\"安拉\" answer"), allah)}) {
            // Measured once per answer and used as the baseline of both rows below, in the same
            // font as the real view.
            const double floor = timeDisplay<QPlainTextEdit>(
                    view->font(), [&](QPlainTextEdit *v) { v->appendPlainText(answer.second); });
            row(QStringLiteral("UpdateRes, %1").arg(answer.first), throughUpdateRes(answer.second),
                QStringLiteral("QPlainTextEdit::appendPlainText"), floor);
            row(QStringLiteral("naive QTextEdit::append, %1").arg(answer.first),
                timeDisplay<QTextEdit>(view->font(),
                                       [&](QTextEdit *v) { v->append(answer.second); }),
                QStringLiteral("QPlainTextEdit::appendPlainText"), floor);
        }
        // Leaves the temporary directory before dir goes out of scope and removes it.
        QDir::setCurrent(QCoreApplication::applicationDirPath());
    }

    {
        header(QStringLiteral("Start-up and idle"));
        QTemporaryDir dir;
        QFile::copy(scripture, dir.filePath(QStringLiteral("Tavrel.xml")));
        QDir::setCurrent(dir.path());
        const double bare = medianMs([] {
            QMainWindow window;
            // The window owns its central widget, so the QTextEdit is deleted with it at the end
            // of each run.
            window.setCentralWidget(new QTextEdit);
            window.show();
            QCoreApplication::processEvents();
        });
        const auto showScripture = [](Ketrova &window) {
            window.show();
            auto *view = window.findChild<MyMdi *>(QStringLiteral("resultView"));
            waitFor([&] { return view->document()->blockCount() > 6000; });
            view->viewport()->repaint();
        };
        // The window is built inside the timed work, so the figure runs from its construction to
        // the first painting of the text, and takes in its destruction too.
        const double startUp = medianMs([&] {
            Ketrova window;
            showScripture(window);
        });
        row(QStringLiteral("window until the scripture shows"), startUp,
            QStringLiteral("bare QMainWindow + QTextEdit"), bare);

        // Memory and idle time are measured in a fresh process holding one window.
        QProcess probe;
        // Starts this same program in probe mode. The windows made above have already raised this
        // process's memory, which would blur the figures.
        probe.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--idle-probe"), scripture});
        probe.waitForFinished(-1);
        // value gives an empty entry for a missing index, so a probe that fails leaves blanks in
        // the text instead of a crash.
        const QList<QByteArray> figures = probe.readAllStandardOutput().trimmed().split(' ');
        out << "\nIdle: " << figures.value(2) << " s of CPU in the 2 s after the scripture showed "
            << "(the view lays out the rest of the text in idle steps), " << figures.value(3)
            << " s in the 2 s after that.\nMemory: " << figures.value(1)
            << " MiB resident with the scripture shown, of which " << figures.value(0)
            << " MiB before the window was made (Qt itself)." << Qt::endl;
        QDir::setCurrent(QCoreApplication::applicationDirPath());
    }

    {
        out << "\n### Scale\n\n| size | verses | load | per verse | search \"安拉\" | per verse "
               "|\n|---|---:|---:|---:|---:|---:|"
            << Qt::endl;
        QTemporaryDir dir;
        // If the time per verse stays level from 1 to 16 times the size, the cost grows in step
        // with the number of verses. Size 1 is rewritten as well, so the three files differ in
        // length but not in layout.
        for (int times : {1, 4, 16}) {
            const QString path = writeScaled(scripture, times, dir);
            int verses = 0;
            const double load = medianMs(
                    [&] {
                        TimedWorker fresh;
                        // Set inside the timed work and needed afterwards as the divisor for the
                        // two columns per verse.
                        verses = fresh.ask(QueryRequest::loadScripture(path))
                                         .count(QLatin1Char('\n'));
                    },
                    3);
            TimedWorker worker;
            worker.ask(QueryRequest::loadScripture(path));
            const double search = worker.time(
                    [] { return QueryRequest::keywordSearch(QStringLiteral("安拉")); }, 3);
            // Milliseconds times 1000 over verses gives microseconds each: 50 ms for 5000 verses
            // is 10 µs.
            out << QStringLiteral("| %1× | %2 | %3 ms | %4 µs | %5 ms | %6 µs |")
                            .arg(times)
                            .arg(verses)
                            .arg(load, 0, 'f', 1)
                            .arg(load * 1000 / verses, 0, 'f', 2)
                            .arg(search, 0, 'f', 1)
                            .arg(search * 1000 / verses, 0, 'f', 2)
                << Qt::endl;
        }
    }

    // Runs when a query program was given as the second argument.
    if (!queryTool.isEmpty()) {
        header(QStringLiteral("Whole process"));
        const auto runProcess = [](const QString &program, const QStringList &arguments) {
            return medianMs([&] {
                QProcess process;
                process.start(program, arguments);
                // -1 lifts the usual limit of 30 s. QProcess gathers the output while it waits, so
                // a long answer cannot fill the pipe and stall the program. The time covers
                // starting, reading the file and exiting.
                process.waitForFinished(-1);
                process.readAllStandardOutput();
            });
        };
        // Both programs start cold and read the same file for the same word, so the ratio compares
        // whole runs.
        row(QStringLiteral("ketrova-query --keyword 安拉"),
            runProcess(queryTool,
                       {QStringLiteral("--file"), scripture, QStringLiteral("--keyword"),
                        QStringLiteral("安拉")}),
            QStringLiteral("grep -F 安拉 Tavrel.xml"),
            runProcess(QStringLiteral("grep"),
                       {QStringLiteral("-F"), QStringLiteral("安拉"), scripture}));
    }
    return 0;
}
