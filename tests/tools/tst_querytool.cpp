/*
 * Runs the built query tool as a child process and checks what it prints, what it reports on
 * stderr and how it exits. Apart from one run of the converter, all processes are started by
 * query(), which fixes the locale and the working directory and hands back a Result. Expected
 * answers are either written out by hand for the small files in the test data folder, or built
 * here from the JSON the default scripture is compared with, so that the tool's own engine is
 * never its own witness. Tests that need the default scripture or other optional data skip when
 * the build was configured without it.
 */
#include "../common/damagedscriptures.h"
#include "../common/opencc.h"
#include "../common/quranmeta.h"
#include "../common/sourceverses.h"
#include "worker/simplifiedchinese.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QDir>
#include <QRegularExpression>
#include <QLibraryInfo>
#include <QTest>
#include <QTranslator>

#include <algorithm>

// The headless query tool, run as a user or a script would run it.
class tst_QueryTool : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() before everything else, so dataDir is already set when the
    // tables below are filled. A slot ending in _data is no test: it is called before the slot of
    // the same name to fill its rows, so the two names must change together.
    void initTestCase();
    void run_data();
    void run();
    void keywordOnDefaultScripture();
    void saysWhyNothing_data();
    void saysWhyNothing();
    void readmeExamples_data();
    void readmeExamples();
    void divisions_data();
    void divisions();
    void headings();
    void converterKeepsTheOriginal();
    void versionAndHelp();
    void speaksTheLocalesLanguage_data();
    void speaksTheLocalesLanguage();
    void translations_data();
    void translations();
    void traditional();
    void damagedScriptures_data();
    void damagedScriptures();

private:
    // What one run left behind. The -1 stays when the tool did not start, crashed or ran out of
    // time; the rows expect 0, 1 or 2, so such a run fails on its exit code instead of passing
    // with empty output.
    struct Result
    {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };
    // Run under the C locale, as scripts run it, or under another.
    Result query(const QStringList &arguments, const QString &locale = QStringLiteral("C.UTF-8"),
                 const QString &workingDirectory = QString());

    // Set once by initTestCase(). It is the default working directory of query(), which is why
    // rows can name query.xml and original.xml without a path.
    QString dataDir;
    // Shared by the converter test and the damaged files, so names written here must not clash.
    // The folder goes away with the test object.
    QTemporaryDir scratch;
};

void tst_QueryTool::initTestCase()
{
    dataDir = QStringLiteral(KETROVA_TEST_DATA);
    // A failure in initTestCase() keeps the other tests from running, so a missing tool is
    // reported once here and not as -1 in each row.
    QVERIFY(QFile::exists(QStringLiteral(KETROVA_QUERY_TOOL)));
    QVERIFY(QFile::exists(dataDir + QStringLiteral("/query.xml")));
}

tst_QueryTool::Result tst_QueryTool::query(const QStringList &arguments, const QString &locale,
                                           const QString &workingDirectory)
{
    QProcess process;
    // An empty working directory stands for the data folder. Tests that leave out --file pass the
    // scripture's folder instead, because the tool then looks for Tavrel.xml where it is started.
    process.setWorkingDirectory(workingDirectory.isEmpty() ? dataDir : workingDirectory);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These variables take precedence over LANG. Left in place, the settings of whoever runs the
    // tests would decide the language, and rows that expect Chinese or English text would fail on
    // some machines.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("LANG"), locale);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KETROVA_QUERY_TOOL), arguments);
    Result result;
    // waitForFinished() is false both for a tool that never started and for one still running
    // after 60 seconds; in the latter case QProcess kills it when it goes out of scope. The
    // untouched Result with exitCode -1 is returned for these and for a crash.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

void tst_QueryTool::run_data()
{
    // The exit code and the whole of stdout must match exactly, while errContains needs only to
    // occur somewhere in stderr. Across the rows 0 means something was shown, 1 that nothing
    // matched, and 2 a wrong call or an unreadable file, with nothing on stdout for 1 and 2.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("errContains");

    const QString file = QStringLiteral("--file=query.xml");
    // query.xml is no whole scripture: every answer from it comes with a warning.
    const QByteArray nonStandard("与标准的 114 章 6236 节不符");
    // The search in the main text minds case: [1:2] holds "second ABC" and is not listed. A verse
    // may contain a line break, so [1:3] takes two lines here and lines cannot be counted as
    // verses for this file.
    QTest::newRow("keyword") << QStringList{file, "--keyword", "abc"} << 0
                             << QByteArray("[1:1]first abc\n[1:3]third  abc with\na line break\n")
                             << nonStandard;
    QTest::newRow("keyword found nowhere")
            << QStringList{file, "--keyword", "zzz"} << 1 << QByteArray() << nonStandard;
    // The file has no [2:2]. A listing passes over the gap without a word and still exits with 0.
    QTest::newRow("sura") << QStringList{file, "--sura", "2"} << 0
                          << QByteArray("[2:1]two one\n[2:3]two three\n") << nonStandard;
    // Asking for this one verse finds it although it lies past the sura's count in the file. The
    // "all" row below stops at that count and so does not list [1:5]; the two rows together pin
    // down this difference.
    QTest::newRow("sura and aya") << QStringList{file, "--sura=1", "--aya=5"} << 0
                                  << QByteArray("[1:5]fifth beyond the count\n") << nonStandard;
    QTest::newRow("all") << QStringList{file, "--all"} << 0
                         << QByteArray("[1:1]first abc\n[1:2]second ABC\n[1:3]third  abc with\na "
                                       "line break\n[2:1]two one\n[2:3]two three\n")
                         << nonStandard;
    // The reason is the system's own, in its own words.
    // The path as the system writes it: backslashes on Windows.
    QTest::newRow("default file missing") << QStringList{"--all"} << 2 << QByteArray()
                                          << (QDir::toNativeSeparators(QStringLiteral("/Tavrel.xml: "))
                                              + openError(dataDir + QStringLiteral("/Tavrel.xml")))
                                                     .toUtf8();
    // "." is the data folder itself, the working directory of the run. A folder cannot be opened
    // as a file, which gives an open error on any system without touching permissions.
    QTest::newRow("unreadable file")
            << QStringList{"--file", ".", "--all"} << 2 << QByteArray()
            << (QDir::toNativeSeparators(QStringLiteral("tests/data: ")) + openError(dataDir)).toUtf8();
    QTest::newRow("unknown option, named as typed")
            << QStringList{file, "--verse", "1"} << 2 << QByteArray() << QByteArray("Unknown option '--verse'.");
    // "-1" has to be taken as the value of --sura, not as an option of its own; otherwise the
    // message would speak of an unknown option.
    QTest::newRow("a negative sura: a wrong argument")
            << QStringList{file, "--sura", "-1"} << 2 << QByteArray() << QByteArray("--sura takes a number, not '-1'");
    QTest::newRow("sura not a number") << QStringList{file, "--sura", "two"} << 2 << QByteArray()
                                       << QByteArray("--sura takes a number");
    QTest::newRow("aya not a number") << QStringList{file, "--sura", "1", "--aya", "1x"} << 2
                                      << QByteArray() << QByteArray("--aya takes a number");
    QTest::newRow("missing value")
            << QStringList{file, "--keyword"} << 2 << QByteArray() << QByteArray("usage:");
    QTest::newRow("no query") << QStringList{file} << 2 << QByteArray()
                              << QByteArray("exactly one of");
    QTest::newRow("two queries") << QStringList{file, "--all", "--keyword", "x"} << 2
                                 << QByteArray() << QByteArray("exactly one of");
    // A repeated option is refused, even though either value alone would be valid; neither the
    // first nor the last one wins.
    QTest::newRow("an option twice") << QStringList{file, "--sura", "1", "--sura", "2"} << 2
                                     << QByteArray() << QByteArray("--sura given more than once");
    // Each word has to occur, in whatever order: "[2:3]two three" qualifies, "[2:1]two one" lacks
    // "three" and is left out.
    QTest::newRow("several words, any order") << QStringList{file, "--keyword", "three two"} << 0
                                              << QByteArray("[2:3]two three\n") << nonStandard;
    // Typographic quotes make a phrase, and the two blanks inside it are those of the verse.
    // Compare the row above, where unquoted words are looked for one by one.
    QTest::newRow("a quoted phrase")
            << QStringList{file, "--keyword", "“third  abc”"} << 0
            << QByteArray("[1:3]third  abc with\na line break\n") << nonStandard;
    QTest::newRow("keyword within a sura")
            << QStringList{file, "--keyword", "abc", "--sura", "1"} << 0
            << QByteArray("[1:1]first abc\n[1:3]third  abc with\na line break\n") << nonStandard;
    QTest::newRow("keyword within a sura without it")
            << QStringList{file, "--keyword", "abc", "--sura", "2"} << 1 << QByteArray()
            << nonStandard;
    // The colon is the full-width one that a Chinese keyboard types. The range 1 to 3 includes the
    // absent [2:2], which is skipped as in a listing of the sura.
    QTest::newRow("reference") << QStringList{file, "--ref", "2：1-3"} << 0
                               << QByteArray("[2:1]two one\n[2:3]two three\n") << nonStandard;
    // A keyword that reads as a reference is looked up, not searched: no verse text contains
    // "2:3", yet the verse is shown.
    QTest::newRow("a reference in the keyword") << QStringList{file, "--keyword", "2:3"} << 0
                                                << QByteArray("[2:3]two three\n") << nonStandard;
    QTest::newRow("not a reference") << QStringList{file, "--ref", "2:"} << 2 << QByteArray()
                                     << QByteArray("not a verse reference: '2:'");
    QTest::newRow("aya without sura") << QStringList{file, "--aya", "1"} << 2 << QByteArray()
                                      << QByteArray("--aya needs --sura");
    // This is a wrong call with exit code 2, unlike "--ref 0" in saysWhyNothing_data(), which is a
    // well-formed question about a place that does not exist and exits with 1.
    QTest::newRow("an aya of every sura") << QStringList{file, "--sura", "0", "--aya", "3"} << 2
                                           << QByteArray()
                                           << QByteArray("--aya needs a sura from 1 to 114, not --sura 0");
    const QString original = QStringLiteral("--file=original.xml");
    QTest::newRow("each verse with its original")
            << QStringList{original, "--arabic", "--sura", "2"} << 0
            << QStringLiteral("[2:1]艾列弗，俩目，米目。\nالٓمٓ\n"
                              "[2:7]安拉已封闭了他们的心和耳，他们的眼上有翳膜\n"
                              "خَتَمَ ٱللَّهُ عَلَىٰ قُلُوبِهِمۡ وَعَلَىٰ سَمۡعِهِمۡۖ وَعَلَىٰٓ "
                              "أَبۡصَٰرِهِمۡ غِشَٰوَةٞۖ\n")
                       .toUtf8()
            << nonStandard;
    // No empty line stands in for the missing original, so with --arabic a verse takes one or two
    // lines and the output cannot be read strictly in pairs.
    QTest::newRow("a verse without its original stays alone")
            << QStringList{original, "--arabic", "--sura", "1", "--aya", "3"} << 0
            << QByteArray("[1:3]至仁至慈的主，\n") << nonStandard;
    // The keyword has no vowel signs and a plain alif, while [2:7] writes ٱللَّهُ, so both sides
    // must be folded before they are compared. Without --arabic the hits are still shown in
    // translation only, although the match was in the original.
    QTest::newRow("Arabic keyword without vowels searches the original")
            << QStringList{original, "--keyword", "الله"} << 0
            << QStringLiteral("[1:1]奉至仁至慈的安拉之名\n"
                              "[2:7]安拉已封闭了他们的心和耳，他们的眼上有翳膜\n")
                       .toUtf8()
            << nonStandard;
    QTest::newRow("Arabic keyword found nowhere")
            << QStringList{original, "--keyword", "قرية"} << 1 << QByteArray() << nonStandard;
    QTest::newRow("stray argument") << QStringList{file, "--all", "extra"} << 2 << QByteArray()
                                    << QByteArray("unexpected argument");
}

void tst_QueryTool::run()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, errContains);

    // A row that expects the engine's report in Chinese runs under a Chinese
    // locale. The system's own reasons may be Chinese anywhere (a Chinese
    // Windows): the row's own words decide.
    QString ours = QString::fromUtf8(errContains);
    // What is left after removing the system's reasons is the wording of the row itself. For a
    // missing file that is only the path, without Chinese characters, so the row runs under the C
    // locale even where the system reports in Chinese.
    for (const QString &reason : {openError(dataDir + QStringLiteral("/Tavrel.xml")), openError(dataDir)})
        ours.remove(reason);
    // For example, a row expecting the 114 / 6236 warning contains Chinese characters and runs
    // under zh_CN, while one expecting "Unknown option '--verse'." runs under C. A new row picks
    // its locale simply by the language of its expected text.
    const bool chinese = ours.contains(QRegularExpression(QStringLiteral("\\p{Han}")));
    const Result result = query(arguments, chinese ? QStringLiteral("zh_CN.UTF-8") : QStringLiteral("C.UTF-8"));
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.out, out);
    QVERIFY2(result.err.contains(errContains), result.err.constData());
}

void tst_QueryTool::keywordOnDefaultScripture()
{
    const QString scripture = QStringLiteral(KETROVA_DEFAULT_SCRIPTURE);
    if (scripture.isEmpty())
        QSKIP("configured without the default scripture (KETROVA_QURAN_JSON)");

    // Exactly the verses whose translation holds the word, in order.
    QByteArray expected;
    // The expectation comes from the JSON and a plain contains(), in the order of the source. It
    // therefore also fixes the order of the answer, not only which verses are in it.
    const QList<SourceVerse> source = readSourceVerses(QStringLiteral(KETROVA_QURAN_JSON));
    for (const SourceVerse &verse : source) {
        if (verse.text.contains(QStringLiteral("安拉")))
            expected += QStringLiteral("[%1:%2]%3\n")
                                .arg(verse.sura)
                                .arg(verse.aya)
                                .arg(verse.text)
                                .toUtf8();
    }
    // Guards the test against itself: if the source were read wrongly and gave few or no verses, a
    // matching but almost empty answer would otherwise pass.
    QVERIFY(expected.count('\n') > 1000);
    const Result result = query({QStringLiteral("--file"), scripture, QStringLiteral("--keyword"),
                                 QStringLiteral("安拉")});
    QCOMPARE(result.exitCode, 0);
    // Compared before the full text because two numbers are easier to read in a failure than a
    // difference between two long outputs.
    QCOMPARE(result.out.count('\n'), expected.count('\n'));
    QCOMPARE(result.out, expected);
}

void tst_QueryTool::saysWhyNothing_data()
{
    // Here err is the complete message without the tool's name and line feed, and an empty err
    // means that stderr must be empty too. A number that is well formed but names no place exits
    // with 1, not with 2 as a malformed one does.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("err"); // the one line on stderr
    QTest::addColumn<int>("verses");
    QTest::newRow("sura 115") << QStringList{"--sura", "115"} << 1
                              << QByteArray("there is no sura 115: suras are numbered 1 to 114")
                              << 0;
    // The number does not fit into an int, whose largest value is 2147483647. It must come back in
    // the message as typed, not wrapped round to some sura that exists.
    QTest::newRow("a sura past int") << QStringList{"--sura", "99999999999999"} << 1
                                     << QByteArray("there is no sura 99999999999999: suras are "
                                                   "numbered 1 to 114")
                                     << 0;
    QTest::newRow("aya past the sura's end") << QStringList{"--sura", "1", "--aya", "8"} << 1
                                             << QByteArray("sura 1 has 7 verses") << 0;
    QTest::newRow("aya 0: the whole sura")
            << QStringList{"--sura", "114", "--aya", "0"} << 0 << QByteArray() << 6;
    QTest::newRow("reference range") << QStringList{"--ref", "2:255-257"} << 0 << QByteArray() << 3;
    // Verses 285 and 286 exist, but the range runs past the end, so the whole reference is refused
    // and no part of it is shown.
    QTest::newRow("reference past the sura's end")
            << QStringList{"--ref", "2:285-290"} << 1 << QByteArray("sura 2 has 286 verses") << 0;
    QTest::newRow("reference to sura 0") << QStringList{"--ref", "0"} << 1
                                         << QByteArray("there is no sura 0: suras are numbered 1 "
                                                       "to 114")
                                         << 0;
    // The traditional spelling is searched first, and only when it finds nothing is the simplified
    // one tried. The answer then counts as a success with exit code 0, and stderr tells which
    // spelling was used.
    QTest::newRow("traditional characters") << QStringList{"--keyword", "樂園"} << 0
                                            << QStringLiteral("nothing matched '樂園'; found as "
                                                              "simplified '乐园'")
                                                       .toUtf8()
                                            << 147;
    QTest::newRow("traditional characters within a sura")
            << QStringList{"--keyword", "復活", "--sura", "2"} << 0
            << QStringLiteral("nothing matched '復活'; found as simplified '复活'").toUtf8() << 9;
    // A traditional character that the text itself contains. As the exact search already has 18
    // hits, there is no second search and no message.
    QTest::newRow("exact match first") << QStringList{"--keyword", "於"} << 0 << QByteArray() << 18;
    QTest::newRow("an empty keyword: every verse") << QStringList{"--keyword", ""} << 0 << QByteArray()
                                                   << 6236;
    QTest::newRow("blanks alone: the same") << QStringList{"--keyword", "   "} << 0 << QByteArray()
                                            << 6236;
    QTest::newRow("juz 31") << QStringList{"--juz", "31"} << 1
                            << QByteArray("there is no juz 31: juz are numbered 1 to 30") << 0;
    QTest::newRow("page 0") << QStringList{"--page", "0"} << 1
                            << QByteArray("there is no page 0: pages are numbered 1 to 604") << 0;
    // The keyword is read as a division, as "2:3" is read as a reference. Juz 2 runs from 2:142 to
    // 2:252, and 252 - 142 + 1 gives the 111 verses.
    QTest::newRow("juz as the keyword box reads it") << QStringList{"--keyword", "卷2"} << 0
                                                     << QByteArray() << 111;
}

// Nothing found where the scripture has no such place says why, in one line.
void tst_QueryTool::saysWhyNothing()
{
    SKIP_TRADITIONAL_ROW_WITHOUT_OPENCC();
    const QString scripture = QStringLiteral(KETROVA_DEFAULT_SCRIPTURE);
    if (scripture.isEmpty())
        QSKIP("configured without the default scripture (KETROVA_QURAN_JSON)");
    QFETCH(QStringList, arguments);
    QFETCH(int, verses);
    const Result result = query(QStringList{QStringLiteral("--file"), scripture} + arguments);
    QTEST(result.exitCode, "exitCode");
    // Counting line feeds works because the expected numbers are for output without --arabic,
    // where each verse of this scripture takes one line.
    QCOMPARE(int(result.out.count('\n')), verses);
    QFETCH(QByteArray, err);
    // The whole of stderr is compared, so a second line or a stray warning fails as well. This
    // also shows that the default scripture loads without the warning that query.xml gets.
    QCOMPARE(result.err, err.isEmpty() ? err : "ketrova-query: " + err + '\n');
}

// The README's commands, run on the default scripture: what it shows them print.
void tst_QueryTool::readmeExamples_data()
{
    // The basmala as the data writes it: shadda before fatha, which editors may reorder.
    const QString out1 = QString::fromUtf8("\xd8\xa8\xd9\x90\xd8\xb3\xdb\xa1\xd9\x85\xd9\x90\x20\xd9\xb1\xd9\x84\xd9\x84\xd9\x91\xd9\x8e\xd9\x87\xd9\x90\x20\xd9\xb1\xd9\x84\xd8\xb1\xd9\x91\xd9\x8e\xd8\xad\xdb\xa1\xd9\x85\xd9\x8e\xd9\xb0\xd9\x86\xd9\x90\x20\xd9\xb1\xd9\x84\xd8\xb1\xd9\x91\xd9\x8e\xd8\xad\xd9\x90\xd9\x8a\xd9\x85\xd9\x90");
    // command and arguments are the same call written twice, since no shell takes the text apart.
    // Both have to be changed together, and the README along with them.
    QTest::addColumn<QString>("command"); // as the README writes it, after "$ ketrova-query "
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("shown"); // the lines the README shows after it
    QTest::newRow("a reference") << "--ref 2:255" << QStringList{"--ref", "2:255"}
                                 << "[2:255]安拉，除他外绝无应受崇拜的；他是永生不灭的，";
    // In a terminal the pipe takes only stdout, so the message on stderr appears before the count.
    // shown holds both: the message, a line feed, then 7.
    QTest::newRow("traditional, within a sura")
            << "--keyword '樂園' --sura 2 | wc -l" << QStringList{"--keyword", "樂園", "--sura", "2"}
            << "ketrova-query: nothing matched '樂園'; found as simplified '乐园'\n7";
    QTest::newRow("in the original")
            << "--arabic --keyword الرحمن | head -n 2"
            << QStringList{"--arabic", "--keyword", "الرحمن"}
            << QStringLiteral("[1:1]奉至仁至慈的安拉之名\n") + out1;
}

void tst_QueryTool::readmeExamples()
{
    QFETCH(QString, command);
    QFETCH(QStringList, arguments);
    QFETCH(QString, shown);
    SKIP_TRADITIONAL_ROW_WITHOUT_OPENCC();
    const QString scripture = QStringLiteral(KETROVA_DEFAULT_SCRIPTURE);
    if (scripture.isEmpty())
        QSKIP("configured without the default scripture (KETROVA_QURAN_JSON)");
    QFile readme(dataDir + QStringLiteral("/../../README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // The README has to contain the command and, directly below it, the lines in shown. arg() with
    // two arguments fills both places in one pass, so a percent sign in the command could not be
    // mistaken for a placeholder.
    QVERIFY2(text.contains(QStringLiteral("$ ketrova-query %1\n%2").arg(command, shown)),
             qPrintable(command));

    const Result result = query(QStringList{QStringLiteral("--file"), scripture} + arguments);
    QCOMPARE(result.exitCode, 0);
    const QString out = QString::fromUtf8(result.out);
    const QString err = QString::fromUtf8(result.err);
    // The pipes are imitated here. For "| wc -l" the line feeds in stdout are counted and put
    // after stderr; for "| head -n 2", and for a command without a pipe, it is enough that the
    // output begins with the lines shown.
    if (command.endsWith(QLatin1String("| wc -l")))
        QCOMPARE(err + QString::number(out.count(QLatin1Char('\n'))), shown);
    else
        QVERIFY2(out.startsWith(shown), qPrintable(out.left(200)));
}

// Every verse of a juz or a page, counted apart from the reader: by
// quran-meta's own list of where each begins.
void tst_QueryTool::divisions_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("number");
    // The ends and a place in the middle. The last number is the interesting one, because its end
    // is not given by the start of a following division.
    for (const int juz : {1, 2, 15, 29, 30})
        QTest::addRow("juz %d", juz) << "--juz" << "JuzList" << juz;
    for (const int page : {1, 2, 300, 603, 604})
        QTest::addRow("page %d", page) << "--page" << "PageList" << page;
}

void tst_QueryTool::divisions()
{
    const QString scripture = QStringLiteral(KETROVA_DEFAULT_SCRIPTURE);
    if (scripture.isEmpty() || QStringLiteral(KETROVA_QURAN_META).isEmpty())
        QSKIP("configured without the default scripture or quran-meta");
    QFETCH(QString, option);
    QFETCH(QString, list);
    QFETCH(int, number);
    // The list holds the number of the first verse of each division, counted from 1 through the
    // whole scripture. 6237, one past the last verse, is appended as the start of a division that
    // does not exist, so that juz 30 and page 604 get an end like the others.
    const QList<int> starts = readMetaList(QStringLiteral(KETROVA_QURAN_META), list) << 6237;
    const QList<SourceVerse> source = readSourceVerses(QStringLiteral(KETROVA_QURAN_JSON));
    QByteArray expected;
    // Division n covers the verses from starts[n - 1] up to but not including starts[n]. For juz
    // 30 that is starts[29] to 6236. The verse numbers begin at 1 and the list at 0, hence the - 1
    // in the body.
    for (int verse = starts.at(number - 1); verse < starts.at(number); ++verse) {
        const SourceVerse &shown = source.at(verse - 1);
        expected += QStringLiteral("[%1:%2]%3\n").arg(shown.sura).arg(shown.aya).arg(shown.text).toUtf8();
    }
    const Result result = query({QStringLiteral("--file"), scripture, option, QString::number(number)});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.out.count('\n'), expected.count('\n'));
    QCOMPARE(result.out, expected);
}

// --headings adds a heading before each sura's first verse, and the
// basmala but for suras 1 and 9; every verse line stays as it was.
void tst_QueryTool::headings()
{
    const QString scripture = QStringLiteral(KETROVA_DEFAULT_SCRIPTURE);
    if (scripture.isEmpty())
        QSKIP("configured without the default scripture (KETROVA_QURAN_JSON)");
    const Result plain = query({QStringLiteral("--file"), scripture, QStringLiteral("--all")});
    const Result headed = query({QStringLiteral("--file"), scripture, QStringLiteral("--all"),
                                 QStringLiteral("--headings")});
    QCOMPARE(headed.exitCode, 0);
    QList<QByteArray> verses;
    QList<QByteArray> others;
    // Sorts the lines by their first character: a verse begins with its key in brackets, a heading
    // or basmala does not. The conditional picks the list that the line is appended to.
    for (const QByteArray &line : headed.out.split('\n'))
        (line.startsWith('[') ? verses : others).append(line);
    // Splitting at line feeds leaves an empty piece after the last one. In the plain output it
    // would be entry 6237; mid() cuts it off, while in the headed output it has gone to others.
    QCOMPARE(verses, plain.out.split('\n').mid(0, verses.size()));
    QCOMPARE(verses.size(), 6236);
    // 114 headings, 112 basmalas, and the empty piece after the last line feed.
    QCOMPARE(others.size(), 114 + 112 + 1);
    // No invisible direction marks for a terminal.
    QVERIFY(headed.out.startsWith(QStringLiteral("第 1 章 开端章 · الفاتحة · 麦加 · 7 节\n"
                                                 "[1:1]").toUtf8()));
    // U+2068 and U+2069 are Unicode's direction isolates, which keep Arabic names in place within
    // a left-to-right line.
    QVERIFY(!headed.out.contains(QStringLiteral("\u2068").toUtf8()));
    QVERIFY(!headed.out.contains(QStringLiteral("\u2069").toUtf8()));

    // Sura 9 must go straight from its heading to [9:1]; a basmala between them would break the
    // startsWith() check.
    const Result ninth = query({QStringLiteral("--file"), scripture, QStringLiteral("--sura"),
                                QStringLiteral("9"), QStringLiteral("--headings")});
    QVERIFY(ninth.out.startsWith(QStringLiteral("第 9 章 忏悔 · التوبة · 麦地那 · 129 节\n"
                                                "[9:1]").toUtf8()));
    // Part of a sura: no heading, even from its first verse.
    const Result part = query({QStringLiteral("--file"), scripture, QStringLiteral("--ref"),
                               QStringLiteral("2:1-3"), QStringLiteral("--headings")});
    QVERIFY(part.out.startsWith("[2:1]"));
    QCOMPARE(part.out.count('\n'), 3);
}

// quran_zh.json's fields, through the converter, come back from the reader's
// engine: the original after each verse, and the suras' names.
void tst_QueryTool::converterKeepsTheOriginal()
{
    QVERIFY(scratch.isValid());
    // A tiny source with one ordinary verse and one that has an empty original and characters
    // special to XML. It tests what must be left out and what must be escaped.
    const QString json = scratch.filePath(QStringLiteral("round-trip.json"));
    const QString xml = scratch.filePath(QStringLiteral("round-trip.xml"));
    {
        // The inner block matters: the file is flushed and closed at its end, before the converter
        // is started. With the file still open the converter could read an incomplete one.
        QFile file(json);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
                QStringLiteral(
                        R"([{"id": 1, "name": "الفاتحة", "transliteration": "Al-Fatihah",)"
                        R"( "translation": "开端章", "type": "meccan", "total_verses": 2,)"
                        R"( "verses": [{"id": 1, "text": "بِسۡمِ ٱللَّهِ", "translation": "奉安拉之名"},)"
                        R"( {"id": 2, "text": "", "translation": "<一切> & 赞颂"}]}])")
                        .toUtf8());
    }
    QProcess converter;
    converter.start(QStringLiteral(KETROVA_CONVERTER), {json, xml});
    QVERIFY(converter.waitForFinished(30000));
    QCOMPARE(converter.exitCode(), 0);

    const Result result = query(
            {QStringLiteral("--file"), xml, QStringLiteral("--arabic"), QStringLiteral("--all")});
    // Verse 2 has no original, so no line follows it, and its < and & come back as they were
    // typed, after being escaped on the way into the XML and read again.
    QCOMPARE(result.out,
             QStringLiteral("[1:1]奉安拉之名\nبِسۡمِ ٱللَّهِ\n[1:2]<一切> & 赞颂\n").toUtf8());
    QFile file(xml);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    // Fixes the names and the order of the attributes. The JSON's "translation" becomes name and
    // its "name" becomes arabic; total_verses does not appear, as the tag closes right after type.
    QVERIFY2(written.contains(QStringLiteral(R"(<sura id="1" name="开端章" arabic="الفاتحة" )"
                                             R"(transliteration="Al-Fatihah" type="meccan">)")),
             qPrintable(written));
}

// One language at a time: Chinese under a Chinese locale, English otherwise.
void tst_QueryTool::speaksTheLocalesLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected"); // in the output or the error
    // Each text is checked twice, for what must be there and for what must not, so a message that
    // mixes both languages fails even when the expected words are in it.
    QTest::addColumn<QString>("otherLanguage"); // what the other language says instead
    const QString zh = QStringLiteral("zh_CN.UTF-8");
    const QString c = QStringLiteral("C.UTF-8");
    QTest::newRow("help, Chinese") << zh << QStringList{"--help"} << "退出状态：查到内容为 0"
                                   << "Exit status: 0 when something matched";
    QTest::newRow("help, English") << c << QStringList{"--help"} << "Exit status: 0 when something matched"
                                   << "退出状态";
    QTest::newRow("version, Chinese") << zh << QStringList{"--version"} << "译者：马坚"
                                      << "Translator";
    // The translator's name stays in Chinese characters in English too. The opposite check
    // therefore looks for the Chinese label and not for Chinese characters in general.
    QTest::newRow("version, English") << c << QStringList{"--version"} << "Translator: 马坚"
                                      << "译者";
    QTest::newRow("a file error, Chinese")
            << zh << QStringList{"--file", "missing.xml", "--all"} << "无法打开经文文件" << "cannot open";
    QTest::newRow("a file error, English") << c << QStringList{"--file", "missing.xml", "--all"}
                                           << "cannot open the scripture file" << "无法打开";
    // The reasons the toolkit gives too, from its own translations.
    QTest::newRow("the system's reason, Chinese")
            << zh << QStringList{"--file", "missing.xml", "--all"} << "missing.xml："
            << "No such file";
    // The place in the file and the reason come from different sources: the first is the tool's
    // wording, the second the XML reader's. Looking for "not declared" shows that the reason did
    // not stay in English.
    QTest::newRow("the XML reader's reason, Chinese")
            << zh << QStringList{"--file", dataDir + QStringLiteral("/damaged/bad-entity.xml"), "--all"}
            << "第 11 行第 36 列有误（" << "not declared";
    QTest::newRow("a usage error, Chinese") << zh << QStringList{"--sura", "x"}
                                            << "--sura 要一个数，不是 'x'\n用法：" << "usage:";
    QTest::newRow("a usage error, English") << c << QStringList{"--sura", "x"}
                                            << "--sura takes a number, not 'x'\nusage:" << "用法";
    QTest::newRow("nothing matched, Chinese") << zh << QStringList{"--file", "query.xml", "--keyword", "zzz"}
                                              << "'zzz' 没有查到" << "nothing matched";
    QTest::newRow("nothing matched, English") << c << QStringList{"--file", "query.xml", "--keyword", "zzz"}
                                              << "nothing matched 'zzz'" << "没有查到";
    QTest::newRow("help says how it writes, English") << c << QStringList{"--help"}
                                                      << "UTF-8 with LF line ends" << "管道";
    QTest::newRow("no such sura, Chinese") << zh << QStringList{"--file", "query.xml", "--sura", "116"}
                                           << "没有第 116 章：章的编号是 1 到 114" << "there is no";
}

void tst_QueryTool::speaksTheLocalesLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QFETCH(QString, otherLanguage);
    const Result result = query(arguments, locale);
    // Help and version go to stdout and complaints to stderr; joined, they let one check serve all
    // rows.
    const QString said = QString::fromUtf8(result.out + result.err);
    QVERIFY2(said.contains(expected), qPrintable(said));
    QVERIFY2(!said.contains(otherLanguage), qPrintable(said));
}

void tst_QueryTool::versionAndHelp()
{
    const Result version = query({QStringLiteral("--version")});
    QCOMPARE(version.exitCode, 0);
    // KETROVA_VERSION is a string literal that the compiler joins with its neighbours, so name,
    // version and line end are compared as one first line.
    QVERIFY(version.out.startsWith("ketrova-query " KETROVA_VERSION "\n"));
    // The same facts as the reader's about box, in English under the C locale.
    for (const char *fact : {"MIT", "Translator: 马坚", "quran-json 3.1.2", "quranenc.com",
                             "CC BY-SA 4.0", "https://creativecommons.org/licenses/by-sa/4.0/",
                             "quran-meta 6.0.17"})
        QVERIFY2(version.out.contains(fact), version.out.constData());

    const Result help = query({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    for (const char *fact :
         {"--keyword", "--arabic", "--version", "--juz", "--page", "--headings", "Exit status: 0 when something matched, 1",
          "2 on an error", "Arabic original"})
        QVERIFY2(help.out.contains(fact), help.out.constData());

    // A terminal's 80 columns, a Chinese character taking two, in either language.
    const auto wide = [](QChar c) {
        // Covers the Chinese characters and the CJK punctuation in the first range, and the
        // full-width forms such as ： and （ in the second.
        return (c >= QChar(0x2E80) && c <= QChar(0x9FFF)) || (c >= QChar(0xFF00) && c <= QChar(0xFF60));
    };
    for (const QString &locale : {QStringLiteral("zh_CN.UTF-8"), QStringLiteral("C.UTF-8")}) {
        const QString text = QString::fromUtf8(query({QStringLiteral("--help")}, locale).out);
        // An empty text would pass the width check below without a single long line to look at.
        // This makes sure that the help was printed at all.
        QVERIFY(text.contains(QStringLiteral("--headings")));
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            // Each character counts once through size() and each wide one once more: "用法：" has
            // size 3 and three wide characters, so it takes 6 columns.
            const int columns = int(line.size() + std::count_if(line.cbegin(), line.cend(), wide));
            QVERIFY2(columns <= 80, qPrintable(QStringLiteral("%1 columns: %2").arg(columns).arg(line)));
        }
    }
}

void tst_QueryTool::damagedScriptures_data()
{
    QVERIFY(scratch.isValid());
    // The rows come from a shared helper, which has to supply the columns that damagedScriptures()
    // fetches: file, facts, exitCode, verses and complete. The scratch folder is checked first
    // because its path is handed to the helper.
    addDamagedScriptureRows(dataDir, scratch.path(), QStringLiteral(KETROVA_DEFAULT_SCRIPTURE));
}

void tst_QueryTool::damagedScriptures()
{
    QFETCH(QString, file);
    QFETCH(QStringList, facts);
    QFETCH(int, exitCode);
    QFETCH(int, verses);
    QFETCH(bool, complete);

    // The facts of the engine's report, as the reader says them: in Chinese.
    const Result result = query({QStringLiteral("--file"), file, QStringLiteral("--all")},
                                QStringLiteral("zh_CN.UTF-8"));
    QCOMPARE(result.exitCode, exitCode);
    // Counts keys at the start of a line and not line feeds, since a verse may contain a line
    // break. "[1:1]a\n[1:3]b\nc\n" has three lines but gives 1 + 1 = 2 verses; the first key has
    // no line feed before it and is added separately.
    QCOMPARE(int(result.out.count("\n[") + int(result.out.startsWith('['))), verses);
    if (complete) {
        QCOMPARE(result.err, QByteArray()); // nothing to report
        return;
    }
    // One line on stderr, in the tool's name.
    const QString err = QString::fromUtf8(result.err);
    QVERIFY2(err.startsWith(QLatin1String("ketrova-query: ")), qPrintable(err));
    // However many facts the report holds, they share one line; the loop at the end looks for each
    // of them in it.
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
    // The toolkit's reasons as its Chinese translation gives them, where it has one.
    QTranslator toolkit;
    // The translator is only asked for texts and never installed in the application. Where the
    // toolkit's translations are not found, translated is false and the facts are looked for as
    // the rows give them.
    const bool translated = toolkit.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                                         QStringLiteral("_"),
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Looks a reason up as given and then with a full stop, because the toolkit's source text may
    // end in one that the row leaves out. In the second case the last character of the translation
    // is chopped off again, so that the result ends like the fact. A reason without a translation
    // comes back unchanged.
    const auto inChinese = [&](const QString &fact) {
        for (const char *context : {"QIODevice", "QXmlStream"}) {
            for (const QString &text : {fact, QString(fact + QLatin1Char('.'))}) {
                const QString chinese = toolkit.translate(context, text.toUtf8().constData());
                if (!chinese.isEmpty())
                    return text == fact ? chinese : chinese.chopped(1);
            }
        }
        return fact;
    };
    // The file's path as the system writes it: backslashes on Windows.
    for (QString fact : facts) {
        // A fact that contains the file's path is no fixed text of the toolkit, so it is not
        // looked up. The path is replaced only afterwards, as this test needs the spelling from
        // the row.
        if (translated && !fact.contains(file))
            fact = inChinese(fact);
        fact.replace(file, QDir::toNativeSeparators(file));
        QVERIFY2(err.contains(fact), qPrintable(err));
    }
}


void tst_QueryTool::translations_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("jsonFile"); // quran-json 3.1.2's, or 2.0.0's for Ma Zhonggang
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keyword");
    // The keywords differ on purpose from the way the texts may write them: no capital here, no
    // accents in the French row, capitals throughout in the Russian one. An exact search of the
    // translation would not do for these.
    QTest::newRow("english any case") << QStringLiteral("en") << QStringLiteral("quran_en.json")
                                      << QStringLiteral("translation") << QStringLiteral("mercy");
    QTest::newRow("transliteration") << QStringLiteral("transliteration")
                                     << QStringLiteral("quran_transliteration.json")
                                     << QStringLiteral("transliteration")
                                     << QStringLiteral("alrrahmani");
    QTest::newRow("french without accents") << QStringLiteral("fr") << QStringLiteral("quran_fr.json")
                                            << QStringLiteral("translation")
                                            << QStringLiteral("misericorde");
    QTest::newRow("russian") << QStringLiteral("ru") << QStringLiteral("quran_ru.json")
                             << QStringLiteral("translation") << QStringLiteral("МИЛОСЕРДНЫЙ");
    // The empty file name makes translations() read one file per sura instead of a single one,
    // with other field names.
    QTest::newRow("ma zhonggang") << QStringLiteral("mazhonggang") << QString()
                                  << QStringLiteral("text") << QStringLiteral("慈悯");
}

// The verses whose main translation or whose translation asked for holds the
// keyword, counted straight from the JSON with a folding of the test's own
// (decomposed, marks removed, lower case); each verse's line in the
// translation after it, label first.
void tst_QueryTool::translations()
{
    const QString scripture = QStringLiteral(KETROVA_DEFAULT_SCRIPTURE);
    if (scripture.isEmpty() || QStringLiteral(KETROVA_TRANSLATIONS_DIR).isEmpty())
        QSKIP("configured without the translations' data");
    QFETCH(QString, name);
    QFETCH(QString, jsonFile);
    QFETCH(QString, field);
    QFETCH(QString, keyword);

    // Decomposing splits "é" into "e" and a combining accent, a character of class Mn that is then
    // removed, so "Miséricorde" and "misericorde" both end as "misericorde". Without the
    // decomposition the accent would be part of the letter and stay.
    const auto fold = [](const QString &text) {
        return text.normalized(QString::NormalizationForm_D)
                .remove(QRegularExpression(QStringLiteral("\\p{Mn}")))
                .toLower();
    };
    QHash<QString, QString> translated;
    // Fills the map from verse key to translated text. The two kinds of files name the verse
    // number differently, "number" or "id", so the caller passes the field's name.
    const auto addVerses = [&](int sura, const QJsonArray &verses, const char *number) {
        for (const QJsonValue &verse : verses)
            translated.insert(QStringLiteral("[%1:%2]").arg(sura).arg(verse[QLatin1String(number)].toInt()),
                              verse[field].toString());
    };
    // One file for each sura. The sura number comes from the loop and the file name, not from the
    // contents.
    if (jsonFile.isEmpty()) {
        for (int sura = 1; sura <= 114; ++sura) {
            QFile file(QStringLiteral(KETROVA_QURAN_JSON_SURAHS "/%1.zh.json").arg(sura));
            QVERIFY(file.open(QIODevice::ReadOnly));
            addVerses(sura, QJsonDocument::fromJson(file.readAll())[QLatin1String("verses")].toArray(),
                      "number");
        }
        // Without the markers of the notes the data lacks.
        for (QString &text : translated)
            text.remove(QRegularExpression(QStringLiteral("\\[注[0-9]*\\]")));
    } else {
        // The other translations lie beside the main JSON file, in one array of suras that carry
        // their own id.
        QFile file(QFileInfo(QStringLiteral(KETROVA_QURAN_JSON)).absolutePath() + QLatin1Char('/') + jsonFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        for (const QJsonValue &sura : QJsonDocument::fromJson(file.readAll()).array())
            addVerses(sura[QLatin1String("id")].toInt(), sura[QLatin1String("verses")].toArray(), "id");
    }
    // The map keeps one entry for each key, so a verse missing from the data or given twice under
    // one number would leave it short of 6236.
    QCOMPARE(translated.size(), 6236);
    QStringList expected;
    for (const SourceVerse &verse : readSourceVerses(QStringLiteral(KETROVA_QURAN_JSON))) {
        const QString key = QStringLiteral("[%1:%2]").arg(verse.sura).arg(verse.aya);
        // The main translation is searched for the keyword as typed, the added one with both sides
        // folded. A verse counts once even when both hold the keyword.
        if (verse.text.contains(keyword) || fold(translated.value(key)).contains(fold(keyword)))
            expected.append(key);
    }
    // Keeps a wrong field name or a keyword that occurs nowhere from turning this into a
    // comparison of two nearly empty lists.
    QVERIFY(expected.size() > 20);

    // There is no --file here: the tool is started in the scripture's folder and finds the
    // scripture there by its default name.
    const Result result = query({QStringLiteral("--keyword"), keyword, QStringLiteral("--translation"), name},
                                QStringLiteral("C.UTF-8"), QFileInfo(scripture).absolutePath());
    QCOMPARE(result.exitCode, 0);
    const QStringList lines = QString::fromUtf8(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList keys;
    // With --translation the lines come in pairs, the verse and then its translation, so i steps
    // by two. The check on i + 1 fails the test on an odd number of lines before at() would run
    // past the end.
    for (qsizetype i = 0; i < lines.size(); i += 2) {
        // section() returns what stands before the first closing bracket, such as "[2:255", so the
        // bracket is put back to match the keys of the map.
        keys.append(lines.at(i).section(QLatin1Char(']'), 0, 0) + QLatin1Char(']'));
        QVERIFY(i + 1 < lines.size());
        // Only the end of the line is compared because the translation's label comes before the
        // text.
        QVERIFY2(lines.at(i + 1).endsWith(translated.value(keys.constLast())), qPrintable(lines.at(i + 1)));
    }
    QCOMPARE(keys.size(), expected.size());
    QCOMPARE(keys, expected);
}

// --traditional: the same verses for a keyword typed in either script, every
// Chinese text written in traditional characters, a translation's too.
void tst_QueryTool::traditional()
{
    const QString scripture = QStringLiteral(KETROVA_DEFAULT_SCRIPTURE);
    if (scripture.isEmpty() || QStringLiteral(KETROVA_TRANSLATIONS_DIR).isEmpty())
        QSKIP("configured without the data");
    if (!SimplifiedChinese::isAvailable())
        QSKIP("built without OpenCC");
    const QString folder = QFileInfo(scripture).absolutePath();
    // Both scripts go through the same call, so the keyword is the only thing that can make two
    // answers differ.
    const auto ask = [&](const QString &keyword) {
        return query({QStringLiteral("--keyword"), keyword, QStringLiteral("--traditional"),
                      QStringLiteral("--translation"), QStringLiteral("mazhonggang")},
                     QStringLiteral("C.UTF-8"), folder);
    };
    const Result simplified = ask(QStringLiteral("乐园"));
    const Result traditional = ask(QStringLiteral("樂園"));
    QCOMPARE(simplified.exitCode, 0);
    QCOMPARE(traditional.exitCode, 0);
    QCOMPARE(traditional.out, simplified.out);
    // Without --traditional this keyword brings the "found as simplified" message, as in
    // saysWhyNothing_data(). With the option, typing traditional characters is the expected case
    // and nothing is reported.
    QCOMPARE(traditional.err, QByteArray());
    // The verses the simplified keyword finds without it, in the same order.
    const Result plain = query({QStringLiteral("--keyword"), QStringLiteral("乐园"),
                                QStringLiteral("--translation"), QStringLiteral("mazhonggang")},
                               QStringLiteral("C.UTF-8"), folder);
    // Collects the keys without their closing bracket, which does no harm as they are only
    // compared with each other. Lines of the added translation begin with its label and are passed
    // over.
    const auto keys = [](const QByteArray &out) {
        QStringList found;
        for (const QString &line : QString::fromUtf8(out).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1Char('[')))
                found.append(line.section(QLatin1Char(']'), 0, 0));
        }
        return found;
    };
    // The main translation alone has 147 verses with this word, the number in
    // saysWhyNothing_data(). More than that shows that the added translation was searched as well.
    QVERIFY(keys(plain.out).size() > 147);
    QCOMPARE(keys(simplified.out), keys(plain.out));
    const QString text = QString::fromUtf8(simplified.out);
    QVERIFY(text.contains(QStringLiteral("樂園")));
    // Together with the line above this shows that the conversion reached the whole output: one
    // simplified spelling left in either translation would fail here.
    QVERIFY(!text.contains(QStringLiteral("乐园")));
    // The label of the added translation is converted too, and the line feed before it shows that
    // it begins a line of its own.
    QVERIFY(text.contains(QStringLiteral("\n馬仲剛：")));
    // Characters converted, never words: 信道 (believe) is shown, and found, as written.
    const Result believe = ask(QStringLiteral("信道"));
    QCOMPARE(believe.exitCode, 0);
    // 你對他們 shows that the characters around it were converted, while 信道 stays as it is.
    QVERIFY(QString::fromUtf8(believe.out).contains(QStringLiteral("[2:6]不信道者，你對他們加以警告與否")));
    QCOMPARE(keys(believe.out).size(), keys(query({QStringLiteral("--keyword"), QStringLiteral("信道"),
                                                   QStringLiteral("--translation"), QStringLiteral("mazhonggang")},
                                                  QStringLiteral("C.UTF-8"), folder).out).size());
}

// The guiless main creates a QCoreApplication, which is enough for QProcess and needs no display.
// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_GUILESS_MAIN(tst_QueryTool)
#include "tst_querytool.moc"
