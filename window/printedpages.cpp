#include "window/printedpages.h"

#include "window/printedpdf.h"
#include "window/verselayout.h"
#include "window/viewlines.h"
#include "worker/resultlines.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>
#include <QTextCursor>
#include <QTextDocument>

using namespace ViewLines;

PrintedPages::PrintedPages(const QTextDocument *viewDocument, const QFont &viewFont, int pointSize,
                           const std::function<bool(const QString &)> &isProstration,
                           const QList<TranslationLines> &translations)
    : viewDocument(viewDocument)
    , viewFont(viewFont)
    , pointSize(pointSize)
    , isProstration(isProstration)
    , translations(translations)
{ }

void PrintedPages::print(QPagedPaintDevice *printer, const QString &title, int partLines) const
{
    const std::vector<std::unique_ptr<QTextDocument>> parts = documents(printer, partLines);
    QFont font = viewFont;
    font.setPointSize(pointSize);
    const QTextCharFormat original = originalFormat(pointSize);

    QPainter painter(printer);
    const QRect paper = printer->pageLayout().paintRectPixels(printer->logicalDpiX());
    QFont small = font;
    small.setPointSize(9);
    const int band = QFontMetrics(small, printer).height() * 2;
    const qreal bodyHeight = paper.height() - 2 * band;
    // One long page as wide as the paper, its parts one under another, cut
    // where a verse begins.
    const QList<qreal> starts = pageStarts(parts, bodyHeight);
    qreal end = 0;
    for (const auto &part : parts)
        end += part->size().height();

    QStringList footers;
    for (qsizetype page = 0; page < starts.size(); ++page)
        footers.append(tr("第 %1 页，共 %2 页").arg(page + 1).arg(starts.size()));
    for (qsizetype page = 0; page < starts.size(); ++page) {
        if (page > 0)
            printer->newPage();
        painter.setFont(small);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, paper.width(), band - band / 4), Qt::AlignLeft | Qt::AlignVCenter,
                         title);
        painter.drawText(QRect(0, paper.height() - band + band / 4, paper.width(), band - band / 4),
                         Qt::AlignHCenter | Qt::AlignVCenter,
                         footers.at(page));
        const qreal top = starts.at(page);
        const qreal bottom = page + 1 < starts.size() ? starts.at(page + 1) : end;
        qreal partTop = 0;
        for (const auto &part : parts) {
            const qreal partBottom = partTop + part->size().height();
            if (partTop < bottom && partBottom > top) {
                painter.save();
                painter.translate(0, band - top + partTop);
                painter.setClipRect(QRectF(0, top - partTop, paper.width(), bottom - top));
                drawLines(&painter, part.get(), top - partTop, bottom - partTop);
                painter.restore();
            }
            partTop = partBottom;
        }
    }
    painter.end();

    // A PDF's text as printed, not in the look-alikes the toolkit's engine
    // maps some glyphs to. The print is there already: one that cannot be
    // mended keeps the text it has.
    auto *pdf = dynamic_cast<QPrinter *>(printer);
    if (!pdf || pdf->outputFormat() != QPrinter::PdfFormat || pdf->outputFileName().isEmpty())
        return;
    QFont bold = font;
    bold.setBold(true);
    const QList<QRawFont> fonts{
            QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese),
            QRawFont::fromFont(bold, QFontDatabase::SimplifiedChinese),
            QRawFont::fromFont(small, QFontDatabase::SimplifiedChinese),
            QRawFont::fromFont(original.font(), QFontDatabase::Arabic)};
    QString problem;
    QString text = title + footers.join(QString());
    for (const auto &part : parts)
        text += part->toPlainText();
    if (!PrintedPdf::mendText(pdf->outputFileName(), text, fonts, &problem))
        qWarning("The PDF's text could not be mended: %s", qPrintable(problem));
}

std::vector<std::unique_ptr<QTextDocument>> PrintedPages::documents(QPagedPaintDevice *printer,
                                                                    int partLines) const
{
    QFont font = viewFont;
    font.setPointSize(pointSize);
    const qreal width = printer->pageLayout().paintRectPixels(printer->logicalDpiX()).width();
    const QTextCharFormat original = originalFormat(pointSize);
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    // On paper the day's colours. The sign after a key is a character here,
    // in the original's font: the PDF's text holds it.
    const QTextCharFormat sajdaKey = sajdaFormat(false);
    QTextCharFormat sajdaSign = sajdaKey;
    sajdaSign.setFontFamilies(original.fontFamilies().toStringList());
    const QString sign{QChar(SajdaSign)};

    std::vector<std::unique_ptr<QTextDocument>> parts;
    QTextCursor cursor;
    int lines = 0;
    const auto endPart = [&cursor, printer]() {
        if (cursor.isNull())
            return;
        cursor.endEditBlock(); // laid out here, as wide as the paper
        spaceLines(cursor.document(), printer);
    };
    for (QTextBlock line = viewDocument->begin(); line.isValid(); line = line.next()) {
        if (parts.empty() || (lines >= partLines && startsGroup(line))) {
            endPart();
            auto part = std::make_unique<QTextDocument>();
            part->documentLayout()->setPaintDevice(printer);
            part->setDefaultFont(font);
            // The original's lines to the right, as in the view.
            part->setDefaultTextOption(viewDocument->defaultTextOption());
            part->setTextWidth(width);
            cursor = QTextCursor(part.get());
            cursor.beginEditBlock();
            cursor.setBlockFormat(line.blockFormat());
            parts.push_back(std::move(part));
            lines = 0;
        } else {
            cursor.insertBlock(line.blockFormat(), QTextCharFormat());
        }
        cursor.block().setUserState(line.userState());
        ++lines;
        const QString text = line.text();
        if (holdsOriginal(line)) {
            // The sign in the original in its colour too.
            QTextCharFormat marked = original;
            marked.merge(sajdaKey);
            const QStringList pieces = text.split(sign);
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                if (i > 0)
                    cursor.insertText(sign, marked);
                cursor.insertText(pieces.at(i), original);
            }
            continue;
        }
        // A translation's line in its font at the print's size, its label in its colour.
        const int translation = translationOf(line);
        if (translation >= 0 && translation < translations.size()) {
            const TranslationLines &shown = translations.at(translation);
            const QTextCharFormat format = translationFormat(shown.language, pointSize);
            QTextCharFormat label = format;
            label.setForeground(translationLabelColour(false));
            const qsizetype labelLength = text.startsWith(shown.label) ? shown.label.size() : 0;
            cursor.insertText(text.left(labelLength), label);
            cursor.insertText(text.mid(labelLength), format);
            continue;
        }
        const qsizetype keyLength = isVerseLine(line) ? ResultLines::keyLength(text) : 0;
        if (keyLength > 0 && isProstration && isProstration(text.left(keyLength))) {
            cursor.insertText(text.left(keyLength), sajdaKey);
            cursor.insertText(sign, sajdaSign);
            cursor.insertText(text.mid(keyLength), QTextCharFormat());
            continue;
        }
        cursor.insertText(text, isHeading(line) ? heading : QTextCharFormat());
    }
    endPart();
    return parts;
}

// The lines of a document from its height from to its height to, none of
// those above or below: the PDF would hold their text, clipped or not.
void PrintedPages::drawLines(QPainter *painter, QTextDocument *document, qreal from, qreal to)
{
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    // The layout draws a block's line above the area asked for too: a block
    // the area cuts has its lines drawn here, the layout drawing from its end.
    const QTextBlock cut = document->findBlock(layout->hitTest(QPointF(0, from), Qt::FuzzyHit));
    const QRectF cutRect = layout->blockBoundingRect(cut);
    qreal layoutFrom = from;
    if (cut.isValid() && cutRect.top() < from && cutRect.bottom() > from) {
        const QTextLayout *text = cut.layout();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            const qreal lineTop = text->position().y() + line.y();
            const qreal lineBottom = lineTop + line.height();
            // Those that begin here, and one taller than a page wherever it shows.
            if (lineTop < to && lineBottom > from && (lineTop >= from || lineBottom > to))
                line.draw(painter, text->position());
        }
        layoutFrom = cutRect.bottom();
    }
    // A block that ends where the area begins is not drawn.
    context.clip = QRectF(0, layoutFrom + 1, document->textWidth(), to - layoutFrom - 2);
    if (context.clip.height() > 0)
        layout->draw(painter, context);
}

// Each verse's lines together and more room before the next verse, as the
// view lays them out: where the view moves a line, a margin. The layout
// takes the larger of two neighbours' margins, so both carry it; it counts a
// margin above 0 in points at 96 dots an inch, one below in the printer's dots.
void PrintedPages::spaceLines(QTextDocument *part, const QPaintDevice *printer)
{
    // Every line laid out, to be measured.
    part->documentLayout()->blockBoundingRect(part->lastBlock());
    const VerseLayout::Gaps gaps = VerseLayout::gaps(part->defaultFont(), printer);
    const qreal dotsPerPoint = printer->logicalDpiY() / qreal(96);
    QList<QPair<QTextBlock, qreal>> moves;
    for (QTextBlock block = part->begin(); block.isValid(); block = block.next()) {
        if (const qreal rise = VerseLayout::rise(block, gaps); rise != 0)
            moves.append({block, rise < 0 ? -rise / dotsPerPoint : -rise});
    }
    QTextCursor cursor(part);
    cursor.beginEditBlock();
    for (const auto &[block, margin] : std::as_const(moves)) {
        QTextBlockFormat below = block.previous().blockFormat();
        below.setBottomMargin(margin);
        cursor.setPosition(block.previous().position());
        cursor.setBlockFormat(below);
        QTextBlockFormat above = block.blockFormat();
        above.setTopMargin(margin);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(above);
    }
    cursor.endEditBlock();
}

bool PrintedPages::startsGroup(const QTextBlock &shown)
{
    const QTextBlock before = shown.previous();
    const bool afterHeading = before.isValid() && isHeading(before);
    if (isHeading(shown))
        return !afterHeading;
    return isVerseLine(shown) && ResultLines::keyLength(shown.text()) > 0 && !afterHeading;
}

// Where each page begins, in the document's one long page: a page ends
// before the verse (with its heading and original) that would not fit on it,
// or within a verse taller than a page, between two of its lines.
QList<qreal> PrintedPages::pageStarts(const std::vector<std::unique_ptr<QTextDocument>> &parts,
                                      qreal pageHeight) const
{
    QList<qreal> starts{0};
    QTextBlock shown = viewDocument->begin();
    qreal partTop = 0; // of the part in the long page
    for (const auto &part : parts) {
        QAbstractTextDocumentLayout *layout = part->documentLayout();
        QTextBlock copy = part->begin();
        while (shown.isValid() && copy.isValid()) {
            const QTextBlock first = copy;
            QTextBlock last = copy;
            shown = shown.next();
            copy = copy.next();
            for (; shown.isValid() && copy.isValid() && !startsGroup(shown);
                 shown = shown.next(), copy = copy.next())
                last = copy;
            const qreal top = partTop + layout->blockBoundingRect(first).top();
            const qreal bottom = partTop + layout->blockBoundingRect(last).bottom();
            if (bottom - starts.constLast() <= pageHeight)
                continue;
            // The group on a page of its own start; a group taller than a page in
            // pieces, each page ending before the first line it cannot hold whole
            // (a line cut across two pages was printed on neither).
            if (top > starts.constLast())
                starts.append(top);
            QList<QPair<qreal, qreal>> lines; // top and bottom of each line of the group
            for (QTextBlock block = first;; block = block.next()) {
                const QTextLayout *text = block.layout();
                const qreal blockTop = partTop + text->position().y();
                for (int i = 0; i < text->lineCount(); ++i) {
                    const QTextLine line = text->lineAt(i);
                    lines.append({blockTop + line.y(), blockTop + line.y() + line.height()});
                }
                if (block == last)
                    break;
            }
            while (bottom - starts.constLast() > pageHeight) {
                const qreal pageEnd = starts.constLast() + pageHeight;
                qreal cut = pageEnd;
                for (const auto &[lineTop, lineBottom] : std::as_const(lines)) {
                    if (lineBottom > pageEnd) {
                        // A line taller than a page alone is cut where the page ends.
                        if (lineTop > starts.constLast())
                            cut = lineTop;
                        break;
                    }
                }
                starts.append(cut);
            }
        }
        partTop += part->size().height();
    }
    return starts;
}
