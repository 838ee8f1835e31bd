#include "window/ketrova.h"

#include "docview/mymdi.h"
#include "window/hithighlighter.h"
#include "worker/resultlines.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRawFont>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <QWheelEvent>

namespace {

const char ScriptureFile[] = "Tavrel.xml";
const char IconFile[] = "Tavrel.ico";
const char AllEntry[] = "全部";
const char MenuStyle[] = "QMenu{background-color:rgb(255, 228, 225);color:rgb(112, 128, 144);}";
constexpr int LastSura = 114;
constexpr int SmallestFont = 3;
constexpr int LargestFont = 30;
constexpr int FontStep = 3;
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
    setWindowIcon(QIcon(QString::fromUtf8(IconFile)));
    setStyleSheet(QStringLiteral("QFrame {border:1px solid green;}"));
    setAutoFillBackground(true);
    resize(800, 500);
    setWindowTitle(tr("Ketrova"));

    CreateActions();
    CreateFontMenu();
    CreateVersionMenu();
    CreateStatusBar();
    CreateReportLabel();
    menuBar()->setStyleSheet(QStringLiteral("QMenuBar{background-color:rgb(124, 205, 124);}"));
    CreateQueryPanel();
    CreateShortcuts();
    CreateHitHighlighter();
    MoveCursorToStart(resultView);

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
        const char *slot;
    };
    const ActionRow rows[] = {
            {biggerFontAction, "biggerFontAction", QT_TR_NOOP("&放大字体"), QT_TR_NOOP("放大字体"),
             QKeySequence::ZoomIn, SLOT(BiggerFont())},
            {smallerFontAction, "smallerFontAction", QT_TR_NOOP("&缩小字体"),
             QT_TR_NOOP("缩小字体"), QKeySequence::ZoomOut, SLOT(SmallerFont())},
            {versionAction, "versionAction", QT_TR_NOOP("&V1.0"), QT_TR_NOOP("V1.0"),
             QKeySequence::UnknownKey, SLOT(DisplayTutorIntroduce())},
    };
    for (const ActionRow &row : rows) {
        row.action = new QAction(tr(row.text), this);
        row.action->setObjectName(QLatin1String(row.name));
        row.action->setStatusTip(tr(row.statusTip));
        row.action->setShortcuts(row.shortcut);
        connect(row.action, SIGNAL(triggered()), this, row.slot);
    }
    // The menus hold the actions; the window holds them too, so that their
    // shortcuts work while no menu is open.
    addActions({biggerFontAction, smallerFontAction});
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
    versionMenu->setStyleSheet(QLatin1String(MenuStyle));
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
    creditLabel->setText(
            tr("译者 %1       ").arg(QStringLiteral(KETROVA_TRANSLATOR).toHtmlEscaped()));
    creditLabel->setTextFormat(Qt::RichText);
    creditLabel->setStyleSheet(QStringLiteral("QLabel{ color: green; border:0px;}"));

    statusBar()->addPermanentWidget(creditLabel, 0);
    statusBar()->addPermanentWidget(forumLabel, 0);
}

void Ketrova::CreateReportLabel()
{
    // A normal status-bar widget, not a temporary message: a menu's status tip
    // hides it only while the tip shows, where a message would be wiped.
    reportLabel = new QLabel(this);
    reportLabel->setObjectName(QStringLiteral("reportLabel"));
    reportLabel->setTextFormat(Qt::PlainText);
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
    keywordEdit->installEventFilter(this);
    resultView->viewport()->installEventFilter(this);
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

    keywordEdit = new QTextEdit;
    keywordEdit->setObjectName(QStringLiteral("keywordEdit"));
    keywordEdit->setFixedHeight(25);
    // One line, as Enter searches: a scroll bar would only cover its text.
    keywordEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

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
    // Read-only: an undo history would only double the memory of each answer.
    resultView->setUndoRedoEnabled(false);
    fontSize = 15;
    ApplyResultFont();

    auto *resultBox = new QHBoxLayout;
    resultBox->addWidget(resultView, 0);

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
    Post(QueryRequest::loadScripture(QString::fromUtf8(ScriptureFile)));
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
    Post(QueryRequest::keywordSearch(keywordEdit->toPlainText()));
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
    // Marks go on as the text goes in; the no-match text is no verse.
    QTextDocument *document = resultView->document();
    const bool replacing = aRes.isEmpty() || document->isEmpty();
    if (replacing)
        hitHighlighter->clearAnswers();
    hitHighlighter->addAnswer(replacing ? 0 : document->blockCount(),
                              query.kind == KeywordSearch && !aRes.isEmpty() ? query.text()
                                                                             : QString());

    // Always plain text: append() would render an answer whose first line
    // looks like markup as HTML.
    if (aRes.isEmpty()) {
        ShowNoMatch(resultView);
    } else if (replacing) {
        // Replacing the whole document lets its layout run in idle steps;
        // an insertion lays out every verse before the first paint.
        resultView->setPlainText(aRes);
    } else {
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
        cursor.insertText(aRes);
        cursor.endEditBlock();
    }
    MoveCursorToStart(resultView);

    if (query.kind == LoadScripture)
        ShowLoadReport();
    else if (query.kind >= 0)
        ShowCount(query, aRes);
}

void Ketrova::ShowReport(const QString &text)
{
    reportLabel->setText(text);
    reportLabel->setToolTip(text);
}

void Ketrova::ShowLoadReport()
{
    const LoadReport report = worker.LastLoadReport();
    ShowReport(report.summary());
    suraNames = report.suraNames;
    // The entries keep their numbers, so "全部" and the look-ups work as before.
    for (int row = 1; row < suraCombo->count(); ++row) {
        const QString name = suraNames.value(suraCombo->itemText(row).toInt(nullptr, 10));
        suraCombo->setItemData(row, name.isEmpty() ? QVariant() : QVariant(name), Qt::ToolTipRole);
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
    const QString keyword = query.text();
    const QList<qsizetype> hits = ResultLines::hits(answer, verses, keyword);
    ShowReport(tr("“%1”：%2 节，%3 处").arg(keyword, count, QString::number(hits.size())));
}

// "第 2 章 黄牛", or "第 2 章" when the file names no sura 2.
QString Ketrova::SuraTitle(int sura) const
{
    const QString name = suraNames.value(sura);
    return name.isEmpty() ? tr("第 %1 章").arg(sura)
                          : tr("第 %1 章 %2").arg(QString::number(sura), name);
}

void Ketrova::ShowNoMatch(QTextEdit *view)
{
    view->setPlainText(tr("没有符合查询条件的内容"));
}

void Ketrova::MoveCursorToStart(QTextEdit *view)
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
    if (fontSize < LargestFont) {
        fontSize += FontStep;
        ApplyResultFont();
    }
}

void Ketrova::SmallerFont()
{
    if (fontSize - FontStep >= SmallestFont) {
        fontSize -= FontStep;
        ApplyResultFont();
    }
}

void Ketrova::ApplyResultFont()
{
    QFont font(QStringLiteral("Weight"), fontSize);
    font.setFamilies(resultFontFamilies());
    resultView->setFont(font);
    resultView->update();
}

void Ketrova::DisplayTutorIntroduce() { }
