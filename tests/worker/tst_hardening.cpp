/*
 * Feeds the worker broken and oversized input through a Harness and compares its answers with
 * those for an intact file. initTestCase cuts a well-formed sample from the configured scripture
 * and keeps both its bytes and its answer; the truncation and mutation tests derive damaged copies
 * from those bytes and use linesBefore to work out which result lines must survive. The other
 * tests write their own files into the same temporary directory. Each test starts a fresh Harness,
 * so no loaded tables carry over from one test to the next. A skip in initTestCase skips the whole
 * class, including the tests that build their own input.
 */
#include "worker/tavrelxmlpaser.h"

#include "../common/generatedscripture.h"
#include "../common/workerharness.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime; GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// QXmlStreamReader reads and decodes a device 8 KiB at a time.
constexpr qsizetype ReaderBlock = 8192;

// The heap in use, or -1 where it cannot be read.
qint64 allocatedBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__)
    // mallinfo2 reports its fields as size_t, so a heap beyond 2 GiB does not wrap as it would
    // with the int fields of mallinfo.
    return qint64(mallinfo2().uordblks);
#else
    return -1;
#endif
}

// The result lines of the verses a load answer must keep when the file is
// damaged from `offset` on: every verse whose element closed before it.
QStringList linesBefore(const QByteArray &file, qsizetype offset, const QStringList &fullLines)
{
    // A closing tag that the offset splits is not in the prefix, so its verse is not counted. With
    // the cut inside the third `</qurantext>` the count is 2, and the first two result lines are
    // required.
    const QByteArray intact = file.left(offset);
    return fullLines.mid(0, intact.count("</qurantext>"));
}

QStringList lines(const QString &answer)
{
    // Each result line ends with a newline; skipping empty parts keeps the last one from adding an
    // empty entry and turns an empty answer into an empty list.
    return answer.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// Damaged, hostile and overwhelming input: the worker must neither crash nor
// hang nor lose what it could read.
class tst_Hardening : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void truncatedScripture();
    void mutatedScripture();
    void hostileXml_data();
    void hostileXml();
    void ayaNumbersFarApart();
    void requestStorm();

private:
    QString write(const QString &name, const QByteArray &content);

    // Holds every file the tests write and is deleted with the test object, so a test that fails
    // halfway needs no clean-up of its own.
    QTemporaryDir dir;
    QByteArray scripture;
    QString fullAnswer;
};

void tst_Hardening::initTestCase()
{
    QVERIFY(dir.isValid());
    // The path is a compile-time definition and is empty when the build was configured without the
    // scripture.
    const QString path = QStringLiteral(KETROVA_DEFAULT_SCRIPTURE);
    if (path.isEmpty())
        QSKIP("configured without the default scripture (KETROVA_QURAN_JSON)");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The first part of the real scripture is plenty, and keeps each load short.
    scripture = file.read(128 * 1024);
    // The read stops at an arbitrary byte, so the tail is cut back to the end of the last complete
    // verse; 6 is the length of `</aya>`.
    scripture.truncate(scripture.lastIndexOf("</aya>") + 6);
    // The cut right after a verse also removes any `</sura>` that followed it, so the sura and the
    // root are still open here and need closing.
    scripture += "</sura></quran>\n";

    Harness harness;
    harness.start();
    fullAnswer = harness.ask({QueryRequest::loadScripture(
                                     write(QStringLiteral("intact.xml"), scripture))})
                         .value(0);
    // Guards the prefix comparisons of the later tests: with few or no lines in the full answer
    // they would pass without checking much.
    QVERIFY(fullAnswer.count(QLatin1Char('\n')) > 200);
}

QString tst_Hardening::write(const QString &name, const QByteArray &content)
{
    // Opening for writing truncates an existing file, so a name can be used again. A failed open
    // or a short write gives an empty path, and the file is closed before the caller sees the
    // path.
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

void tst_Hardening::truncatedScripture()
{
    const QStringList fullLines = lines(fullAnswer);
    const int offsets = 6 * 1024;
    Harness harness;
    harness.start();
    // The 6144 offsets go in 24 batches of 256. Each batch is answered and its files are removed
    // before the next is written, which bounds both the files on disk and the requests waiting at
    // one time.
    for (int batch = 0; batch < offsets; batch += 256) {
        QList<QueryRequest *> loads;
        // Offset 0 is included, so the first load is of an empty file.
        for (int offset = batch; offset < batch + 256; ++offset)
            loads.append(QueryRequest::loadScripture(
                    write(QStringLiteral("cut-%1.xml").arg(offset), scripture.left(offset))));
        const QStringList answers = harness.ask(loads, 120000);
        // The loop below pairs answer i with offset batch + i, so a missing answer has to stop the
        // test here.
        QCOMPARE(answers.size(), loads.size());
        for (int i = 0; i < answers.size(); ++i) {
            const int offset = batch + i;
            const QStringList kept = linesBefore(scripture, offset, fullLines);
            const QStringList got = lines(answers.at(i));
            // Every verse before the cut, and at most the one it cut through.
            QVERIFY2(got.mid(0, kept.size()) == kept, qPrintable(QString::number(offset)));
            QVERIFY2(got.size() <= kept.size() + 1, qPrintable(QString::number(offset)));
            // The extra line may hold only part of its verse's text, so just its key is compared:
            // `[1:3]` from the line must begin the full answer's line at the same position.
            if (got.size() > kept.size())
                QVERIFY(fullLines.at(got.size() - 1)
                                .startsWith(
                                        got.last().left(got.last().indexOf(QLatin1Char(']')) + 1)));
            QFile::remove(dir.filePath(QStringLiteral("cut-%1.xml").arg(offset)));
        }
    }
    qInfo("loaded the scripture cut at each of the first %d byte offsets", offsets);
}

void tst_Hardening::mutatedScripture()
{
    const QStringList fullLines = lines(fullAnswer);
    // The fixed seed repeats the same damage on every run, so the number in a failure message
    // identifies one particular input.
    QRandomGenerator random(20261216);
    const int inputs = 3000;
    // The zero byte is built with a length because a literal would end at it and give an empty
    // array. The three byte runs after it are malformed UTF-8: a lead byte followed by a
    // parenthesis, a byte UTF-8 never uses, and a three-byte sequence one byte short.
    const QList<QByteArray> inserts
            = {"<", "&", QByteArray(1, '\0'), "\xC3\x28", "\xFF", "\xE5\xAE", "]]>", "<!--"};
    Harness harness;
    harness.start();
    for (int batch = 0; batch < inputs; batch += 200) {
        QList<QueryRequest *> loads;
        QList<qsizetype> firstDamage;
        for (int i = batch; i < batch + 200; ++i) {
            QByteArray damaged = scripture;
            // Starts past the last byte and sinks to the lowest position touched. Later positions
            // refer to already changed bytes, but everything before the minimum is still identical
            // to the sample, which is what linesBefore relies on.
            qsizetype first = damaged.size();
            const int mutations = 1 + random.bounded(4);
            for (int m = 0; m < mutations; ++m) {
                // The upper bound is exclusive, so the position is a valid index. At most four
                // mutations of at most 8 removed bytes cannot empty the sample.
                const qsizetype at = random.bounded(qsizetype(0), damaged.size());
                switch (random.bounded(3)) {
                case 0:
                    // Flips a single bit, which can turn markup into other markup: bit 1 changes
                    // `<` (0x3C) into `>` (0x3E).
                    damaged[at] = char(damaged.at(at) ^ (1 << random.bounded(8)));
                    break;
                case 1:
                    damaged.remove(at, 1 + random.bounded(8));
                    break;
                default:
                    damaged.insert(at, inserts.at(random.bounded(inserts.size())));
                    break;
                }
                first = qMin(first, at);
            }
            // The 200 names are used again in every batch; that works because the previous batch
            // has been answered before its files are overwritten.
            loads.append(QueryRequest::loadScripture(
                    write(QStringLiteral("mutant-%1.xml").arg(i % 200), damaged)));
            firstDamage.append(first);
        }
        const QStringList answers = harness.ask(loads, 120000);
        QCOMPARE(answers.size(), loads.size());
        for (int i = 0; i < answers.size(); ++i) {
            // The reader decodes its input in blocks and fails a whole block
            // on a bad byte, so what precedes the damage in its block may go too.
            const qsizetype block = firstDamage.at(i) - firstDamage.at(i) % ReaderBlock;
            const QStringList kept = linesBefore(scripture, block, fullLines);
            const QStringList got = lines(answers.at(i));
            // Only the leading lines are fixed; what follows the damage may be anything, as long
            // as the worker answers.
            QVERIFY2(got.mid(0, kept.size()) == kept, qPrintable(QString::number(batch + i)));
        }
    }
    qInfo("loaded %d seeded mutations of the scripture", inputs);
}

void tst_Hardening::hostileXml_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("expectedStart");
    QTest::addColumn<qsizetype>("maxLength");

    // The sura is left open so that each row can add its own content before closing it.
    const QByteArray verse = "<sura id=\"1\"><aya id=\"1\"><qurantext>before</qurantext></aya>";
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE quran [\n<!ENTITY lol "
                        "\"lollollollollollollollollollol\">\n";
    // Every level refers ten times to the one below, so `&lol9;` would expand to a thousand
    // million copies of the base text from a document of a few kilobytes.
    for (int level = 1; level <= 9; ++level) {
        laughs += QStringLiteral("<!ENTITY lol%1 \"").arg(level).toLatin1();
        for (int i = 0; i < 10; ++i)
            laughs += level == 1 ? "&lol;" : QStringLiteral("&lol%1;").arg(level - 1).toLatin1();
        laughs += "\">\n";
    }
    QTest::newRow("entity expansion bomb") << laughs + "]>\n<quran>" + verse
                    + "<aya id=\"2\"><qurantext>&lol9;</qurantext></aya></sura></quran>"
                                           << "[1:1]before\n"
                                           << qsizetype(1 << 20);
    // The entity names a file that hostileXml really puts beside the document, so a reader that
    // resolved it would show the marker in the answer.
    QTest::newRow("external entity")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE quran [<!ENTITY secret SYSTEM "
                          "\"secret.txt\">]>\n<quran>")
                    + verse + "<aya id=\"2\"><qurantext>x&secret;y</qurantext></aya></sura></quran>"
            << "[1:1]before\n"
            << qsizetype(1000);
    // Here the entity is declared only in the external DTD, so its text could appear only if that
    // second file were read.
    QTest::newRow("external DTD")
            << QByteArray(
                       "<?xml version=\"1.0\"?>\n<!DOCTYPE quran SYSTEM \"secret.dtd\">\n<quran>")
                    + verse + "<aya id=\"2\"><qurantext>&fromdtd;</qurantext></aya></sura></quran>"
            << "[1:1]before\n"
            << qsizetype(1000);
    // Verse 1:2 sits below 50000 open elements. The row demands only the verse before them and a
    // short answer, leaving open whether the deep one is served.
    QTest::newRow("deep nesting") << QByteArray("<quran>") + verse
                    + QByteArray("<a>").repeated(50000)
                    + "<aya id=\"2\"><qurantext>deep</qurantext></aya>"
                    + QByteArray("</a>").repeated(50000) + "</sura></quran>"
                                  << "[1:1]before\n"
                                  << qsizetype(1000);
    // An empty expected start means that nothing may be loaded, not even the intact verse.
    QTest::newRow("unknown declared encoding")
            << QByteArray("<?xml version=\"1.0\" encoding=\"NO-SUCH-CODEC\"?><quran>") + verse
                    + "</sura></quran>"
            << "" << qsizetype(1000);
    // The declaration names no encoding, so the byte order mark has to identify it. XML turns the
    // CR LF inside the verse into a single LF, which the expected text reflects.
    const QString text = QStringLiteral(
            "<?xml version=\"1.0\"?><quran><sura id=\"1\"><aya "
            "id=\"1\"><qurantext>before</qurantext></aya>"
            "<aya id=\"2\"><qurantext>不可\r\n不信</qurantext></aya></sura></quran>");
    // U+4E0D encodes with a 0x0D byte, which a text-mode read would drop.
    QStringEncoder little(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QStringEncoder big(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("UTF-16 LE with BOM")
            << QByteArray(little.encode(text)) << "[1:1]before\n[1:2]不可\n不信\n"
            << qsizetype(100);
    QTest::newRow("UTF-16 BE with BOM")
            << QByteArray(big.encode(text)) << "[1:1]before\n[1:2]不可\n不信\n"
            << qsizetype(100);
    const QByteArray huge(50 * 1000 * 1000, 'a');
    // The allowance of 30 covers what surrounds the long text: 12 characters for the first line, 5
    // for the second key and 1 for its newline.
    QTest::newRow("50 MB verse") << QByteArray("<quran>") + verse + "<aya id=\"2\"><qurantext>"
                    + huge + "</qurantext></aya></sura></quran>"
                                 << "[1:1]before\n[1:2]aaaa" << qsizetype(huge.size() + 30);
}

void tst_Hardening::hostileXml()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, expectedStart);
    QFETCH(qsizetype, maxLength);

    const QByteArray marker = "SECRET-FILE-CONTENT";
    // Both bait files are written for every row, in the directory of the document, because the
    // rows name them by relative path.
    write(QStringLiteral("secret.txt"), marker);
    write(QStringLiteral("secret.dtd"), "<!ENTITY fromdtd \"" + marker + "\">");
    const QString path = write(QStringLiteral("hostile.xml"), xml);
    QVERIFY(!path.isEmpty());

    Harness harness;
    harness.start();
    // The look-up follows the load in the same batch, so it shows what the load left in the
    // tables.
    const QStringList answers = harness.ask(
            {QueryRequest::loadScripture(path), QueryRequest::verseLookup({1, 1})}, 120000);
    QCOMPARE(answers.size(), 2);
    const QString &answer = answers.at(0);
    // Every string starts with an empty one, so that case needs an exact comparison to check
    // anything.
    if (expectedStart.isEmpty())
        QCOMPARE(answer, QString());
    else
        QVERIFY2(answer.startsWith(expectedStart), qPrintable(answer.left(200)));
    QVERIFY2(answer.size() <= maxLength, qPrintable(QString::number(answer.size())));
    QVERIFY(!answer.contains(QString::fromLatin1(marker)));
    // The tables hold what the answer shows.
    QCOMPARE(answers.at(1), expectedStart.isEmpty() ? QString() : QStringLiteral("[1:1]before\n"));
}

// A verse numbered two thousand million makes its sura's count that large:
// every query walks the verses the file has, not every number up to the count.
void tst_Hardening::ayaNumbersFarApart()
{
    // The large number still fits a 32-bit int. Sura 2 lists verse 5 before verse 3, so its last
    // verse in the file has the lower number and 2:5 appears in none of the expected answers.
    const QString path = write(QStringLiteral("far.xml"),
            "<quran><divisions><juz>1:1</juz></divisions>"
            "<sura id=\"1\"><aya id=\"1\"><qurantext>a</qurantext></aya>"
            "<aya id=\"2000000000\"><qurantext>b</qurantext></aya></sura>"
            "<sura id=\"2\"><aya id=\"5\"><qurantext>c</qurantext></aya>"
            "<aya id=\"3\"><qurantext>d</qurantext></aya></sura></quran>");
    QVERIFY(!path.isEmpty());
    Harness harness;
    harness.start();
    QCOMPARE(harness.ask({QueryRequest::loadScripture(path)}).size(), 1);
    // A sura's count is its last verse's number: sura 2 counts 3 verses.
    const QString every = QStringLiteral("[1:1]a\n[1:2000000000]b\n[2:3]d\n");
    const QString sura = QStringLiteral("[1:1]a\n[1:2000000000]b\n");
    // The five requests ask for everything, for sura 1, for a range that starts just after the
    // first verse, for a word, and for the single juz, which has no successor and therefore runs
    // to the end of the file.
    QCOMPARE(harness.ask({QueryRequest::verseLookup({0, 0}), QueryRequest::verseLookup({1, 0}),
                          QueryRequest::keywordSearch(QStringLiteral("1:2-2000000000")),
                          QueryRequest::keywordSearch(QStringLiteral("b")),
                          QueryRequest::keywordSearch(QStringLiteral("第1卷"))}),
             (QStringList{every, sura, QStringLiteral("[1:2000000000]b\n"),
                          QStringLiteral("[1:2000000000]b\n"), every}));
}

void tst_Hardening::requestStorm()
{
    const QString path = dir.filePath(QStringLiteral("storm.xml"));
    // 114 suras of 50 verses cover every pair the look-ups below compute, so each of them has a
    // verse to return.
    QVERIFY(writeGeneratedScripture(path, 114, 50));

    const int storm = 30000;
    qint64 before = 0;
    {
        Harness harness;
        harness.start();
        // Taken once the worker runs but before any request, so that its start-up allocations
        // cancel out of the difference.
        before = allocatedBytes();
        postRequest(QueryRequest::loadScripture(path));
        // Requests are posted without waiting for answers, so they can pile up. One in a hundred
        // is a search that finds nothing; the others cycle through the verses, for example i = 120
        // asks for 7:21.
        for (int i = 0; i < storm; ++i) {
            if (i % 100 == 99)
                postRequest(QueryRequest::keywordSearch(QStringLiteral("找不到")));
            else
                postRequest(QueryRequest::verseLookup({1 + i % 114, 1 + i % 50}));
        }
        // The extra answer is the load's. It comes first, which is why request i is compared with
        // answer i + 1 below; that comparison also catches answers that were lost, doubled or
        // reordered.
        QTRY_COMPARE_WITH_TIMEOUT(harness.answers.size(), storm + 1, 120000);
        for (int i = 0; i < storm; ++i) {
            const QString expected = i % 100 == 99
                    ? QString()
                    : QStringLiteral("[%1:%2]%3\n")
                              .arg(1 + i % 114)
                              .arg(1 + i % 50)
                              .arg(generatedVerse(1 + i % 114, 1 + i % 50));
            QCOMPARE(harness.answers.at(i + 1), expected);
        }
        QCOMPARE(takeRequest(), nullptr);
        // The collected answers would count as heap in use; clearing alone may keep the list's
        // buffer, so it is squeezed too.
        harness.answers.clear();
        harness.answers.squeeze();
        // Only the loaded tables remain of the storm.
        if (before < 0)
            QSKIP("reads the heap in use with glibc's mallinfo2 or the sanitizer's count");
        // The checks on the answers have already run at this point, so a platform that cannot read
        // its heap skips only the measurement.
        const qint64 after = allocatedBytes();
        qInfo("allocated before the storm %lld bytes, after it %lld", before, after);
        // The 4 MiB leave room for the loaded tables. Spread over 30000 requests they come to
        // about 140 bytes each, so even a small block kept per request would exceed them.
        QVERIFY2(after - before < 4 * 1024 * 1024, qPrintable(QString::number(after - before)));
    }
}

// The tests need an event loop but no display, so they run under a QCoreApplication. The moc file
// is included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_Hardening)
#include "tst_hardening.moc"
