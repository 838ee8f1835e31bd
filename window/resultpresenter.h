#ifndef RESULTPRESENTER_H
#define RESULTPRESENTER_H

#include "window/answertext.h"
#include "window/documentwriter.h"
#include "worker/answer.h"
#include "worker/loadedscripture.h"
#include "worker/suraheadings.h"
#include "worker/traditionaltexts.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTextBlock>

QT_BEGIN_NAMESPACE
class QPagedPaintDevice;
class QTextDocument;
QT_END_NAMESPACE

class HitHighlighter;
class LineFormatter;
class MyMdi;
class ProstrationSigns;
class VersePlaces;

// What the result view shows, and the one part that puts text and formats
// into it: answers with or without the original under each verse, the
// original's font, the marks of a search (through its HitHighlighter), the
// headings, the signs of prostration (through its ProstrationSigns), stepping
// through hits; where the verses are and going there through its
// VersePlaces. GUI thread; owned by the window.
class ResultPresenter : public QObject
{
    Q_OBJECT

public:
    ResultPresenter(MyMdi *view, QObject *parent);

    // Empties the view: nothing shown, nothing marked.
    void clear();
    void showNoMatch();
    void moveCursorToStart();
    // After what the view holds, or in its place when it holds nothing; an
    // empty answer shows the no-match text. The cursor goes to the start.
    void show(const Answer &answer);
    // In place of everything shown.
    void showOnly(const Answer &answer);
    bool showsAnswers() const { return !shownAnswers.isEmpty(); }

    // What the load read: the suras' headings, the verses of prostration.
    void setScripture(const LoadedScripture &scripture);
    // Shows the answers again with or without the suras' heading lines.
    void setHeadingsShown(bool shown);
    bool headingsShown() const { return withHeadings; }

    // Light text on a dark ground in the view, its headings and signs in
    // colours that read there.
    void setNight(bool night);
    bool isNight() const { return night; }

    bool originalShown() const { return withOriginal; }
    // Shows the answers again with or without the original, the same verse at the top.
    void setOriginalShown(bool shown);
    // Shows the answers again with a line of each translation after every
    // verse (and its original), the same verse at the top.
    void setTranslations(const QList<Translation> &shown);
    const QList<Translation> &translations() const { return shownTranslations; }
    // Shows the answers again with every Chinese text as texts has it (in
    // traditional characters); empty texts: as the files have them.
    void setTraditional(const TraditionalTexts &texts);
    bool isTraditional() const { return !traditional.isEmpty(); }
    // The translations as their lines show them: converted to traditional
    // characters where they are.
    QList<Translation> translationsShown() const;
    // Marks where a Chinese translation shown differs from the verse's own
    // text, in both lines, as their lines take their formats.
    void setDifferencesShown(bool shown);
    // The translation's point size; the original's follows it.
    void setFontSize(int size);
    // The size shown: the reader's, times the system's text scale.
    int fontSize() const { return pointSize; }

    // Where the verses are, going there, quoting them.
    VersePlaces *places() const { return verses; }

    // Selects the next or previous marked hit, going round at either end, and
    // says where it is; empty when nothing is marked.
    QString stepToHit(bool forward);
    // The view's text at a print size of its own (the original a third
    // larger), title at the head of every page and "第 3 页，共 20 页" at its
    // foot; a verse never parted from its original or its sura's heading.
    void print(QPagedPaintDevice *printer, const QString &title, int pointSize);

    // Whether a long text is still being written away from the GUI thread:
    // the view shows the one before (or nothing, for a new answer) until then.
    bool isWriting() const;

signals:
    // The text written away is in the view; its marks come a moment later.
    void writtenIn();

private:
    using Written = DocumentWriter::Written;
    AnswerText answerText() const;

    void showText(const Answer &answer, bool replacing);
    void replaceText(const QString &text);
    // Shows every answer again, the same verse at the top.
    void showAgain();
    // Lines the answers make as shown now: past LinesWrittenHere, they are
    // written away from the GUI thread, then put in at once.
    qsizetype linesOf(const QList<Answer> &answers) const;
    void useDocument(QTextDocument *document);
    // fromStart: a new answer, shown from its start; else the same verse at the top.
    void writeAway(bool fromStart);
    void putIn(const Written &written, bool fromStart);
    void markWritten(const Written &written);
    // Right-to-left lines aligned right: the original's, Urdu's.
    void alignLines();

    MyMdi *view = nullptr;
    HitHighlighter *hitHighlighter = nullptr;
    VersePlaces *verses = nullptr;
    QList<Answer> shownAnswers;
    bool withOriginal = false;
    QList<Translation> shownTranslations;
    bool withDifferences = false;
    TraditionalTexts traditional;
    SuraHeadings traditionalHeadings{LoadedScripture()};
    bool withHeadings = true;
    bool night = false;
    SuraHeadings headings{LoadedScripture()};
    int pointSize = 15;
    LineFormatter *lineFormatter = nullptr;
    ProstrationSigns *prostrations = nullptr;
    DocumentWriter *writer = nullptr;
};

#endif // RESULTPRESENTER_H
