#ifndef HITHIGHLIGHTER_H
#define HITHIGHLIGHTER_H

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

// Marks the keyword of a search in the result view, in verse texts only, as
// extra formats of the text's layout: the document's text stays the answer.
// It works on each block as the text arrives, inside the same change, so the
// view still lays out a large answer in idle steps. GUI thread; owned by the
// window.
class HitHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit HitHighlighter(QTextDocument *document);

    // For the text set or inserted from now on; what is shown keeps its marks.
    void setKeyword(const QString &keyword);

protected:
    void highlightBlock(const QString &text) override;

private:
    QString keyword;
    QTextCharFormat mark;
};

#endif // HITHIGHLIGHTER_H
