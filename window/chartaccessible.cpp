/*
 * Translates between a screen reader's child indexes, which count only suras with verses, and sura
 * numbers, which start at 1. Items are made on first request and cached by sura number, not by
 * index, so they stay right when new counts shift the indexes. The counts are read from the chart
 * at each call.
 */
#include "window/chartaccessible.h"

#include "window/chartbaraccessible.h"
#include "window/distributionchart.h"

namespace {

QAccessibleInterface *chartFactory(const QString &className, QObject *object)
{
    // The cast below rests on this class name; a null result lets Qt go on to other factories.
    if (className == QLatin1String("DistributionChart") && object && object->isWidgetType())
        return new ChartAccessible(static_cast<DistributionChart *>(object));
    return nullptr;
}

} // namespace

ChartAccessible::ChartAccessible(DistributionChart *chart)
    : QAccessibleWidget(chart, QAccessible::List)
{ }

ChartAccessible::~ChartAccessible()
{
    // The items are in Qt's registry, which does not delete them along with this list.
    for (const QAccessible::Id id : std::as_const(bars))
        QAccessible::deleteAccessibleInterface(id);
}

void ChartAccessible::installFactory()
{
    // The static's initialiser runs once, so every chart's constructor may call this.
    static const bool installed = [] {
        QAccessible::installFactory(chartFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

DistributionChart *ChartAccessible::chart() const
{
    return static_cast<DistributionChart *>(widget());
}

int ChartAccessible::childCount() const
{
    const QList<int> counts = chart()->counts();
    return int(std::count_if(counts.cbegin(), counts.cend(), [](int n) { return n > 0; }));
}

// The index-th sura with verses, or 0.
int ChartAccessible::suraAt(int index) const
{
    const QList<int> counts = chart()->counts();
    for (qsizetype i = 0; i < counts.size(); ++i) {
        // The index is counted down only at suras with verses. With counts 7, 0, 5 and index 1,
        // sura 1 uses up one step, sura 2 is passed over and sura 3 is returned.
        if (counts.at(i) > 0 && index-- == 0)
            return int(i + 1);
    }
    return 0;
}

int ChartAccessible::indexOfSura(int sura) const
{
    const QList<int> counts = chart()->counts();
    if (sura < 1 || sura > counts.size() || counts.at(sura - 1) == 0)
        return -1;
    // The inverse of suraAt(): the number of filled suras before this one. With counts 7, 0, 5,
    // sura 3 has index 1.
    return int(std::count_if(counts.cbegin(), counts.cbegin() + sura - 1, [](int n) { return n > 0; }));
}

QAccessibleInterface *ChartAccessible::bar(int sura) const
{
    if (sura == 0)
        return nullptr;
    auto found = bars.constFind(sura);
    if (found == bars.cend()) {
        auto *item = new ChartBarAccessible(chart(), sura);
        // Registering gives the item to Qt under an id; only the id is kept, and the item is
        // looked up by it.
        found = bars.insert(sura, QAccessible::registerAccessibleInterface(item));
    }
    return QAccessible::accessibleInterface(*found);
}

QAccessibleInterface *ChartAccessible::child(int index) const
{
    return index >= 0 ? bar(suraAt(index)) : nullptr;
}

int ChartAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Searches only the items made so far. One whose sura no longer has verses gives -1 through
    // indexOfSura().
    for (auto it = bars.cbegin(); it != bars.cend(); ++it) {
        if (QAccessible::accessibleInterface(it.value()) == child)
            return indexOfSura(it.key());
    }
    return -1;
}

QAccessibleInterface *ChartAccessible::focusChild() const
{
    return chart()->hasFocus() && indexOfSura(chart()->currentSura()) >= 0
            ? bar(chart()->currentSura())
            : nullptr;
}

QAccessibleInterface *ChartAccessible::childAt(int x, int y) const
{
    // The point comes in screen coordinates, while barRect() is in the chart's own. A hit counts
    // over the full width, beyond the drawn length.
    const QPoint at = chart()->mapFromGlobal(QPoint(x, y));
    for (int index = 0, count = childCount(); index < count; ++index) {
        const int sura = suraAt(index);
        if (chart()->barRect(sura).contains(at))
            return bar(sura);
    }
    return nullptr;
}
