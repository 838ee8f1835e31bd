/*
 * Draws one horizontal bar per sura, its length in proportion to the verses found there, and lets
 * pointer and keys pick one. Both move the same current sura, which is only a highlight; choosing
 * emits suraChosen, and the chosen sura changes when setChosenSura() is called. Drawing and hit
 * testing share barRect(), so they agree on where a bar lies. Sura numbers start at 1, with 0 for
 * none, and sura n's count is at index n - 1.
 */
#include "window/distributionchart.h"

#include "window/chartaccessible.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int Suras = 114;
constexpr int Margin = 2;
// How far from a bar the pointer still hits it: a bar is about 3 pixels
// tall at the window's first size.
constexpr int Reach = 8;

} // namespace

DistributionChart::DistributionChart(QWidget *parent)
    : QWidget(parent)
    , suraCounts(Suras, 0)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Tab reaches it after the text; the pointer's sura is written above the bars.
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
    ChartAccessible::installFactory();
}

void DistributionChart::setCounts(const QList<int> &counts)
{
    suraCounts = counts;
    // Cut or filled with zeros to one count per sura, since the code below indexes the list
    // without checking its size. The old choice and highlight are dropped with the old counts.
    suraCounts.resize(Suras, 0);
    chosen = 0;
    current = 0;
    update();
    // Other suras: a screen reader reads the list again.
    QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reorder);
}

QString DistributionChart::barText(int sura) const
{
    // The title function may be unset; the plain number then serves.
    const QString title = suraTitle ? suraTitle(sura) : tr("第 %1 章").arg(sura);
    return tr("%1：%2 节").arg(title).arg(suraCounts.value(sura - 1));
}

void DistributionChart::setChosenSura(int sura)
{
    chosen = sura;
    update();
}

QSize DistributionChart::sizeHint() const
{
    return QSize(60, Suras * 3 + 2 * Margin + textHeight());
}

QSize DistributionChart::minimumSizeHint() const
{
    // A pixel a sura at least: every bar stays on screen.
    return QSize(30, Suras + 2 * Margin + textHeight());
}

int DistributionChart::textHeight() const
{
    // Two lines above the bars: the scale, and the current sura.
    return 2 * fontMetrics().height();
}

QRect DistributionChart::barRect(int sura) const
{
    const int first = Margin + textHeight();
    const int usable = height() - Margin - first;
    // Multiplying before dividing spreads the leftover pixels and lets each bar begin where the
    // last one ended. With 171 usable pixels, sura 1 takes row 0 and sura 2 rows 1 and 2. With
    // fewer pixels than suras some heights come to 0 and are raised to 1, so bars overlap.
    const int top = first + (sura - 1) * usable / Suras;
    const int bottom = first + sura * usable / Suras;
    return QRect(Margin, top, width() - 2 * Margin, qMax(1, bottom - top));
}

int DistributionChart::suraAt(int y) const
{
    const int first = Margin + textHeight();
    const int usable = height() - Margin - first;
    // Also keeps the division below from a zero height in a very short chart.
    if (usable <= 0 || y < first)
        return 0;
    const int sura = (y - first) * Suras / usable + 1;
    // Rows below the last bar come out above 114 and give 0.
    return sura >= 1 && sura <= Suras ? sura : 0;
}

int DistributionChart::barAt(int y) const
{
    const int under = suraAt(y);
    if (under == 0)
        return 0;
    int nearest = 0;
    // Starts one beyond the reach, so a bar 8 pixels away is taken and one 9 away is not.
    int nearestDistance = Reach + 1;
    for (int sura = qMax(1, under - Reach); sura <= qMin(Suras, under + Reach); ++sura) {
        if (suraCounts.at(sura - 1) == 0)
            continue;
        const QRect bar = barRect(sura);
        // Zero within the bar, otherwise the rows to its nearer edge. Of two bars equally near,
        // the lower number wins, as a later one must be strictly nearer.
        const int distance = y < bar.top() ? bar.top() - y : qMax(0, y - bar.bottom());
        if (distance < nearestDistance) {
            nearest = sura;
            nearestDistance = distance;
        }
    }
    return nearest;
}

int DistributionChart::nextWithVerses(int sura, int step) const
{
    for (int next = sura + step; next >= 1 && next <= Suras; next += step) {
        if (suraCounts.at(next - 1) > 0)
            return next;
    }
    // With nothing found the start comes back unchanged, which may be 0 or 115 when called from
    // outside the range; keyPressEvent() checks for that.
    return sura;
}

void DistributionChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    // The longest bar sets the scale. When all counts are zero only the background is drawn, and
    // the division by it is never reached.
    const int most = *std::max_element(suraCounts.cbegin(), suraCounts.cend());
    if (most == 0)
        return;
    painter.setFont(font());
    QColor bar = palette().color(QPalette::Highlight);
    QColor faded = bar;
    faded.setAlpha(90);
    for (int sura = 1; sura <= Suras; ++sura) {
        const int count = suraCounts.at(sura - 1);
        if (count == 0)
            continue;
        // With 56 pixels and a maximum of 280, 140 verses give 28 pixels, while one verse gives 0
        // and is raised to 2.
        QRect area = barRect(sura);
        // A bar of one verse stays visible beside one of hundreds.
        area.setWidth(qMax(2, area.width() * count / most));
        // Bars touch when the chart is short; a gap keeps neighbours apart.
        if (area.height() > 2)
            area.setHeight(area.height() - 1);
        painter.fillRect(area, chosen == 0 || chosen == sura ? bar : faded);
        // The chosen sura framed, the pointer's or the keys' underlined.
        if (sura == chosen) {
            painter.setPen(palette().color(QPalette::Text));
            // An outline one pixel wide reaches one pixel past its rectangle to the right and
            // below; shrinking it keeps the frame on the bar.
            painter.drawRect(area.adjusted(0, 0, -1, -1));
        }
        if (sura == current) {
            painter.setPen(QPen(palette().color(QPalette::Text), 1, hasFocus() ? Qt::SolidLine
                                                                               : Qt::DotLine));
            // Drawn over the full width, so that a short bar's underline is easy to see; solid
            // when the chart has the keyboard, dotted otherwise.
            painter.drawLine(barRect(sura).bottomLeft(), barRect(sura).bottomRight());
        }
    }
    // The scale, and the sura the reader is on.
    painter.setPen(palette().color(QPalette::Text));
    const QRect text(Margin, Margin, width() - 2 * Margin, fontMetrics().height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, tr("最多 %1").arg(most));
    if (current > 0)
        painter.drawText(text.translated(0, text.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         tr("%1章 %2节").arg(current).arg(suraCounts.at(current - 1)));
    if (hasFocus()) {
        painter.setPen(QPen(QColor(153, 50, 204), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void DistributionChart::choose(int sura)
{
    // Choosing the chosen sura again emits 0, which takes the choice back.
    emit suraChosen(sura == chosen ? 0 : sura);
}

void DistributionChart::mouseMoveEvent(QMouseEvent *event)
{
    const int shown = barAt(int(event->position().y()));
    // Repaints only when the pointer comes to another bar, not at each move.
    if (shown != current) {
        current = shown;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void DistributionChart::leaveEvent(QEvent *event)
{
    // With the keyboard here, the highlight is the keys' place and stays when the pointer leaves.
    if (!hasFocus() && current != 0) {
        current = 0;
        update();
    }
    QWidget::leaveEvent(event);
}

void DistributionChart::keyPressEvent(QKeyEvent *event)
{
    int next = current;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        // With no current sura, up and down both start at the first one with verses.
        next = current == 0 ? nextWithVerses(0, 1) : nextWithVerses(current, -1);
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        next = nextWithVerses(current, 1);
        break;
    case Qt::Key_Home:
        next = nextWithVerses(0, 1);
        break;
    case Qt::Key_End:
        // Starts one past the last sura, so that sura 114 itself is looked at.
        next = nextWithVerses(Suras + 1, -1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (current > 0)
            choose(current);
        // These keys are used up here even when there is no current sura.
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Nothing found yet: no sura to go to.
    if (next > 0 && next <= Suras && suraCounts.at(next - 1) > 0 && next != current) {
        current = next;
        update();
        // The bar the keys are on, for a screen reader to say.
        if (QAccessible::isActive()) {
            // The cast holds because the constructor installed the factory that makes a
            // ChartAccessible for this class.
            const auto *me = static_cast<ChartAccessible *>(QAccessible::queryAccessibleInterface(this));
            QAccessibleEvent focus(this, QAccessible::Focus);
            // The event takes the item's index among the filled suras, not the sura's number.
            focus.setChild(me->indexOfSura(current));
            QAccessible::updateAccessibility(&focus);
        }
    }
}

bool DistributionChart::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    // Uses the same reach as pointing and clicking, so the tip names the bar a click would choose.
    const int sura = barAt(help->pos().y());
    if (sura == 0) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(help->globalPos(), barText(sura), this, barRect(sura));
    return true;
}

void DistributionChart::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // Off every bar: ignored.
    const int sura = barAt(int(event->position().y()));
    // Only a release on or near a bar chooses; elsewhere the present choice stays.
    if (sura > 0)
        choose(sura);
}
