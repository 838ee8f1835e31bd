// The scripture file: any bytes loaded by the worker as the reader loads its
// file, then every verse asked for. A load either reports an error or
// accounts for every verse it kept, and the answer shows nothing it did not keep.

#include "tests/fuzz/fuzzinput.h"
#include "worker/tavrelxmlpaser.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <condition_variable>
#include <limits>
#include <mutex>

namespace {

QTemporaryDir *folder = nullptr;

// Asks the worker and waits for its answer, which comes on the worker's thread.
class Asker
{
public:
    explicit Asker(TavrelXMLPaser &worker)
    {
        QObject::connect(&worker, &TavrelXMLPaser::FindRes, &worker,
                         [this](const QString &answer) {
                             std::lock_guard<std::mutex> locker(lock);
                             answers.append(answer);
                             arrived.notify_one();
                         },
                         Qt::DirectConnection);
    }

    QString ask(QueryRequest *request)
    {
        std::unique_lock<std::mutex> locker(lock);
        const qsizetype before = answers.size();
        locker.unlock();
        postRequest(request);
        locker.lock();
        arrived.wait(locker, [&] { return answers.size() > before; });
        return answers.constLast();
    }

private:
    std::mutex lock;
    std::condition_variable arrived;
    QStringList answers;
};

void checkDivisions(const Divisions &divisions)
{
    for (int kind = 0; kind < Divisions::KindCount; ++kind) {
        VerseRef previous;
        for (int number = 1; number <= divisions.count(Divisions::Kind(kind)); ++number) {
            const VerseRef start = divisions.start(Divisions::Kind(kind), number);
            FUZZ_CHECK(start.sura >= 1 && start.sura <= 114 && start.aya >= 1);
            FUZZ_CHECK(number == 1 || Divisions::before(previous, start));
            FUZZ_CHECK(divisions.of(Divisions::Kind(kind), start) == number);
            previous = start;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    folder = new QTemporaryDir;
    initRequestLock();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = folder->filePath(QStringLiteral("Tavrel.xml"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }

    TavrelXMLPaser worker;
    Asker asker(worker);
    worker.start();
    const QString loadAnswer = asker.ask(QueryRequest::loadScripture(path));
    const QString everyVerse = asker.ask(QueryRequest::verseLookup({0, 0}));
    worker.Stop();

    const LoadedScripture load = worker.LastLoad();
    const LoadReport &report = load.report;
    FUZZ_CHECK(report.status == LoadReport::Read || report.status == LoadReport::ReadFailed);
    FUZZ_CHECK(!report.summary().isEmpty());
    if (report.status == LoadReport::ReadFailed)
        FUZZ_CHECK(!report.errorText.isEmpty());

    // Every verse kept is counted, once, in its sura.
    FUZZ_CHECK(report.verses == load.verses.size());
    QSet<int> suras;
    // What "every verse" shows: each sura's verses from 1 up to its count,
    // those the file has (read off the keys: a count may be far past them).
    QList<std::pair<int, int>> listed;
    for (auto verse = load.verses.cbegin(); verse != load.verses.cend(); ++verse) {
        const QString &key = verse.key();
        const qsizetype colon = key.indexOf(QLatin1Char(':'));
        FUZZ_CHECK(key.startsWith(QLatin1Char('[')) && colon > 1 && key.endsWith(QLatin1Char(']')));
        const int sura = key.mid(1, colon - 1).toInt();
        const int aya = key.mid(colon + 1, key.size() - colon - 2).toInt();
        suras.insert(sura);
        // The load's own answer lists it as the file gives it.
        FUZZ_CHECK(loadAnswer.contains(key + verse.value() + QLatin1Char('\n')));
        if (sura >= 1 && sura <= LoadReport::StandardSuras && aya >= 1 && aya <= load.verseCount(sura))
            listed.append({sura, aya});
    }
    FUZZ_CHECK(report.suras == suras.size());
    int originals = 0;
    for (auto original = load.originals.cbegin(); original != load.originals.cend(); ++original)
        originals += load.verses.contains(original.key());
    FUZZ_CHECK(report.originalVerses == originals);
    int previous = std::numeric_limits<int>::min();
    for (const SuraDeviation &deviation : report.deviations) {
        FUZZ_CHECK(deviation.sura > previous && deviation.missing >= 0 && deviation.extra >= 0);
        FUZZ_CHECK(deviation.missing > 0 || deviation.extra > 0);
        previous = deviation.sura;
    }
    if (report.isComplete())
        FUZZ_CHECK(report.verses == LoadReport::StandardVerses
                   && report.suras == LoadReport::StandardSuras);
    checkDivisions(load.divisions());

    std::sort(listed.begin(), listed.end());
    QString expected;
    for (const auto &[sura, aya] : listed) {
        const QString key = TavrelXMLPaser::verseKey({sura, aya});
        expected += key + load.verse(key) + QLatin1Char('\n');
    }
    FUZZ_CHECK(everyVerse == expected);
    return 0;
}
