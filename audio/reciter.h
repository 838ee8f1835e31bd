#ifndef RECITER_H
#define RECITER_H

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QUrl>

// A reciter whose recitation comes one file per verse, SSSAAA.mp3 (sura and
// aya, three digits each), from a folder online or on disk. Read from a small
// data file (reciters.json) so that a reader can add one.
struct Reciter
{
    Q_DECLARE_TR_FUNCTIONS(Reciter)

public:
    QString id; // the folder's name here and, as shipped, online
    QString name; // short, in Chinese: "正在诵读 2:255 · 阿法西"
    QString fullName; // in Chinese
    QString latinName;
    QUrl address; // the online folder, ending in "/"; empty for a folder on disk
    int bitrate = 0; // kbit/s, 0 when not known
    QString folder; // a folder on disk holding the files: nothing goes over the network

    bool isLocal() const { return !folder.isEmpty(); }
    // Where the verse's file is online; empty for a local reciter.
    QUrl verseAddress(int sura, int aya) const;

    // SSSAAA.mp3.
    static QString fileName(int sura, int aya);
    // An id can be a folder's name: letters, digits, ".", "_" and "-", not
    // starting with a dot.
    static bool isSafeId(const QString &id);
    // The reciters in a data file; an entry that cannot be one is left out,
    // with why in problems. Nothing and why when the file cannot be read.
    static QList<Reciter> read(const QString &path, QStringList *problems);
    // A folder on disk as a reciter, named after it.
    static Reciter fromFolder(const QString &folder);
};

#endif // RECITER_H
