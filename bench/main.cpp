// Prints how long the reader's work takes next to a baseline measured in the
// same run, with the ratio. Absolute times drift on a shared machine; ratios
// measured side by side do not drift much.
//
//   ketrova-bench SCRIPTURE.xml [KETROVA-QUERY]
//   ketrova-bench --busy-disk SCRIPTURE.xml   the stall rows alone, while another
//                                             thread keeps the settings' disk busy
//   ketrova-bench --translations SCRIPTURE.xml  the translations' rows alone
//   ketrova-bench --many-translations SCRIPTURE.xml  the stalls with 0, 2 and
//                                             every translation alone

#include "benchcommon.h"

#include "window/readersettings.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <thread>

#include <unistd.h>

namespace {

// The offscreen platform says, for every window, that it does not support
// some window-manager requests; harmless here, and noise in the table.
void quietMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    QTextStream(stderr) << qFormatLogMessage(type, context, message) << Qt::endl;
}

// What another program does to the disk the settings are on: 200 MB
// written and synced, again and again, until told to stop.
class BusyDisk
{
public:
    explicit BusyDisk(const QString &folder)
        : writer([this, folder] {
            const QByteArray block(1 << 20, 'x');
            while (!stop) {
                QFile file(folder + QStringLiteral("/busy"));
                if (!file.open(QIODevice::WriteOnly))
                    return;
                for (int i = 0; i < 200 && !stop; ++i)
                    file.write(block);
                file.flush();
                ::fsync(file.handle());
            }
        })
    { }
    ~BusyDisk()
    {
        stop = true;
        writer.join();
    }

private:
    std::atomic_bool stop{false};
    std::thread writer;
};

// The worker's answer to the load of the scripture, which the windows show.
QString loadAnswerOf(const QString &scripture)
{
    TimedWorker worker;
    return worker.ask(QueryRequest::loadScripture(scripture));
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietMessages);
    QApplication app(argc, argv);
    // The reader's windows measured here start as on a first start and
    // leave the user's own settings alone.
    QCoreApplication::setOrganizationName(QStringLiteral("Korvessa"));
    QCoreApplication::setApplicationName(QStringLiteral("Ketrova"));
    QTemporaryDir settings;
    QSettings::setPath(ReaderSettings::Format, QSettings::UserScope, settings.path());
    if (argc == 3 && qstrcmp(argv[1], "--idle-probe") == 0)
        return idleProbe(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--start-up") == 0) {
        benchStartUp(QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath());
        return 0;
    }
    if (argc == 3 && qstrcmp(argv[1], "--busy-disk") == 0) {
        const QString scripture = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
        out() << "\n## Busy disk\n\nThe stall rows again, while another thread writes 200 MB "
                 "and syncs it, over and over, on the disk the settings are written to."
              << Qt::endl;
        const QString loadAnswer = loadAnswerOf(scripture);
        const BusyDisk busy(settings.path());
        benchStalls(scripture, loadAnswer);
        return 0;
    }
    if (argc == 3 && qstrcmp(argv[1], "--many-translations") == 0) {
        const QString scripture = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
        const QString loadAnswer = loadAnswerOf(scripture);
        benchManyTranslationStalls(scripture, loadAnswer);
        return 0;
    }
#ifdef KETROVA_RECITATION
    if (argc == 3 && qstrcmp(argv[1], "--recitation") == 0) {
        benchRecitation(QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath());
        return 0;
    }
#endif
    if (argc == 3 && qstrcmp(argv[1], "--translations") == 0) {
        const QString scripture = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
        const QString loadAnswer = loadAnswerOf(scripture);
        benchTranslations(scripture, loadAnswer);
        return 0;
    }
    if (argc < 2) {
        QTextStream(stderr) << "usage: ketrova-bench SCRIPTURE.xml [KETROVA-QUERY]" << Qt::endl;
        return 2;
    }
    const QString scripture = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString queryTool
            = argc > 2 ? QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath() : QString();

    out() << "Ketrova benchmark: " << QSysInfo::prettyProductName() << ", "
          << QThread::idealThreadCount() << " cores, Qt " << qVersion() << "; median of 5 runs"
          << Qt::endl;
    const QString loadAnswer = benchWorker(scripture);
    benchResultView(scripture, loadAnswer);
    benchStalls(scripture, loadAnswer);
    benchFinding(scripture, loadAnswer);
    benchTranslations(scripture, loadAnswer);
    benchStartUp(scripture);
    benchScale(scripture);
    if (!queryTool.isEmpty())
        benchWholeProcess(scripture, queryTool);
    return 0;
}
