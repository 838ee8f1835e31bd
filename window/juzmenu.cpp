/*
 * Rebuilds its entries from the divisions given, one per juz counted from 1, and sends the number
 * of the one clicked; with none, the menu's own entry is disabled and its tool tip says why.
 */
#include "window/juzmenu.h"

#include "window/accesskeys.h"
#include "worker/statustexts.h"

JuzMenu::JuzMenu(QWidget *parent)
    : QMenu(tr("按卷阅读(&J)"), parent)
{
    setToolTipsVisible(true);
    setDivisions(Divisions());
}

void JuzMenu::setDivisions(const Divisions &divisions)
{
    // Deletes the old entries with their connections, so setDivisions() can be called again.
    clear();
    const int count = divisions.count(Divisions::Juz);
    AccessKeys keys;
    for (int juz = 1; juz <= count; ++juz) {
        const VerseRef start = divisions.start(Divisions::Juz, juz);
        // Passed as both ends of the range, since the label names one verse: "[2:142]" for juz 2.
        const QString key = QStringLiteral("[%1:%2]").arg(start.sura).arg(start.aya);
        addAction(keys.label(tr("%1（%2）").arg(StatusTexts::divisionName(Divisions::Juz, juz),
                                               StatusTexts::verseRange(key, key))),
                  this, [this, juz] { emit juzChosen(juz); });
    }
    menuAction()->setEnabled(count > 0);
    menuAction()->setToolTip(count > 0 ? tr("读一卷，带各章的章首") : tr("经文文件中没有分卷的数据"));
}
