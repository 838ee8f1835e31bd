// The query tool as a whole process, against grep over the same file.

#include "benchcommon.h"

#include <QProcess>
#include <QStringList>

// Times a complete run of the query tool for one keyword beside grep looking for the same word in
// the same file. Each run covers starting the process, waiting for its end and collecting its
// output, so start-up and reading the file count on both sides.
void benchWholeProcess(const QString &scripture, const QString &queryTool)
{
    header(QStringLiteral("Whole process"));
    const auto runProcess = [](const QString &program, const QStringList &arguments) {
        return medianMs([&] {
            QProcess process;
            process.start(program, arguments);
            // -1 sets no time limit; the default would give up on a run after 30 s.
            process.waitForFinished(-1);
            process.readAllStandardOutput();
        });
    };
    row(QStringLiteral("ketrova-query --keyword 安拉"),
        runProcess(queryTool,
                   {QStringLiteral("--file"), scripture, QStringLiteral("--keyword"),
                    QStringLiteral("安拉")}),
        QStringLiteral("grep -F 安拉 Tavrel.xml"),
        runProcess(QStringLiteral("grep"),
                   {QStringLiteral("-F"), QStringLiteral("安拉"), scripture}));
}
