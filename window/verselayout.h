#ifndef VERSELAYOUT_H
#define VERSELAYOUT_H

#include <QPlainTextDocumentLayout>

QT_BEGIN_NAMESPACE
class QFont;
class QPaintDevice;
class QTextBlock;
QT_END_NAMESPACE

// The result view's layout, read by verses: the lines under a verse (its
// original, its translations) follow it as closely as the lines of one
// paragraph, and the next verse keeps clearly more room above it. Measured
// on the ink: no glyph of one line reaches into another's, whatever the
// fonts and their size, and no line's ink rises out of its own block (the
// top of the view would cut it). A text of verses alone keeps the plain
// layout. The print spaces its lines by the same measure. GUI thread.
class VerseLayout : public QPlainTextDocumentLayout
{
    Q_OBJECT

public:
    explicit VerseLayout(QTextDocument *document);

    QRectF blockBoundingRect(const QTextBlock &block) const override;

    // The room between the ink of two lines: under one verse, and before the
    // next verse, for the view's font.
    struct Gaps
    {
        qreal withinVerse = 0;
        qreal beforeVerse = 0;
    };
    static Gaps gaps(const QFont &font, const QPaintDevice *device = nullptr);

    // How far block's lines, laid out, are to rise (less than 0: how much
    // room to add above them) for the ink of its first line to keep its gap
    // to the ink of the block before; 0 where the plain layout stays.
    static qreal rise(const QTextBlock &block, const Gaps &gaps);

signals:
    // Lines were moved since the view last counted its scroll range, which
    // it has counted again now.
    void linesMoved();

private:
    void settle(const QTextBlock &above, const QTextBlock &below, const Gaps &gaps) const;
    void riseTo(const QTextBlock &block, qreal by) const;
    void linesChanged() const;

    mutable bool recountAsked = false;
};

#endif // VERSELAYOUT_H
