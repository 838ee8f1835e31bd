#include "window/readerstatusbar.h"

#include "window/notificationaccessible.h"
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
    forumLabel = new QLabel(bar);
    forumLabel->setObjectName(QStringLiteral("forumLabel"));
    forumLabel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    forumLabel->setTextFormat(Qt::RichText);
    forumLabel->setOpenExternalLinks(true);
    forumLabel->setAccessibleName(tr("更多介绍请访问Korvessa"));

    creditLabel = new QLabel(bar);
    creditLabel->setObjectName(QStringLiteral("creditLabel"));
    creditLabel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    creditLabel->setText(tr("译者 %1       ").arg(Credits::translator().toHtmlEscaped()));
    creditLabel->setTextFormat(Qt::RichText);
    creditLabel->setAccessibleName(tr("译者 %1").arg(Credits::translator()));

    // A normal status-bar widget, not a temporary message: a menu's status tip
    // hides it only while the tip shows, where a message would be wiped.
    // One line, cut short with "…" when it does not fit.
    NotificationAccessible::installFactory();
    reportLabel = new StatusLabel(bar);
    reportLabel->setObjectName(QStringLiteral("reportLabel"));
    reportLabel->setAccessibleDescription(tr("查询结果"));

    // Where the reader is: beside the report, which it never cuts.
    placeLabel = new QLabel(bar);
    placeLabel->setObjectName(QStringLiteral("placeLabel"));
    placeLabel->setAccessibleDescription(tr("显示在最上面的一节"));
    placeLabel->hide();
    setNight(false);

    bar->addWidget(reportLabel, 1);
    bar->addPermanentWidget(placeLabel, 0);
    bar->addPermanentWidget(creditLabel, 0);
    bar->addPermanentWidget(forumLabel, 0);
}

void ReaderStatusBar::setNight(bool night)
{
    // The bar's turquoise dark at night, each label's colour a light shade of its own.
    bar->setStyleSheet(QLatin1String(night ? "QStatusBar{background-color:rgb(20, 58, 62);}"
                                           : "QStatusBar{background-color:rgb(142, 229, 238);}"));
    forumLabel->setStyleSheet(QLatin1String(night ? "QLabel{ color: rgb(232, 196, 110); border:0px;}"
                                                  : "QLabel{ color: rgb(139, 101, 8); border:0px;}"));
    creditLabel->setStyleSheet(QLatin1String(night ? "QLabel{ color: rgb(150, 226, 150); border:0px;}"
                                                   : "QLabel{ color: green; border:0px;}"));
    reportLabel->setStyleSheet(QLatin1String(night ? "QLabel{ color: rgb(224, 236, 238); border:0px;}"
                                                   : "QLabel{ border:0px;}"));
    placeLabel->setStyleSheet(QLatin1String(night ? "QLabel{ color: rgb(150, 226, 150); border:0px;}"
                                                  : "QLabel{ color: rgb(0, 100, 0); border:0px;}"));
    // A link is drawn in the application's link colour, not the label's: at
    // night a light blue of its own.
    const QString link
            = tr("<a href = \"%1\">更多介绍请访问Korvessa</a>").arg(forumUrl().toHtmlEscaped());
    forumLabel->setText(night ? QString(link).replace(
                                        QLatin1String("<a "),
                                        QLatin1String("<a style=\"color: rgb(150, 200, 255)\" "))
                              : link);
}

void ReaderStatusBar::showReport(const QString &text, const QString &toolTip)
{
    // Its name is what a screen reader says of the answer, changed once per
    // answer: not when the line is cleared for the next query. Named first,
    // the label's text changes without a word of its own.
    if (!text.isEmpty())
        reportLabel->setAccessibleName(text);
    reportLabel->setText(text);
    reportLabel->setToolTip(toolTip.isEmpty() ? text : toolTip);
    if (!text.isEmpty())
        NotificationAccessible::announce(reportLabel);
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
