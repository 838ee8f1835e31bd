#ifndef HITHIGHLIGHTER_H
#define HITHIGHLIGHTER_H

#include <QList>
#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

// Marks the keyword of a search in the result view, in verse texts only, as
// extra formats of the text's layout: the document's text stays the answer.
// It marks each block as the text arrives, inside the same change, so the
// view still lays out a large answer in idle steps. It is attached to the
// document only while there is something to mark: attached, it costs every
// answer a pass over its blocks. GUI thread; owned by the window.
class HitHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    HitHighlighter(QTextDocument *target, QObject *parent);

    // The view's text is about to be replaced: no answer is shown any more.
    void clearAnswers();
    // An answer is about to be shown from this block on; an empty keyword
    // marks nothing in it.
    void addAnswer(int firstBlock, const QString &keyword);

protected:
    void highlightBlock(const QString &text) override;

private:
    struct Answer
    {
        int firstBlock;
        QString keyword;
    };
    QString keywordAt(int blockNumber) const;

    QPointer<QTextDocument> target;
    QList<Answer> answers;
    QTextCharFormat mark;
};

#endif // HITHIGHLIGHTER_H
