#ifndef JUZMENU_H
#define JUZMENU_H

#include "worker/divisions.h"

#include <QMenu>

// 按卷阅读: the 30 juz, each named by its first verse ("第 2 卷（2:142）").
// Disabled, saying why, while the scripture gives none. GUI thread; owned
// by the 显示 menu.
class JuzMenu : public QMenu
{
    Q_OBJECT

public:
    explicit JuzMenu(QWidget *parent = nullptr);

    void setDivisions(const Divisions &divisions);

signals:
    void juzChosen(int juz);
};

#endif // JUZMENU_H
