/*
 * Answers questions about one bar from the chart's present state, keeping only a guarded pointer
 * and the sura's number. Text, place and state first go through isValid().
 */
#include "window/chartbaraccessible.h"

#include "window/distributionchart.h"

ChartBarAccessible::ChartBarAccessible(DistributionChart *chart, int sura)
    : chart(chart)
    , sura(sura)
{ }

bool ChartBarAccessible::isValid() const
{
    // The pointer turns null when the chart is destroyed, so an item that outlives it reports
    // itself invalid. A sura without verses is still valid.
    return chart && sura >= 1 && sura <= chart->counts().size();
}

QWindow *ChartBarAccessible::window() const
{
    return chart && chart->window() ? chart->window()->windowHandle() : nullptr;
}

QAccessibleInterface *ChartBarAccessible::parent() const
{
    return chart ? QAccessible::queryAccessibleInterface(chart) : nullptr;
}

QString ChartBarAccessible::text(QAccessible::Text t) const
{
    if (!isValid() || t != QAccessible::Name)
        return QString();
    return chart->barText(sura);
}

QRect ChartBarAccessible::rect() const
{
    if (!isValid())
        return QRect();
    const QRect bar = chart->barRect(sura);
    // Only the corner needs mapping to the screen; the size stays the same.
    return QRect(chart->mapToGlobal(bar.topLeft()), bar.size());
}

QAccessible::State ChartBarAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.focusable = true;
    state.selectable = true;
    // Focus needs both: the chart may keep a current sura without having the keyboard.
    state.focused = chart->hasFocus() && chart->currentSura() == sura;
    state.selected = chart->chosenSura() == sura;
    state.invisible = !chart->isVisible();
    return state;
}
