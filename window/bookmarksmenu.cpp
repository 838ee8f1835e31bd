/*
 * Shows the bookmarks held in the settings twice, as entries to go to and as entries to delete.
 * Adding and removing write the settings first, then rebuild() makes both lists again from what
 * the settings return. A change of scripture rebuilds them too, because the labels quote its
 * verses.
 */
#include "window/bookmarksmenu.h"

#include "window/accesskeys.h"
#include "window/readersettings.h"

namespace {

// How much of a verse names its bookmark.
constexpr int BookmarkWords = 16;

} // namespace

BookmarksMenu::BookmarksMenu(QAction *addBookmark, ReaderSettings *settings, QWidget *parent)
    : QMenu(tr("书签(&S)"), parent)
    , addBookmark(addBookmark)
    , settings(settings)
{
    // A bookmark whose verse the file lacks says so in its tool tip.
    setToolTipsVisible(true);
    removeMenu = new QMenu(tr("删除书签(&S)"), this);
    removeMenu->setObjectName(QStringLiteral("removeBookmarksMenu"));
    removeMenu->setToolTipsVisible(true);
    rebuild();
}

void BookmarksMenu::setScripture(const LoadedScripture &loaded)
{
    scripture = loaded;
    rebuild();
}

void BookmarksMenu::add(const QString &key)
{
    settings->setBookmarks(QStringList{key} + settings->bookmarks());
    rebuild();
}

void BookmarksMenu::remove(const QString &key)
{
    QStringList kept = settings->bookmarks();
    // Takes out every occurrence of the key, and leaves the list as it was if there is none.
    kept.removeAll(key);
    settings->setBookmarks(kept);
    rebuild();
}

void BookmarksMenu::rebuild()
{
    // Clearing deletes the entries made here for the last list. The submenu's own action belongs
    // to removeMenu, so it survives and is added again at the end.
    clear();
    removeMenu->clear();
    addAction(addBookmark);
    const QStringList keys = settings->bookmarks();
    if (!keys.isEmpty())
        addSeparator();
    // The fixed entries have T and S.
    AccessKeys showKeys(QStringLiteral("TS"));
    // The submenu has no fixed entries, so its keys are counted apart and none is left out.
    AccessKeys removalKeys;
    for (const QString &key : keys) {
        const QString text = scripture.verse(key);
        const QString words
                = text.size() > BookmarkWords ? text.left(BookmarkWords) + QChar(0x2026) : text;
        // Without a verse text only the key and a blank remain, and the blank is trimmed. A text
        // of 16 characters is quoted whole; one of 17 is cut to 16 and an ellipsis.
        const QString label = tr("%1 %2").arg(key, words).trimmed();
        QAction *show = QMenu::addAction(showKeys.label(label), this,
                                         [this, key] { emit verseChosen(key); });
        QAction *removal
                = removeMenu->addAction(removalKeys.label(label), this, [this, key] { remove(key); });
        // Before a scripture is loaded no entry is disabled. The removal entry stays enabled in
        // either case.
        if (scripture.isLoaded() && !scripture.contains(key)) {
            show->setEnabled(false);
            show->setToolTip(tr("经文文件中没有 %1 这一节").arg(key));
        }
        removal->setToolTip(tr("删除书签 %1").arg(key));
    }
    addSeparator();
    addMenu(removeMenu);
    removeMenu->setEnabled(!keys.isEmpty());
}
