// The settings file: any bytes as the file the reader finds at its start.
// What is read keeps within its bounds, and what is written reads back the same.

#include "tests/fuzz/fuzzinput.h"
#include "window/readersettings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

QTemporaryDir *configHome = nullptr;
QString settingsFile;

bool isVerseKey(const QString &text)
{
    static const QRegularExpression key(QStringLiteral("^\\[-?[0-9]+:-?[0-9]+\\]$"));
    return key.match(text).hasMatch();
}

bool samePlan(const ReadingPlan &a, const ReadingPlan &b)
{
    return a.kind() == b.kind() && a.days() == b.days() && a.start() == b.start()
            && a.done() == b.done();
}

void checkBounds(const ReaderSettings &settings)
{
    FUZZ_CHECK(settings.fontSize() == ReaderSettings::boundedFontSize(settings.fontSize()));
    FUZZ_CHECK(settings.fontSize() >= ReaderSettings::SmallestFont
               && settings.fontSize() <= ReaderSettings::LargestFont);
    FUZZ_CHECK(settings.printSize() >= ReaderSettings::SmallestPrintFont
               && settings.printSize() <= ReaderSettings::LargestPrintFont);
    FUZZ_CHECK(settings.topVerse().isEmpty() || isVerseKey(settings.topVerse()));
    const QStringList history = settings.history();
    FUZZ_CHECK(history.size() <= ReaderSettings::HistorySize);
    FUZZ_CHECK(history.size() == QSet<QString>(history.cbegin(), history.cend()).size());
    FUZZ_CHECK(!history.contains(QString()));
    const QStringList marks = settings.bookmarks();
    FUZZ_CHECK(marks.size() == QSet<QString>(marks.cbegin(), marks.cend()).size());
    for (const QString &mark : marks)
        FUZZ_CHECK(isVerseKey(mark));
    const ReadingPlan plan = settings.plan();
    if (plan.isSet()) {
        FUZZ_CHECK(plan.days() >= 1 && plan.days() <= ReadingPlan::MostDays);
        FUZZ_CHECK(plan.start().isValid());
        FUZZ_CHECK(plan.done() >= 0 && plan.done() <= plan.days());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The settings live in a folder of this run's own, never the user's.
    configHome = new QTemporaryDir;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome->path()));
    static QCoreApplication app(*argc, *argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Korvessa"));
    QCoreApplication::setApplicationName(QStringLiteral("Ketrova"));
    QDir().mkpath(configHome->path() + QStringLiteral("/Korvessa"));
    settingsFile = configHome->path() + QStringLiteral("/Korvessa/Ketrova.conf");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The toolkit keeps the files it has read and reads one again when its
    // size or time differs: each input is given a time of its own.
    static qint64 run = 0;
    const QString path = settingsFile;
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char *>(data), qint64(size));
        FUZZ_CHECK(file.setFileTime(QDateTime::fromMSecsSinceEpoch(++run * 1000),
                                    QFileDevice::FileModificationTime));
    }

    int font = 0;
    int printSize = 0;
    bool original = false, headings = false, night = false;
    QString top, keyword;
    QStringList history, marks;
    ReadingPlan plan;
    QByteArray geometry, state;
    {
        ReaderSettings settings;
        FUZZ_CHECK(settings.fileName() == path);
        checkBounds(settings);
        font = settings.fontSize();
        printSize = settings.printSize();
        original = settings.originalShown();
        headings = settings.headingsShown();
        night = settings.night();
        top = settings.topVerse();
        keyword = settings.keyword();
        history = settings.history();
        marks = settings.bookmarks();
        plan = settings.plan();
        geometry = settings.geometry();
        state = settings.windowState();
        // Written as read, when the file may be written at all.
        settings.setPlan(plan);
        settings.flush();
        FUZZ_CHECK(settings.writeProblem().isEmpty());
    }
    {
        ReaderSettings again;
        // A file of a later version is neither used nor written.
        if (again.readProblem().isEmpty()) {
            FUZZ_CHECK(again.fontSize() == font && again.printSize() == printSize);
            FUZZ_CHECK(again.originalShown() == original && again.headingsShown() == headings
                       && again.night() == night);
            FUZZ_CHECK(again.topVerse() == top && again.keyword() == keyword);
            FUZZ_CHECK(again.history() == history && again.bookmarks() == marks);
            FUZZ_CHECK(samePlan(again.plan(), plan));
            FUZZ_CHECK(again.geometry() == geometry && again.windowState() == state);
        }
    }
    for (const QString &left : QStringList{path, path + QStringLiteral(".damaged"),
                                           path + QStringLiteral(".lock")})
        QFile::remove(left);
    return 0;
}
