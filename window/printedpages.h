#ifndef PRINTEDPAGES_H
#define PRINTEDPAGES_H

#include <QCoreApplication>
#include <QFont>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

QT_BEGIN_NAMESPACE
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QTextBlock;
class QTextDocument;
QT_END_NAMESPACE

// The result view's lines as printed pages: at a print size of their own (the
// original a third larger), what is printed at the head of every page and
// "第 3 页，共 20 页" at its foot, a verse never parted from its original or
// its sura's heading; the verses of prostration marked as on screen. Reads
// the view's document, never changes it. GUI thread.
class PrintedPages
{
    Q_DECLARE_TR_FUNCTIONS(PrintedPages)

public:
    // isProstration: whether a verse key is one of a verse of prostration,
    // printed in its colour with the sign after it, as the view shows it.
    // A translation's lines: its label, and its language for their font.
    struct TranslationLines
    {
        QString label;
        QString language;
    };
    PrintedPages(const QTextDocument *viewDocument, const QFont &viewFont, int pointSize,
                 const std::function<bool(const QString &)> &isProstration = {},
                 const QList<TranslationLines> &translations = {});

    // Lines of the view in one printed part, and the verse that ends it: the
    // toolkit lays out a long document in time that grows far faster than
    // its length (minutes for the whole scripture with its original and two
    // translations).
    static constexpr int PartLines = 2000;

    void print(QPagedPaintDevice *printer, const QString &title, int partLines = PartLines) const;
    // The view's lines written anew for the printer, laid out at its
    // resolution and the paper's width: the original's in its font, a third
    // larger than the print size; the headings bold. In parts of partLines
    // and the rest of the verse, each beginning where a verse with its
    // heading does; not yet cut into pages.
    std::vector<std::unique_ptr<QTextDocument>> documents(QPagedPaintDevice *printer,
                                                          int partLines = PartLines) const;

private:
    // Whether a line of the view begins a verse with its heading and
    // original, which a page or a part never parts.
    static bool startsGroup(const QTextBlock &shown);
    static void spaceLines(QTextDocument *part, const QPaintDevice *printer);
    static void drawLines(QPainter *painter, QTextDocument *document, qreal from, qreal to);
    QList<qreal> pageStarts(const std::vector<std::unique_ptr<QTextDocument>> &parts,
                            qreal pageHeight) const;

    const QTextDocument *viewDocument;
    QFont viewFont;
    int pointSize;
    std::function<bool(const QString &)> isProstration;
    QList<TranslationLines> translations;
};

#endif // PRINTEDPAGES_H
