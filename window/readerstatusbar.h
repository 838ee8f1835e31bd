#ifndef READERSTATUSBAR_H
#define READERSTATUSBAR_H

#include <QObject>

QT_BEGIN_NAMESPACE
class QLabel;
class QStatusBar;
QT_END_NAMESPACE

class StatusLabel;

// The window's status bar: on the left the report line (what the load found,
// what an answer holds, kept until the next query), on the right the
// translator's credit and the forum link, in their fixed colours. GUI thread;
// owned by the window.
class ReaderStatusBar : public QObject
{
    Q_OBJECT

public:
    ReaderStatusBar(QStatusBar *bar, QObject *parent);

    // The report line; its tool tip holds the whole text, or toolTip.
    void showReport(const QString &text, const QString &toolTip = QString());
    // A passing problem (a setting not written), shown for a while over the report.
    void showProblem(const QString &problem);
    // Where the verse at the top of the view is; empty hides it.
    void showPlace(const QString &place);
    // The design's colours, or their night shades.
    void setNight(bool night);

private:
    QStatusBar *bar = nullptr;
    StatusLabel *reportLabel = nullptr;
    QLabel *placeLabel = nullptr;
    QLabel *creditLabel = nullptr;
    QLabel *forumLabel = nullptr;
};

#endif // READERSTATUSBAR_H
