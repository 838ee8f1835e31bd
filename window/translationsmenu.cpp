/*
 * Builds a menu of checkable translations and turns its check marks back into a list. The main
 * translation's entry is fixed and stands outside entries. catalogue and entries run in parallel,
 * the same index meaning the same translation, and chosen() and drop() rely on that. A changed
 * check mark, whether by the reader or by drop(), goes out as chosenChanged().
 */
#include "window/translationsmenu.h"

#include "window/accesskeys.h"
#include "worker/credits.h"

#include <QAction>

TranslationsMenu::TranslationsMenu(const QList<Translation> &found, const QStringList &chosen,
                                   QWidget *parent)
    : QMenu(tr("译本(&Y)"), parent)
    , catalogue(found)
{
    setObjectName(QStringLiteral("translationsMenu"));
    setToolTipsVisible(true);
    QAction *main = addAction(tr("%1（始终显示）").arg(Credits::translator()));
    main->setCheckable(true);
    main->setChecked(true);
    main->setEnabled(false);
    if (!catalogue.isEmpty())
        addSeparator();
    AccessKeys keys;
    for (const Translation &t : catalogue) {
        // Label "A" with name "B" gives "A · B"; an empty name, or one equal to the label, gives
        // "A" alone.
        QAction *entry = addAction(keys.label(t.label == t.name || t.name.isEmpty()
                                                      ? t.label
                                                      : tr("%1 · %2").arg(t.label, t.name)));
        entry->setObjectName(QStringLiteral("translation-") + t.id);
        entry->setCheckable(true);
        // Checked before toggled is connected, so the first choice sends no chosenChanged().
        entry->setChecked(chosen.contains(t.id));
        entry->setToolTip(tr("译者：%1\n来源：%2\n许可：%3")
                                  .arg(t.translator, t.source, t.licence));
        connect(entry, &QAction::toggled, this, &TranslationsMenu::chosenChanged);
        entries.append(entry);
    }
    menuAction()->setToolTip(catalogue.isEmpty() ? tr("程序旁没有其他译本") : tr("在每节下显示其他译本"));
}

QList<Translation> TranslationsMenu::chosen() const
{
    QList<Translation> checked;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.at(i)->isChecked())
            checked.append(catalogue.at(i));
    }
    return checked;
}

QStringList TranslationsMenu::chosenIds() const
{
    QStringList ids;
    for (const Translation &t : chosen())
        ids.append(t.id);
    return ids;
}

void TranslationsMenu::drop(const QString &id)
{
    // An id that is unknown or already unchecked changes nothing and sends no signal.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (catalogue.at(i).id == id)
            entries.at(i)->setChecked(false);
    }
}
