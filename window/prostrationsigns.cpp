#include "window/prostrationsigns.h"

#include "docview/mymdi.h"
#include "window/platformfonts.h"
#include "window/viewlines.h"
#include "worker/resultlines.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

using namespace ViewLines;

namespace {

// The key's closing bracket of a verse of prostration is followed by room for
// the sign, drawn there: the line's text stays as the answer has it. In
// percent of the bracket's own advance, so that it follows the font's size.
constexpr qreal SignRoom = 500;

} // namespace

ProstrationSigns::ProstrationSigns(MyMdi *view, QObject *parent)
    : QObject(parent)
    , view(view)
{
    view->viewport()->installEventFilter(this);
    view->SetOverlayPainter([this](QPainter &painter) { paint(painter); });
}

// The key of each verse of prostration, and the sign in its original, in a
// colour of their own; the pointer over them says what they mean.
void ProstrationSigns::mark(int firstBlock, const Answer &answer)
{
    if (!divisions.has(Divisions::Sajda))
        return;
    QTextCharFormat format = sajdaFormat(night);
    format.setToolTip(tr("此节诵读后叩头"));
    QTextCharFormat room;
    room.setFontLetterSpacingType(QFont::PercentageSpacing);
    room.setFontLetterSpacing(SignRoom);
    QTextCursor cursor(view->document());
    cursor.beginEditBlock();
    QTextBlock block = view->document()->findBlockByNumber(firstBlock);
    for (const ResultLines::Verse &verse : answer.verses()) {
        const QString key = answer.key(verse);
        if (!isProstration(key))
            continue;
        for (; block.isValid(); block = block.next()) {
            if (isVerseLine(block) && block.text().startsWith(key))
                break;
        }
        if (!block.isValid())
            break;
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + int(key.size()), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
        cursor.setPosition(block.position() + int(key.size()) - 1);
        cursor.setPosition(block.position() + int(key.size()), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(room);
        // Its original, on the lines after the verse's own.
        for (QTextBlock next = block.next(); next.isValid() && !isVerseLine(next);
             next = next.next()) {
            const qsizetype sign = holdsOriginal(next) ? next.text().indexOf(QChar(SajdaSign)) : -1;
            if (sign < 0)
                continue;
            cursor.setPosition(next.position() + int(sign));
            cursor.setPosition(next.position() + int(sign) + 1, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(format);
        }
    }
    cursor.endEditBlock();
}

// The sign in the room after the key of each verse of prostration in view.
void ProstrationSigns::paint(QPainter &painter) const
{
    if (!divisions.has(Divisions::Sajda))
        return;
    const int bottom = view->viewport()->height();
    for (QTextBlock block = view->cursorForPosition(QPoint(0, 0)).block(); block.isValid();
         block = block.next()) {
        QTextCursor cursor(block);
        const QRect top = view->cursorRect(cursor);
        if (top.top() > bottom)
            break;
        if (!isVerseLine(block))
            continue;
        const QString text = block.text();
        const qsizetype keyLength = ResultLines::keyLength(text);
        if (keyLength == 0 || !isProstration(text.left(keyLength)))
            continue;
        // From the room's start (the bracket's end) to the next character.
        cursor.setPosition(block.position() + int(keyLength) - 1);
        QTextCursor bracketEnd(cursor);
        cursor.movePosition(QTextCursor::NextCharacter);
        const QRect before = view->cursorRect(bracketEnd);
        const QRect after = view->cursorRect(cursor);
        // In the original's font, as the sign in the original.
        QFont font = view->font();
        font.setFamilies(PlatformFonts::originalFamilies());
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(sajdaColour(night));
        QFont key = view->font();
        key.setBold(true);
        const QFontMetrics metrics(key);
        const int bracket = metrics.horizontalAdvance(QLatin1Char(']'));
        const QRect room(before.left() + bracket, after.top(),
                         after.left() - before.left() - bracket, after.height());
        painter.drawText(room, Qt::AlignCenter, QString(QChar(SajdaSign)));
    }
}

bool ProstrationSigns::isProstration(const QString &key) const
{
    const VerseRef verse = ResultLines::verse(key);
    return verse.sura > 0 && divisions.isSajda(verse);
}

// The tool tips of the marks: a plain-text view shows none of its own.
bool ProstrationSigns::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != view->viewport() || event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    auto *help = static_cast<QHelpEvent *>(event);
    QTextCursor cursor = view->cursorForPosition(help->pos());
    // The character under the pointer: the one after the nearest cursor position, or before it.
    QString tip = cursor.charFormat().toolTip();
    if (tip.isEmpty() && !cursor.atBlockEnd()) {
        cursor.movePosition(QTextCursor::NextCharacter);
        tip = cursor.charFormat().toolTip();
    }
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, view->viewport());
    return true;
}
