#include "window/translationsmenu.h"

#include "worker/credits.h"

#include <QAction>

namespace {

// Access keys for the entries, in the Windows manner: "马仲刚(&1)".
const char AccessKeys[] = "123456789ABCDEFGHIJKLMNOPQRSTUVW";

} // namespace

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
    for (qsizetype i = 0; i < catalogue.size(); ++i) {
        const Translation &t = catalogue.at(i);
        QString text = t.label == t.name || t.name.isEmpty()
                ? t.label
                : tr("%1 · %2").arg(t.label, t.name);
        // The label may hold an ampersand of its own.
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        if (i < qsizetype(sizeof(AccessKeys) - 1))
            text += QStringLiteral("(&%1)").arg(QLatin1Char(AccessKeys[i]));
        QAction *entry = addAction(text);
        entry->setObjectName(QStringLiteral("translation-") + t.id);
        entry->setCheckable(true);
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
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (catalogue.at(i).id == id)
            entries.at(i)->setChecked(false);
    }
}
