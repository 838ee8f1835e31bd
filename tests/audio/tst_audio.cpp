// The recitation's library without a window: the reciters' file, the order
// verses play in, and downloads from a server on 127.0.0.1.

#include "audio/recitationdecoder.h"
#include "audio/recitationdownloads.h"
#include "audio/recitationplayer.h"
#include "audio/recitationqueue.h"
#include "audio/recitationstream.h"
#include "audio/recitationtempo.h"
#include "audio/reciter.h"
#include "audio/versereader.h"
#include "../common/recitationtones.h"
#include "../common/testvoiceengine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

// Exercises the recitation library from the reciters' file through queue, download, decoding,
// tempo and stream to the player, then the reading of translations. Network tests run
// RecitationDownloads against VerseServer, whose folder name decides how a request is answered.
// Playing order is compared as text made by played(), and speech as entries in the test engine's
// log. The tests that need sound record a null sink and measure pitch, length and quiet in the
// samples; they skip where no sink is named. Server, downloads and player advance while a test
// waits, so waits go through the event loop. These declarations let the types be columns of data
// rows.
Q_DECLARE_METATYPE(RecitationQueue::Settings)
Q_DECLARE_METATYPE(RecitationQueue::Verse)
Q_DECLARE_METATYPE(VoiceEngine::Voice)

namespace {

using Verse = RecitationQueue::Verse;

// Frames of a 128 kbit/s MPEG-1 layer III stream: what the files' first
// bytes are checked against.
QByteArray mp3Bytes(int frames)
{
    // The length follows from the format: 144 * 128000 / 44100 = 417.96, cut to 417 for a frame
    // without padding. The four header bytes and the length must agree, or a reader that hops from
    // frame to frame loses its place after the first.
    QByteArray frame(417, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x90);
    frame[3] = char(0x64);
    // Twenty frames, the body VerseServer sends for a whole file, make 20 * 417 = 8340 bytes; the
    // tests compute expected sizes from this same function rather than writing them out.
    return frame.repeated(frames);
}

// What the null sink plays recorded into a file, 44.1 kHz mono, the sink
// kept running on silence (idle, its monitor gives no time); true once the
// recording has begun (it takes a second or more).
bool startRecording(HostProcess *keeper, HostProcess *recorder, const QByteArray &sinkName,
                    const QString &recording)
{
    // The silence has to start first, since the recorder listens to the monitor of the same sink.
    // If the keeper fails, || leaves the recorder unstarted. Both processes belong to the caller
    // and have to stay alive until the recording is over.
    if (!keeper->start(QStringLiteral("pacat"),
                       {QStringLiteral("-d"), QString::fromLocal8Bit(sinkName), QStringLiteral("--raw"),
                        QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                        QStringLiteral("--channels=1"), QStringLiteral("/dev/zero")})
        || !recorder->start(QStringLiteral("parec"),
                            {QStringLiteral("-d"), QString::fromLocal8Bit(sinkName + ".monitor"),
                             QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                             QStringLiteral("--channels=1"), QStringLiteral("--raw"),
                             QStringLiteral("--latency-msec=20"), hostPath(recording)}))
        return false;
    // Waits in the event loop for the first bytes, ten seconds at most, and returns false if none
    // came, so callers must check the result before playing anything.
    return QTest::qWaitFor([&] { return QFileInfo(recording).size() > 0; }, 10000);
}

// A step's translation as the tests read it: two sentences named by its file.
QStringList meaningOf(const RecitationQueue::Step &step)
{
    // Keyed by the file, not the verse: the basmala before 2:1 has file 1:1 and so reads as 1:1甲
    // and 1:1乙. readAloneInOrder() builds its expected log on that.
    const QString key = QStringLiteral("%1:%2").arg(step.file.sura).arg(step.file.aya);
    return {key + QStringLiteral("甲"), key + QStringLiteral("乙")};
}

// Each verse marked and each sentence said, in the engine's log.
void logMarks(RecitationPlayer *player, TestVoiceEngine *engine)
{
    // Marks go into the engine's own log, so one list shows the order of recitation and speech and
    // timeOf() can measure between them. The engine is the connection's context, which drops the
    // connection when the engine is destroyed. A basmala before 2:1 is written "mark b2:1".
    QObject::connect(player, &RecitationPlayer::versePlaying, engine, [engine](int sura, int aya, bool basmala) {
        engine->write(QStringLiteral("mark %1%2:%3").arg(basmala ? QStringLiteral("b") : QString()).arg(sura).arg(aya));
    });
}

QStringList marksAndSaid(const QStringList &log)
{
    // Entries such as "spoken" and "stopped" are dropped and the rest keep their order, so a test
    // can compare the whole sequence without naming when each sentence ended.
    QStringList kept;
    for (const QString &entry : log) {
        if (entry.startsWith(QLatin1String("mark ")) || entry.startsWith(QLatin1String("say ")))
            kept.append(entry);
    }
    return kept;
}

// Serves verse files as a reciter's folder would, by the folder's name:
// good/ whole files, html/ an error page, missing/ 404, short/ a file cut
// short, dropped/ the connection closed unanswered, mute/ nothing at all,
// held/ whole files once released.
class VerseServer : public QTcpServer
{
public:
    VerseServer()
    {
        // One signal may stand for several waiting connections, hence the loop until none is left.
        // The socket is captured by value because answer() may run several times for it, once for
        // each piece of the request that arrives.
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            }
        });
        // With no port given the system picks a free one, so test runs don't collide. folder()
        // reads that port, so addresses have to be made while the server is listening.
        listen(QHostAddress::LocalHost);
    }
    QUrl folder(const QString &name) const
    {
        // The trailing slash makes the last part a folder to which a file name is added, giving
        // for instance /good/001001.mp3, the path answer() takes apart.
        return QUrl(QStringLiteral("http://127.0.0.1:%1/%2/").arg(serverPort()).arg(name));
    }
    // Answers the requests held so far.
    void release()
    {
        // The list is emptied before the first reply goes out, so each held socket is answered
        // once, and requests that arrive later are held for another release().
        for (QTcpSocket *socket : std::exchange(held, {}))
            reply(socket, mp3Bytes(20), "audio/mpeg");
    }
    // Paths in the order their requests were complete, including those held or left unanswered.
    // Tests clear it to see what a second fetch asks for.
    QStringList asked;
    bool holding = true; // held/ answers on release() only

private:
    void answer(QTcpSocket *socket)
    {
        // A request may come in pieces, so bytes are gathered for each socket until the blank line
        // that ends the headers. Answering earlier could read a path that was cut off.
        request[socket] += socket->readAll();
        if (!request[socket].contains("\r\n\r\n"))
            return;
        // From "GET /good/001001.mp3 HTTP/1.1" the second word is the path, and its section 1
        // between slashes is "good", section 0 being the empty text before the first slash. take()
        // also forgets the socket's bytes. The path is noted before the kind is looked at, so a
        // test can count requests that get no answer.
        const QString path = QString::fromLatin1(request.take(socket).split(' ').value(1));
        asked.append(path);
        const QString kind = path.section(QLatin1Char('/'), 1, 1);
        if (kind == QLatin1String("good") || (kind == QLatin1String("held") && !holding)) {
            reply(socket, mp3Bytes(20), "audio/mpeg");
        } else if (kind == QLatin1String("held")) {
            held.append(socket);
        } else if (kind == QLatin1String("html")) {
            reply(socket, "<html><body>Service unavailable</body></html>", "text/html");
        } else if (kind == QLatin1String("missing")) {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
            socket->disconnectFromHost();
        } else if (kind == QLatin1String("short")) {
            // The header promises all 8340 bytes but 4170 follow before the connection closes.
            // Only the length header tells the client that something is lacking, since the half
            // that arrives is sound MPEG data.
            const QByteArray body = mp3Bytes(20);
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n"
                          + body.left(body.size() / 2));
            socket->disconnectFromHost();
        } else if (kind == QLatin1String("dropped")) {
            // abort() closes at once with nothing written, unlike disconnectFromHost(), which
            // first sends what is waiting. The client therefore sees a connection that ended
            // without any reply.
            socket->abort();
        }
        // mute: the request is read and never answered.
    }
    static void reply(QTcpSocket *socket, const QByteArray &body, const char *type)
    {
        // Length and "Connection: close" are both sent, so the client can tell a complete body
        // from a broken one and opens a new connection for the next file. disconnectFromHost()
        // lets the written bytes go out before it closes.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + QByteArray(type)
                      + "\r\nContent-Length: " + QByteArray::number(body.size())
                      + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    // The request so far for each socket; an entry goes once its headers are complete.
    QHash<QTcpSocket *, QByteArray> request;
    QList<QTcpSocket *> held;
};

Reciter online(const VerseServer &server, const QString &kind)
{
    // One word serves as id, name and server folder. As the id also names the folder under the
    // download root, files fetched from /good/ are looked for in root/good.
    Reciter reciter;
    reciter.id = kind;
    reciter.name = kind;
    reciter.address = server.folder(kind);
    return reciter;
}

// A queue's steps as text: "2:1" a verse, "b2:1" the basmala before it,
// "+500" or "+len" the pause after it.
QString played(RecitationQueue queue, int limit = 100)
{
    // The queue is taken by value, so playing it out here leaves the caller's own where it was.
    // The limit ends a queue that repeats a verse without end, which would otherwise keep the loop
    // running.
    QStringList steps;
    for (; !queue.atEnd() && steps.size() < limit; queue.advance()) {
        const RecitationQueue::Step step = queue.current();
        QString text = QStringLiteral("%1%2:%3")
                               .arg(step.basmala ? QStringLiteral("b") : QString())
                               .arg(step.verse.sura)
                               .arg(step.verse.aya);
        // Whatever sura follows, the basmala's sound is the file of 1:1. A step pointing elsewhere
        // changes the text, so the comparison fails and shows which step it was.
        if (step.basmala && !(step.file == Verse{1, 1}))
            text += QStringLiteral("(wrong file)");
        // A pause as long as the verse is looked at first and hides pauseMs in the text. Both are
        // written for basmala steps too, so a pause wrongly put after one would show as
        // "b2:1+500".
        if (step.pauseAsVerse)
            text += QStringLiteral("+len");
        else if (step.pauseMs > 0)
            text += QStringLiteral("+%1").arg(step.pauseMs);
        steps.append(text);
    }
    return steps.join(QLatin1Char(' '));
}

// Verse files in a folder, and anything else left there.
QStringList filesIn(const QString &folder)
{
    // Hidden files are listed as well, so a partial download left under a dotted name can't go
    // unnoticed. Sorting by name lets the result be compared with a fixed list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// Qt Test runs a slot ending in _data first and then the test of the same name once for each row
// it made. The class has no fields, so tests pass nothing to each other through it, and most work
// in a temporary folder of their own.
class tst_Audio : public QObject
{
    Q_OBJECT

private slots:
    void shippedReciters();
    void readersReciters_data();
    void readersReciters();
    void verseFiles();
    void playingOrder_data();
    void playingOrder();
    void lookingAheadLeavesThePlace();
    void audioTold_data();
    void audioTold();
    void fetchedWholeAndNotAgain();
    void faultsSaidAndNothingLeft_data();
    void faultsSaidAndNothingLeft();
    void cancelledAndResumed();
    void localFolderNeverFetched();
    void filesOnDiskListedAndDeleted();
    void decodedWithoutGaps();
    void notAudioNotDecoded();
    void fasterOrSlowerAtThePitch_data();
    void fasterOrSlowerAtThePitch();
    void streamLaysStepsEndToEnd();
    void playedIntoTheSink_data();
    void playedIntoTheSink();
    void onlyAChineseVoiceReads_data();
    void onlyAChineseVoiceReads();
    void readAloneInOrder_data();
    void readAloneInOrder();
    void readingPausedAndStopped();
    void recitedThenRead_data();
    void recitedThenRead();
    void spokenIntoTheSink();
};

void tst_Audio::shippedReciters()
{
    QStringList problems;
    const QList<Reciter> reciters = Reciter::read(QStringLiteral(KETROVA_RECITERS), &problems);
    // Comparing the list rather than its size prints the problems themselves when an entry of the
    // shipped file is refused.
    QCOMPARE(problems, QStringList());
    QVERIFY(reciters.size() >= 6);
    QStringList latin;
    for (const Reciter &reciter : reciters) {
        latin.append(reciter.latinName);
        QVERIFY(!reciter.name.isEmpty() && !reciter.fullName.isEmpty());
        QCOMPARE(reciter.address.scheme(), QStringLiteral("https"));
        QVERIFY(reciter.bitrate > 0);
        QVERIFY(!reciter.isLocal());
    }
    // Names are looked for as parts of the joined list, so a longer Latin name still counts. The
    // bar between entries keeps a match from running across two of them.
    for (const char *name : {"Alafasy", "Husary", "Minshawi", "Abdul Basit", "Sudais", "Ghamdi"}) {
        QVERIFY2(latin.join(QLatin1Char('|')).contains(QLatin1String(name)), name);
    }
    // Fetched over https: the build has a TLS backend (Schannel's plugin on Windows).
    QVERIFY2(QSslSocket::supportsSsl(), qPrintable(QSslSocket::availableBackends().join(QLatin1Char(' '))));
}

// A reader's own file: what cannot be a reciter is left out and said.
void tst_Audio::readersReciters_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("problem"); // part of the one problem said, or none

    // The same valid entry stands before the bad one in the second row, which shows that one
    // refused reciter doesn't cost the reader the others.
    const QByteArray good = QByteArray(R"({"id": "Good_64kbps", "name": "好", "latinName": "Good",
                               "address": "https://example.org/data/Good_64kbps", "bitrate": 64})");
    QTest::newRow("one good") << "{\"reciters\": [" + good + "]}" << QStringList{"Good_64kbps"}
                              << QString();
    // The id becomes a folder name under the download root. Taken as it is, "../../.ssh" would
    // lead out of that root, so the entry has to be refused and not merely cleaned up.
    QTest::newRow("an id that climbs out of the folder")
            << "{\"reciters\": [" + good
                    + R"(, {"id": "../../.ssh", "name": "坏", "address": "https://example.org/x/"}]})"
            << QStringList{"Good_64kbps"} << QStringLiteral("不能用作文件夹名");
    QTest::newRow("an address that is not the web")
            << QByteArray(R"({"reciters": [{"id": "x", "name": "坏", "address": "file:///etc/"}]})")
            << QStringList() << QStringLiteral("不是 http 或 https 网址");
    QTest::newRow("no name")
            << QByteArray(R"({"reciters": [{"id": "x", "address": "https://example.org/x/"}]})")
            << QStringList() << QStringLiteral("缺少名字");
    QTest::newRow("not JSON") << QByteArray("reciters = []") << QStringList()
                              << QStringLiteral("无法解析");
}

void tst_Audio::readersReciters()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, ids);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    QFile out(dir.filePath(QStringLiteral("reciters.json")));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    // Closed before reading, so that the bytes are out of the buffer and on disk when
    // Reciter::read() opens the same path.
    out.close();
    QStringList problems;
    QStringList read;
    for (const Reciter &reciter : Reciter::read(out.fileName(), &problems))
        read.append(reciter.id);
    QCOMPARE(read, ids);
    // Each row has at most one fault, and it must be said exactly once; a valid file must say
    // nothing.
    QCOMPARE(problems.size(), problem.isEmpty() ? 0 : 1);
    if (!problem.isEmpty())
        QVERIFY2(problems.constFirst().contains(problem), qPrintable(problems.constFirst()));

    // The list may still hold the row's own problem from the first read, which is why the last
    // entry is looked at. A file that isn't there is reported through the same list as a bad
    // entry.
    Reciter::read(dir.filePath(QStringLiteral("none.json")), &problems);
    QVERIFY(problems.constLast().contains(QStringLiteral("无法读取")));
}

void tst_Audio::verseFiles()
{
    Reciter reciter;
    reciter.id = QStringLiteral("Alafasy_128kbps");
    reciter.address = QUrl(QStringLiteral("https://everyayah.com/data/Alafasy_128kbps/"));
    // Sura and aya are each padded to three digits: 2 and 255 give 002255. The fixed width makes
    // order by name the order of the verses.
    QCOMPARE(Reciter::fileName(2, 255), QStringLiteral("002255.mp3"));
    QCOMPARE(Reciter::fileName(114, 6), QStringLiteral("114006.mp3"));
    QCOMPARE(reciter.verseAddress(2, 255),
             QUrl(QStringLiteral("https://everyayah.com/data/Alafasy_128kbps/002255.mp3")));
    const Reciter stick = Reciter::fromFolder(QStringLiteral("/media/stick/Husary"));
    // A reciter made from a folder has no web address at all, so verseAddress() gives an empty
    // URL.
    QVERIFY(stick.isLocal());
    QCOMPARE(stick.verseAddress(1, 1), QUrl());
    RecitationDownloads downloads(QStringLiteral("/data/recitations"), nullptr);
    // A network reciter's files lie under root, then id, then file name. A folder reciter's path
    // leaves the download root out of account; the expected value goes through QFileInfo because
    // on Windows an absolute path gains a drive letter.
    QCOMPARE(downloads.pathOf(reciter, {2, 255}),
             QStringLiteral("/data/recitations/Alafasy_128kbps/002255.mp3"));
    QCOMPARE(downloads.pathOf(stick, {2, 255}),
             QFileInfo(QStringLiteral("/media/stick/Husary/002255.mp3")).absoluteFilePath());
}

void tst_Audio::playingOrder_data()
{
    QTest::addColumn<QList<Verse>>("verses");
    QTest::addColumn<int>("from");
    QTest::addColumn<RecitationQueue::Settings>("settings");
    QTest::addColumn<QString>("steps");

    // The "from" column is an index into this list, not an aya: 2 starts at 2:1 and 3 at 2:2.
    const QList<Verse> ends{{1, 6}, {1, 7}, {2, 1}, {2, 2}};
    const QList<Verse> sura9{{8, 75}, {9, 1}, {9, 2}};
    const RecitationQueue::Settings once;
    QTest::newRow("the basmala before a sura's first verse, not the first sura's")
            << QList<Verse>{{1, 1}, {1, 2}, {2, 1}} << 0 << once << "1:1 1:2 b2:1 2:1";
    QTest::newRow("none before sura 9") << sura9 << 0 << once << "8:75 9:1 9:2";
    QTest::newRow("started at a sura's first verse") << ends << 2 << once << "b2:1 2:1 2:2";
    QTest::newRow("started in the middle of a sura") << ends << 3 << once << "2:2";
    // Starting at 1:7, the row expects three plays of each verse but a single b2:1. The basmala is
    // therefore no part of what verseRepeats repeats.
    RecitationQueue::Settings threeTimes;
    threeTimes.verseRepeats = 3;
    threeTimes.pauseMs = 500;
    QTest::newRow("each verse three times, a pause after each, not after the basmala")
            << ends << 1 << threeTimes
            << "1:7+500 1:7+500 1:7+500 b2:1 2:1+500 2:1+500 2:1+500 2:2+500 2:2+500 2:2+500";
    // Two passes over 1:6, 1:7, b2:1 and 2:1 make eight steps. The verse to stop after ends each
    // pass, so 2:2 is not reached, and the basmala comes again in the second pass.
    RecitationQueue::Settings range;
    range.rangeRepeats = 2;
    range.pauseAsVerse = true;
    range.stopAfter = {2, 1};
    QTest::newRow("a range twice, stopping after a verse, pauses as long as the verse")
            << ends << 0 << range << "1:6+len 1:7+len b2:1 2:1+len 1:6+len 1:7+len b2:1 2:1+len";
    RecitationQueue::Settings endless;
    // Zero repeats means without end. The test then takes just five steps, to match the five "2:2"
    // expected here.
    endless.verseRepeats = 0;
    QTest::newRow("one verse without end") << ends << 3 << endless
                                           << QStringList(5, QStringLiteral("2:2")).join(' ');
    QTest::newRow("nothing shown") << QList<Verse>() << 0 << once << "";
}

void tst_Audio::playingOrder()
{
    QFETCH(QList<Verse>, verses);
    QFETCH(int, from);
    QFETCH(RecitationQueue::Settings, settings);
    QFETCH(QString, steps);
    // Without end: the first five.
    QCOMPARE(played(RecitationQueue(verses, from, settings), settings.verseRepeats == 0 ? 5 : 100),
             steps);
}

// Looking ahead (to decode the next files) moves nothing; next and previous
// play a verse afresh, its basmala first.
void tst_Audio::lookingAheadLeavesThePlace()
{
    RecitationQueue::Settings twice;
    twice.verseRepeats = 2;
    RecitationQueue queue({{1, 7}, {2, 1}, {2, 2}}, 0, twice);
    // One advance moves to the second play of 1:7. ahead(3) counts the current step as its first,
    // so it gives 1:7, b2:1 and 2:1; the second 2:1 lies beyond it.
    queue.advance();
    const QList<RecitationQueue::Step> ahead = queue.ahead(3);
    QCOMPARE(ahead.size(), 3);
    QVERIFY(ahead.at(0).verse == Verse({1, 7}));
    QVERIFY(ahead.at(1).basmala);
    QVERIFY(ahead.at(2).verse == Verse({2, 1}) && !ahead.at(2).basmala);
    // played() works on a copy, so the queue still stands on 1:7 for the call that follows.
    QCOMPARE(played(queue), QStringLiteral("1:7 b2:1 2:1 2:1 2:2 2:2"));
    // Landing on 2:1 brings its basmala and both repeats again, whatever had been played before.
    queue.stepTo(1);
    QCOMPARE(played(queue), QStringLiteral("b2:1 2:1 2:1 2:2 2:2"));
    // A step far before the start ends on the first verse, with its two repeats counted afresh.
    queue.stepTo(-4);
    QCOMPARE(played(queue, 2), QStringLiteral("1:7 1:7"));
}

void tst_Audio::audioTold_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("audio");
    // The length is given because the text holds a zero byte; without it the array would end there
    // and have four bytes.
    QTest::newRow("an ID3 tag") << QByteArray("ID3\x04\x00", 5) << true;
    QTest::newRow("an MPEG frame") << mp3Bytes(1) << true;
    QTest::newRow("an HTML error page") << QByteArray("<!DOCTYPE html>") << false;
    // Only the layer bits differ from a real frame: 0xFB ends in 1011, where bits 01 mean layer
    // III, and 0xF9 ends in 1001, where 00 is reserved. Looking at the sync bits alone would take
    // this for audio.
    QTest::newRow("sync with a reserved layer") << QByteArray("\xFF\xF9\x90\x64", 4) << false;
    QTest::newRow("nothing") << QByteArray() << false;
}

void tst_Audio::audioTold()
{
    QFETCH(QByteArray, head);
    QFETCH(bool, audio);
    QCOMPARE(RecitationDownloads::looksLikeAudio(head), audio);
}

void tst_Audio::fetchedWholeAndNotAgain()
{
    VerseServer server;
    QTemporaryDir root;
    RecitationDownloads downloads(root.path(), nullptr);
    const Reciter reciter = online(server, QStringLiteral("good"));
    const QList<Verse> verses{{1, 1}, {1, 2}, {114, 6}};
    // The spies are set up before fetch(), so no signal can slip by. QTRY_COMPARE then runs the
    // event loop, in which the server answers.
    QSignalSpy fetched(&downloads, &RecitationDownloads::fetched);
    QSignalSpy finished(&downloads, &RecitationDownloads::finished);
    QSignalSpy progressed(&downloads, &RecitationDownloads::progressed);
    downloads.fetch(reciter, verses);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.constFirst().constFirst().toBool(), true);
    QCOMPARE(fetched.count(), 3);
    QCOMPARE(filesIn(root.filePath(QStringLiteral("good"))),
             (QStringList{"001001.mp3", "001002.mp3", "114006.mp3"}));
    QFile file(downloads.pathOf(reciter, {114, 6}));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The whole content is compared, not just the size, so bytes lost, doubled or taken from
    // another reply would show.
    QCOMPARE(file.readAll(), mp3Bytes(20));
    // The last report has to agree with the end result: 3 of 3 files and 3 * 8340 = 25020 bytes.
    const QList<QVariant> last = progressed.constLast();
    QCOMPARE(last.at(0).toInt(), 3);
    QCOMPARE(last.at(1).toInt(), 3);
    QCOMPARE(last.at(2).toLongLong(), 3 * mp3Bytes(20).size());
    QCOMPARE(last.at(3).toLongLong(), 0);
    QCOMPARE(downloads.onDisk(reciter).files, 3);

    // On disk: not asked for again.
    server.asked.clear();
    // With every file present there is nothing to ask for, yet finished(true) still comes. A
    // caller can wait for it without first checking what is on disk.
    downloads.fetch(reciter, verses);
    QTRY_COMPARE(finished.count(), 2);
    QCOMPARE(finished.constLast().constFirst().toBool(), true);
    QCOMPARE(server.asked, QStringList());
}

void tst_Audio::faultsSaidAndNothingLeft_data()
{
    // The kind is at once the server's folder and the reciter's id, except that "closed" is no
    // folder of the server: the test shuts the server down for that row.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("an HTML page") << "html" << "不是音频文件";
    QTest::newRow("not on the server") << "missing" << "服务器上没有这个文件（404）";
    QTest::newRow("cut short") << "short" << "文件不完整";
    QTest::newRow("dropped unanswered") << "dropped" << "无法连接到 127.0.0.1";
    QTest::newRow("no answer") << "mute" << "网络超时";
    QTest::newRow("no server") << "closed" << "无法连接到 127.0.0.1";
}

void tst_Audio::faultsSaidAndNothingLeft()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    VerseServer server;
    QTemporaryDir root;
    RecitationDownloads downloads(root.path(), nullptr);
    // A short limit lets the "mute" row, where no reply ever comes, fail well within the five
    // seconds QTRY_COMPARE waits by default.
    downloads.setTimeout(300);
    Reciter reciter = online(server, kind);
    if (kind == QLatin1String("closed")) {
        // Read before close(), since serverPort() is 0 on a server that no longer listens. The
        // address then names a port where nothing answers.
        const quint16 port = server.serverPort();
        server.close();
        reciter.address.setPort(port);
    }
    // A verse fetched before stays.
    QDir().mkpath(root.filePath(kind));
    // With 2:254 already on disk only 2:255 is asked for, which is why a single failure is
    // expected although two verses are passed to fetch().
    QFile kept(root.filePath(kind + QStringLiteral("/002254.mp3")));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write(mp3Bytes(3));
    kept.close();

    QSignalSpy failed(&downloads, &RecitationDownloads::failed);
    QSignalSpy finished(&downloads, &RecitationDownloads::finished);
    downloads.fetch(reciter, {{2, 254}, {2, 255}});
    QTRY_COMPARE(finished.count(), 1);
    // finished() comes after a failure too, carrying false, so a caller need not count failures to
    // know that the work is over.
    QCOMPARE(finished.constFirst().constFirst().toBool(), false);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.constFirst().at(0).toInt(), 2);
    QCOMPARE(failed.constFirst().at(1).toInt(), 255);
    const QString said = failed.constFirst().at(2).toString();
    QVERIFY2(said.contains(reason), qPrintable(said));
    // The listing includes hidden files, so this shows both that the earlier verse survived and
    // that no part of the failed one stayed behind under any name.
    QCOMPARE(filesIn(root.filePath(kind)), QStringList{"002254.mp3"});
}

void tst_Audio::cancelledAndResumed()
{
    VerseServer server;
    QTemporaryDir root;
    RecitationDownloads downloads(root.path(), nullptr);
    // The limit is set before the fetch, so of seven verses only 1:1 and 1:2 are asked for while
    // the server holds its replies.
    downloads.setAtOnce(2);
    const Reciter reciter = online(server, QStringLiteral("held"));
    QList<Verse> sura;
    for (int aya = 1; aya <= 7; ++aya)
        sura.append({1, aya});
    QSignalSpy finished(&downloads, &RecitationDownloads::finished);
    QSignalSpy failed(&downloads, &RecitationDownloads::failed);
    downloads.fetch(reciter, sura);
    // Two at a time: the first two asked for, held; a verse about to play goes first.
    QTRY_COMPARE(server.asked.size(), 2);
    // 1:6 is already waiting in the queue; the third argument moves it ahead of 1:3. The two
    // requests under way are not disturbed.
    downloads.fetch(reciter, {{1, 6}}, true);
    // Only 1:1 and 1:2 are answered. That frees two places, so requests three and four go out and
    // are held in turn, the third being the hurried 1:6.
    server.release();
    QTRY_COMPARE(server.asked.size(), 4);
    QCOMPARE(server.asked.at(2), QStringLiteral("/held/001006.mp3"));
    // Both files have to be stored before cancel(), or the list of what survives it would depend
    // on timing.
    QTRY_COMPARE(downloads.onDisk(reciter).files, 2);
    // Cancelled with two under way: the two fetched whole stay, nothing else.
    downloads.cancel();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.constFirst().constFirst().toBool(), false);
    // Cancelling is no fault: finished(false) is sent once and failed() stays silent.
    QCOMPARE(failed.count(), 0);
    QVERIFY(!downloads.isBusy());
    QCOMPARE(filesIn(root.filePath(QStringLiteral("held"))),
             (QStringList{"001001.mp3", "001002.mp3"}));

    // From here on held/ answers at once. Of the seven verses two are on disk, so five requests
    // finish the sura.
    server.holding = false;
    server.asked.clear();
    downloads.fetch(reciter, sura);
    QTRY_COMPARE(finished.count(), 2);
    QCOMPARE(finished.constLast().constFirst().toBool(), true);
    QCOMPARE(server.asked.size(), 5);
    QCOMPARE(downloads.onDisk(reciter).files, 7);
}

void tst_Audio::localFolderNeverFetched()
{
    VerseServer server;
    QTemporaryDir stick;
    RecitationDownloads downloads(QDir::temp().filePath(QStringLiteral("never")), nullptr);
    Reciter reciter = Reciter::fromFolder(stick.path());
    // A live address is put on a folder reciter on purpose: were it followed, the request would
    // succeed and show up in the server's list.
    reciter.address = server.folder(QStringLiteral("good")); // ignored: the folder is the source
    QSignalSpy finished(&downloads, &RecitationDownloads::finished);
    downloads.fetch(reciter, {{1, 1}});
    QTest::qWait(0);
    QVERIFY(!downloads.isBusy());
    QCOMPARE(server.asked, QStringList());
    QCOMPARE(downloads.pathOf(reciter, {1, 1}), stick.filePath(QStringLiteral("001001.mp3")));
    QString problem;
    // The folder is the reader's own, not a download, so remove() refuses it and must say why.
    QVERIFY(!downloads.remove(reciter, &problem));
    QVERIFY(!problem.isEmpty());
}

void tst_Audio::filesOnDiskListedAndDeleted()
{
    QTemporaryDir root;
    RecitationDownloads downloads(root.path(), nullptr);
    Reciter reciter;
    reciter.id = QStringLiteral("Husary_128kbps");
    QDir().mkpath(root.filePath(reciter.id));
    for (const char *name : {"001001.mp3", "001002.mp3", "notes.txt"}) {
        // The file object goes out of scope at the end of each round, which closes it and writes
        // its bytes before onDisk() measures sizes.
        QFile file(root.filePath(reciter.id + QLatin1Char('/') + QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(mp3Bytes(2));
    }
    const RecitationDownloads::OnDisk onDisk = downloads.onDisk(reciter);
    // Just the two verse files count, 2 * 834 = 1668 bytes; notes.txt is neither counted nor,
    // further down, deleted.
    QCOMPARE(onDisk.files, 2);
    QCOMPARE(onDisk.bytes, 2 * mp3Bytes(2).size());
    QString problem;
    QVERIFY(downloads.remove(reciter, &problem));
    QCOMPARE(downloads.onDisk(reciter).files, 0);
    // The reader's own file stays, and with it the folder.
    QCOMPARE(filesIn(root.filePath(reciter.id)), QStringList{"notes.txt"});
}

// A verse decodes to as many samples as were recorded, the encoder's delay
// and padding cut off: two verses played one after the other have no silence
// between them that the recordings lack.
void tst_Audio::decodedWithoutGaps()
{
    QTemporaryDir dir;
    const QString first = tone(dir.path(), QStringLiteral("001001.mp3"), 1.0, 440);
    const QString second = tone(dir.path(), QStringLiteral("001002.mp3"), 0.5, 660);
    // tone() gives an empty path when it can't make the file. That skips the test rather than
    // failing it, as the fault lies with the machine's tools.
    if (first.isEmpty() || second.isEmpty())
        QSKIP("sox and lame make the tones: not installed");
    QString problem;
    const auto a = RecitationDecoder::decode(first, &problem);
    const auto b = RecitationDecoder::decode(second, &problem);
    QVERIFY2(a && b, qPrintable(problem));
    QCOMPARE(a->rate, 44100);
    QCOMPARE(a->channels, 1);
    // Exact equality is the point. A layer III frame holds 1152 samples, so 44100 fill 38.3 frames
    // and the file must hold more than was recorded; a decoder that keeps the surplus returns a
    // larger count here.
    QCOMPARE(a->frames(), 44100);
    QCOMPARE(b->frames(), 22050);
    QCOMPARE(a->milliseconds(), 1000);

    // Put end to end just as the player would, 44100 and 22050 samples of two bytes each. The seam
    // lies at sample 44100, inside the stretch searched for quiet further down.
    const QByteArray joined = a->samples + b->samples;
    const auto *samples = reinterpret_cast<const qint16 *>(joined.constData());
    const qsizetype count = joined.size() / 2;
    // The tones' pitch: zero crossings, twice the frequency a second.
    int crossings = 0;
    // Only the first tone is counted. A sine changes sign twice a period, so 440 Hz gives 880 in
    // its one second, with 4 allowed for the ends.
    for (qsizetype i = 1; i < 44100; ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    QVERIFY2(qAbs(crossings - 880) <= 4, qPrintable(QString::number(crossings)));
    // The longest quiet run anywhere: a sine at half scale is near zero for
    // a few samples at each crossing, the encoder's padding for hundreds.
    qsizetype quiet = 0;
    qsizetype longest = 0;
    // The outer 200 samples, about 4.5 ms, are left out at both ends, where there is no
    // neighbouring verse. At 440 Hz a half-scale sine moves about 1000 a sample near zero, so it
    // stays under 300 for a sample or so.
    for (qsizetype i = 200; i < count - 200; ++i) {
        quiet = qAbs(samples[i]) < 300 ? quiet + 1 : 0;
        longest = qMax(longest, quiet);
    }
    QVERIFY2(longest < 10, qPrintable(QStringLiteral("%1 quiet samples").arg(longest)));
}

void tst_Audio::fasterOrSlowerAtThePitch_data()
{
    QTest::addColumn<double>("speed");
    QTest::newRow("half as fast") << 0.5;
    QTest::newRow("a quarter faster") << 1.25;
    QTest::newRow("twice as fast") << 2.0;
    QTest::newRow("as recorded") << 1.0;
}

// As long as the speed makes it, the tone's pitch where it was.
void tst_Audio::fasterOrSlowerAtThePitch()
{
    QFETCH(double, speed);
    QTemporaryDir dir;
    const QString file = tone(dir.path(), QStringLiteral("002255.mp3"), 2.0, 440);
    if (file.isEmpty())
        QSKIP("sox and lame make the tones: not installed");
    QString problem;
    const auto pcm = RecitationDecoder::decode(file, &problem);
    QVERIFY2(pcm, qPrintable(problem));
    const RecitationDecoder::Pcm changed = RecitationTempo::atSpeed(*pcm, speed);
    // The rate has to stay 44100: the speed is to come from fewer or more samples, not from a
    // changed rate. Two seconds are 88200 frames, which become 176400 at 0.5, 70560 at 1.25 and
    // 44100 at 2.0.
    QCOMPARE(changed.rate, 44100);
    QCOMPARE(changed.frames(), qint64(std::llround(88200 / speed)));
    // Crossings a second in the middle half.
    const auto *samples = reinterpret_cast<const qint16 *>(changed.samples.constData());
    // The middle half leaves out the first and last quarter, so effects at the tone's ends don't
    // enter the count.
    const qint64 from = changed.frames() / 4;
    const qint64 length = changed.frames() / 2;
    int crossings = 0;
    for (qint64 i = from + 1; i < from + length; ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    // At double speed the middle half is 22050 frames, half a second, with about 440 crossings,
    // which gives 880 a second. Merely playing the samples faster would give 1760, far outside the
    // 18 allowed.
    const qint64 perSecond = crossings * 44100 / length;
    QVERIFY2(qAbs(perSecond - 880) <= 18, qPrintable(QStringLiteral("%1 crossings a second").arg(perSecond)));
}

void tst_Audio::notAudioNotDecoded()
{
    QString problem;
    // A QByteArray is decoded as content, a QString as the path of a file; the two calls here take
    // the two overloads.
    QVERIFY(!RecitationDecoder::decode(QByteArray("<html><body>404</body></html>"), &problem));
    QVERIFY(!problem.isEmpty());
    // Emptied so that the text left by the first failure can't pass for the message of the second.
    problem.clear();
    QVERIFY(!RecitationDecoder::decode(QStringLiteral("/nonexistent/001001.mp3"), &problem));
    QVERIFY2(problem.contains(QStringLiteral("无法读取")), qPrintable(problem));
}

// Steps one after the other, pauses as silence, silence while nothing is
// queued; which step sounds at each byte.
void tst_Audio::streamLaysStepsEndToEnd()
{
    RecitationStream stream(nullptr);
    stream.setFormat(1000, 2); // 2000 bytes a second
    // 100 bytes and a pause of 10 ms, 20 bytes at this rate, give step 0 the positions 0 to 119.
    // Its pause counts as part of the step, so stepAt(119) is still 0.
    stream.append(0, QByteArray(100, 'a'), 10);
    // One byte is dropped, leaving 60 at positions 120 to 179. Kept, it would shift every later
    // sample by half and turn the sound to noise.
    stream.append(1, QByteArray(61, 'b'), 0); // an odd byte: not a whole sample
    QCOMPARE(stream.queuedBytes(), 100 + 20 + 60);
    QCOMPARE(stream.stepAt(0), 0);
    QCOMPARE(stream.stepAt(119), 0);
    QCOMPARE(stream.stepAt(120), 1);
    QCOMPARE(stream.stepAt(180), -1);
    // 200 bytes are asked for and 180 are there. The read is filled up with silence rather than
    // cut short, and the position still moves on to 200.
    const QByteArray read = stream.read(200);
    QCOMPARE(read, QByteArray(100, 'a') + QByteArray(20, '\0') + QByteArray(60, 'b')
                     + QByteArray(20, '\0'));
    // Run dry: the next step sounds from where reading is, not before.
    stream.append(2, QByteArray(10, 'c'), 0);
    QCOMPARE(stream.stepAt(200), 2);
    // Ten bytes of step 2 and two of silence bring the position to 212, where step 3 will begin.
    QCOMPARE(stream.read(12), QByteArray(10, 'c') + QByteArray(2, '\0'));
    // What is queued and not read goes; what was read stays known.
    stream.append(3, QByteArray(40, 'd'), 0);
    // Reading stops at 232, halfway through step 3. After clearQueued() position 220 still belongs
    // to it, because it was already handed out and may yet be sounding, while 235 belongs to none.
    QCOMPARE(stream.read(20), QByteArray(20, 'd'));
    stream.clearQueued();
    QCOMPARE(stream.queuedBytes(), 0);
    QCOMPARE(stream.stepAt(220), 3);
    QCOMPARE(stream.stepAt(235), -1);
    QCOMPARE(stream.read(4), QByteArray(4, '\0'));
}

// Played for real into a PulseAudio null sink (tests/audio/run-sound starts
// one and names it) and recorded from its monitor: the verses in order, the
// basmala first, each repeat, nothing between them but the pauses asked for,
// faster at the same pitch.
void tst_Audio::playedIntoTheSink_data()
{
    QTest::addColumn<int>("pauseMs");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<double>("speed");
    QTest::newRow("without gaps") << 0 << 1 << 1.0;
    QTest::newRow("a pause of 400 ms after each verse") << 400 << 1 << 1.0;
    QTest::newRow("each verse twice, 300 ms after each") << 300 << 2 << 1.0;
    QTest::newRow("at 1.5 times, the pitch kept") << 0 << 1 << 1.5;
}

void tst_Audio::playedIntoTheSink()
{
    QFETCH(int, pauseMs);
    QFETCH(int, repeats);
    QFETCH(double, speed);
    const QByteArray sinkName = qgetenv("KETROVA_TEST_SINK");
    if (sinkName.isEmpty())
        QSKIP("no null sink to play into (tests/audio/run-sound starts one)");
    QTemporaryDir stick;
    struct Tone
    {
        const char *file;
        double seconds;
        int hertz;
    };
    // The basmala before 2:1 plays the file of 1:1, so that name is needed here although the test
    // plays no verse of sura 1. Each tone has its own pitch, so a wrong order can be heard in the
    // recording.
    const Tone basmala{"001001.mp3", 0.6, 330};
    const QList<Tone> verses{{"002001.mp3", 0.8, 440}, {"002002.mp3", 0.7, 660}};
    for (const Tone &t : QList<Tone>{basmala} + verses) {
        if (tone(stick.path(), QLatin1String(t.file), t.seconds, t.hertz).isEmpty())
            QSKIP("sox and lame make the tones: not installed");
    }
    VerseServer server; // asked for nothing: the reciter is a folder
    RecitationDownloads downloads(stick.filePath(QStringLiteral("downloads")), nullptr);
    RecitationPlayer player(&downloads, nullptr);
    player.setReciter(Reciter::fromFolder(stick.path()));
    player.setSpeed(speed);

    HostProcess keeper;
    HostProcess recorder;
    const QString recording = stick.filePath(QStringLiteral("recording.raw"));
    // Recording has to be under way before play(), or the start of the basmala would be missing
    // and the first run too short.
    QVERIFY(startRecording(&keeper, &recorder, sinkName, recording));

    QSignalSpy playing(&player, &RecitationPlayer::versePlaying);
    QSignalSpy finished(&player, &RecitationPlayer::finished);
    QSignalSpy failed(&player, &RecitationPlayer::failed);
    RecitationQueue::Settings settings;
    settings.pauseMs = pauseMs;
    settings.verseRepeats = repeats;
    player.play({{2, 1}, {2, 2}}, 0, settings);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QCOMPARE(failed.count(), 0);
    // The last sound still has to pass through the sink and the recorder's own delay before the
    // recorder is stopped.
    QTest::qWait(300);
    recorder.stop();
    QCOMPARE(server.asked, QStringList());

    // Repeats may announce the same verse again, so neighbours that are equal are folded together.
    // The list expected is therefore the same for every row, whatever the number of repeats.
    QStringList followed;
    for (const QList<QVariant> &verse : std::as_const(playing)) {
        const QString now = QStringLiteral("%1%2:%3")
                                    .arg(verse.at(2).toBool() ? QStringLiteral("b") : QString())
                                    .arg(verse.at(0).toInt())
                                    .arg(verse.at(1).toInt());
        if (followed.isEmpty() || followed.constLast() != now)
            followed.append(now);
    }
    QCOMPARE(followed, (QStringList{"b2:1", "2:1", "2:2"}));

    // What should sound: the basmala, then each verse as often as asked, a
    // pause after each time (none after the basmala: it belongs to the verse).
    struct Heard
    {
        int hertz;
        double seconds;
        int pauseMs;
    };
    // Speed shortens the tones but not the pauses, which stay as asked: at 1.5 the basmala lasts
    // 0.6 / 1.5 = 0.4 s.
    QList<Heard> expected{{basmala.hertz, basmala.seconds / speed, 0}};
    for (const Tone &t : verses) {
        for (int i = 0; i < repeats; ++i)
            expected.append({t.hertz, t.seconds / speed, pauseMs});
    }
    // The runs of sound that makes: the tones between two pauses, end to end.
    QList<double> runs{0};
    for (qsizetype i = 0; i < expected.size(); ++i) {
        runs.last() += expected.at(i).seconds;
        if (expected.at(i).pauseMs > 0 && i + 1 < expected.size())
            runs.append(0);
    }

    // The recording: the runs of sound, split where it is quiet (no sample
    // louder than 1/30 of full scale) for over 30 ms, and the longest quiet
    // stretch inside them, from 2 ms (a tone's zero crossing is shorter).
    QFile file(recording);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray raw = file.readAll();
    // Keeps the recording for a person to listen to, the variable's value serving as the start of
    // the file name. QFile::copy() doesn't overwrite, so an older file of that name stays.
    if (const QByteArray keep = qgetenv("KETROVA_KEEP_RECORDING"); !keep.isEmpty())
        QFile::copy(recording, QString::fromLocal8Bit(keep) + QString::fromLatin1(QTest::currentDataTag())
                                       + QStringLiteral(".raw"));
    const auto *samples = reinterpret_cast<const qint16 *>(raw.constData());
    const qsizetype count = raw.size() / 2;
    struct Run
    {
        qsizetype start;
        qsizetype length;
    };
    const qsizetype gap = 1323; // 30 ms
    QList<Run> sounds;
    // Far enough back that the first loud sample always opens a run, even at index 0: 0 - (-1324)
    // is over 1323. Otherwise the other branch would call last() on an empty list.
    qsizetype lastLoud = -gap - 1;
    qsizetype longestQuiet = 0;
    for (qsizetype i = 0; i < count; ++i) {
        if (qAbs(samples[i]) < 1000)
            continue;
        if (i - lastLoud > gap) {
            sounds.append({i, 1});
        } else {
            sounds.last().length = i - sounds.last().start + 1;
            // 88 samples are 2 ms. Shorter dips belong to the wave itself and are not counted as
            // quiet.
            if (i - lastLoud > 88)
                longestQuiet = qMax(longestQuiet, i - lastLoud);
        }
        lastLoud = i;
    }
    QStringList heard;
    for (const Run &run : sounds)
        heard.append(QStringLiteral("%1 ms at %2 ms").arg(run.length * 1000 / 44100).arg(run.start * 1000 / 44100));
    const QString said = heard.join(QStringLiteral(", "));
    qInfo("heard %s; the longest quiet within: %.1f ms", qPrintable(said), longestQuiet / 44.1);
    // The number of runs is settled first, since the loop below uses the same index in both lists.
    QVERIFY2(sounds.size() == runs.size(), qPrintable(said));
    for (qsizetype i = 0; i < sounds.size(); ++i) {
        const double seconds = sounds.at(i).length / 44100.0;
        QVERIFY2(qAbs(seconds - runs.at(i)) < 0.03, qPrintable(said));
        if (i > 0) {
            // From the end of one run to the start of the next, in milliseconds. A pause must be
            // within 30 ms of the one asked for, so one that is missing or doubled fails.
            const double quiet = (sounds.at(i).start - sounds.at(i - 1).start - sounds.at(i - 1).length) / 44.1;
            QVERIFY2(qAbs(quiet - pauseMs) < 30, qPrintable(said));
        }
    }
    // As recorded, not even a few ms of quiet where one verse meets the next.
    if (qFuzzyCompare(speed, 1.0))
        QVERIFY2(longestQuiet <= 88, qPrintable(QStringLiteral("%1 ms of quiet").arg(longestQuiet / 44.1)));
    // Each tone where it belongs, at its pitch within 3%: crossings in its middle 0.2 s.
    const auto pitchAt = [&](qsizetype from) {
        // The stretch is 8820 samples, 0.2 s. Crossings times five are those of a second, and half
        // of that is hertz: 440 Hz gives 176, and 176 * 5 / 2 = 440.
        int crossings = 0;
        for (qsizetype i = from + 1; i < from + 8820 && i < count; ++i)
            crossings += (samples[i - 1] < 0) != (samples[i] < 0);
        return crossings * 5 / 2; // hertz
    };
    // Starts at the first sound actually found and goes on by the lengths expected, so a tone that
    // comes late or out of turn is measured in the wrong place and fails.
    qsizetype at = sounds.first().start;
    for (const Heard &h : std::as_const(expected)) {
        // Half the tone less 4410 samples centres the 0.2 s: for 0.8 s the stretch runs from 13230
        // to 22050 of 35280, clear of the tones on either side.
        const int pitch = pitchAt(at + qsizetype(h.seconds * 44100 / 2) - 4410);
        QVERIFY2(qAbs(pitch - h.hertz) <= h.hertz * 3 / 100,
                 qPrintable(QStringLiteral("%1 Hz, not %2 (%3)").arg(pitch).arg(h.hertz).arg(said)));
        at += qsizetype((h.seconds + h.pauseMs / 1000.0) * 44100);
    }
}

// Only a Chinese voice reads the translation: Mandarin first, the reader's
// choice among the Chinese ones kept, another language's never taken; with
// none, the reader is told what to install and the recitation plays alone.
void tst_Audio::onlyAChineseVoiceReads_data()
{
    QTest::addColumn<QList<VoiceEngine::Voice>>("voices");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("chosen");
    const QList<VoiceEngine::Voice> both = TestVoiceEngine::chineseAndEnglish();
    QTest::newRow("Mandarin first") << both << QString() << QStringLiteral("zh");
    QTest::newRow("the reader's Chinese voice") << both << QStringLiteral("yue") << QStringLiteral("yue");
    // A reader may have an id saved or typed that isn't Chinese; the choice then falls back to
    // Mandarin instead of failing.
    QTest::newRow("an English voice refused") << both << QStringLiteral("en") << QStringLiteral("zh");
    QTest::newRow("no Chinese voice") << QList<VoiceEngine::Voice>{both.first()} << QStringLiteral("en") << QString();
}

void tst_Audio::onlyAChineseVoiceReads()
{
    QFETCH(QList<VoiceEngine::Voice>, voices);
    QFETCH(QString, asked);
    QFETCH(QString, chosen);
    auto *engine = new TestVoiceEngine(voices);
    VerseReader reader(nullptr, engine);
    // The result tells whether some Chinese voice was found, not whether the one asked for was
    // taken: asking for "en" returns true and ends with "zh".
    QCOMPARE(reader.chooseVoice(asked), !chosen.isEmpty());
    QCOMPARE(reader.voice(), chosen);
    QCOMPARE(engine->chosen, chosen);
    QCOMPARE(reader.canRead(), !chosen.isEmpty());
    if (chosen.isEmpty()) {
        // Either text will do, since what the reader has to install differs between systems.
        QVERIFY2(reader.missingVoiceProblem().contains(QLatin1String("speech-dispatcher-espeak-ng"))
                         || reader.missingVoiceProblem().contains(QStringLiteral("中文语音包")),
                 qPrintable(reader.missingVoiceProblem()));
    }

    QTemporaryDir stick;
    RecitationDownloads downloads(stick.path(), nullptr);
    RecitationPlayer player(&downloads, nullptr);
    player.setMeaning(&reader, meaningOf);
    player.setListening(RecitationPlayer::RecitationThenMeaning);
    QCOMPARE(player.reads(), !chosen.isEmpty());
    QVERIFY(player.recites());
    // With a voice, this mode silences the recitation. With none, recites() stays true, so that a
    // choice that can't be met doesn't leave the reader with nothing to hear.
    player.setListening(RecitationPlayer::MeaningOnly);
    QCOMPARE(player.recites(), chosen.isEmpty());
}

// Read alone, with no reciter and no device: each step's translation in
// order, sentence by sentence, the basmala's before verse 1, the repeats, the
// verse to stop after, the pause after each reading.
void tst_Audio::readAloneInOrder_data()
{
    QTest::addColumn<QList<Verse>>("shown");
    QTest::addColumn<int>("from");
    QTest::addColumn<RecitationQueue::Settings>("settings");
    QTest::addColumn<QStringList>("verses");
    QTest::addColumn<int>("pauseMs");
    RecitationQueue::Settings plain;
    QTest::newRow("in order") << QList<Verse>{{1, 1}, {1, 2}, {1, 3}} << 0 << plain
                              << QStringList{"1:1", "1:2", "1:3"} << 0;
    RecitationQueue::Settings twice;
    twice.verseRepeats = 2;
    QTest::newRow("the basmala first, each verse twice")
            << QList<Verse>{{2, 1}, {2, 2}} << 0 << twice << QStringList{"b2:1", "2:1", "2:1", "2:2", "2:2"} << 0;
    // Starts at index 1, so both passes go 1:2, 1:3. The range repeats from where playing began,
    // not from the head of the list.
    RecitationQueue::Settings stopped;
    stopped.stopAfter = {1, 3};
    stopped.rangeRepeats = 2;
    QTest::newRow("stopped after a verse, the whole twice")
            << QList<Verse>{{1, 1}, {1, 2}, {1, 3}, {1, 4}} << 1 << stopped
            << QStringList{"1:2", "1:3", "1:2", "1:3"} << 0;
    RecitationQueue::Settings paused;
    paused.pauseMs = 150;
    QTest::newRow("a pause after each") << QList<Verse>{{1, 1}, {1, 2}} << 0 << paused
                                        << QStringList{"1:1", "1:2"} << 150;
    RecitationQueue::Settings asLong;
    asLong.pauseAsVerse = true;
    // Two sentences of four characters, 20 ms each.
    QTest::newRow("a pause as long as the reading") << QList<Verse>{{1, 1}, {1, 2}} << 0 << asLong
                                                    << QStringList{"1:1", "1:2"} << 160;
}

void tst_Audio::readAloneInOrder()
{
    QFETCH(QList<Verse>, shown);
    QFETCH(int, from);
    QFETCH(RecitationQueue::Settings, settings);
    QFETCH(QStringList, verses);
    QFETCH(int, pauseMs);
    auto *engine = new TestVoiceEngine(TestVoiceEngine::chineseAndEnglish());
    engine->msPerCharacter = 20;
    VerseReader reader(nullptr, engine);
    VerseServer server;
    QTemporaryDir stick;
    RecitationDownloads downloads(stick.path(), nullptr);
    RecitationPlayer player(&downloads, nullptr);
    // The reciter could be fetched from, so the empty request list at the end shows that reading
    // alone asks for nothing, and not merely that it had nowhere to ask.
    player.setReciter(online(server, QStringLiteral("good")));
    player.setMeaning(&reader, meaningOf);
    player.setListening(RecitationPlayer::MeaningOnly);
    // Connected before play(), otherwise the first verse's mark could be missing from the log.
    logMarks(&player, engine);
    QSignalSpy finished(&player, &RecitationPlayer::finished);
    player.play(shown, from, settings);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QCOMPARE(player.state(), RecitationPlayer::Stopped);

    QStringList expected;
    // For "b2:1" this gives the mark b2:1 and then both sentences of 1:1; for other verses the
    // mark and the sentences share the same key.
    for (const QString &verse : verses) {
        const QString file = verse.startsWith(QLatin1Char('b')) ? QStringLiteral("1:1") : verse;
        expected << QStringLiteral("mark ") + verse << QStringLiteral("say %1甲").arg(file)
                 << QStringLiteral("say %1乙").arg(file);
    }
    QCOMPARE(marksAndSaid(engine->log), expected);
    // Nothing fetched, though the reciter is on the network.
    QCOMPARE(server.asked, QStringList());
    if (pauseMs > 0) {
        // Measured from the end of 1:1's last sentence to the start of 1:2's first, as the pause
        // follows the reading. Five milliseconds are allowed for timers that fire early.
        const qint64 quiet = engine->timeOf(QStringLiteral("say 1:2甲")) - engine->timeOf(QStringLiteral("spoken 1:1乙"));
        QVERIFY2(quiet >= pauseMs - 5, qPrintable(QString::number(quiet)));
    }
}

// Paused, the voice stops at once and the sentence is said again from its
// start on resuming; the next verse and stop cut the sentence short.
void tst_Audio::readingPausedAndStopped()
{
    auto *engine = new TestVoiceEngine(TestVoiceEngine::chineseAndEnglish());
    engine->msPerCharacter = 60; // a sentence: a quarter of a second
    VerseReader reader(nullptr, engine);
    QTemporaryDir stick;
    RecitationDownloads downloads(stick.path(), nullptr);
    RecitationPlayer player(&downloads, nullptr);
    player.setMeaning(&reader, meaningOf);
    player.setListening(RecitationPlayer::MeaningOnly);
    player.play({{1, 1}, {1, 2}, {1, 3}}, 0, RecitationQueue::Settings());

    // The log may be empty at the first look. value() then gives an empty string for index -1,
    // where last() would fail an assertion.
    QTRY_COMPARE(engine->log.value(engine->log.size() - 1), QStringLiteral("say 1:1乙"));
    player.pause();
    QCOMPARE(player.state(), RecitationPlayer::Paused);
    // Looked at without a wait in between, so the voice must have stopped by the time pause()
    // returns.
    QCOMPARE(engine->log.last(), QStringLiteral("stopped 1:1乙"));
    QVERIFY(!engine->isSaying());
    player.resume();
    // Only the sentence that was cut is said again; 1:1甲, already said in full, is not repeated.
    QCOMPARE(engine->log.last(), QStringLiteral("say 1:1乙"));
    QTRY_COMPARE(engine->log.value(engine->log.size() - 1), QStringLiteral("say 1:2甲"));

    // Pressed during the first sentence of 1:2, so its second is dropped and 1:3 begins directly
    // after the stop.
    player.next();
    QCOMPARE(engine->log.mid(engine->log.size() - 2),
             (QStringList{QStringLiteral("stopped 1:2甲"), QStringLiteral("say 1:3甲")}));
    player.stop();
    QCOMPARE(engine->log.last(), QStringLiteral("stopped 1:3甲"));
    QVERIFY(!engine->isSaying());
    QCOMPARE(player.state(), RecitationPlayer::Stopped);
    QVERIFY(!reader.isReading());
}

// Recited, then read: each verse's tone is heard whole before its
// translation, and the next verse waits for the reading and the pause.
void tst_Audio::recitedThenRead_data()
{
    QTest::addColumn<bool>("pauseAsVerse");
    QTest::newRow("at once") << false;
    QTest::newRow("a pause as long as the verse") << true;
}

void tst_Audio::recitedThenRead()
{
    QFETCH(bool, pauseAsVerse);
    if (qEnvironmentVariableIsEmpty("KETROVA_TEST_SINK"))
        QSKIP("no null sink to play into (tests/audio/run-sound starts one)");
    QTemporaryDir stick;
    if (tone(stick.path(), QStringLiteral("001001.mp3"), 0.6, 330).isEmpty()
        || tone(stick.path(), QStringLiteral("001002.mp3"), 0.5, 440).isEmpty())
        QSKIP("sox and lame make the tones: not installed");
    auto *engine = new TestVoiceEngine(TestVoiceEngine::chineseAndEnglish());
    engine->msPerCharacter = 20;
    VerseReader reader(nullptr, engine);
    RecitationDownloads downloads(stick.filePath(QStringLiteral("downloads")), nullptr);
    RecitationPlayer player(&downloads, nullptr);
    player.setReciter(Reciter::fromFolder(stick.path()));
    // Both a reciter and a meaning are set, as this mode needs the two in turn. The tones come
    // from the folder, so no server takes part.
    player.setMeaning(&reader, meaningOf);
    player.setListening(RecitationPlayer::RecitationThenMeaning);
    logMarks(&player, engine);
    QSignalSpy finished(&player, &RecitationPlayer::finished);
    RecitationQueue::Settings settings;
    settings.pauseAsVerse = pauseAsVerse;
    player.play({{1, 1}, {1, 2}}, 0, settings);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);

    QCOMPARE(marksAndSaid(engine->log),
             (QStringList{"mark 1:1", "say 1:1甲", "say 1:1乙", "mark 1:2", "say 1:2甲", "say 1:2乙"}));
    // The tone heard to its end first (the mark comes as it begins to sound).
    const qint64 recited = engine->timeOf(QStringLiteral("say 1:1甲")) - engine->timeOf(QStringLiteral("mark 1:1"));
    // The tone of 1:1 lasts 600 ms and the mark comes as it starts, so speech may not begin
    // earlier than that; 45 ms are allowed for the steps in which the playing position is
    // reported.
    QVERIFY2(recited >= 600 - 45, qPrintable(QString::number(recited)));
    // The pause follows the reading, and its length is the recited verse's 600 ms, not the 160 ms
    // the two sentences take. Without a pause only the order is required.
    const qint64 quiet = engine->timeOf(QStringLiteral("mark 1:2")) - engine->timeOf(QStringLiteral("spoken 1:1乙"));
    QVERIFY2(quiet >= (pauseAsVerse ? 600 - 45 : 0), qPrintable(QString::number(quiet)));
}

// The system's own voice into the null sink after each tone: speech (not
// silence) between the tones and after the last, read by a Chinese voice;
// on a system without one, the recitation alone. The figure: from the end
// of a verse's sound to the first sound of its translation.
void tst_Audio::spokenIntoTheSink()
{
    const QByteArray sinkName = qgetenv("KETROVA_TEST_SINK");
    if (sinkName.isEmpty())
        QSKIP("no null sink to play into (tests/audio/run-sound starts one)");
    QTemporaryDir stick;
    if (tone(stick.path(), QStringLiteral("001001.mp3"), 0.8, 330).isEmpty()
        || tone(stick.path(), QStringLiteral("001002.mp3"), 0.8, 660).isEmpty())
        QSKIP("sox and lame make the tones: not installed");
    QElapsedTimer made;
    made.start();
    // Given no engine, the reader starts the system's own. The time the constructor takes is kept
    // apart from the time until the voice is ready, as only the former holds up the caller.
    VerseReader reader(nullptr);
    const qint64 blocked = made.elapsed();
    QTRY_VERIFY_WITH_TIMEOUT(reader.isReady(), 30000);
    qInfo("the system's voice ready in %lld ms, the caller held for %lld ms", qlonglong(made.elapsed()),
          qlonglong(blocked));
    const QList<VoiceEngine::Voice> voices = reader.chineseVoices();
    qInfo("engine \"%s\": %lld voices, %lld Chinese, reading with \"%s\"",
          qPrintable(reader.voiceEngine()->name()), qlonglong(reader.voiceEngine()->voices().size()),
          qlonglong(voices.size()), qPrintable(reader.voice()));
    // The system's engine starts (under Wine too, though it has no voice).
    QVERIFY2(reader.voiceEngine()->problem().isEmpty(), qPrintable(reader.voiceEngine()->problem()));
#ifdef Q_OS_WIN
    const bool expectVoice = false; // Wine has no voice; a real Windows may
#else
    const bool expectVoice = true; // speech-dispatcher-espeak-ng's cmn
#endif
    // Required only where a voice is expected. Elsewhere the test goes on without one and checks
    // the message, and later the silence, instead.
    if (expectVoice)
        QVERIFY2(reader.canRead(), qPrintable(reader.missingVoiceProblem()));
    if (!reader.canRead()) {
        qInfo("%s", qPrintable(reader.missingVoiceProblem()));
        QVERIFY(!reader.missingVoiceProblem().isEmpty());
    } else {
        // The voice in use must be among those listed as Chinese, and its locale must say so too,
        // so an id alone is not enough.
        const auto chosen = std::find_if(voices.cbegin(), voices.cend(),
                                         [&](const VoiceEngine::Voice &v) { return v.id == reader.voice(); });
        QVERIFY(chosen != voices.cend());
        QCOMPARE(chosen->locale.language(), QLocale::Chinese);
    }

    RecitationDownloads downloads(stick.filePath(QStringLiteral("downloads")), nullptr);
    RecitationPlayer player(&downloads, nullptr);
    player.setReciter(Reciter::fromFolder(stick.path()));
    // Looked up by the aya of the step's file, which is enough because both verses are of the same
    // sura; neither has a basmala step before it.
    const QHash<int, QString> meanings{{1, QStringLiteral("奉至仁至慈的安拉之名")},
                                       {2, QStringLiteral("一切赞颂，全归安拉，全世界的主。")}};
    player.setMeaning(&reader, [&](const RecitationQueue::Step &step) {
        return QStringList{meanings.value(step.file.aya)};
    });
    player.setListening(RecitationPlayer::RecitationThenMeaning);

    HostProcess keeper;
    HostProcess recorder;
    const QString recording = stick.filePath(QStringLiteral("recording.raw"));
    QVERIFY(startRecording(&keeper, &recorder, sinkName, recording));
    QSignalSpy finished(&player, &RecitationPlayer::finished);
    QSignalSpy failed(&player, &RecitationPlayer::failed);
    player.play({{1, 1}, {1, 2}}, 0, RecitationQueue::Settings());
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(failed.count(), 0);
    QTest::qWait(300);
    recorder.stop();

    QFile file(recording);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray raw = file.readAll();
    if (const QByteArray keep = qgetenv("KETROVA_KEEP_RECORDING"); !keep.isEmpty())
        QFile::copy(recording, QString::fromLocal8Bit(keep) + QStringLiteral("spoken.raw"));
    const auto *samples = reinterpret_cast<const qint16 *>(raw.constData());
    // In windows of 20 ms: loud or not, and the tones by their steady pitch.
    const qsizetype window = 882;
    // Whole windows only: samples left over at the end that don't fill 20 ms are not looked at.
    const qsizetype windows = raw.size() / 2 / window;
    QList<int> pitch(windows, 0);
    QList<bool> loud(windows, false);
    for (qsizetype w = 0; w < windows; ++w) {
        const qint16 *at = samples + w * window;
        int crossings = 0;
        int peak = 0;
        for (qsizetype i = 1; i < window; ++i) {
            crossings += (at[i - 1] < 0) != (at[i] < 0);
            peak = qMax(peak, qAbs(int(at[i])));
        }
        // A quiet window gets pitch 0, since faint noise also crosses zero and could pass for a
        // tone.
        loud[w] = peak > 1000;
        // Fifty windows a second and two crossings a period make 25 Hz for each crossing. A tone
        // of 330 Hz has 13 or 14 in a window, read as 325 or 350, and 660 Hz reads as 650 or 675,
        // all within the 30 Hz allowed in the search.
        pitch[w] = loud[w] ? crossings * 25 : 0; // hertz
    }
    // A tone: 0.6 s and more of windows at its pitch, a window or two off
    // allowed (a dropout on a busy machine is not what is looked for here).
    const auto toneAt = [&](int hertz, qsizetype from) -> std::pair<qsizetype, qsizetype> {
        qsizetype start = -1;
        qsizetype last = -1;
        for (qsizetype w = from; w <= windows; ++w) {
            // The test against the number of windows comes first, so the last round, one past the
            // end, reads no pitch.
            const bool at = w < windows && qAbs(pitch[w] - hertz) <= 30;
            if (at) {
                if (start < 0)
                    start = w;
                // Remembers the last window that fitted. Two that don't fit are passed over; at
                // the third the stretch is over.
                last = w;
            } else if (start >= 0 && w - last > 2) {
                // Thirty windows are 0.6 s, out of the 40 that a tone of 0.8 s fills. Speech can
                // touch the same pitch for a moment, and such short stretches are dropped and the
                // search goes on. The range returned leaves out its end.
                if (last + 1 - start >= 30)
                    return {start, last + 1};
                start = -1;
            }
        }
        return {-1, -1};
    };
    const auto first = toneAt(330, 0);
    QVERIFY2(first.first >= 0, "the first verse's tone is not in the recording");
    // Searched from the end of the first tone, so the two are found in playing order and the
    // stretch between them can't have a negative length.
    const auto second = toneAt(660, first.second);
    QVERIFY2(second.first >= 0, "the second verse's tone is not in the recording");
    const auto loudBetween = [&](qsizetype from, qsizetype to) {
        // Counts loud windows at 20 ms each, the one at "to" left out. Both ends must be real
        // positions, so it is used only after both tones have been found.
        return std::count(loud.cbegin() + from, loud.cbegin() + to, true) * 20;
    };
    const qint64 between = loudBetween(first.second, second.first);
    const qint64 after = loudBetween(second.second, windows);
    qInfo("sound between the tones: %lld ms of %lld ms; after the last: %lld ms", qlonglong(between),
          qlonglong((second.first - first.second) * 20), qlonglong(after));
    if (!reader.canRead()) {
        // With no voice up to three loud windows are let pass, as the edge of a tone may fall into
        // a window outside its range.
        QVERIFY2(between <= 60 && after <= 60, "something was heard with no voice to read");
        return;
    }
    // At least 25 loud windows: a click or the edge of a tone can't reach that, while either
    // sentence read aloud does.
    QVERIFY2(between >= 500, "no speech between the tones");
    QVERIFY2(after >= 500, "no speech after the last tone");
    // The tone's last sound, then the first after it.
    const auto toneEnd = std::find(loud.cbegin() + first.second, loud.cend(), false);
    const auto firstWord = std::find(toneEnd, loud.cend(), true);
    qInfo("from the end of the verse to the first word: %lld ms", qlonglong((firstWord - toneEnd) * 20));
}

// Runs the tests under a QCoreApplication, so no display is needed, while timers, sockets and
// signals still have the event loop they depend on.
QTEST_GUILESS_MAIN(tst_Audio)
#include "tst_audio.moc"
