#ifndef RECITATIONTONES_H
#define RECITATIONTONES_H

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#ifdef Q_OS_WIN
#include <QLibrary>
#endif

// A Linux tool the sound tests use (sox, lame, pacat, parec), empty when it
// is not installed. Under Wine the Windows build starts them too, as Wine
// starts any Linux program given its path.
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

// A recitation for the tests: a tone of that many seconds and hertz, made
// with sox and encoded by lame (64 kbit/s, 44.1 kHz, mono), as the
// collections' files are made; empty when the tools are missing.
inline QString tone(const QString &folder, const QString &name, double seconds, int hertz)
{
    const QString sox = hostTool(QStringLiteral("sox"));
    const QString lame = hostTool(QStringLiteral("lame"));
    if (sox.isEmpty() || lame.isEmpty())
        return QString();
    const QString wav = folder + QLatin1Char('/') + name + QStringLiteral(".wav");
    const QString mp3 = folder + QLatin1Char('/') + name;
    if (QProcess::execute(sox, {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
                                QStringLiteral("-c"), QStringLiteral("1"), hostPath(wav),
                                QStringLiteral("synth"), QString::number(seconds),
                                QStringLiteral("sine"), QString::number(hertz),
                                QStringLiteral("vol"), QStringLiteral("0.5")})
                != 0
        || QProcess::execute(lame, {QStringLiteral("--quiet"), QStringLiteral("-b"),
                                    QStringLiteral("64"), hostPath(wav), hostPath(mp3)})
                != 0)
        return QString();
    return mp3;
}

#endif // RECITATIONTONES_H
