#ifndef HITHIGHLIGHTER_H
#define HITHIGHLIGHTER_H

#include "window/hitmarks.h"
#include "worker/translation.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

// Marks the words of a search in the result view (as HitMarks finds them),
// as extra formats of the text's layout: the document's text stays the
// answer. Attached to a shown text, it marks it in one pass a moment later;
// attached already, it marks blocks as they arrive. It is attached to the
// document only while there is something to mark: attached, it costs every
// answer a pass over its blocks. A text written away comes with its marks
// laid, and is taken as it is. Keeps where it marked, for stepping from hit
// to hit. GUI thread; owned by the window.
class HitHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    using Mark = HitMarks::Mark;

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
    // An answer of the target's text that came with its marks laid (as the
    // translations shown now mark it): kept, not marked again.
    void takeAnswer(int firstBlock, const QStringList &words, const HitMarks::BlockMarks &laid);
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
        HitMarks words;
    };
    const Answer *answerAt(int blockNumber) const;

    QPointer<QTextDocument> target;
    QList<Translation> translations;
    QList<Answer> answers;
    QTextCharFormat mark;
    HitMarks::BlockMarks blockMarks;
};

#endif // HITHIGHLIGHTER_H
