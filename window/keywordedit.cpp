#include "window/keywordedit.h"

#include "worker/resultlines.h"

#include <QMimeData>

KeywordEdit::KeywordEdit(QWidget *parent)
    : QTextEdit(parent)
{ }

void KeywordEdit::insertFromMimeData(const QMimeData *source)
{
    if (source->hasText())
        insertPlainText(ResultLines::keywordFromText(source->text()));
}
