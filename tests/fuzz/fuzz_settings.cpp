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

#include <tuple>

namespace {

QTemporaryDir *configHome = nullptr;
QString settingsFile;

bool isVerseKey(const QString &text)
{
    static const QRegularExpression key(QStringLiteral("^\\[-?[0-9]+:-?[0-9]+\\]$"));
    return key.match(text).hasMatch();
}

// Every value the settings hold, to compare one reading with another.
auto everything(const ReaderSettings &settings)
{
    const ReadingPlan plan = settings.plan();
    return std::make_tuple(settings.fontSize(), settings.printSize(), settings.originalShown(),
                           settings.headingsShown(), settings.night(), settings.topVerse(),
                           settings.keyword(), settings.history(), settings.bookmarks(),
                           int(plan.kind()), plan.days(), plan.start(), plan.done(),
                           settings.geometry(), settings.windowState());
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

    const auto read = [&] {
        ReaderSettings settings;
        FUZZ_CHECK(settings.fileName() == path);
        checkBounds(settings);
        const auto values = everything(settings);
        // Written as read, when the file may be written at all.
        settings.setPlan(settings.plan());
        settings.flush();
        FUZZ_CHECK(settings.writeProblem().isEmpty());
        return values;
    }();
    {
        ReaderSettings again;
        // A file of a later version is neither used nor written.
        if (again.readProblem().isEmpty())
            FUZZ_CHECK(everything(again) == read);
    }
    for (const QString &left : QStringList{path, path + QStringLiteral(".damaged"),
                                           path + QStringLiteral(".lock")})
        QFile::remove(left);
    return 0;
}
