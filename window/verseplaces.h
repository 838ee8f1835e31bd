#ifndef VERSEPLACES_H
#define VERSEPLACES_H

#include "worker/loadedscripture.h"

#include <QObject>
#include <QString>
#include <QTextBlock>

class MyMdi;

// Where the verses are in the result view, and going there: the verse at the
// top, the one the reader has chosen, putting a verse at the top (and again
// after the view lays its text out anew) or selecting it; and the selected
// verses quoted with their sources. Reads the view's lines; changes only its
// cursor and scroll position, never its text or formats. GUI thread; owned
// by the ResultPresenter.
class VersePlaces : public QObject
{
    Q_OBJECT

public:
    VersePlaces(MyMdi *view, QObject *parent);

    // What the load read: the suras' names for the sources.
    // traditional: a quote's source written in traditional characters, as the text is.
    void setScripture(const LoadedScripture &loaded, bool traditional = false)
    {
        scripture = loaded;
        sourcesTraditional = traditional;
    }

    // The key of the verse at the top of the view, or empty.
    QString topVerse() const;
    // The verse the selection starts in, else the one the cursor is in while
    // the view has the focus, else the one at the top.
    QString chosenVerse() const;
    // The verse at the top, the cursor at its start.
    void scrollToVerse(const QString &key);
    // The caret at the end of the text, and the end in view.
    void scrollToEnd();
    // The verse at the top, selected, the caret at its start.
    void selectVerse(const QString &key);
    // The next verse (step 1) or the one before (-1) selected, the caret at
    // its start; Ctrl+Down and Ctrl+Up in the view.
    void stepVerse(int step);
    // The selected verses as readers quote them, to the clipboard.
    void copyWithSources();
    // The keys of the verses shown, in the view's order.
    QStringList shownVerses() const;
    // The line of the view that starts the verse with this key, or an invalid block.
    QTextBlock verseBlock(const QString &key) const;

signals:
    // A verse was put at the top of the view.
    void topMoved();

private:
    static bool startsVerse(const QTextBlock &block);
    void selectFromEnd(const QTextBlock &block);
    void showWhole(const QTextBlock &block);
    QString verseAt(QTextBlock block) const;
    void putAtTop(const QTextBlock &block);

    MyMdi *view = nullptr;
    LoadedScripture scripture;
    bool sourcesTraditional = false;
};

#endif // VERSEPLACES_H
