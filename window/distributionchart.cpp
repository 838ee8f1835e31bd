#include "window/distributionchart.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int Suras = 114;
constexpr int Margin = 2;

} // namespace

DistributionChart::DistributionChart(QWidget *parent)
    : QWidget(parent)
    , suraCounts(Suras, 0)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void DistributionChart::setCounts(const QList<int> &counts)
{
    suraCounts = counts;
    suraCounts.resize(Suras, 0);
    chosen = 0;
    update();
}

void DistributionChart::setChosenSura(int sura)
{
    chosen = sura;
    update();
}

QSize DistributionChart::sizeHint() const
{
    return QSize(60, Suras * 3 + 2 * Margin);
}

QSize DistributionChart::minimumSizeHint() const
{
    // A pixel a sura at least: every bar stays on screen.
    return QSize(30, Suras + 2 * Margin);
}

QRect DistributionChart::barRect(int sura) const
{
    const int usable = height() - 2 * Margin;
    const int top = Margin + (sura - 1) * usable / Suras;
    const int bottom = Margin + sura * usable / Suras;
    return QRect(Margin, top, width() - 2 * Margin, qMax(1, bottom - top));
}

int DistributionChart::suraAt(int y) const
{
    const int usable = height() - 2 * Margin;
    if (usable <= 0)
        return 0;
    const int sura = (y - Margin) * Suras / usable + 1;
    return sura >= 1 && sura <= Suras ? sura : 0;
}

void DistributionChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const int most = *std::max_element(suraCounts.cbegin(), suraCounts.cend());
    if (most == 0)
        return;
    QColor bar = palette().color(QPalette::Highlight);
    QColor faded = bar;
    faded.setAlpha(90);
    for (int sura = 1; sura <= Suras; ++sura) {
        const int count = suraCounts.at(sura - 1);
        if (count == 0)
            continue;
        QRect area = barRect(sura);
        // A bar of one verse stays visible beside one of hundreds.
        area.setWidth(qMax(2, area.width() * count / most));
        // Bars touch when the chart is short; a gap keeps neighbours apart.
        if (area.height() > 2)
            area.setHeight(area.height() - 1);
        painter.fillRect(area, chosen == 0 || chosen == sura ? bar : faded);
    }
}

bool DistributionChart::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const int sura = suraAt(help->pos().y());
    if (sura == 0) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    const QString title = suraTitle ? suraTitle(sura) : tr("第 %1 章").arg(sura);
    QToolTip::showText(help->globalPos(), tr("%1：%2 节").arg(title).arg(suraCounts.at(sura - 1)),
                       this, barRect(sura));
    return true;
}

void DistributionChart::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const int sura = suraAt(int(event->position().y()));
    // A sura without verses shows nothing: a click there is ignored.
    if (sura == 0 || suraCounts.at(sura - 1) == 0)
        return;
    emit suraChosen(sura == chosen ? 0 : sura);
}
