#ifndef ARABICRUNS_H
#define ARABICRUNS_H

#include <QList>
#include <QSyntaxHighlighter>
#include <QTextLayout>

// Arabic in a text of another script (a keyword, a sura's name) in the
// original's families: a widget's own font would draw it in whatever font
// the system falls back to, and the original's cannot come first in a
// widget's font without giving every line its tall metrics. On a document it
// formats each block; formats() serves a painted line. GUI thread; owned by
// the document's widget.
class ArabicRuns : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit ArabicRuns(QTextDocument *document);

    // The runs of Arabic letters and marks in text, each in the original's families.
    static QList<QTextLayout::FormatRange> formats(const QString &text);

protected:
    void highlightBlock(const QString &text) override;
};

#endif // ARABICRUNS_H
