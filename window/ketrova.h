#ifndef KETROVA_H
#define KETROVA_H

#include "window/readersettings.h"
#include "worker/resultlines.h"
#include "worker/tavrelxmlpaser.h"

#include <QHash>
#include <QMainWindow>
#include <QQueue>

QT_BEGIN_NAMESPACE
class QAction;
class QCloseEvent;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTextBlock;
class QTextEdit;
class QVBoxLayout;
QT_END_NAMESPACE

class DistributionChart;
class HitHighlighter;
class KeywordQuery;
class MyMdi;
class StatusLabel;

// The reader's one window: query panel, result view, font, version and view
// menus, status bar. Lives on the GUI thread and owns the query worker, whose thread
// it starts and which stops with it.
class Ketrova : public QMainWindow
{
    Q_OBJECT

public:
    explicit Ketrova(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~Ketrova() override;

protected:
    // Enter in the keyword box searches, Up and Down go through past searches;
    // Ctrl+wheel over the result view steps the font.
    bool eventFilter(QObject *watched, QEvent *event) override;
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

private:
    // An answer as the view shows it.
    struct ShownAnswer
    {
        QString text;
        QStringList words; // what to mark; none for a look-up
    };

    void CreateActions();
    void CreateFileMenu();
    void CreateFontMenu();
    void CreateVersionMenu();
    void CreateViewMenu();
    void CreateBookmarksMenu();
    void CreateStatusBar();
    void CreateReportLabel();
    void CreateShortcuts();
    void CreateHitHighlighter();
    void CreateQueryPanel();
    QVBoxLayout *CreateDistributionChart();
    void CreateCaption(QTextEdit *&caption, QString text);
    void CreateButton(QPushButton *&button, const QString &text);
    void CreateSuraCombo();
    void CreateAyaCombo();
    void StyleCombo(QComboBox *combo);
    void ConnectQueryPanel();
    void StartWorker();
    void Post(QueryRequest *request);
    void ApplyResultFont();
    void ShowNoMatch(QPlainTextEdit *view);
    void MoveCursorToStart(QPlainTextEdit *view);
    void ShowAnswer(const ShownAnswer &answer, bool replacing);
    void FormatOriginals(QTextBlock block);
    QString TopVerse() const;
    QTextBlock VerseBlock(const QString &key) const;
    void ScrollToVerse(const QString &key);
    void ShowReport(const QString &text);
    void ShowLoadReport();
    void ShowCount(const QueryRequest &query, const QString &answer);
    void ShowReferenceCount(const KeywordQuery &query, qsizetype verses);
    QStringList MarkedWords(const QueryRequest &query, const QString &answer) const;
    void UpdateDistributionChart(const QString &answer);
    void ShowSearchWithin(int sura);
    void StepToHit(bool forward);
    void RestoreWindow();
    void RestoreReading();
    void ShowBookmarks();
    void ShowBookmark(const QString &key);
    void SelectVerse(const QString &key);
    QString VerseAt(QTextBlock block) const;
    QString LoadedVerse(const QString &key) const;
    void StepHistory(int step);
    void ShowSettingsWriteProblem();
    QString SuraTitle(int sura) const;
    QString SuraToolTip(int sura) const;

    QPushButton *keywordButton = nullptr;
    QPushButton *chapterButton = nullptr;
    MyMdi *resultView = nullptr;
    QTextEdit *keywordCaption = nullptr;
    QTextEdit *keywordEdit = nullptr;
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
    QMenu *bookmarksMenu = nullptr;
    QAction *addBookmarkAction = nullptr;
    QMenu *removeBookmarksMenu = nullptr;
    QAction *copyQuotedAction = nullptr;
    DistributionChart *distributionChart = nullptr;
    QPushButton *allSurasButton = nullptr;
    // The whole answer of the last search, which the chart shows part of.
    QString searchAnswer;
    // The whole scripture as loaded, and where each verse lies in it: the
    // bookmarks' texts, and whether a remembered verse exists.
    QString scriptureText;
    QHash<QString, ResultLines::Verse> loadedVerses;
    // A bookmark's verse, shown at the top and selected when its sura arrives.
    QString pendingVerse;
    // Where Up and Down are in the past searches: -1 for the text typed, kept in historyDraft.
    int historyIndex = -1;
    QString historyDraft;
    int fontSize = 15;
    // Left of the credit: what the load found, or what the last answer holds,
    // kept until the next query.
    StatusLabel *reportLabel = nullptr;
    // The queries whose answers have not arrived yet, oldest first: answers
    // come back in the order the requests were posted, the load first.
    QQueue<QueryRequest> pendingQueries;
    QHash<int, SuraNames> suraNames;
    // The Arabic original of each verse, by key, from the load.
    QHash<QString, QString> originals;
    // What the view shows, to show it again with or without the original.
    QList<ShownAnswer> shownAnswers;
    // The query of the last answer, to count it again when the original is switched.
    QueryRequest lastQuery{-1, QString()};
    HitHighlighter *hitHighlighter = nullptr;
    bool keywordComposing = false; // an input method is composing in the keyword box
    int wheelSteps = 0; // Ctrl+wheel turns not yet spent on a font step, in eighths of a degree
};

#endif // KETROVA_H
