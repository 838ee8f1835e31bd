// Start-up until the scripture shows, and what the reader costs while idle.

#include "benchcommon.h"

#include "docview/mymdi.h"
#include "window/ketrova.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextEdit>

#include <time.h>

namespace {

// Counts the CPU time of all threads of the process, so a worker's share is included and time
// spent waiting is not. 2 s and 500000000 ns give 2.5.
double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// Returns only when the scripture is in the view and painted. More than 6000 blocks means that the
// verses, over 6200 of them, have arrived and not just a first message; the repaint is done at
// once so that it falls within the caller's timing.
void showScripture(Ketrova &window)
{
    window.show();
    auto *view = window.findChild<MyMdi *>(QStringLiteral("resultView"));
    waitFor([&] { return view->document()->blockCount() > 6000; });
    view->viewport()->repaint();
}

} // namespace

// Prints: resident MiB before the window, resident MiB with the scripture
// shown, CPU seconds in the 2 s after that, CPU seconds in the next 2 s,
// resident MiB with the original shown too.
int idleProbe(const QString &scripture)
{
    QTemporaryDir dir;
    // Copied before the current folder changes, so that a relative path still leads to the source.
    QFile::copy(scripture, dir.filePath(QStringLiteral("Tavrel.xml")));
    QDir::setCurrent(dir.path());
    const double before = residentMiB();
    Ketrova window;
    showScripture(window);
    const double loaded = residentMiB();
    const double cpu = processCpuSeconds();
    runWhile(2000);
    const double idle = processCpuSeconds() - cpu;
    runWhile(2000);
    // The CPU clock runs on, so the start and the first interval are both taken off: readings of
    // 1.00, 1.25 and 1.30 give 0.25 and then 0.05.
    const double later = processCpuSeconds() - cpu - idle;
    window.findChild<QAction *>(QStringLiteral("arabicAction"))->trigger();
    runWhile(500);
    const double withOriginal = residentMiB();
    // benchStartUp splits this line at the spaces and picks the figures by position, so their
    // order and number must stay in step with it.
    out() << QString::number(before, 'f', 1) << ' ' << QString::number(loaded, 'f', 1) << ' '
          << QString::number(idle, 'f', 2) << ' ' << QString::number(later, 'f', 2) << ' '
          << QString::number(withOriginal, 'f', 1) << Qt::endl;
    return 0;
}

void benchStartUp(const QString &scripture)
{
    header(QStringLiteral("Start-up and idle"));
    QTemporaryDir dir;
    QFile::copy(scripture, dir.filePath(QStringLiteral("Tavrel.xml")));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // The floor for the row: a window with an empty editor, shown and its events handled once. The
    // window owns the editor and deletes it after each run.
    const double bare = medianMs([] {
        QMainWindow window;
        window.setCentralWidget(new QTextEdit);
        window.show();
        QCoreApplication::processEvents();
    });
    const double startUp = medianMs([&] {
        Ketrova window;
        showScripture(window);
    });
    row(QStringLiteral("window until the scripture shows"), startUp,
        QStringLiteral("bare QMainWindow + QTextEdit"), bare);

    // Memory and idle time are measured in a fresh process holding one window.
    QProcess probe;
    probe.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--idle-probe"), scripture});
    probe.waitForFinished(-1);
    // value() gives an empty text for a position that is not there, so a probe that printed
    // nothing leaves gaps in the sentence instead of reading past the list.
    const QList<QByteArray> figures = probe.readAllStandardOutput().trimmed().split(' ');
    out() << "\nIdle: " << figures.value(2) << " s of CPU in the 2 s after the scripture showed, "
          << figures.value(3) << " s in the 2 s after that.\nMemory: " << figures.value(1)
          << " MiB resident with the scripture shown, of which " << figures.value(0)
          << " MiB before the window was made (Qt itself); " << figures.value(4)
          << " MiB with the original shown too." << Qt::endl;
    // Done before dir goes out of scope and deletes the folder the process stands in.
    QDir::setCurrent(previous);
}
