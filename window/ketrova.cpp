#include "window/ketrova.h"

#include "docview/mymdi.h"
#include "window/distributionchart.h"
#include "window/hithighlighter.h"
#include "window/keywordedit.h"
#include "window/statuslabel.h"
#include "worker/credits.h"
#include "worker/keywordquery.h"
#include "worker/resultlines.h"
#include "worker/scripturefiles.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

const char ScriptureFile[] = "Tavrel.xml";
const char IconFile[] = "Tavrel.ico";
const char AllEntry[] = "全部";
const char MenuStyle[] = "QMenu{background-color:rgb(255, 228, 225);color:rgb(112, 128, 144);}";
constexpr int LastSura = 114;
// How much of a verse names its bookmark.
constexpr int BookmarkWords = 16;
// One notch of a mouse wheel, in eighths of a degree.
constexpr int WheelNotch = 120;

// "全部" and any other text that is no number stand for 0.
int comboValue(const QComboBox *combo)
{
    const QString text = combo->currentText();
    return text == QString::fromUtf8(AllEntry) ? 0 : text.toInt(nullptr, 10);
}

// The result font's families: the one asked for, "Weight", then the family
// Qt shows Chinese text in when "Weight" lacks it. Naming that family spares
// a search through the fallback fonts for every Chinese character, which
// took a third of the time of laying out the scripture.
QStringList resultFontFamilies()
{
    static const QStringList families = [] {
        const QString asked = QStringLiteral("Weight");
        const QString chinese
                = QRawFont::fromFont(QFont(asked), QFontDatabase::SimplifiedChinese).familyName();
        return chinese.isEmpty() || chinese == asked ? QStringList{asked}
                                                     : QStringList{asked, chinese};
    }();
    return families;
}

// The original's font: Amiri Quran, made for the Uthmani script, a third
// larger than the translation's, where the two read alike.
QTextCharFormat originalFormat(int translationSize)
{
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Amiri Quran"), QStringLiteral("Amiri")});
    format.setFontPointSize(translationSize * 4 / 3.0);
    return format;
}

QString forumUrl()
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setAuthority(QStringLiteral(KETROVA_FORUM_HOST));
    url.setPath(QStringLiteral("/forum.php"));
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

Ketrova::Ketrova(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    setWindowIcon(QIcon(ScriptureFiles::locate(QString::fromUtf8(IconFile))));
    setStyleSheet(QStringLiteral("QFrame {border:1px solid green;}"));
    setAutoFillBackground(true);
    resize(800, 500);
    setWindowTitle(tr("Ketrova"));

    CreateActions();
    CreateFileMenu();
    CreateFontMenu();
    CreateVersionMenu();
    CreateViewMenu();
    CreateBookmarksMenu();
    CreateStatusBar();
    CreateReportLabel();
    menuBar()->setStyleSheet(QStringLiteral("QMenuBar{background-color:rgb(124, 205, 124);}"));
    CreateQueryPanel();
    CreateShortcuts();
    CreateHitHighlighter();
    MoveCursorToStart(resultView);
    RestoreWindow();

    ConnectQueryPanel();
    StartWorker();
}

// The worker stops itself, before any of its data goes, when it is destroyed.
Ketrova::~Ketrova() = default;

void Ketrova::CreateActions()
{
    struct ActionRow
    {
        QAction *&action;
        const char *name;
        const char *text;
        const char *statusTip;
        QKeySequence::StandardKey shortcut;
        bool checkable; // a switch: its slot takes the new state
        const char *slot;
    };
    const ActionRow rows[] = {
            {saveAction, "saveAction", QT_TR_NOOP("保存结果(&S)…"),
             QT_TR_NOOP("把显示的结果存为 UTF-8 文本文件"), QKeySequence::Save, false,
             SLOT(SaveResults())},
            {printAction, "printAction", QT_TR_NOOP("打印(&P)…"), QT_TR_NOOP("打印显示的结果"),
             QKeySequence::Print, false, SLOT(PrintResults())},
            {previewAction, "previewAction", QT_TR_NOOP("打印预览…"),
             QT_TR_NOOP("预览打印出的结果"), QKeySequence::UnknownKey, false,
             SLOT(PreviewResults())},
            {quitAction, "quitAction", QT_TR_NOOP("退出(&Q)"), QT_TR_NOOP("关闭阅读器"),
             QKeySequence::Quit, false, SLOT(close())},
            {biggerFontAction, "biggerFontAction", QT_TR_NOOP("&放大字体"), QT_TR_NOOP("放大字体"),
             QKeySequence::ZoomIn, false, SLOT(BiggerFont())},
            {smallerFontAction, "smallerFontAction", QT_TR_NOOP("&缩小字体"),
             QT_TR_NOOP("缩小字体"), QKeySequence::ZoomOut, false, SLOT(SmallerFont())},
            {versionAction, "versionAction", QT_TR_NOOP("&V1.0"), QT_TR_NOOP("V1.0"),
             QKeySequence::UnknownKey, false, SLOT(DisplayTutorIntroduce())},
            {aboutAction, "aboutAction", QT_TR_NOOP("关于 Ketrova"),
             QT_TR_NOOP("程序与经文的来源和许可"), QKeySequence::UnknownKey, false,
             SLOT(ShowAbout())},
            {arabicAction, "arabicAction", QT_TR_NOOP("阿拉伯原文"),
             QT_TR_NOOP("在每节译文下显示阿拉伯原文"), QKeySequence::UnknownKey, true,
             SLOT(ShowOriginal(bool))},
            {nextHitAction, "nextHitAction", QT_TR_NOOP("下一处"),
             QT_TR_NOOP("选中下一处查到的关键字"), QKeySequence::FindNext, false,
             SLOT(FindNextHit())},
            {previousHitAction, "previousHitAction", QT_TR_NOOP("上一处"),
             QT_TR_NOOP("选中上一处查到的关键字"), QKeySequence::FindPrevious, false,
             SLOT(FindPreviousHit())},
            {addBookmarkAction, "addBookmarkAction", QT_TR_NOOP("添加书签"),
             QT_TR_NOOP("给选中的或显示在最上面的一节加书签"), QKeySequence::UnknownKey, false,
             SLOT(AddBookmark())},
            {copyQuotedAction, "copyQuotedAction", QT_TR_NOOP("复制（附出处）"),
             QT_TR_NOOP("复制选中的经文，每节后附上出处"), QKeySequence::UnknownKey, false,
             SLOT(CopyWithSources())},
    };
    for (const ActionRow &row : rows) {
        row.action = new QAction(tr(row.text), this);
        row.action->setObjectName(QLatin1String(row.name));
        row.action->setStatusTip(tr(row.statusTip));
        row.action->setShortcuts(row.shortcut);
        row.action->setCheckable(row.checkable);
        if (row.checkable)
            connect(row.action, SIGNAL(toggled(bool)), this, row.slot);
        else
            connect(row.action, SIGNAL(triggered()), this, row.slot);
    }
    // Until the load says whether the file has the original.
    arabicAction->setEnabled(false);
    arabicAction->setToolTip(tr("经文尚未载入"));
    // Ctrl+Q wherever the platform names no key to quit.
    const QKeySequence ctrlQ(Qt::CTRL | Qt::Key_Q);
    if (!quitAction->shortcuts().contains(ctrlQ))
        quitAction->setShortcuts(quitAction->shortcuts() << ctrlQ);
    // Ctrl+= too: on most keyboards the platform's Ctrl++ needs Shift.
    biggerFontAction->setShortcuts(biggerFontAction->shortcuts()
                                   << QKeySequence(Qt::CTRL | Qt::Key_Equal));
    // No platform names a key for a bookmark: the browsers' Ctrl+D.
    addBookmarkAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // The menus hold the actions; the window holds them too, so that their
    // shortcuts work while no menu is open.
    addActions({saveAction, printAction, quitAction, biggerFontAction, smallerFontAction,
                nextHitAction, previousHitAction, addBookmarkAction});
}

void Ketrova::CreateFileMenu()
{
    fileMenu = menuBar()->addMenu(tr("文件(&F)"));
    fileMenu->setObjectName(QStringLiteral("fileMenu"));
    fileMenu->addActions({saveAction, printAction, previewAction});
    fileMenu->addSeparator();
    fileMenu->addAction(quitAction);
    fileMenu->setStyleSheet(QLatin1String(MenuStyle));
}

void Ketrova::CreateFontMenu()
{
    fontMenu = menuBar()->addMenu(tr("&字体控制"));
    fontMenu->setObjectName(QStringLiteral("fontMenu"));
    fontMenu->addAction(biggerFontAction);
    fontMenu->addAction(smallerFontAction);
    fontMenu->setStyleSheet(QLatin1String(MenuStyle));
}

void Ketrova::CreateVersionMenu()
{
    versionMenu = menuBar()->addMenu(tr("&版本说明"));
    versionMenu->setObjectName(QStringLiteral("versionMenu"));
    versionMenu->addAction(versionAction);
    versionMenu->addAction(aboutAction);
    versionMenu->setStyleSheet(QLatin1String(MenuStyle));
}

void Ketrova::CreateViewMenu()
{
    viewMenu = menuBar()->addMenu(tr("&显示"));
    viewMenu->setObjectName(QStringLiteral("viewMenu"));
    viewMenu->addAction(arabicAction);
    viewMenu->addSeparator();
    viewMenu->addActions({nextHitAction, previousHitAction});
    viewMenu->setStyleSheet(QLatin1String(MenuStyle));
    // The switch's tool tip says why it is off when the file has no original.
    viewMenu->setToolTipsVisible(true);
}

void Ketrova::CreateBookmarksMenu()
{
    bookmarksMenu = menuBar()->addMenu(tr("书签"));
    bookmarksMenu->setObjectName(QStringLiteral("bookmarksMenu"));
    bookmarksMenu->setStyleSheet(QLatin1String(MenuStyle));
    // A bookmark whose verse the file lacks says so in its tool tip.
    bookmarksMenu->setToolTipsVisible(true);
    removeBookmarksMenu = new QMenu(tr("删除书签"), bookmarksMenu);
    removeBookmarksMenu->setObjectName(QStringLiteral("removeBookmarksMenu"));
    removeBookmarksMenu->setStyleSheet(QLatin1String(MenuStyle));
    removeBookmarksMenu->setToolTipsVisible(true);
    ShowBookmarks();
}

void Ketrova::CreateStatusBar()
{
    statusBar()->setStyleSheet(QStringLiteral("QStatusBar{background-color:rgb(142, 229, 238);}"));

    auto *forumLabel = new QLabel(this);
    forumLabel->setObjectName(QStringLiteral("forumLabel"));
    forumLabel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    forumLabel->setText(
            tr("<a href = \"%1\">更多介绍请访问Korvessa</a>").arg(forumUrl().toHtmlEscaped()));
    forumLabel->setTextFormat(Qt::RichText);
    forumLabel->setOpenExternalLinks(true);
    forumLabel->setStyleSheet(QStringLiteral("QLabel{ color: rgb(139, 101, 8); border:0px;}"));

    auto *creditLabel = new QLabel(this);
    creditLabel->setObjectName(QStringLiteral("creditLabel"));
    creditLabel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    creditLabel->setText(tr("译者 %1       ").arg(Credits::translator().toHtmlEscaped()));
    creditLabel->setTextFormat(Qt::RichText);
    creditLabel->setStyleSheet(QStringLiteral("QLabel{ color: green; border:0px;}"));

    statusBar()->addPermanentWidget(creditLabel, 0);
    statusBar()->addPermanentWidget(forumLabel, 0);
}

void Ketrova::CreateReportLabel()
{
    // A normal status-bar widget, not a temporary message: a menu's status tip
    // hides it only while the tip shows, where a message would be wiped.
    // One line, cut short with "…" when it does not fit: the tool tip holds it whole.
    reportLabel = new StatusLabel(this);
    reportLabel->setObjectName(QStringLiteral("reportLabel"));
    reportLabel->setStyleSheet(QStringLiteral("QLabel{ border:0px;}"));
    statusBar()->addWidget(reportLabel, 1);
}

void Ketrova::CreateHitHighlighter()
{
    hitHighlighter = new HitHighlighter(resultView->document(), this);
    hitHighlighter->setObjectName(QStringLiteral("hitHighlighter"));
}

void Ketrova::CreateShortcuts()
{
    // Ctrl+F: to the keyword box, its text selected for typing over.
    auto *find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, keywordEdit, [this] {
        keywordEdit->setFocus(Qt::ShortcutFocusReason);
        keywordEdit->selectAll();
    });
    // Ctrl+0: the font back to its size at start.
    auto *defaultSize = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this);
    connect(defaultSize, &QShortcut::activated, this, [this] {
        fontSize = ReaderSettings::DefaultFont;
        ApplyResultFont();
    });
    keywordEdit->installEventFilter(this);
    resultView->viewport()->installEventFilter(this);

    // Tab goes round the query panel in reading order, then to the text.
    keywordEdit->setTabChangesFocus(true);
    resultView->setTabChangesFocus(true);
    for (QTextEdit *caption : {keywordCaption, suraCaption, ayaCaption})
        caption->setFocusPolicy(Qt::NoFocus);
    const QList<QWidget *> order{keywordEdit, keywordButton, suraCombo,
                                 ayaCombo,    chapterButton, resultView};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

bool Ketrova::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == keywordEdit && event->type() == QEvent::InputMethod) {
        keywordComposing = !static_cast<QInputMethodEvent *>(event)->preeditString().isEmpty();
    } else if (watched == keywordEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // An Enter during a composition is the input method's: it commits.
            if (!keywordComposing)
                keywordButton->click();
            return true;
        }
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && !keywordComposing) {
            StepHistory(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    } else if (watched == resultView->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // The same steps and bounds as the font menu, a step per notch.
            wheelSteps += wheel->angleDelta().y();
            for (; wheelSteps >= WheelNotch; wheelSteps -= WheelNotch)
                BiggerFont();
            for (; wheelSteps <= -WheelNotch; wheelSteps += WheelNotch)
                SmallerFont();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Ketrova::CreateQueryPanel()
{
    CreateCaption(keywordCaption, tr("查询关键字"));
    keywordCaption->setObjectName(QStringLiteral("keywordCaption"));

    keywordEdit = new KeywordEdit;
    keywordEdit->setObjectName(QStringLiteral("keywordEdit"));
    keywordEdit->setFixedHeight(25);
    // One line, as Enter searches: a long keyword scrolls sideways, and a
    // scroll bar would only cover its text.
    keywordEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    keywordEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    keywordEdit->setLineWrapMode(QTextEdit::NoWrap);

    CreateButton(keywordButton, tr("关键字查询"));
    keywordButton->setObjectName(QStringLiteral("keywordButton"));
    CreateButton(chapterButton, tr("章节查询"));
    chapterButton->setObjectName(QStringLiteral("chapterButton"));
    CreateCaption(suraCaption, tr("章"));
    suraCaption->setObjectName(QStringLiteral("suraCaption"));
    CreateCaption(ayaCaption, tr("节"));
    ayaCaption->setObjectName(QStringLiteral("ayaCaption"));

    auto *queryGrid = new QGridLayout;
    queryGrid->addWidget(keywordCaption, 0, 0);
    queryGrid->addWidget(keywordEdit, 0, 1);
    queryGrid->addWidget(keywordButton, 1, 0);
    queryGrid->addWidget(suraCaption, 2, 0);
    queryGrid->setSpacing(30);
    queryGrid->addWidget(ayaCaption, 3, 0);
    queryGrid->addWidget(chapterButton, 4, 0);
    queryGrid->setColumnStretch(0, 1);
    queryGrid->setColumnStretch(1, 2);

    resultView = new MyMdi;
    resultView->setObjectName(QStringLiteral("resultView"));
    resultView->setReadOnly(true);
    // Read, not edited, but walked with the keys: Ctrl+Home, Ctrl+End, the
    // arrows and the page keys move through it and select.
    resultView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    resultView->setFocusPolicy(Qt::StrongFocus);
    // Read-only: an undo history would only double the memory of each answer.
    resultView->setUndoRedoEnabled(false);
    // What is saved is read by any program: UTF-8, whatever the locale's codec.
    resultView->SetEncoding(QStringConverter::Utf8);
    resultView->AddSelectionAction(copyQuotedAction);
    fontSize = readerSettings.fontSize();
    ApplyResultFont();

    auto *resultBox = new QHBoxLayout;
    resultBox->addWidget(resultView, 0);
    resultBox->addLayout(CreateDistributionChart(), 0);

    auto *mainGrid = new QGridLayout;
    mainGrid->addLayout(queryGrid, 0, 0);
    mainGrid->addLayout(resultBox, 0, 1);
    mainGrid->setColumnStretch(0, 1);
    mainGrid->setColumnStretch(1, 3);

    auto *centralPane = new QWidget;
    centralPane->setLayout(mainGrid);
    setCentralWidget(centralPane);

    CreateSuraCombo();
    CreateAyaCombo();
    queryGrid->addWidget(ayaCombo, 3, 1);
    queryGrid->addWidget(suraCombo, 2, 1);
}

// Beside the view after a search: where its verses lie, with a way back from
// one sura to all of them.
QVBoxLayout *Ketrova::CreateDistributionChart()
{
    distributionChart = new DistributionChart;
    distributionChart->setObjectName(QStringLiteral("distributionChart"));
    distributionChart->setSuraTitle([this](int sura) { return SuraTitle(sura); });
    distributionChart->setAccessibleName(tr("各章中查到的节数；点击一章只看这一章"));
    distributionChart->hide();
    connect(distributionChart, &DistributionChart::suraChosen, this, &Ketrova::ShowSearchWithin);

    allSurasButton = new QPushButton(tr("全部章"));
    allSurasButton->setObjectName(QStringLiteral("allSurasButton"));
    allSurasButton->setToolTip(tr("显示所有章中查到的经文"));
    allSurasButton->hide();
    connect(allSurasButton, &QPushButton::clicked, this, [this] { ShowSearchWithin(0); });

    // As wide as its button, so that the text keeps its width when the button shows.
    distributionChart->setMinimumWidth(allSurasButton->sizeHint().width());

    auto *chartBox = new QVBoxLayout;
    chartBox->addWidget(distributionChart, 1);
    chartBox->addWidget(allSurasButton, 0);
    return chartBox;
}

void Ketrova::CreateCaption(QTextEdit *&caption, QString text)
{
    caption = new QTextEdit(text);
    caption->setReadOnly(true);
    caption->setFixedHeight(25);
    caption->setFrameStyle(QFrame::NoFrame);
    // A caption is a label: a scroll bar would only eat its 25 pixels.
    caption->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    caption->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    caption->setStyleSheet(QStringLiteral(
            "QTextEdit { color: rgb(255, 255, 255);background-color: rgb(123, 104, 238);"
            "border:none;\t\t\t\t\t\t   font-size: 12px;text-align: center;}"));
}

void Ketrova::CreateButton(QPushButton *&button, const QString &text)
{
    button = new QPushButton(text, this);
    button->setStyleSheet(QStringLiteral(
            "QPushButton { color: rgb(255, 255, 255);background-color: rgb(153, 50, 204);"
            "border:none;padding:3px;\t\t\t\t\t\t   font-size: 15px;text-align: center;}"
            "\t\t\t\t\t\t   QPushButton::pressed { background-color: rgb(255, 255, 255);}"));
}

void Ketrova::StyleCombo(QComboBox *combo)
{
    combo->setStyleSheet(QStringLiteral(
            "QComboBox { border:0px;background-color:rgb(188, 238,  104);margin-right: 20px;}"
            "\tQComboBox::drop-down {background-color:rgb(221, 160, 221); subcontrol-origin: "
            "margin;}"
            "\tQComboBox::pressed {background-color:rgb(255, 222, 173);}"));
}

void Ketrova::CreateSuraCombo()
{
    suraCombo = new QComboBox;
    suraCombo->setObjectName(QStringLiteral("suraCombo"));
    StyleCombo(suraCombo);
    suraCombo->addItem(QString::fromUtf8(AllEntry));
    for (int sura = 1; sura <= LastSura; ++sura)
        suraCombo->addItem(QString::number(sura));
}

void Ketrova::CreateAyaCombo()
{
    ayaCombo = new QComboBox;
    ayaCombo->setObjectName(QStringLiteral("ayaCombo"));
    StyleCombo(ayaCombo);
}

void Ketrova::ConnectQueryPanel()
{
    connect(keywordButton, SIGNAL(clicked()), this, SLOT(FindAyaByKeywords()));
    connect(chapterButton, SIGNAL(clicked()), this, SLOT(FindAyaBySuraIDOrAyaID()));
    connect(suraCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateComboBoxAyaID(int)));
    connect(&worker, SIGNAL(FindRes(QString)), this, SLOT(UpdateRes(QString)));
}

void Ketrova::StartWorker()
{
    initRequestLock();
    worker.start(QThread::InheritPriority);
    Post(QueryRequest::loadScripture(ScriptureFiles::locate(QString::fromUtf8(ScriptureFile))));
}

// Posts the request and remembers what it asked, to tell its answer.
void Ketrova::Post(QueryRequest *request)
{
    pendingQueries.enqueue(*request);
    postRequest(request);
}

void Ketrova::FindAyaByKeywords()
{
    resultView->clear();
    ShowReport(QString());
    const QString keyword = keywordEdit->toPlainText();
    Post(QueryRequest::keywordSearch(keyword));
    historyIndex = -1;
    if (!keyword.trimmed().isEmpty()) {
        readerSettings.addSearch(keyword);
        ShowSettingsWriteProblem();
    }
}

void Ketrova::FindAyaBySuraIDOrAyaID()
{
    resultView->clear();
    ShowReport(QString());
    Post(QueryRequest::verseLookup({comboValue(suraCombo), comboValue(ayaCombo)}));
}

void Ketrova::UpdateComboBoxAyaID(int aID)
{
    Q_UNUSED(aID);
    ayaCombo->clear();
    ayaCombo->addItem(QString::fromUtf8(AllEntry));
    const int ayaCount = worker.GetAyaNumFromSuraID(comboValue(suraCombo)).toInt(nullptr, 10);
    for (int aya = 1; aya <= ayaCount; ++aya)
        ayaCombo->addItem(QString::number(aya));
    ayaCombo->setCurrentIndex(0);
}

void Ketrova::UpdateRes(QString aRes)
{
    // Answers come in the order of the requests: this is the oldest one's.
    // Kind -1: an answer nobody here asked for, shown with no count.
    const QueryRequest query
            = pendingQueries.isEmpty() ? QueryRequest{-1, QString()} : pendingQueries.dequeue();
    const bool replacing = aRes.isEmpty() || resultView->document()->isEmpty();
    if (replacing) {
        shownAnswers.clear();
        hitHighlighter->clearAnswers();
    }
    // The load's report comes first: it says whether the file has the
    // original, which the remembered switch needs before the text shows.
    lastQuery = query;
    if (query.kind == LoadScripture) {
        scriptureText = aRes;
        loadedVerses.clear();
        for (const ResultLines::Verse &verse : ResultLines::verses(aRes))
            loadedVerses.insert(ResultLines::key(aRes, verse), verse);
        ShowLoadReport();
    }
    if (aRes.isEmpty()) {
        ShowNoMatch(resultView);
    } else {
        shownAnswers.append({aRes, MarkedWords(query, aRes)});
        ShowAnswer(shownAnswers.constLast(), replacing);
    }
    MoveCursorToStart(resultView);

    UpdateDistributionChart(aRes);
    if (query.kind == LoadScripture) {
        RestoreReading();
    } else if (query.kind >= 0) {
        ShowCount(query, aRes);
    }
    if (query.kind == VerseLookup && !pendingVerse.isEmpty()) {
        SelectVerse(pendingVerse);
        pendingVerse.clear();
    }
}

// The words an answer is marked with: those it was found by; none for a look-up.
QStringList Ketrova::MarkedWords(const QueryRequest &query, const QString &answer) const
{
    if (query.kind != KeywordSearch)
        return QStringList();
    const KeywordQuery keyword(query.text());
    return keyword.isReference() ? QStringList() : keyword.answeredBy(answer, originals).words();
}

// After a search that found verses, shows where they lie; hides otherwise.
void Ketrova::UpdateDistributionChart(const QString &answer)
{
    const bool search = lastQuery.kind == KeywordSearch && !answer.isEmpty()
            && !KeywordQuery(lastQuery.text()).isReference();
    searchAnswer = search ? answer : QString();
    allSurasButton->hide();
    distributionChart->setChosenSura(0);
    distributionChart->setVisible(search);
    if (search)
        distributionChart->setCounts(
                ResultLines::versesPerSura(answer, ResultLines::verses(answer)));
}

// Shows the last search's verses of one sura, or of all suras for 0.
void Ketrova::ShowSearchWithin(int sura)
{
    if (searchAnswer.isEmpty())
        return;
    const QString shown = sura == 0 ? searchAnswer : ResultLines::withinSura(searchAnswer, sura);
    const ShownAnswer answer{shown, MarkedWords(lastQuery, searchAnswer)};
    resultView->clear();
    hitHighlighter->clearAnswers();
    shownAnswers = {answer};
    ShowAnswer(answer, true);
    MoveCursorToStart(resultView);
    distributionChart->setChosenSura(sura);
    allSurasButton->setVisible(sura != 0);
    ShowCount(lastQuery, shown);
}

// Shows an answer in place of the view's text or after it, with the original
// when it is switched on.
void Ketrova::ShowAnswer(const ShownAnswer &answer, bool replacing)
{
    QTextDocument *document = resultView->document();
    const int firstBlock = replacing ? 0 : document->blockCount();
    // After an earlier answer, marks go on as the text goes in. A whole new
    // text is marked a moment after it shows, once its original lines are
    // known, in one pass.
    if (!replacing)
        hitHighlighter->addAnswer(firstBlock, answer.words);

    const bool withOriginal = arabicAction->isChecked();
    QList<int> originalLines;
    const QString text = withOriginal
            ? ResultLines::withOriginals(answer.text, originals, &originalLines)
            : answer.text;
    // Always plain text, never markup. Replacing the whole document is
    // cheaper than any insertion.
    if (replacing) {
        resultView->setPlainText(text);
    } else {
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
        cursor.insertText(text);
        cursor.endEditBlock();
    }
    if (!originalLines.isEmpty()) {
        QTextBlock block = document->findBlockByNumber(firstBlock);
        int line = 0;
        for (const int originalLine : std::as_const(originalLines)) {
            for (; line < originalLine && block.isValid(); ++line)
                block = block.next();
            block.setUserState(HitHighlighter::OriginalLine);
        }
        FormatOriginals(document->findBlockByNumber(firstBlock));
    }
    if (replacing)
        hitHighlighter->addAnswer(firstBlock, answer.words);
}

// Sets the original's font on its lines from block on, in one change: the
// view lays out only what is in view, the highlighter marks what changed.
void Ketrova::FormatOriginals(QTextBlock block)
{
    const QTextCharFormat format = originalFormat(fontSize);
    QTextCursor cursor(resultView->document());
    cursor.beginEditBlock();
    for (; block.isValid(); block = block.next()) {
        if (block.userState() != HitHighlighter::OriginalLine)
            continue;
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    cursor.endEditBlock();
}

void Ketrova::ShowOriginal(bool aShown)
{
    readerSettings.setOriginalShown(aShown);
    ShowSettingsWriteProblem();
    // The original reads right to left, aligned right: a plain-text layout
    // aligns only by the document's option, and justified text is aligned
    // to the right when it runs right to left.
    QTextOption option = resultView->document()->defaultTextOption();
    option.setAlignment(aShown ? Qt::AlignJustify : Qt::AlignLeft);
    resultView->document()->setDefaultTextOption(option);

    if (shownAnswers.isEmpty())
        return;
    const QString top = TopVerse();
    const QList<ShownAnswer> answers = shownAnswers;
    // Emptied first, so that the highlighter lets go until the text is in.
    resultView->clear();
    hitHighlighter->clearAnswers();
    for (qsizetype i = 0; i < answers.size(); ++i)
        ShowAnswer(answers.at(i), i == 0);
    ScrollToVerse(top);
    if (lastQuery.kind == KeywordSearch)
        ShowCount(lastQuery, answers.constLast().text);
}

// The key of the verse at the top of the view, or empty.
QString Ketrova::TopVerse() const
{
    return VerseAt(resultView->cursorForPosition(QPoint(0, 0)).block());
}

// The key of the verse a line belongs to: its own, or that of the verse its
// original or its continuation follows; empty when no verse precedes it.
QString Ketrova::VerseAt(QTextBlock block) const
{
    for (; block.isValid(); block = block.previous()) {
        if (block.userState() == HitHighlighter::OriginalLine)
            continue;
        const QString text = block.text();
        if (const qsizetype key = ResultLines::keyLength(text))
            return text.left(key);
    }
    return QString();
}

// The line of the view that starts the verse with this key, or an invalid block.
QTextBlock Ketrova::VerseBlock(const QString &key) const
{
    if (key.isEmpty())
        return QTextBlock();
    for (QTextBlock block = resultView->document()->begin(); block.isValid();
         block = block.next()) {
        if (block.userState() != HitHighlighter::OriginalLine && block.text().startsWith(key)
            && ResultLines::keyLength(block.text()) == key.size())
            return block;
    }
    return QTextBlock();
}

void Ketrova::ScrollToVerse(const QString &key)
{
    const QTextBlock block = VerseBlock(key);
    if (block.isValid())
        resultView->verticalScrollBar()->setValue(block.firstLineNumber());
}

void Ketrova::ShowReport(const QString &text)
{
    reportLabel->setText(text);
    reportLabel->setToolTip(text);
}

void Ketrova::ShowLoadReport()
{
    const LoadReport report = worker.LastLoadReport();
    const QString summary = report.summary();
    ShowReport(summary);
    // Which file was read: the working directory's or the installed one.
    reportLabel->setToolTip(tr("%1\n经文文件：%2").arg(summary, report.filePath));
    suraNames = report.suraNames;
    // The entries keep their numbers, so "全部" and the look-ups work as before.
    for (int row = 1; row < suraCombo->count(); ++row) {
        const QString tip = SuraToolTip(suraCombo->itemText(row).toInt(nullptr, 10));
        suraCombo->setItemData(row, tip.isEmpty() ? QVariant() : QVariant(tip), Qt::ToolTipRole);
    }

    originals = worker.OriginalTexts();
    arabicAction->setEnabled(report.hasOriginal());
    arabicAction->setToolTip(report.hasOriginal() ? arabicAction->text()
                                                  : tr("经文文件中没有阿拉伯原文"));
    if (report.hasOriginal() && readerSettings.originalShown())
        arabicAction->setChecked(true);

    // What could not be read of the settings stays in view with the load's summary.
    const QString settingsProblem = readerSettings.readProblem();
    if (!settingsProblem.isEmpty()) {
        ShowReport(tr("%1；%2").arg(summary, settingsProblem));
        reportLabel->setToolTip(tr("%1\n%2\n经文文件：%3")
                                        .arg(summary, settingsProblem, report.filePath));
    }
}

// The count of an answer: its verses, and for a search the keyword's occurrences.
void Ketrova::ShowCount(const QueryRequest &query, const QString &answer)
{
    const QList<ResultLines::Verse> verses = ResultLines::verses(answer);
    const QString count = QString::number(verses.size());
    if (query.kind == VerseLookup) {
        const VerseRef verse = query.verse();
        if (verse.sura == 0)
            ShowReport(tr("全部经文：%1 节").arg(count));
        else if (verse.aya == 0)
            ShowReport(tr("%1：%2 节").arg(SuraTitle(verse.sura), count));
        else
            ShowReport(tr("%1，第 %2 节：%3 节")
                               .arg(SuraTitle(verse.sura), QString::number(verse.aya), count));
        return;
    }
    // Anything else was served as a keyword search.
    const KeywordQuery typed(query.text());
    if (typed.isReference()) {
        ShowReferenceCount(typed, verses.size());
        return;
    }
    const KeywordQuery served = typed.answeredBy(answer, originals);
    const QString hits = QString::number(served.hitCount(answer, verses, originals));
    // Isolated, so that an Arabic keyword does not turn the line right to left.
    const QString shown = served.inOriginal()
            ? QChar(0x2068) + served.shown() + QChar(0x2069)
            : served.shown();
    QString report = served.sameWords(typed)
            ? tr("“%1”：%2 节，%3 处").arg(shown, count, hits)
            : tr("按简体“%1”查到：%2 节，%3 处").arg(shown, count, hits);
    if (served.inOriginal() && !arabicAction->isChecked())
        report = tr("%1（在阿拉伯原文中）").arg(report);
    if (distributionChart->chosenSura() != 0)
        report = tr("%1（只显示%2）").arg(report, SuraTitle(distributionChart->chosenSura()));
    ShowReport(report);
}

// A reference typed in the keyword box: counted as the look-ups are, or why
// the scripture has no such verse. The sura and aya lists follow it.
void Ketrova::ShowReferenceCount(const KeywordQuery &query, qsizetype verses)
{
    const VerseReference reference = query.reference();
    const int suraVerses = worker.GetAyaNumFromSuraID(reference.sura).toInt(nullptr, 10);
    const QString typed = query.shown();
    switch (reference.check(suraVerses)) {
    case VerseReference::NoSuchSura:
        ShowReport(tr("“%1”：没有这一章，章的编号是 1 到 %2").arg(typed).arg(LastSura));
        return;
    case VerseReference::SuraMissing:
        ShowReport(tr("“%1”：经文文件中没有第 %2 章").arg(typed).arg(reference.sura));
        return;
    case VerseReference::NoSuchVerse:
        ShowReport(tr("“%1”：%2只有 %3 节")
                           .arg(typed, SuraTitle(reference.sura), QString::number(suraVerses)));
        return;
    case VerseReference::ReversedRange:
        ShowReport(tr("“%1”：节的范围要从小到大").arg(typed));
        return;
    case VerseReference::Fine:
        break;
    }
    suraCombo->setCurrentIndex(reference.sura);
    ayaCombo->setCurrentIndex(reference.wholeSura ? 0 : reference.firstAya);
    const QString count = QString::number(verses);
    const QString title = SuraTitle(reference.sura);
    if (reference.wholeSura)
        ShowReport(tr("%1：%2 节").arg(title, count));
    else if (reference.firstAya == reference.lastAya)
        ShowReport(tr("%1，第 %2 节：%3 节")
                           .arg(title, QString::number(reference.firstAya), count));
    else
        ShowReport(tr("%1，第 %2–%3 节：%4 节")
                           .arg(title, QString::number(reference.firstAya),
                                QString::number(reference.lastAya), count));
}

// Selects the next or previous marked hit, going round at either end.
void Ketrova::StepToHit(bool forward)
{
    const QList<HitHighlighter::Mark> marks = hitHighlighter->marks();
    if (marks.isEmpty())
        return;
    const QTextCursor cursor = resultView->textCursor();
    const auto before = [](const HitHighlighter::Mark &mark, int position) {
        return mark.position < position;
    };
    qsizetype index;
    bool wrapped = false;
    if (forward) {
        // From the cursor, or past the start of the hit selected.
        const int from = cursor.hasSelection() ? cursor.selectionStart() + 1 : cursor.position();
        index = std::lower_bound(marks.cbegin(), marks.cend(), from, before) - marks.cbegin();
        wrapped = index == marks.size();
        if (wrapped)
            index = 0;
    } else {
        index = std::lower_bound(marks.cbegin(), marks.cend(), cursor.selectionStart(), before)
                - marks.cbegin() - 1;
        wrapped = index < 0;
        if (wrapped)
            index = marks.size() - 1;
    }
    const HitHighlighter::Mark &mark = marks.at(index);
    QTextCursor hit(resultView->document());
    hit.setPosition(mark.position);
    hit.setPosition(mark.position + mark.length, QTextCursor::KeepAnchor);
    resultView->setTextCursor(hit);
    resultView->ensureCursorVisible();

    const QString place = tr("第 %1 / %2 处").arg(index + 1).arg(marks.size());
    if (!wrapped)
        ShowReport(place);
    else if (forward)
        ShowReport(tr("%1（已到最后一处，从第一处重新开始）").arg(place));
    else
        ShowReport(tr("%1（已到第一处，从最后一处重新开始）").arg(place));
}

void Ketrova::FindNextHit()
{
    StepToHit(true);
}

void Ketrova::FindPreviousHit()
{
    StepToHit(false);
}

// "第 2 章 黄牛", or "第 2 章" when the file names no sura 2.
QString Ketrova::SuraTitle(int sura) const
{
    const QString name = suraNames.value(sura).chinese;
    return name.isEmpty() ? tr("第 %1 章").arg(sura)
                          : tr("第 %1 章 %2").arg(QString::number(sura), name);
}

// "黄牛 · البقرة · Al-Baqarah · 麦地那": the names the file gives, and where
// the sura was revealed; empty when the file names none.
QString Ketrova::SuraToolTip(int sura) const
{
    const SuraNames names = suraNames.value(sura);
    QString revelation = names.revelation;
    if (revelation == QLatin1String("meccan"))
        revelation = tr("麦加");
    else if (revelation == QLatin1String("medinan"))
        revelation = tr("麦地那");
    QStringList parts{names.chinese, names.arabic, names.transliteration};
    if (parts.join(QString()).isEmpty())
        return QString();
    parts << revelation;
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" · "));
}

void Ketrova::ShowNoMatch(QPlainTextEdit *view)
{
    view->setPlainText(tr("没有符合查询条件的内容"));
}

void Ketrova::MoveCursorToStart(QPlainTextEdit *view)
{
    QTextCursor cursor = view->textCursor();
    cursor.setPosition(0, QTextCursor::MoveAnchor);
    view->setTextCursor(cursor);
    // Scrolling to the cursor alone stops at the first line and leaves the
    // document's top margin out of view when coming from further down.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
}

void Ketrova::BiggerFont()
{
    if (fontSize < ReaderSettings::LargestFont) {
        fontSize += ReaderSettings::FontStep;
        ApplyResultFont();
    }
}

void Ketrova::SmallerFont()
{
    if (fontSize - ReaderSettings::FontStep >= ReaderSettings::SmallestFont) {
        fontSize -= ReaderSettings::FontStep;
        ApplyResultFont();
    }
}

void Ketrova::ApplyResultFont()
{
    readerSettings.setFontSize(fontSize);
    ShowSettingsWriteProblem();
    QFont font(QStringLiteral("Weight"), fontSize);
    font.setFamilies(resultFontFamilies());
    resultView->setFont(font);
    if (arabicAction->isChecked())
        FormatOriginals(resultView->document()->begin());
    resultView->update();
}

void Ketrova::DisplayTutorIntroduce() { }

// The answer shown, as UTF-8 text, through the view's own save: its dialog,
// its warning when the file cannot be written.
void Ketrova::SaveResults()
{
    resultView->SaveDocumentAs();
}

void Ketrova::PrintResults()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("打印结果"));
    if (dialog.exec() == QDialog::Accepted)
        resultView->print(&printer);
}

void Ketrova::PreviewResults()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, resultView, &MyMdi::print);
    preview.exec();
}

void Ketrova::ShowAbout()
{
    QStringList lines;
    const QString url = Credits::dataLicenceUrl();
    for (const QString &fact : Credits::facts())
        lines << fact.toHtmlEscaped().replace(
                url, QStringLiteral("<a href=\"%1\">%1</a>").arg(url.toHtmlEscaped()));
    QMessageBox box(QMessageBox::Information, tr("关于 Ketrova"),
                    lines.join(QStringLiteral("<br>")), QMessageBox::Ok, this);
    box.setTextFormat(Qt::RichText);
    box.exec();
}

void Ketrova::closeEvent(QCloseEvent *event)
{
    readerSettings.setClosingPlace(saveGeometry(), saveState(), TopVerse());
    QMainWindow::closeEvent(event);
}

// The window as it was left, kept on a screen that is there now.
void Ketrova::RestoreWindow()
{
    keywordEdit->setPlainText(readerSettings.keyword());
    if (!readerSettings.geometry().isEmpty() && !restoreGeometry(readerSettings.geometry()))
        readerSettings.dropWindow();
    restoreState(readerSettings.windowState());

    QScreen *screen = QGuiApplication::screenAt(frameGeometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // No larger than the screen, and on it; a window that fits stays where it was.
    const QRect available = screen->availableGeometry();
    if (width() > available.width() || height() > available.height())
        resize(size().boundedTo(available.size()));
    if (!available.intersects(geometry()))
        move(available.topLeft());
}

// Once the scripture is in: the verse the reader was at, and the bookmarks' texts.
void Ketrova::RestoreReading()
{
    const QString top = readerSettings.topVerse();
    if (loadedVerses.contains(top))
        ScrollToVerse(top);
    ShowBookmarks();
}

// The text of a verse of the loaded scripture; empty when the file lacks it.
QString Ketrova::LoadedVerse(const QString &key) const
{
    const auto verse = loadedVerses.constFind(key);
    if (verse == loadedVerses.constEnd())
        return QString();
    return scriptureText.mid(verse->textStart, verse->textEnd - verse->textStart);
}

// The bookmark entries, newest first, and the same in 删除书签.
void Ketrova::ShowBookmarks()
{
    bookmarksMenu->clear();
    removeBookmarksMenu->clear();
    bookmarksMenu->addAction(addBookmarkAction);
    const QStringList keys = readerSettings.bookmarks();
    if (!keys.isEmpty())
        bookmarksMenu->addSeparator();
    for (const QString &key : keys) {
        const QString text = LoadedVerse(key);
        const QString words = text.size() > BookmarkWords
                ? text.left(BookmarkWords) + QChar(0x2026)
                : text;
        const QString label = tr("%1 %2").arg(key, words).trimmed();
        QAction *show = bookmarksMenu->addAction(label, this, [this, key] { ShowBookmark(key); });
        QAction *remove = removeBookmarksMenu->addAction(label, this, [this, key] {
            QStringList kept = readerSettings.bookmarks();
            kept.removeAll(key);
            readerSettings.setBookmarks(kept);
            ShowSettingsWriteProblem();
            ShowBookmarks();
        });
        // Kept when the file lacks the verse: another file may have it.
        if (!loadedVerses.contains(key) && !scriptureText.isEmpty()) {
            show->setEnabled(false);
            show->setToolTip(tr("经文文件中没有 %1 这一节").arg(key));
        }
        remove->setToolTip(tr("删除书签 %1").arg(key));
    }
    bookmarksMenu->addSeparator();
    bookmarksMenu->addMenu(removeBookmarksMenu);
    removeBookmarksMenu->setEnabled(!keys.isEmpty());
}

// Bookmarks the verse the selection starts in, or the verse at the top of the view.
void Ketrova::AddBookmark()
{
    const QTextCursor cursor = resultView->textCursor();
    const QString key = cursor.hasSelection()
            ? VerseAt(resultView->document()->findBlock(cursor.selectionStart()))
            : TopVerse();
    if (key.isEmpty()) {
        ShowReport(tr("这里没有可加书签的经文"));
        return;
    }
    readerSettings.setBookmarks(QStringList{key} + readerSettings.bookmarks());
    ShowBookmarks();
    ShowReport(tr("已添加书签 %1").arg(key));
    ShowSettingsWriteProblem();
}

// Shows the bookmark's sura, with the verse at the top and selected.
void Ketrova::ShowBookmark(const QString &key)
{
    const int sura = ResultLines::sura(key);
    if (sura < 1 || sura >= suraCombo->count())
        return;
    suraCombo->setCurrentIndex(sura);
    ayaCombo->setCurrentIndex(0);
    pendingVerse = key;
    FindAyaBySuraIDOrAyaID();
}

void Ketrova::SelectVerse(const QString &key)
{
    const QTextBlock block = VerseBlock(key);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    resultView->setTextCursor(cursor);
    resultView->verticalScrollBar()->setValue(block.firstLineNumber());
}

// Up (step 1) goes to older searches, Down (-1) back towards the text typed.
void Ketrova::StepHistory(int step)
{
    const QStringList history = readerSettings.history();
    const int index = qBound(-1, historyIndex + step, int(history.size()) - 1);
    if (index == historyIndex)
        return;
    if (historyIndex == -1)
        historyDraft = keywordEdit->toPlainText();
    historyIndex = index;
    keywordEdit->setPlainText(index == -1 ? historyDraft : history.at(index));
    keywordEdit->moveCursor(QTextCursor::End);
}

// A setting that could not be written: said for a while, nothing else fails.
void Ketrova::ShowSettingsWriteProblem()
{
    const QString problem = readerSettings.writeProblem();
    if (!problem.isEmpty())
        statusBar()->showMessage(problem, 10000);
}

// The selected verses as readers quote them: each verse's text, then its
// source in brackets, one verse (and one original) per line.
void Ketrova::CopyWithSources()
{
    const QTextCursor cursor = resultView->textCursor();
    if (!cursor.hasSelection())
        return;
    struct Part
    {
        QString key;
        bool original;
        QStringList lines;
    };
    QList<Part> parts;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    for (QTextBlock block = resultView->document()->findBlock(start);
         block.isValid() && block.position() < end; block = block.next()) {
        const QString text = block.text();
        const bool original = block.userState() == HitHighlighter::OriginalLine;
        const qsizetype keyLength = original ? 0 : ResultLines::keyLength(text);
        const QString key = keyLength > 0 ? text.left(keyLength) : VerseAt(block);
        const qsizetype from = qMax<qsizetype>(start - block.position(), keyLength);
        const qsizetype to = qMin<qsizetype>(end - block.position(), text.size());
        if (key.isEmpty() || to <= from)
            continue;
        const QString piece = text.mid(from, to - from);
        if (!parts.isEmpty() && parts.last().key == key && parts.last().original == original)
            parts.last().lines.append(piece);
        else
            parts.append({key, original, {piece}});
    }
    QStringList quoted;
    for (const Part &part : std::as_const(parts))
        quoted.append(tr("%1（%2）")
                              .arg(part.lines.join(QLatin1Char('\n')),
                                   part.key.mid(1, part.key.size() - 2)));
    // No verse in the selection (the no-match text): copied as it is.
    QGuiApplication::clipboard()->setText(quoted.isEmpty() ? cursor.selectedText()
                                                          : quoted.join(QLatin1Char('\n')));
}
