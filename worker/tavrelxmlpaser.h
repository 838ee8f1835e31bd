#ifndef TAVRELXMLPASER_H
#define TAVRELXMLPASER_H

#include "worker/loadedscripture.h"
#include "worker/loadreport.h"
#include "worker/requestqueue.h"

#include <QHash>
#include <QString>
#include <QThread>

#include <atomic>
#include <mutex>

QT_BEGIN_NAMESPACE
class QXmlStreamReader;
QT_END_NAMESPACE

class KeywordQuery;
struct DivisionReference;
struct VerseReference;

// The query worker: holds the scripture tables and serves queued requests one
// at a time on its own thread, answering each with one FindRes. The object
// itself lives in the thread that made it (the GUI thread); only run() and
// what it calls execute on the worker thread.
class TavrelXMLPaser : public QThread
{
    Q_OBJECT

public:
    TavrelXMLPaser();
    ~TavrelXMLPaser() override;

    // Tells the loop to end, abandons the request under way, frees every
    // request still queued and returns once the thread has ended.
    void Stop();

    static QString verseKey(VerseRef verse);
    // The whole answer to a load whose file cannot be opened.
    static QString LoadErrorText();

    // What the last finished load found. Safe from any thread; complete once
    // the load's answer has arrived (the load is the first request served).
    LoadReport LastLoadReport() const;
    // The Arabic original of each verse that has one, by verse key; the same
    // promise as LastLoadReport(). The copy shares the worker's table, which
    // no query changes.
    QHash<QString, QString> OriginalTexts() const;
    // Everything the last finished load read, as one value; the same promise.
    LoadedScripture LastLoad() const;

public slots:
    // Safe from any thread: the counts are guarded by ayaCountsLock.
    QString GetAyaNumFromSuraID(int aSuraID);

signals:
    void FindRes(QString);

protected:
    void run() override;

private:
    // Worker thread only; each appends to the answer of the request under way.
    void ServeRequest(const QueryRequest &request);
    void LoadScriptureFile(QString aFileName);
    void ReadVerses(QXmlStreamReader &reader, LoadReport &report,
                    QHash<QString, QString> &originals);
    void ReadDivisions(QXmlStreamReader &reader, Divisions &found);
    void FindAyaByID(int aSuraID, int aAyaID);
    void AppendAllSura();
    void AppendSura(int aSuraID);
    void AppendAya(int aSuraID, int aAyaID);
    void SearchKeyword(QString aKeyword);
    void AppendReference(const VerseReference &reference);
    void AppendDivision(const DivisionReference &reference);
    // Every verse the file has from first up to end (or to the last sura's end for {0, 0}).
    void AppendVerses(VerseRef first, VerseRef end);
    void SearchWords(const KeywordQuery &query);
    // The verse whose key is in keyBuffer holds every word in one of searchedTranslations.
    bool MatchesTranslation(const KeywordQuery &query) const;
    // The ayas the file has of a sura, from first to last, in order.
    std::pair<QList<int>::const_iterator, QList<int>::const_iterator>
    AyasOf(int sura, int first, int last) const;
    // The text of a verse, or null; leaves its key in keyBuffer.
    const QString *FindVerse(VerseRef verse);
    void AppendLine(const QString &key, const QString &text);
    bool StopRequested() const { return stopRequested.load(std::memory_order_relaxed); }

    QHash<QString, QString> verseTexts;
    // Each sura's aya numbers the file has, in order: what the queries walk,
    // so that a sura's count (its last aya's number, as the file gives it)
    // costs nothing when it is far past its verses.
    QHash<int, QList<int>> suraAyas;
    QHash<QString, QString> ayaCounts;
    // Handed over whole at the end of a load, under ayaCountsLock.
    QHash<QString, QString> originalTexts;
    // The verse texts as the last load left them, shared with LastLoad()'s copies.
    QHash<QString, QString> loadedVerseTexts;
    // What the last load read of the divisions; worker thread only.
    Divisions divisions;
    QString resultText;
    QString keyBuffer;
    // The translations a keyword search is also looked for in; worker thread only.
    QList<Translation> searchedTranslations;

    // Guards ayaCounts, which the GUI thread reads during a load, loadReport
    // and the hand-over of originalTexts.
    mutable std::mutex ayaCountsLock;
    LoadReport loadReport;
    std::atomic_bool stopRequested{false};
    std::atomic_bool runEnded{false};
};

#endif // TAVRELXMLPASER_H
