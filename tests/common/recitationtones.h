#ifndef RECITATIONTONES_H
#define RECITATIONTONES_H

#include <QProcess>
#include <QStandardPaths>
#include <QString>

// A recitation for the tests: a tone of that many seconds and hertz, made
// with sox and encoded by lame (64 kbit/s, 44.1 kHz, mono), as the
// collections' files are made; empty when the tools are missing.
inline QString tone(const QString &folder, const QString &name, double seconds, int hertz)
{
    const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
    const QString lame = QStandardPaths::findExecutable(QStringLiteral("lame"));
    if (sox.isEmpty() || lame.isEmpty())
        return QString();
    const QString wav = folder + QLatin1Char('/') + name + QStringLiteral(".wav");
    const QString mp3 = folder + QLatin1Char('/') + name;
    if (QProcess::execute(sox, {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
                                QStringLiteral("-c"), QStringLiteral("1"), wav,
                                QStringLiteral("synth"), QString::number(seconds),
                                QStringLiteral("sine"), QString::number(hertz),
                                QStringLiteral("vol"), QStringLiteral("0.5")})
                != 0
        || QProcess::execute(lame, {QStringLiteral("--quiet"), QStringLiteral("-b"),
                                    QStringLiteral("64"), wav, mp3})
                != 0)
        return QString();
    return mp3;
}

#endif // RECITATIONTONES_H
