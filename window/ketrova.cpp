#include "window/ketrova.h"

#include "docview/mymdi.h"
#include "window/aboutbox.h"
#include "window/bookmarksmenu.h"
#include "window/distributionchart.h"
#include "window/distributionpanel.h"
#include "window/juzmenu.h"
#include "window/keywordedit.h"
#include "window/nightcolours.h"
#include "window/querypanel.h"
#include "window/readerplace.h"
#include "window/readerstatusbar.h"
#include "window/readingplanmenu.h"
#include "window/resultpresenter.h"
#include "window/resultprinter.h"
#include "window/traditionalshelf.h"
#include "window/translationshelf.h"
#include "window/translationsmenu.h"
#include "window/verseplaces.h"
#include "window/wheelzoom.h"
#ifdef KETROVA_RECITATION
#include "window/playerbar.h"
#include "window/recitationcontrol.h"
#endif
#include "worker/resultlines.h"
#include "worker/scripturefiles.h"
#include "worker/simplifiedchinese.h"
#include "worker/statustexts.h"
#include "worker/traditionaltexts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolTip>

#include <algorithm>

namespace {

const char ScriptureFile[] = "Tavrel.xml";
const char IconFile[] = "Tavrel.ico";
// The design's colours; the entry under the mouse or the arrow keys in its
// text colour on its background colour, as the context menu highlights it,
// and a disabled entry paler than an enabled one.
const char MenuStyle[] = "QMenu{background-color:rgb(255, 228, 225);color:rgb(112, 128, 144);}"
                         "QMenu::item:selected{background-color:rgb(112, 128, 144);"
                         "color:rgb(255, 228, 225);}"
                         "QMenu::item:disabled{color:rgb(200, 180, 180);}";
// At night: the menus' rose as a dark ground, their grey as a light text.
const char NightMenuStyle[] = "QMenu{background-color:rgb(58, 44, 46);color:rgb(236, 214, 210);}"
                              "QMenu::item:selected{background-color:rgb(236, 214, 210);"
                              "color:rgb(58, 44, 46);}"
                              "QMenu::item:disabled{color:rgb(178, 158, 158);}";
// Its text black whether the window is active or not: the toolkit greys an
// inactive window's menu bar, which on the green could hardly be read.
const char MenuBarStyle[] = "QMenuBar{background-color:rgb(124, 205, 124);}"
                            "QMenuBar{color:rgb(0, 0, 0);}";
// The bar's green, dark.
const char NightMenuBarStyle[] = "QMenuBar{background-color:rgb(28, 64, 36);color:rgb(208, 238, 208);}"
                                 "QMenuBar::item{background-color:transparent;}"
                                 "QMenuBar::item:selected{background-color:rgb(60, 110, 70);}";

} // namespace

Ketrova::Ketrova(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    setWindowIcon(QIcon(ScriptureFiles::locate(QString::fromUtf8(IconFile))));
    // The window's own frames, not those of the dialogs it opens.
    setStyleSheet(QStringLiteral("#centralPane QFrame, QStatusBar QFrame {border:1px solid green;}"));
    setAutoFillBackground(true);
    dayPalette = QApplication::palette();
    resize(800, 500);
    // Room for the panel whole and a text column a reader can read.
    setMinimumSize(600, 400);
    // The name its menu entry gives it: the Chinese one first under a Chinese locale.
    setWindowTitle(QLocale().language() == QLocale::Chinese ? tr("古兰经阅读器 (Ketrova)")
                                                            : tr("Ketrova"));

    CreateActions();
    CreateFileMenu();
    CreateFontMenu();
    CreateVersionMenu();
    CreateViewMenu();
    CreateBookmarksMenu();
    CreateStatusBar();
    menuBar()->setStyleSheet(QLatin1String(MenuBarStyle));
    CreateQueryPanel();
    CreatePlayerBar();
    CreateShortcuts();
    MoveCursorToStart(resultView);
    RestoreWindow();
    // The keys read on from the start, or from where the reader left off.
    resultView->setFocus();

    ConnectParts();
    ConnectQueryPanel();
    StartWorker();
}

// The worker stops itself, before any of its data goes, when it is destroyed.
// The application's palette is the desktop's again once the window is gone.
Ketrova::~Ketrova()
{
    // The view outlives this body and repaints as it goes: nothing of it
    // reaches the window half destroyed, nor its place.
    resultView->disconnect(this);
    resultView->disconnect(readerPlace);
    QApplication::setPalette(dayPalette);
    QToolTip::setPalette(dayPalette);
}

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
            {previewAction, "previewAction", QT_TR_NOOP("打印预览(&V)…"),
             QT_TR_NOOP("预览打印出的结果"), QKeySequence::UnknownKey, false,
             SLOT(PreviewResults())},
            {quitAction, "quitAction", QT_TR_NOOP("退出(&Q)"), QT_TR_NOOP("关闭阅读器"),
             QKeySequence::Quit, false, SLOT(close())},
            {biggerFontAction, "biggerFontAction", QT_TR_NOOP("放大字体(&F)"), QT_TR_NOOP("放大字体"),
             QKeySequence::ZoomIn, false, SLOT(BiggerFont())},
            {smallerFontAction, "smallerFontAction", QT_TR_NOOP("缩小字体(&S)"),
             QT_TR_NOOP("缩小字体"), QKeySequence::ZoomOut, false, SLOT(SmallerFont())},
            {versionAction, "versionAction", QT_TR_NOOP("&V1.0"), QT_TR_NOOP("V1.0"),
             QKeySequence::UnknownKey, false, SLOT(DisplayTutorIntroduce())},
            {aboutAction, "aboutAction", QT_TR_NOOP("关于 Ketrova(&A)"),
             QT_TR_NOOP("程序与经文的来源和许可"), QKeySequence::UnknownKey, false,
             SLOT(ShowAbout())},
            {arabicAction, "arabicAction", QT_TR_NOOP("阿拉伯原文(&A)"),
             QT_TR_NOOP("在每节译文下显示阿拉伯原文"), QKeySequence::UnknownKey, true,
             SLOT(ShowOriginal(bool))},
            {nextHitAction, "nextHitAction", QT_TR_NOOP("下一处(&X)"),
             QT_TR_NOOP("选中下一处查到的关键字"), QKeySequence::FindNext, false,
             SLOT(FindNextHit())},
            {previousHitAction, "previousHitAction", QT_TR_NOOP("上一处(&S)"),
             QT_TR_NOOP("选中上一处查到的关键字"), QKeySequence::FindPrevious, false,
             SLOT(FindPreviousHit())},
            {addBookmarkAction, "addBookmarkAction", QT_TR_NOOP("添加书签(&T)"),
             QT_TR_NOOP("给选中的或显示在最上面的一节加书签"), QKeySequence::UnknownKey, false,
             SLOT(AddBookmark())},
            {copyQuotedAction, "copyQuotedAction", QT_TR_NOOP("复制（附出处）(&Y)"),
             QT_TR_NOOP("复制选中的经文，每节后附上出处"), QKeySequence::UnknownKey, false,
             SLOT(CopyWithSources())},
            {headingsAction, "headingsAction", QT_TR_NOOP("章首标题(&Z)"),
             QT_TR_NOOP("读整章时，在每章开头显示章名和奉安拉之名"), QKeySequence::UnknownKey, true,
             SLOT(ShowHeadings(bool))},
            {nightAction, "nightAction", QT_TR_NOOP("夜间模式(&N)"),
             QT_TR_NOOP("经文区用深色底、浅色字，适合夜里阅读"), QKeySequence::UnknownKey, true,
             SLOT(ShowNight(bool))},
            {traditionalAction, "traditionalAction", QT_TR_NOOP("繁体字(&F)"),
             QT_TR_NOOP("所有中文经文用繁体字（台湾用字）显示；关键字用繁体或简体都可以"),
             QKeySequence::UnknownKey, true, SLOT(ShowTraditional(bool))},
            {differencesAction, "differencesAction", QT_TR_NOOP("对照差异(&C)"),
             QT_TR_NOOP("标出马坚译本与所显示的另一中文译本用字不同之处"), QKeySequence::UnknownKey,
             true, SLOT(ShowDifferences(bool))},
            {wholeSuraAction, "wholeSuraAction", QT_TR_NOOP("在整章中阅读(&D)"),
             QT_TR_NOOP("显示这一节所在的整章，这一节在最上面"), QKeySequence::UnknownKey, false,
             SLOT(ReadWholeSura())},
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
    wholeSuraAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    // Until something short of whole suras is shown.
    wholeSuraAction->setEnabled(false);
    // Until a second Chinese translation is shown.
    differencesAction->setEnabled(false);
    if (!SimplifiedChinese::isAvailable()) {
        traditionalAction->setEnabled(false);
        traditionalAction->setToolTip(tr("这个版本没有繁简转换（OpenCC）"));
    }
    // The menus hold the actions; the window holds them too, so that their
    // shortcuts work while no menu is open.
    addActions({saveAction, printAction, quitAction, biggerFontAction, smallerFontAction,
                nextHitAction, previousHitAction, addBookmarkAction, wholeSuraAction});
}

// A menu of the menu bar in the design's colours, with its tool tips shown
// (a disabled entry's says why).
QMenu *Ketrova::AddMenu(const QString &title, const char *name, const QList<QAction *> &actions)
{
    QMenu *menu = menuBar()->addMenu(title);
    menu->setObjectName(QLatin1String(name));
    menu->addActions(actions);
    menu->setStyleSheet(QLatin1String(MenuStyle));
    menu->setToolTipsVisible(true);
    return menu;
}

void Ketrova::CreateFileMenu()
{
    fileMenu = AddMenu(tr("文件(&F)"), "fileMenu", {saveAction, printAction, previewAction});
    fileMenu->addSeparator();
    fileMenu->addAction(quitAction);
}

void Ketrova::CreateFontMenu()
{
    fontMenu = AddMenu(tr("字体控制(&Z)"), "fontMenu", {biggerFontAction, smallerFontAction});
}

void Ketrova::CreateVersionMenu()
{
    versionMenu = AddMenu(tr("版本说明(&B)"), "versionMenu", {versionAction, aboutAction});
}

void Ketrova::CreateViewMenu()
{
    viewMenu = AddMenu(tr("显示(&X)"), "viewMenu", {arabicAction});
    translationsMenu = new TranslationsMenu(Translation::catalogue(Translation::folder()),
                                            readerSettings.translations(), viewMenu);
    translationsMenu->setStyleSheet(QLatin1String(MenuStyle));
    viewMenu->addMenu(translationsMenu);
    viewMenu->addActions({differencesAction, traditionalAction, headingsAction, nightAction});
    viewMenu->addSeparator();
    viewMenu->addActions({nextHitAction, previousHitAction});
    viewMenu->addSeparator();
    viewMenu->addAction(wholeSuraAction);
    juzMenu = new JuzMenu(viewMenu);
    juzMenu->setObjectName(QStringLiteral("juzMenu"));
    juzMenu->setStyleSheet(QLatin1String(MenuStyle));
    viewMenu->addMenu(juzMenu);
    planMenu = new ReadingPlanMenu(&readerSettings, viewMenu);
    planMenu->setStyleSheet(QLatin1String(MenuStyle));
    viewMenu->addMenu(planMenu);
}

void Ketrova::CreateBookmarksMenu()
{
    bookmarksMenu = new BookmarksMenu(addBookmarkAction, &readerSettings, this);
    bookmarksMenu->setObjectName(QStringLiteral("bookmarksMenu"));
    bookmarksMenu->setStyleSheet(QLatin1String(MenuStyle));
    menuBar()->addMenu(bookmarksMenu);
    removeBookmarksMenu = bookmarksMenu->removalMenu();
    removeBookmarksMenu->setStyleSheet(QLatin1String(MenuStyle));
}

void Ketrova::CreateStatusBar()
{
    statusPanel = new ReaderStatusBar(statusBar(), this);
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
    // Ctrl+wheel over the text: the same steps and bounds as the font menu.
    auto *wheel = new WheelZoom(resultView->viewport(), this);
    connect(wheel, &WheelZoom::stepped, this,
            [this](int direction) { direction > 0 ? BiggerFont() : SmallerFont(); });

    // Tab goes round the query panel, then to the text.
    resultView->setTabChangesFocus(true);
    setTabOrder(chapterButton, resultView);
    setTabOrder(resultView, distributionChart);
}

void Ketrova::CreateQueryPanel()
{
    queryPanel = new QueryPanel;
    keywordCaption = queryPanel->keywordCaption();
    keywordEdit = queryPanel->keywordEdit();
    keywordButton = queryPanel->keywordButton();
    suraCaption = queryPanel->suraCaption();
    suraCombo = queryPanel->suraCombo();
    ayaCaption = queryPanel->ayaCaption();
    ayaCombo = queryPanel->ayaCombo();
    chapterButton = queryPanel->chapterButton();

    CreateResultView();
    keywordEdit->setPageTarget(resultView);
    CreateDistributionChart();
    auto *resultBox = new QHBoxLayout;
    resultBox->addWidget(resultView, 0);
    resultBox->addWidget(distributionPanel, 0);

    auto *mainGrid = new QGridLayout;
    mainGrid->addWidget(queryPanel, 0, 0);
    mainGrid->addLayout(resultBox, 0, 1);
    mainGrid->setColumnStretch(0, 1);
    mainGrid->setColumnStretch(1, 3);

    auto *centralPane = new QWidget;
    centralPane->setObjectName(QStringLiteral("centralPane"));
    centralPane->setLayout(mainGrid);
    setCentralWidget(centralPane);
}

void Ketrova::CreatePlayerBar()
{
#ifdef KETROVA_RECITATION
    // No list, no reciters but a folder on disk; a list that cannot be read is said.
    QStringList problems;
    const QString list = ScriptureFiles::locate(QStringLiteral("reciters.json"));
    const QList<Reciter> reciters
            = QFileInfo::exists(list) ? Reciter::read(list, &problems) : QList<Reciter>();
    playerBar = new PlayerBar(reciters, this);
    addToolBar(Qt::BottomToolBarArea, playerBar);
    if (!problems.isEmpty())
        QMetaObject::invokeMethod(this, [this, problems] { statusPanel->showProblem(problems.join(tr("；"))); },
                                  Qt::QueuedConnection);
#endif
}

// The bar, the player and the view together; the keys a media player has.
void Ketrova::ConnectRecitation()
{
#ifdef KETROVA_RECITATION
    recitation = new RecitationControl(
            playerBar, resultView, presenter->places(), statusPanel, &readerSettings,
            [this](int sura) { return scripture.verseCount(sura); }, this);
    recitation->setObjectName(QStringLiteral("recitation"));
    // Read aloud as written, in the characters the translator wrote.
    recitation->setVerseText([this](const QString &key) { return scripture.verse(key); });
    recitation->setNight(nightAction->isChecked());
    // Tab: the query panel, the text, then the bar.
    QWidget *before = distributionChart;
    for (QWidget *stop : playerBar->tabStops()) {
        setTabOrder(before, stop);
        before = stop;
    }
    QMenu *menu = AddMenu(tr("诵读(&R)"), "recitationMenu", recitation->playActions());
    menu->addAction(recitation->stopHereAction());
    menu->addMenu(recitation->speechMenu());
    menu->addSeparator();
    menu->addActions(recitation->fileActions());
    // Their keys work while no menu is open.
    addActions(recitation->playActions() + recitation->fileActions());
    resultView->AddContextAction(recitation->playHereAction());
    resultView->AddContextAction(recitation->stopHereAction());
#endif
}

void Ketrova::CreateResultView()
{
    resultView = new MyMdi;
    resultView->setObjectName(QStringLiteral("resultView"));
    resultView->setAccessibleName(tr("经文"));
    resultView->setAccessibleDescription(tr("Ctrl+下箭头、Ctrl+上箭头：下一节、上一节"));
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
    resultView->AddContextAction(wholeSuraAction);
    presenter = new ResultPresenter(resultView, this);
    presenter->setObjectName(QStringLiteral("presenter"));
    headingsAction->setChecked(readerSettings.headingsShown());
    presenter->setHeadingsShown(readerSettings.headingsShown());
    printer = new ResultPrinter(resultView, presenter, &readerSettings, this);
    fontSize = readerSettings.fontSize();
    ApplyResultFont();
}

void Ketrova::CreateDistributionChart()
{
    distributionPanel = new DistributionPanel(
            [this](int sura) { return StatusTexts::suraTitle(shownScripture, sura); });
    distributionChart = distributionPanel->chart();
    allSurasButton = distributionPanel->allSurasButton();
    // Once the chart is there: night reading darkens it with the text. Until
    // the reader chooses, as the desktop reads: light on dark, night.
    nightAction->setChecked(readerSettings.nightChosen()
                                    ? readerSettings.night()
                                    : NightColours::desktopIsDark(QGuiApplication::palette()));
}

void Ketrova::ConnectQueryPanel()
{
    connect(keywordButton, SIGNAL(clicked()), this, SLOT(FindAyaByKeywords()));
    connect(chapterButton, SIGNAL(clicked()), this, SLOT(FindAyaBySuraIDOrAyaID()));
    connect(suraCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateComboBoxAyaID(int)));
    connect(&worker, SIGNAL(FindRes(QString)), this, SLOT(UpdateRes(QString)));
}

void Ketrova::ConnectParts()
{
    connect(keywordEdit, &KeywordEdit::searchRequested, keywordButton, &QPushButton::click);
    keywordEdit->setHistory(readerSettings.history());
    connect(bookmarksMenu, &BookmarksMenu::verseChosen, this, &Ketrova::ShowBookmark);
    connect(distributionPanel, &DistributionPanel::suraChosen, this, &Ketrova::ShowSearchWithin);
    // Chosen in a list: shown at once, as 章节查询 would.
    for (QComboBox *list : {suraCombo, ayaCombo})
        connect(list, &QComboBox::activated, this, [this] { LookUpChosen(true); });
    connect(juzMenu, &JuzMenu::juzChosen, this,
            [this](int juz) { ReadDivision(QStringLiteral("第%1卷").arg(juz)); });
    connect(planMenu, &ReadingPlanMenu::portionChosen, this, &Ketrova::ReadPortion);
    connect(planMenu, &ReadingPlanMenu::reported, this, &Ketrova::ShowReport);
    translationShelf = new TranslationShelf(this);
    connect(translationsMenu, &TranslationsMenu::chosenChanged, this, [this] {
        readerSettings.setTranslations(translationsMenu->chosenIds());
        translationShelf->want(translationsMenu->chosen());
    });
    connect(translationShelf, &TranslationShelf::ready, this, &Ketrova::ShowTranslations);
    connect(translationShelf, &TranslationShelf::failed, this,
            [this](const Translation &translation, const QString &problem) {
                translationsMenu->drop(translation.id);
                statusPanel->showProblem(tr("无法读取译本 %1（%2）：%3")
                                                 .arg(translation.label,
                                                      QDir::toNativeSeparators(translation.filePath),
                                                      problem));
            });
    translationShelf->want(translationsMenu->chosen());
    traditionalShelf = new TraditionalShelf(this);
    connect(traditionalShelf, &TraditionalShelf::ready, this, [this](const TraditionalTexts &texts) {
        if (traditionalAction->isChecked())
            TakeShownTexts(texts);
    });
    readerPlace = new ReaderPlace(
            resultView, presenter->places(), statusPanel,
            [this](const QString &key) {
                // Its juz and page words too, under 繁体字.
                const QString place = StatusTexts::place(shownScripture, key);
                return presenter->isTraditional() ? SimplifiedChinese::toTraditional(place) : place;
            },
            this);
    connect(readerPlace, &ReaderPlace::topShown, this, &Ketrova::FollowPlace);
    // A long text comes a moment after its answer: the place follows it.
    connect(presenter, &ResultPresenter::writtenIn, readerPlace, &ReaderPlace::showTop);
    ConnectRecitation();
    // A setting that could not be written: said for a while, nothing else fails.
    connect(&readerSettings, &ReaderSettings::writeFailed, statusPanel,
            &ReaderStatusBar::showProblem);
}

void Ketrova::StartWorker()
{
    initRequestLock();
    worker.start(QThread::InheritPriority);
    Post(QueryRequest::loadScripture(ScriptureFiles::locate(QString::fromUtf8(ScriptureFile))));
}

// Posts the request and remembers what it asked, to tell its answer. A
// look-up makes the answers still to come of earlier choices in the lists
// pointless: going down the list, the reader wants the last one alone.
void Ketrova::Post(QueryRequest *request, bool fromList)
{
    if (request->kind == VerseLookup) {
        for (PendingQuery &pending : pendingQueries)
            pending.superseded = pending.superseded || pending.fromList;
    }
    pendingQueries.enqueue({*request, fromList, false});
    postRequest(request);
}

void Ketrova::FindAyaByKeywords()
{
    presenter->clear();
    ShowReport(QString());
    const QString keyword = keywordEdit->toPlainText();
    QueryRequest *request = QueryRequest::keywordSearch(keyword);
    request->translations = presenter->translations();
    Post(request);
    // The box comes back as it was left, empty too; the history keeps words.
    if (keyword.trimmed().isEmpty())
        readerSettings.setLastKeyword(QString());
    else
        readerSettings.addSearch(keyword);
    keywordEdit->setHistory(readerSettings.history());
}

void Ketrova::FindAyaBySuraIDOrAyaID()
{
    LookUpChosen(false);
}

void Ketrova::LookUpChosen(bool fromList)
{
    presenter->clear();
    ShowReport(QString());
    Post(QueryRequest::verseLookup({queryPanel->chosenSura(), queryPanel->chosenAya()}), fromList);
}

void Ketrova::UpdateComboBoxAyaID(int aID)
{
    Q_UNUSED(aID);
    queryPanel->fillAyaList(
            worker.GetAyaNumFromSuraID(queryPanel->chosenSura()).toInt(nullptr, 10));
}

void Ketrova::UpdateRes(QString aRes)
{
    // Answers come in the order of the requests: this is the oldest one's.
    // Kind -1: an answer nobody here asked for, shown with no count.
    const PendingQuery pending = pendingQueries.isEmpty()
            ? PendingQuery{QueryRequest{-1, QString()}}
            : pendingQueries.dequeue();
    if (pending.superseded)
        return;
    const QueryRequest &query = pending.request;
    // A search made before the translations shown changed looks in them again.
    if (query.kind == KeywordSearch
        && Translation::ids(query.translations) != Translation::ids(presenter->translations())) {
        Post(new QueryRequest(KeywordSearch, query.payload, presenter->translations()));
        return;
    }
    // The load's report comes first: it says whether the file has the
    // original, which the remembered switch needs before the text shows.
    if (query.kind == LoadScripture)
        TakeLoad();
    // Read once; every part below reads this value.
    const Answer answer(query, aRes, scripture.originals);
    lastAnswer = answer;
    presenter->show(answer);
    distributionPanel->showAnswer(answer);
    if (query.kind == LoadScripture)
        RestoreReading();
    else if (query.kind >= 0)
        ShowCount(answer);
    if (query.kind == RangeLookup)
        ShowReport(tr("%1（%2 节）").arg(portionTitle).arg(answer.verses().size()));
    if (query.kind == VerseLookup && !pendingVerse.isEmpty()) {
        presenter->places()->selectVerse(pendingVerse);
        pendingVerse.clear();
    }
    // A jump to verses (a bookmark, 章节查询, a juz, a plan's portion, a
    // reference typed) gives the text the focus: Page Down and Space read on.
    // A choice in the lists keeps it there, for the arrows.
    if ((query.kind == VerseLookup && !pending.fromList) || query.kind == RangeLookup
        || (query.kind == KeywordSearch && (answer.isReference() || answer.isDivision())))
        resultView->setFocus(Qt::OtherFocusReason);
    // Whole suras are already read in full; anything short of them can be.
    wholeSuraAction->setEnabled(!answer.isEmpty() && !answer.showsWholeSuras());
    readerPlace->showTop();
}

// What the load read: the status line's summary, the suras' names, the original.
void Ketrova::TakeLoad()
{
    scripture = worker.LastLoad();
    const QString settingsProblem = readerSettings.readProblem();
    // The tool tip says which file was read: the working directory's or the installed one.
    statusPanel->showReport(StatusTexts::load(scripture.report, settingsProblem),
                            StatusTexts::loadToolTip(scripture.report, settingsProblem));
    presenter->setScripture(scripture);
    TakeShownTexts(TraditionalTexts());
    juzMenu->setDivisions(scripture.divisions());
    planMenu->setScripture(scripture);
    const bool hasOriginal = scripture.report.hasOriginal();
    arabicAction->setEnabled(hasOriginal);
    arabicAction->setToolTip(hasOriginal ? arabicAction->statusTip() : tr("经文文件中没有阿拉伯原文"));
    if (hasOriginal && readerSettings.originalShown())
        arabicAction->setChecked(true);
    // Converted once the scripture is there.
    if (traditionalAction->isEnabled() && readerSettings.traditional()) {
        if (traditionalAction->isChecked())
            ShowTraditional(true);
        else
            traditionalAction->setChecked(true);
    }
}

// Shows the last search's verses of one sura, or of all suras for 0.
void Ketrova::ShowSearchWithin(int sura)
{
    const Answer &search = distributionPanel->search();
    if (search.isEmpty())
        return;
    lastAnswer = sura == 0 ? search : search.withinSura(sura);
    presenter->showOnly(lastAnswer);
    distributionPanel->setChosenSura(sura);
    ShowCount(lastAnswer);
    readerPlace->showTop();
}

void Ketrova::ShowReport(const QString &text)
{
    statusPanel->showReport(text);
}

// What the answer holds; a reference the scripture has moves the sura and aya lists to it.
void Ketrova::ShowCount(const Answer &answer)
{
    ShowReport(StatusTexts::count(answer, shownScripture, arabicAction->isChecked(),
                                  distributionPanel->chosenSura()));
    if (!answer.isReference())
        return;
    const VerseReference &reference = answer.typed().reference();
    if (reference.check(scripture.verseCount(reference.sura)) != VerseReference::Fine)
        return;
    suraCombo->setCurrentIndex(reference.sura);
    ayaCombo->setCurrentIndex(reference.wholeSura ? 0 : reference.firstAya);
}

void Ketrova::ShowOriginal(bool aShown)
{
    readerSettings.setOriginalShown(aShown);
    presenter->setOriginalShown(aShown);
    // A search in the original says whether the original is in view.
    if (presenter->showsAnswers() && lastAnswer.request().kind == KeywordSearch)
        ShowCount(lastAnswer);
}

void Ketrova::FindNextHit()
{
    StepToHit(true);
}

void Ketrova::FindPreviousHit()
{
    StepToHit(false);
}

// Where the step landed; nothing when nothing is marked.
void Ketrova::StepToHit(bool forward)
{
    const QString place = presenter->stepToHit(forward);
    if (place.isEmpty())
        return;
    ShowReport(place);
    // The place is the hit's, which the reader looks at, until the view scrolls on.
    readerPlace->showHit();
}

void Ketrova::ShowNoMatch(QPlainTextEdit *view)
{
    Q_ASSERT(view == resultView);
    presenter->showNoMatch();
}

void Ketrova::MoveCursorToStart(QPlainTextEdit *view)
{
    Q_ASSERT(view == resultView);
    presenter->moveCursorToStart();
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
    presenter->setFontSize(fontSize);
}

void Ketrova::DisplayTutorIntroduce() { }

void Ketrova::SaveResults()
{
    const QString path = printer->save(StatusTexts::documentName(lastAnswer, shownScripture));
    if (!path.isEmpty())
        ShowReport(tr("已保存到 %1").arg(QDir::toNativeSeparators(path)));
}

void Ketrova::PrintResults()
{
    printer->print(StatusTexts::documentName(lastAnswer, shownScripture));
}

void Ketrova::PreviewResults()
{
    printer->preview(StatusTexts::documentName(lastAnswer, shownScripture));
}

void Ketrova::ShowAbout()
{
    AboutBox(translationsMenu->all(), this).exec();
}

void Ketrova::closeEvent(QCloseEvent *event)
{
    readerSettings.setClosingPlace(saveGeometry(), saveState(), presenter->places()->topVerse());
    readerSettings.flush();
    QMainWindow::closeEvent(event);
}

// The window as it was left, kept on a screen that is there now.
void Ketrova::RestoreWindow()
{
    keywordEdit->setPlainText(readerSettings.keyword());
    // A window's geometry the toolkit will not use here (saved on a screen of
    // another size or scale) is no damage: the window takes its first size.
    const QByteArray saved = readerSettings.geometry();
    if (!saved.isEmpty() && !restoreGeometry(saved))
        readerSettings.dropWindow(!saved.startsWith(QByteArray::fromHex("01d9d0cb")));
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
    // A long text is there once written in.
    if (scripture.contains(top) && presenter->isWriting())
        connect(
                presenter, &ResultPresenter::writtenIn, this,
                [this, top] { presenter->places()->scrollToVerse(top); }, Qt::SingleShotConnection);
    else if (scripture.contains(top))
        presenter->places()->scrollToVerse(top);
    bookmarksMenu->setScripture(shownScripture);
}

// What the window writes besides the text follows it: in traditional
// characters under 繁体字, else as the file has it.
void Ketrova::TakeShownTexts(const TraditionalTexts &texts)
{
    presenter->setTraditional(texts);
    shownScripture = texts.shown(scripture);
    // The entries stand for their numbers, so "全部" and the look-ups work as before.
    queryPanel->setSuraTexts([this](int sura) { return shownScripture.names(sura).chinese; },
                             [this](int sura) { return StatusTexts::suraToolTip(shownScripture, sura); });
    presenter->places()->setScripture(shownScripture, !texts.isEmpty());
    bookmarksMenu->setScripture(shownScripture);
    readerPlace->showTop();
}

// Bookmarks the verse the selection starts in, or the verse at the top of the view.
void Ketrova::AddBookmark()
{
    const QString key = presenter->places()->chosenVerse();
    if (key.isEmpty()) {
        ShowReport(tr("这里没有可加书签的经文"));
        return;
    }
    bookmarksMenu->add(key);
    ShowReport(tr("已添加书签 %1").arg(key));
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

void Ketrova::CopyWithSources()
{
    presenter->places()->copyWithSources();
}

// The whole window dark, each part in the night's shade of its day colours.
void Ketrova::ShowNight(bool aNight)
{
    readerSettings.setNight(aNight);
    // Everything else the window opens (dialogs, the context menu, tool tips,
    // scroll bars) takes the application's palette: night's too.
    QApplication::setPalette(aNight ? NightColours::palette() : dayPalette);
    QToolTip::setPalette(aNight ? NightColours::palette() : dayPalette);
    presenter->setNight(aNight);
    // What no style sheet colours: the panel's ground, the chart and its
    // button. Each is given it: under the window's style sheet a palette does
    // not pass from the window to what it holds.
    for (QWidget *widget : {static_cast<QWidget *>(this), static_cast<QWidget *>(distributionChart),
                            static_cast<QWidget *>(allSurasButton)})
        widget->setPalette(aNight ? NightColours::palette() : QPalette());
    menuBar()->setStyleSheet(QLatin1String(MenuBarStyle)
                             + QLatin1String(aNight ? NightMenuBarStyle : ""));
    for (QMenu *menu : findChildren<QMenu *>())
        menu->setStyleSheet(QLatin1String(aNight ? NightMenuStyle : MenuStyle));
    queryPanel->setNight(aNight);
    statusPanel->setNight(aNight);
#ifdef KETROVA_RECITATION
    if (recitation)
        recitation->setNight(aNight);
#endif
}

void Ketrova::ShowHeadings(bool aShown)
{
    readerSettings.setHeadingsShown(aShown);
    presenter->setHeadingsShown(aShown);
}

void Ketrova::ShowTranslations(const QList<Translation> &translations)
{
    if (Translation::ids(translations) == Translation::ids(presenter->translations()))
        return;
    presenter->setTranslations(translations);
    if (traditionalAction->isChecked())
        traditionalShelf->want(scripture.verses, translations);
    differencesAction->setEnabled(std::any_of(translations.cbegin(), translations.cend(),
                                              [](const Translation &t) { return t.isChinese(); }));
    // A search shown looks in what is shown now; one still under way is
    // asked again when it answers. Whatever the reader asked since takes the
    // view's place: the search shown is not asked again over it.
    if (lastAnswer.isWordSearch() && pendingQueries.isEmpty()) {
        // As any query: the old count goes with the old lines.
        presenter->clear();
        ShowReport(QString());
        Post(new QueryRequest(KeywordSearch, lastAnswer.request().payload, translations));
    }
}

void Ketrova::ShowTraditional(bool aShown)
{
    readerSettings.setTraditional(aShown);
    if (aShown)
        traditionalShelf->want(scripture.verses, presenter->translations());
    else
        TakeShownTexts(TraditionalTexts());
}

void Ketrova::ShowDifferences(bool aShown)
{
    presenter->setDifferencesShown(aShown);
    // What the marks mean, said once as they appear.
    if (aShown)
        statusBar()->showMessage(tr("对照差异：虚下划线标出两个中文译本用字不同之处"), 8000);
}

// The sura of the verse the reader is at, that verse at the top and selected.
void Ketrova::ReadWholeSura()
{
    const QString key = presenter->places()->chosenVerse();
    if (!key.isEmpty())
        ShowBookmark(key);
}

void Ketrova::ReadDivision(const QString &reference)
{
    presenter->clear();
    ShowReport(QString());
    Post(QueryRequest::keywordSearch(reference));
}

void Ketrova::ReadPortion(const VerseRange &range, const QString &title)
{
    presenter->clear();
    ShowReport(QString());
    portionTitle = title;
    Post(QueryRequest::rangeLookup(range));
}

// The sura list says where the reader is: "全部" for a search or every
// verse, the sura a chart's click shows, else the sura at the top, as the
// reader goes on.
void Ketrova::FollowPlace(const QString &key)
{
    if (key.isEmpty() || !presenter->showsAnswers())
        return;
    const int chosen = distributionPanel->chosenSura();
    const int sura = chosen > 0                                                ? chosen
            : lastAnswer.isWordSearch() || lastAnswer.showsEverything() ? 0
                                                                           : ResultLines::sura(key);
    if (sura >= 0 && sura < suraCombo->count() && sura != suraCombo->currentIndex())
        suraCombo->setCurrentIndex(sura);
    // The aya list names a verse only while verses looked up are shown.
    const bool lookedUp = lastAnswer.isReference() || lastAnswer.request().kind == VerseLookup;
    if (!lookedUp && ayaCombo->currentIndex() != 0)
        ayaCombo->setCurrentIndex(0);
}
