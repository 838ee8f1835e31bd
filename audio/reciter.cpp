/*
 * Makes reciters from a JSON list or from a folder on disk, and turns a sura and aya into a file
 * name or online address. read checks entries one by one and skips a bad one with a message, so
 * the rest still load. fromFolder sets folder, which makes the reciter local and leaves
 * verseAddress empty.
 */
#include "audio/reciter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

QUrl Reciter::verseAddress(int sura, int aya) const
{
    if (isLocal() || address.isEmpty())
        return QUrl();
    return address.resolved(QUrl(fileName(sura, aya)));
}

QString Reciter::fileName(int sura, int aya)
{
    // Zero-padded to three digits: 2:255 becomes 002255.mp3.
    return QStringLiteral("%1%2.mp3")
            .arg(sura, 3, 10, QLatin1Char('0'))
            .arg(aya, 3, 10, QLatin1Char('0'));
}

bool Reciter::isSafeId(const QString &id)
{
    // The first character has a class of its own without the dot, which rules out "." and ".."; an
    // empty id fails as well.
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,63}$"));
    return safe.match(id).hasMatch();
}

QList<Reciter> Reciter::read(const QString &path, QStringList *problems)
{
    QList<Reciter> reciters;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problems->append(tr("无法读取诵读者列表 %1：%2").arg(QDir::toNativeSeparators(path),
                                                             file.errorString()));
        return reciters;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) {
        problems->append(tr("诵读者列表 %1 无法解析：%2")
                                 .arg(QDir::toNativeSeparators(path), error.errorString()));
        return reciters;
    }
    // A missing or mistyped "reciters" value turns into an empty array: no reciters and no
    // message.
    const QJsonArray entries = document.object().value(QLatin1String("reciters")).toArray();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // An entry that is not an object becomes an empty one and is turned away by the id check
        // below.
        const QJsonObject entry = entries.at(i).toObject();
        Reciter reciter;
        reciter.id = entry.value(QLatin1String("id")).toString();
        reciter.name = entry.value(QLatin1String("name")).toString();
        // Falls back to the short name, so name has to be read first.
        reciter.fullName = entry.value(QLatin1String("fullName")).toString(reciter.name);
        reciter.latinName = entry.value(QLatin1String("latinName")).toString();
        reciter.bitrate = entry.value(QLatin1String("bitrate")).toInt();
        // Strict parsing leaves a malformed address invalid instead of repairing it, so the check
        // below can reject it.
        reciter.address = QUrl(entry.value(QLatin1String("address")).toString(), QUrl::StrictMode);
        const QString place = tr("第 %1 项").arg(i + 1);
        // The id names a folder under the user's data: never a path.
        if (!isSafeId(reciter.id)) {
            problems->append(tr("%1：标识“%2”不能用作文件夹名").arg(place, reciter.id));
            continue;
        }
        if (reciter.name.isEmpty()) {
            problems->append(tr("%1（%2）：缺少名字").arg(place, reciter.id));
            continue;
        }
        const QString scheme = reciter.address.scheme();
        if (!reciter.address.isValid() || reciter.address.host().isEmpty()
            || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
            problems->append(tr("%1（%2）：地址不是 http 或 https 网址").arg(place, reciter.id));
            continue;
        }
        // resolved in verseAddress replaces whatever follows the last slash, so without a closing
        // slash the last folder would drop out of the address.
        if (!reciter.address.path().endsWith(QLatin1Char('/')))
            reciter.address.setPath(reciter.address.path() + QLatin1Char('/'));
        reciters.append(reciter);
    }
    return reciters;
}

Reciter Reciter::fromFolder(const QString &folder)
{
    Reciter reciter;
    // Cleaning drops a trailing slash, after which fileName would be empty. A relative folder is
    // fixed against the current directory now, so later changes of directory do not matter.
    reciter.folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    reciter.name = QFileInfo(reciter.folder).fileName();
    reciter.fullName = QDir::toNativeSeparators(reciter.folder);
    reciter.id = reciter.name;
    return reciter;
}
