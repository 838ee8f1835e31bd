/*
 * Checks how an answer's text is split into verses, which words it marks and counts, how it
 * narrows to one sura, and which status line it yields. initTestCase fills one small scripture
 * that the later functions share. An Answer is built from a request, the text and a table of
 * originals, and StatusTexts::count turns it, with the scripture, into the sentence compared. The
 * expected strings rest on the few entries in that scripture, so a change there reaches rows much
 * further down.
 */
#include "worker/answer.h"
#include "worker/loadedscripture.h"
#include "worker/statustexts.h"
#include "worker/suraheadings.h"

#include "../common/opencc.h"

#include <QTest>

// An answer read once, and every status line made from it, without a window
// or a worker: the scripture is a small table made here.
class tst_Answers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void answerIsReadOnce();
    void withinSuraKeepsItsVerses();
    void statusLines_data();
    void statusLines();
    void basmalaWhole_data();
    void basmalaWhole();

private:
    LoadedScripture scripture;
};

void tst_Answers::initTestCase()
{
    scripture.report.status = LoadReport::Read;
    // Only sura 1 gets a name. Sura 2 stays unnamed so that a row below can expect the bare “第 2
    // 章” where sura 1 reads “第 1 章 开端”.
    scripture.report.suraNames.insert(
            1, {QStringLiteral("开端"), QString(), QString(), QStringLiteral("meccan")});
    // These counts decide which references are refused: with 7 verses in sura 1, 1:8 is one past
    // the end, and 3:1 is missing from the file although 3 is a valid sura number.
    scripture.ayaCounts = {{QStringLiteral("1"), QStringLiteral("7")},
                           {QStringLiteral("2"), QStringLiteral("286")}};
    // The search for كتب has to find this word through its vowel marks, as the translation of 2:2
    // in those rows holds no Arabic.
    scripture.originals.insert(QStringLiteral("[2:2]"), QStringLiteral("ذَٰلِكَ ٱلۡكِتَٰبُ"));
}

void tst_Answers::basmalaWhole_data()
{
    QTest::addColumn<int>("sura");
    QTest::addColumn<bool>("opened"); // by the basmala, its translation with its original
    QTest::newRow("1: the basmala is its first verse") << 1 << false;
    QTest::newRow("2") << 2 << true;
    QTest::newRow("9: opens without one") << 9 << false;
    // Sura 114 has neither a name nor a verse count in the small scripture and still expects a
    // basmala, so the heading must not depend on those entries.
    QTest::newRow("114") << 114 << true;
}

// A heading's basmala: its translation and its original together, or neither.
void tst_Answers::basmalaWhole()
{
    QFETCH(int, sura);
    QFETCH(bool, opened);
    // A copy, because the two [1:1] entries must not reach the scripture that the other functions
    // use.
    LoadedScripture withBasmala = scripture;
    withBasmala.verses.insert(QStringLiteral("[1:1]"), QStringLiteral("奉至仁至慈的安拉之名"));
    withBasmala.originals.insert(QStringLiteral("[1:1]"),
                                 QStringLiteral("بِسۡمِ ٱللَّهِ ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ"));
    const SuraHeadings headings(withBasmala);
    QCOMPARE(headings.basmala(sura).isEmpty(), !opened);
    QCOMPARE(headings.basmalaOriginal(sura).isEmpty(), !opened);
}

void tst_Answers::answerIsReadOnce()
{
    const QString text = QStringLiteral("[1:2]安拉，安拉的主\n[2:2]这部经\n多行的安拉\n");
    // With no originals passed, hits can come from the text alone.
    const Answer answer(QueryRequest{KeywordSearch, QStringLiteral("安拉")}, text, {});
    QCOMPARE(answer.verses().size(), 2);
    QCOMPARE(answer.key(answer.verses().at(1)), QStringLiteral("[2:2]"));
    QVERIFY(answer.isWordSearch());
    QCOMPARE(answer.markedWords(), QStringList{QStringLiteral("安拉")});
    // Two hits in the first line of 1:2 and one in the second line of 2:2 make 3.
    QCOMPARE(answer.hitCount(), 3); // a verse's later lines count too
    // One entry per sura, with sura 1 at index 0. Verses are counted here, not hits: 1:2 holds the
    // word twice and still adds 1.
    QList<int> perSura(114, 0);
    perSura[0] = perSura[1] = 1;
    QCOMPARE(answer.versesPerSura(), perSura);

    // A look-up and a reference mark nothing and count no hits.
    const Answer lookup(QueryRequest{VerseLookup, VerseRef{1, 2}}, text, {});
    // The text is the same as above, so the difference comes from the request alone.
    QVERIFY(!lookup.isWordSearch());
    QVERIFY(lookup.markedWords().isEmpty());
    const Answer reference(QueryRequest{KeywordSearch, QStringLiteral("1:2")}, text, {});
    QVERIFY(reference.isReference());
    QVERIFY(reference.markedWords().isEmpty());
    QCOMPARE(reference.hitCount(), 0);
}

void tst_Answers::withinSuraKeepsItsVerses()
{
    const QString text = QStringLiteral("[1:1]安拉\n[2:1]安拉\n第二行\n[2:3]安拉和安拉\n");
    const Answer whole(QueryRequest{KeywordSearch, QStringLiteral("安拉")}, text, {});
    const Answer within = whole.withinSura(2);
    // A line without a key belongs to the verse above it, so “第二行” has to move along with 2:1.
    QCOMPARE(within.text(), QStringLiteral("[2:1]安拉\n第二行\n[2:3]安拉和安拉\n"));
    // The verses are where they are in the new text, not in the old.
    QCOMPARE(within.verses().size(), 2);
    QCOMPARE(within.key(within.verses().at(1)), QStringLiteral("[2:3]"));
    const ResultLines::Verse &second = within.verses().at(1);
    // textEnd is exclusive. In the new text this verse runs from 17 to 22; in the old one it began
    // 8 characters later, at 25, which is past the end of the new text.
    QCOMPARE(within.text().mid(second.textStart, second.textEnd - second.textStart),
             QStringLiteral("安拉和安拉"));
    // The whole answer has 4 hits; dropping 1:1 leaves one in 2:1 and two in 2:3.
    QCOMPARE(within.hitCount(), 3);
    QCOMPARE(within.served().words(), whole.served().words());
    QVERIFY(whole.withinSura(9).isEmpty());
}

void tst_Answers::statusLines_data()
{
    // 1 stands for VerseLookup and 0 for a keyword search; statusLines compares the number with
    // the enumerator, so the rows depend on its value.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("asked"); // the keyword, or "sura:aya" for a look-up
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("originalShown");
    QTest::addColumn<int>("chosenSura");
    QTest::addColumn<QString>("expected");
    const QString two = QStringLiteral("[1:1]奉安拉之名\n[1:2]一切赞颂，全归安拉\n");
    QTest::newRow("every verse") << 1 << "0:0" << two << false << 0 << "全部经文：2 节";
    // As a look-up, aya 0 means the whole sura. The same 1:0 typed as a keyword is a reference to
    // a verse that does not exist, as a row below expects.
    QTest::newRow("a named sura") << 1 << "1:0" << two << false << 0 << "第 1 章 开端：2 节";
    QTest::newRow("an unnamed sura's verse") << 1 << "2:5"
                                             << "[2:5]经\n"
                                             << false << 0 << "第 2 章，第 5 节：1 节";
    QTest::newRow("one word") << 0 << "安拉" << two << false << 0 << "“安拉”：2 节，2 处";
    // The hits of both words are added up: 安拉 once in each verse and 赞颂 once in the second make 3.
    QTest::newRow("two words, one sura shown") << 0 << "安拉 赞颂" << two << false << 1
                                               << "“安拉 赞颂”：2 节，3 处（只显示第 1 章 开端）";
    QTest::newRow("traditional, found as simplified")
            << 0 << "讚頌" << QStringLiteral("[1:2]一切赞颂，全归安拉\n") << false << 0
            << "按简体“赞颂”查到：1 节，1 处";
    // The escapes are Unicode's first strong isolate and its closing mark. They keep the
    // right-to-left word from reordering the quotes and figures around it, so they are part of the
    // expected text.
    QTest::newRow("in the original, not shown")
            << 0 << "كتب" << QStringLiteral("[2:2]这部经\n") << false << 0
            << QStringLiteral("“\u2068كتب\u2069”：1 节，1 处（在阿拉伯原文中）");
    QTest::newRow("in the original, shown") << 0 << "كتب" << QStringLiteral("[2:2]这部经\n") << true
                                            << 0 << QStringLiteral("“\u2068كتب\u2069”：1 节，1 处");
    // The outer blanks and the full-width colon must not stop this from being read as a reference.
    QTest::newRow("reference range") << 0 << " 2：3-5 "
                                     << "[2:3]a\n[2:4]b\n[2:5]c\n"
                                     << false << 0 << "第 2 章，第 3–5 节：3 节";
    QTest::newRow("reference past the sura")
            << 0 << "1:8" << QString() << false << 0 << "“1:8”：第 1 章 开端只有 7 节";
    QTest::newRow("no such sura") << 0 << "115" << QString() << false << 0
                                  << "“115”：没有这一章，章的编号是 1 到 114";
    QTest::newRow("sura missing from the file")
            << 0 << "3:1" << QString() << false << 0 << "“3:1”：经文文件中没有第 3 章";
    QTest::newRow("reversed range")
            << 0 << "1:3-2" << QString() << false << 0 << "“1:3-2”：节的范围要从小到大";
    QTest::newRow("aya 0: none, not past the end")
            << 0 << "1:0" << QString() << false << 0 << "“1:0”：第 1 章 开端没有第 0 节";
    QTest::newRow("an empty search: every verse, no hits") << 0 << "" << two << false << 0
                                                           << "全部经文：2 节";
    // U+3000 is the ideographic space, which has to count as a blank like the ASCII one.
    QTest::newRow("blanks alone: the same") << 0 << " \u3000 " << two << false << 0
                                            << "全部经文：2 节";
    QTest::newRow("an Arabic word not found: the spelling")
            << 0 << "الصلاة" << QString() << true << 0
            << QStringLiteral("“\u2068الصلاة\u2069”：0 节，0 处；原文按奥斯曼体拼写，如“礼拜”写作 "
                              "\u2068الصلوة\u2069，而不是 \u2068الصلاة\u2069");
}

void tst_Answers::statusLines()
{
    QFETCH(int, kind);
    QFETCH(QString, asked);
    QFETCH(QString, answer);
    QFETCH(bool, originalShown);
    QFETCH(int, chosenSura);
    QFETCH(QString, expected);
    SKIP_TRADITIONAL_ROW_WITHOUT_OPENCC();
    const QueryRequest request = kind == VerseLookup
            ? QueryRequest{VerseLookup,
                           VerseRef{asked.section(':', 0, 0).toInt(),
                                    asked.section(':', 1, 1).toInt()}}
            : QueryRequest{KeywordSearch, asked};
    const Answer read(request, answer, scripture.originals);
    QCOMPARE(StatusTexts::count(read, scripture, originalShown, chosenSura), expected);
}

// Starts a QCoreApplication, so no display is needed. The moc include after it is required because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_Answers)
#include "tst_answers.moc"
