#include "window/readerplace.h"

#include "docview/mymdi.h"
#include "window/readerstatusbar.h"
#include "window/verseplaces.h"

#include <QTextCursor>

ReaderPlace::ReaderPlace(MyMdi *view, VersePlaces *places, ReaderStatusBar *statusPanel,
                         const std::function<QString(const QString &)> &placeText, QObject *parent)
    : QObject(parent)
    , view(view)
    , places(places)
    , statusPanel(statusPanel)
    , placeText(placeText)
{
    // Scrolled any way (the scroll bar, the wheel, the keys, which page the
    // view without a word from its scroll bar), or laid out anew with no
    // scroll: the place follows the top. A hit's place stands while the hit
    // is in view.
    connect(view, &QPlainTextEdit::updateRequest, this, [this](const QRect &, int dy) {
        if (dy != 0 || (hitShown ? !hitInView() : this->places->topVerse() != topKey))
            showTop();
    });
    connect(places, &VersePlaces::topMoved, this, &ReaderPlace::showTop);
}

void ReaderPlace::showTop()
{
    hitShown = false;
    topKey = places->topVerse();
    statusPanel->showPlace(topKey.isEmpty() ? QString() : placeText(topKey));
    emit topShown(topKey);
}

void ReaderPlace::showHit()
{
    const QString hit = places->chosenVerse();
    if (hit.isEmpty() || !hitInView())
        return;
    statusPanel->showPlace(placeText(hit));
    hitShown = true;
}

bool ReaderPlace::hitInView() const
{
    const QTextCursor hit = view->textCursor();
    QTextCursor start(view->document());
    start.setPosition(hit.selectionStart());
    return hit.hasSelection() && view->viewport()->rect().intersects(view->cursorRect(start));
}
