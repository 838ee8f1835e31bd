#ifndef THREADSTAT_H
#define THREADSTAT_H

#include <QFile>
#include <QList>

// Linux only: it reads /proc.
#ifdef Q_OS_LINUX

#include <sys/syscall.h>
#include <unistd.h>

// A thread's scheduler state ('R' running, 'S' sleeping, ...) and the clock
// ticks of CPU time it has used, from /proc.
struct ThreadStat
{
    char state = '?';
    qint64 cpuTicks = -1;
};

inline ThreadStat threadStat(qint64 tid)
{
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // Fields after the parenthesised name: state is field 3, utime 14, stime 15.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const QByteArray state = fields.value(0);
    return {state.isEmpty() ? '?' : state.at(0),
            fields.value(11).toLongLong() + fields.value(12).toLongLong()};
}

// The kernel's id of the calling thread, to look it up with threadStat().
inline qint64 currentThreadId()
{
    return qint64(syscall(SYS_gettid));
}

#endif // Q_OS_LINUX

#endif // THREADSTAT_H
