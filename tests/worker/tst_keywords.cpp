#include "worker/answer.h"
#include "worker/keywordquery.h"
#include "worker/resultlines.h"
#include "worker/tavrelxmlpaser.h"
#include "worker/versereference.h"

#include "../common/opencc.h"
#include "../common/sourceverses.h"
#include "../common/workerharness.h"

#include <QTest>

// What the keyword box reads: references, words, phrases, and keywords typed
// in traditional characters, parsed and served by the worker.
class tst_Keywords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void references_data();
    void references();
    void referenceChecks_data();
    void referenceChecks();
    void words_data();
    void words();
    void referencesAreLookedUp_data();
    void referencesAreLookedUp();
    void searches_data();
    void searches();

private:
    QString scripture;
    QList<SourceVerse> source;
    Harness harness;
};

void tst_Keywords::initTestCase()
{
    scripture = QStringLiteral(KETROVA_DEFAULT_SCRIPTURE);
    if (scripture.isEmpty())
        return;
    source = readSourceVerses(QStringLiteral(KETROVA_QURAN_JSON));
    QCOMPARE(source.size(), 6236);
    QVERIFY(harness.start());
    QCOMPARE(harness.ask({QueryRequest::loadScripture(scripture)}).size(), 1);
}

void tst_Keywords::references_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reference");
    QTest::addColumn<int>("sura");
    QTest::addColumn<bool>("wholeSura");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("verse") << "2:255" << true << 2 << false << 255 << 255;
    QTest::newRow("full-width colon") << "2：255" << true << 2 << false << 255 << 255;
    QTest::newRow("full-width digits") << "２：２５５" << true << 2 << false << 255 << 255;
    QTest::newRow("range") << "2:255-257" << true << 2 << false << 255 << 257;
    QTest::newRow("range with a tilde") << "2:255～257" << true << 2 << false << 255 << 257;
    QTest::newRow("blanks around the parts")
            << " 2 : 255 - 257\u3000" << true << 2 << false << 255 << 257;
    QTest::newRow("whole sura") << "2" << true << 2 << true << 0 << 0;
    QTest::newRow("sura 0") << "0" << true << 0 << true << 0 << 0;
    QTest::newRow("aya 0") << "2:0" << true << 2 << false << 0 << 0;
    QTest::newRow("huge number") << "99999999999999" << true << 2147483647 << true << 0 << 0;
    QTest::newRow("no aya after the colon") << "2:" << false << 0 << true << 0 << 0;
    QTest::newRow("no sura before the colon") << ":5" << false << 0 << true << 0 << 0;
    QTest::newRow("open range") << "2:255-" << false << 0 << true << 0 << 0;
    QTest::newRow("two numbers") << "2 3" << false << 0 << true << 0 << 0;
    QTest::newRow("negative") << "-1" << false << 0 << true << 0 << 0;
    QTest::newRow("word after it") << "2:255 安拉" << false << 0 << true << 0 << 0;
    QTest::newRow("word after a range") << "2:255-257 安拉" << false << 0 << true << 0 << 0;
    QTest::newRow("quoted") << "\"2\"" << false << 0 << true << 0 << 0;
    QTest::newRow("empty") << "" << false << 0 << true << 0 << 0;
}

void tst_Keywords::references()
{
    QFETCH(QString, text);
    QFETCH(bool, reference);
    const std::optional<VerseReference> parsed = VerseReference::parse(text);
    QCOMPARE(parsed.has_value(), reference);
    QCOMPARE(KeywordQuery(text).isReference(), reference);
    if (!reference)
        return;
    QTEST(parsed->sura, "sura");
    QTEST(parsed->wholeSura, "wholeSura");
    QTEST(parsed->firstAya, "first");
    QTEST(parsed->lastAya, "last");
}

void tst_Keywords::referenceChecks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("suraVerses");
    QTest::addColumn<int>("problem");
    QTest::newRow("verse") << "2:255" << 286 << int(VerseReference::Fine);
    QTest::newRow("last verse") << "2:286" << 286 << int(VerseReference::Fine);
    QTest::newRow("past the last verse") << "2:287" << 286 << int(VerseReference::NoSuchVerse);
    QTest::newRow("range past the end") << "2:285-290" << 286 << int(VerseReference::NoSuchVerse);
    QTest::newRow("reversed range") << "2:257-255" << 286 << int(VerseReference::ReversedRange);
    QTest::newRow("aya 0") << "1:0" << 7 << int(VerseReference::NoSuchVerse);
    QTest::newRow("sura 0") << "0" << 0 << int(VerseReference::NoSuchSura);
    QTest::newRow("sura 115") << "115" << 1 << int(VerseReference::NoSuchSura);
    QTest::newRow("huge sura") << "99999999999999" << 0 << int(VerseReference::NoSuchSura);
    QTest::newRow("sura the file lacks") << "2" << 0 << int(VerseReference::SuraMissing);
}

void tst_Keywords::referenceChecks()
{
    QFETCH(QString, text);
    QFETCH(int, suraVerses);
    const std::optional<VerseReference> parsed = VerseReference::parse(text);
    QVERIFY(parsed);
    QTEST(int(parsed->check(suraVerses)), "problem");
}

void tst_Keywords::words_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("one word") << "安拉" << QStringList{"安拉"};
    QTest::newRow("two words") << "安拉 仁慈" << QStringList{"安拉", "仁慈"};
    QTest::newRow("ideographic space and runs of blanks")
            << "安拉\u3000\u3000仁慈  主" << QStringList{"安拉", "仁慈", "主"};
    QTest::newRow("blanks around") << " 安拉 " << QStringList{"安拉"};
    QTest::newRow("ASCII quotes hold a phrase")
            << "\"至仁 至慈\" 主" << QStringList{"至仁 至慈", "主"};
    QTest::newRow("Chinese quotes hold a phrase")
            << "主 “至仁 至慈”" << QStringList{"主", "至仁 至慈"};
    QTest::newRow("an unclosed quote runs to the end")
            << "主 “至仁 至慈" << QStringList{"主", "至仁 至慈"};
    QTest::newRow("a quote inside a word parts it")
            << "主“仁慈”的" << QStringList{"主", "仁慈", "的"};
    QTest::newRow("blanks alone: every verse, as an empty box") << " \u3000\t" << QStringList{""};
    QTest::newRow("empty: every verse") << "" << QStringList{""};
    QTest::newRow("empty quotes: searched as typed") << "\"\"" << QStringList{"\"\""};
    QTest::newRow("a quoted number is a word") << "\"2\"" << QStringList{"2"};
}

void tst_Keywords::words()
{
    QFETCH(QString, typed);
    QTEST(KeywordQuery(typed).words(), "words");
}

void tst_Keywords::referencesAreLookedUp_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("sura");
    QTest::addColumn<QList<int>>("ayas"); // what the look-ups give; none for the whole sura
    QTest::newRow("verse") << "2:255" << 2 << QList<int>{255};
    QTest::newRow("full-width colon, blanks") << " 2 ： 255 " << 2 << QList<int>{255};
    QTest::newRow("range") << "2:255-257" << 2 << QList<int>{255, 256, 257};
    QTest::newRow("whole sura") << "114" << 114 << QList<int>();
    QTest::newRow("range past the end") << "2:285-290" << 0 << QList<int>();
    QTest::newRow("sura 0") << "0" << 0 << QList<int>();
    QTest::newRow("sura 115") << "115" << 0 << QList<int>();
}

void tst_Keywords::referencesAreLookedUp()
{
    if (scripture.isEmpty())
        QSKIP("configured without the default scripture (KETROVA_QURAN_JSON)");
    QFETCH(QString, typed);
    QFETCH(int, sura);
    QFETCH(QList<int>, ayas);
    QList<QueryRequest *> lookUps;
    if (sura != 0 && ayas.isEmpty())
        lookUps.append(QueryRequest::verseLookup({sura, 0}));
    for (const int aya : ayas)
        lookUps.append(QueryRequest::verseLookup({sura, aya}));
    const QString expected = harness.ask(lookUps).join(QString());
    QCOMPARE(sura == 0, expected.isEmpty());
    QCOMPARE(harness.ask({QueryRequest::keywordSearch(typed)}), QStringList{expected});
}

void tst_Keywords::searches_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("served"); // the words the verses hold
    QTest::newRow("one word") << "安拉" << QStringList{"安拉"};
    QTest::newRow("two words") << "安拉 仁慈" << QStringList{"安拉", "仁慈"};
    QTest::newRow("the other order") << "仁慈 安拉" << QStringList{"仁慈", "安拉"};
    QTest::newRow("three words") << "安拉 仁慈 主" << QStringList{"安拉", "仁慈", "主"};
    QTest::newRow("a word twice") << "安拉 安拉" << QStringList{"安拉", "安拉"};
    QTest::newRow("phrase") << "“至仁至慈的主”" << QStringList{"至仁至慈的主"};
    QTest::newRow("traditional, found after conversion") << "樂園" << QStringList{"乐园"};
    QTest::newRow("traditional words") << "復活 樂園" << QStringList{"复活", "乐园"};
    // 於 is in the text as typed: OpenCC's 于 would find other verses.
    QTest::newRow("exact match first") << "於" << QStringList{"於"};
    QTest::newRow("unchanged by OpenCC, found nowhere")
            << "没有这个词" << QStringList{"没有这个词"};
}

void tst_Keywords::searches()
{
    SKIP_TRADITIONAL_ROW_WITHOUT_OPENCC();
    if (scripture.isEmpty())
        QSKIP("configured without the default scripture (KETROVA_QURAN_JSON)");
    QFETCH(QString, typed);
    QFETCH(QStringList, served);

    // Counted straight from the source data, not through the worker.
    int expectedVerses = 0;
    qsizetype expectedHits = 0;
    for (const SourceVerse &verse : std::as_const(source)) {
        if (std::all_of(served.cbegin(), served.cend(),
                        [&](const QString &word) { return verse.text.contains(word); })) {
            ++expectedVerses;
            for (const QString &word : served)
                expectedHits += verse.text.count(word);
        }
    }

    const QStringList answers = harness.ask({QueryRequest::keywordSearch(typed)});
    QCOMPARE(answers.size(), 1);
    const QString &answer = answers.constFirst();
    const Answer read(QueryRequest{KeywordSearch, typed}, answer, {});
    QCOMPARE(read.verses().size(), expectedVerses);
    QCOMPARE(read.served().words(), served);
    QCOMPARE(read.markedWords(), served);
    QCOMPARE(read.hitCount(), expectedHits);
}

QTEST_GUILESS_MAIN(tst_Keywords)
#include "tst_keywords.moc"
