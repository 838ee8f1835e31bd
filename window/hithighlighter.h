#ifndef HITHIGHLIGHTER_H
#define HITHIGHLIGHTER_H

#include "worker/arabickeyword.h"
#include "worker/translation.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

// Marks the words of a search in the result view, in verse texts only (Arabic
// words in the lines of the original, any other in the translation), as
// extra formats of the text's layout: the document's text stays the answer.
// Attached to a shown text, it marks it in one pass a moment later; attached
// already, it marks blocks as they arrive. It is attached to the document
// only while there is something to mark: attached, it costs every answer a
// pass over its blocks. Keeps where it marked, for stepping from hit to hit.
// GUI thread; owned by the window.
class HitHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    // The block state of a line that holds a verse's original.
    static constexpr int OriginalLine = 1;
    // A sura's heading or basmala: no verse, never marked.
    static constexpr int HeadingLine = 2;
    // The basmala's original: a heading in the original's font.
    static constexpr int HeadingOriginalLine = 3;
    // A line of the shown translation N: TranslationLine + N.
    static constexpr int TranslationLine = 16;

    // A marked hit: where it starts in the document, and its length.
    struct Mark
    {
        int position = 0;
        int length = 0;
    };

    HitHighlighter(QTextDocument *target, QObject *parent);
    // At night the marks darken, so that the hit F3 chose (the view's
    // selection, bright yellow then) stands out most; taken at the next marking.
    void setNight(bool night);

    // The document the view shows from now on, while nothing is marked.
    void setTarget(QTextDocument *document) { target = document; }
    // The view's text is about to be replaced: no answer is shown any more.
    void clearAnswers();
    // An answer is shown, or about to be, from this block on; no words mark
    // nothing in it.
    void addAnswer(int firstBlock, const QStringList &words);
    // The translations shown, whose lines are marked where they hold a word.
    void setTranslations(const QList<Translation> &shown) { translations = shown; }
    // Every mark in the document, in document order.
    QList<Mark> marks() const;

protected:
    void highlightBlock(const QString &text) override;

private:
    struct Answer
    {
        int firstBlock;
        QStringList words;
        QList<ArabicKeyword> originals; // searched in the original, not in the translation
        QStringList folded; // as the other translations are searched
    };
    const Answer *answerAt(int blockNumber) const;
    void markTranslation(const QString &text, const QString &word);
    void markOtherTranslation(const QString &text, const Answer &answer, const Translation &shown);
    void addMark(int start, int length);

    QPointer<QTextDocument> target;
    QList<Translation> translations;
    QList<Answer> answers;
    QTextCharFormat mark;
    // Block number to the marks in it, as (start, length) within the block.
    QMap<int, QList<Mark>> blockMarks;
};

#endif // HITHIGHLIGHTER_H
