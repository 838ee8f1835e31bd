#ifndef LINEFORMATTER_H
#define LINEFORMATTER_H

#include "worker/translation.h"

#include <QList>
#include <QObject>
#include <QTextBlock>
#include <QTimer>

class MyMdi;
QT_BEGIN_NAMESPACE
class QTextCursor;
QT_END_NAMESPACE

// Gives the lines of the view that have fonts of their own their formats:
// the original's, each translation's (its label in its colour and, when
// asked, where a Chinese one differs from the verse marked in both lines).
// The lines in view at once, the rest a batch a turn, so that no answer or
// font step holds up the window. GUI thread; owned by the presenter.
class LineFormatter : public QObject
{
    Q_OBJECT

public:
    struct Style
    {
        int pointSize = 15;
        bool night = false;
        bool differences = false;
        QList<Translation> translations; // as their lines show them
    };

    LineFormatter(MyMdi *view, QObject *parent);

    void setStyle(const Style &style) { this->style = style; }
    // The view's text is about to be replaced: nothing more to format.
    void stop();
    // The lines from block on.
    void formatSoon(QTextBlock block);
    // Every line again (a font step): those in view first.
    void formatAgain();

private:
    // Up to count lines from block on (-1: to the end); returns the block
    // after the last one done.
    QTextBlock format(QTextBlock block, int count);
    void formatNext();
    void markDifferences(QTextCursor &cursor, const QTextBlock &block, const QString &label);

    MyMdi *view = nullptr;
    Style style;
    QTimer timer;
    int next = -1; // block number; -1 when all are done
};

#endif // LINEFORMATTER_H
