#ifndef BOOKMARKSMENU_H
#define BOOKMARKSMENU_H

#include "worker/loadedscripture.h"

#include <QMenu>

class ReaderSettings;

// The 书签 menu: the window's 添加书签, then the bookmarked verses newest
// first, each named by its key and first words, and 删除书签 with the same
// entries. The list is kept in the settings. A bookmark whose verse the file
// lacks stays, disabled: another file may have it. GUI thread; owned by the
// window's menu bar.
class BookmarksMenu : public QMenu
{
    Q_OBJECT

public:
    BookmarksMenu(QAction *addBookmark, ReaderSettings *settings, QWidget *parent = nullptr);

    // The scripture the entries quote; until it is loaded they show keys alone.
    void setScripture(const LoadedScripture &loaded);
    // Puts the verse at the top of the list.
    void add(const QString &key);
    QMenu *removalMenu() const { return removeMenu; }

signals:
    void verseChosen(const QString &key);

private:
    void remove(const QString &key);
    void rebuild();

    QAction *addBookmark = nullptr;
    QMenu *removeMenu = nullptr;
    ReaderSettings *settings = nullptr;
    LoadedScripture scripture;
};

#endif // BOOKMARKSMENU_H
