#include "window/readerstatusbar.h"

#include "window/statuslabel.h"
#include "worker/credits.h"

#include <QLabel>
#include <QStatusBar>
#include <QUrl>

namespace {

QString forumUrl()
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setAuthority(QStringLiteral(KETROVA_FORUM_HOST));
    url.setPath(QStringLiteral("/forum.php"));
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

ReaderStatusBar::ReaderStatusBar(QStatusBar *bar, QObject *parent)
    : QObject(parent)
    , bar(bar)
{
    bar->setStyleSheet(QStringLiteral("QStatusBar{background-color:rgb(142, 229, 238);}"));

    auto *forumLabel = new QLabel(bar);
    forumLabel->setObjectName(QStringLiteral("forumLabel"));
    forumLabel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    forumLabel->setText(
            tr("<a href = \"%1\">更多介绍请访问Korvessa</a>").arg(forumUrl().toHtmlEscaped()));
    forumLabel->setTextFormat(Qt::RichText);
    forumLabel->setOpenExternalLinks(true);
    forumLabel->setStyleSheet(QStringLiteral("QLabel{ color: rgb(139, 101, 8); border:0px;}"));

    auto *creditLabel = new QLabel(bar);
    creditLabel->setObjectName(QStringLiteral("creditLabel"));
    creditLabel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    creditLabel->setText(tr("译者 %1       ").arg(Credits::translator().toHtmlEscaped()));
    creditLabel->setTextFormat(Qt::RichText);
    creditLabel->setStyleSheet(QStringLiteral("QLabel{ color: green; border:0px;}"));

    // A normal status-bar widget, not a temporary message: a menu's status tip
    // hides it only while the tip shows, where a message would be wiped.
    // One line, cut short with "…" when it does not fit.
    reportLabel = new StatusLabel(bar);
    reportLabel->setObjectName(QStringLiteral("reportLabel"));
    reportLabel->setStyleSheet(QStringLiteral("QLabel{ border:0px;}"));

    // Where the reader is: beside the report, which it never cuts.
    placeLabel = new QLabel(bar);
    placeLabel->setObjectName(QStringLiteral("placeLabel"));
    placeLabel->setStyleSheet(QStringLiteral("QLabel{ color: rgb(0, 100, 0); border:0px;}"));
    placeLabel->hide();

    bar->addWidget(reportLabel, 1);
    bar->addPermanentWidget(placeLabel, 0);
    bar->addPermanentWidget(creditLabel, 0);
    bar->addPermanentWidget(forumLabel, 0);
}

void ReaderStatusBar::showReport(const QString &text, const QString &toolTip)
{
    reportLabel->setText(text);
    reportLabel->setToolTip(toolTip.isEmpty() ? text : toolTip);
}

void ReaderStatusBar::showPlace(const QString &place)
{
    if (place == placeLabel->text())
        return;
    placeLabel->setText(place);
    placeLabel->setVisible(!place.isEmpty());
}

void ReaderStatusBar::showProblem(const QString &problem)
{
    bar->showMessage(problem, 10000);
}
