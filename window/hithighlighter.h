#ifndef HITHIGHLIGHTER_H
#define HITHIGHLIGHTER_H

#include "worker/arabickeyword.h"

#include <QList>
#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

// Marks the keyword of a search in the result view, in verse texts only (an
// Arabic keyword in the lines of the original, any other in the translation),
// as extra formats of the text's layout: the document's text stays the
// answer. Attached to a shown text, it marks it in one pass a moment later;
// attached already, it marks blocks as they arrive. It is attached to the
// document only while there is something to mark: attached, it costs every
// answer a pass over its blocks. GUI thread; owned by the window.
class HitHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    // The block state of a line that holds a verse's original.
    static constexpr int OriginalLine = 1;

    HitHighlighter(QTextDocument *target, QObject *parent);

    // The view's text is about to be replaced: no answer is shown any more.
    void clearAnswers();
    // An answer is shown, or about to be, from this block on; an empty
    // keyword marks nothing in it.
    void addAnswer(int firstBlock, const QString &keyword);

protected:
    void highlightBlock(const QString &text) override;

private:
    struct Answer
    {
        int firstBlock;
        QString keyword;
        ArabicKeyword original; // searched in the original, not in the translation
        bool inOriginal;
    };
    const Answer *answerAt(int blockNumber) const;
    void markTranslation(const QString &text, const QString &keyword);

    QPointer<QTextDocument> target;
    QList<Answer> answers;
    QTextCharFormat mark;
};

#endif // HITHIGHLIGHTER_H
