#ifndef RECITATIONDOWNLOADS_H
#define RECITATIONDOWNLOADS_H

#include "audio/recitationqueue.h"
#include "audio/reciter.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

QT_BEGIN_NAMESPACE
class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;
QT_END_NAMESPACE

// Fetches reciters' verse files into a folder of the user's data, one folder
// per reciter, a few at a time. Each file is written whole or not at all (a
// part file renamed at the end) and only when it is audio; a file already on
// disk is not fetched again, so a download cancelled or broken off goes on
// where it stopped. A reciter on disk is read where it is: nothing goes over
// the network for it. The replies come on the thread the object lives on;
// nothing there waits for them. Owned by the player.
class RecitationDownloads : public QObject
{
    Q_OBJECT

public:
    using Verse = RecitationQueue::Verse;

    // root: the folder holding one folder per reciter.
    RecitationDownloads(const QString &root, QObject *parent);
    // The user's data folder's recitations/.
    static QString defaultRoot();
    QString root() const { return rootFolder; }

    // How many files are fetched at once; how long a transfer may stand still.
    void setAtOnce(int count) { atOnce = qMax(1, count); }
    void setTimeout(int ms) { timeoutMs = ms; }

    // Where the verse's file is, or goes, on disk.
    QString pathOf(const Reciter &reciter, const Verse &verse) const;
    bool has(const Reciter &reciter, const Verse &verse) const;

    // Fetches those of the verses that are not on disk yet; soon: before
    // those asked for earlier (a verse about to play).
    void fetch(const Reciter &reciter, const QList<Verse> &verses, bool soon = false);
    // Stops every transfer; the files fetched whole stay.
    void cancel();
    bool isBusy() const { return !pending.isEmpty() || !running.isEmpty(); }

    // A reciter's files on disk.
    struct OnDisk
    {
        int files = 0;
        qint64 bytes = 0;
    };
    OnDisk onDisk(const Reciter &reciter) const;
    // Deletes the files fetched for a reciter (never a folder of the reader's own).
    bool remove(const Reciter &reciter, QString *problem);

    // Whether the first bytes of a file are an MP3's: an ID3 tag or an MPEG
    // audio frame's header.
    static bool looksLikeAudio(const QByteArray &head);

signals:
    void fetched(int sura, int aya);
    // What failed, for which verse; the reason is the reader's to read.
    void failed(int sura, int aya, const QString &reason);
    // Since the downloads began: files done of all asked for, bytes fetched,
    // time left in ms (-1 until it can be told).
    void progressed(int done, int total, qint64 bytes, qint64 msLeft);
    // Nothing left to fetch; complete: every file asked for is on disk.
    void finished(bool complete);

private:
    struct Job
    {
        Reciter reciter;
        Verse verse;
    };
    struct Transfer
    {
        Job job;
        QSaveFile *file = nullptr;
        QByteArray head; // the first bytes, until they tell whether it is audio
        QString problem;
        bool checked = false;
        bool cancelled = false;
    };
    void startMore();
    void start(const Job &job);
    void receive(QNetworkReply *reply);
    void end(QNetworkReply *reply);
    QString reasonOf(QNetworkReply *reply, const Transfer &transfer) const;
    void report();

    QString rootFolder;
    QNetworkAccessManager *network = nullptr;
    QList<Job> pending;
    QHash<QNetworkReply *, Transfer> running;
    int atOnce = 4;
    int timeoutMs = 30000;
    bool active = false; // asked to fetch, finished not yet said
    // Since the downloads began.
    int total = 0;
    int done = 0;
    int failures = 0;
    qint64 bytes = 0;
    QElapsedTimer clock;
};

#endif // RECITATIONDOWNLOADS_H
