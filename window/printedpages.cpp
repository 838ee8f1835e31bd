#include "window/printedpages.h"

#include "window/printedpdf.h"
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

void PrintedPages::print(QPagedPaintDevice *printer, const QString &title) const
{
    const std::unique_ptr<QTextDocument> document = this->document(printer);
    QFont font = viewFont;
    font.setPointSize(pointSize);
    const QTextCharFormat original = originalFormat(pointSize);

    QPainter painter(printer);
    const QRect paper = printer->pageLayout().paintRectPixels(printer->logicalDpiX());
    QFont small = font;
    small.setPointSize(9);
    const int band = QFontMetrics(small, printer).height() * 2;
    const qreal bodyHeight = paper.height() - 2 * band;
    // One long page as wide as the paper, cut where a verse begins.
    document->setTextWidth(paper.width());
    const QList<qreal> starts = pageStarts(document.get(), bodyHeight);
    const qreal end = document->size().height();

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
        painter.save();
        painter.translate(0, band - top);
        QAbstractTextDocumentLayout::PaintContext context;
        // The lines of this page alone: a line of the page before only
        // touches its top, and the PDF would hold its text, clipped or not.
        context.clip = QRectF(0, top + 1, paper.width(), bottom - top - 2);
        context.palette.setColor(QPalette::Text, Qt::black);
        painter.setClipRect(QRectF(0, top, paper.width(), bottom - top));
        document->documentLayout()->draw(&painter, context);
        painter.restore();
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
    if (!PrintedPdf::mendText(pdf->outputFileName(),
                              title + footers.join(QString()) + document->toPlainText(), fonts,
                              &problem))
        qWarning("The PDF's text could not be mended: %s", qPrintable(problem));
}

std::unique_ptr<QTextDocument> PrintedPages::document(QPagedPaintDevice *printer) const
{
    auto document = std::make_unique<QTextDocument>();
    document->documentLayout()->setPaintDevice(printer);
    QFont font = viewFont;
    font.setPointSize(pointSize);
    document->setDefaultFont(font);
    const QTextCharFormat original = originalFormat(pointSize);
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    // On paper the day's colours. The sign after a key is a character here,
    // in the original's font: the PDF's text holds it.
    const QTextCharFormat sajdaKey = sajdaFormat(false);
    QTextCharFormat sajdaSign = sajdaKey;
    sajdaSign.setFontFamilies(original.fontFamilies().toStringList());
    const QString sign{QChar(SajdaSign)};
    QTextCursor cursor(document.get());
    cursor.beginEditBlock();
    for (QTextBlock line = viewDocument->begin(); line.isValid(); line = line.next()) {
        if (line != viewDocument->begin())
            cursor.insertBlock(line.blockFormat(), QTextCharFormat());
        const QString text = line.text();
        if (holdsOriginal(line)) {
            // The sign in the original in its colour too.
            QTextCharFormat marked = original;
            marked.merge(sajdaKey);
            const QStringList parts = text.split(sign);
            for (qsizetype i = 0; i < parts.size(); ++i) {
                if (i > 0)
                    cursor.insertText(sign, marked);
                cursor.insertText(parts.at(i), original);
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
    cursor.endEditBlock();
    // The document's default alignment: the original's lines to the right.
    document->setDefaultTextOption(viewDocument->defaultTextOption());
    return document;
}

// Where each page begins, in the document's one long page: a page ends
// before the verse (with its heading and original) that would not fit on it,
// or within a verse taller than a page, between two of its lines.
QList<qreal> PrintedPages::pageStarts(QTextDocument *document, qreal pageHeight) const
{
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    const auto startsGroup = [](const QTextBlock &shown) {
        const QTextBlock before = shown.previous();
        const bool afterHeading = before.isValid() && isHeading(before);
        if (isHeading(shown))
            return !afterHeading;
        return isVerseLine(shown) && ResultLines::keyLength(shown.text()) > 0 && !afterHeading;
    };
    QList<qreal> starts{0};
    QTextBlock shown = viewDocument->begin();
    QTextBlock copy = document->begin();
    while (shown.isValid() && copy.isValid()) {
        const QTextBlock first = copy;
        QTextBlock last = copy;
        shown = shown.next();
        copy = copy.next();
        for (; shown.isValid() && copy.isValid() && !startsGroup(shown);
             shown = shown.next(), copy = copy.next())
            last = copy;
        const qreal top = layout->blockBoundingRect(first).top();
        const qreal bottom = layout->blockBoundingRect(last).bottom();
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
            const qreal blockTop = text->position().y();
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
    return starts;
}
