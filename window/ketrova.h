#ifndef KETROVA_H
#define KETROVA_H

#include "window/readersettings.h"
#include "worker/answer.h"
#include "worker/loadedscripture.h"
#include "worker/tavrelxmlpaser.h"

#include <QMainWindow>
#include <QPalette>
#include <QQueue>

QT_BEGIN_NAMESPACE
class QAction;
class QCloseEvent;
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
QT_END_NAMESPACE

class BookmarksMenu;
class DistributionChart;
class DistributionPanel;
class JuzMenu;
class TraditionalTexts;
class TraditionalShelf;
class TranslationShelf;
class TranslationsMenu;
class KeywordEdit;
class MyMdi;
class QueryPanel;
class ReaderPlace;
class ReaderStatusBar;
class ReadingPlanMenu;
class PlayerBar;
class RecitationControl;
class ResultPresenter;
class ResultPrinter;

// The reader's one window: builds the query panel, the result view, the
// menus and the status bar, and connects them to the parts that do the work
// (the presenter of the view, the bookmarks, the settings, the printer). Lives
// on the GUI thread and owns the query worker, whose thread it starts and
// which stops with it.
class Ketrova : public QMainWindow
{
    Q_OBJECT

public:
    explicit Ketrova(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~Ketrova() override;

protected:
    // Remembers the window and the verse at the top of the view.
    void closeEvent(QCloseEvent *event) override;

signals:
    // Declared for callers outside the window; nothing emits them yet.
    void FindAyaByKeywordsSignal(const QString &);
    void FindAyaBySuraIdOrAyaIDSignal(int, int);

private slots:
    void FindAyaByKeywords();
    void FindAyaBySuraIDOrAyaID();
    void UpdateComboBoxAyaID(int aID);
    void BiggerFont();
    void SmallerFont();
    void UpdateRes(QString aRes);
    void DisplayTutorIntroduce();
    void ShowAbout();
    void SaveResults();
    void PrintResults();
    void PreviewResults();
    void ShowOriginal(bool aShown);
    void FindNextHit();
    void FindPreviousHit();
    void AddBookmark();
    void CopyWithSources();
    void ShowHeadings(bool aShown);
    void ShowNight(bool aNight);
    void ShowDifferences(bool aShown);
    void ShowTraditional(bool aShown);
    void ReadWholeSura();

private:
    void CreateActions();
    void CreateFileMenu();
    void CreateFontMenu();
    void CreateVersionMenu();
    void CreateViewMenu();
    void CreateBookmarksMenu();
    QMenu *AddMenu(const QString &title, const char *name, const QList<QAction *> &actions);
    void CreateStatusBar();
    void CreateQueryPanel();
    void CreateResultView();
    void CreateDistributionChart();
    // The recitation's bar under the text, where the build has it.
    void CreatePlayerBar();
    void ConnectRecitation();
    void CreateShortcuts();
    void ConnectQueryPanel();
    void ConnectParts();
    void StartWorker();
    void Post(QueryRequest *request, bool fromList = false);
    void LookUpChosen(bool fromList);
    void ApplyResultFont();
    void ShowNoMatch(QPlainTextEdit *view);
    void MoveCursorToStart(QPlainTextEdit *view);
    void TakeLoad();
    void TakeShownTexts(const TraditionalTexts &texts);
    void ShowReport(const QString &text);
    void ShowCount(const Answer &answer);
    void ShowSearchWithin(int sura);
    void StepToHit(bool forward);
    void RestoreWindow();
    void RestoreReading();
    void ShowBookmark(const QString &key);
    // A juz or a page, as the keyword box would read it, the box left as it is.
    void ReadDivision(const QString &reference);
    void ReadPortion(const VerseRange &range, const QString &title);
    // Where the verse at the top of the view is, in the status bar.
    void FollowPlace(const QString &key);
    // The translations checked in the list, read: shown, and a search shown
    // looked for in them too.
    void ShowTranslations(const QList<Translation> &translations);

    QPushButton *keywordButton = nullptr;
    QPushButton *chapterButton = nullptr;
    MyMdi *resultView = nullptr;
    QTextEdit *keywordCaption = nullptr;
    KeywordEdit *keywordEdit = nullptr;
    QTextEdit *suraCaption = nullptr;
    QTextEdit *ayaCaption = nullptr;
    // Read before any widget is made: the font size and the window come from it.
    ReaderSettings readerSettings;
    TavrelXMLPaser worker;
    QComboBox *suraCombo = nullptr;
    QComboBox *ayaCombo = nullptr;
    QMenu *fileMenu = nullptr;
    QAction *saveAction = nullptr;
    QAction *printAction = nullptr;
    QAction *previewAction = nullptr;
    QAction *quitAction = nullptr;
    QMenu *fontMenu = nullptr;
    QAction *biggerFontAction = nullptr;
    QAction *smallerFontAction = nullptr;
    QMenu *versionMenu = nullptr;
    QAction *versionAction = nullptr;
    QAction *aboutAction = nullptr;
    QMenu *viewMenu = nullptr;
    QAction *arabicAction = nullptr;
    QAction *nextHitAction = nullptr;
    QAction *previousHitAction = nullptr;
    BookmarksMenu *bookmarksMenu = nullptr;
    QAction *addBookmarkAction = nullptr;
    QMenu *removeBookmarksMenu = nullptr;
    QAction *copyQuotedAction = nullptr;
    QAction *headingsAction = nullptr;
    QAction *nightAction = nullptr;
    QAction *wholeSuraAction = nullptr;
    QAction *differencesAction = nullptr;
    QAction *traditionalAction = nullptr;
    JuzMenu *juzMenu = nullptr;
    TranslationsMenu *translationsMenu = nullptr;
    TranslationShelf *translationShelf = nullptr;
    TraditionalShelf *traditionalShelf = nullptr;
    ReadingPlanMenu *planMenu = nullptr;
    // What the status bar calls the plan's portion asked for last.
    QString portionTitle;
    QPalette dayPalette; // the desktop's, as the reader started
    DistributionChart *distributionChart = nullptr;
    QPushButton *allSurasButton = nullptr;
    int fontSize = 15;
    ReaderStatusBar *statusPanel = nullptr;
    ReaderPlace *readerPlace = nullptr;
    QueryPanel *queryPanel = nullptr;
    DistributionPanel *distributionPanel = nullptr;
    ResultPresenter *presenter = nullptr;
    ResultPrinter *printer = nullptr;
    PlayerBar *playerBar = nullptr;
    RecitationControl *recitation = nullptr;
    // What the load read, handed over once when its answer arrives.
    LoadedScripture scripture;
    // The same as the window writes it: under 繁体字 its verses and the
    // suras' names in traditional characters (lists, place, bookmarks, sources).
    LoadedScripture shownScripture;
    // The queries whose answers have not arrived yet, oldest first: answers
    // come back in the order the requests were posted, the load first.
    struct PendingQuery
    {
        QueryRequest request;
        bool fromList = false; // a choice in the sura or aya list
        bool superseded = false; // a later look-up came before its answer
    };
    QQueue<PendingQuery> pendingQueries;
    // The last answer counted: counted again when the original is switched.
    Answer lastAnswer;
    // A bookmark's verse, shown at the top and selected when its sura arrives.
    QString pendingVerse;
};

#endif // KETROVA_H
