#ifndef ANSWERTEXT_H
#define ANSWERTEXT_H

#include "window/documentwriter.h"
#include "worker/answer.h"
#include "worker/loadedscripture.h"
#include "worker/suraheadings.h"
#include "worker/traditionaltexts.h"
#include "worker/translation.h"

#include <QList>
#include <QString>
#include <QStringList>

QT_BEGIN_NAMESPACE
class QFont;
class QTextDocument;
QT_END_NAMESPACE

// Answers as the result view's text: each verse's line, with the original,
// the translations and the suras' headings as asked, and what each line is
// (its block state), the headings bold in the design's green. A copy of the
// settings any thread may use: the view writes short texts itself, and long
// ones are written on another thread.
struct AnswerText
{
    // An answer's lines, and which of them are what.
    struct Lines
    {
        QString text;
        QStringList marked; // the words marked, as shown
        QList<int> originalLines;
        QList<int> headingLines;
        QList<QList<int>> translationLines;
        bool hasOtherLines() const; // an original's or a translation's
    };

    bool original = false;
    bool withHeadings = true;
    SuraHeadings headings{LoadedScripture()};
    TraditionalTexts traditional; // empty: as the files have the texts
    QList<Translation> translations;
    bool night = false;

    Lines compose(const Answer &answer) const;
    // Gives the lines, from firstBlock on, their states and the headings their format.
    void mark(QTextDocument *document, int firstBlock, const Lines &lines) const;
    // The answers in a document of their own, from any thread.
    DocumentWriter::Written write(const QList<Answer> &answers, const QFont &font) const;

private:
    static void markLines(QTextDocument *document, int firstBlock, const QList<int> &lines,
                          int state);
    static void formatHeadings(QTextDocument *document, int firstBlock,
                               const QList<int> &headingLines, bool night);
};

#endif // ANSWERTEXT_H
