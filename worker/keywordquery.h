#ifndef KEYWORDQUERY_H
#define KEYWORDQUERY_H

#include "worker/arabickeyword.h"
#include "worker/divisionreference.h"
#include "worker/resultlines.h"
#include "worker/versereference.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the keyword box asks for. A verse reference is looked up. Anything
// else is the words a verse must hold, all of them in any order: blanks
// (ASCII or ideographic) part words, double quotes ("…" or “…”) hold a phrase
// together, blanks included. Text that parts into no word is one keyword,
// as typed; nothing but blanks finds every verse, as an empty box does. Words
// with an Arabic character are searched in the original.
// Used on one thread at a time: its Arabic words keep buffers.
class KeywordQuery
{
public:
    explicit KeywordQuery(const QString &typed = QString());

    const QString &typed() const { return typedText; }
    bool isReference() const { return verseReference.has_value(); }
    const VerseReference &reference() const { return *verseReference; }
    // A juz or a page: read, not searched.
    bool isDivision() const { return divisionReference.has_value(); }
    const DivisionReference &division() const { return *divisionReference; }
    const QStringList &words() const { return wordList; }
    // Nothing typed but blanks, or nothing at all: every verse.
    bool isEmpty() const;
    bool inOriginal() const { return !originalWords.isEmpty(); }
    // What the status line quotes: the typed text without the blanks around it.
    QString shown() const { return typedText.trimmed(); }

    static bool inOriginal(const QStringList &words);
    // Each word as searched in the original; none when the words are not Arabic.
    static QList<ArabicKeyword> originalKeywords(const QStringList &words);

    // A verse holds every word: in its original when the words are Arabic.
    bool matches(QStringView translation, QStringView original) const;
    // A translation's text, folded (FoldedText), holds every word; never for
    // Arabic words, which are looked for in the original.
    bool matchesFolded(QStringView folded) const;
    // The words as a translation is searched for them.
    const QStringList &foldedWords() const { return foldedWordList; }

    // The words in simplified characters, for a search that found nothing as
    // typed. A query OpenCC leaves as it is gives an equal query.
    KeywordQuery simplified() const;
    bool sameWords(const KeywordQuery &other) const { return wordList == other.wordList; }
    // Every word's hits in the verses of an answer, added up.
    qsizetype hitCount(const QString &answer, const QList<ResultLines::Verse> &verses,
                       const QHash<QString, QString> &originals) const;

private:
    void setWords(const QStringList &words);

    QString typedText;
    std::optional<VerseReference> verseReference;
    std::optional<DivisionReference> divisionReference;
    QStringList wordList;
    QStringList foldedWordList;
    QList<ArabicKeyword> originalWords;
};

#endif // KEYWORDQUERY_H
