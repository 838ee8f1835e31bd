// The recitation while the window is in use: the longest stall of the event
// loop while verses play with the text following, when 下一节 changes the
// verse, and while 50 files download at once from a server on 127.0.0.1;
// each against the same window standing idle as long. Plays into the sound
// server there is (tests/audio/run-sound starts one with a null sink); the
// memory the playing path holds.

#include "benchcommon.h"

#include "audio/recitationdownloads.h"
#include "audio/recitationplayer.h"
#include "window/recitationcontrol.h"
#include "window/verseplaces.h"
#include "window/resultpresenter.h"
#include "worker/resultlines.h"

#include "../tests/common/recitationtones.h"

#include <QAction>
#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMediaDevices>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <atomic>

namespace {

// Serves one file's bytes for any path, from a thread of its own: the
// window's loop measures the reader, not the server.
class FileServer : public QThread
{
public:
    explicit FileServer(QByteArray body)
        : body(std::move(body))
    { }
    // quit() ends the exec() loop in run(), and wait() holds the destructor until the thread has
    // returned: run() uses body and listening, which are destroyed right after.
    ~FileServer() override
    {
        quit();
        wait();
    }
    // Zero until run() has a port, which is how benchRecitation knows when it can build the
    // address. Atomic because one thread writes it and another reads it.
    quint16 port() const { return listening.load(); }

protected:
    void run() override
    {
        // Made inside run() so that the server and its sockets belong to this thread and are
        // served by exec() below. As a member it would belong to the thread that made the
        // FileServer, the window's.
        QTcpServer server;
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            // One newConnection can stand for several waiting sockets, so the queue is emptied
            // each time.
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\nContent-Length: "
                                  + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n"
                                  + body);
                    // Closes only after the bytes still waiting have been written, so the reply
                    // goes out whole.
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // With no port given the system picks a free one; serverPort() then tells which.
        server.listen(QHostAddress::LocalHost);
        listening = server.serverPort();
        exec();
    }

private:
    QByteArray body;
    std::atomic<quint16> listening{0};
};

} // namespace

// Sets three measurements in one window beside one idle figure: sura 1 played, the step to the
// next verse and fifty downloads. Without an audio output, or when a tone cannot be made, it
// leaves a note under the table heading and returns before any window is made.
void benchRecitation(const QString &scripture)
{
    stallTable(QStringLiteral("Longest stall while reciting"));
    if (QMediaDevices::audioOutputs().isEmpty()) {
        out() << "(no sound server to play into: left out; tests/audio/run-sound starts one)" << Qt::endl;
        return;
    }
    const ScriptureFolder folder(scripture);
    QDir().mkpath(QStringLiteral("tones"));
    for (int aya = 1; aya <= 7; ++aya) {
        // The aya is padded to three digits, so aya 7 becomes 001007.mp3. The last argument runs
        // from 340 for aya 1 to 580 for aya 7, giving each verse a tone of its own.
        if (tone(QStringLiteral("tones"), QStringLiteral("001%1.mp3").arg(aya, 3, 10, QLatin1Char('0')), 1.0,
                 300 + 40 * aya)
                    .isEmpty()) {
            out() << "(sox and lame make the tones: not installed)" << Qt::endl;
            return;
        }
    }
    // Taken before the window exists, so that the memory line at the end can tell the window's
    // share from the rest.
    const double beforeWindow = residentMiB();
    ReaderWindow reader;
    auto *control = reader.window.findChild<RecitationControl *>(QStringLiteral("recitation"));
    RecitationPlayer *player = control->player();
    const QStringList keys = reader.window.findChild<ResultPresenter *>()->places()->shownVerses();
    QList<RecitationQueue::Verse> shown;
    for (const QString &key : keys) {
        const VerseRef verse = ResultLines::verse(key);
        shown.append({verse.sura, verse.aya});
    }
    player->setReciter(Reciter::fromFolder(QDir::current().absoluteFilePath(QStringLiteral("tones"))));
    // The queue gets every verse shown, but stopAfter ends it at 1:7, the last verse with a tone
    // in the folder. That stop is also what makes the stopped condition below come true.
    const auto playSura1 = [&] {
        RecitationQueue::Settings settings;
        settings.stopAfter = {1, 7};
        player->play(shown, 0, settings);
    };
    const auto stopped = [&] { return player->state() == RecitationPlayer::Stopped; };
    const double beforePlaying = residentMiB();
    double idle = 0;
    const double playing = stallMs(playSura1, [&] { player->stop(); }, stopped);
    const double playedMiB = residentMiB();
    {
        QElapsedTimer clock;
        // Idles just over 7 s, the length of seven verses of 1 s. Invalidating the clock between
        // runs makes the end condition false again, and isValid() is asked first because elapsed()
        // means nothing on an invalid clock.
        idle = stallMs([&] { clock.start(); }, [&] { clock.invalidate(); },
                       [&] { return clock.isValid() && clock.elapsed() > 7000; });
    }
    row(QStringLiteral("sura 1 played (7 verses of 1 s), the text following"), playing,
        QStringLiteral("the window idle as long"), idle);

    // 下一节 while a verse sounds: the next one marked once it sounds.
    QAction *next = reader.action("nextVerseAction");
    // Returns once the player reports the wanted verse, so that a measurement begins from a known
    // place. The index aya - 1 holds because the list starts with sura 1: aya 2 is entry 1.
    const auto startAt = [&](int aya) {
        player->stop();
        player->play(shown, aya - 1, {});
        waitFor([&] { return player->verse().aya == aya; });
    };
    startAt(2);
    // Each run goes from verse 2 to verse 3, and the undo goes back to verse 2 for the next run.
    const double stepping = stallMs([&] { next->trigger(); }, [&] { startAt(2); },
                                    [&] { return player->verse().aya == 3; });
    player->stop();
    row(QStringLiteral("下一节 while reciting"), stepping, QStringLiteral("the window idle"), idle);

    // Fifty files of 10 s at 128 kbit/s (160 KB each) at once.
    QTemporaryDir made;
    const QString big = tone(made.path(), QStringLiteral("big.mp3"), 10.0, 440);
    QFile file(big);
    file.open(QIODevice::ReadOnly);
    FileServer server(file.readAll());
    server.start();
    // The address below needs the port, so this waits until the server thread has stored it.
    while (server.port() == 0)
        QThread::msleep(1);
    Reciter online;
    online.id = QStringLiteral("bench");
    online.name = online.id;
    online.address = QUrl(QStringLiteral("http://127.0.0.1:%1/bench/").arg(server.port()));
    RecitationDownloads *downloads = control->downloads();
    downloads->setAtOnce(50);
    QList<RecitationQueue::Verse> fifty;
    // Taken from sura 2, since sura 1 has only seven ayas.
    for (int aya = 1; aya <= 50; ++aya)
        fifty.append({2, aya});
    bool done = false;
    QObject::connect(downloads, &RecitationDownloads::finished, [&] { done = true; });
    const double downloading = stallMs(
            [&] {
                // Still true from the run before; left so, the wait would end at once.
                done = false;
                downloads->fetch(online, fifty);
            },
            [&] {
                QString problem;
                // Removing the files after each run makes the next one download them again.
                downloads->remove(online, &problem);
            },
            [&] { return done; });
    row(QStringLiteral("50 files downloading at once (8 MB from 127.0.0.1)"), downloading,
        QStringLiteral("the window idle"), idle);
    // The undo of the last timed run has removed the files, so they are fetched once more,
    // untimed, to check that all fifty arrive.
    done = false;
    downloads->fetch(online, fifty);
    waitFor([&] { return done; });
    if (downloads->onDisk(online).files != 50)
        out() << "!! the downloads did not all arrive: " << downloads->onDisk(online).files << Qt::endl;
    QString problem;
    downloads->remove(online, &problem);
    out() << QStringLiteral("\nMemory: %1 MiB before the window, %2 MiB with the scripture shown, "
                            "%3 MiB after sura 1 was played three times.")
                     .arg(beforeWindow, 0, 'f', 1)
                     .arg(beforePlaying, 0, 'f', 1)
                     .arg(playedMiB, 0, 'f', 1)
          << Qt::endl;
}
