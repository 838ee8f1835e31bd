/*
 * Tests how the worker reads translation files, folds and searches their text, composes result
 * lines, marks differences, converts to traditional characters and splits verses for speech.
 * Expected values come from literal rows or from a second reading of the source data: jsonVerses
 * and traditionalForms go to the JSON and the OpenCC tables directly, and the tests compare the
 * worker's results with theirs. Verses meet by keys of the form "[sura:verse]", so jsonVerses has
 * to build them exactly as Translation does. initTestCase sets the folder of the translations
 * first; tests that depend on it skip when it is empty, and others write small XML files into a
 * temporary directory.
 */
#include "../common/workerharness.h"
#include "worker/answer.h"
#include "worker/simplifiedchinese.h"
#include "worker/spokenverse.h"
#include "worker/foldedtext.h"
#include "worker/statustexts.h"
#include "worker/traditionaltexts.h"
#include "worker/translation.h"
#include "worker/translationdiff.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QSet>
#include <QTest>

#ifdef KETROVA_OPENCC_TABLES
#include <opencc/Lexicon.hpp>
#include <opencc/MarisaDict.hpp>

#include <cstdio>
#endif

namespace {

// Every verse of a quran-json translation by key, read straight from its JSON.
QHash<QString, QString> jsonVerses(const QString &id)
{
    QHash<QString, QString> verses;
    // The macro names one file; the other languages' files are looked up beside it, so only its
    // directory is kept.
    const QString dist = QFileInfo(QStringLiteral(KETROVA_QURAN_JSON)).absolutePath();
    // A file that cannot be opened gives a null document, which reads on as an empty object or
    // array. Nothing fails here: the missing verses show up in the callers' checks of the hash's
    // size.
    const auto parse = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll())
                                              : QJsonDocument();
    };
    // This one comes as a file for each sura, with the verse number under "number" and the words
    // under "text", so the sura number in the key is taken from the loop and not from the data.
    if (id == QLatin1String("mazhonggang")) {
        for (int sura = 1; sura <= 114; ++sura) {
            const QJsonObject data = parse(QStringLiteral(KETROVA_QURAN_JSON_SURAHS "/%1.zh.json")
                                                   .arg(sura)).object();
            for (const QJsonValue &verse : data.value(QLatin1String("verses")).toArray())
                verses.insert(QStringLiteral("[%1:%2]").arg(sura).arg(
                                      verse[QLatin1String("number")].toInt()),
                              verse[QLatin1String("text")].toString());
        }
        return verses;
    }
    // The transliteration's words stand in a field named like its id; the other languages use
    // "translation".
    const bool transliteration = id == QLatin1String("transliteration");
    const QString field = transliteration ? id : QStringLiteral("translation");
    const QJsonArray suras = parse(dist + QStringLiteral("/quran_%1.json").arg(id)).array();
    for (const QJsonValue &sura : suras) {
        for (const QJsonValue &verse : sura[QLatin1String("verses")].toArray())
            verses.insert(QStringLiteral("[%1:%2]").arg(sura[QLatin1String("id")].toInt()).arg(
                                  verse[QLatin1String("id")].toInt()),
                          verse[field].toString());
    }
    return verses;
}

#ifdef KETROVA_OPENCC_TABLES
// Each simplified character's traditional forms as OpenCC's own tables give
// them: the characters' table, and the phrases' character by character (a
// phrase there only picks among its characters' forms).
QHash<uint, QSet<uint>> traditionalForms()
{
    const QString tables = QStringLiteral(KETROVA_OPENCC_DATA "/");
    QHash<uint, QSet<uint>> forms;
    // Both tables add to the same sets, so a character seen in many phrases gathers the forms of
    // them all.
    for (const char *name : {"STCharacters.ocd2", "STPhrases.ocd2"}) {
        FILE *file = std::fopen(QFile::encodeName(tables + QLatin1String(name)).constData(), "rb");
        // An empty result stands for unreadable tables. The caller has to check for it, since an
        // empty hash turns its comparison of forms off.
        if (!file)
            return {};
        const opencc::MarisaDictPtr table = opencc::MarisaDict::NewFromFile(file);
        std::fclose(file);
        for (const auto &entry : *table->GetLexicon()) {
            // Compared as whole code points: in UTF-16 a character outside the basic plane takes
            // two units, and the positions of key and value would no longer match.
            const QList<uint> key = QString::fromStdString(entry->Key()).toUcs4();
            for (const std::string &value : entry->Values()) {
                const QList<uint> converted = QString::fromStdString(value).toUcs4();
                // The length test sits in the loop's condition, so a value of another length than
                // its key adds nothing. With a key of two characters and a value of two, the first
                // is paired with the first and the second with the second.
                for (qsizetype i = 0; converted.size() == key.size() && i < key.size(); ++i)
                    forms[key.at(i)].insert(converted.at(i));
            }
        }
    }
    return forms;
}
#endif

} // namespace

// Qt Test runs initTestCase before the tests, and calls a slot ending in _data to fill the table
// for the slot of the same name, which then runs once for each row. A renamed test needs its _data
// slot renamed too.
class tst_Translations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void filesMatchTheirSource_data();
    void filesMatchTheirSource();
    void catalogueInListOrder();
    void folding_data();
    void folding();
    void searchLooksInEveryShownText_data();
    void searchLooksInEveryShownText();
    void linesFollowTheirVerse();
    void differences_data();
    void differences();
    void traditionalKeepsTheWords();
    void spokenSentences_data();
    void spokenSentences();
    void spokenKeepsEveryWord();
    void spokenNumbers_data();
    void spokenNumbers();

private:
    // Directory of the translations' XML files, empty when the build was configured without them.
    // Tests that need it must check before using it.
    QString folder;
};

void tst_Translations::initTestCase()
{
    folder = QStringLiteral(KETROVA_TRANSLATIONS_DIR);
}

void tst_Translations::filesMatchTheirSource_data()
{
    QTest::addColumn<QString>("id");
    // Each id names both the XML file and its JSON source. The same eleven are counted in
    // catalogueInListOrder, so a translation added to the folder needs a row here and a higher
    // count there.
    for (const char *id : {"mazhonggang", "en", "transliteration", "bn", "es", "fr", "id", "ru",
                           "sv", "tr", "ur"})
        QTest::newRow(id) << QString::fromLatin1(id);
}

// Each verse by key as the JSON gives it; Ma Zhonggang's without the markers
// of notes the data lacks, and nothing else changed.
void tst_Translations::filesMatchTheirSource()
{
    if (folder.isEmpty())
        QSKIP("configured without the translations' data");
    QFETCH(QString, id);
    QString problem;
    const std::optional<Translation> read
            = Translation::read(QDir(folder).filePath(id + QStringLiteral(".xml")), &problem);
    // On failure this returns from the test with the reader's reason, which is what makes the
    // dereferences below valid.
    QVERIFY2(read, qPrintable(problem));
    QCOMPARE(read->id, id);
    QCOMPARE(read->licence, QStringLiteral("CC BY-SA 4.0"));
    QVERIFY(!read->translator.isEmpty() && !read->source.isEmpty());
    QCOMPARE(read->rightToLeft, id == QLatin1String("ur"));
    const QHash<QString, QString> source = jsonVerses(id);
    QCOMPARE(source.size(), 6236);
    // With the counts equal, finding each source key in the loop below also shows that the file
    // holds no verse the source lacks.
    QCOMPARE(read->verseCount(), 6236);
    // The digits are optional: both "[注]" and "[注12]" match.
    const QRegularExpression marker(QStringLiteral("\\[注[0-9]*\\]"));
    int unmarked = 0;
    for (auto verse = source.cbegin(); verse != source.cend(); ++verse) {
        const QString *text = read->text(verse.key());
        QVERIFY2(text, qPrintable(verse.key()));
        QString expected = verse.value();
        // Adds one for a verse holding a marker, however many it holds; it has to look before the
        // markers are removed.
        unmarked += expected.contains(marker);
        expected.remove(marker);
        QCOMPARE(*text, expected);
    }
    // Shows that markers really occurred in the one source expected to have them, and that for the
    // other ids the removal changed nothing, so their texts were compared word for word.
    QCOMPARE(unmarked > 0, id == QLatin1String("mazhonggang"));
}

// The shipped ones in their order; a file dropped beside them after them,
// one that is no translation (or repeats an id) left out.
void tst_Translations::catalogueInListOrder()
{
    QTemporaryDir dir;
    // The file is a local of the lambda, so it is flushed and closed on return and complete before
    // the catalogue reads it. A failing QVERIFY leaves the lambda, not the test.
    const auto write = [&](const QString &name, const QByteArray &head) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><quran>" + head
                   + "<sura id=\"1\"><aya id=\"1\"><qurantext>x</qurantext></aya></sura></quran>");
    };
    // Names and order numbers disagree: by file name the ids would come as zz, de, aa, while by
    // order they are aa (1), zz (2), then de, which gives no order. d.xml repeats the id aa with a
    // later order and is dropped, and scripture.xml has no translation element.
    write(QStringLiteral("b.xml"), "<translation id=\"de\" label=\"Deutsch\"/>");
    write(QStringLiteral("a.xml"), "<translation id=\"zz\" order=\"2\" label=\"Z\"/>");
    write(QStringLiteral("c.xml"), "<translation id=\"aa\" order=\"1\" label=\"A\" language=\"zh\"/>");
    write(QStringLiteral("d.xml"), "<translation id=\"aa\" order=\"3\" label=\"again\"/>");
    write(QStringLiteral("scripture.xml"), "");
    QStringList ids;
    for (const Translation &t : Translation::catalogue(dir.path()))
        ids.append(t.id);
    QCOMPARE(ids, QStringList({QStringLiteral("aa"), QStringLiteral("zz"), QStringLiteral("de")}));
    // The label of a translation whose language is "zh" ends in a full-width colon;
    // linesFollowTheirVerse shows the plain colon and space of one that names no language.
    QCOMPARE(Translation::catalogue(dir.path()).constFirst().lineLabel(), QStringLiteral("A："));

    // A plain return and not a skip, because the checks above have already run and should count as
    // passed.
    if (folder.isEmpty())
        return;
    ids.clear();
    for (const Translation &t : Translation::catalogue(folder))
        ids.append(t.id);
    // Only the first three places are fixed; the others may stand in any order as long as their
    // number is right.
    QCOMPARE(ids.mid(0, 3), QStringList({QStringLiteral("mazhonggang"), QStringLiteral("en"),
                                         QStringLiteral("transliteration")}));
    QCOMPARE(ids.size(), 11);
}

void tst_Translations::folding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("marked"); // each hit of the text, by "|"
    QTest::newRow("case") << QStringLiteral("His Mercy and mercy") << QStringLiteral("MERCY")
                          << QStringLiteral("Mercy|mercy");
    QTest::newRow("accents") << QStringLiteral("Sa miséricorde") << QStringLiteral("misericorde")
                             << QStringLiteral("miséricorde");
    QTest::newRow("accent typed") << QStringLiteral("misericorde") << QStringLiteral("miséricorde")
                                  << QStringLiteral("misericorde");
    // The folded word has four letters, but the hit must cover five units of the written text, or
    // the accent would be left outside the marking.
    QTest::newRow("combining accent kept with its letter")
            << QStringLiteral("cafe\u0301 au lait") << QStringLiteral("cafe")
            << QStringLiteral("cafe\u0301");
    QTest::newRow("cyrillic") << QStringLiteral("Всё Милосердный") << QStringLiteral("все милосердный")
                              << QStringLiteral("Всё Милосердный");
    QTest::newRow("transliteration") << QStringLiteral("Bismi Allahi alrrahmani alrraheemi")
                                     << QStringLiteral("ALRRAHMANI") << QStringLiteral("alrrahmani");
    QTest::newRow("chinese as it is") << QStringLiteral("安拉的慈恩") << QStringLiteral("慈恩")
                                      << QStringLiteral("慈恩");
    QTest::newRow("arabic script keeps its marks")
            << QStringLiteral("اللہ کے نام سے") << QStringLiteral("نام")
            << QStringLiteral("نام");
    QTest::newRow("nothing") << QStringLiteral("mercy") << QStringLiteral("grace") << QString();
    // The first character takes two UTF-16 units and the space one, so the hit starts at 3. An
    // offset counted in code points would be 2 and would cut out " Merc".
    QTest::newRow("after an astral character")
            << QStringLiteral("\U0001D400 Mercy") << QStringLiteral("mercy") << QStringLiteral("Mercy");
}

// Found in the folded text, marked in the text as written.
void tst_Translations::folding()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(QString, marked);
    QStringList found;
    // The word is folded before the search because it is compared with folded text, while the hits
    // come back as positions in the text as written, so they are cut from the unfolded string.
    for (const FoldedText::Hit &hit : FoldedText(text).hits(FoldedText::fold(word)))
        found.append(text.mid(hit.start, hit.length));
    QCOMPARE(found.join(QLatin1Char('|')), marked);
    // The object and the static function must fold alike; otherwise a word folded by one could be
    // missed in the text folded by the other.
    QCOMPARE(FoldedText(text).text(), FoldedText::fold(text));
}

void tst_Translations::searchLooksInEveryShownText_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("verses");
    // Empty where the answer gives no counts by text: with the main translation shown alone, and
    // for the Arabic keyword.
    QTest::addColumn<QString>("counts"); // verses in each text, main first
    QTest::newRow("main translation alone, as before")
            << QStringLiteral("慈恩") << QStringList() << QStringLiteral("[1:1]") << QString();
    // The main text has the word in [1:1] and the other in [1:3]: the verses found are those of
    // both texts together, while each text counts its own one.
    QTest::newRow("in either chinese translation")
            << QStringLiteral("慈恩") << QStringList{QStringLiteral("zg")}
            << QStringLiteral("[1:1][1:3]") << QStringLiteral("1 1");
    // Counts follow the order main, zg, en: neither Chinese text has the word, and the English has
    // it capitalised in [1:1] and in small letters in [1:2].
    QTest::newRow("english any case")
            << QStringLiteral("MERCIFUL") << QStringList{QStringLiteral("zg"), QStringLiteral("en")}
            << QStringLiteral("[1:1][1:2]") << QStringLiteral("0 0 2");
    // The English has "lord" only in [1:2], and 慈恩 stands only in [1:1] and [1:3], so no text
    // holds both words in one verse and each of the three counts 0.
    QTest::newRow("every word in one text")
            << QStringLiteral("lord 慈恩") << QStringList{QStringLiteral("zg"), QStringLiteral("en")}
            << QString() << QStringLiteral("0 0 0");
    QTest::newRow("arabic only in the original")
            << QStringLiteral("رب") << QStringList{QStringLiteral("en")} << QStringLiteral("[1:2]")
            << QString();
}

// A fixture of three verses: a keyword is found in each text shown, and the
// answer counts where.
void tst_Translations::searchLooksInEveryShownText()
{
    QFETCH(QString, keyword);
    QFETCH(QStringList, shown);
    QFETCH(QString, verses);
    QFETCH(QString, counts);
    QTemporaryDir dir;
    const auto write = [&](const QString &name, const QString &text) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    };
    // The texts have gaps on purpose of the rows: the third verse has no Arabic, zg lacks the
    // second verse and en the third, so a search has to cope with a verse missing from a shown
    // text.
    write(QStringLiteral("scripture.xml"), QStringLiteral(
            "<quran><sura id=\"1\"><aya id=\"1\"><qurantext>奉至仁至慈的安拉之名，慈恩</qurantext>"
            "<arabic>بسم الله</arabic></aya><aya id=\"2\"><qurantext>一切赞颂，全归安拉</qurantext>"
            "<arabic>الحمد لله رب العالمين</arabic></aya><aya id=\"3\"><qurantext>至仁至慈的主</qurantext>"
            "</aya></sura></quran>"));
    write(QStringLiteral("zg.xml"), QStringLiteral(
            "<quran><translation id=\"zg\" label=\"马仲刚\" language=\"zh\"/><sura id=\"1\">"
            "<aya id=\"1\"><qurantext>奉普慈特慈的安拉之名</qurantext></aya>"
            "<aya id=\"3\"><qurantext>普慈特慈的，慈恩</qurantext></aya></sura></quran>"));
    write(QStringLiteral("en.xml"), QStringLiteral(
            "<quran><translation id=\"en\" label=\"English\" language=\"en\"/><sura id=\"1\">"
            "<aya id=\"1\"><qurantext>In the name of Allah, the Merciful</qurantext></aya>"
            "<aya id=\"2\"><qurantext>Praise be to Allah, Lord of the worlds, the merciful</qurantext></aya>"
            "</sura></quran>"));
    QList<Translation> translations;
    // The order of the ids is kept in the list, and the counts are expected in that order after
    // the main text.
    for (const QString &id : shown) {
        QString problem;
        const std::optional<Translation> read
                = Translation::read(dir.filePath(id + QStringLiteral(".xml")), &problem);
        QVERIFY2(read, qPrintable(problem));
        translations.append(*read);
    }

    Harness harness;
    QVERIFY(harness.start());
    // Kept as a local while the harness is handed a heap copy: Answer is built afterwards from the
    // same keyword and translations that were asked for.
    const QueryRequest request(KeywordSearch, keyword, translations);
    // The scripture has to be loaded before the search can find anything in it. Each request gives
    // one answer, so the search's is the second.
    const QStringList answers = harness.ask({QueryRequest::loadScripture(dir.filePath(QStringLiteral("scripture.xml"))),
                                             new QueryRequest(request)});
    QCOMPARE(answers.size(), 2);
    const Answer answer(request, answers.at(1), harness.worker.OriginalTexts());
    QString keys;
    // The keys are joined without a separator, since their brackets already part them; this checks
    // the order of the verses as well.
    for (const ResultLines::Verse &verse : answer.verses())
        keys += answer.key(verse);
    QCOMPARE(keys, verses);
    QStringList counted;
    for (const Answer::TextCount &count : answer.countsByText())
        counted.append(QString::number(count.verses));
    QCOMPARE(counted.join(QLatin1Char(' ')), counts);
}

// After each verse (and its original), a line of each translation that has
// it, in the order shown, its label first; the lines' numbers by translation.
void tst_Translations::linesFollowTheirVerse()
{
    const QString answer = QStringLiteral("[1:1]一\n[1:2]二\n");
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("en.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<quran><translation id=\"en\" label=\"English\"/><sura id=\"1\"><aya id=\"2\">"
               "<qurantext>two\nlines</qurantext></aya></sura></quran>");
    // Closed by hand because the file object lives on while its path is read below; unflushed text
    // would be missing from the reading.
    file.close();
    QString problem;
    const std::optional<Translation> english = Translation::read(file.fileName(), &problem);
    QVERIFY2(english, qPrintable(problem));
    // A copy with the same verse but another label and language, so any difference between the two
    // composed lines comes from those fields alone.
    Translation chinese = *english;
    chinese.label = QStringLiteral("中");
    chinese.language = QStringLiteral("zh");
    const QHash<QString, QString> originals{{QStringLiteral("[1:2]"), QStringLiteral("اثنان")}};
    QList<int> originalLines;
    QList<QList<int>> translationLines;
    const QString shown = ResultLines::compose(answer, ResultLines::verses(answer), &originals,
                                               nullptr, &originalLines, nullptr,
                                               {*english, chinese}, &translationLines);
    // Only [1:2] has an original and translations, so [1:1] is followed directly by the next
    // verse.
    QCOMPARE(shown, QStringLiteral("[1:1]一\n[1:2]二\nاثنان\nEnglish: two\nlines\n中：two\nlines\n"));
    QCOMPARE(originalLines, QList<int>{2});
    // Lines count from 0: the verses are 0 and 1, the original is 2, the English is 3 and 4, the
    // Chinese 5 and 6. The line break inside the translation makes it two lines, and both must be
    // listed under their translation.
    QCOMPARE(translationLines, (QList<QList<int>>{{3, 4}, {5, 6}}));
}

void tst_Translations::differences_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("onlyFirst"); // what is marked, by "|"
    QTest::addColumn<QString>("onlySecond");
    QTest::newRow("identical") << QStringLiteral("奉安拉之名") << QStringLiteral("奉安拉之名")
                               << QString() << QString();
    QTest::newRow("an insertion") << QStringLiteral("奉安拉之名") << QStringLiteral("奉普慈安拉之名")
                                  << QString() << QStringLiteral("普慈");
    QTest::newRow("a deletion") << QStringLiteral("一切赞颂，全归安拉") << QStringLiteral("一切赞颂归安拉")
                                << QStringLiteral("，全") << QString();
    // The shared 的主 splits the first text's changes into two runs, while the second has only one:
    // the two lists of spans need not be equally long.
    QTest::newRow("a change") << QStringLiteral("至仁的主，") << QStringLiteral("普慈的主")
                              << QStringLiteral("至仁|，") << QStringLiteral("普慈");
    // A shared run no longer than the changes around it is part of one change.
    QTest::newRow("longer first") << QStringLiteral("他们的心和耳，他们的眼")
                                   << QStringLiteral("他们的心，眼") << QStringLiteral("和耳，他们的")
                                   << QStringLiteral("，");
    QTest::newRow("one character shared between two changes")
            << QStringLiteral("确是至大的主") << QStringLiteral("确是至尊的真主")
            << QStringLiteral("大的") << QStringLiteral("尊的真");
    // 的，确是至 has five characters against changes of at most three, so it stays unmarked and parts
    // them. 知 occurs in both texts but at different places, and is marked in each.
    QTest::newRow("a long verse in fragments, merged")
            << QStringLiteral("他确是全知万事的，确是至睿的") << QStringLiteral("他确是全聪全明的，确是至知的")
            << QStringLiteral("知万事|睿") << QStringLiteral("聪全明|知");
    // The counterpart to the rows above: two shared characters between changes of one character
    // are longer than them and stay unmarked.
    QTest::newRow("a word both share between two changes stays unmarked")
            << QStringLiteral("甲乙安拉丙丁") << QStringLiteral("甲子安拉寅丁")
            << QStringLiteral("乙|丙") << QStringLiteral("子|寅");
    QTest::newRow("an empty one") << QString() << QStringLiteral("安拉") << QString()
                                  << QStringLiteral("安拉");
}

// Each text's own characters, in runs; what both share is left unmarked.
void tst_Translations::differences()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, onlyFirst);
    QFETCH(QString, onlySecond);
    const TranslationDiff::Differences found = TranslationDiff::differ(first, second);
    // Cuts the marked runs out of their own text, so wrong starts or lengths show as wrong
    // characters in the comparison.
    const auto texts = [](const QString &text, const QList<TranslationDiff::Span> &spans) {
        QStringList parts;
        for (const TranslationDiff::Span &span : spans)
            parts.append(text.mid(span.start, span.length));
        return parts.join(QLatin1Char('|'));
    };
    QCOMPARE(texts(first, found.first), onlyFirst);
    QCOMPARE(texts(second, found.second), onlySecond);
}

// 繁体字 changes characters, never words: over the whole scripture and Ma
// Zhonggang's, each verse keeps its length and each character is itself or one
// of its traditional forms; words a regional vocabulary would exchange stay.
void tst_Translations::traditionalKeepsTheWords()
{
    if (!SimplifiedChinese::isAvailable())
        QSKIP("built without OpenCC");
    if (folder.isEmpty())
        QSKIP("configured without the translations' data");
    // Read through OpenCC's own interface where the build has Debian's
    // (elsewhere the lengths and the words are checked).
    QHash<uint, QSet<uint>> forms;
#ifdef KETROVA_OPENCC_TABLES
    forms = traditionalForms();
    // Without this check, unreadable tables would leave the hash empty and the test would pass
    // with no character's form compared.
    QVERIFY2(forms.size() > 3000, "OpenCC's tables not read");
#endif
    const QHash<QString, QString> verses = jsonVerses(QStringLiteral("zh"));
    QCOMPARE(verses.size(), 6236);
    QString problem;
    const std::optional<Translation> mazhonggang = Translation::read(
            QDir(folder).filePath(QStringLiteral("mazhonggang.xml")), &problem);
    QVERIFY2(mazhonggang, qPrintable(problem));
    const TraditionalTexts texts = TraditionalTexts::convert(verses, {*mazhonggang}, {});
    const QList<Translation> converted = texts.translations({*mazhonggang});
    // The label is converted along with the verses, as it is shown beside them.
    QCOMPARE(converted.constFirst().label, QStringLiteral("馬仲剛"));

    // Where a word of Ma Jian's stands, in simplified and traditional characters.
    const QList<QPair<QString, QString>> words{
            {QStringLiteral("信道"), QStringLiteral("信道")},
            {QStringLiteral("不信道者"), QStringLiteral("不信道者")},
            {QStringLiteral("交互"), QStringLiteral("交互")},
            {QStringLiteral("奔驰"), QStringLiteral("奔馳")},
            {QStringLiteral("森罗万象"), QStringLiteral("森羅萬象")},
            {QStringLiteral("运行"), QStringLiteral("運行")},
            {QStringLiteral("《宰布尔》"), QStringLiteral("《宰布爾》")},
            {QStringLiteral("面谕"), QStringLiteral("面諭")},
            {QStringLiteral("违背"), QStringLiteral("違背")},
            {QStringLiteral("出征"), QStringLiteral("出征")},
            // Where s2t's own phrases cut across a word or pick another form.
            {QStringLiteral("安拉面前"), QStringLiteral("安拉面前")},
            {QStringLiteral("何人参与"), QStringLiteral("何人參與")},
            {QStringLiteral("并为"), QStringLiteral("並爲")},
            {QStringLiteral("汲干"), QStringLiteral("汲乾")},
            {QStringLiteral("干渴"), QStringLiteral("乾渴")},
            {QStringLiteral("是只以"), QStringLiteral("是只以")},
            {QStringLiteral("克夫"), QStringLiteral("克夫")}};
    QHash<QString, int> wordsSeen;
    // Runs on over both texts; the share of the second is found by subtracting the count noted
    // after the first.
    int changed = 0;
    // Gives back an empty string when the verse is right and a description otherwise, so that the
    // calling loop can fail the test itself with the verse's key in the message.
    const auto check = [&](const QString &key, const QString &simplified, const QString &shown) {
        // Code points again, so that a character outside the basic plane counts as one and the two
        // lists can be compared place by place.
        const QList<uint> from = simplified.toUcs4();
        const QList<uint> to = shown.toUcs4();
        if (from.size() != to.size())
            return QStringLiteral("%1: %2 characters became %3").arg(key).arg(from.size()).arg(to.size());
        for (qsizetype i = 0; i < from.size(); ++i) {
            if (from.at(i) == to.at(i))
                continue;
            ++changed;
            // Reached only by characters that changed. With no tables the comparison is left out,
            // and the lengths and the word pairs below are what remains checked.
            if (!forms.isEmpty() && !forms.value(from.at(i)).contains(to.at(i)))
                return QStringLiteral("%1: %2 became %3, not one of its forms")
                        .arg(key, QString::fromUcs4(reinterpret_cast<const char32_t *>(&from.at(i)), 1),
                             QString::fromUcs4(reinterpret_cast<const char32_t *>(&to.at(i)), 1));
        }
        for (const auto &[word, traditional] : words) {
            // Moves on by one position so that overlapping matches are found too. Each word is
            // looked for on its own, so a 不信道者 also counts as a 信道.
            for (qsizetype at = simplified.indexOf(word); at >= 0; at = simplified.indexOf(word, at + 1)) {
                wordsSeen[word] += 1;
                if (shown.mid(at, word.size()) != traditional)
                    return QStringLiteral("%1: %2 shown as %3").arg(key, word, shown.mid(at, word.size()));
            }
        }
        return QString();
    };
    for (auto verse = verses.cbegin(); verse != verses.cend(); ++verse) {
        const QString found = check(verse.key(), verse.value(), texts.verses().value(verse.key()));
        QVERIFY2(found.isEmpty(), qPrintable(found));
    }
    // Must be taken between the two loops, before the second text adds its changes to the counter.
    const int inMaJian = changed;
    for (const QString &key : mazhonggang->keys()) {
        const QString found = check(QStringLiteral("马仲刚 ") + key, *mazhonggang->text(key),
                                    *converted.constFirst().text(key));
        QVERIFY2(found.isEmpty(), qPrintable(found));
    }
    // Both texts converted, not left as they were.
    QVERIFY2(inMaJian > 10000 && changed - inMaJian > 10000,
             qPrintable(QStringLiteral("%1 and %2 characters changed").arg(inMaJian).arg(changed - inMaJian)));
    // A word that never occurs would pass the check above without being tested, so each pair has
    // to be met at least once in the two texts.
    for (const auto &[word, traditional] : words)
        QVERIFY2(wordsSeen.value(word) > 0, qPrintable(word + QStringLiteral(" is in neither text")));
    QVERIFY(wordsSeen.value(QStringLiteral("信道")) >= 601);
}

void tst_Translations::spokenSentences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("sentences");
    // The key goes with its digits, while round and tortoise-shell brackets lose only the marks
    // and keep the words between them.
    QTest::newRow("key and brackets gone, their words read")
            << QStringLiteral("[2:7]（他们）是聋的，〔是〕哑的。")
            << QStringList{QStringLiteral("他们是聋的，是哑的。")};
    QTest::newRow("each sentence alone")
            << QStringLiteral("你们当敬畏！难道你们不理解吗？他是全知的。")
            << QStringList{QStringLiteral("你们当敬畏！"), QStringLiteral("难道你们不理解吗？"),
                           QStringLiteral("他是全知的。")};
    // The full stop ends the sentence, but the quotation mark after it is still taken in, so the
    // next one does not start with it. The colon does not split, and the semicolon does.
    QTest::newRow("the closing quote with its sentence")
            << QStringLiteral("他们说：“我们信道了。”然后走了；")
            << QStringList{QStringLiteral("他们说：“我们信道了。”"), QStringLiteral("然后走了；")};
    // The 45 characters come out as 29 and 16. The text is not cut at each comma: several clauses
    // stay together in one piece, and the comma at the cut stays with the first.
    QTest::newRow("a long sentence at its commas")
            << QStringLiteral("安拉，除他外绝无应受崇拜的，他是永生不灭的，是维护万物的，瞌睡不能侵犯他，睡眠不能克服他。")
            << QStringList{QStringLiteral("安拉，除他外绝无应受崇拜的，他是永生不灭的，是维护万物的，"),
                           QStringLiteral("瞌睡不能侵犯他，睡眠不能克服他。")};
    QTest::newRow("no closing mark") << QStringLiteral("奉至仁至慈的安拉之名")
                                     << QStringList{QStringLiteral("奉至仁至慈的安拉之名")};
    // Text without words gives an empty list, not a list with an empty sentence in it.
    QTest::newRow("marks alone") << QStringLiteral("[1:1]（）") << QStringList();
}

void tst_Translations::spokenSentences()
{
    QFETCH(QString, text);
    QFETCH(QStringList, sentences);
    QCOMPARE(SpokenVerse::sentences(text), sentences);
}

// Over both Chinese translations: what is read is every word of the verse in
// its order, only the bracket marks and blanks left out.
void tst_Translations::spokenKeepsEveryWord()
{
    if (folder.isEmpty())
        QSKIP("configured without the translations' data");
    // The Unicode option lets \s match the full-width space as well, which Chinese text may use;
    // without it such a blank would count as a lost or added word.
    static const QRegularExpression unread(QStringLiteral("[（）〔〕【】()\\[\\]\\s]"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    for (const char *id : {"zh", "mazhonggang"}) {
        const QHash<QString, QString> verses = jsonVerses(QString::fromLatin1(id));
        // A missing source gives an empty hash, over which the loop would pass without checking
        // anything.
        QVERIFY(verses.size() >= 6000);
        int cut = 0;
        for (auto verse = verses.cbegin(); verse != verses.cend(); ++verse) {
            const QStringList said = SpokenVerse::sentences(verse.value());
            QVERIFY2(!said.contains(QString()), qPrintable(verse.key()));
            // Both sides lose the same marks, so what is compared is the words and the remaining
            // punctuation in their order. The verse is copied first because remove changes the
            // string it is called on.
            QCOMPARE(said.join(QString()).remove(unread), QString(verse.value()).remove(unread));
            cut += said.size() > 1;
        }
        // Returning each verse whole would satisfy the comparison above; this shows that the
        // splitting really takes place.
        QVERIFY(cut > 3000);
    }
}

void tst_Translations::spokenNumbers_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("said");
    // The rows cover the irregular spots: 10 is 十 without a leading 一, but 110 has it as 一百一十; 105
    // needs 零 for the empty tens; 200 is read with 二.
    const std::pair<int, const char16_t *> rows[] = {
            {1, u"一"}, {7, u"七"}, {10, u"十"}, {15, u"十五"}, {20, u"二十"}, {99, u"九十九"},
            {100, u"一百"}, {105, u"一百零五"}, {110, u"一百一十"}, {114, u"一百一十四"},
            {200, u"二百"}, {255, u"二百五十五"}, {286, u"二百八十六"}};
    for (const auto &[n, said] : rows)
        QTest::newRow(qPrintable(QString::number(n))) << n << QString::fromUtf16(said);
}

void tst_Translations::spokenNumbers()
{
    QFETCH(int, n);
    QFETCH(QString, said);
    QCOMPARE(SpokenVerse::chineseNumber(n), said);
    // The sura is fixed at 2 and the verse varies, so swapped arguments would fail in the rows
    // where n is not 2.
    QCOMPARE(SpokenVerse::number(2, n), QStringLiteral("第二章第%1节").arg(said));
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(tst_Translations)
#include "tst_translations.moc"
