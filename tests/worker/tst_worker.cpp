/*
 * Drives the worker thread through its request queue and compares what comes back, mostly as whole
 * strings. A test posts requests, a load before the queries that depend on it, and the harness
 * gathers one answer for each in the same order. The queue is shared by the whole process, so only
 * one worker may run at a time, and requests left behind would reach the next one. Other tests
 * need no thread: they call the code that splits answers into verses, adds originals and matches
 * Arabic keywords. Fixtures are small files in dataDir, XML written on the spot, or large
 * generated scriptures where timing matters.
 */
#include "worker/arabickeyword.h"
#include "worker/resultlines.h"
#include "worker/tavrelxmlpaser.h"

#include "../common/generatedscripture.h"
#include "../common/sourceverses.h"
#include "../common/threadstat.h"
#include "../common/workerharness.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// "load:FILE", "key:TEXT" or "verse:SURA:AYA"
QueryRequest *parseRequest(const QString &spec, const QString &dir)
{
    // Only the first colon parts kind from rest, so "key:2:1-3" keeps "2:1-3" as its keyword and
    // "key:" gives an empty one. Whatever is neither load nor key is read as a look-up, and
    // toInt() turns a missing or unreadable number into 0.
    const QString kind = spec.section(QLatin1Char(':'), 0, 0);
    const QString rest = spec.section(QLatin1Char(':'), 1);
    if (kind == QLatin1String("load"))
        return QueryRequest::loadScripture(QDir(dir).filePath(rest));
    if (kind == QLatin1String("key"))
        return QueryRequest::keywordSearch(rest);
    return QueryRequest::verseLookup({rest.section(QLatin1Char(':'), 0, 0).toInt(),
                                      rest.section(QLatin1Char(':'), 1, 1).toInt()});
}

QList<QueryRequest *> parseRequests(const QStringList &specs, const QString &dir)
{
    // The requests are made on the heap and meant to be posted; whoever takes one from the queue
    // has to delete it.
    QList<QueryRequest *> requests;
    for (const QString &spec : specs)
        requests.append(parseRequest(spec, dir));
    return requests;
}

// A generated scripture of suras x ayas verses in dir.
QString writeLargeScripture(const QTemporaryDir &dir, int suras, int ayas)
{
    const QString path = dir.filePath(QStringLiteral("large.xml"));
    // An empty path means that the file could not be written.
    // stopDuringALoadSendsNoPartialAnswer() checks for it, as a load that fails at once would
    // leave it waiting for counts.
    return writeGeneratedScripture(path, suras, ayas) ? path : QString();
}

} // namespace

// Makes the type known to Qt's meta-type system, for the lists of hits that the arabicKeyword()
// rows carry as a column.
Q_DECLARE_METATYPE(ArabicKeyword::Hit)

class tst_Worker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void takeRequestOnEmptyQueueGivesNull();
    void answersOncePerRequestInPostingOrder();
    void servesManyRequestsPostedBeforeItStarts();
    void stop_data();
    void stop();
    void stopDuringALoadSendsNoPartialAnswer();
    void destroyingARunningWorkerStopsIt();
    void idleWorkerSleeps();

    void load_data();
    void load();
    void loadsDeclaredChineseEncodings_data();
    void loadsDeclaredChineseEncodings();
    void queries_data();
    void queries();
    void ayaCountLookupDuringLoadIsSafe();

    void resultLines_data();
    void resultLines();
    void withOriginals_data();
    void withOriginals();

    void arabicKeyword_data();
    void arabicKeyword();
    void searchInTheOriginal_data();
    void searchInTheOriginal();
    void originalInTheLoadReport_data();
    void originalInTheLoadReport();

    void defaultScripture();

private:
    // The directory of the fixture files, set once in initTestCase() and joined to the names in
    // "load:" requests.
    QString dataDir;
};

void tst_Worker::initTestCase()
{
    dataDir = QStringLiteral(KETROVA_TEST_DATA);
    // When this fails Qt Test runs none of the tests, so a wrong path gives one clear message and
    // not a failure in each test that loads a file.
    QVERIFY2(QFile::exists(dataDir + QStringLiteral("/query.xml")), qPrintable(dataDir));
}

void tst_Worker::takeRequestOnEmptyQueueGivesNull()
{
    // No harness and no worker here: the test itself takes from the queue, so it also has to set
    // up the lock before the first call.
    initRequestLock();
    // An empty queue gives null at once and does not wait. The second call shows that asking in
    // vain leaves the queue as it was.
    QCOMPARE(takeRequest(), nullptr);
    QCOMPARE(takeRequest(), nullptr);

    postRequest(QueryRequest::keywordSearch(QStringLiteral("x")));
    // Taking a request hands over its ownership, hence the unique_ptr. The queue keeps nothing of
    // it, as the next call shows.
    std::unique_ptr<QueryRequest> taken(takeRequest());
    QVERIFY(taken);
    QCOMPARE(taken->kind, qint32(KeywordSearch));
    QCOMPARE(taken->text(), QStringLiteral("x"));
    QCOMPARE(takeRequest(), nullptr);
}

void tst_Worker::answersOncePerRequestInPostingOrder()
{
    Harness harness;
    harness.start();
    // The same fruitless search is posted twice, with a look-up between, to show that an empty
    // result is still an answer and that equal requests are not merged. Were either dropped, the
    // later answers would move up a place.
    const QStringList answers = harness.ask(
            parseRequests({QStringLiteral("load:query.xml"), QStringLiteral("verse:1:1"),
                           QStringLiteral("key:zzz"), QStringLiteral("verse:2:0"),
                           QStringLiteral("key:zzz"), QStringLiteral("verse:1:2")},
                          dataDir));
    QCOMPARE(answers.size(), 6);
    QVERIFY(answers.at(0).startsWith(QStringLiteral("[1:1]first abc\n[1:2]")));
    QCOMPARE(answers.at(1), QStringLiteral("[1:1]first abc\n"));
    QCOMPARE(answers.at(2), QString());
    QCOMPARE(answers.at(3), QStringLiteral("[2:1]two one\n[2:3]two three\n"));
    QCOMPARE(answers.at(4), QString());
    QCOMPARE(answers.at(5), QStringLiteral("[1:2]second ABC\n"));

    // Answers come in order, so one more request shows that no extra answer
    // was on its way: its own is the very next.
    QCOMPARE(harness.ask({QueryRequest::verseLookup({2, 3})}), QStringList{"[2:3]two three\n"});
    // ask() returned only the answer to its own request, while harness.answers keeps them all: six
    // from before and this one.
    QCOMPARE(harness.answers.size(), 7);
}

void tst_Worker::servesManyRequestsPostedBeforeItStarts()
{
    Harness harness;
    const int count = 5000;
    // The harness exists but its thread does not run yet, so the load and the 5000 look-ups pile
    // up in the queue. The load is posted first, as the look-ups would find nothing without it.
    postRequest(parseRequest(QStringLiteral("load:query.xml"), dataDir));
    // The sura alternates, 1 for even i and 2 for odd i, so that two answers in the wrong order
    // would show.
    for (int i = 0; i < count; ++i)
        postRequest(QueryRequest::verseLookup({1 + i % 2, 1}));
    harness.start();
    // Runs the event loop while it waits, which is what lets the worker's answers arrive in this
    // thread. The one extra answer is the load's, and it is why answer i is looked up at i + 1
    // below.
    QTRY_COMPARE_WITH_TIMEOUT(harness.answers.size(), count + 1, 30000);
    for (int i = 0; i < count; ++i) {
        const QString expected
                = i % 2 ? QStringLiteral("[2:1]two one\n") : QStringLiteral("[1:1]first abc\n");
        QCOMPARE(harness.answers.at(i + 1), expected);
    }
}

void tst_Worker::stop_data()
{
    QTest::addColumn<bool>("busy");
    QTest::newRow("idle") << false;
    QTest::newRow("loading, with a queue waiting") << true;
}

void tst_Worker::stop()
{
    QFETCH(bool, busy);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Harness harness;
    QVERIFY(harness.start());

    if (busy) {
        // 114 suras of 400 verses, 45600 in all, so that the load takes long enough for Stop() to
        // meet it under way with 1000 searches behind it.
        postRequest(QueryRequest::loadScripture(writeLargeScripture(dir, 114, 400)));
        for (int i = 0; i < 1000; ++i)
            postRequest(QueryRequest::keywordSearch(QStringLiteral("安拉")));
    }
    // Stop() must return only when the thread has ended, which the next line checks without
    // waiting.
    harness.worker.Stop();
    QVERIFY(harness.worker.isFinished());
    // Whatever was waiting has been freed (the sanitizer build checks for leaks).
    QCOMPARE(takeRequest(), nullptr);
    // The load and the 1000 searches make 1001 requests, so a full set of answers would mean that
    // the queue was worked off before stopping.
    if (busy)
        QVERIFY(harness.answers.size() < 1001);

    // A stopped worker can be started again and serves as before.
    harness.start();
    // An empty answer is expected, so what counts is that the restarted worker answers at all. The
    // harness is the same one, which shows that its connections outlive the stop.
    QCOMPARE(harness.ask({QueryRequest::keywordSearch(QStringLiteral("x"))}),
             QStringList{QString()});
}

void tst_Worker::stopDuringALoadSendsNoPartialAnswer()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const int suras = 114;
    const int ayas = 1000;
    const QString path = writeLargeScripture(dir, suras, ayas);
    QVERIFY(!path.isEmpty());
    Harness harness;
    QVERIFY(harness.start());
    postRequest(QueryRequest::loadScripture(path));

    // Stop once the load is under way: its first counts are readable.
    QDeadlineTimer deadline(30000);
    // The count of sura 1 turns from empty to a number once the load has stored its first verses.
    // The loop runs no event loop, so an answer sent meanwhile stays queued, and the deadline ends
    // the wait if the load never starts.
    while (harness.worker.GetAyaNumFromSuraID(1).isEmpty() && !deadline.hasExpired())
        QThread::yieldCurrentThread();
    QVERIFY(!deadline.hasExpired());
    harness.worker.Stop();
    const LoadReport report = harness.worker.LastLoadReport();
    // An answer sent from the worker's thread waits as a posted event. Delivering it now, after
    // the thread has ended, makes an empty list mean that no answer was sent, not that one is
    // still pending.
    QCoreApplication::sendPostedEvents();

    // Only a finished load may have answered, and then with every verse; an
    // abandoned one leaves no report either.
    if (harness.answers.isEmpty()) {
        QCOMPARE(report.status, LoadReport::NotLoaded);
    } else {
        QCOMPARE(harness.answers.size(), 1);
        QCOMPARE(harness.answers.constFirst().count(QLatin1Char('\n')), suras * ayas);
        QCOMPARE(report.verses, suras * ayas);
    }
}

void tst_Worker::destroyingARunningWorkerStopsIt()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    initRequestLock();
    // Built without the harness so that the test decides when the worker is destroyed. That leaves
    // it to call initRequestLock() and to wait for the start itself.
    auto worker = std::make_unique<TavrelXMLPaser>();
    QVERIFY(startAndWait(*worker));
    postRequest(QueryRequest::loadScripture(writeLargeScripture(dir, 114, 400)));
    postRequest(QueryRequest::keywordSearch(QStringLiteral("安拉")));
    // QThread aborts the process when destroyed while its thread runs.
    worker.reset();
    // The destructor must empty the queue as Stop() does, or the waiting search would leak or be
    // served by the next worker.
    QCOMPARE(takeRequest(), nullptr);
}

void tst_Worker::idleWorkerSleeps()
{
#ifndef Q_OS_LINUX
    QSKIP("reads the worker thread's state and CPU time from Linux's /proc");
#else
    Harness harness;
    // Written in the worker's thread and read in this one, so it has to be atomic. 0 means that
    // the thread has not reported yet.
    std::atomic<qint64> workerTid{0};
    // started is emitted from the new thread, and a direct connection runs the lambda there. A
    // queued one would run it in the thread of the worker object and record the wrong id. It is
    // connected before start() so as not to miss the signal.
    connect(
            &harness.worker, &QThread::started, &harness.worker,
            [&workerTid] { workerTid = currentThreadId(); }, Qt::DirectConnection);
    harness.start();
    QCOMPARE(harness.ask({parseRequest(QStringLiteral("load:query.xml"), dataDir)}).size(), 1);
    QTRY_VERIFY(workerTid.load() != 0);

    // A polling worker would burn a whole core here; a sleeping one uses nothing.
    QTRY_COMPARE(threadStat(workerTid).state, 'S');
    const qint64 before = threadStat(workerTid).cpuTicks;
    QVERIFY(before >= 0);
    QTest::qWait(300);
    QCOMPARE(threadStat(workerTid).cpuTicks, before);
    QCOMPARE(threadStat(workerTid).state, 'S');

    // And it still wakes at once for the next request.
    QCOMPARE(harness.ask({QueryRequest::verseLookup({2, 3})}),
             QStringList{QStringLiteral("[2:3]two three\n")});
#endif
}

void tst_Worker::load_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("expectedLoad");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expectedAnswer");

    // Each row's document goes on from this head. expectedLoad is the load's own answer and
    // expectedAnswer that of a query after it; the two differ where what was read is not what is
    // kept or can be found.
    const QByteArray head = "<?xml version=\"1.0\"?><quran>";
    QTest::newRow("verse key and line") << head
                    + "<sura id=\"2\"><aya "
                      "id=\"255\"><qurantext>abc</qurantext></aya></sura></quran>"
                                        << "[2:255]abc\n"
                                        << "verse:2:255"
                                        << "[2:255]abc\n";
    // An element without text still makes a verse: its key is listed with nothing after it and can
    // be looked up.
    QTest::newRow("empty text") << head
                    + "<sura id=\"1\"><aya id=\"1\"><qurantext/></aya></sura></quran>"
                                << "[1:1]\n"
                                << "verse:1:1"
                                << "[1:1]\n";
    QTest::newRow("text over several lines") << head
                    + "<sura id=\"1\"><aya id=\"1\"><qurantext>one\n  two "
                      "</qurantext></aya></sura></quran>"
                                             << "[1:1]one\n  two \n"
                                             << "verse:1:0"
                                             << "[1:1]one\n  two \n";
    // An XML parser turns CR LF into a single LF, so both the verse and a keyword that spans the
    // line end are expected with \n alone.
    QTest::newRow("CR LF line ends") << head
                    + "<sura id=\"1\">\r\n<aya "
                      "id=\"1\"><qurantext>one\r\ntwo</qurantext></aya></sura></quran>"
                                     << "[1:1]one\ntwo\n"
                                     << "key:one\ntwo"
                                     << "[1:1]one\ntwo\n";
    // Entities and the CDATA section join into one text, which is then searched as plain
    // characters: "<b>" finds it.
    QTest::newRow("markup in text") << head
                    + "<sura id=\"1\"><aya id=\"1\"><qurantext>&lt;b&gt; &amp; "
                      "<![CDATA[<i>]]></qurantext></aya></sura></quran>"
                                    << "[1:1]<b> & <i>\n"
                                    << "key:<b>"
                                    << "[1:1]<b> & <i>\n";
    // The load's answer lists the verses as they are read, so both texts appear. The store holds
    // one text for each key and the later replaces the earlier, so the look-up gives "new" once.
    QTest::newRow("repeated key keeps the later text") << head
                    + "<sura id=\"1\"><aya id=\"1\"><qurantext>old</qurantext></aya><aya "
                      "id=\"1\"><qurantext>new</qurantext></aya></sura></quran>"
                                                       << "[1:1]old\n[1:1]new\n"
                                                       << "verse:0:0"
                                                       << "[1:1]new\n";
    // The key is printed with the number 1, but a look-up of the whole of sura 1 finds nothing
    // when the file writes the id as 01.
    QTest::newRow("leading zero sura id")
            << head + "<sura id=\"01\"><aya id=\"1\"><qurantext>x</qurantext></aya></sura></quran>"
            << "[1:1]x\n"
            << "verse:1:0"
            << "";
    // The sura ends with aya 1, so its count is 1 although aya 2 was read before. A look-up of the
    // whole sura goes up to the count and therefore leaves [1:2] out.
    QTest::newRow("count is the last aya, not the largest") << head
                    + "<sura id=\"1\"><aya id=\"2\"><qurantext>b</qurantext></aya><aya "
                      "id=\"1\"><qurantext>a</qurantext></aya></sura></quran>"
                                                            << "[1:2]b\n[1:1]a\n"
                                                            << "verse:1:0"
                                                            << "[1:1]a\n";
    // Verses that were complete before the break are kept and can be looked up. The third has no
    // text yet, so it leaves no line, not even an empty one.
    QTest::newRow("document breaks off") << head
                    + "<sura id=\"1\"><aya id=\"1\"><qurantext>a</qurantext></aya><aya "
                      "id=\"2\"><qurantext>b</qurantext></aya><aya id=\"3\"><quran"
                                         << "[1:1]a\n[1:2]b\n"
                                         << "verse:1:2"
                                         << "[1:2]b\n";
    // A child element ends the reading: the verse keeps what came before it, "ab", and the verse
    // after it is not loaded either.
    QTest::newRow("element inside text") << head
                    + "<sura id=\"1\"><aya id=\"1\"><qurantext>ab<i>c</i>d</qurantext></aya><aya "
                      "id=\"2\"><qurantext>e</qurantext></aya></sura></quran>"
                                         << "[1:1]ab\n"
                                         << "verse:1:1"
                                         << "[1:1]ab\n";
    // Without a sura or aya around it the text gets the key [0:0]. A look-up of 0:0 asks for every
    // sura, though, and that listing does not reach sura 0, so the answer is empty.
    QTest::newRow("text before any sura") << head + "<qurantext>lost</qurantext></quran>"
                                          << "[0:0]lost\n"
                                          << "verse:0:0"
                                          << "";
    QTest::newRow("sura without id")
            << head + "<sura><aya id=\"1\"><qurantext>x</qurantext></aya></sura></quran>"
            << "[0:1]x\n"
            << "verse:0:1"
            << "";
    QTest::newRow("empty file") << QByteArray() << ""
                                << "verse:0:0"
                                << "";
    // The text "-" stands for no file at all, and load() then writes none. The message is the
    // load's answer but not a verse, so the empty keyword, which lists every verse, finds nothing
    // after it.
    QTest::newRow("missing file") << QByteArray("-") << "加载文件出错"
                                  << "key:"
                                  << "";
}

void tst_Worker::load()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, expectedLoad);
    QFETCH(QString, query);
    QFETCH(QString, expectedAnswer);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The inner scope closes the file before the worker opens it, so that the bytes written are
    // all on disk.
    if (xml != "-") {
        QFile file(dir.filePath(QStringLiteral("Tavrel.xml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(xml);
    }

    Harness harness;
    harness.start();
    const QStringList answers
            = harness.ask({parseRequest(QStringLiteral("load:Tavrel.xml"), dir.path()),
                           parseRequest(query, dir.path())});
    QCOMPARE(answers, (QStringList{expectedLoad, expectedAnswer}));
}

void tst_Worker::loadsDeclaredChineseEncodings_data()
{
    // The same text in three encodings, each declared in its own file. The UTF-8 twin is not a
    // row, as it supplies the answers the others must equal.
    QTest::addColumn<QString>("file");
    QTest::newRow("GBK") << "twin-gbk.xml";
    QTest::newRow("GB2312") << "twin-gb2312.xml";
    QTest::newRow("GB18030") << "twin-gb18030.xml";
}

void tst_Worker::loadsDeclaredChineseEncodings()
{
    QFETCH(QString, file);
    // The queue is process-wide: one worker at a time.
    QStringList utf8;
    {
        Harness harness;
        harness.start();
        utf8 = harness.ask(parseRequests(
                {QStringLiteral("load:twin-utf8.xml"), QStringLiteral("key:安拉")}, dataDir));
    }
    QCOMPARE(utf8.size(), 2);
    // Ties the reference to a known verse. Without it, answers that were equally wrong in both
    // files would still compare equal.
    QVERIFY(utf8.at(0).contains(QStringLiteral("[1:2]一切赞颂，全归安拉，养育众世界的主，\n")));

    Harness twin;
    twin.start();
    QCOMPARE(twin.ask(parseRequests({QStringLiteral("load:") + file, QStringLiteral("key:安拉")},
                                    dataDir)),
             utf8);
}

void tst_Worker::queries_data()
{
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QString>("expected");

    // Leaves out two verses that query.xml does hold, [1:5] and [115:1]. The first lies beyond its
    // sura's count of 3 and the second beyond sura 114, so neither a listing nor a search reaches
    // them, while look-ups further down do.
    const QString everyVerse = QStringLiteral("[1:1]first abc\n[1:2]second ABC\n[1:3]third  abc "
                                              "with\na line break\n[2:1]two one\n[2:3]two three\n");
    QTest::newRow("every sura") << QStringList{"verse:0:0"} << everyVerse;
    QTest::newRow("every sura, aya ignored") << QStringList{"verse:0:5"} << everyVerse;
    QTest::newRow("whole sura skips a missing aya")
            << QStringList{"verse:2:0"} << "[2:1]two one\n[2:3]two three\n";
    QTest::newRow("one aya") << QStringList{"verse:1:2"} << "[1:2]second ABC\n";
    // A look-up of a single aya goes straight to its key and is not bounded by the sura's count.
    QTest::newRow("aya beyond the count")
            << QStringList{"verse:1:5"} << "[1:5]fifth beyond the count\n";
    QTest::newRow("aya the file lacks") << QStringList{"verse:2:2"} << "";
    QTest::newRow("sura without count") << QStringList{"verse:200:0"} << "";
    QTest::newRow("negative sura") << QStringList{"verse:-1:0"} << "";
    // A sura number above 114 works when it is asked for by itself. The search for abc in the next
    // row does not list this verse, although its text contains the word.
    QTest::newRow("sura above 114 by number")
            << QStringList{"verse:115:0"} << "[115:1]outside abc\n";
    QTest::newRow("keyword is case-sensitive")
            << QStringList{"key:abc"} << "[1:1]first abc\n[1:3]third  abc with\na line break\n";
    // The blank at the end separates words and is not part of one. Taken literally, "abc " would
    // miss [1:1], where abc ends the verse.
    QTest::newRow("blanks part words")
            << QStringList{"key:abc "} << "[1:1]first abc\n[1:3]third  abc with\na line break\n";
    QTest::newRow("every word, in any order") << QStringList{"key:three two"} << "[2:3]two three\n";
    // Two blanks stand between the words in the verse, and the quotes keep both. Splitting at
    // blanks would have lost them.
    QTest::newRow("a quoted phrase keeps its blanks")
            << QStringList{"key:\"third  abc\""} << "[1:3]third  abc with\na line break\n";
    QTest::newRow("a reference looks up, skipping what the file lacks")
            << QStringList{"key:2:1-3"} << "[2:1]two one\n[2:3]two three\n";
    // The same verse as in "aya beyond the count", but typed as a keyword. A typed reference is
    // held to the count of 3, so it finds nothing where the look-up does.
    QTest::newRow("a reference past the sura's count finds nothing")
            << QStringList{"key:1:5"} << "";
    QTest::newRow("keyword across a line break")
            << QStringList{"key:with\na"} << "[1:3]third  abc with\na line break\n";
    QTest::newRow("keyword found nowhere") << QStringList{"key:zzz"} << "";
    QTest::newRow("empty keyword lists existing verses") << QStringList{"key:"} << everyVerse;
    // Only the last answer is compared. Had one of the searches stored an entry for the missing
    // [2:2], the look-up would show it as an extra line.
    QTest::newRow("a search adds no verses to later look-ups")
            << QStringList{"key:", "key:two", "verse:2:0"} << "[2:1]two one\n[2:3]two three\n";
}

void tst_Worker::queries()
{
    QFETCH(QStringList, requests);
    QFETCH(QString, expected);

    Harness harness;
    harness.start();
    const QStringList answers
            = harness.ask(parseRequests(QStringList{"load:query.xml"} + requests, dataDir));
    QCOMPARE(answers.size(), requests.size() + 1);
    QCOMPARE(answers.constLast(), expected);
}

void tst_Worker::ayaCountLookupDuringLoadIsSafe()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const int ayas = 600;
    const QString path = writeLargeScripture(dir, 114, ayas);

    Harness harness;
    harness.start();
    postRequest(QueryRequest::loadScripture(path));
    // Counts seen while the load writes them are either absent or a count so far.
    int lookups = 0;
    while (harness.answers.isEmpty()) {
        // Goes round the suras 1 to 114 while the worker writes the same counts. Any value between
        // 1 and 600 is right, as a count grows while its sura is read; a torn or garbled one would
        // fail the conversion or the range.
        const QString count = harness.worker.GetAyaNumFromSuraID(1 + lookups % 114);
        if (!count.isEmpty()) {
            bool ok = false;
            const int value = count.toInt(&ok);
            QVERIFY2(ok && value >= 1 && value <= ayas, qPrintable(count));
        }
        // Answers reach harness.answers only when events are processed, so the loop could not end
        // without this. Doing it once in 64 look-ups leaves most of the time to the look-ups
        // themselves.
        if (++lookups % 64 == 0)
            QCoreApplication::processEvents();
    }
    QCOMPARE(harness.worker.GetAyaNumFromSuraID(114), QString::number(ayas));
    // There is no sura 0, and a sura without a count gives an empty string, not "0".
    QCOMPARE(harness.worker.GetAyaNumFromSuraID(0), QString());
    // The worker's own reading of the counts agrees.
    QCOMPARE(harness.ask({QueryRequest::verseLookup({114, 0})}).value(0).count(QLatin1Char('\n')),
             ayas);
}

void tst_Worker::resultLines_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("insideVerse");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<int>("verses");
    QTest::addColumn<QList<qsizetype>>("hits");

    const QString two = QStringLiteral("[1:1]甲乙甲\n[2:10]乙\n");
    // Hits are positions in the whole answer. The key [1:1] takes 0 to 4, so the two 甲 stand at 5
    // and 7.
    QTest::newRow("hits in order, two in one verse")
            << two << false << "甲" << 2 << QList<qsizetype>{5, 7};
    QTest::newRow("never in a key") << two << false << "1" << 2 << QList<qsizetype>();
    QTest::newRow("empty keyword occurs nowhere") << two << false << "" << 2 << QList<qsizetype>();
    // A line without a key belongs to the verse before it, so there are two verses and not three.
    // The first 经文 is at 8, after the key, 多行 and a line break; the second follows the next key at
    // 16.
    QTest::newRow("a verse over two lines") << QStringLiteral("[5:3]多行\n经文\n[5:4]经文\n")
                                            << false << "经文" << 2 << QList<qsizetype>{8, 16};
    QTest::newRow("over a line break")
            << QStringLiteral("[5:3]多行\n经文\n") << false << "行\n经" << 1 << QList<qsizetype>{6};
    // A zero or a negative number still makes a key, but [1:] lacks its aya and makes none. That
    // line belongs to the second verse, which is why there are two verses and 无 is found at 19.
    QTest::newRow("keys of odd files") << QStringLiteral("[0:0]零\n[-1:2]负\n[1:]无\n") << false
                                       << "无" << 2 << QList<qsizetype>{19};
    // The line is text of the verse [1:1], so a keyword that looks like a key is found there, at
    // 7.
    QTest::newRow("text that looks like a key starts no verse")
            << QStringLiteral("[1:1]甲\n[x:1]乙\n") << false << "[x:1]" << 1 << QList<qsizetype>{7};
    // Text cut out of an answer may begin in the middle of a verse. With InsideVerse the part
    // before the first key counts as a verse of its own and is searched from 0; the second hit is
    // at 8.
    QTest::newRow("part of an answer starting inside a verse")
            << QStringLiteral("经文\n[5:4]经文") << true << "经文" << 2 << QList<qsizetype>{0, 8};
}

void tst_Worker::resultLines()
{
    QFETCH(QString, answer);
    QFETCH(bool, insideVerse);
    QFETCH(QString, keyword);
    QFETCH(int, verses);
    QFETCH(QList<qsizetype>, hits);
    const QList<ResultLines::Verse> found = ResultLines::verses(
            answer, insideVerse ? ResultLines::InsideVerse : ResultLines::AtKey);
    QCOMPARE(found.size(), verses);
    QCOMPARE(ResultLines::hits(answer, found, keyword), hits);
}

void tst_Worker::withOriginals_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QList<int>>("originalLines");

    QTest::newRow("each verse, then its original")
            << QStringLiteral("[1:1]甲\n[1:2]乙\n") << QStringLiteral("[1:1]甲\nأ\n[1:2]乙\nب\n")
            << QList<int>{1, 3};
    QTest::newRow("a verse without one stays alone")
            << QStringLiteral("[1:3]丙\n[1:2]乙\n") << QStringLiteral("[1:3]丙\n[1:2]乙\nب\n")
            << QList<int>{2};
    // Both the verse and its original take two lines. The original comes after the verse's last
    // line, on 2 and 3, and moves the next verse to 4 and its original to 5.
    QTest::newRow("a verse over two lines")
            << QStringLiteral("[2:1]多行\n经文\n[1:1]甲\n")
            << QStringLiteral("[2:1]多行\n经文\nج\nد\n[1:1]甲\nأ\n") << QList<int>{2, 3, 5};
    // A load's error message has no key and passes through unchanged, without a line break being
    // added.
    QTest::newRow("no verse at all")
            << QStringLiteral("加载文件出错") << QStringLiteral("加载文件出错") << QList<int>();
}

void tst_Worker::withOriginals()
{
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    QFETCH(QList<int>, originalLines);
    const QHash<QString, QString> originals{{QStringLiteral("[1:1]"), QStringLiteral("أ")},
                                            {QStringLiteral("[1:2]"), QStringLiteral("ب")},
                                            {QStringLiteral("[2:1]"), QStringLiteral("ج\nد")}};
    QList<int> lines;
    QCOMPARE(ResultLines::withOriginals(answer, originals, &lines), shown);
    QCOMPARE(lines, originalLines);
}

void tst_Worker::arabicKeyword_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QList<ArabicKeyword::Hit>>("hits");

    // Hits are pairs of start and length in the text as written, with marks counted as characters
    // of their own. ٱللَّهِ starts at 7 and is 7 long: four letters and three marks.
    const QString basmala = QStringLiteral("بِسۡمِ ٱللَّهِ ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ");
    // The hit on ٱللَّهِ covers its kasra, the mark of its last letter.
    QTest::newRow("as written, with every mark")
            << basmala << QStringLiteral("ٱللَّهِ") << QList<ArabicKeyword::Hit>{{7, 7}};
    QTest::newRow("without vowels, plain alef for alef wasla")
            << basmala << QStringLiteral("الله") << QList<ArabicKeyword::Hit>{{7, 7}};
    QTest::newRow("tatweel in the keyword")
            << basmala << QStringLiteral("الـلـه") << QList<ArabicKeyword::Hit>{{7, 7}};
    // The hit runs from 17 to 24, three letters with the five marks on them. The last word gives
    // none, as it has a ي between ح and م.
    QTest::newRow("inside a longer word")
            << basmala << QStringLiteral("رحم") << QList<ArabicKeyword::Hit>{{17, 8}};
    // Marks are otherwise ignored, which would leave this keyword empty. A keyword of marks alone
    // is therefore matched literally, here at each shadda, one character long.
    QTest::newRow("marks alone, as typed") << basmala << QStringLiteral("ّ")
                                           << QList<ArabicKeyword::Hit>{{11, 1}, {19, 1}, {32, 1}};
    QTest::newRow("found nowhere")
            << basmala << QStringLiteral("قرية") << QList<ArabicKeyword::Hit>();
    const QString sealed = QStringLiteral("خَتَمَ ٱللَّهُ عَلَىٰ قُلُوبِهِمۡ وَعَلَىٰ سَمۡعِهِمۡۖ "
                                          "وَعَلَىٰٓ أَبۡصَٰرِهِمۡ غِشَٰوَةٞۖ");
    // The word occurs three times, twice with و in front, which is not part of the hit. The third
    // is one longer because its last letter carries one more mark. Both spellings in the next two
    // rows must give the same hits.
    const QList<ArabicKeyword::Hit> upon{{15, 6}, {36, 6}, {57, 7}};
    QTest::newRow("alef maksura as written") << sealed << QStringLiteral("على") << upon;
    QTest::newRow("alef maksura typed as yeh") << sealed << QStringLiteral("علي") << upon;
    // The text writes the long vowel as a small alef, which counts as a mark. The keyword
    // therefore matches with no alef after ص, and the hit covers all 13 characters.
    QTest::newRow("alef with hamza in the text, plain alef typed")
            << sealed << QStringLiteral("ابصرهم") << QList<ArabicKeyword::Hit>{{65, 13}};
    const QString worship = QStringLiteral("إِيَّاكَ نَعۡبُدُ وَإِيَّاكَ نَسۡتَعِينُ");
    QTest::newRow("alef with hamza below, both typed forms")
            << worship << QStringLiteral("إياك") << QList<ArabicKeyword::Hit>{{0, 8}, {20, 8}};
    QTest::newRow("plain alef for alef with hamza below")
            << worship << QStringLiteral("اياك") << QList<ArabicKeyword::Hit>{{0, 8}, {20, 8}};
}

void tst_Worker::arabicKeyword()
{
    QFETCH(QString, text);
    QFETCH(QString, keyword);
    QFETCH(QList<ArabicKeyword::Hit>, hits);
    // Arabic keywords go to the original and others to the translation, so isArabic() decides
    // where a search looks. Even a single mark must count as Arabic, and the last line of this
    // test shows that Chinese, digits and Latin letters do not.
    QVERIFY(ArabicKeyword::isArabic(keyword));
    const ArabicKeyword arabic(keyword);
    QCOMPARE(arabic.hits(text), hits);
    // The three ways of asking must agree, or a verse could be listed without a hit to mark in it.
    QCOMPARE(arabic.occursIn(text), !hits.isEmpty());
    QCOMPARE(arabic.count(text), hits.size());
    QVERIFY(!ArabicKeyword::isArabic(QStringLiteral("安拉 [2:255] abc")));
}

void tst_Worker::searchInTheOriginal_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("verses");
    QTest::newRow("Arabic, without vowels")
            << QStringLiteral("الله") << QStringList{"[1:1]", "[2:7]"};
    QTest::newRow("Arabic, alef maksura as yeh") << QStringLiteral("علي") << QStringList{"[2:7]"};
    QTest::newRow("Arabic marks alone")
            << QStringLiteral("ّ") << QStringList{"[1:1]", "[1:2]", "[1:5]", "[2:7]", "[114:1]"};
    QTest::newRow("Chinese still searches the translation")
            << QStringLiteral("安拉") << QStringList{"[1:1]", "[1:2]", "[2:7]"};
    QTest::newRow("digits search the translation")
            << QStringLiteral("114") << QStringList{"[114:1]"};
}

// An Arabic keyword lists the verses whose original holds it, as the
// translation shows them; [1:3], which lacks its original, is never found.
void tst_Worker::searchInTheOriginal()
{
    QFETCH(QString, keyword);
    QFETCH(QStringList, verses);
    Harness harness;
    harness.start();
    const QStringList answers
            = harness.ask({QueryRequest::loadScripture(dataDir + QStringLiteral("/original.xml")),
                           QueryRequest::keywordSearch(keyword)});
    QCOMPARE(answers.size(), 2);
    const QString answer = answers.at(1);
    QStringList found;
    for (const ResultLines::Verse &verse : ResultLines::verses(answer)) {
        found.append(ResultLines::key(answer, verse));
        // The line is the translation's, exactly as a look-up gives it.
        const QString line = answer.mid(verse.keyStart, verse.textEnd - verse.keyStart + 1);
        QVERIFY2(answers.at(0).contains(line), qPrintable(line));
    }
    QCOMPARE(found, verses);
}

void tst_Worker::originalInTheLoadReport_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("originals");
    QTest::addColumn<QString>("summary");
    QTest::newRow("some verses lack it")
            << dataDir + QStringLiteral("/original.xml") << 6 << "，其中 1 节缺阿拉伯原文";
    QTest::newRow("none has it") << dataDir + QStringLiteral("/query.xml") << 0 << "";
    // This row exists only when the build was configured with the default scripture; the others
    // use the fixture files.
    if (!QStringLiteral(KETROVA_DEFAULT_SCRIPTURE).isEmpty())
        QTest::newRow("every verse has it") << QStringLiteral(KETROVA_DEFAULT_SCRIPTURE) << 6236
                                            << "已载入 114 章，6236 节，含阿拉伯原文";
}

void tst_Worker::originalInTheLoadReport()
{
    QFETCH(QString, file);
    QFETCH(int, originals);
    QFETCH(QString, summary);
    Harness harness;
    harness.start();
    QCOMPARE(harness.ask({QueryRequest::loadScripture(file)}).size(), 1);
    const LoadReport report = harness.worker.LastLoadReport();
    QCOMPARE(report.originalVerses, originals);
    QCOMPARE(harness.worker.OriginalTexts().size(), originals);
    QCOMPARE(report.hasOriginal(), originals > 0);
    // An empty summary stands for a report that must not mention Arabic at all. It cannot go
    // through endsWith(), which is true for an empty string whatever the report says.
    if (summary.isEmpty())
        QVERIFY2(!report.summary().contains(QStringLiteral("阿拉伯")),
                 qPrintable(report.summary()));
    else
        QVERIFY2(report.summary().endsWith(summary), qPrintable(report.summary()));
}

void tst_Worker::defaultScripture()
{
    const QString scripture = QStringLiteral(KETROVA_DEFAULT_SCRIPTURE);
    if (scripture.isEmpty())
        QSKIP("configured without the default scripture (KETROVA_QURAN_JSON)");

    // An independent count, straight from the source data.
    const QList<SourceVerse> source = readSourceVerses(QStringLiteral(KETROVA_QURAN_JSON));
    QCOMPARE(source.size(), 6236);
    // Counts verses that contain the word, not its occurrences. That is what the number of lines
    // in the search's answer is compared with further down, each of these verses taking one line.
    const auto withAllah
            = std::count_if(source.cbegin(), source.cend(), [](const SourceVerse &verse) {
                  return verse.text.contains(QStringLiteral("安拉"));
              });
    // Guards against a source that was read badly: with a count near zero the comparison below
    // would prove little.
    QVERIFY(withAllah > 1000);

    Harness harness;
    harness.start();
    const QStringList answers
            = harness.ask({QueryRequest::loadScripture(scripture),
                           QueryRequest::verseLookup({1, 1}), QueryRequest::verseLookup({2, 255}),
                           QueryRequest::keywordSearch(QStringLiteral("安拉")),
                           QueryRequest::verseLookup({0, 0})});
    QCOMPARE(answers.size(), 5);
    QCOMPARE(answers.at(0).count(QLatin1Char('\n')), 6236);
    QCOMPARE(answers.at(1), QStringLiteral("[1:1]奉至仁至慈的安拉之名\n"));
    QVERIFY(answers.at(2).startsWith(
            QStringLiteral("[2:255]安拉，除他外绝无应受崇拜的；他是永生不灭的")));
    QCOMPARE(answers.at(3).count(QLatin1Char('\n')), withAllah);
    // The file is in number order, so reading every sura gives the load's text.
    QCOMPARE(answers.at(4), answers.at(0));
    QCOMPARE(harness.worker.GetAyaNumFromSuraID(2), QStringLiteral("286"));

    // Every verse's original, as the source has it, and the sura's names.
    const QHash<QString, QString> originals = harness.worker.OriginalTexts();
    // Equal sizes come first, so that the loop over the source, which could not notice an extra
    // original, leaves none undetected. A missing one gives an empty string and fails its
    // comparison.
    QCOMPARE(originals.size(), source.size());
    for (const SourceVerse &verse : source)
        QCOMPARE(originals.value(TavrelXMLPaser::verseKey({verse.sura, verse.aya})),
                 verse.original);
    const SuraNames cow = harness.worker.LastLoadReport().suraNames.value(2);
    QCOMPARE(cow.chinese, QStringLiteral("黄牛"));
    QCOMPARE(cow.arabic, QStringLiteral("البقرة"));
    QCOMPARE(cow.transliteration, QStringLiteral("Al-Baqarah"));
    QCOMPARE(cow.revelation, QStringLiteral("medinan"));
}

// Needs no display, only a QCoreApplication, whose event loop brings the worker's answers to the
// test's thread.
QTEST_GUILESS_MAIN(tst_Worker)
#include "tst_worker.moc"
