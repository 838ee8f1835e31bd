#ifndef RECITATIONTONES_H
#define RECITATIONTONES_H

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#ifdef Q_OS_WIN
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLibrary>
#include <QThread>
#endif

// A Linux tool the sound tests use (sox, lame, pacat, parec), empty when it
// is not installed. Under Wine the Windows build runs them too: Wine starts
// any Linux program given its path.
inline QString hostTool(const QString &name)
{
    const QString found = QStandardPaths::findExecutable(name);
#ifdef Q_OS_WIN
    const QString installed = QStringLiteral("Z:/usr/bin/") + name;
    if (found.isEmpty() && QFileInfo(installed).isFile())
        return installed;
#endif
    return found;
}

// A path as such a tool reads it: under Wine, the Linux path of a Windows one.
inline QString hostPath(const QString &path)
{
#ifdef Q_OS_WIN
    // Wine's own kernel32 export; the name comes from the process heap.
    using UnixName = char *(*)(const wchar_t *);
    using ProcessHeap = void *(*)();
    using HeapFree = int (*)(void *, unsigned long, void *);
    QLibrary kernel(QStringLiteral("kernel32"));
    const auto unixName = reinterpret_cast<UnixName>(kernel.resolve("wine_get_unix_file_name"));
    const auto processHeap = reinterpret_cast<ProcessHeap>(kernel.resolve("GetProcessHeap"));
    const auto heapFree = reinterpret_cast<HeapFree>(kernel.resolve("HeapFree"));
    if (unixName && processHeap && heapFree) {
        const QString native = QDir::toNativeSeparators(path);
        if (char *name = unixName(reinterpret_cast<const wchar_t *>(native.utf16()))) {
            const QString unixPath = QString::fromUtf8(name);
            heapFree(processHeap(), 0, name);
            return unixPath;
        }
    }
#endif
    return path;
}

#ifdef Q_OS_WIN
// Waits for a file that such a tool leaves, this thread's events going on
// meanwhile (without Qt Test: the benchmarks wait so too).
inline bool fileAppears(const QString &path, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!QFileInfo::exists(path)) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return true;
}
#endif

// Such a tool at work. Wine starts a Linux program but can neither wait for
// it nor stop it, so there it runs under sh, which leaves a file when it
// ends and stops it when a file appears.
class HostProcess
{
public:
    HostProcess() = default;
    HostProcess(const HostProcess &) = delete;
    HostProcess &operator=(const HostProcess &) = delete;
    ~HostProcess() { stop(); }

    // Started, to run until stopped.
    bool start(const QString &tool, const QStringList &arguments)
    {
        const QString program = hostTool(tool);
        if (program.isEmpty())
            return false;
#ifdef Q_OS_WIN
        running = QProcess::startDetached(
                QStringLiteral("Z:/bin/sh"),
                QStringList{QStringLiteral("-c"),
                            QStringLiteral("\"$@\" & p=$!; n=0; while [ ! -e \"$0\" ] && [ $n -lt 2400 ]; do "
                                           "sleep 0.05; n=$((n+1)); done; kill $p; wait $p; : > \"$0.done\""),
                            hostPath(flags.filePath(QStringLiteral("stop"))), hostPath(program)}
                        + arguments);
#else
        process.start(program, arguments);
        running = process.waitForStarted();
#endif
        return running;
    }

    void stop()
    {
        if (!running)
            return;
        running = false;
#ifdef Q_OS_WIN
        QFile(flags.filePath(QStringLiteral("stop"))).open(QIODevice::WriteOnly);
        if (!fileAppears(flags.filePath(QStringLiteral("stop.done")), 10000))
            qWarning("a Linux tool did not stop");
#else
        process.terminate();
        process.waitForFinished();
#endif
    }

    // Run to its end: its exit code, or -1 when it did not run.
    static int run(const QString &tool, const QStringList &arguments)
    {
        const QString program = hostTool(tool);
        if (program.isEmpty())
            return -1;
#ifdef Q_OS_WIN
        QTemporaryDir flags;
        const QString status = flags.filePath(QStringLiteral("status"));
        if (!QProcess::startDetached(
                    QStringLiteral("Z:/bin/sh"),
                    QStringList{QStringLiteral("-c"),
                                QStringLiteral("\"$@\"; echo $? > \"$0.part\"; mv \"$0.part\" \"$0\""),
                                hostPath(status), hostPath(program)}
                            + arguments)
            || !fileAppears(status, 60000))
            return -1;
        QFile file(status);
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : -1;
#else
        return QProcess::execute(program, arguments);
#endif
    }

private:
    bool running = false;
#ifdef Q_OS_WIN
    QTemporaryDir flags;
#else
    QProcess process;
#endif
};

// A recitation for the tests: a tone of that many seconds and hertz, made
// with sox and encoded by lame (64 kbit/s, 44.1 kHz, mono), as the
// collections' files are made; empty when the tools are missing.
inline QString tone(const QString &folder, const QString &name, double seconds, int hertz)
{
    const QString wav = folder + QLatin1Char('/') + name + QStringLiteral(".wav");
    const QString mp3 = folder + QLatin1Char('/') + name;
    if (HostProcess::run(QStringLiteral("sox"),
                         {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
                          QStringLiteral("-c"), QStringLiteral("1"), hostPath(wav),
                          QStringLiteral("synth"), QString::number(seconds), QStringLiteral("sine"),
                          QString::number(hertz), QStringLiteral("vol"), QStringLiteral("0.5")})
                != 0
        || HostProcess::run(QStringLiteral("lame"), {QStringLiteral("--quiet"), QStringLiteral("-b"),
                                                     QStringLiteral("64"), hostPath(wav), hostPath(mp3)})
                != 0)
        return QString();
    return mp3;
}

#endif // RECITATIONTONES_H
