#ifndef ANSWER_H
#define ANSWER_H

#include "worker/keywordquery.h"
#include "worker/requestqueue.h"
#include "worker/resultlines.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// One answer of the worker, read once: its text parsed into verses, with the
// request it answers, the query that found it and what the status line, the
// chart and the marks read of it. A plain value; any thread, one at a time.
class Answer
{
public:
    // The answer to no request: no text, no verses.
    Answer();
    // originals: the Arabic by verse key, for a search in the original.
    Answer(const QueryRequest &request, const QString &text,
           const QHash<QString, QString> &originals);

    const QueryRequest &request() const { return asked; }
    const QString &text() const { return answerText; }
    bool isEmpty() const { return answerText.isEmpty(); }
    const QList<ResultLines::Verse> &verses() const { return lines; }
    QString key(const ResultLines::Verse &verse) const
    {
        return ResultLines::key(answerText, verse);
    }

    // A keyword search by words: what the chart and the marks are for; not an
    // empty one, which shows every verse.
    bool isWordSearch() const;
    // A verse reference typed as a keyword.
    bool isReference() const;
    // A juz or a page typed as a keyword.
    bool isDivision() const;
    // Whole suras, or the divisions they fall in, read in order: the whole
    // scripture, a sura, a juz, a page; not a search, not a part of a sura.
    bool showsWholeSuras() const;
    // Every verse: the load, "全部" in the sura list, an empty keyword.
    bool showsEverything() const;
    // What the keyword box held; the query the verses were found by, which is
    // its simplified form when nothing matched as typed.
    const KeywordQuery &typed() const { return typedQuery; }
    const KeywordQuery &served() const { return servedQuery; }
    // The words to mark: those the verses were found by; none for a look-up.
    QStringList markedWords() const;
    // Every marked word's hits in the verses, added up.
    qsizetype hitCount() const { return hits; }
    // How many of the verses each sura holds: 114 entries, sura 1 first.
    QList<int> versesPerSura() const;

    // The same answer with each verse's text as texts has it by key (in
    // traditional characters), what was found and counted kept.
    Answer shownAs(const QHash<QString, QString> &texts) const;
    // The same answer narrowed to one sura's verses, in their order.
    Answer withinSura(int sura) const;
    // The text with each verse's original on the line after it; adds to
    // originalLines the number of every line that holds an original.
    QString withOriginals(QList<int> *originalLines) const;
    // As read: with the originals or not, with the suras' heading lines where
    // headings are given and the answer shows whole suras (as ResultLines::compose).
    // With translations, a line of each after every verse (and its original).
    QString forReading(bool withOriginal, const SuraHeadings *headings, QList<int> *originalLines,
                       QList<int> *headingLines, const QList<Translation> &translations = {},
                       QList<QList<int>> *translationLines = nullptr) const;

    // Where a search's verses hold its words: in the main translation and in
    // each translation searched (the request's), in that order.
    struct TextCount
    {
        QString label;
        int verses = 0;
        qsizetype hits = 0;
    };
    QList<TextCount> countsByText() const { return textCounts; }

private:
    void count();

    QueryRequest asked{-1, QString()};
    QString answerText;
    QList<ResultLines::Verse> lines;
    QHash<QString, QString> originals;
    KeywordQuery typedQuery;
    KeywordQuery servedQuery;
    qsizetype hits = 0;
    QList<TextCount> textCounts;
};

#endif // ANSWER_H
