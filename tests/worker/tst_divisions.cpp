/*
 * Loads the default scripture through a worker once, then checks its division tables, the
 * references typed for them, and the reading plans built on them. initTestCase keeps the list of
 * source verses and the load's result; later functions compare against these or send keywords to
 * the same worker through ask. The last test makes that worker load small files instead, so
 * whatever needs the default scripture in the worker has to run before it.
 */
#include "worker/answer.h"
#include "worker/divisionreference.h"
#include "worker/keywordquery.h"
#include "worker/loadedscripture.h"
#include "worker/readingplan.h"
#include "worker/statustexts.h"
#include "worker/tavrelxmlpaser.h"

#include "../common/quranmeta.h"
#include "../common/sourceverses.h"
#include "../common/workerharness.h"

#include <QTemporaryDir>
#include <QTest>

// The juz, pages and prostrations: the tables the default scripture carries,
// checked against quran-meta's own lists; the keyword box's syntax for them;
// what the worker and the status line make of them; files without them.
class tst_Divisions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tablesMatchTheData_data();
    void tablesMatchTheData();
    void divisionsCoverEveryVerse_data();
    void divisionsCoverEveryVerse();
    void syntax_data();
    void syntax();
    void divisionsAreRead_data();
    void divisionsAreRead();
    void planPortions_data();
    void planPortions();
    void planMarked_data();
    void planMarked();
    void planOverDays();
    void filesWithoutThem_data();
    // Qt Test runs the slots in the order they are declared, so new tests that call ask belong
    // above this one.
    void filesWithoutThem();

private:
    // Not a slot, so Qt Test does not take it for a test function.
    QString ask(const QString &keyword);

    QList<SourceVerse> source;
    Harness harness;
    LoadedScripture scripture;
    QTemporaryDir folder;
};

void tst_Divisions::initTestCase()
{
    // A skip in initTestCase skips the whole test class, so the functions below can count on the
    // members being filled.
    if (QStringLiteral(KETROVA_DEFAULT_SCRIPTURE).isEmpty())
        QSKIP("built without the default scripture");
    source = readSourceVerses(QStringLiteral(KETROVA_QURAN_JSON));
    // tablesMatchTheData uses a verse's running number as an index into this list, so one verse
    // missing or doubled would shift the ones after it.
    QCOMPARE(source.size(), 6236);
    QVERIFY(harness.start());
    QCOMPARE(harness.ask({QueryRequest::loadScripture(QStringLiteral(KETROVA_DEFAULT_SCRIPTURE))})
                     .size(),
             1);
    // Read only once the load has been answered. The member keeps the default scripture's result
    // for the tests that do not ask the worker.
    scripture = harness.worker.LastLoad();
}

QString tst_Divisions::ask(const QString &keyword)
{
    const QStringList answers = harness.ask({QueryRequest::keywordSearch(keyword)});
    // value(0) gives a null string when the list is empty, where at(0) would be out of range.
    return answers.value(0);
}

void tst_Divisions::tablesMatchTheData_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("count");
    // The second column names the list to read from quran-meta, the third the entries expected
    // both there and in the scripture.
    QTest::newRow("juz") << int(Divisions::Juz) << "JuzList" << 30;
    QTest::newRow("hizb quarters") << int(Divisions::HizbQuarter) << "HizbQuarterList" << 240;
    QTest::newRow("manzil") << int(Divisions::Manzil) << "ManzilList" << 7;
    QTest::newRow("pages") << int(Divisions::Page) << "PageList" << 604;
    QTest::newRow("ruku") << int(Divisions::Ruku) << "RukuList" << 556;
    QTest::newRow("prostrations") << int(Divisions::Sajda) << "SajdaList" << 15;
}

void tst_Divisions::tablesMatchTheData()
{
    QFETCH(int, kind);
    QFETCH(QString, list);
    QFETCH(int, count);
    if (QStringLiteral(KETROVA_QURAN_META).isEmpty())
        QSKIP("built without quran-meta");
    const QList<int> numbers = readMetaList(QStringLiteral(KETROVA_QURAN_META), list);
    QList<VerseRef> expected;
    // quran-meta numbers the verses from 1 straight through the Quran. Juz 2 starts at verse 149,
    // seven of sura 1 and then the 142nd of sura 2, so source.at(148) gives 2:142.
    for (const int number : numbers)
        expected.append({source.at(number - 1).sura, source.at(number - 1).aya});
    // Checked before the loop, which indexes expected up to count.
    QCOMPARE(expected.size(), count);
    const Divisions &divisions = scripture.divisions();
    QCOMPARE(divisions.count(Divisions::Kind(kind)), count);
    // Divisions are numbered from 1 and the expected list from 0, hence the shift by one.
    for (int number = 1; number <= count; ++number) {
        const VerseRef start = divisions.start(Divisions::Kind(kind), number);
        // Compared as “sura:aya” text, so a mismatch prints both verses.
        QCOMPARE(QString::asprintf("%d:%d", start.sura, start.aya),
                 QString::asprintf("%d:%d", expected.at(number - 1).sura,
                                   expected.at(number - 1).aya));
    }
}

// Walked verse by verse, each division follows the one before without a gap
// and the last ends with the Quran.
void tst_Divisions::divisionsCoverEveryVerse_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    QTest::newRow("juz") << int(Divisions::Juz) << 30;
    QTest::newRow("pages") << int(Divisions::Page) << 604;
    QTest::newRow("manzil") << int(Divisions::Manzil) << 7;
}

void tst_Divisions::divisionsCoverEveryVerse()
{
    QFETCH(int, kind);
    QFETCH(int, count);
    const Divisions &divisions = scripture.divisions();
    // The number may stay or rise by one from verse to verse. Together with the final comparison
    // to count, this means that no division on the way is passed over.
    int previous = 1;
    // as_const keeps the loop from detaching the member list, which a range-for over a non-const
    // QList can do.
    for (const SourceVerse &verse : std::as_const(source)) {
        const int number = divisions.of(Divisions::Kind(kind), {verse.sura, verse.aya});
        // The message names the verse and both numbers, as a bare failure would not tell which of
        // the 6236 steps broke.
        QVERIFY2(number == previous || number == previous + 1,
                 qPrintable(QStringLiteral("%1:%2 in %3 after %4")
                                    .arg(verse.sura)
                                    .arg(verse.aya)
                                    .arg(number)
                                    .arg(previous)));
        previous = number;
    }
    QCOMPARE(previous, count);
    // Fixed points at the edges: a division's first verse already belongs to it, so 2:141 is in
    // juz 1 and 2:142 in juz 2. The last juz has no following start to end it and must still hold
    // 114:6.
    QCOMPARE(divisions.of(Divisions::Juz, {2, 141}), 1);
    QCOMPARE(divisions.of(Divisions::Juz, {2, 142}), 2);
    QCOMPARE(divisions.of(Divisions::Juz, {78, 1}), 30);
    QCOMPARE(divisions.of(Divisions::Juz, {114, 6}), 30);
}

void tst_Divisions::syntax_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind"); // -1: not a division
    QTest::addColumn<int>("number");
    const int juz = Divisions::Juz;
    const int page = Divisions::Page;
    // The kind may stand on either side of the number but not on both, and 第 is optional, allowed
    // only in front of the number with the kind after it.
    QTest::newRow("第2卷") << "第2卷" << juz << 2;
    QTest::newRow("卷2") << "卷2" << juz << 2;
    QTest::newRow("2卷") << "2卷" << juz << 2;
    QTest::newRow("full-width digits") << "第３０卷" << juz << 30;
    QTest::newRow("blanks between the parts") << " 第 2\u3000卷 " << juz << 2;
    QTest::newRow("第50页") << "第50页" << page << 50;
    QTest::newRow("页50") << "页50" << page << 50;
    QTest::newRow("50页") << "50页" << page << 50;
    // The parser takes zero, so that the status line can answer with the valid range instead of
    // the text being searched as a word.
    QTest::newRow("page 0, refused later") << "第0页" << page << 0;
    // A number too large for an int is held at the largest int. It must not wrap round to a small
    // one that could name a real juz.
    QTest::newRow("huge number") << "第99999999999卷" << juz << 2147483647;
    QTest::newRow("no number") << "第卷" << -1 << 0;
    QTest::newRow("no kind") << "第2" << -1 << 0;
    QTest::newRow("both sides") << "卷2卷" << -1 << 0;
    QTest::newRow("第 after the kind") << "卷第2" << -1 << 0;
    QTest::newRow("第 before the kind") << "第卷2" << -1 << 0;
    QTest::newRow("a word after it") << "第2卷 安拉" << -1 << 0;
    QTest::newRow("a chapter") << "第2章" << -1 << 0;
    QTest::newRow("a verse reference") << "2:255" << -1 << 0;
    QTest::newRow("the word alone") << "卷" << -1 << 0;
}

void tst_Divisions::syntax()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    const std::optional<DivisionReference> parsed = DivisionReference::parse(text);
    QCOMPARE(parsed.has_value(), kind >= 0);
    const KeywordQuery query(text);
    QCOMPARE(query.isDivision(), kind >= 0);
    // Nothing was parsed in these rows, so reading parsed-> below would be undefined; their number
    // column is only a filler.
    if (kind < 0)
        return;
    QCOMPARE(int(parsed->kind), kind);
    // QTEST fetches the column of that name itself, which is why number has no QFETCH.
    QTEST(parsed->number, "number");
    // A division leaves no words to search for or mark.
    QVERIFY(query.words().isEmpty());
}

void tst_Divisions::divisionsAreRead_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("status");
    // Seven verses of sura 1 and 141 of sura 2 make 148. An empty first column, as in the last two
    // rows, means the reference is refused.
    QTest::newRow("juz 1") << "第1卷" << "[1:1]" << "[2:141]" << "第 1 卷，1:1–2:141：148 节";
    QTest::newRow("juz 2") << "卷2" << "[2:142]" << "[2:252]" << "第 2 卷，2:142–2:252：111 节";
    QTest::newRow("juz 30, to the end") << "30卷" << "[78:1]" << "[114:6]"
                                        << "第 30 卷，78:1–114:6：564 节";
    QTest::newRow("page 1") << "第1页" << "[1:1]" << "[1:7]" << "第 1 页，1:1–1:7：7 节";
    QTest::newRow("page 604") << "页604" << "[112:1]" << "[114:6]"
                              << "第 604 页，112:1–114:6：15 节";
    QTest::newRow("juz 31") << "第31卷" << QString() << QString()
                            << "“第31卷”：没有这一卷，卷的编号是 1 到 30";
    QTest::newRow("page 0") << "第0页" << QString() << QString()
                            << "“第0页”：没有这一页，页码是 1 到 604";
}

void tst_Divisions::divisionsAreRead()
{
    QFETCH(QString, keyword);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const QString text = ask(keyword);
    const Answer answer(QueryRequest{KeywordSearch, keyword}, text, scripture.originals);
    QVERIFY(answer.isDivision());
    QVERIFY(!answer.isWordSearch());
    // A refused number gives an empty text; the reason appears only in the status line, which is
    // checked for both cases.
    if (first.isEmpty()) {
        QVERIFY(text.isEmpty());
    } else {
        QCOMPARE(answer.key(answer.verses().constFirst()), first);
        QCOMPARE(answer.key(answer.verses().constLast()), last);
        // Expected of every division found, even juz 2, which begins and ends inside sura 2.
        QVERIFY(answer.showsWholeSuras());
    }
    QTEST(StatusTexts::count(answer, scripture, false, 0), "status");
}

void tst_Divisions::planPortions_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("portion");
    QTest::addColumn<QString>("text");
    // Days is 0 where the kind alone sets the length of the plan; only the plans by pages take it
    // from the row.
    QTest::newRow("juz 12") << int(ReadingPlan::ByJuz) << 0 << 12 << "第 12 卷，11:6–12:52";
    QTest::newRow("the last juz") << int(ReadingPlan::ByJuz) << 0 << 30 << "第 30 卷，78:1–114:6";
    QTest::newRow("a manzil") << int(ReadingPlan::ByManzil) << 0 << 2 << "第 2 份，5:1–9:129";
    QTest::newRow("a hizb: half the first juz")
            << int(ReadingPlan::ByHizb) << 0 << 1 << "第 1 份，1:1–2:74";
    QTest::newRow("a page a day") << int(ReadingPlan::ByPages) << 604 << 604
                                  << "第 604 页，112:1–114:6";
    // 604 pages do not divide evenly by 100, so portions differ in size: the first has six pages,
    // the last seven.
    QTest::newRow("100 days: pages shared out")
            << int(ReadingPlan::ByPages) << 100 << 1 << "第 1–6 页，1:1–2:37";
    QTest::newRow("100 days: the last") << int(ReadingPlan::ByPages) << 100 << 100
                                        << "第 598–604 页，97:1–114:6";
    QTest::newRow("one day: everything") << int(ReadingPlan::ByPages) << 1 << 1
                                         << "第 1–604 页，1:1–114:6";
}

void tst_Divisions::planPortions()
{
    QFETCH(int, kind);
    QFETCH(int, days);
    QFETCH(int, portion);
    const ReadingPlan plan(ReadingPlan::Kind(kind), days, QDate(2026, 3, 1));
    QTEST(StatusTexts::planPortion(plan, portion, scripture), "text");
    // Every portion follows the one before: the plan reads every verse once.
    VerseRef end{1, 1};
    // range gives a portion's first verse and the first verse after it. In the juz plan portion 1
    // gives 1:1 and 2:142, so portion 2 has to start at 2:142, without a gap or an overlap.
    for (int p = 1; p <= plan.days(); ++p) {
        const auto [first, next] = plan.range(p, scripture.divisions());
        QVERIFY(first.sura == end.sura && first.aya == end.aya);
        end = next;
    }
    // Sura 0 stands for no verse after the portion, so the last one reached the end of the Quran.
    QCOMPARE(end.sura, 0);
}

void tst_Divisions::planMarked_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("marked"); // portions read, the last of them just marked
    QTest::addColumn<int>("day"); // of the plan, from 1
    QTest::addColumn<QString>("text");
    // Portion n is meant for day n, and the wording follows from the next portion against today.
    // After portion 1, portion 2 is for tomorrow on day 1 but due today on day 4; after portion 2
    // on day 1, portion 3 is named by its day.
    QTest::newRow("on time") << int(ReadingPlan::ByJuz) << 1 << 1 << "第 1 卷已读；明天：第 2 卷";
    QTest::newRow("behind: the next is due")
            << int(ReadingPlan::ByJuz) << 1 << 4 << "第 1 卷已读；今天：第 2 卷";
    QTest::newRow("ahead") << int(ReadingPlan::ByJuz) << 2 << 1 << "第 2 卷已读；第 3 天：第 3 卷";
    QTest::newRow("the last") << int(ReadingPlan::ByManzil) << 7 << 7
                              << "第 7 份已读；7 天的通读计划已读完";
}

void tst_Divisions::planMarked()
{
    QFETCH(int, kind);
    QFETCH(int, marked);
    QFETCH(int, day);
    const QDate start(2026, 3, 1);
    ReadingPlan plan(ReadingPlan::Kind(kind), 0, start);
    plan.markRead(marked);
    // Day 1 is the start date itself, hence the minus one.
    QTEST(StatusTexts::planMarked(plan, marked, start.addDays(day - 1)), "text");
}

// A fake calendar: a day missed, a portion read twice, reading ahead, the end.
void tst_Divisions::planOverDays()
{
    const QDate start(2026, 3, 1);
    ReadingPlan plan(ReadingPlan::ByJuz, 0, start);
    // The 0 passed for days is not used as a length here: a plan by juz lasts 30 days.
    QCOMPARE(plan.days(), 30);
    QCOMPARE(plan.nextPortion(), 1);
    QCOMPARE(StatusTexts::planProgress(plan, start), QStringLiteral("第 1 / 30 天"));
    // Marking the same portion twice must move the plan on only once.
    plan.markRead(1);
    plan.markRead(1);
    QCOMPARE(plan.nextPortion(), 2);
    // Day 4: days 2 and 3 were missed, not lost.
    QCOMPARE(plan.dayOf(start.addDays(3)), 4);
    // Today's portion is not overdue yet: on day 4 three portions should be done, one is, so the
    // plan is 2 behind.
    QCOMPARE(plan.behind(start.addDays(3)), 2);
    // The figure in front is the next portion, 2, not the calendar day, 4.
    QCOMPARE(StatusTexts::planProgress(plan, start.addDays(3)),
             QStringLiteral("第 2 / 30 天，落后 2 天"));
    // An older portion read again changes nothing; reading ahead is never behind.
    plan.markRead(2);
    plan.markRead(1);
    QCOMPARE(plan.nextPortion(), 3);
    plan.markRead(3);
    QCOMPARE(plan.nextPortion(), 4);
    // On day 2 one portion was due and three are read; the surplus gives 0, not a negative number.
    QCOMPARE(plan.behind(start.addDays(1)), 0);
    // Past the last day: behind by what is left, at most.
    QCOMPARE(plan.behind(start.addDays(100)), 27);
    // A number past the last portion finishes the plan, after which there is no next portion and 0
    // is returned.
    plan.markRead(99);
    QVERIFY(plan.isFinished());
    QCOMPARE(plan.nextPortion(), 0);
    QCOMPARE(StatusTexts::planProgress(plan, start.addDays(100)),
             QStringLiteral("30 天的通读计划已读完"));
    // Out of bounds as stored: clamped; without a start: no plan.
    QCOMPARE(ReadingPlan(ReadingPlan::ByPages, 9999, start).days(), ReadingPlan::MostDays);
    // A plan by pages needs at least one day, so 0 becomes 1 here, unlike in the plan by juz
    // above.
    QCOMPARE(ReadingPlan(ReadingPlan::ByPages, 0, start).days(), 1);
    QCOMPARE(ReadingPlan(ReadingPlan::ByJuz, 0, start, -5).done(), 0);
    QVERIFY(!ReadingPlan(ReadingPlan::ByJuz, 0, QDate()).isSet());
}

// A file without the lists, or with one out of order, loads as before; what
// needs the missing lists says why it finds nothing.
void tst_Divisions::filesWithoutThem_data()
{
    QTest::addColumn<QString>("divisions");
    QTest::addColumn<bool>("hasJuz");
    QTest::addColumn<bool>("hasPages");
    QTest::newRow("none") << QString() << false << false;
    // A list need not be complete to be accepted: two page starts are enough here.
    QTest::newRow("pages only") << "<divisions><page>1:1 1:3</page></divisions>" << false << true;
    // Starts have to rise strictly and name real verses. A list that breaks this is dropped alone,
    // so the page list beside it still loads.
    QTest::newRow("juz out of order")
            << "<divisions><juz>1:1 1:3 1:2</juz><page>1:1</page></divisions>" << false << true;
    QTest::newRow("juz repeating a start")
            << "<divisions><juz>1:1 1:1 1:3</juz><page>1:1</page></divisions>" << false << true;
    QTest::newRow("juz with a verse that is none")
            << "<divisions><juz>1:1 1:0</juz></divisions>" << false << false;
    QTest::newRow("both") << "<divisions><juz>1:1 1:4</juz><page>1:1</page></divisions>" << true
                          << true;
}

void tst_Divisions::filesWithoutThem()
{
    QFETCH(QString, divisions);
    QFETCH(bool, hasJuz);
    QFETCH(bool, hasPages);
    // Creating the temporary folder can fail, and the path below would then be of no use.
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("small.xml"));
    QFile file(path);
    // The rows all write the same small.xml, so nothing of the row before may remain in it.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The text holds Chinese and QFile writes bytes. Without an XML declaration a parser assumes
    // UTF-8, so that is the encoding to write.
    file.write(QStringLiteral("<quran>%1<sura id=\"1\"><aya id=\"1\"><qurantext>一</qurantext></aya>"
                              "<aya id=\"2\"><qurantext>二</qurantext></aya>"
                              "<aya id=\"3\"><qurantext>三</qurantext></aya>"
                              "<aya id=\"4\"><qurantext>四</qurantext></aya></sura></quran>")
                       .arg(divisions)
                       .toUtf8());
    // Closing flushes what is still buffered, so the worker reads a complete file.
    file.close();

    // The one worker the queue serves: this test runs last.
    QCOMPARE(harness.ask({QueryRequest::loadScripture(path)}).size(), 1);
    const LoadedScripture loaded = harness.worker.LastLoad();
    QCOMPARE(loaded.divisions().has(Divisions::Juz), hasJuz);
    QCOMPARE(loaded.divisions().has(Divisions::Page), hasPages);

    const QString juz = QStringLiteral("第1卷");
    const QString text = ask(juz);
    const Answer answer(QueryRequest{KeywordSearch, juz}, text, {});
    if (hasJuz) {
        // Juz 2 starts at 1:4 in this file, so juz 1 stops at 1:3 and the fourth verse stays out.
        QCOMPARE(text, QStringLiteral("[1:1]一\n[1:2]二\n[1:3]三\n"));
        QCOMPARE(StatusTexts::count(answer, loaded, false, 0),
                 QStringLiteral("第 1 卷，1:1–1:3：3 节"));
    } else {
        // Number 1 is in range, so the status must blame the missing list and not the number.
        QVERIFY(text.isEmpty());
        QCOMPARE(StatusTexts::count(answer, loaded, false, 0),
                 QStringLiteral("“第1卷”：经文文件中没有分卷的数据"));
    }
}

QTEST_GUILESS_MAIN(tst_Divisions)
#include "tst_divisions.moc"
