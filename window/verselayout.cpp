#include "window/verselayout.h"

#include "window/viewlines.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace ViewLines;

namespace {

// Where a line's glyphs are drawn, in its layout's coordinates; none for a
// line without any.
std::optional<QRectF> inkOf(const QTextLayout *layout, const QTextLine &line)
{
    QRectF ink;
    // A glyph run's own rectangle is the line's box: the glyphs' are asked.
    const QList<QGlyphRun> runs = layout->glyphRuns(line.textStart(), line.textLength());
    for (const QGlyphRun &run : runs) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const QRawFont font = run.rawFont();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            const QRectF glyph = font.boundingRect(glyphs.at(i)).translated(positions.at(i));
            if (!glyph.isEmpty())
                ink = ink.isNull() ? glyph : ink.united(glyph);
        }
    }
    if (ink.isNull())
        return std::nullopt;
    return ink;
}

std::optional<qreal> emptyAboveLine(const QTextBlock &block)
{
    const QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return std::nullopt;
    const QTextLine line = layout->lineAt(0);
    const std::optional<QRectF> ink = inkOf(layout, line);
    if (!ink)
        return std::nullopt;
    return ink->top() - line.y();
}

std::optional<qreal> emptyBelowLine(const QTextBlock &block)
{
    const QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return std::nullopt;
    const QTextLine line = layout->lineAt(layout->lineCount() - 1);
    const std::optional<QRectF> ink = inkOf(layout, line);
    if (!ink)
        return std::nullopt;
    return line.y() + line.height() - ink->bottom();
}

// A verse's own line or a heading: what a group of lines begins with.
bool beginsLines(const QTextBlock &block)
{
    return isVerseLine(block) || block.userState() == ViewLines::HeadingLine;
}

// Room added under a block, before the next: the view scrolls to a block's
// top, so lines moved down within their block would leave their last out of
// its range.
class RoomBelow : public QTextBlockUserData
{
public:
    qreal room = 0;
};

qreal roomBelow(const QTextBlock &block)
{
    const auto *data = static_cast<const RoomBelow *>(block.userData());
    return data ? data->room : 0;
}

// How far a block's lines have risen.
qreal risen(const QTextLayout *layout)
{
    return layout->lineCount() > 0 ? -layout->lineAt(0).y() : 0;
}

// Lines risen by the plain layout's next run only: it puts the first line at
// 0, and a block this layout has seen keeps it elsewhere, if only by the
// least step a line's place can take (1/64 px).
constexpr qreal Seen = 1.0 / 64;

} // namespace

VerseLayout::VerseLayout(QTextDocument *document)
    : QPlainTextDocumentLayout(document)
{ }

QRectF VerseLayout::blockBoundingRect(const QTextBlock &block) const
{
    QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
    QTextLayout *layout = block.layout();
    if (!block.isVisible() || !layout || layout->lineCount() == 0)
        return rect;
    if (layout->lineAt(0).y() == 0) {
        const Gaps between = gaps(document()->defaultFont());
        const QTextBlock previous = block.previous();
        if (previous.isValid()) {
            ensureBlockLayout(previous);
            settle(previous, block, between);
        } else {
            riseTo(block, 0);
        }
        // The room under this one, if the next has been laid out by now.
        const QTextBlock next = block.next();
        if (next.isValid() && next.layout() && next.layout()->lineCount() > 0
            && next.layout()->lineAt(0).y() != 0)
            settle(block, next, between);
        rect = QPlainTextDocumentLayout::blockBoundingRect(block);
    }
    rect.setHeight(rect.height() + roomBelow(block));
    return rect;
}

// The lines of below risen, or room left under above, for the ink between
// them to keep its gap.
void VerseLayout::settle(const QTextBlock &above, const QTextBlock &below, const Gaps &gaps) const
{
    const qreal by = rise(below, gaps);
    QTextBlock room = above;
    const qreal oldRoom = roomBelow(above);
    const qreal newRoom = by < 0 ? -by : 0;
    if (newRoom != oldRoom) {
        auto *data = static_cast<RoomBelow *>(room.userData());
        if (!data) {
            data = new RoomBelow;
            room.setUserData(data);
        }
        data->room = newRoom;
        linesChanged();
    }
    riseTo(below, std::max<qreal>(by, 0));
}

void VerseLayout::riseTo(const QTextBlock &block, qreal by) const
{
    QTextLayout *layout = block.layout();
    if (std::abs(by) < Seen)
        by = Seen;
    const qreal move = by - risen(layout);
    if (move == 0)
        return;
    for (int i = 0; i < layout->lineCount(); ++i) {
        QTextLine line = layout->lineAt(i);
        line.setPosition(QPointF(line.x(), line.y() - move));
    }
    linesChanged();
}

// The view counts its scroll range from the heights of the blocks at the
// end, when their lines change in number, and may have drawn the blocks
// above with the room they had: told again, once things settle.
void VerseLayout::linesChanged() const
{
    if (recountAsked)
        return;
    recountAsked = true;
    QMetaObject::invokeMethod(
            const_cast<VerseLayout *>(this),
            [this] {
                recountAsked = false;
                auto *self = const_cast<VerseLayout *>(this);
                emit self->documentSizeChanged(documentSize());
                emit self->update();
                emit self->linesMoved();
            },
            Qt::QueuedConnection);
}

VerseLayout::Gaps VerseLayout::gaps(const QFont &font, const QPaintDevice *device)
{
    // As between two lines of one paragraph of Chinese, and twice that and
    // more before a verse.
    const QFontMetricsF metrics(font, device);
    const qreal ink = metrics.tightBoundingRect(QStringLiteral("国")).height();
    Gaps gaps;
    gaps.withinVerse = std::max(2.0, metrics.lineSpacing() - ink);
    gaps.beforeVerse = gaps.withinVerse + metrics.height() * 0.9;
    return gaps;
}

qreal VerseLayout::rise(const QTextBlock &block, const Gaps &gaps)
{
    const QTextBlock previous = block.previous();
    if (!previous.isValid() || (beginsLines(block) && beginsLines(previous)))
        return 0;
    const std::optional<qreal> above = emptyAboveLine(block);
    const std::optional<qreal> below = emptyBelowLine(previous);
    if (!above || !below)
        return 0;
    const qreal gap = beginsLines(block) ? gaps.beforeVerse : gaps.withinVerse;
    // Never so far that the ink leaves the block: the view's top would cut it.
    return std::min(*above + *below - gap, *above);
}
