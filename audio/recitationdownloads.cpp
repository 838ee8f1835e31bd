/*
 * Downloads verse files through a queue of jobs and a table of running replies. fetch adds jobs
 * and startMore begins them up to the limit; receive checks and writes the bytes as they come, and
 * end judges the reply, commits or drops the file and calls startMore for the next. The counters
 * cover what was asked for since the object was last idle. finished is emitted once both the queue
 * and the table are empty, also after cancel.
 */
#include "audio/recitationdownloads.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace {

// The files this program fetches, and the only ones it deletes.
const QRegularExpression &verseFile()
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{6}\\.mp3$"));
    return pattern;
}

} // namespace

RecitationDownloads::RecitationDownloads(const QString &root, QObject *parent)
    : QObject(parent)
    , rootFolder(root)
{ }

QString RecitationDownloads::defaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
            + QStringLiteral("/recitations");
}

QString RecitationDownloads::pathOf(const Reciter &reciter, const Verse &verse) const
{
    const QString folder = reciter.isLocal() ? reciter.folder : rootFolder + QLatin1Char('/') + reciter.id;
    return folder + QLatin1Char('/') + Reciter::fileName(verse.sura, verse.aya);
}

// Only the file's presence is tested, not its content; for fetched files this is enough, because
// they appear under this name only once committed.
bool RecitationDownloads::has(const Reciter &reciter, const Verse &verse) const
{
    return QFileInfo(pathOf(reciter, verse)).isFile();
}

bool RecitationDownloads::looksLikeAudio(const QByteArray &head)
{
    if (head.startsWith("ID3"))
        return true;
    // An MPEG audio frame: eleven bits of sync, a known version and layer,
    // a bitrate and a sample rate that are not the reserved ones.
    if (head.size() < 4)
        return false;
    const auto byte = [&](int i) { return quint8(head.at(i)); };
    // FF FB 90 passes: FB has the sync bits, version bits 18 and layer bits 02, and 90 holds
    // neither reserved value. FF F1, which opens an AAC frame in ADTS form, fails on layer bits of
    // 0, and a page opening with < fails on the first byte.
    return byte(0) == 0xFF && (byte(1) & 0xE0) == 0xE0 && (byte(1) & 0x18) != 0x08
            && (byte(1) & 0x06) != 0 && (byte(2) & 0xF0) != 0xF0 && (byte(2) & 0x0C) != 0x0C;
}

void RecitationDownloads::fetch(const Reciter &reciter, const QList<Verse> &verses, bool soon)
{
    // A local reciter or an unsafe id is passed over with no signal. The id becomes a folder name
    // under the root, so it is checked before any path is built from it.
    if (reciter.isLocal() || !Reciter::isSafeId(reciter.id))
        return;
    if (!isBusy()) {
        total = done = failures = 0;
        bytes = 0;
        clock.start();
    }
    active = true;
    QList<Job> jobs;
    for (const Verse &verse : verses) {
        if (has(reciter, verse))
            continue;
        const auto same = [&](const Job &job) {
            return job.verse == verse && job.reciter.id == reciter.id;
        };
        const bool running = std::any_of(this->running.cbegin(), this->running.cend(),
                                         [&](const Transfer &t) { return same(t.job); });
        if (running)
            continue;
        // Asked for again: moved, not counted twice.
        const qsizetype before = pending.size();
        // With 10 files counted and one of the pending asked for again, total drops to 9 here and
        // returns to 10 below.
        pending.removeIf(same);
        total -= int(before - pending.size());
        jobs.append({reciter, verse});
    }
    total += int(jobs.size());
    pending = soon ? jobs + pending : pending + jobs;
    report();
    // With every verse on disk already and nothing running, this emits finished(true) before fetch
    // returns.
    startMore();
}

void RecitationDownloads::cancel()
{
    pending.clear();
    // The keys are copied because abort can end the reply at once, and end takes it out of running
    // while this loop goes on.
    const QList<QNetworkReply *> replies = running.keys();
    for (QNetworkReply *reply : replies) {
        running[reply].cancelled = true;
        reply->abort();
    }
    startMore();
}

void RecitationDownloads::startMore()
{
    while (running.size() < atOnce && !pending.isEmpty())
        start(pending.takeFirst());
    // active is cleared before the signal, so finished comes once for each run and a slot may call
    // fetch again from it.
    if (!isBusy() && active) {
        active = false;
        emit finished(failures == 0 && done == total);
    }
}

void RecitationDownloads::start(const Job &job)
{
    const QString path = pathOf(job.reciter, job.verse);
    Transfer transfer;
    transfer.job = job;
    transfer.file = new QSaveFile(path, this);
    if (!QDir().mkpath(QFileInfo(path).path()) || !transfer.file->open(QIODevice::WriteOnly)) {
        const QString reason = tr("无法写入 %1：%2")
                                       .arg(QDir::toNativeSeparators(path),
                                            transfer.file->errorString());
        // A job that fails here never enters running, so the loop in startMore goes straight on to
        // the next.
        delete transfer.file;
        ++failures;
        ++done;
        emit failed(job.verse.sura, job.verse.aya, reason);
        return;
    }
    // The network's stack comes with the first file fetched, not with the window.
    if (!network)
        network = new QNetworkAccessManager(this);
    QNetworkRequest request(job.reciter.verseAddress(job.verse.sura, job.verse.aya));
    request.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = network->get(request);
    running.insert(reply, transfer);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { receive(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { end(reply); });
}

void RecitationDownloads::receive(QNetworkReply *reply)
{
    Transfer &transfer = running[reply];
    if (!transfer.problem.isEmpty() || !reply->isOpen())
        return;
    // An error page is written by no one: only a reply that succeeded.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200) {
        reply->readAll();
        return;
    }
    QByteArray data = reply->readAll();
    if (!transfer.checked) {
        // The first bytes may come split: with 2 and then 1000, the check waits for the second
        // piece, and then all 1002 are written together.
        transfer.head += data;
        if (transfer.head.size() < 4)
            return;
        transfer.checked = true;
        if (!looksLikeAudio(transfer.head)) {
            transfer.problem = tr("下载的不是音频文件（%1）")
                                       .arg(reply->header(QNetworkRequest::ContentTypeHeader)
                                                    .toString());
            // abort can run end before it returns, which removes this transfer from running, so
            // the reference must not be used afterwards.
            reply->abort();
            return;
        }
        data = std::exchange(transfer.head, QByteArray());
    }
    bytes += data.size();
    if (transfer.file->write(data) != data.size()) {
        transfer.problem = tr("无法写入 %1：%2")
                                   .arg(QDir::toNativeSeparators(transfer.file->fileName()),
                                        transfer.file->errorString());
        reply->abort();
    }
}

// Gives the first cause that fits, or an empty string for a good file. The transfer's own problem
// comes first because the abort that followed it shows up as OperationCanceledError, which would
// otherwise be told as a timeout. Transfers stopped by cancel do not get here; end drops them
// earlier.
QString RecitationDownloads::reasonOf(QNetworkReply *reply, const Transfer &transfer) const
{
    if (!transfer.problem.isEmpty())
        return transfer.problem;
    // Cut short: fewer bytes than the server said it would send, however it ended.
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (transfer.checked && length.isValid() && transfer.file->size() != length.toLongLong())
        return tr("文件不完整：收到 %1 字节，应为 %2 字节")
                .arg(transfer.file->size())
                .arg(length.toLongLong());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    switch (reply->error()) {
    case QNetworkReply::NoError:
        break;
    case QNetworkReply::ContentNotFoundError:
        return tr("服务器上没有这个文件（%1）").arg(status);
    case QNetworkReply::OperationCanceledError:
        return tr("网络超时：%1 秒内没有收到数据").arg(timeoutMs / 1000.0);
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return tr("无法连接到 %1：%2").arg(reply->url().host(), reply->errorString());
    default:
        return reply->errorString();
    }
    if (status != 200)
        return tr("服务器答复 %1").arg(status);
    if (!transfer.checked)
        return tr("下载的文件是空的或不完整");
    return QString();
}

void RecitationDownloads::end(QNetworkReply *reply)
{
    // A reply aborted while its last bytes are read ends in there.
    if (!running.contains(reply))
        return;
    // Bytes may still be unread when the reply finishes; without this call the tail of the file
    // would be lost. The lookup is repeated afterwards because receive may abort the reply.
    receive(reply);
    if (!running.contains(reply))
        return;
    Transfer transfer = running.take(reply);
    reply->deleteLater();
    // A cancelled transfer counts neither as done nor as failed, so done stays below total and
    // finished says false.
    if (transfer.cancelled) {
        delete transfer.file;
        startMore();
        return;
    }
    QString reason = reasonOf(reply, transfer);
    if (reason.isEmpty() && !transfer.file->commit())
        reason = tr("无法写入 %1：%2")
                         .arg(QDir::toNativeSeparators(transfer.file->fileName()),
                              transfer.file->errorString());
    // Not committed, the part file goes with it: nothing broken is left.
    delete transfer.file;
    ++done;
    if (reason.isEmpty()) {
        emit fetched(transfer.job.verse.sura, transfer.job.verse.aya);
    } else {
        ++failures;
        emit failed(transfer.job.verse.sura, transfer.job.verse.aya, reason);
    }
    report();
    startMore();
}

void RecitationDownloads::report()
{
    // With 3 of 12 files done after 6000 ms, 9 are left at 2000 ms each, which gives 18000. Before
    // the first is done there is no pace to go by, so left stays -1.
    qint64 left = -1;
    if (done > 0 && done < total)
        left = clock.elapsed() * (total - done) / done;
    else if (done == total)
        left = 0;
    emit progressed(done, total, bytes, left);
}

RecitationDownloads::OnDisk RecitationDownloads::onDisk(const Reciter &reciter) const
{
    OnDisk found;
    const QString folder = reciter.isLocal() ? reciter.folder : rootFolder + QLatin1Char('/') + reciter.id;
    QDirIterator files(folder, QDir::Files);
    while (files.hasNext()) {
        files.next();
        if (!verseFile().match(files.fileName()).hasMatch())
            continue;
        ++found.files;
        found.bytes += files.fileInfo().size();
    }
    return found;
}

// Deletes by name pattern and stops at the first file that cannot go; those before it are already
// deleted by then. A folder that does not exist yields no names and counts as success.
bool RecitationDownloads::remove(const Reciter &reciter, QString *problem)
{
    if (reciter.isLocal() || !Reciter::isSafeId(reciter.id)) {
        *problem = tr("这个文件夹不是本程序下载的，不会删除");
        return false;
    }
    QDir folder(rootFolder + QLatin1Char('/') + reciter.id);
    const QStringList names = folder.entryList(QDir::Files);
    for (const QString &name : names) {
        if (verseFile().match(name).hasMatch() && !folder.remove(name)) {
            *problem = tr("无法删除 %1").arg(QDir::toNativeSeparators(folder.filePath(name)));
            return false;
        }
    }
    // Left if the reader put something else there.
    folder.rmdir(folder.absolutePath());
    return true;
}
