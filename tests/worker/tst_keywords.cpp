/*
 * Checks how keyword text is parsed and what the worker answers to it. The parsing tests call
 * VerseReference and KeywordQuery directly and need no data. The search tests share one worker,
 * loaded once in initTestCase, and compare its answers with counts made from a separately read
 * copy of the verses, so that a mistake in the worker cannot hide in the expected values. The last
 * test does the same with randomly drawn keywords and a deliberately simple scan.
 */
#include "worker/answer.h"
#include "worker/keywordquery.h"
#include "worker/resultlines.h"
#include "worker/tavrelxmlpaser.h"
#include "worker/versereference.h"

#include "../common/opencc.h"
#include "../common/sourceverses.h"
#include "../common/workerharness.h"

#include <QRandomGenerator>
#include <QRegularExpression>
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
    void zeroCharactersKept_data();
    void zeroCharactersKept();
    void searches_data();
    void searches();
    void searchAgreesWithAPlainScan();

private:
    // Stays empty in a build without the scripture; the tests that query the worker check it first
    // and skip.
    QString scripture;
    // Read from the JSON source and not from the worker, in scripture order, which the scan at the
    // end relies on.
    QList<SourceVerse> source;
    // Shared by the whole class: the tables loaded in initTestCase serve every later test, so a
    // test that loaded another file would change the results of those after it.
    Harness harness;
};

void tst_Keywords::initTestCase()
{
    scripture = QStringLiteral(KETROVA_DEFAULT_SCRIPTURE);
    // Returns instead of skipping, because a skip here would also skip the parsing tests, which
    // need no scripture.
    if (scripture.isEmpty())
        return;
    source = readSourceVerses(QStringLiteral(KETROVA_QURAN_JSON));
    // Fixes the full verse count, so that a partly read source cannot pass as the standard for the
    // searches.
    QCOMPARE(source.size(), 6236);
    QVERIFY(harness.start());
    QCOMPARE(harness.ask({QueryRequest::loadScripture(scripture)}).size(), 1);
}

void tst_Keywords::references_data()
{
    // In rows that are not references the last four columns are only placeholders: references()
    // returns before it reads them.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reference");
    QTest::addColumn<int>("sura");
    QTest::addColumn<bool>("wholeSura");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // A single verse is a range whose first and last aya are equal.
    QTest::newRow("verse") << "2:255" << true << 2 << false << 255 << 255;
    QTest::newRow("full-width colon") << "2：255" << true << 2 << false << 255 << 255;
    QTest::newRow("full-width digits") << "２：２５５" << true << 2 << false << 255 << 255;
    QTest::newRow("range") << "2:255-257" << true << 2 << false << 255 << 257;
    QTest::newRow("range with a tilde") << "2:255～257" << true << 2 << false << 255 << 257;
    QTest::newRow("blanks around the parts")
            << " 2 : 255 - 257\u3000" << true << 2 << false << 255 << 257;
    // For a whole sura both ayas are 0, and the flag is what sets it apart from an explicit aya 0
    // as in `2:0`.
    QTest::newRow("whole sura") << "2" << true << 2 << true << 0 << 0;
    // Parsing accepts numbers that no sura or aya has; rejecting them is left to check(), so that
    // the problem can be named.
    QTest::newRow("sura 0") << "0" << true << 0 << true << 0 << 0;
    QTest::newRow("aya 0") << "2:0" << true << 2 << false << 0 << 0;
    // A number too large for an int is held at the largest int instead of failing or wrapping
    // round to a valid sura.
    QTest::newRow("huge number") << "99999999999999" << true << 2147483647 << true << 0 << 0;
    // Incomplete forms are not repaired into the nearest reference: `2:` does not become sura 2,
    // nor `2:255-` verse 255.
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
    // KeywordQuery has to come to the same decision as the parser, because it determines whether
    // the text is looked up or searched for.
    QCOMPARE(KeywordQuery(text).isReference(), reference);
    if (!reference)
        return;
    // Reached only for references; dereferencing the empty optional of the other rows would be
    // undefined behaviour.
    QTEST(parsed->sura, "sura");
    QTEST(parsed->wholeSura, "wholeSura");
    QTEST(parsed->firstAya, "first");
    QTEST(parsed->lastAya, "last");
}

void tst_Keywords::referenceChecks_data()
{
    QTest::addColumn<QString>("text");
    // The number of verses the loaded file has in that sura, given by hand so that check() can be
    // tested without a file; 0 means the sura is absent.
    QTest::addColumn<int>("suraVerses");
    QTest::addColumn<int>("problem");
    QTest::newRow("verse") << "2:255" << 286 << int(VerseReference::Fine);
    QTest::newRow("last verse") << "2:286" << 286 << int(VerseReference::Fine);
    QTest::newRow("past the last verse") << "2:287" << 286 << int(VerseReference::NoSuchVerse);
    // One end outside the sura is enough to refuse the range: 285 exists, 290 does not, and the
    // range is not shortened to 286.
    QTest::newRow("range past the end") << "2:285-290" << 286 << int(VerseReference::NoSuchVerse);
    // Both verses exist here, so the order alone is the problem.
    QTest::newRow("reversed range") << "2:257-255" << 286 << int(VerseReference::ReversedRange);
    QTest::newRow("aya 0") << "1:0" << 7 << int(VerseReference::NoSuchVerse);
    QTest::newRow("sura 0") << "0" << 0 << int(VerseReference::NoSuchSura);
    // The count of 1 shows that the sura number is judged first: 115 is out of range whatever the
    // file holds.
    QTest::newRow("sura 115") << "115" << 1 << int(VerseReference::NoSuchSura);
    QTest::newRow("huge sura") << "99999999999999" << 0 << int(VerseReference::NoSuchSura);
    // Sura 2 is a valid number, so a count of 0 is reported as missing from the file and not as a
    // sura that does not exist.
    QTest::newRow("sura the file lacks") << "2" << 0 << int(VerseReference::SuraMissing);
}

void tst_Keywords::referenceChecks()
{
    QFETCH(QString, text);
    QFETCH(int, suraVerses);
    const std::optional<VerseReference> parsed = VerseReference::parse(text);
    // Every row has to parse, since the check below dereferences the result.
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
    // A quotation mark ends the word before it as a blank would, and the closing one starts a new
    // word, so no blanks are needed around a phrase.
    QTest::newRow("a quote inside a word parts it")
            << "主“仁慈”的" << QStringList{"主", "仁慈", "的"};
    // The result is one empty word and not an empty list; every verse contains the empty string,
    // so such a query matches them all.
    QTest::newRow("blanks alone: every verse, as an empty box") << " \u3000\t" << QStringList{""};
    QTest::newRow("empty: every verse") << "" << QStringList{""};
    // Quotes around nothing hold no word, so the two characters themselves become the word instead
    // of matching every verse.
    QTest::newRow("empty quotes: searched as typed") << "\"\"" << QStringList{"\"\""};
    // Quoting is the way to search for a number that would otherwise be read as a reference to a
    // sura.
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
    // 0 marks a reference that yields no verses; with any other sura an empty list of ayas stands
    // for the whole sura.
    QTest::addColumn<int>("sura");
    QTest::addColumn<QList<int>>("ayas"); // what the look-ups give; none for the whole sura
    QTest::newRow("verse") << "2:255" << 2 << QList<int>{255};
    QTest::newRow("full-width colon, blanks") << " 2 ： 255 " << 2 << QList<int>{255};
    QTest::newRow("range") << "2:255-257" << 2 << QList<int>{255, 256, 257};
    QTest::newRow("whole sura") << "114" << 114 << QList<int>();
    // Verses 285 and 286 exist, yet nothing is served: a range that fails its check is not
    // answered in part.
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
    // Builds the explicit look-ups that the typed reference should amount to; `2:255-257` becomes
    // three of them, and a sura of 0 leaves the list empty.
    QList<QueryRequest *> lookUps;
    if (sura != 0 && ayas.isEmpty())
        lookUps.append(QueryRequest::verseLookup({sura, 0}));
    for (const int aya : ayas)
        lookUps.append(QueryRequest::verseLookup({sura, aya}));
    // Every look-up answer ends with its own newline, so joining them with nothing between gives
    // exactly the text of one combined answer.
    const QString expected = harness.ask(lookUps).join(QString());
    // Keeps the comparison below from passing on two empty strings when a row expects verses.
    QCOMPARE(sura == 0, expected.isEmpty());
    QCOMPARE(harness.ask({QueryRequest::keywordSearch(typed)}), QStringList{expected});
}

void tst_Keywords::searches_data()
{
    QTest::addColumn<QString>("typed");
    // Differs from the typed text only where the worker is expected to fall back on the simplified
    // form.
    QTest::addColumn<QStringList>("served"); // the words the verses hold
    QTest::newRow("one word") << "安拉" << QStringList{"安拉"};
    QTest::newRow("two words") << "安拉 仁慈" << QStringList{"安拉", "仁慈"};
    QTest::newRow("the other order") << "仁慈 安拉" << QStringList{"仁慈", "安拉"};
    QTest::newRow("three words") << "安拉 仁慈 主" << QStringList{"安拉", "仁慈", "主"};
    // Repeated words are kept and not merged, so each occurrence in a verse counts twice, both in
    // the expected total and in the answer.
    QTest::newRow("a word twice") << "安拉 安拉" << QStringList{"安拉", "安拉"};
    QTest::newRow("phrase") << "“至仁至慈的主”" << QStringList{"至仁至慈的主"};
    QTest::newRow("traditional, found after conversion") << "樂園" << QStringList{"乐园"};
    QTest::newRow("traditional words") << "復活 樂園" << QStringList{"复活", "乐园"};
    // 於 is in the text as typed: OpenCC's 于 would find other verses.
    QTest::newRow("exact match first") << "於" << QStringList{"於"};
    QTest::newRow("unchanged by OpenCC, found nowhere")
            << "没有这个词" << QStringList{"没有这个词"};
    // The whole word converted, not only up to its zero character (乐园 would be found).
    QTest::newRow("traditional with a zero character, found nowhere")
            << QStringLiteral("樂園%1國").arg(QChar(0))
            << QStringList{QStringLiteral("樂園%1國").arg(QChar(0))};
}

void tst_Keywords::zeroCharactersKept_data()
{
    QTest::addColumn<bool>("toSimplified");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("converted");
    const QChar zero(0);
    // The zero is put in through arg() because a zero written into a string literal is easily
    // taken for its end when the text passes through C strings.
    QTest::newRow("traditional to simplified, one zero")
            << true << QStringLiteral("樂園%1國").arg(zero) << QStringLiteral("乐园%1国").arg(zero);
    QTest::newRow("traditional to simplified, at both ends")
            << true << zero + QStringLiteral("樂園") + zero << zero + QStringLiteral("乐园") + zero;
    // One call of arg() replaces every `%1`, so this gives two adjacent zeros with an empty part
    // between them.
    QTest::newRow("simplified to traditional, two zeros")
            << false << QStringLiteral("乐园%1%1国").arg(zero) << QStringLiteral("樂園%1%1國").arg(zero);
}

// OpenCC ends a text at a zero character: every part is converted, and the
// zeros stay where they were.
void tst_Keywords::zeroCharactersKept()
{
    SKIP_TRADITIONAL_ROW_WITHOUT_OPENCC();
    QFETCH(bool, toSimplified);
    QFETCH(QString, text);
    QFETCH(QString, converted);
    QCOMPARE(toSimplified ? SimplifiedChinese::fromTraditional(text)
                          : SimplifiedChinese::toTraditional(text),
             converted);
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
    // A verse counts only if it holds every word, and only then do its occurrences add to the
    // hits.
    for (const SourceVerse &verse : std::as_const(source)) {
        if (std::all_of(served.cbegin(), served.cend(),
                        [&](const QString &word) { return verse.text.contains(word); })) {
            ++expectedVerses;
            // QString::count includes overlapping occurrences, while plainCount does not. None of
            // the served words can overlap itself, so the two agree here; a new row with a word
            // such as `aa` would need care.
            for (const QString &word : served)
                expectedHits += verse.text.count(word);
        }
    }

    const QStringList answers = harness.ask({QueryRequest::keywordSearch(typed)});
    QCOMPARE(answers.size(), 1);
    const QString &answer = answers.constFirst();
    // The last argument, the original texts, is left empty because no row searches for Arabic
    // words.
    const Answer read(QueryRequest{KeywordSearch, typed}, answer, {});
    QCOMPARE(read.verses().size(), expectedVerses);
    // Shows whether the words were served as typed or after conversion, which the number of verses
    // alone would not reveal.
    QCOMPARE(read.served().words(), served);
    QCOMPARE(read.markedWords(), served);
    QCOMPARE(read.hitCount(), expectedHits);
}

namespace {

// The original as the search compares it, written out again: no non-spacing
// marks, no tatweel, the alef forms as alef, alef maksura as yeh.
QString plainFold(const QString &text)
{
    // For example, alef with hamza above followed by a fatha (U+0623 U+064E) becomes a bare alef
    // (U+0627): the letter is replaced and the mark dropped.
    QString folded;
    for (QChar c : text) {
        // The marks have to go before the comparison because a keyword typed without them would
        // otherwise not be a substring of the marked text.
        if (c.category() == QChar::Mark_NonSpacing || c == QChar(0x0640))
            continue;
        if (c == QChar(0x0622) || c == QChar(0x0623) || c == QChar(0x0625) || c == QChar(0x0671))
            c = QChar(0x0627);
        else if (c == QChar(0x0649))
            c = QChar(0x064A);
        folded.append(c);
    }
    return folded;
}

// Non-overlapping occurrences, left to right.
qsizetype plainCount(const QString &text, const QString &word)
{
    // Resumes behind each match, so `aa` is found twice in `aaaa`, at 0 and 2, and not three
    // times. The word must not be empty: the position would never advance.
    qsizetype count = 0;
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + word.size()))
        ++count;
    return count;
}

} // namespace

// Keywords drawn at random from the scripture itself (a fixed seed): parts of
// verses of 1 to 6 characters, pairs of them, Arabic words with and without
// their marks, and words found nowhere, each answered by the worker and
// counted as the window counts, against a scan of every verse in the simplest way.
void tst_Keywords::searchAgreesWithAPlainScan()
{
    if (scripture.isEmpty())
        QSKIP("configured without the default scripture (KETROVA_QURAN_JSON)");
    // With a fixed seed every run draws the same keywords, so a failure can be repeated.
    QRandomGenerator random(20261216);
    // Draws a length from 1 to the longest allowed. A text no longer than that is returned whole,
    // which also keeps the bound of the second draw above zero.
    const auto part = [&](const QString &text, int longest) {
        const int length = 1 + int(random.bounded(longest));
        if (text.size() <= length)
            return text;
        return text.mid(random.bounded(int(text.size()) - length), length);
    };
    // An original without words gives an empty string, since value() tolerates the index and qMax
    // keeps the bound at 1 or more; the filter further down drops it.
    const auto arabicWord = [&](bool withMarks) {
        const QStringList words
                = source.at(random.bounded(int(source.size()))).original.split(QLatin1Char(' '),
                                                                              Qt::SkipEmptyParts);
        const QString word = words.value(random.bounded(int(qMax<qsizetype>(1, words.size()))));
        if (withMarks)
            return word;
        // Only the marks are removed. Alef forms and tatweel stay, so a bare word still depends on
        // the folding to be found.
        QString bare;
        for (const QChar c : word) {
            if (c.category() != QChar::Mark_NonSpacing)
                bare.append(c);
        }
        return bare;
    };
    // Answer gets these by verse key; the scan uses the folded list instead, whose index runs
    // parallel to the source.
    QHash<QString, QString> originals;
    QStringList folded; // each verse's original, folded once
    for (const SourceVerse &verse : std::as_const(source)) {
        originals.insert(TavrelXMLPaser::verseKey({verse.sura, verse.aya}), verse.original);
        folded.append(plainFold(verse.original));
    }

    // Fewer under the sanitizers, which run every search many times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    constexpr int Rounds = 500;
#else
    constexpr int Rounds = 2000;
#endif
    int keywords = 0;
    int withVerses = 0;
    for (int round = 0; round < Rounds; ++round) {
        QStringList words;
        // Of five rounds, two draw one Chinese part, one a pair, one an Arabic word and one a word
        // found nowhere.
        switch (round % 5) {
        case 0:
        case 1:
            words = {part(source.at(random.bounded(int(source.size()))).text, 6)};
            break;
        case 2:
            // The parts usually come from two different verses, so a pair may well have no verse
            // in common; an empty result is then the expected one.
            words = {part(source.at(random.bounded(int(source.size()))).text, 3),
                     part(source.at(random.bounded(int(source.size()))).text, 3)};
            break;
        case 3:
            // Round 3 draws without marks, round 8 with them, round 13 without again: the
            // remainder 3 falls on odd and even rounds in turn.
            words = {arabicWord(round % 2 == 0)};
            break;
        default:
            // The round number makes each of these words different, for example 无此4词 in round 4.
            words = {QStringLiteral("无此%1词").arg(round)};
            break;
        }
        // Blanks and quotes are the keyword box's own syntax: words without them.
        bool plain = true;
        // The ideographic space is listed separately because `\s` matches only ASCII blanks unless
        // Unicode properties are switched on.
        for (const QString &word : std::as_const(words)) {
            plain = plain && !word.isEmpty()
                    && !word.contains(QRegularExpression(QStringLiteral("[\\s\u3000\"\u201c\u201d]")));
        }
        const QString keyword = words.join(QLatin1Char(' '));
        // References and divisions are answered by position and not by text, so a text scan has
        // nothing to say about them. They are left out before the count of keywords rises.
        if (!plain || KeywordQuery(keyword).isReference() || KeywordQuery(keyword).isDivision())
            continue;
        ++keywords;

        // Arabic keywords are sought in the folded originals, the others in the translation. The
        // words are folded as well, since both sides have to be in the same form.
        const bool arabic = KeywordQuery::inOriginal(words);
        QStringList expected;
        qsizetype expectedHits = 0;
        QStringList sought;
        for (const QString &word : std::as_const(words))
            sought.append(arabic ? plainFold(word) : word);
        for (qsizetype v = 0; v < source.size(); ++v) {
            const SourceVerse &verse = source.at(v);
            const QString &text = arabic ? folded.at(v) : verse.text;
            // Starts true and falls at the first missing word. Hits are summed along the way but
            // used only if every word was found.
            bool all = true;
            qsizetype hits = 0;
            for (const QString &word : std::as_const(sought)) {
                all = all && text.contains(word);
                hits += plainCount(text, word);
            }
            if (all) {
                // Keys are collected in source order, so the comparison below also requires the
                // worker to list the verses in that order.
                expected.append(TavrelXMLPaser::verseKey({verse.sura, verse.aya}));
                expectedHits += hits;
            }
        }
        const QString answerText = harness.ask({QueryRequest::keywordSearch(keyword)}).value(0);
        const Answer answer(QueryRequest{KeywordSearch, keyword}, answerText, originals);
        QStringList found;
        for (const ResultLines::Verse &verse : answer.verses())
            found.append(answer.key(verse));
        // A traditional keyword found nothing as typed may be served simplified: not this scan's.
        if (expected.isEmpty() && !answer.served().sameWords(answer.typed()))
            continue;
        // Comparing the lists of keys, and not just their sizes, also catches a wrong, doubled or
        // misplaced verse.
        QVERIFY2(found == expected, qPrintable(QStringLiteral("“%1”: %2 verses, the scan %3")
                                                       .arg(keyword)
                                                       .arg(found.size())
                                                       .arg(expected.size())));
        // The verses may all be right while the count is not, for instance if overlapping
        // occurrences were counted, so the total is checked on its own.
        QVERIFY2(answer.hitCount() == expectedHits,
                 qPrintable(QStringLiteral("“%1”: %2 hits, the scan %3")
                                    .arg(keyword)
                                    .arg(answer.hitCount())
                                    .arg(expectedHits)));
        // Adds 1 for a keyword that had verses; the printed figure shows how much of the run was
        // more than agreement on empty results.
        withVerses += !expected.isEmpty();
    }
    // The threshold below is 1500 of 2000 rounds, or 375 of 500. Keywords passed over because they
    // were served in simplified form still count towards it, as they were counted before the
    // request.
    qInfo("%d keywords, %d of them found in some verse: every answer as the plain scan's",
          keywords, withVerses);
    // The draw leaves out few: blanks and quotes, references.
    QVERIFY(keywords > Rounds * 3 / 4);
}

// A QCoreApplication is enough for the worker's answers to arrive, so no display is needed to run
// these tests.
QTEST_GUILESS_MAIN(tst_Keywords)
#include "tst_keywords.moc"
