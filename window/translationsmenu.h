#ifndef TRANSLATIONSMENU_H
#define TRANSLATIONSMENU_H

#include "worker/translation.h"

#include <QList>
#include <QMenu>
#include <QStringList>

class QAction;

// 译本: Ma Jian's always, checked and fixed; each translation found beside
// the scripture after it, checkable, in the list's order. GUI thread; owned
// by the 显示 menu.
class TranslationsMenu : public QMenu
{
    Q_OBJECT

public:
    // chosen: the ids checked at first; ids the list lacks are left out.
    TranslationsMenu(const QList<Translation> &catalogue, const QStringList &chosen,
                     QWidget *parent = nullptr);

    // The checked ones, in the list's order (their texts not read).
    QList<Translation> chosen() const;
    // Every one in the list (their texts not read).
    QList<Translation> all() const { return catalogue; }
    QStringList chosenIds() const;
    // Unchecks one, as when its file cannot be read.
    void drop(const QString &id);

signals:
    void chosenChanged();

private:
    QList<Translation> catalogue;
    QList<QAction *> entries; // one a translation, in the catalogue's order
};

#endif // TRANSLATIONSMENU_H
