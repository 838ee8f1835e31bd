#include "window/ketrova.h"

#include "docview/mymdi.h"
#include "window/distributionchart.h"
#include "window/hithighlighter.h"
#include "window/platformfonts.h"
#include "window/printedpages.h"
#include "window/readersettings.h"
#ifdef KETROVA_RECITATION
#include "window/recitationcontrol.h"
#include "window/soundingmark.h"
#endif
#include "window/resultpresenter.h"
#include "window/verseplaces.h"
#include "window/readingplanmenu.h"
#include "window/statuslabel.h"
#include "window/traditionalshelf.h"
#include "window/viewlines.h"
#include "worker/toolkittranslations.h"
#include "worker/resultlines.h"
#include "worker/simplifiedchinese.h"

#include "../common/damagedscriptures.h"
#include "../common/generatedscripture.h"
#include "../common/modalanswerer.h"
#include "../common/opencc.h"
#include "../common/recitationtones.h"
#ifdef KETROVA_RECITATION
#include "../common/testvoiceengine.h"
#endif
#include "../common/textfile.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLockFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QPrintDialog>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QMessageBox>
#include <QTableWidget>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QThreadPool>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// The print dialog answered as a reader printing to a PDF file. done(), not
// accept(): accept() would take the destination from the dialog's fields.
ModalAnswerer::Answer printingTo(const QString &pdf)
{
    return [pdf](QWidget *widget) {
        auto *dialog = qobject_cast<QPrintDialog *>(widget);
        QVERIFY(dialog);
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        dialog->done(QDialog::Accepted);
    };
}

// What a tool (poppler's pdfinfo, pdftotext) writes.
QString toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

const QString NoMatch = QStringLiteral("没有符合查询条件的内容");

// What the window tells assistive technology, caught here instead of sent.
class AccessibleEvents
{
public:
    struct Event
    {
        QObject *object;
        QAccessible::Event type;
        int child;
        QString name;
    };

    AccessibleEvents()
    {
        seen().clear();
        QAccessible::installUpdateHandler(&record);
        QAccessible::setActive(true);
    }
    ~AccessibleEvents()
    {
        QAccessible::setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }
    void clear() { seen().clear(); }
    // The names the object had at each event of this type.
    QStringList names(const QObject *object, QAccessible::Event type) const
    {
        QStringList found;
        for (const Event &event : std::as_const(seen())) {
            if (event.object == object && event.type == type)
                found.append(event.name);
        }
        return found;
    }

private:
    static QList<Event> &seen()
    {
        static QList<Event> events;
        return events;
    }
    static void record(QAccessibleEvent *event)
    {
        QAccessibleInterface *about = event->accessibleInterface();
        seen().append({event->object(), event->type(), event->child(),
                       about ? about->text(QAccessible::Name) : QString()});
    }
};

const QString Sura1
        = QStringLiteral("[1:1]<b>奉至仁至慈的安拉之名</"
                         "b>\n[1:2]一切赞颂，全归安拉，养育众世界的主，\n[1:3]至仁至慈的主，\n");
const QString Sura5 = QStringLiteral("[5:1]信道的人们啊！你们当履行各种约言。\n[5:2]第二节  "
                                     "有两个空格\n[5:3]多行\n经文\n[5:4]安拉是全知的\n");
const QString EveryVerse = Sura1 + Sura5;

// original.xml, as loaded, and as shown with the original.
const QString Basmala = QStringLiteral("بِسۡمِ ٱللَّهِ ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ");
const QString OriginalScripture
        = QStringLiteral("[1:1]奉至仁至慈的安拉之名\n[1:2]一切赞颂，全归安拉，养育众世界的主，\n"
                         "[1:3]至仁至慈的主，\n[1:5]我们只崇拜你，我们只求你祐助。\n"
                         "[2:1]艾列弗，俩目，米目。\n"
                         "[2:7]安拉已封闭了他们的心和耳，他们的眼上有翳膜\n"
                         "[114:1]你说：我求庇于世人的主（114:1）\n");
const QString OriginalScriptureShown
        = QStringLiteral("[1:1]奉至仁至慈的安拉之名\nبِسۡمِ ٱللَّهِ ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ\n"
                         "[1:2]一切赞颂，全归安拉，养育众世界的主，\nٱلۡحَمۡدُ لِلَّهِ رَبِّ ٱلۡعَٰلَمِينَ\n"
                         "[1:3]至仁至慈的主，\n"
                         "[1:5]我们只崇拜你，我们只求你祐助。\nإِيَّاكَ نَعۡبُدُ وَإِيَّاكَ نَسۡتَعِينُ\n"
                         "[2:1]艾列弗，俩目，米目。\nالٓمٓ\n"
                         "[2:7]安拉已封闭了他们的心和耳，他们的眼上有翳膜\n"
                         "خَتَمَ ٱللَّهُ عَلَىٰ قُلُوبِهِمۡ وَعَلَىٰ سَمۡعِهِمۡۖ وَعَلَىٰٓ أَبۡصَٰرِهِمۡ غِشَٰوَةٞۖ\n"
                         "[114:1]你说：我求庇于世人的主（114:1）\nقُلۡ أَعُوذُ بِرَبِّ ٱلنَّاسِ\n");

} // namespace

class tst_Window : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startState();
    void statusBar();
    void statusTipLeavesTheReport();
    void ayaListFollowsSura_data();
    void ayaListFollowsSura();
    void chapterQueries_data();
    void chapterQueries();
    void keywordQueries_data();
    void keywordQueries();
    void twoQueriesBeforeTheFirstAnswer_data();
    void twoQueriesBeforeTheFirstAnswer();
    void fontSteps_data();
    void fontSteps();
    void versionEntryChangesNothing();
    void aboutBoxCreditsTheSources();
    void dialogsWithoutTheWindowsFrames();
    void saveResults();
    void fileMenuPreviewsAndQuits();
    void printToPdf_data();
    void printToPdf();
    void missingFilesInWorkingDirectory();
    void startsFromAnywhere_data();
    void startsFromAnywhere();
    void loadReport_data();
    void loadReport();
    void pastedKeywords_data();
    void pastedKeywords();
    void longStatusStaysOneLine();
    void enterSearches_data();
    void enterSearches();
    void countAfterEveryAnswer_data();
    void countAfterEveryAnswer();
    void hitsAreMarked_data();
    void hitsAreMarked();
    void stepThroughHits_data();
    void stepThroughHits();
    void distributionChart();
    void suraNamesAsToolTips_data();
    void suraNamesAsToolTips();
    void originalShownOnRequest();
    void originalSwitchNeedsAnOriginal();
    void originalKeepsTheTopVerse();
    void defaultScriptureCounts();
    void fontsStayWithTheirLines_data();
    void fontsStayWithTheirLines();
    void searchInTheOriginal_data();
    void searchInTheOriginal();
    void findShortcut();
    void zoomShortcuts();
    void keyboardTabOrder();
    void toolkitSpeaksTheReadersLanguage_data();
    void toolkitSpeaksTheReadersLanguage();
    void keyboardInTheView_data();
    void keyboardInTheView();
    void ctrlWheelStepsTheFont();
    void everyAnswerShowsItsStart_data();
    void everyAnswerShowsItsStart();
    void closingMidWorkEndsPromptly_data();
    void closingMidWorkEndsPromptly();
    void restartsRemember_data();
    void restartsRemember();
    void badSettings_data();
    void badSettings();
    void windowStaysOnScreen_data();
    void windowStaysOnScreen();
    void bookmarks();
    void searchHistory();
    void copyWithSources_data();
    void copyWithSources();
    void saveOffersAName();
    void choiceAndFocusShow();
    void readmeExamples_data();
    void readmeExamples();
    void nightReading();
    void chartByKeyboard();
    void printWorthKeeping();
    void boxSaysWhatItTakes();
    void headings_data();
    void headings();
    void headingsAreNoVerses();
    void juzAndPages();
    void placeAndReadingOn();
    void prostrationsMarked();
    void readingPlan();
    void withoutDivisions();
    void verseLinesTogether_data();
    void verseLinesTogether();
    void longTextShownAgainAway();
    void longSearchWrittenAway();
    void layoutStaysAsTheTextArrives();
    void arabicInTheKeywordBox_data();
    void arabicInTheKeywordBox();
    void firstKeysReadOn();
    void printKeepsProstrationMarks();
    void fontsForEveryScript();
    void listsSayWhereYouAre();
    void nightAllTheWay();
    void accessKeysAltCanType();
    void currentHitStandsOut_data();
    void currentHitStandsOut();
    void theEndIsReached_data();
    void theEndIsReached();
    void translationsSideBySide();
    void searchLooksInShownTranslations_data();
    void searchLooksInShownTranslations();
    void translationReadAfterALookUp();
    void differencesMarked_data();
    void differencesMarked();
    void traditionalCharacters_data();
    void traditionalCharacters();
    void printKeepsTranslations();
    void everyControlNamed();
#ifdef KETROVA_RECITATION
    void recitationChoicesRemembered();
    void recitationFollowsTheText_data();
    void recitationFollowsTheText();
    void recitationFilesManaged();
    void translationReadAloud_data();
    void translationReadAloud();
#endif
    void versesOneAtATime();
    void wholeVerseInViewAfterCtrlDown();
    void anEmptyKeywordComesBackEmpty();
    void smallestWindowKeepsItsParts();
    void jumpsGiveTheTextTheFocus_data();
    void jumpsGiveTheTextTheFocus();
    void chartForScreenReaders();
    void answersSpoken();
    void nightFollowsADarkDesktop_data();
    void nightFollowsADarkDesktop();
    void textScale_data();
    void textScale();
    void printKeepsHeadingsAndLongVerses_data();
    void printKeepsHeadingsAndLongVerses();
    void printSizeBounded_data();
    void printSizeBounded();
    void planKeptAndEnded();
    void settingsWrittenInTurn();

private:
    void createWindow();
    // Closes the window as the reader does and starts a new one, which has
    // loaded its scripture when this returns.
    void restart();
    QString settingsFile() const;
    // A scripture of generated verses, long enough to scroll.
    void useLongScripture();
    void search(const QString &keyword);
    void useScripture(const QString &path);
    // Starts on the scripture shipped with the program; false when the build has none.
    bool startOnDefaultScripture();
    void switchOriginal();
    // Copies the test translations beside the scripture.
    void useTranslations();
    // The small scripture with the translations beside it, shown; false when it did not show.
    bool startWithTranslations();
    bool startOnShippedTexts(int size, const QStringList &translations);
    void switchTranslation(const char *id);
    QString topLine() const;
    // Every line in its own font: the translation's in the view's, each
    // original's in Amiri a third larger; the first line in the wrong one, or empty.
    QString lineInTheWrongFont() const;
    bool lastOriginalInItsFont() const;
    void chooseEntry(QComboBox *combo, const QString &text);
    void choose(const QStringList &choices);
    void chooseMenuEntry(QMenu *menu, QAction *action);
    bool openSubmenu(QMenu *menu, QMenu *submenu);
    void chooseSubmenuEntry(QMenu *menu, QMenu *submenu, QAction *action);
    QString chooseSubmenuEntryAndAnswer(QMenu *menu, QMenu *submenu, QAction *action,
                                        const QString &button);
    // The lines of the view that are headings, not verses.
    QStringList headingLines() const;
    void restOnMenuEntry(QMenu *menu, const char *action, const QString &statusTip);
    void verifyShowsStart();
    void type(const QString &text);
    QStringList entries(const QComboBox *combo) const;
    QList<QPair<int, int>> marks() const;
    void wheel(int notches);
    template<typename T> T *child(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }

    QString dataDir;
    QString startDir;
    QTemporaryDir *workDir = nullptr;
    QTemporaryDir scratch;
    Ketrova *window = nullptr;
    MyMdi *view = nullptr;
    bool withHeadings = false;
};

void tst_Window::initTestCase()
{
    dataDir = QStringLiteral(KETROVA_TEST_DATA);
    QVERIFY2(QFile::exists(dataDir + QStringLiteral("/window.xml")), qPrintable(dataDir));
    startDir = QDir::currentPath();
    // As main names them: where the reader keeps its settings.
    QCoreApplication::setOrganizationName(QStringLiteral("Korvessa"));
    QCoreApplication::setApplicationName(QStringLiteral("Ketrova"));
}

// Each test runs in a working directory of its own, as the program reads its
// files from there.
void tst_Window::init()
{
    workDir = new QTemporaryDir;
    QVERIFY(workDir->isValid());
    QVERIFY(QFile::copy(dataDir + QStringLiteral("/window.xml"),
                        workDir->filePath(QStringLiteral("Tavrel.xml"))));
    QVERIFY(QFile::copy(dataDir + QStringLiteral("/../../app/Tavrel.ico"),
                        workDir->filePath(QStringLiteral("Tavrel.ico"))));
    QVERIFY(QDir::setCurrent(workDir->path()));
    // Settings of its own too: each test starts as on a first start.
    QSettings::setPath(ReaderSettings::Format, QSettings::UserScope,
                       workDir->filePath(QStringLiteral("config")));
}

void tst_Window::cleanup()
{
    withHeadings = false;
    delete window;
    window = nullptr;
    QVERIFY(QDir::setCurrent(startDir));
    delete workDir;
}

void tst_Window::createWindow()
{
    window = new Ketrova;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    view = child<MyMdi>("resultView");
    QVERIFY(view);
    // The answers as they come, verse lines only, unless a test is about the headings.
    if (!withHeadings)
        child<QAction>("headingsAction")->setChecked(false);
}

void tst_Window::restart()
{
    QVERIFY(window->close());
    delete window;
    window = nullptr;
    createWindow();
    QTRY_VERIFY(!child<QLabel>("reportLabel")->text().isEmpty());
}

QString tst_Window::settingsFile() const
{
    const QString suffix = ReaderSettings::Format == QSettings::IniFormat ? QStringLiteral("ini")
                                                                          : QStringLiteral("conf");
    return workDir->filePath(QStringLiteral("config/Korvessa/Ketrova.") + suffix);
}

void tst_Window::useLongScripture()
{
    QVERIFY(QFile::remove(QStringLiteral("Tavrel.xml")));
    QVERIFY(writeGeneratedScripture(QStringLiteral("Tavrel.xml"), 3, 60));
}

// Types over the keyword box and presses Enter; returns once answered.
void tst_Window::search(const QString &keyword)
{
    auto *edit = child<QTextEdit>("keywordEdit");
    auto *report = child<QLabel>("reportLabel");
    edit->selectAll();
    type(keyword);
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_VERIFY(!report->text().isEmpty());
}

// The window reads this file as its scripture.
void tst_Window::useScripture(const QString &path)
{
    QVERIFY(QFile::remove(QStringLiteral("Tavrel.xml")));
    QVERIFY(QFile::copy(path, QStringLiteral("Tavrel.xml")));
}

bool tst_Window::startOnDefaultScripture()
{
    const QString scripture = QStringLiteral(KETROVA_DEFAULT_SCRIPTURE);
    if (scripture.isEmpty())
        return false;
    useScripture(scripture);
    createWindow();
    return true;
}

void tst_Window::switchOriginal()
{
    chooseMenuEntry(child<QMenu>("viewMenu"), child<QAction>("arabicAction"));
}

void tst_Window::useTranslations()
{
    QVERIFY(QDir().mkdir(QStringLiteral("translations")));
    for (const char *name : {"zg.xml", "en.xml", "ur.xml"})
        QVERIFY(QFile::copy(dataDir + QStringLiteral("/translations/") + QLatin1String(name),
                            QStringLiteral("translations/") + QLatin1String(name)));
}

bool tst_Window::startWithTranslations()
{
    useScripture(dataDir + QStringLiteral("/original.xml"));
    useTranslations();
    createWindow();
    return QTest::qWaitFor([this] { return view->toPlainText() == OriginalScripture; });
}

void tst_Window::switchTranslation(const char *id)
{
    chooseSubmenuEntry(child<QMenu>("viewMenu"), child<QMenu>("translationsMenu"),
                       child<QAction>(QByteArray(QByteArray("translation-") + id).constData()));
}

// The line at the top of the view.
QString tst_Window::topLine() const
{
    return view->cursorForPosition(QPoint(1, 1)).block().text();
}

// Where a block's ink is, drawn by its own layout as the view or the print
// draws it: its top and bottom row, the block's top at top.
QPair<int, int> inkOf(const QTextBlock &block, qreal top)
{
    QTextLayout *layout = block.layout();
    const QRectF box = layout->boundingRect();
    // Room above and below: marks may reach out of the line.
    const int room = int(box.height());
    QImage image(int(box.right()) + 1, int(box.height()) + 2 * room, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    layout->draw(&painter, QPointF(-layout->position().x(), room - layout->position().y()));
    painter.end();
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (std::any_of(row, row + image.width(), [](QRgb pixel) { return qGray(pixel) < 160; })) {
            if (first < 0)
                first = y;
            last = y;
        }
    }
    return {int(top) + first - room, int(top) + last - room};
}

// The last line of an original has the original's font (or there is none).
bool tst_Window::lastOriginalInItsFont() const
{
    for (QTextBlock block = view->document()->lastBlock(); block.isValid(); block = block.previous()) {
        if (ViewLines::holdsOriginal(block))
            return block.begin().fragment().charFormat().hasProperty(QTextFormat::FontPointSize);
    }
    return true;
}

QString tst_Window::lineInTheWrongFont() const
{
    const qreal originalSize = view->font().pointSize() * 4 / 3.0;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        const bool original = !block.text().isEmpty() && !block.text().startsWith(QLatin1Char('['));
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            const QTextCharFormat format = piece.fragment().charFormat();
            const bool fine = original
                    ? format.fontFamilies().toStringList().value(0) == QLatin1String("Amiri Quran")
                            && qFuzzyCompare(format.fontPointSize(), originalSize)
                    : !format.hasProperty(QTextFormat::FontFamilies)
                            && !format.hasProperty(QTextFormat::FontPointSize);
            if (!fine)
                return block.text();
        }
    }
    return QString();
}

// By its text, or a sura by its number whatever name its entry shows.
void tst_Window::chooseEntry(QComboBox *combo, const QString &text)
{
    int row = combo->findText(text);
    if (row < 0 && combo->objectName() == QLatin1String("suraCombo"))
        row = combo->findData(text.toInt());
    QVERIFY2(row >= 0, qPrintable(text));
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY(list->isVisible());
    const QModelIndex index = combo->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(combo->currentIndex(), row);
}

// "N" chooses sura N, "aya:N" aya N.
void tst_Window::choose(const QStringList &choices)
{
    for (const QString &choice : choices) {
        if (choice.startsWith(QLatin1String("aya:")))
            chooseEntry(child<QComboBox>("ayaCombo"), choice.mid(4));
        else
            chooseEntry(child<QComboBox>("suraCombo"), choice);
    }
}

void tst_Window::chooseMenuEntry(QMenu *menu, QAction *action)
{
    QMenuBar *bar = window->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QTRY_VERIFY(!menu->isVisible());
}

// Opens the menu from the bar, then its submenu; false when either did not show.
bool tst_Window::openSubmenu(QMenu *menu, QMenu *submenu)
{
    QMenuBar *bar = window->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(submenu->menuAction()).center());
    return QTest::qWaitFor([submenu] { return submenu->isVisible(); });
}

void tst_Window::chooseSubmenuEntry(QMenu *menu, QMenu *submenu, QAction *action)
{
    QVERIFY(openSubmenu(menu, submenu));
    QTest::mouseClick(submenu, Qt::LeftButton, {}, submenu->actionGeometry(action).center());
    QTRY_VERIFY(!menu->isVisible());
}

// As above, the message box the entry opens answered with that button: its text.
QString tst_Window::chooseSubmenuEntryAndAnswer(QMenu *menu, QMenu *submenu, QAction *action,
                                                const QString &button)
{
    if (!openSubmenu(menu, submenu))
        return QString();
    ModalAnswerer answerer(ModalAnswerer::pressing(button));
    QTest::mouseClick(submenu, Qt::LeftButton, {}, submenu->actionGeometry(action).center());
    return QTest::qWaitFor([&answerer] { return answerer.answered(); }) ? answerer.text : QString();
}

QStringList tst_Window::headingLines() const
{
    QStringList lines;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        if (block.userState() == ViewLines::HeadingLine
            || block.userState() == ViewLines::HeadingOriginalLine)
            lines.append(block.text());
    }
    return lines;
}

// Opens the menu and rests the pointer on the entry until its status tip shows.
// (Resting where the pointer already is sends no move: tests use other entries.)
void tst_Window::restOnMenuEntry(QMenu *menu, const char *action, const QString &statusTip)
{
    QMenuBar *bar = window->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseMove(
            menu,
            menu->actionGeometry(window->findChild<QAction *>(QLatin1String(action))).center());
    QTRY_COMPARE(window->statusBar()->currentMessage(), statusTip);
}

// Chinese text arrives from an input method as a committed string.
void tst_Window::type(const QString &text)
{
    auto *edit = child<QTextEdit>("keywordEdit");
    if (text.contains(QLatin1Char('\n'))) {
        // Neither the keyboard nor a paste puts a line break in the box; a
        // caller can: the search and the marks still take such a keyword.
        edit->setPlainText(text);
        return;
    }
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(edit, &event);
}

// The view shows the beginning of its text, with no selection.
void tst_Window::verifyShowsStart()
{
    QCOMPARE(view->textCursor().position(), 0);
    QVERIFY(!view->textCursor().hasSelection());
    QCOMPARE(view->verticalScrollBar()->value(), 0);
}

QStringList tst_Window::entries(const QComboBox *combo) const
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

void tst_Window::startState()
{
    createWindow();
    // As its menu entry names it, the Chinese name first under a Chinese locale.
    QCOMPARE(window->windowTitle(), QLocale().language() == QLocale::Chinese
                     ? QStringLiteral("古兰经阅读器 (Ketrova)")
                     : QStringLiteral("Ketrova"));
    QCOMPARE(window->size(), QSize(800, 500));
    QVERIFY(!window->windowIcon().availableSizes().isEmpty());

    auto *sura = child<QComboBox>("suraCombo");
    QCOMPARE(sura->count(), 115);
    QCOMPARE(sura->currentText(), QStringLiteral("全部"));
    // Named once the load says how: the number first, what the file names after it.
    QTRY_COMPARE(sura->itemText(1), QStringLiteral("1 开端章"));
    QCOMPARE(sura->itemText(5), QStringLiteral("5 筵席"));
    QCOMPARE(sura->itemText(114), QStringLiteral("114"));
    QCOMPARE(child<QComboBox>("ayaCombo")->count(), 0);
    QCOMPARE(child<QTextEdit>("keywordEdit")->toPlainText(), QString());
    QVERIFY(child<QTextEdit>("keywordCaption")->isReadOnly());
    QCOMPARE(child<QTextEdit>("suraCaption")->toPlainText(), QStringLiteral("章"));
    QCOMPARE(child<QPushButton>("keywordButton")->text(), QStringLiteral("关键字查询"));
    QCOMPARE(child<QPushButton>("chapterButton")->text(), QStringLiteral("章节查询"));

    QVERIFY(view->isReadOnly());
    QCOMPARE(view->font().pointSize(), 15);

    QStringList menus;
    for (const QAction *menu : window->menuBar()->actions())
        menus.append(menu->text());
    QStringList expected{"文件(&F)", "字体控制(&Z)", "版本说明(&B)", "显示(&X)", "书签(&S)"};
#ifdef KETROVA_RECITATION
    expected << "诵读(&R)";
#endif
    QCOMPARE(menus, expected);

    // The first answer is the load, shown as plain text although its first
    // verse looks like markup.
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    verifyShowsStart();
    // Still nothing chosen: the aya list fills only when the sura changes.
    QCOMPARE(child<QComboBox>("ayaCombo")->count(), 0);
}

void tst_Window::statusBar()
{
    createWindow();
    auto *forum = child<QLabel>("forumLabel");
    auto *credit = child<QLabel>("creditLabel");
    QCOMPARE(
            forum->text(),
            QStringLiteral(
                    "<a href = \"https://korvessa.example/forum.php\">更多介绍请访问Korvessa</a>"));
    QVERIFY(forum->openExternalLinks());
    QCOMPARE(credit->text(), QStringLiteral("译者 马坚       "));
    QVERIFY(!credit->openExternalLinks());

    // The credit stands left of the link, both at the right end.
    QTRY_VERIFY(forum->isVisible() && credit->isVisible());
    QVERIFY(credit->geometry().right() <= forum->geometry().left());
    QVERIFY(forum->geometry().right() > window->statusBar()->width() - 40);

    // Resting on a menu entry shows its status tip, and both labels stay.
    auto *fontMenu = child<QMenu>("fontMenu");
    restOnMenuEntry(fontMenu, "biggerFontAction", QStringLiteral("放大字体"));
    QVERIFY(forum->isVisible() && credit->isVisible());
    fontMenu->close();
}

// A status tip covers the load report only while it shows.
void tst_Window::statusTipLeavesTheReport()
{
    createWindow();
    auto *report = child<QLabel>("reportLabel");
    QTRY_VERIFY(!report->text().isEmpty());
    const QString shown = report->text();

    auto *fontMenu = child<QMenu>("fontMenu");
    restOnMenuEntry(fontMenu, "smallerFontAction", QStringLiteral("缩小字体"));
    QVERIFY(!report->isVisible());
    QTest::keyClick(fontMenu, Qt::Key_Escape);
    QTest::keyClick(window->menuBar(), Qt::Key_Escape);
    QTRY_VERIFY(!fontMenu->isVisible());
    QTRY_COMPARE(window->statusBar()->currentMessage(), QString());
    QTRY_VERIFY(report->isVisible());
    QCOMPARE(report->text(), shown);
}

void tst_Window::ayaListFollowsSura_data()
{
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QStringList>("ayaEntries");
    QTest::addColumn<QString>("currentAya");
    const QStringList sura5 = {"全部", "1", "2", "3", "4"};
    QTest::newRow("sura 5") << QStringList{"5"} << sura5 << "全部";
    QTest::newRow("another sura resets the aya")
            << QStringList{"5", "aya:3", "1"} << QStringList{"全部", "1", "2", "3"} << "全部";
    QTest::newRow("the same sura again: no refill")
            << QStringList{"5", "aya:3", "5"} << sura5 << "3";
    QTest::newRow("全部 after a sura")
            << QStringList{"5", "aya:2", "全部"} << QStringList{"全部"} << "全部";
    QTest::newRow("sura the file lacks") << QStringList{"7"} << QStringList{"全部"} << "全部";
}

void tst_Window::ayaListFollowsSura()
{
    QFETCH(QStringList, choices);
    QFETCH(QStringList, ayaEntries);
    QFETCH(QString, currentAya);
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    choose(choices);
    auto *aya = child<QComboBox>("ayaCombo");
    QCOMPARE(entries(aya), ayaEntries);
    QCOMPARE(aya->currentText(), currentAya);
}

void tst_Window::chapterQueries_data()
{
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing chosen: every verse") << QStringList() << EveryVerse;
    QTest::newRow("whole sura") << QStringList{"5"} << Sura5;
    QTest::newRow("one aya") << QStringList{"5", "aya:3"} << "[5:3]多行\n经文\n";
    QTest::newRow("全部 again: every verse") << QStringList{"5", "aya:2", "全部"} << EveryVerse;
    QTest::newRow("sura without verses") << QStringList{"7"} << NoMatch;
}

void tst_Window::chapterQueries()
{
    QFETCH(QStringList, choices);
    QFETCH(QString, expected);
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    choose(choices);

    QTest::mouseClick(child<QPushButton>("chapterButton"), Qt::LeftButton);
    // The view is cleared at once, before the answer arrives.
    QCOMPARE(view->toPlainText(), QString());
    QTRY_COMPARE(view->toPlainText(), expected);
    verifyShowsStart();
}

void tst_Window::keywordQueries_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("expected");
    QTest::newRow("common word")
            << QStringList{"安拉"}
            << "[1:1]<b>奉至仁至慈的安拉之名</"
               "b>\n[1:2]一切赞颂，全归安拉，养育众世界的主，\n[5:4]安拉是全知的\n";
    QTest::newRow("markup-looking keyword")
            << QStringList{"<b>"} << "[1:1]<b>奉至仁至慈的安拉之名</b>\n";
    QTest::newRow("inner blanks kept") << QStringList{"节  有"} << "[5:2]第二节  有两个空格\n";
    QTest::newRow("surrounding blanks kept")
            << QStringList{" 有两个空格"} << "[5:2]第二节  有两个空格\n";
    QTest::newRow("trailing blank parts nothing")
            << QStringList{"有两个空格 "} << "[5:2]第二节  有两个空格\n";
    QTest::newRow("a quoted trailing blank finds nothing")
            << QStringList{"“有两个空格 ”"} << NoMatch;
    QTest::newRow("two words, one verse") << QStringList{"全知 安拉"} << "[5:4]安拉是全知的\n";
    QTest::newRow("a reference") << QStringList{"1：2"}
                                 << "[1:2]一切赞颂，全归安拉，养育众世界的主，\n";
    QTest::newRow("several lines") << QStringList{"多行", "经文"} << "[5:3]多行\n经文\n";
    QTest::newRow("empty box: every verse") << QStringList() << EveryVerse;
    QTest::newRow("blanks alone: every verse") << QStringList{" \u3000 "} << EveryVerse;
}

void tst_Window::keywordQueries()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, expected);
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);

    type(lines.join(QLatin1Char('\n')));
    QCOMPARE(child<QTextEdit>("keywordEdit")->toPlainText(), lines.join(QLatin1Char('\n')));
    QTest::mouseClick(child<QPushButton>("keywordButton"), Qt::LeftButton);
    QTRY_COMPARE(view->toPlainText(), expected);
    verifyShowsStart();
}

void tst_Window::twoQueriesBeforeTheFirstAnswer_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("expected");

    // Each answer is a paragraph after what the view holds, where
    // QTextEdit::append would put the same plain text.
    QTextEdit reference;
    reference.append(Sura5);
    reference.append(QStringLiteral("[5:4]安拉是全知的\n"));
    QTest::newRow("both answers, in order") << "全知" << reference.toPlainText();
    QTest::newRow("an empty answer replaces the earlier one") << "找不到" << NoMatch;
}

void tst_Window::twoQueriesBeforeTheFirstAnswer()
{
    QFETCH(QString, keyword);
    QFETCH(QString, expected);
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    chooseEntry(child<QComboBox>("suraCombo"), QStringLiteral("5"));
    type(keyword);
    QStringList shown;
    connect(view->document(), &QTextDocument::contentsChanged, this,
            [this, &shown] { shown.append(view->toPlainText()); });

    // No event is processed between the two clicks, so no answer comes between.
    QTest::mouseClick(child<QPushButton>("chapterButton"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>("keywordButton"), Qt::LeftButton);
    QCOMPARE(view->toPlainText(), QString());

    QTRY_COMPARE(view->toPlainText(), expected);
    // The first answer was shown on its own before the second arrived.
    QVERIFY(shown.contains(Sura5));
    disconnect(view->document(), nullptr, this, nullptr);
    verifyShowsStart();

    // Only the search's own answer has its keyword marked, not the look-up's
    // before it, although it holds the keyword too.
    QList<QPair<int, int>> keywordMarks;
    for (qsizetype at = expected.indexOf(keyword, Sura5.size()); at >= 0;
         at = expected.indexOf(keyword, at + 1))
        keywordMarks.append({int(at), int(keyword.size())});
    QTRY_COMPARE(marks(), keywordMarks);
}

void tst_Window::fontSteps_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<int>>("sizes");
    QTest::newRow("up to the top") << "++++++" << QList<int>{18, 21, 24, 27, 30, 30};
    QTest::newRow("down to the bottom") << "-----" << QList<int>{12, 9, 6, 3, 3};
    QTest::newRow("mixed") << "+-+--+--" << QList<int>{18, 15, 18, 15, 12, 15, 12, 9};
}

void tst_Window::fontSteps()
{
    QFETCH(QString, steps);
    QFETCH(QList<int>, sizes);
    createWindow();
    auto *fontMenu = child<QMenu>("fontMenu");
    auto *bigger = window->findChild<QAction *>(QStringLiteral("biggerFontAction"));
    auto *smaller = window->findChild<QAction *>(QStringLiteral("smallerFontAction"));
    QCOMPARE(bigger->text(), QStringLiteral("放大字体(&F)"));
    QCOMPARE(smaller->text(), QStringLiteral("缩小字体(&S)"));

    QList<int> seen;
    for (QChar step : steps) {
        chooseMenuEntry(fontMenu, step == QLatin1Char('+') ? bigger : smaller);
        seen.append(view->font().pointSize());
        QCOMPARE(view->font().family(), QStringLiteral("Weight"));
    }
    QCOMPARE(seen, sizes);
    QVERIFY(bigger->isEnabled() && smaller->isEnabled());
}

void tst_Window::versionEntryChangesNothing()
{
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    auto *version = window->findChild<QAction *>(QStringLiteral("versionAction"));
    QCOMPARE(version->text(), QStringLiteral("&V1.0"));
    const QImage before = window->grab().toImage();
    chooseMenuEntry(child<QMenu>("versionMenu"), version);
    QCOMPARE(view->toPlainText(), EveryVerse);
    QCOMPARE(view->font().pointSize(), 15);
    QCOMPARE(window->grab().toImage(), before);
}

void tst_Window::aboutBoxCreditsTheSources()
{
    useTranslations();
    createWindow();
    auto *about = child<QAction>("aboutAction");
    QCOMPARE(about->text(), QStringLiteral("关于 Ketrova(&A)"));
    QCOMPARE(child<QMenu>("versionMenu")->actions().indexOf(about), 1);
    ModalAnswerer answerer(ModalAnswerer::pressing(QStringLiteral("OK")));
    chooseMenuEntry(child<QMenu>("versionMenu"), about);
    QTRY_VERIFY(answerer.answered());
    QCOMPARE(answerer.title, QStringLiteral("关于 Ketrova"));
    for (const char *fact :
         {"Ketrova 1.0，MIT 许可", "译者：马坚", "quran-json 3.1.2", "古兰经百科全书",
          "<a href=\"https://creativecommons.org/licenses/by-sa/4.0/\">CC&nbsp;BY-SA&nbsp;4.0</a>",
          // Each translation beside it, its licence's link kept whole.
          "马仲刚译本：马仲刚 译，来源 test，<a href=\"https://creativecommons.org/licenses/by-sa/4.0/\">CC&nbsp;BY-SA&nbsp;4.0</a>",
          "English：test 译", "Urdu：test 译"})
        QVERIFY2(answerer.text.contains(QString::fromUtf8(fact)), qPrintable(answerer.text));
#ifdef KETROVA_RECITATION
    // The recitation's source, and whose it is.
    QVERIFY2(answerer.text.contains(QStringLiteral("everyayah.com"))
                     && answerer.text.contains(QStringLiteral("录音归各位诵读者所有")),
             qPrintable(answerer.text));
#endif
}

// The window's green frames stay its own: a dialog it opens draws none.
void tst_Window::dialogsWithoutTheWindowsFrames()
{
    createWindow();
    QTRY_VERIFY(!child<QLabel>("reportLabel")->text().isEmpty());
    const QColor green(0, 128, 0);
    const auto greenPixels = [&green](QWidget *widget) {
        const QImage image = widget->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == green;
        }
        return count;
    };
    QVERIFY(greenPixels(window) > 0);
    int inTheDialog = -1;
    ModalAnswerer answerer([&](QWidget *dialog) {
        inTheDialog = greenPixels(dialog);
        ModalAnswerer::pressing(QStringLiteral("OK"))(dialog);
    });
    chooseMenuEntry(child<QMenu>("versionMenu"), child<QAction>("aboutAction"));
    QTRY_VERIFY(answerer.answered());
    QCOMPARE(inTheDialog, 0);
}

// 保存结果 writes the answer shown, as UTF-8, through the view's own save.
void tst_Window::saveResults()
{
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    const QString target = QDir::current().absoluteFilePath(QStringLiteral("结果.txt"));
    ModalAnswerer answerer([&](QWidget *widget) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        QVERIFY(dialog);
        dialog->selectFile(target);
        static_cast<QDialog *>(dialog)->accept();
    });
    QTest::keySequence(window, QKeySequence::Save);
    QVERIFY(answerer.answered());
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), asWritten(EveryVerse, QStringConverter::Utf8));
}

void tst_Window::fileMenuPreviewsAndQuits()
{
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    auto *menu = child<QMenu>("fileMenu");
    QStringList entries;
    for (const QAction *action : menu->actions())
        entries << action->objectName();
    QCOMPARE(entries,
             (QStringList{"saveAction", "printAction", "previewAction", QString(), "quitAction"}));
    QCOMPARE(child<QAction>("saveAction")->shortcut(), QKeySequence(QKeySequence::Save));
    QCOMPARE(child<QAction>("printAction")->shortcut(), QKeySequence(QKeySequence::Print));

    bool previewed = false;
    int printSize = 0;
    QStringList boxes;
    ModalAnswerer answerer([&](QWidget *widget) {
        previewed = qobject_cast<QPrintPreviewDialog *>(widget) != nullptr;
        // The page and zoom boxes show their numbers: text, and ink where it is
        // drawn. Wide enough that no box waits behind the tool bar's "»".
        widget->resize(1600, widget->height());
        QCoreApplication::sendPostedEvents();
        for (auto *box : widget->findChildren<QLineEdit *>()) {
            if (!box->isVisible())
                continue;
            const QImage drawn = box->grab().toImage();
            const QColor ground = drawn.pixelColor(drawn.rect().center().x(), 1);
            int ink = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    ink += drawn.pixelColor(x, y).lightness() < ground.lightness() - 100 ? 1 : 0;
            boxes << box->text() + (ink > 0 ? QString() : QStringLiteral(" (not drawn)"));
        }
        // The print's own size, beside the preview's tools: 12 points at first.
        if (auto *size = widget->findChild<QSpinBox *>(QStringLiteral("printSizeBox"))) {
            printSize = size->value();
            size->setValue(14);
        }
        widget->close();
    });
    chooseMenuEntry(menu, child<QAction>("previewAction"));
    QTRY_VERIFY(answerer.answered());
    QVERIFY(previewed);
    QCOMPARE(printSize, 12);
    QVERIFY2(boxes.size() >= 2 && !boxes.join(QString()).contains(QStringLiteral("not drawn")),
             qPrintable(boxes.join(QStringLiteral(", "))));
    QVERIFY2(boxes.contains(QStringLiteral("1")), qPrintable(boxes.join(QStringLiteral(", "))));
    // Remembered.
    restart();
    ModalAnswerer again([&](QWidget *widget) {
        if (auto *size = widget->findChild<QSpinBox *>(QStringLiteral("printSizeBox")))
            printSize = size->value();
        widget->close();
    });
    child<QAction>("previewAction")->trigger();
    QTRY_VERIFY(again.answered());
    QCOMPARE(printSize, 14);

    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_Q));
    QTRY_VERIFY(!window->isVisible());
}

void tst_Window::printToPdf_data()
{
    QTest::addColumn<int>("suras"); // every verse shown
    QTest::addColumn<int>("ayas");
    QTest::addColumn<bool>("severalPages");
    QTest::newRow("a short answer, one page") << 1 << 5 << false;
    QTest::newRow("a long answer, page after page") << 6 << 40 << true;
}

// 打印 prints the answer shown; to a PDF file here, read back with poppler.
void tst_Window::printToPdf()
{
    QFETCH(int, suras);
    QFETCH(int, ayas);
    QFETCH(bool, severalPages);
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdfinfo.isEmpty() || pdftotext.isEmpty())
        QSKIP("pdfinfo and pdftotext (poppler-utils) are not on the PATH: not installed, or a "
              "Windows build under Wine, where the host's tools are out of reach");
    QVERIFY(writeGeneratedScripture(QStringLiteral("Tavrel.xml"), suras, ayas));
    createWindow();
    QTRY_VERIFY(view->document()->blockCount() >= suras * ayas);

    const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("结果.pdf"));
    ModalAnswerer answerer(printingTo(pdf));
    QTest::keySequence(window, QKeySequence::Print);
    QVERIFY(answerer.answered());
    QVERIFY(QFile::exists(pdf));

    const QString info = toolOutput(pdfinfo, {pdf});
    const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                              .match(info)
                              .captured(1)
                              .toInt();
    QVERIFY2(severalPages ? pages > 1 : pages == 1, qPrintable(info));
    // The document's title: what is printed.
    QVERIFY2(QRegularExpression(QStringLiteral("Title:\\s+古兰经\n")).match(info).hasMatch(),
             qPrintable(info));
    // The first verse on the first page, the last on the last.
    const QString first
            = toolOutput(pdftotext, {QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    const auto line = [](int sura, int aya) {
        return QString(TavrelXMLPaser::verseKey({sura, aya}) + generatedVerse(sura, aya));
    };
    QVERIFY2(first.contains(line(1, 1)), qPrintable(first));
    const QString last = toolOutput(
            pdftotext, {QStringLiteral("-f"), QString::number(pages), pdf, QStringLiteral("-")});
    QVERIFY2(last.contains(line(suras, ayas)), qPrintable(last));
}

void tst_Window::missingFilesInWorkingDirectory()
{
    QVERIFY(QFile::remove(QStringLiteral("Tavrel.xml")));
    QVERIFY(QFile::remove(QStringLiteral("Tavrel.ico")));
    createWindow();
    QVERIFY(window->windowIcon().availableSizes().isEmpty());
    QTRY_COMPARE(view->toPlainText(), QStringLiteral("加载文件出错"));

    // The window still answers, with nothing to find.
    chooseEntry(child<QComboBox>("suraCombo"), QStringLiteral("1"));
    QCOMPARE(entries(child<QComboBox>("ayaCombo")), QStringList{QStringLiteral("全部")});
    QTest::mouseClick(child<QPushButton>("chapterButton"), Qt::LeftButton);
    QTRY_COMPARE(view->toPlainText(), NoMatch);
}

void tst_Window::startsFromAnywhere_data()
{
    QTest::addColumn<bool>("ownFiles"); // the working directory has its own scripture and icon
    QTest::newRow("installed files, from another folder") << false;
    QTest::newRow("the working directory's own files win") << true;
}

// Without a scripture in the working directory, the reader reads the one
// installed beside it (<prefix>/share/ketrova for <prefix>/bin), as the
// query tool does; the test program stands in for the installed reader.
void tst_Window::startsFromAnywhere()
{
    QFETCH(bool, ownFiles);
    const QString share = QCoreApplication::applicationDirPath() + QStringLiteral("/../share");
    const bool made = !QDir(share).exists();
    const QDir installed(share + QStringLiteral("/ketrova"));
    QVERIFY(installed.mkpath(QStringLiteral(".")));
    const auto removeShare = qScopeGuard([&] {
        if (made)
            QDir(share).removeRecursively();
    });
    const QString installedScripture
            = QDir::cleanPath(installed.filePath(QStringLiteral("Tavrel.xml")));
    QFile::remove(installedScripture);
    QFile::remove(installed.filePath(QStringLiteral("Tavrel.ico")));
    QVERIFY(QFile::copy(dataDir + QStringLiteral("/original.xml"), installedScripture));
    QVERIFY(QFile::copy(QStringLiteral("Tavrel.ico"),
                        installed.filePath(QStringLiteral("Tavrel.ico"))));
    if (!ownFiles) {
        QVERIFY(QFile::remove(QStringLiteral("Tavrel.xml")));
        QVERIFY(QFile::remove(QStringLiteral("Tavrel.ico")));
    }

    createWindow();
    QTRY_COMPARE(view->toPlainText(), ownFiles ? EveryVerse : OriginalScripture);
    QVERIFY(!window->windowIcon().availableSizes().isEmpty());
    // As the system writes paths: backslashes on Windows.
    const QString read = QDir::toNativeSeparators(
            ownFiles ? QDir::current().absoluteFilePath(QStringLiteral("Tavrel.xml"))
                     : installedScripture);
    auto *report = child<QLabel>("reportLabel");
    QVERIFY2(report->toolTip().endsWith(QStringLiteral("经文文件：") + read),
             qPrintable(report->toolTip()));
    QVERIFY2(report->toolTip().startsWith(report->text()),
             qPrintable(report->text() + QLatin1Char('|') + report->toolTip()));
}

void tst_Window::loadReport_data()
{
    QVERIFY(scratch.isValid());
    addDamagedScriptureRows(dataDir, scratch.path(), QStringLiteral(KETROVA_DEFAULT_SCRIPTURE));
}

// What the load found shows in the status bar, naming the file the window read.
void tst_Window::loadReport()
{
    QFETCH(QString, file);
    QFETCH(QStringList, facts);
    const QString scripture = QDir::current().absoluteFilePath(QStringLiteral("Tavrel.xml"));
    QVERIFY(QFile::remove(scripture));
    if (QFile::exists(file))
        QVERIFY(QFile::copy(file, scripture));

    createWindow();
    auto *report = child<QLabel>("reportLabel");
    QTRY_VERIFY(!report->text().isEmpty());
    // The file's path as the system writes it: backslashes on Windows.
    for (QString fact : facts) {
        fact.replace(file, QDir::toNativeSeparators(scripture));
        QVERIFY2(report->text().contains(fact), qPrintable(report->text()));
    }
    QVERIFY(report->isVisible());
    // Left of the credit and the link.
    QVERIFY(report->geometry().right() <= child<QLabel>("creditLabel")->geometry().left());
}

void tst_Window::pastedKeywords_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("html"); // pasted as rich text
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("expected");
    QTest::newRow("line breaks become blanks") << "多行\n经文" << false << "多行 经文"
                                               << "[5:3]多行\n经文\n";
    QTest::newRow("a verse copied with its key") << "[5:4]安拉是全知的\n"
                                                 << false << "安拉是全知的"
                                                 << "[5:4]安拉是全知的\n";
    QTest::newRow("two verses copied from the view")
            << "[1:3]至仁至慈的主，\r\n[5:4]安拉是全知的" << false << "至仁至慈的主， 安拉是全知的"
            << NoMatch;
    QTest::newRow("blanks at either end") << "\u3000 全知 \n"
                                          << false << "全知"
                                          << "[5:4]安拉是全知的\n";
    QTest::newRow("rich text comes in plain") << "<b>全知</b>" << true << "全知"
                                              << "[5:4]安拉是全知的\n";
}

// A pasted text becomes one line of plain text in the box.
void tst_Window::pastedKeywords()
{
    QFETCH(QString, pasted);
    QFETCH(bool, html);
    QFETCH(QString, keyword);
    QFETCH(QString, expected);
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    auto *edit = child<QTextEdit>("keywordEdit");
    auto *data = new QMimeData;
    if (html) {
        data->setHtml(pasted);
        data->setText(QTextDocumentFragment::fromHtml(pasted).toPlainText());
    } else {
        data->setText(pasted);
    }
    QApplication::clipboard()->setMimeData(data);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->toPlainText(), keyword);
    QVERIFY(edit->document()->toHtml().count(QStringLiteral("<b>")) == 0
            && !edit->document()->toHtml().contains(QStringLiteral("font-weight:700")));
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE(view->toPlainText(), expected);
}

// However long the keyword, the count stays one line in a status bar of
// the same size, cut short with "…", whole in its tool tip.
void tst_Window::longStatusStaysOneLine()
{
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    auto *report = child<StatusLabel>("reportLabel");
    QTRY_VERIFY(!report->text().isEmpty());
    const QSize windowSize = window->size();
    const int barHeight = window->statusBar()->height();
    const QString keyword = QString(300, QChar(0x5168)); // 全…
    type(keyword);
    QTest::mouseClick(child<QPushButton>("keywordButton"), Qt::LeftButton);
    QTRY_VERIFY(report->text().contains(keyword));
    QCoreApplication::processEvents();
    QCOMPARE(window->size(), windowSize);
    QCOMPARE(window->statusBar()->height(), barHeight);
    QVERIFY(report->toolTip().contains(keyword));
    // The keyword box keeps it on its one line.
    QCOMPARE(child<QTextEdit>("keywordEdit")->document()->firstBlock().layout()->lineCount(), 1);
    QVERIFY(report->shownText().endsWith(QChar(0x2026)));
    QVERIFY(report->fontMetrics().horizontalAdvance(report->shownText())
            <= report->contentsRect().width());
}

void tst_Window::enterSearches_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<bool>("composing");
    QTest::newRow("Return") << int(Qt::Key_Return) << false << false;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true << false;
    QTest::newRow("Enter while an input method composes") << int(Qt::Key_Return) << false << true;
}

void tst_Window::enterSearches()
{
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(bool, composing);
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    auto *edit = child<QTextEdit>("keywordEdit");
    type(QStringLiteral("安拉"));
    if (composing) {
        QInputMethodEvent preedit(QStringLiteral("zhi"), {});
        QApplication::sendEvent(edit, &preedit);
    }
    QTest::keyClick(edit, Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
    // The box never takes a line break from the keyboard.
    QCOMPARE(edit->toPlainText(), QStringLiteral("安拉"));

    if (!composing) {
        QTRY_COMPARE(view->toPlainText(),
                     QStringLiteral("[1:1]<b>奉至仁至慈的安拉之名</b>\n"
                                    "[1:2]一切赞颂，全归安拉，养育众世界的主，\n"
                                    "[5:4]安拉是全知的\n"));
        return;
    }
    // The Enter belonged to the input method: it commits, and nothing was
    // searched. A look-up answered next shows alone: a search posted before it
    // would have answered first, into the same view.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("至"));
    QApplication::sendEvent(edit, &commit);
    QCOMPARE(edit->toPlainText(), QStringLiteral("安拉至"));
    chooseEntry(child<QComboBox>("suraCombo"), QStringLiteral("5"));
    QTest::mouseClick(child<QPushButton>("chapterButton"), Qt::LeftButton);
    QTRY_VERIFY(!view->toPlainText().isEmpty());
    QTRY_COMPARE(child<QLabel>("reportLabel")->text().isEmpty(), false);
    QCOMPARE(view->toPlainText(), Sura5);
}

void tst_Window::countAfterEveryAnswer_data()
{
    QTest::addColumn<QString>("keyword"); // a keyword search, or a look-up when null
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QStringList>("facts");
    QTest::addColumn<bool>("noMatch");
    QTest::addColumn<QString>("fixture");
    const QString window = QStringLiteral("window.xml");
    QTest::newRow("keyword") << QStringLiteral("安拉") << QStringList()
                             << QStringList{"“安拉”", "3 节", "3 处"} << false << window;
    QTest::newRow("keyword twice in a verse")
            << QStringLiteral("至") << QStringList() << QStringList{"“至”", "2 节", "4 处"} << false
            << window;
    QTest::newRow("a number is a sura") << QStringLiteral("1") << QStringList()
                                        << QStringList{"第 1 章 开端章：3 节"} << false << window;
    QTest::newRow("a verse reference")
            << QStringLiteral("5:2") << QStringList() << QStringList{"第 5 章 筵席，第 2 节：1 节"}
            << false << window;
    QTest::newRow("a range") << QStringLiteral("5：2 - 4") << QStringList()
                             << QStringList{"第 5 章 筵席，第 2–4 节：3 节"} << false << window;
    QTest::newRow("a verse past the sura's end")
            << QStringLiteral("1:8") << QStringList()
            << QStringList{"“1:8”：第 1 章 开端章只有 3 节"} << true << window;
    QTest::newRow("sura 115") << QStringLiteral("115") << QStringList()
                              << QStringList{"“115”：没有这一章，章的编号是 1 到 114"} << true
                              << window;
    QTest::newRow("a sura the file lacks, by reference")
            << QStringLiteral("2:1") << QStringList() << QStringList{"“2:1”：经文文件中没有第 2 章"}
            << true << window;
    QTest::newRow("a reversed range")
            << QStringLiteral("1:3-2") << QStringList()
            << QStringList{"“1:3-2”：节的范围要从小到大"} << true << window;
    QTest::newRow("traditional, found as simplified")
            << QStringLiteral("養育") << QStringList()
            << QStringList{"按简体“养育”查到：1 节，1 处"} << false << window;
    QTest::newRow("two words") << QStringLiteral("安拉 至") << QStringList()
                               << QStringList{"“安拉 至”：1 节，3 处"} << false << window;
    QTest::newRow("sura, named") << QString() << QStringList{"5"}
                                 << QStringList{"第 5 章", "筵席", "4 节"} << false << window;
    QTest::newRow("one aya") << QString() << QStringList{"1", "aya:2"}
                             << QStringList{"第 1 章", "开端章", "第 2 节", "1 节"} << false
                             << window;
    QTest::newRow("every sura") << QString() << QStringList() << QStringList{"全部", "7 节"}
                                << false << window;
    QTest::newRow("sura the file lacks")
            << QString() << QStringList{"2"} << QStringList{"第 2 章", "0 节"} << true << window;
    QTest::newRow("no match") << QStringLiteral("没有") << QStringList()
                              << QStringList{"“没有”", "0 节", "0 处"} << true << window;
    // Keys are full of digits: a count of "1" over the whole answer would find 6.
    QTest::newRow("digits in a verse, never in its key")
            << QStringLiteral("\"1\"") << QStringList() << QStringList{"1 节", "3 处"} << false
            << QStringLiteral("original.xml");
}

void tst_Window::countAfterEveryAnswer()
{
    SKIP_TRADITIONAL_ROW_WITHOUT_OPENCC();
    QFETCH(QString, keyword);
    QFETCH(QStringList, choices);
    QFETCH(QStringList, facts);
    QFETCH(bool, noMatch);
    QFETCH(QString, fixture);
    useScripture(dataDir + QLatin1Char('/') + fixture);
    createWindow();
    auto *report = child<QLabel>("reportLabel");
    QTRY_VERIFY(!report->text().isEmpty());

    choose(choices);
    if (!keyword.isNull())
        type(keyword);
    QTest::mouseClick(child<QPushButton>(keyword.isNull() ? "chapterButton" : "keywordButton"),
                      Qt::LeftButton);
    // The report of the load goes with the query; the count comes with the answer.
    QCOMPARE(report->text(), QString());
    QTRY_VERIFY(!report->text().isEmpty());
    for (const QString &fact : facts)
        QVERIFY2(report->text().contains(fact), qPrintable(report->text()));
    QCOMPARE(view->toPlainText() == NoMatch, noMatch);
}

// Marked stretches of the view, as (position, length).
QList<QPair<int, int>> tst_Window::marks() const
{
    QList<QPair<int, int>> found;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        const auto ranges = block.layout()->formats();
        for (const QTextLayout::FormatRange &range : ranges) {
            if (range.format.hasProperty(QTextFormat::BackgroundBrush))
                found.append({block.position() + range.start, range.length});
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

void tst_Window::hitsAreMarked_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("words"); // what is marked
    QTest::newRow("twice in one verse") << QStringLiteral("至") << QStringList{"至"};
    QTest::newRow("looks like markup") << QStringLiteral("<b>") << QStringList{"<b>"};
    QTest::newRow("over a line break") << QStringLiteral("多行\n经") << QStringList{"多行\n经"};
    QTest::newRow("every word") << QStringLiteral("安拉 至") << QStringList{"安拉", "至"};
    QTest::newRow("a phrase") << QStringLiteral("“仁至慈”") << QStringList{"仁至慈"};
    QTest::newRow("traditional, marked as found") << QStringLiteral("養育") << QStringList{"养育"};
}

void tst_Window::hitsAreMarked()
{
    SKIP_TRADITIONAL_ROW_WITHOUT_OPENCC();
    QFETCH(QString, keyword);
    QFETCH(QStringList, words);
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    type(keyword);
    QTest::mouseClick(child<QPushButton>("keywordButton"), Qt::LeftButton);
    QTRY_VERIFY(!child<QLabel>("reportLabel")->text().isEmpty());

    // Every occurrence in the text shown, split where it crosses a line break;
    // the text itself is the answer, unchanged.
    const QString shown = view->toPlainText();
    QVERIFY(shown != NoMatch);
    QList<QPair<int, int>> expected;
    for (const QString &word : std::as_const(words)) {
        for (qsizetype at = shown.indexOf(word); at >= 0; at = shown.indexOf(word, at + 1)) {
            const qsizetype lineBreak = word.indexOf(QLatin1Char('\n'));
            if (lineBreak < 0) {
                expected.append({int(at), int(word.size())});
            } else {
                expected.append({int(at), int(lineBreak)});
                expected.append({int(at + lineBreak + 1), int(word.size() - lineBreak - 1)});
            }
        }
    }
    std::sort(expected.begin(), expected.end());
    QVERIFY(!expected.isEmpty());
    // The marks come a moment after the text.
    QTRY_COMPARE(marks(), expected);

    // The marks are painted, and they follow a font step.
    const auto painted = [this] {
        const QImage image = view->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(255, 236, 139))
                    return true;
        return false;
    };
    QVERIFY(painted());
    chooseMenuEntry(child<QMenu>("fontMenu"),
                    window->findChild<QAction *>(QStringLiteral("biggerFontAction")));
    QCOMPARE(view->font().pointSize(), 18);
    QCOMPARE(marks(), expected);
    QVERIFY(painted());

    // A look-up clears them.
    QTest::mouseClick(child<QPushButton>("chapterButton"), Qt::LeftButton);
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    QCOMPARE(marks(), (QList<QPair<int, int>>()));
    QVERIFY(!painted());
}

void tst_Window::stepThroughHits_data()
{
    QTest::addColumn<QString>("keyword"); // a look-up of every sura when null
    QTest::addColumn<QString>("presses"); // n: F3, p: Shift+F3
    QTest::addColumn<QStringList>("places"); // the status after each press
    QTest::addColumn<QStringList>("selected"); // the text selected after each press
    // 至 is twice in [1:1] and twice in [1:3].
    QTest::newRow("forward, round to the first")
            << "至"
            << "nnnnn"
            << QStringList{"第 1 / 4 处", "第 2 / 4 处", "第 3 / 4 处", "第 4 / 4 处",
                           "第 1 / 4 处（已到最后一处，从第一处重新开始）"}
            << QStringList{"至", "至", "至", "至", "至"};
    QTest::newRow("back from the start, round to the last")
            << "至"
            << "pp" << QStringList{"第 4 / 4 处（已到第一处，从最后一处重新开始）", "第 3 / 4 处"}
            << QStringList{"至", "至"};
    QTest::newRow("back and forth")
            << "至"
            << "nnp" << QStringList{"第 1 / 4 处", "第 2 / 4 处", "第 1 / 4 处"}
            << QStringList{"至", "至", "至"};
    QTest::newRow("several words, in the order of the text")
            << "安拉 至"
            << "nnn" << QStringList{"第 1 / 3 处", "第 2 / 3 处", "第 3 / 3 处"}
            << QStringList{"至", "至", "安拉"};
    QTest::newRow("no marks: nothing happens")
            << QString() << "np" << QStringList{"全部经文：7 节", "全部经文：7 节"}
            << QStringList{"", ""};
}

// F3 and Shift+F3 select the marked hits in turn and bring each into view.
void tst_Window::stepThroughHits()
{
    QFETCH(QString, keyword);
    QFETCH(QString, presses);
    QFETCH(QStringList, places);
    QFETCH(QStringList, selected);
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    auto *report = child<QLabel>("reportLabel");
    if (keyword.isNull()) {
        QTest::mouseClick(child<QPushButton>("chapterButton"), Qt::LeftButton);
    } else {
        type(keyword);
        QTest::mouseClick(child<QPushButton>("keywordButton"), Qt::LeftButton);
        QTRY_VERIFY(!marks().isEmpty());
    }
    QTRY_VERIFY(!report->text().isEmpty());
    const QList<QPair<int, int>> marked = marks();
    view->setFocus();
    for (qsizetype i = 0; i < presses.size(); ++i) {
        QTest::keyClick(view, Qt::Key_F3,
                        presses.at(i) == QLatin1Char('p') ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(report->text(), places.at(i));
        const QTextCursor cursor = view->textCursor();
        QCOMPARE(cursor.selectedText(), selected.at(i));
        if (cursor.hasSelection()) {
            QVERIFY(marked.contains(
                    {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()}));
            QVERIFY(view->viewport()->rect().contains(view->cursorRect()));
            // The place is the hit's verse, not the top's.
            const QString line = view->document()->findBlock(cursor.selectionStart()).text();
            if (line.startsWith(QLatin1Char('[')))
                QVERIFY2(child<QLabel>("placeLabel")->text().endsWith(line.mid(1, line.indexOf(QLatin1Char(']')) - 1)),
                         qPrintable(child<QLabel>("placeLabel")->text()));
        }
    }
}

// Where a search's verses lie, one bar a sura; a click shows one sura's
// verses and a second click, or the button under the chart, all of them.
void tst_Window::distributionChart()
{
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    auto *chart = child<DistributionChart>("distributionChart");
    auto *allSuras = child<QPushButton>("allSurasButton");
    auto *report = child<QLabel>("reportLabel");
    QVERIFY(!chart->isVisible());

    type(QStringLiteral("安拉"));
    QTest::mouseClick(child<QPushButton>("keywordButton"), Qt::LeftButton);
    QTRY_VERIFY(chart->isVisible());
    const QString whole = view->toPlainText();
    QList<int> expected(114, 0);
    expected[0] = 2; // [1:1], [1:2]
    expected[4] = 1; // [5:4]
    QCOMPARE(chart->property("counts").value<QList<int>>(), expected);
    QVERIFY(!allSuras->isVisible());
    const QString count = report->text();

    // Each bar names its sura and count.
    const auto barCentre = [chart](int sura) {
        return QPoint(chart->width() / 2, chart->barRect(sura).center().y());
    };
    QHelpEvent help(QEvent::ToolTip, barCentre(5), chart->mapToGlobal(barCentre(5)));
    QApplication::sendEvent(chart, &help);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("第 5 章 筵席：1 节"));
    QToolTip::hideText();

    // A bar is a few pixels tall: a click just below it hits it too.
    QTest::mouseClick(chart, Qt::LeftButton, {}, barCentre(6));
    QTRY_COMPARE(view->toPlainText(), QStringLiteral("[5:4]安拉是全知的\n"));
    QVERIFY(allSuras->isVisible());
    // The place and the sura list follow at once, without a scroll.
    QCOMPARE(child<QLabel>("placeLabel")->text(), QStringLiteral("筵席 5:4"));
    QCOMPARE(child<QComboBox>("suraCombo")->currentIndex(), 5);
    QCOMPARE(report->text(), QStringLiteral("“安拉”：1 节，1 处（只显示第 5 章 筵席）"));
    QTRY_COMPARE(marks(), (QList<QPair<int, int>>{{5, 2}}));

    // Back by the button, then by a second click on the same bar.
    QTest::mouseClick(allSuras, Qt::LeftButton);
    QTRY_COMPARE(view->toPlainText(), whole);
    QCOMPARE(report->text(), count);
    QCOMPARE(child<QComboBox>("suraCombo")->currentIndex(), 0);
    QVERIFY(!allSuras->isVisible());
    QTest::mouseClick(chart, Qt::LeftButton, {}, barCentre(1));
    QTRY_COMPARE(view->toPlainText(), Sura1.section(QLatin1Char('\n'), 0, 1) + QLatin1Char('\n'));
    QTest::mouseClick(chart, Qt::LeftButton, {}, barCentre(1));
    QTRY_COMPARE(view->toPlainText(), whole);

    // Far from every bar, a click is taken by none.
    QTest::mouseClick(chart, Qt::LeftButton, {}, barCentre(60));
    QCOMPARE(view->toPlainText(), whole);

    // Gone for a look-up, typed or chosen.
    type(QStringLiteral("1:2"));
    QTest::keyClick(child<QTextEdit>("keywordEdit"), Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("1:2"));
    QTest::mouseClick(child<QPushButton>("keywordButton"), Qt::LeftButton);
    QTRY_COMPARE(view->toPlainText(),
                 QStringLiteral("[1:2]一切赞颂，全归安拉，养育众世界的主，\n"));
    QVERIFY(!chart->isVisible());
    QCOMPARE(child<QComboBox>("suraCombo")->currentIndex(), 1);
    QCOMPARE(child<QComboBox>("ayaCombo")->currentText(), QStringLiteral("2"));
}

void tst_Window::suraNamesAsToolTips_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("toolTips"); // of suras 1, 2, 5 and 114
    QTest::addColumn<QString>("firstEntry");
    QTest::newRow("Chinese names")
            << QStringLiteral("window.xml") << QStringList{"开端章", QString(), "筵席", QString()}
            << "1 开端章";
    QTest::newRow("every name, and where revealed")
            << QStringLiteral("original.xml")
            << QStringList{"开端章 · الفاتحة · Al-Fatihah · 麦加",
                           "黄牛 · البقرة · Al-Baqarah · 麦地那", QString(),
                           "世人 · الناس · An-Nas · 麦加"}
            << "1 开端章";
    QTest::newRow("no names") << QStringLiteral("query.xml") << QStringList(4) << "1";
}

void tst_Window::suraNamesAsToolTips()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, toolTips);
    QFETCH(QString, firstEntry);
    useScripture(dataDir + QLatin1Char('/') + fixture);
    createWindow();
    QTRY_VERIFY(!child<QLabel>("reportLabel")->text().isEmpty());
    auto *sura = child<QComboBox>("suraCombo");
    QStringList seen;
    for (const int row : {1, 2, 5, 114})
        seen.append(sura->itemData(row, Qt::ToolTipRole).toString());
    QCOMPARE(seen, toolTips);
    // The entries: the number first, then the Chinese name where the file gives one.
    QCOMPARE(sura->itemText(1), firstEntry);
    QCOMPARE(sura->itemText(0), QStringLiteral("全部"));
}

void tst_Window::originalShownOnRequest()
{
    useScripture(dataDir + QStringLiteral("/original.xml"));
    createWindow();
    auto *action = child<QAction>("arabicAction");
    QTRY_COMPARE(view->toPlainText(), OriginalScripture);
    QVERIFY(action->isEnabled());
    QVERIFY(!action->isChecked());
    QVERIFY(child<QLabel>("reportLabel")->text().contains(QStringLiteral("其中 1 节缺阿拉伯原文")));

    switchOriginal();
    QVERIFY(action->isChecked());
    QCOMPARE(view->toPlainText(), OriginalScriptureShown);
    // Each original right to left, aligned right, in Amiri a third larger
    // than the translation; the translation as before.
    const auto verifyLines = [this](qreal originalSize) {
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
            if (block.text().isEmpty())
                continue;
            const bool original = !block.text().startsWith(QLatin1Char('['));
            QCOMPARE(block.textDirection(), original ? Qt::RightToLeft : Qt::LeftToRight);
            QTextCursor cursor(block);
            cursor.movePosition(QTextCursor::NextCharacter);
            const QTextCharFormat format = cursor.charFormat();
            QCOMPARE(format.fontFamilies().toStringList().value(0),
                     original ? QStringLiteral("Amiri Quran") : QString());
            QCOMPARE(format.fontPointSize(), original ? originalSize : 0.0);
        }
        const QTextBlock first = view->document()->findBlockByNumber(1);
        QTRY_VERIFY(first.layout()->lineCount() > 0);
        const QRectF line = first.layout()->lineAt(0).naturalTextRect();
        QVERIFY2(line.left() > view->viewport()->width() / 2.0, qPrintable(first.text()));
    };
    verifyLines(20);
    chooseMenuEntry(child<QMenu>("fontMenu"),
                    window->findChild<QAction *>(QStringLiteral("biggerFontAction")));
    verifyLines(24);

    // A copy holds what is selected, the original included.
    QTextCursor cursor(view->document());
    cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 2);
    view->setTextCursor(cursor);
    QTest::keySequence(view, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("[1:1]奉至仁至慈的安拉之名\n") + Basmala + QLatin1Char('\n'));

    // Look-ups show it too; switched off, the view holds the answer alone.
    choose({"2"});
    QTest::mouseClick(child<QPushButton>("chapterButton"), Qt::LeftButton);
    const QString sura2 = QStringLiteral("[2:1]艾列弗，俩目，米目。\nالٓمٓ\n");
    QTRY_VERIFY(view->toPlainText().startsWith(sura2));
    switchOriginal();
    QVERIFY(!action->isChecked());
    QCOMPARE(view->toPlainText(),
             QStringLiteral("[2:1]艾列弗，俩目，米目。\n[2:7]"
                            "安拉已封闭了他们的心和耳，他们的眼上有翳膜\n"));
}

void tst_Window::originalSwitchNeedsAnOriginal()
{
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    auto *action = child<QAction>("arabicAction");
    QVERIFY(!action->isEnabled());
    QCOMPARE(action->toolTip(), QStringLiteral("经文文件中没有阿拉伯原文"));
    QVERIFY(child<QMenu>("viewMenu")->toolTipsVisible());
}

// Switching keeps the verse at the top of the view there.
void tst_Window::originalKeepsTheTopVerse()
{
    if (!startOnDefaultScripture())
        QSKIP("configured without the default scripture (KETROVA_QURAN_JSON)");
    QTRY_VERIFY(child<QAction>("arabicAction")->isEnabled());
    const QTextBlock verse = view->document()->find(QStringLiteral("[2:255]")).block();
    QVERIFY(verse.text().startsWith(QStringLiteral("[2:255]")));
    view->verticalScrollBar()->setValue(verse.firstLineNumber());
    QTRY_VERIFY(topLine().startsWith(QStringLiteral("[2:255]")));

    switchOriginal();
    QTRY_VERIFY2(topLine().startsWith(QStringLiteral("[2:255]")), qPrintable(topLine()));
    const QTextBlock shown = view->cursorForPosition(QPoint(1, 1)).block();
    // Its original follows: "ٱللَّهُ …", starting with alef wasla.
    QVERIFY(shown.next().text().startsWith(QChar(0x0671)));
    switchOriginal();
    QTRY_VERIFY2(topLine().startsWith(QStringLiteral("[2:255]")), qPrintable(topLine()));

    // A font step, the original shown: the verse stays, and every one of the
    // 6236 originals takes the new size, those in view first.
    switchOriginal();
    QTRY_VERIFY2(topLine().startsWith(QStringLiteral("[2:255]")), qPrintable(topLine()));
    chooseMenuEntry(child<QMenu>("fontMenu"), child<QAction>("biggerFontAction"));
    const QTextBlock top = view->cursorForPosition(QPoint(1, 1)).block();
    QCOMPARE(QTextCursor(top.next()).charFormat().fontPointSize(), 24.0);
    QTRY_COMPARE(lineInTheWrongFont(), QString());
    QVERIFY2(topLine().startsWith(QStringLiteral("[2:255]")), qPrintable(topLine()));
}

// The scripture shipped with the program, as a reader first sees it and searches it.
void tst_Window::defaultScriptureCounts()
{
    if (!startOnDefaultScripture())
        QSKIP("configured without the default scripture (KETROVA_QURAN_JSON)");
    auto *report = child<QLabel>("reportLabel");
    QTRY_VERIFY(!report->text().isEmpty());
    QVERIFY2(report->text().contains(QStringLiteral("6236 节")), qPrintable(report->text()));
    search(QStringLiteral("安拉"));
    QCOMPARE(report->text(), QStringLiteral("“安拉”：1916 节，2910 处"));
}

void tst_Window::fontsStayWithTheirLines_data()
{
    QTest::addColumn<bool>("selecting"); // part of the original line, or the cursor in it
    QTest::newRow("cursor in an original line") << false;
    QTest::newRow("part of an original line selected") << true;
}

// Whatever the cursor stood in, new text comes in the translation's font and
// each original in its own, before and after a font step.
void tst_Window::fontsStayWithTheirLines()
{
    QFETCH(bool, selecting);
    useScripture(dataDir + QStringLiteral("/original.xml"));
    createWindow();
    QTRY_COMPARE(view->toPlainText(), OriginalScripture);
    switchOriginal();
    QCOMPARE(view->toPlainText(), OriginalScriptureShown);
    QCOMPARE(lineInTheWrongFont(), QString());

    const auto placeCursor = [&] {
        const QTextBlock original = view->document()->findBlockByNumber(1);
        QVERIFY(!original.text().startsWith(QLatin1Char('[')));
        QTextCursor cursor(original);
        cursor.setPosition(original.position() + 3);
        if (selecting)
            cursor.setPosition(original.position() + 7, QTextCursor::KeepAnchor);
        view->setTextCursor(cursor);
    };
    placeCursor();
    search(QStringLiteral("安拉"));
    QVERIFY(view->toPlainText().contains(Basmala));
    QTRY_COMPARE(lineInTheWrongFont(), QString());

    placeCursor();
    switchOriginal();
    switchOriginal();
    QVERIFY(view->toPlainText().contains(Basmala));
    QTRY_COMPARE(lineInTheWrongFont(), QString());

    placeCursor();
    chooseMenuEntry(child<QMenu>("fontMenu"), child<QAction>("biggerFontAction"));
    QTRY_COMPARE(lineInTheWrongFont(), QString());
    placeCursor();
    search(QStringLiteral("主"));
    QTRY_COMPARE(lineInTheWrongFont(), QString());
}

void tst_Window::searchInTheOriginal_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("marked"); // the text under each mark, in order
    QTest::addColumn<QStringList>("facts");

    const QStringList allah{"ٱللَّهِ", "ٱللَّهُ"};
    QTest::newRow("without vowels") << "الله" << true << allah << QStringList{"2 节", "2 处"};
    QTest::newRow("with tatweel") << "الـله" << true << allah << QStringList{"2 节", "2 处"};
    QTest::newRow("alef maksura typed as yeh")
            << "علي" << true << QStringList{"عَلَىٰ", "عَلَىٰ", "عَلَىٰٓ"} << QStringList{"1 节", "3 处"};
    QTest::newRow("plain alef for alef with hamza")
            << "اياك" << true << QStringList{"إِيَّاكَ", "إِيَّاكَ"} << QStringList{"1 节", "2 处"};
    QTest::newRow("inside a longer word")
            << "رحم" << true << QStringList{"رَّحۡمَٰ"} << QStringList{"1 节", "1 处"};
    QTest::newRow("marks alone, as typed")
            << "ّ" << true << QStringList(10, QStringLiteral("ّ")) << QStringList{"5 节", "10 处"};
    QTest::newRow("original hidden: verses listed, hits counted")
            << "الله" << false << QStringList() << QStringList{"2 节", "2 处", "在阿拉伯原文中"};
    QTest::newRow("Chinese, with the original shown")
            << "安拉" << true << QStringList{"安拉", "安拉", "安拉"}
            << QStringList{"“安拉”：3 节，3 处"};
}

void tst_Window::searchInTheOriginal()
{
    QFETCH(QString, keyword);
    QFETCH(bool, shown);
    QFETCH(QStringList, marked);
    QFETCH(QStringList, facts);
    useScripture(dataDir + QStringLiteral("/original.xml"));
    createWindow();
    QTRY_COMPARE(view->toPlainText(), OriginalScripture);
    if (shown)
        switchOriginal();
    type(keyword);
    QTest::mouseClick(child<QPushButton>("keywordButton"), Qt::LeftButton);
    auto *report = child<QLabel>("reportLabel");
    QTRY_VERIFY(!report->text().isEmpty());

    const QString text = view->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("[1:")) || text.startsWith(QStringLiteral("[2:")));
    // The marks come a moment after the text.
    const auto seen = [&] {
        QStringList texts;
        for (const auto &[position, length] : marks())
            texts.append(text.mid(position, length));
        return texts;
    };
    QTRY_COMPARE(seen(), marked);
    for (const QString &fact : facts)
        QVERIFY2(report->text().contains(fact), qPrintable(report->text()));
    QCOMPARE(report->text().contains(QStringLiteral("在阿拉伯原文中")), !shown);
}

void tst_Window::findShortcut()
{
    createWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *edit = child<QTextEdit>("keywordEdit");
    type(QStringLiteral("安拉"));
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    QTest::keySequence(window, QKeySequence::Find);
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->textCursor().selectedText(), QStringLiteral("安拉"));
}

void tst_Window::zoomShortcuts()
{
    createWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *bigger = window->findChild<QAction *>(QStringLiteral("biggerFontAction"));
    auto *smaller = window->findChild<QAction *>(QStringLiteral("smallerFontAction"));
    QCOMPARE(bigger->shortcuts(),
             QKeySequence::keyBindings(QKeySequence::ZoomIn)
                     << QKeySequence(Qt::CTRL | Qt::Key_Equal));
    QCOMPARE(smaller->shortcuts(), QKeySequence::keyBindings(QKeySequence::ZoomOut));
    QTest::keySequence(window, QKeySequence::ZoomIn);
    QCOMPARE(view->font().pointSize(), 18);
    QTest::keySequence(window, QKeySequence::ZoomOut);
    QTest::keySequence(window, QKeySequence::ZoomOut);
    QCOMPARE(view->font().pointSize(), 12);
}

void tst_Window::toolkitSpeaksTheReadersLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("cancel"); // a standard button's text
    QTest::addColumn<bool>("translated");
    QTest::newRow("Chinese desktop") << "zh_CN"
                                     << "取消" << true;
    QTest::newRow("C locale") << "C"
                              << "Cancel" << false;
}

void tst_Window::toolkitSpeaksTheReadersLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, cancel);
    QFETCH(bool, translated);
    QTranslator *translator = ToolkitTranslations::install(QLocale(locale));
    const auto remove = qScopeGuard([translator] { delete translator; });
    QCOMPARE(translator != nullptr, translated);
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), cancel);
}

void tst_Window::keyboardTabOrder()
{
    createWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *edit = child<QTextEdit>("keywordEdit");
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QStringList order{"keywordButton", "suraCombo", "ayaCombo", "chapterButton", "resultView"};
#ifdef KETROVA_RECITATION
    // The recitation's bar after the text; wide enough for all of it (at
    // 800 pixels the volume is behind the bar's arrow).
    window->resize(1000, 500);
    order << "reciterCombo" << "listeningCombo" << "previousVerseButton" << "playButton" << "stopButton"
          << "nextVerseButton" << "verseRepeatsSpin" << "rangeRepeatsSpin" << "pauseCombo"
          << "speedCombo" << "volumeSlider";
#endif
    order << "keywordEdit";
    QStringList seen;
    for (qsizetype i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(seen, order);
    QCOMPARE(edit->toPlainText(), QString()); // no tab typed
    QTest::keyClick(edit, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), order.value(order.size() - 2));
    for (QString back = order.value(order.size() - 2); back != QLatin1String("resultView");) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        back = QApplication::focusWidget()->objectName();
    }
    QTest::keyClick(view, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chapterButton"));

    // Ctrl+= steps up as Ctrl++ does; Ctrl+0 goes back to 15 points.
    QTest::keyClick(window, Qt::Key_Equal, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(view->font().pointSize(), 21);
    QTest::keyClick(window, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(view->font().pointSize(), 15);
}

void tst_Window::keyboardInTheView_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("toTheEnd"); // else one page down
    QTest::newRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier) << true;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << int(Qt::NoModifier) << false;
    QTest::newRow("Down arrow held") << int(Qt::Key_Down) << int(Qt::NoModifier) << false;
}

// The read-only view is walked with the keys, and Ctrl+Home goes back.
void tst_Window::keyboardInTheView()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, toTheEnd);
    QVERIFY(writeGeneratedScripture(QStringLiteral("Tavrel.xml"), 3, 40));
    createWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_VERIFY(view->document()->blockCount() >= 120);
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    QScrollBar *bar = view->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    // Enough arrow presses to leave the first page.
    const int presses = key == Qt::Key_Down ? 40 : 1;
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(bar->value() > 0);
    if (toTheEnd) {
        QCOMPARE(view->textCursor().position(), view->document()->characterCount() - 1);
        QCOMPARE(bar->value(), bar->maximum());
    }
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(view->textCursor().position(), 0);
    QCOMPARE(bar->value(), 0);
}

void tst_Window::wheel(int notches)
{
    QWidget *viewport = view->viewport();
    const QPointF at = viewport->rect().center();
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, notches * 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

void tst_Window::ctrlWheelStepsTheFont()
{
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    wheel(1);
    QCOMPARE(view->font().pointSize(), 18);
    for (int i = 0; i < 10; ++i)
        wheel(1);
    QCOMPARE(view->font().pointSize(), 30);
    // The menu agrees: the top is reached.
    chooseMenuEntry(child<QMenu>("fontMenu"),
                    window->findChild<QAction *>(QStringLiteral("biggerFontAction")));
    QCOMPARE(view->font().pointSize(), 30);
    wheel(-20);
    QCOMPARE(view->font().pointSize(), 3);
    chooseMenuEntry(child<QMenu>("fontMenu"),
                    window->findChild<QAction *>(QStringLiteral("smallerFontAction")));
    QCOMPARE(view->font().pointSize(), 3);
    QCOMPARE(view->font().family(), QStringLiteral("Weight"));
}

void tst_Window::everyAnswerShowsItsStart_data()
{
    QTest::addColumn<bool>("viewEmptied");
    QTest::newRow("answer into an emptied view") << true;
    QTest::newRow("answer inserted after an earlier one") << false;
}

// Whatever the user had selected or scrolled to, an answer shows its start.
void tst_Window::everyAnswerShowsItsStart()
{
    QFETCH(bool, viewEmptied);
    QVERIFY(writeGeneratedScripture(QStringLiteral("Tavrel.xml"), 3, 40));
    createWindow();
    QTRY_VERIFY(view->document()->blockCount() >= 120);
    // Selected down to the end, and scrolled there.
    view->moveCursor(QTextCursor::End, QTextCursor::KeepAnchor);
    view->ensureCursorVisible();
    QTRY_VERIFY(view->verticalScrollBar()->value() > 0);
    QVERIFY(view->textCursor().hasSelection());
    if (viewEmptied)
        view->clear();
    QVERIFY(QMetaObject::invokeMethod(window, "UpdateRes",
                                      Q_ARG(QString, QStringLiteral("[1:1]答案\n"))));
    verifyShowsStart();
}

void tst_Window::closingMidWorkEndsPromptly_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("queuedSearches");
    QTest::newRow("while loading") << false << 0;
    QTest::newRow("while loading, with a long queue") << false << 500;
    QTest::newRow("while a large search runs") << true << 3;
}

void tst_Window::closingMidWorkEndsPromptly()
{
    QFETCH(bool, loaded);
    QFETCH(int, queuedSearches);
    QVERIFY(writeGeneratedScripture(QStringLiteral("Tavrel.xml"), 114, 500));
    createWindow();
    if (loaded) {
        // The empty keyword matches every verse: the largest search there is.
        QTRY_VERIFY_WITH_TIMEOUT(view->document()->blockCount() > 50000, 60000);
    } else {
        type(QStringLiteral("安拉"));
    }
    for (int i = 0; i < queuedSearches; ++i)
        QTest::mouseClick(child<QPushButton>("keywordButton"), Qt::LeftButton);

    QVERIFY(window->close());
    QElapsedTimer timer;
    timer.start();
    delete window;
    window = nullptr;
    // Destruction waited for the worker thread; nothing it started is left.
    qInfo("window destroyed %lld ms after close", timer.elapsed());
    QCOMPARE(takeRequest(), nullptr);
}

void tst_Window::restartsRemember_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("font size") << "font";
    QTest::newRow("window size and place") << "window";
    QTest::newRow("verse at the top") << "top";
    QTest::newRow("last keyword") << "keyword";
    QTest::newRow("original's switch") << "original";
}

// What the reader leaves comes back on the next start; the text shown is
// the whole scripture, as on every start.
void tst_Window::restartsRemember()
{
    QFETCH(QString, what);
    if (what == QLatin1String("original"))
        useScripture(dataDir + QStringLiteral("/original.xml"));
    else
        useLongScripture();
    createWindow();
    QTRY_VERIFY(!child<QLabel>("reportLabel")->text().isEmpty());
    const QString whole = view->toPlainText();
    const auto topKey = [this] { return topLine().left(ResultLines::keyLength(topLine())); };

    QString top;
    QRect geometry;
    if (what == QLatin1String("font")) {
        for (int i = 0; i < 2; ++i)
            chooseMenuEntry(child<QMenu>("fontMenu"), child<QAction>("biggerFontAction"));
        // Written a moment after it changes, not only on close.
        QTRY_COMPARE(QSettings(settingsFile(), QSettings::IniFormat).value("view/fontSize").toInt(),
                     21);
    } else if (what == QLatin1String("window")) {
        window->resize(640, 420);
        window->move(30, 40);
        geometry = window->geometry();
    } else if (what == QLatin1String("top")) {
        view->verticalScrollBar()->setValue(100);
        top = topKey();
        QVERIFY(!top.isEmpty() && top != QLatin1String("[1:1]"));
    } else if (what == QLatin1String("keyword")) {
        search(QStringLiteral("安拉"));
    } else {
        switchOriginal();
        QVERIFY(view->toPlainText().contains(Basmala));
    }

    restart();
    if (what == QLatin1String("original")) {
        QVERIFY(child<QAction>("arabicAction")->isChecked());
        QTRY_VERIFY(view->toPlainText().contains(Basmala));
        return;
    }
    QCOMPARE(view->toPlainText(), whole);
    if (what == QLatin1String("font"))
        QCOMPARE(view->font().pointSize(), 21);
    else if (what == QLatin1String("window"))
        QCOMPARE(window->geometry(), geometry);
    else if (what == QLatin1String("top"))
        QTRY_COMPARE(topKey(), top);
    else
        QCOMPARE(child<QTextEdit>("keywordEdit")->toPlainText(), QStringLiteral("安拉"));
}

void tst_Window::badSettings_data()
{
    QTest::addColumn<QByteArray>("contents"); // null: a folder where the file should be
    QTest::addColumn<QString>("message"); // in the status bar; empty: none
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<QString>("afterClose"); // the file then: "kept", "aside", "new" or "any"
    QTest::newRow("garbage bytes") << QByteArray("\x00\xff\xfe=\n[[[\x01\x02\nfontSize=21\n", 24)
                                   << "设置文件已损坏" << 15 << "aside";
    QTest::newRow("a later version") << QByteArray("[General]\nversion=2\n[view]\nfontSize=21\n")
                                     << "较新的版本" << 15 << "kept";
    QTest::newRow("font size too large")
            << QByteArray("[General]\nversion=1\n[view]\nfontSize=99\n") << QString() << 30
            << "new";
    QTest::newRow("font size off the steps")
            << QByteArray("[General]\nversion=1\n[view]\nfontSize=4\n") << QString() << 3 << "new";
    QTest::newRow("a value of the wrong kind")
            << QByteArray("[General]\nversion=1\n[view]\nfontSize=big\n")
            << "无法读取的项（view/fontSize）" << 15 << "new";
    QTest::newRow("a switch of the wrong kind")
            << QByteArray("[General]\nversion=1\n[view]\noriginal=maybe\n")
            << "无法读取的项（view/original）" << 15 << "new";
    QTest::newRow("a window that cannot be restored")
            << QByteArray("[General]\nversion=1\n[window]\ngeometry=@ByteArray(nonsense)\n")
            << "无法读取的项（window/geometry）" << 15 << "new";
    QTest::newRow("a verse that does not exist")
            << QByteArray("[General]\nversion=1\n[view]\ntopVerse=[9:9]\n") << QString() << 15
            << "new";
    QTest::newRow("a plan of no known kind")
            << QByteArray("[General]\nversion=1\n[plan]\nkind=weekly\ndays=30\nstart=2026-03-01\n"
                          "done=3\n")
            << "无法读取的项（plan/kind）" << 15 << "new";
    QTest::newRow("a plan without a start")
            << QByteArray("[General]\nversion=1\n[plan]\nkind=juz\ndays=30\nstart=someday\n"
                          "done=3\n")
            << "无法读取的项（plan/start）" << 15 << "new";
    QTest::newRow("a plan read past its end")
            << QByteArray("[General]\nversion=1\n[plan]\nkind=juz\ndays=30\nstart=2026-03-01\n"
                          "done=99\n")
            << QString() << 15 << "new";
    QTest::newRow("a file that cannot be read or written")
            << QByteArray() << "无法读取设置文件" << 15 << "any";
}

// Whatever the settings file holds, the reader starts, with the defaults
// for what it cannot use, and says what it dropped.
void tst_Window::badSettings()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);
    QFETCH(int, fontSize);
    QFETCH(QString, afterClose);
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile()).path()));
    if (contents.isNull()) {
        QVERIFY(QDir().mkpath(settingsFile()));
    } else {
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    createWindow();
    auto *report = child<QLabel>("reportLabel");
    QTRY_VERIFY(!report->text().isEmpty());
    QCOMPARE(view->toPlainText(), EveryVerse);
    QVERIFY(!report->text().contains(QStringLiteral("设置")) || !message.isEmpty());
    if (!message.isEmpty())
        QVERIFY2(report->text().contains(message), qPrintable(report->text()));
    QCOMPARE(view->font().pointSize(), fontSize);
    QCOMPARE(window->size(), QSize(800, 500));
    verifyShowsStart();
    // Moved aside at once, not copied: the damaged file is no longer where the settings go.
    if (afterClose == QLatin1String("aside")) {
        QFile left(settingsFile());
        QVERIFY(!left.open(QIODevice::ReadOnly) || left.readAll() != contents);
    }

    // Nothing the reader does fails for the settings.
    chooseMenuEntry(child<QMenu>("fontMenu"), child<QAction>("smallerFontAction"));
    QCOMPARE(view->font().pointSize(), qMax(3, fontSize - 3));
    if (afterClose == QLatin1String("any"))
        QTRY_VERIFY2(window->statusBar()->currentMessage().contains(QStringLiteral("无法保存设置")),
                     qPrintable(window->statusBar()->currentMessage()));
    QVERIFY(window->close());

    QFile file(settingsFile());
    if (afterClose == QLatin1String("kept")) {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), contents);
    } else if (afterClose == QLatin1String("aside")) {
        QFile aside(settingsFile() + QStringLiteral(".damaged"));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), contents);
        // Moved, not copied: the next start reads clean settings and says nothing of damage.
        restart();
        const QString next = child<QLabel>("reportLabel")->text();
        QVERIFY2(!next.contains(QStringLiteral("设置")), qPrintable(next));
        QVERIFY(window->close());
    }
    if (afterClose == QLatin1String("aside") || afterClose == QLatin1String("new")) {
        QSettings written(settingsFile(), QSettings::IniFormat);
        QCOMPARE(written.value("version").toInt(), 1);
        QCOMPARE(written.value("view/fontSize").toInt(), view->font().pointSize());
    }
}

void tst_Window::windowStaysOnScreen_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("larger than every screen") << QSize(5000, 4000) << QPoint(0, 0);
    QTest::newRow("off every screen") << QSize(640, 420) << QPoint(20000, 20000);
}

void tst_Window::windowStaysOnScreen()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, place);
    createWindow();
    window->resize(size);
    window->move(place);
    restart();
    // Within the screen's free area; the frame around it is the window manager's.
    const QRect screen = window->screen()->availableGeometry();
    QVERIFY(screen.intersects(window->geometry()));
    QVERIFY(window->width() <= screen.width() && window->height() <= screen.height());

    // Saved on a screen three times as wide (another scale): the toolkit will
    // not use it, which is no damage to report; the rest of the settings stay.
    child<QAction>("biggerFontAction")->trigger();
    QVERIFY(window->close());
    {
        QSettings settings(settingsFile(), ReaderSettings::Format);
        QByteArray geometry = settings.value(QStringLiteral("window/geometry")).toByteArray();
        QVERIFY(geometry.size() > 50);
        // The saved screen's width: after the magic, the version, two rectangles,
        // the screen's number and two flags.
        QDataStream widths(&geometry, QIODevice::ReadWrite);
        widths.device()->seek(46);
        widths << qint32(screen.width() * 3);
        settings.setValue(QStringLiteral("window/geometry"), geometry);
    }
    delete window;
    window = nullptr;
    createWindow();
    auto *report = child<QLabel>("reportLabel");
    QTRY_VERIFY(!report->text().isEmpty());
    QVERIFY2(!report->text().contains(QStringLiteral("无法读取")), qPrintable(report->text()));
    QCOMPARE(view->font().pointSize(), 18);
}

// Bookmarks: added from the selection or the top of the view, newest first,
// shown with their verse at the top and selected, removed, kept across
// starts, and kept but disabled when the file lacks their verse.
void tst_Window::bookmarks()
{
    useLongScripture();
    createWindow();
    QTRY_VERIFY(!child<QLabel>("reportLabel")->text().isEmpty());
    const auto entries = [this] {
        QStringList texts;
        const auto actions = child<QMenu>("bookmarksMenu")->actions();
        for (QAction *action : actions) {
            if (action->text().startsWith(QLatin1Char('[')))
                texts.append(action->text());
        }
        return texts;
    };
    const auto entry = [this](const QString &start) -> QAction * {
        const auto actions = child<QMenu>("bookmarksMenu")->actions();
        for (QAction *action : actions) {
            if (action->text().startsWith(start))
                return action;
        }
        return nullptr;
    };
    const QString words = generatedVerse(2, 40).left(16) + QChar(0x2026);

    // Nothing selected: the verse at the top.
    view->verticalScrollBar()->setValue(0);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_D, Qt::ControlModifier);
    // Each with an access key, in order.
    QCOMPARE(entries(),
             QStringList{"[1:1] " + generatedVerse(1, 1).left(16) + QChar(0x2026) + "(&1)"});
    // A selection: its verse, first.
    const QString text = view->toPlainText();
    QTextCursor cursor(view->document());
    const int at = int(text.indexOf(QStringLiteral("[2:40]"))) + 8;
    cursor.setPosition(at);
    cursor.setPosition(at + 2, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
    QTest::keyClick(view, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(entries().size(), 2);
    QCOMPARE(entries().at(0), "[2:40] " + words + "(&1)");
    QVERIFY(entries().at(1).endsWith(QStringLiteral("(&2)")));

    // Chosen: its sura, the verse at the top and selected.
    auto *menu = child<QMenu>("bookmarksMenu");
    chooseMenuEntry(menu, entry(QStringLiteral("[2:40]")));
    QTRY_VERIFY(view->toPlainText().startsWith(QStringLiteral("[2:1]")));
    QCOMPARE(view->toPlainText().count(QLatin1Char('\n')), 60);
    QTRY_VERIFY(topLine().startsWith(QStringLiteral("[2:40]")));
    QCOMPARE(view->textCursor().selectedText(), "[2:40]" + generatedVerse(2, 40));

    // Removed from the submenu.
    QMenuBar *bar = window->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    auto *remove = child<QMenu>("removeBookmarksMenu");
    QTest::mouseMove(menu, menu->actionGeometry(remove->menuAction()).center());
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(remove->menuAction()).center());
    QTRY_VERIFY(remove->isVisible());
    const auto removals = remove->actions();
    QCOMPARE(removals.size(), 2);
    QTest::mouseClick(remove, Qt::LeftButton, {}, remove->actionGeometry(removals.at(1)).center());
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(entries(), QStringList{"[2:40] " + words + "(&1)"});

    // Kept across a start; kept, but disabled, with a file that lacks the verse.
    restart();
    QCOMPARE(entries(), QStringList{"[2:40] " + words + "(&1)"});
    QVERIFY(entry(QStringLiteral("[2:40]"))->isEnabled());
    QVERIFY(window->close());
    delete window;
    window = nullptr;
    useScripture(dataDir + QStringLiteral("/window.xml"));
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    QAction *missing = entry(QStringLiteral("[2:40]"));
    QVERIFY(missing);
    QVERIFY(!missing->isEnabled());
    QVERIFY(missing->toolTip().contains(QStringLiteral("经文文件中没有")));
}

// Up and Down go through the last 50 keywords searched, newest first, each once.
void tst_Window::searchHistory()
{
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    for (const QString &keyword :
         {QStringLiteral("安拉"), QStringLiteral("至"), QStringLiteral("安拉")})
        search(keyword);
    const auto press = [this](Qt::Key key) {
        auto *edit = child<QTextEdit>("keywordEdit");
        QTest::keyClick(edit, key);
        return edit->toPlainText();
    };
    // The box holds the newest search: the first Up goes to the one before it.
    QCOMPARE(press(Qt::Key_Up), QStringLiteral("至"));
    QCOMPARE(press(Qt::Key_Up), QStringLiteral("至"));
    QCOMPARE(press(Qt::Key_Down), QStringLiteral("安拉"));
    QCOMPARE(press(Qt::Key_Down), QStringLiteral("安拉")); // the text typed
    // Ctrl+F still selects the box's text.
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(child<QTextEdit>("keywordEdit")->textCursor().selectedText(), QStringLiteral("安拉"));

    // Kept across a start, at most 50.
    restart();
    QCOMPARE(child<QTextEdit>("keywordEdit")->toPlainText(), QStringLiteral("安拉"));
    QCOMPARE(press(Qt::Key_Up), QStringLiteral("至"));
    QCOMPARE(press(Qt::Key_Down), QStringLiteral("安拉"));
    for (int i = 0; i < 55; ++i)
        search(QStringLiteral("词%1").arg(i));
    QString oldest;
    for (int i = 0; i < 60; ++i)
        oldest = press(Qt::Key_Up);
    QCOMPARE(oldest, QStringLiteral("词5"));
}

void tst_Window::copyWithSources_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("from"); // the selection starts at this text
    QTest::addColumn<QString>("to"); // and ends after this one
    QTest::addColumn<QString>("quoted");
    const QString window = QStringLiteral("window.xml");
    // Each verse with its key, the source and translator on a line of their own.
    QTest::newRow("one verse") << window << "[5:4]"
                               << "全知的"
                               << "[5:4]安拉是全知的\n（筵席 5:4，马坚 译）";
    QTest::newRow("a run of verses: one source")
            << window << "[1:2]"
            << "至仁至慈的主，"
            << "[1:2]一切赞颂，全归安拉，养育众世界的主，\n[1:3]至仁至慈的主，\n（开端章 1:2–3，马坚 译）";
    QTest::newRow("verses of two suras") << window << "[1:3]"
                                         << "信道的"
                                         << "[1:3]至仁至慈的主，\n（开端章 1:3，马坚 译）\n[5:1]信道的\n（筵席 5:1，马坚 译）";
    QTest::newRow("part of a verse") << window << "全归"
                                     << "全归安拉"
                                     << "[1:2]全归安拉\n（开端章 1:2，马坚 译）";
    QTest::newRow("two verses of a sura, one missing between: two sources")
            << QStringLiteral("original.xml") << "[1:3]"
            << "只求你祐助。"
            << "[1:3]至仁至慈的主，\n（开端章 1:3，马坚 译）\n[1:5]我们只崇拜你，我们只求你祐助。\n（开端章 1:5，马坚 译）";
    QTest::newRow("a verse on two lines") << window << "[5:3]"
                                          << "经文"
                                          << "[5:3]多行\n经文\n（筵席 5:3，马坚 译）";
    // The original between right-to-left marks, the source on a line of its
    // own: an editor reads neither into the other.
    QTest::newRow("the original shown: after it, once, on its own line")
            << QStringLiteral("original.xml") << "[2:1]"
            << "الٓمٓ"
            << "[2:1]艾列弗，俩目，米目。\n\u200Fالٓمٓ\u200F\n（黄牛 2:1，马坚 译）";
    QTest::newRow("the original shown, a run ending in a translation")
            << QStringLiteral("original.xml") << "[1:1]"
            << "[1:2]一切"
            << "[1:1]奉至仁至慈的安拉之名\n\u200F" + Basmala + "\u200F\n[1:2]一切\n（开端章 1:1–2，马坚 译）";
    // Its translations with it, an Urdu line kept whole as the original.
    QTest::newRow("translations shown")
            << QStringLiteral("original.xml+zg,en,ur") << "[1:1]"
            << "رحیم ہے"
            << "[1:1]奉至仁至慈的安拉之名\n\u200F" + Basmala + "\u200F\n马仲刚：奉普慈特慈的安拉之名\n"
               "English: In the name of Allah, the Entirely Merciful, the Especially Merciful\n"
               "\u200Fاردو: اللہ کے نام سے جو رحمان و رحیم ہے\u200F\n（开端章 1:1，马坚 译）";
    QTest::newRow("a sura without a name") << QStringLiteral("query.xml") << "[2:1]"
                                           << "two one"
                                           << "[2:1]two one\n（2:1，马坚 译）";
}

// "复制（附出处）" copies each verse's text with its source, as readers quote;
// "复制" still copies what is selected.
void tst_Window::copyWithSources()
{
    QFETCH(QString, fixture);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, quoted);
    // "FILE+ID,ID": with those translations shown.
    const QStringList translations = fixture.section(QLatin1Char('+'), 1).split(
            QLatin1Char(','), Qt::SkipEmptyParts);
    fixture = fixture.section(QLatin1Char('+'), 0, 0);
    useScripture(dataDir + QLatin1Char('/') + fixture);
    if (!translations.isEmpty())
        useTranslations();
    createWindow();
    QTRY_VERIFY(!child<QLabel>("reportLabel")->text().isEmpty());
    if (fixture == QLatin1String("original.xml")) {
        switchOriginal();
        QTRY_VERIFY(view->toPlainText().contains(Basmala));
    }
    for (const QString &id : translations)
        switchTranslation(id.toLatin1().constData());
    if (!translations.isEmpty())
        QTRY_VERIFY(view->toPlainText().contains(QStringLiteral("اردو: ")));
    const QString text = view->toPlainText();
    const int start = int(text.indexOf(from));
    const int end = int(text.indexOf(to, start) + to.size());
    QVERIFY(start >= 0 && end > start);
    QTextCursor cursor(view->document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);

    QApplication::clipboard()->clear();
    // Right-clicked within the selection: the selection. On its letters, where
    // the view has them now: an original's line keeps room for marks high
    // above them, and rises under its verse into that verse's line.
    const auto within = [&] {
        QTextCursor inside(view->document());
        inside.setPosition(end - 1);
        const QRect last = view->cursorRect(inside);
        return QPoint(last.center().x(), last.bottom() - last.height() / 3);
    };
    QVERIFY(chooseFromContextMenu(view->viewport(), QStringLiteral("复制（附出处）(&Y)"), within()));
    QCOMPARE(QApplication::clipboard()->text(), quoted);
    QVERIFY(chooseFromContextMenu(view->viewport(), QStringLiteral("复制"), within()));
    QCOMPARE(QApplication::clipboard()->text(), text.mid(start, end - start));

    // Right-clicked on another verse: that verse, not the one selected before.
    if (fixture != QLatin1String("window.xml"))
        return;
    QTextCursor other(view->document());
    other.setPosition(int(text.indexOf(QStringLiteral("[5:2]"))) + 6);
    QVERIFY(chooseFromContextMenu(view->viewport(), QStringLiteral("复制（附出处）(&Y)"),
                                  view->cursorRect(other).center()));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("[5:2]第二节  有两个空格\n（筵席 5:2，马坚 译）"));
}


// Each example of the README's keyword-box table and text, typed into the
// window on the default scripture: the status line it states, which the
// README must still state.
void tst_Window::readmeExamples_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("stated"); // in the README; empty: the report itself
    QTest::newRow("a word") << "安拉" << "“安拉”：1916 节，2910 处" << QString();
    QTest::newRow("several words") << "乐园 诸河" << "“乐园 诸河”：34 节，77 处" << QString();
    QTest::newRow("a phrase") << "“未生育， 也未”" << "““未生育， 也未””：1 节，1 处" << QString();
    QTest::newRow("traditional") << "樂園" << "按简体“乐园”查到：147 节，170 处" << QString();
    QTest::newRow("past a sura's end") << "2:300" << "“2:300”：第 2 章 黄牛只有 286 节" << QString();
    QTest::newRow("a juz") << "第2卷" << "第 2 卷，2:142–2:252：111 节" << QString();
    QTest::newRow("no such juz") << "第31卷" << "“第31卷”：没有这一卷，卷的编号是 1 到 30" << QString();
    QTest::newRow("an empty box") << "" << "全部经文：6236 节" << QString();
    QTest::newRow("the Uthmani prayer") << "الصلوة" << "61 节" << "الصلوة (61 verses)";
    QTest::newRow("the Uthmani alms") << "الزكوة" << "28 节" << "الزكوة (28\n  verses)";
}

void tst_Window::readmeExamples()
{
    QFETCH(QString, keyword);
    QFETCH(QString, report);
    QFETCH(QString, stated);
    SKIP_TRADITIONAL_ROW_WITHOUT_OPENCC();
    QFile readme(dataDir + QStringLiteral("/../../README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    if (!startOnDefaultScripture())
        QSKIP("built without the default scripture");
    QTRY_VERIFY(!child<QLabel>("reportLabel")->text().isEmpty());
    search(keyword);
    const QString shown = child<QLabel>("reportLabel")->text();
    QVERIFY2(shown.contains(report), qPrintable(shown));
    QVERIFY2(text.contains(stated.isEmpty() ? report : stated), qPrintable(report));
}

// A menu shows the entry the mouse or the keys are on; every control shows
// when it has the focus; the captions are no buttons.
void tst_Window::choiceAndFocusShow()
{
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    auto *menu = child<QMenu>("viewMenu");
    QMenuBar *bar = window->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    menu->setActiveAction(nullptr);
    const QImage none = menu->grab().toImage();
    QAction *entry = child<QAction>("nextHitAction");
    const QRect rect = menu->actionGeometry(entry);
    QTest::mouseMove(menu, rect.center());
    QTRY_COMPARE(menu->activeAction(), entry);
    const QImage chosen = menu->grab().toImage();
    QVERIFY(chosen != none);
    QCOMPARE(chosen.pixelColor(rect.left() + 2, rect.center().y()), QColor(112, 128, 144));
    QCOMPARE(none.pixelColor(rect.left() + 2, rect.center().y()), QColor(255, 228, 225));
    // The arrow keys move the choice, and it shows.
    QTest::keyClick(menu, Qt::Key_Down);
    QVERIFY(menu->activeAction() != entry);
    QVERIFY(menu->grab().toImage() != chosen);
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());

    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const QList<QWidget *> controls{child<QWidget>("keywordEdit"), child<QWidget>("keywordButton"),
                                    child<QWidget>("suraCombo"), child<QWidget>("ayaCombo"),
                                    child<QWidget>("chapterButton"), view};
    for (QWidget *control : controls) {
        QWidget *other = control == view ? controls.constFirst() : view;
        other->setFocus();
        QTRY_VERIFY(!control->hasFocus());
        const QImage unfocused = control->grab().toImage();
        control->setFocus();
        QTRY_VERIFY(control->hasFocus());
        QVERIFY2(control->grab().toImage() != unfocused, qPrintable(control->objectName()));
    }
    // A caption reads as a label: no button's background behind its text.
    auto *caption = child<QTextEdit>("suraCaption");
    QCOMPARE(caption->focusPolicy(), Qt::NoFocus);
    const QImage captionImage = caption->grab().toImage();
    QVERIFY(captionImage.pixelColor(1, 1) != QColor(123, 104, 238));
}

// 夜间模式: the text and the chart dark, headings and marks still plain to
// see; remembered.
void tst_Window::nightReading()
{
    withHeadings = true;
    createWindow();
    QTRY_COMPARE(headingLines().size(), 3);
    const auto ground = [this] {
        const QImage image = view->viewport()->grab().toImage();
        return image.pixelColor(image.width() - 3, image.height() - 3);
    };
    const auto headingColour = [this] {
        return QTextCursor(view->document()->begin()).charFormat().foreground().color();
    };
    QVERIFY(ground().lightness() > 200);
    const QColor dayHeading = headingColour();
    chooseMenuEntry(child<QMenu>("viewMenu"), child<QAction>("nightAction"));
    QVERIFY(ground().lightness() < 60);
    QVERIFY(view->palette().color(QPalette::Text).lightness() > 180);
    QVERIFY(headingColour() != dayHeading);
    QVERIFY(headingColour().lightness() > 120);
    auto *chart = child<DistributionChart>("distributionChart");
    QVERIFY(chart->palette().color(QPalette::Base).lightness() < 60);
    // A search's marks: dark text on their light ground.
    search(QStringLiteral("安拉"));
    QTRY_VERIFY(!marks().isEmpty());
    QTRY_VERIFY(chart->isVisible());
    QVERIFY(chart->grab().toImage().pixelColor(1, 1).lightness() < 60);

    restart();
    QVERIFY(child<QAction>("nightAction")->isChecked());
    QVERIFY(ground().lightness() < 60);
    chooseMenuEntry(child<QMenu>("viewMenu"), child<QAction>("nightAction"));
    QVERIFY(ground().lightness() > 200);
    QCOMPARE(headingColour(), dayHeading);
}

// Tab reaches the chart after the text; the arrow keys go through the suras
// that have verses, Enter shows one alone as a click does.
void tst_Window::chartByKeyboard()
{
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    search(QStringLiteral("安拉"));
    auto *chart = child<DistributionChart>("distributionChart");
    QTRY_VERIFY(chart->isVisible());
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    const QImage unfocused = chart->grab().toImage();
    QTest::keyClick(view, Qt::Key_Tab);
    QTRY_VERIFY(chart->hasFocus());
    QVERIFY(chart->grab().toImage() != unfocused);

    QCOMPARE(chart->currentSura(), 0);
    QTest::keyClick(chart, Qt::Key_Down);
    QCOMPARE(chart->currentSura(), 1);
    const QImage onFirst = chart->grab().toImage();
    QTest::keyClick(chart, Qt::Key_Down);
    QCOMPARE(chart->currentSura(), 5); // past the suras without verses
    QVERIFY(chart->grab().toImage() != onFirst);
    QTest::keyClick(chart, Qt::Key_Down);
    QCOMPARE(chart->currentSura(), 5);
    QTest::keyClick(chart, Qt::Key_Up);
    QCOMPARE(chart->currentSura(), 1);
    QTest::keyClick(chart, Qt::Key_End);
    QCOMPARE(chart->currentSura(), 5);

    const QImage beforeChoice = chart->grab().toImage();
    QTest::keyClick(chart, Qt::Key_Return);
    QTRY_COMPARE(view->toPlainText(), QStringLiteral("[5:4]安拉是全知的\n"));
    QCOMPARE(chart->chosenSura(), 5);
    QVERIFY(child<QLabel>("reportLabel")->text().endsWith(QStringLiteral("（只显示第 5 章 筵席）")));
    QVERIFY(chart->grab().toImage() != beforeChoice);
    // Enter again: every sura, as a second click.
    QTest::keyClick(chart, Qt::Key_Return);
    QTRY_COMPARE(chart->chosenSura(), 0);
}

// Sura 18 with its original, printed to PDF: its own print size whatever the
// screen's, a header and page numbers on every page, no page beginning with
// an original line.
void tst_Window::printWorthKeeping()
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdfinfo.isEmpty() || pdftotext.isEmpty())
        QSKIP("pdfinfo and pdftotext (poppler-utils) are not on the PATH: not installed, or a "
              "Windows build under Wine, where the host's tools are out of reach");
    if (!startOnDefaultScripture())
        QSKIP("built without the default scripture");
    QTRY_VERIFY(child<QAction>("arabicAction")->isEnabled());
    switchOriginal();
    search(QStringLiteral("18"));
    QTRY_VERIFY(view->toPlainText().startsWith(QStringLiteral("[18:1]")));
    const auto print = [&](const QString &name) {
        const QString pdf = QDir::current().absoluteFilePath(name);
        ModalAnswerer answerer(printingTo(pdf));
        child<QAction>("printAction")->trigger();
        [&] { QVERIFY(answerer.answered()); }();
        return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                .match(toolOutput(pdfinfo, {pdf}))
                .captured(1)
                .toInt();
    };
    const int pages = print(QStringLiteral("18.pdf"));
    QVERIFY(pages > 1);
    const QRegularExpression arabic(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
    for (int page = 1; page <= pages; ++page) {
        const QString text = toolOutput(pdftotext, {QStringLiteral("-f"), QString::number(page),
                                             QStringLiteral("-l"), QString::number(page),
                                             QStringLiteral("18.pdf"), QStringLiteral("-")});
        QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lines.removeIf([](const QString &line) { return line.trimmed().isEmpty(); });
        QVERIFY2(lines.value(0).contains(QStringLiteral("古兰经 第18章 山洞")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("第 %1 页，共 %2 页").arg(page).arg(pages)),
                 qPrintable(text.right(200)));
        // The first line under the header: a verse's, never its original.
        QVERIFY2(!lines.value(1).contains(arabic), qPrintable(text));
    }
    // The PDF's text is the verses' (the toolkit's engine would give 一, 人, 页
    // as the radicals its fonts draw alike): each verse line, wrapped anywhere.
    const auto withoutBlanks = [](QString text) {
        return text.remove(QRegularExpression(QStringLiteral("\\s")));
    };
    const QString printed = withoutBlanks(toolOutput(pdftotext, {QStringLiteral("18.pdf"), QStringLiteral("-")}));
    QVERIFY2(!printed.contains(QRegularExpression(QStringLiteral("[\\x{2E80}-\\x{2FDF}\\x{31C0}-\\x{31EF}]"))),
             qPrintable(QRegularExpression(QStringLiteral("[\\x{2E80}-\\x{2FDF}]")).match(printed).captured()));
    const QStringList shown = view->toPlainText().split(QLatin1Char('\n'));
    int verses = 0;
    for (const QString &line : shown) {
        if (!line.startsWith(QLatin1Char('[')))
            continue;
        ++verses;
        const QString key = line.left(line.indexOf(QLatin1Char(']')) + 1);
        QVERIFY2(printed.contains(withoutBlanks(line)),
                 qPrintable(line + QStringLiteral("\nprinted: ")
                            + printed.mid(printed.indexOf(key), line.size() + 10)));
    }
    QCOMPARE(verses, 110);
    // Mended in place, the file is whole: each object where the
    // cross-reference table says, the table where the trailer says.
    QFile file(QStringLiteral("18.pdf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    const QRegularExpressionMatch start = QRegularExpression(QStringLiteral("startxref\\n(\\d+)\\s"))
                                                  .match(QString::fromLatin1(pdf));
    QVERIFY(start.hasMatch());
    const qsizetype table = start.captured(1).toLongLong();
    QVERIFY(pdf.mid(table).startsWith("xref\n0 "));
    const QList<QByteArray> entries = pdf.mid(table).split('\n');
    int objects = 0;
    for (qsizetype object = 1; object + 2 < entries.size() && entries.at(object + 2).endsWith(" n "); ++object) {
        const qsizetype offset = entries.at(object + 2).left(10).toLongLong();
        QVERIFY2(pdf.mid(offset).startsWith(QByteArray(QByteArray::number(object) + " 0 obj")),
                 qPrintable(QString::number(object)));
        ++objects;
    }
    QVERIFY(objects > 10);
    // Each stream as long as its dictionary says, the mended character maps too.
    const QRegularExpression stream(QStringLiteral("/Length (\\d+)[^\n]*>>\nstream\n"));
    int streams = 0;
    for (const QRegularExpressionMatch &match : stream.globalMatch(QString::fromLatin1(pdf))) {
        const qsizetype end = match.capturedEnd() + match.captured(1).toLongLong();
        QVERIFY2(pdf.mid(end, 11).startsWith("\nendstream") || pdf.mid(end, 10).startsWith("endstream"),
                 qPrintable(QStringLiteral("the stream at %1").arg(match.capturedStart())));
        ++streams;
    }
    QVERIFY(streams > 0);
    // The screen's size does not change the print.
    for (int step = 0; step < 5; ++step)
        child<QAction>("biggerFontAction")->trigger();
    QCOMPARE(print(QStringLiteral("18-large.pdf")), pages);
}

// 保存结果 proposes a name from what is shown, in the documents folder, and
// a name typed without a suffix gets ".txt".
void tst_Window::saveOffersAName()
{
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    const auto save = [this](const QString &typed) {
        QString proposed;
        ModalAnswerer answerer([&](QWidget *widget) {
            auto *dialog = qobject_cast<QFileDialog *>(widget);
            QVERIFY(dialog);
            proposed = dialog->selectedFiles().value(0);
            dialog->selectFile(typed);
            static_cast<QDialog *>(dialog)->accept();
        });
        child<QAction>("saveAction")->trigger();
        [&] { QVERIFY(answerer.answered()); }();
        return proposed;
    };
    QCOMPARE(QFileInfo(save(QDir::current().absoluteFilePath(QStringLiteral("全部")))).fileName(),
             QStringLiteral("古兰经.txt"));
    QVERIFY(QFile::exists(QStringLiteral("全部.txt")));

    search(QStringLiteral("安拉"));
    // In the documents folder where there is one (else where the dialog was last).
    const QString proposed = save(QDir::current().absoluteFilePath(QStringLiteral("搜索.txt")));
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("古兰经 搜索 安拉.txt"));
    QFile saved(QStringLiteral("搜索.txt"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().startsWith("[1:1]"));

    choose({"5"});
    QTRY_VERIFY(view->toPlainText().startsWith(QStringLiteral("[5:1]")));
    QCOMPARE(QFileInfo(save(QDir::current().absoluteFilePath(QStringLiteral("x")))).fileName(),
             QStringLiteral("古兰经 第5章 筵席.txt"));
    search(QStringLiteral("a/b:c"));
    QCOMPARE(QFileInfo(save(QDir::current().absoluteFilePath(QStringLiteral("y")))).fileName(),
             QStringLiteral("古兰经 搜索 a_b_c.txt"));
    // The status bar says where it went.
    QCOMPARE(child<QLabel>("reportLabel")->text(),
             QStringLiteral("已保存到 ") + QDir::toNativeSeparators(QDir::current().absoluteFilePath(
                                                   QStringLiteral("y.txt"))));

    // No documents folder: the home folder, not the one the reader started in.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", oldHome); });
    qputenv("HOME", home.path().toLocal8Bit());
    if (QFileInfo(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).isDir())
        QSKIP("a documents folder outside the home folder");
    QCOMPARE(QFileInfo(save(home.filePath(QStringLiteral("z")))).absolutePath(),
             QFileInfo(home.path()).absoluteFilePath());
}

// The box shows what it takes; a bookmark goes to the verse the cursor is in.
void tst_Window::boxSaysWhatItTakes()
{
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    auto *edit = child<QTextEdit>("keywordEdit");
    QCOMPARE(edit->placeholderText(), QStringLiteral("关键字、2:255 或 乐园 诸河"));
    QVERIFY(edit->toolTip().contains(QStringLiteral("第2卷")));

    search(QStringLiteral("  "));
    QTRY_COMPARE(child<QLabel>("reportLabel")->text(), QStringLiteral("全部经文：7 节"));
    QVERIFY(!child<DistributionChart>("distributionChart")->isVisible());

    // The cursor put in verse 5:2 with the view in focus: that verse, not the top one.
    const int at = int(view->toPlainText().indexOf(QStringLiteral("有两个空格")));
    QTextCursor cursor(view->document());
    cursor.setPosition(at);
    view->setTextCursor(cursor);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(child<QLabel>("reportLabel")->text(), QStringLiteral("已添加书签 [5:2]"));
    // Focus elsewhere: the verse at the top.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(child<QLabel>("reportLabel")->text(), QStringLiteral("已添加书签 [1:1]"));
}

// Headings open the suras where whole suras are read, and nowhere else.
void tst_Window::headings_data()
{
    QTest::addColumn<QStringList>("choices"); // in the lists; none: the load's answer
    QTest::addColumn<QString>("keyword"); // searched instead when given
    QTest::addColumn<QStringList>("headings");
    const QString first = QStringLiteral("第 1 章 开端章 · 3 节");
    const QString fifth = QStringLiteral("第 5 章 筵席 · 4 节");
    const QString basmala = QStringLiteral("<b>奉至仁至慈的安拉之名</b>");
    QTest::newRow("every verse") << QStringList() << QString()
                                 << QStringList{first, fifth, basmala};
    QTest::newRow("a sura chosen") << QStringList{"5"} << QString()
                                   << QStringList{fifth, basmala};
    QTest::newRow("one aya chosen") << QStringList{"5", "aya:3"} << QString() << QStringList();
    QTest::newRow("a whole sura typed") << QStringList() << "5" << QStringList{fifth, basmala};
    QTest::newRow("part of a sura typed") << QStringList() << "5:1-2" << QStringList();
    QTest::newRow("a search") << QStringList() << "安拉" << QStringList();
}

void tst_Window::headings()
{
    QFETCH(QStringList, choices);
    QFETCH(QString, keyword);
    QFETCH(QStringList, headings);
    withHeadings = true;
    createWindow();
    QTRY_VERIFY(!child<QLabel>("reportLabel")->text().isEmpty());
    if (!keyword.isEmpty()) {
        search(keyword);
    } else if (!choices.isEmpty()) {
        // A choice in the lists shows it at once.
        choose(choices);
        QTRY_VERIFY(!child<QLabel>("reportLabel")->text().isEmpty());
    }
    QTRY_COMPARE(headingLines(), headings);
    // Never counted: the status line counts the verses alone.
    const QString report = child<QLabel>("reportLabel")->text();
    QVERIFY2(!report.contains(QStringLiteral("10 节")), qPrintable(report));

    // Switched off, and so after a restart.
    chooseMenuEntry(child<QMenu>("viewMenu"), child<QAction>("headingsAction"));
    QCOMPARE(headingLines(), QStringList());
    restart();
    QVERIFY(!child<QAction>("headingsAction")->isChecked());
    QCOMPARE(headingLines(), QStringList());
    QCOMPARE(view->toPlainText(), EveryVerse);
}

// Heading lines are not verses: no source, no bookmark, no top verse of
// their own; what is saved keeps every verse line as the answer has it.
void tst_Window::headingsAreNoVerses()
{
    withHeadings = true;
    createWindow();
    QTRY_COMPARE(headingLines().size(), 3);

    // Everything selected, copied with sources: the verses and their sources only.
    view->selectAll();
    child<QAction>("copyQuotedAction")->trigger();
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied, QStringLiteral("[1:1]<b>奉至仁至慈的安拉之名</b>\n[1:2]一切赞颂，全归安拉，养育众世界的主，\n"
                                    "[1:3]至仁至慈的主，\n（开端章 1:1–3，马坚 译）\n"
                                    "[5:1]信道的人们啊！你们当履行各种约言。\n[5:2]第二节  有两个空格\n[5:3]多行\n经文\n"
                                    "[5:4]安拉是全知的\n（筵席 5:1–4，马坚 译）"));

    // The heading at the top stands for the sura's first verse.
    view->moveCursor(QTextCursor::Start);
    QCOMPARE(topLine(), QStringLiteral("第 1 章 开端章 · 3 节"));
    QTest::keyClick(window, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(child<QLabel>("reportLabel")->text(), QStringLiteral("已添加书签 [1:1]"));
    QTRY_COMPARE(child<QLabel>("placeLabel")->text(), QStringLiteral("开端章 1:1"));

    // Saved: the verse lines as the answer has them, the headings as lines without a key.
    const QString path = scratch.filePath(QStringLiteral("headings.txt"));
    QVERIFY(view->WriteDocument(path));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList verseLines;
    for (const QString &line : QString::fromUtf8(saved.readAll()).split(QLatin1Char('\n'))) {
        if (!headingLines().contains(line))
            verseLines.append(line);
    }
    QCOMPARE(verseLines.join(QLatin1Char('\n')), EveryVerse);
}

// 第2卷 and the juz menu read a juz; pages as the keyword box reads them.
void tst_Window::juzAndPages()
{
    withHeadings = true;
    if (!startOnDefaultScripture())
        QSKIP("built without the default scripture");
    auto *report = child<QLabel>("reportLabel");
    QTRY_VERIFY(!report->text().isEmpty());
    auto *juzMenu = child<QMenu>("juzMenu");
    QVERIFY(juzMenu->menuAction()->isEnabled());
    QCOMPARE(juzMenu->actions().size(), 30);
    QCOMPARE(juzMenu->actions().at(1)->text(), QStringLiteral("第 2 卷（2:142）(&2)"));

    search(QStringLiteral("第２卷"));
    QTRY_COMPARE(report->text(), QStringLiteral("第 2 卷，2:142–2:252：111 节"));
    QVERIFY(view->toPlainText().startsWith(QStringLiteral("[2:142]")));
    // Inside one sura: no heading.
    QCOMPARE(headingLines(), QStringList());

    // After a verse of the juz looked up, the aya list follows the juz: 全部.
    search(QStringLiteral("78:5"));
    QTRY_COMPARE(child<QComboBox>("ayaCombo")->currentText(), QStringLiteral("5"));
    report->clear();
    chooseSubmenuEntry(child<QMenu>("viewMenu"), juzMenu, juzMenu->actions().at(29));
    QTRY_COMPARE(report->text(), QStringLiteral("第 30 卷，78:1–114:6：564 节"));
    // A jump: the text has the focus, to read on by keys.
    QTRY_COMPARE(window->focusWidget(), view);
    QCOMPARE(child<QComboBox>("suraCombo")->currentIndex(), 78);
    QCOMPARE(child<QComboBox>("ayaCombo")->currentIndex(), 0);
    // Under 繁体字 the place is written in traditional characters, its page word too.
    if (SimplifiedChinese::isAvailable()) {
        chooseMenuEntry(child<QMenu>("viewMenu"), child<QAction>("traditionalAction"));
        QTRY_VERIFY2(child<QLabel>("placeLabel")->text().endsWith(QStringLiteral("頁")),
                     qPrintable(child<QLabel>("placeLabel")->text()));
        chooseMenuEntry(child<QMenu>("viewMenu"), child<QAction>("traditionalAction"));
        QTRY_VERIFY(child<QLabel>("placeLabel")->text().endsWith(QStringLiteral("页")));
    }
    // 37 suras, each with its heading and basmala.
    QCOMPARE(headingLines().size(), 2 * 37);
    QVERIFY(headingLines().constFirst().startsWith(QStringLiteral("第 78 章 消息 · ")));

    search(QStringLiteral("页604"));
    QTRY_COMPARE(report->text(), QStringLiteral("第 604 页，112:1–114:6：15 节"));
    search(QStringLiteral("第605页"));
    QTRY_COMPARE(report->text(), QStringLiteral("“第605页”：没有这一页，页码是 1 到 604"));
    QCOMPARE(view->toPlainText(), NoMatch);
}

// The status bar follows the verse at the top; 在整章中阅读 reads a
// look-up's verse in its sura.
void tst_Window::placeAndReadingOn()
{
    if (!startOnDefaultScripture())
        QSKIP("built without the default scripture");
    auto *place = child<QLabel>("placeLabel");
    QTRY_COMPARE(place->text(), QStringLiteral("开端章 1:1 · 第 1 卷 · 第 1 页"));
    auto *readOn = child<QAction>("wholeSuraAction");
    QVERIFY(!readOn->isEnabled());

    search(QStringLiteral("2:255"));
    QTRY_VERIFY(readOn->isEnabled());
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    QTRY_VERIFY(view->toPlainText().startsWith(QStringLiteral("[2:1]")));
    QTRY_VERIFY(topLine().startsWith(QStringLiteral("[2:255]")));
    QCOMPARE(view->textCursor().selectedText(), topLine());
    QTRY_COMPARE(place->text(), QStringLiteral("黄牛 2:255 · 第 3 卷 · 第 42 页"));
    QVERIFY(!readOn->isEnabled());

    // Paged on with the keyboard, the place follows.
    view->setFocus();
    for (int page = 0; page < 3; ++page)
        QTest::keyClick(view, Qt::Key_PageDown);
    QTRY_VERIFY2(place->text().startsWith(QStringLiteral("黄牛 2:2"))
                         && !place->text().startsWith(QStringLiteral("黄牛 2:255 ")),
                 qPrintable(place->text()));

    // Scrolled on, the place follows.
    QScrollBar *bar = view->verticalScrollBar();
    bar->setValue(bar->maximum());
    QTRY_VERIFY(place->text().startsWith(QStringLiteral("黄牛 2:2")));
    QVERIFY(place->text().endsWith(QStringLiteral("· 第 3 卷 · 第 49 页")));
}

void tst_Window::prostrationsMarked()
{
    if (!startOnDefaultScripture())
        QSKIP("built without the default scripture");
    QTRY_VERIFY(!child<QLabel>("reportLabel")->text().isEmpty());
    search(QStringLiteral("7:205-206"));
    QTRY_VERIFY2(view->toPlainText().startsWith(QStringLiteral("[7:205]")),
                 qPrintable(view->toPlainText().left(100)));
    const QTextBlock plain = view->document()->begin();
    const QTextBlock marked = plain.next();
    const auto formatAt = [](const QTextBlock &block, int offset) {
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + offset + 1);
        return cursor.charFormat();
    };
    QCOMPARE(formatAt(marked, 1).toolTip(), QStringLiteral("此节诵读后叩头"));
    QCOMPARE(formatAt(marked, 8).toolTip(), QString());
    // Room for the sign after the key's bracket; the line's text as the answer has it.
    QVERIFY(formatAt(marked, 6).fontLetterSpacing() > 100);
    QVERIFY(!formatAt(plain, 6).hasProperty(QTextFormat::FontLetterSpacing));
    QVERIFY(marked.text().startsWith(QStringLiteral("[7:206]在你的主那里的")));
    QCOMPARE(formatAt(plain, 1).toolTip(), QString());

    // In the original, the sign the text already has.
    switchOriginal();
    QTRY_COMPARE(view->document()->blockCount(), 5);
    const QTextBlock original = view->document()->findBlockByNumber(3);
    const qsizetype sign = original.text().indexOf(QChar(0x06E9));
    QVERIFY(sign > 0);
    QCOMPARE(formatAt(original, int(sign)).toolTip(), QStringLiteral("此节诵读后叩头"));

    // At night, in a colour that reads on its dark ground.
    const auto keyLightness = [&] {
        return formatAt(view->document()->findBlockByNumber(2), 1).foreground().color().lightness();
    };
    QVERIFY(keyLightness() < 128);
    child<QAction>("nightAction")->trigger();
    QTRY_VERIFY2(keyLightness() > 160, qPrintable(QString::number(keyLightness())));
}

// A plan over days kept by a clock of the test's: read, missed, read again, changed.
void tst_Window::readingPlan()
{
    if (!startOnDefaultScripture())
        QSKIP("built without the default scripture");
    auto *report = child<QLabel>("reportLabel");
    QTRY_VERIFY(!report->text().isEmpty());
    auto *viewMenu = child<QMenu>("viewMenu");
    auto *plan = child<ReadingPlanMenu>("planMenu");
    QDate today(2026, 3, 1);
    plan->setClock([&today] { return today; });
    auto *todayAction = child<QAction>("planTodayAction");
    auto *progress = child<QAction>("planProgressAction");
    QVERIFY(!todayAction->isEnabled());

    // Today's portion shows as the plan starts, and the status bar says so.
    search(QStringLiteral("2:255"));
    chooseSubmenuEntry(viewMenu, plan, child<QAction>("plan30Action"));
    QTRY_COMPARE(report->text(), QStringLiteral("已开始新的通读计划。今天：第 1 卷，1:1–2:141 · "
                                                "第 1 / 30 天（148 节）"));
    QVERIFY(view->toPlainText().startsWith(QStringLiteral("[1:1]")));
    QCOMPARE(todayAction->text(), QStringLiteral("今天：第 1 卷，1:1–2:141"));
    QCOMPARE(progress->text(), QStringLiteral("第 1 / 30 天"));
    report->clear();
    chooseSubmenuEntry(viewMenu, plan, todayAction);
    QTRY_COMPARE(report->text(),
                 QStringLiteral("今天：第 1 卷，1:1–2:141 · 第 1 / 30 天（148 节）"));
    QVERIFY(view->toPlainText().startsWith(QStringLiteral("[1:1]")));
    // Marked read twice: one portion. Each time the status bar says what was
    // marked and what comes next, and the menu follows at once.
    chooseSubmenuEntry(viewMenu, plan, child<QAction>("planReadAction"));
    QCOMPARE(report->text(), QStringLiteral("第 1 卷已读；明天：第 2 卷"));
    QCOMPARE(progress->text(), QStringLiteral("第 2 / 30 天"));
    chooseSubmenuEntry(viewMenu, plan, child<QAction>("planReadAction"));
    QCOMPARE(progress->text(), QStringLiteral("第 2 / 30 天"));
    // The menu says when the next portion is due as the status bar did.
    QCOMPARE(todayAction->text(), QStringLiteral("明天：第 2 卷，2:142–2:252"));

    // Three days on, two missed: behind, nothing lost.
    today = today.addDays(3);
    restart();
    plan = child<ReadingPlanMenu>("planMenu");
    plan->setClock([&today] { return today; });
    QCOMPARE(child<QAction>("planProgressAction")->text(), QStringLiteral("第 2 / 30 天，落后 2 天"));
    QCOMPARE(plan->todayText(), QStringLiteral("今天：第 2 卷，2:142–2:252 · 第 2 / 30 天，落后 2 天"));

    // Changed midway: asked first, saying what would be lost; kept when
    // the reader cancels, else the new plan starts today, from its first portion.
    const QString asked = chooseSubmenuEntryAndAnswer(child<QMenu>("viewMenu"), plan,
                                                      child<QAction>("plan7Action"), QStringLiteral("取消"));
    QVERIFY2(asked.contains(QStringLiteral("已读 1 份（第 2 / 30 天，落后 2 天）")), qPrintable(asked));
    QCOMPARE(child<QAction>("planProgressAction")->text(), QStringLiteral("第 2 / 30 天，落后 2 天"));
    QVERIFY(!chooseSubmenuEntryAndAnswer(child<QMenu>("viewMenu"), plan, child<QAction>("plan7Action"),
                                         QStringLiteral("开始新计划")).isEmpty());
    QCOMPARE(child<QAction>("planProgressAction")->text(), QStringLiteral("第 1 / 7 天"));
    QVERIFY(child<QAction>("planTodayAction")->text().startsWith(QStringLiteral("今天：第 1 份，1:1–")));
    chooseSubmenuEntry(child<QMenu>("viewMenu"), plan, child<QAction>("planEndAction"));
    QCOMPARE(child<QAction>("planProgressAction")->text(), QStringLiteral("还没有通读计划"));
}

// A file that gives no divisions: what needs them is disabled and says why.
void tst_Window::withoutDivisions()
{
    createWindow();
    auto *report = child<QLabel>("reportLabel");
    QTRY_VERIFY(!report->text().isEmpty());
    QAction *juz = child<QMenu>("juzMenu")->menuAction();
    QVERIFY(!juz->isEnabled());
    QCOMPARE(juz->toolTip(), QStringLiteral("经文文件中没有分卷的数据"));
    for (const char *name : {"plan30Action", "plan7Action", "plan60Action", "planDaysAction"}) {
        QVERIFY(!child<QAction>(name)->isEnabled());
        QCOMPARE(child<QAction>(name)->toolTip(),
                 QStringLiteral("经文文件中没有这种计划所需的分段数据"));
    }
    QCOMPARE(child<QLabel>("placeLabel")->text(), QStringLiteral("开端章 1:1"));
    search(QStringLiteral("第2卷"));
    QTRY_COMPARE(report->text(), QStringLiteral("“第2卷”：经文文件中没有分卷的数据"));
    QCOMPARE(view->toPlainText(), NoMatch);
}


// At start the keys read on from the verse the reader left off at: Page
// Down and Space page the text (Space presses no button, which would go
// back to 1:1).
void tst_Window::firstKeysReadOn()
{
    useLongScripture();
    createWindow();
    QTRY_VERIFY(view->document()->blockCount() >= 180);
    QScrollBar *bar = view->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    const QString left = topLine();
    restart();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_COMPARE(topLine(), left);
    QCOMPARE(QApplication::focusWidget(), view);
    for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_Space}) {
        const int before = ResultLines::verse(topLine()).aya;
        QTest::keyClick(QApplication::focusWidget(), key);
        QVERIFY2(ResultLines::verse(topLine()).aya > before, qPrintable(topLine()));
    }
}

// The shipped scripture with its original and the shipped translations
// named shown, at a font size; skips and returns false when the build has
// no such texts.
bool tst_Window::startOnShippedTexts(int size, const QStringList &translations)
{
    const QString scripture = QStringLiteral(KETROVA_DEFAULT_SCRIPTURE);
    if (scripture.isEmpty()) {
        QTest::qSkip("built without the default scripture", __FILE__, __LINE__);
        return false;
    }
    if (!translations.isEmpty()) {
        const QDir shipped(QFileInfo(scripture).dir().filePath(QStringLiteral("translations")));
        if (!shipped.exists(QStringLiteral("mazhonggang.xml"))) {
            QTest::qSkip("built without the translations", __FILE__, __LINE__);
            return false;
        }
        QDir().mkdir(QStringLiteral("translations"));
        for (const QString &id : translations) {
            QFile::copy(shipped.filePath(id + QStringLiteral(".xml")),
                        QStringLiteral("translations/") + id + QStringLiteral(".xml"));
        }
    }
    {
        QSettings settings(settingsFile(), ReaderSettings::Format);
        settings.setValue(QStringLiteral("version"), 1);
        settings.setValue(QStringLiteral("view/fontSize"), size);
        settings.setValue(QStringLiteral("view/original"), true);
        settings.setValue(QStringLiteral("view/translations"), translations);
    }
    useScripture(scripture);
    createWindow();
    return true;
}

// A verse's lines read together: between the ink of a verse's line, its
// original and its translations, less room than before the next verse, and
// no ink of one line reaching into another's, at the smallest, the default
// and the largest size, with the original alone and with three
// translations, on screen and on paper. The verses named have marks that
// reach high (2:25, 2:30, 2:255, 7:10, 7:49).
void tst_Window::verseLinesTogether_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("translations");
    for (const int size : {9, 15, 30}) {
        QTest::addRow("%d points, the original", size) << size << QStringList();
        QTest::addRow("%d points, the original and three translations", size)
                << size
                << QStringList{QStringLiteral("mazhonggang"), QStringLiteral("en"),
                               QStringLiteral("ur")};
    }
}

void tst_Window::verseLinesTogether()
{
    QFETCH(int, size);
    QFETCH(QStringList, translations);
    if (!startOnShippedTexts(size, translations))
        return;
    QTRY_VERIFY(child<QAction>("arabicAction")->isChecked());

    // Consecutive blocks, each with its top where it is drawn: the gaps
    // between their ink, those before a verse apart, on screen and on paper.
    struct Gaps
    {
        QList<int> within;
        QList<int> before;
    };
    Gaps screen;
    Gaps paper;
    const auto measure = [](const QList<QPair<QTextBlock, qreal>> &blocks, const QString &where,
                            Gaps *gaps) {
        QPair<int, int> above = inkOf(blocks.first().first, blocks.first().second);
        for (qsizetype i = 1; i < blocks.size(); ++i) {
            const QTextBlock block = blocks.at(i).first;
            // A block's own lines one under another, as the font spaces them.
            const QTextLayout *lines = block.layout();
            for (int l = 1; l < lines->lineCount(); ++l) {
                if (lines->lineAt(l).y() < lines->lineAt(l - 1).y() + lines->lineAt(l - 1).height() - 0.5)
                    return QStringLiteral("%1: the lines of “%2” overlap").arg(where, block.text().left(20));
            }
            const QPair<int, int> ink = inkOf(block, blocks.at(i).second);
            if (ink.first == ink.second && ink.first < blocks.at(i).second)
                continue; // no ink: the empty line after the last verse
            const int gap = ink.first - above.second;
            if (gap <= 0)
                return QStringLiteral("%1: the ink of “%2” reaches %3 px into the line above")
                        .arg(where, block.text().left(20))
                        .arg(1 - gap);
            (ViewLines::isVerseLine(block) ? gaps->before : gaps->within).append(gap);
            above = ink;
        }
        return QString();
    };
    // At the screen's resolution: every block is drawn to be measured.
    QPrinter printer(QPrinter::ScreenResolution);
    for (const QString &verses : {QStringLiteral("2:25-30"), QStringLiteral("2:255"),
                                  QStringLiteral("7:10"), QStringLiteral("7:49-50")}) {
        search(verses);
        const QString first = QLatin1Char('[') + verses.section(QLatin1Char('-'), 0, 0) + QLatin1Char(']');
        QTRY_VERIFY(view->toPlainText().startsWith(first));
        QTRY_VERIFY(lastOriginalInItsFont());
        // Urdu's lines are the last to come.
        QTRY_VERIFY(translations.isEmpty() || [this] {
            for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
                if (block.userState() == ViewLines::TranslationLine + 2)
                    return true;
            }
            return false;
        }());
        // One block under another, as the view draws them once it has laid
        // them all out.
        QAbstractTextDocumentLayout *layout = view->document()->documentLayout();
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
            layout->blockBoundingRect(block);
        QList<QPair<QTextBlock, qreal>> shown;
        qreal top = 0;
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
            shown.append({block, top});
            top += layout->blockBoundingRect(block).height();
        }
        QString problem = measure(shown, verses + QStringLiteral(" on screen"), &screen);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        const auto parts = PrintedPages(view->document(), view->font(), size).documents(&printer);
        QList<QPair<QTextBlock, qreal>> onPaper;
        const QTextDocument *printed = parts.front().get();
        for (QTextBlock block = printed->begin(); block.isValid(); block = block.next())
            onPaper.append({block, block.layout()->position().y()});
        problem = measure(onPaper, verses + QStringLiteral(" on paper"), &paper);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    for (Gaps *gaps : {&screen, &paper}) {
        const int widest = *std::max_element(gaps->within.cbegin(), gaps->within.cend());
        const int narrowest = *std::min_element(gaps->before.cbegin(), gaps->before.cend());
        QVERIFY2(widest * 3 <= narrowest * 2,
                 qPrintable(QStringLiteral("%1: within a verse %2 px at most, before one %3 px at least")
                                    .arg(gaps == &screen ? QStringLiteral("screen")
                                                         : QStringLiteral("paper"))
                                    .arg(widest)
                                    .arg(narrowest)));
    }
}

// The whole scripture with its original and three translations, shown again
// without one: written away from the GUI thread and put in at once,
// the same verse at the top. Of two changes asked in a row, the text of the
// first is dropped unseen, and the last shows.
void tst_Window::longTextShownAgainAway()
{
    if (!startOnShippedTexts(15, {QStringLiteral("mazhonggang"), QStringLiteral("en"),
                                  QStringLiteral("ur")}))
        return;
    auto *presenter = child<ResultPresenter>("presenter");
    const auto lines = [this](int state) {
        int count = 0;
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
            count += block.userState() == state;
        return count;
    };
    QTRY_COMPARE(lines(ViewLines::TranslationLine + 2), 6236);
    presenter->places()->scrollToVerse(QStringLiteral("[2:255]"));
    QTRY_COMPARE(presenter->places()->topVerse(), QStringLiteral("[2:255]"));

    QSignalSpy shown(presenter, SIGNAL(writtenIn()));
    switchTranslation("en");
    QTRY_COMPARE(shown.count(), 1);
    QVERIFY(!presenter->isWriting());
    QCOMPARE(lines(ViewLines::TranslationLine + 2), 0);
    QCOMPARE(lines(ViewLines::TranslationLine + 1), 6236);
    QCOMPARE(lines(ViewLines::TranslationLine), 6236);
    QCOMPARE(lines(ViewLines::OriginalLine), 6236);
    QVERIFY(!view->toPlainText().contains(QStringLiteral("Sahih International: ")));
    QCOMPARE(presenter->places()->topVerse(), QStringLiteral("[2:255]"));
    QTRY_VERIFY(lastOriginalInItsFont());

    shown.clear();
    switchOriginal();
    QVERIFY(presenter->isWriting());
    switchOriginal();
    QTRY_VERIFY(!presenter->isWriting());
    QCOMPARE(shown.count(), 1);
    QCOMPARE(lines(ViewLines::OriginalLine), 6236);
    QCOMPARE(presenter->places()->topVerse(), QStringLiteral("[2:255]"));
}

// With every translation shown, a search's long answer is written away from
// the GUI thread too, and marked once in: F3 finds its hits; shown again
// without a translation, its marks come back.
// 25,000 lines written on another thread: seconds under ThreadSanitizer.
constexpr int WrittenAwayMs = 60000;

void tst_Window::longSearchWrittenAway()
{
    const QStringList all{QStringLiteral("mazhonggang"), QStringLiteral("en"),
                          QStringLiteral("transliteration"), QStringLiteral("bn"),
                          QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("id"),
                          QStringLiteral("ru"), QStringLiteral("sv"), QStringLiteral("tr"),
                          QStringLiteral("ur")};
    if (!startOnShippedTexts(15, all))
        return;
    auto *presenter = child<ResultPresenter>("presenter");
    auto *hits = child<HitHighlighter>("hitHighlighter");
    QTRY_VERIFY(!child<QLabel>("reportLabel")->text().isEmpty());
    QTRY_VERIFY(!presenter->isWriting());
    QSignalSpy written(presenter, SIGNAL(writtenIn()));
    search(QStringLiteral("安拉"));
    QTRY_COMPARE_WITH_TIMEOUT(written.count(), 1, WrittenAwayMs);
    const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("：(\\d+) 节"))
                                                  .match(child<QLabel>("reportLabel")->text());
    QVERIFY(count.hasMatch());
    int verseLines = 0;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
        verseLines += ViewLines::isVerseLine(block) && ResultLines::keyLength(block.text()) > 0;
    QCOMPARE(verseLines, count.captured(1).toInt());
    // Drawn where F3 steps, 安拉 each, and still there once every line has its font.
    const auto markedAsStepped = [&] {
        QTRY_VERIFY_WITH_TIMEOUT(lastOriginalInItsFont(), WrittenAwayMs);
        QList<QPair<int, int>> stepped;
        for (const HitHighlighter::Mark &mark : hits->marks())
            stepped.append({mark.position, mark.length});
        QVERIFY(!stepped.isEmpty());
        QCOMPARE(marks(), stepped);
        const QString text = view->toPlainText();
        for (const auto &[position, length] : stepped)
            QCOMPARE(text.mid(position, length), QStringLiteral("安拉"));
    };
    markedAsStepped();
    child<QAction>("nextHitAction")->trigger();
    QCOMPARE(view->textCursor().selectedText(), QStringLiteral("安拉"));

    written.clear();
    switchTranslation("sv");
    QTRY_COMPARE_WITH_TIMEOUT(written.count(), 1, WrittenAwayMs);
    markedAsStepped();
    child<QAction>("nextHitAction")->trigger();
    QCOMPARE(view->textCursor().selectedText(), QStringLiteral("安拉"));

    // The whole scripture, read at 2:255, comes back there, written away or not.
    chooseEntry(child<QComboBox>("suraCombo"), QStringLiteral("1"));
    chooseEntry(child<QComboBox>("suraCombo"), QStringLiteral("全部"));
    QTRY_VERIFY(!presenter->isWriting());
    QTRY_VERIFY(view->toPlainText().startsWith(QStringLiteral("[1:1]")));
    presenter->places()->scrollToVerse(QStringLiteral("[2:255]"));
    QTRY_COMPARE(presenter->places()->topVerse(), QStringLiteral("[2:255]"));
    restart();
    presenter = child<ResultPresenter>("presenter");
    QTRY_VERIFY(!presenter->isWriting());
    QTRY_COMPARE(presenter->places()->topVerse(), QStringLiteral("[2:255]"));
}

// Arabic typed in the keyword box reads as large as Chinese there, whole:
// its letters as tall as the Chinese's ink at the least, none of its ink cut
// by the box's edges.
void tst_Window::arabicInTheKeywordBox_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("the toolkit's font") << 0;
    QTest::newRow("a Chinese desktop's 11 points") << 11;
    QTest::newRow("Windows' larger 12 points") << 12;
}

void tst_Window::arabicInTheKeywordBox()
{
    QFETCH(int, size);
    const QFont before = QApplication::font();
    const auto restore = qScopeGuard([before] { QApplication::setFont(before); });
    if (size > 0) {
        QFont font = before;
        font.setPointSize(size);
        QApplication::setFont(font);
    }
    useScripture(dataDir + QStringLiteral("/original.xml"));
    createWindow();
    auto *box = child<QTextEdit>("keywordEdit");
    // The rows of the box's inside where something is drawn.
    const auto inkRows = [box](const QString &text) {
        box->setPlainText(text);
        box->setTextColor(Qt::black);
        QCoreApplication::processEvents();
        const QImage shot = box->viewport()->grab().toImage();
        QPair<int, int> rows{-1, -1};
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (qGray(shot.pixel(x, y)) < 128) {
                    rows = {rows.first < 0 ? y : rows.first, y};
                    break;
                }
            }
        }
        return QPair<QPair<int, int>, int>{rows, shot.height()};
    };
    const auto chinese = inkRows(QStringLiteral("乐园"));
    const auto arabic = inkRows(QStringLiteral("الرحمن"));
    const int chineseHeight = chinese.first.second - chinese.first.first;
    const int arabicHeight = arabic.first.second - arabic.first.first;
    QVERIFY2(arabic.first.first > 0 && arabic.first.second < arabic.second - 1
                     && arabicHeight >= chineseHeight,
             qPrintable(QStringLiteral("Arabic ink rows %1–%2 of %3, Chinese %4–%5")
                                .arg(arabic.first.first)
                                .arg(arabic.first.second)
                                .arg(arabic.second)
                                .arg(chinese.first.first)
                                .arg(chinese.first.second)));
}

// The sura list is as wide before the names come as with them: the window's
// layout does not move when the scripture arrives.
void tst_Window::layoutStaysAsTheTextArrives()
{
    if (!startOnDefaultScripture())
        QSKIP("built without the default scripture");
    delete window;
    window = new Ketrova;
    auto *sura = child<QComboBox>("suraCombo");
    const int before = sura->minimumWidth();
    window->show();
    QTRY_VERIFY(!child<QLabel>("reportLabel")->text().isEmpty());
    QTRY_COMPARE(sura->itemText(60), QStringLiteral("60 受考验的妇人"));
    QCOMPARE(sura->minimumWidth(), before);
}

// On paper as on screen: 7:206's key in red and followed by the sign, which
// the PDF's text holds.
void tst_Window::printKeepsProstrationMarks()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftotext.isEmpty() || pdftoppm.isEmpty())
        QSKIP("pdftotext and pdftoppm (poppler-utils) are not on the PATH");
    if (!startOnDefaultScripture())
        QSKIP("built without the default scripture");
    QTRY_VERIFY(!child<QLabel>("reportLabel")->text().isEmpty());
    search(QStringLiteral("7:205-206"));
    QTRY_VERIFY(view->toPlainText().startsWith(QStringLiteral("[7:205]")));

    const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("叩头.pdf"));
    ModalAnswerer answerer(printingTo(pdf));
    QTest::keySequence(window, QKeySequence::Print);
    QVERIFY(answerer.answered());
    const QString text = toolOutput(pdftotext, {pdf, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("[7:206]۩在你的主那里的")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("[7:205]۩")), qPrintable(text));

    // The first page as an image: red where the key is, nowhere else.
    QVERIFY(toolOutput(pdftoppm, {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                                  QStringLiteral("-singlefile"), pdf, QStringLiteral("page")})
                    .isEmpty());
    const QImage page(QStringLiteral("page.png"));
    QVERIFY(!page.isNull());
    int red = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            red += pixel.red() > 140 && pixel.green() < 90 && pixel.blue() < 90;
        }
    }
    QVERIFY2(red > 20, qPrintable(QString::number(red)));
}

// The family the glyphs of text from..to are drawn in, laid out as layout has it.
QStringList drawnFamilies(QTextLayout &layout, int from, int length)
{
    QStringList families;
    for (const QGlyphRun &run : layout.glyphRuns(from, length))
        families.append(run.rawFont().familyName());
    families.removeDuplicates();
    return families;
}

// Arabic is drawn in the original's family everywhere (the headings, the
// keyword box, the status bar), and the Chinese family covers every
// character of the translation.
void tst_Window::fontsForEveryScript()
{
    withHeadings = true;
    if (!startOnDefaultScripture())
        QSKIP("built without the default scripture");
    QTRY_VERIFY(!child<QLabel>("reportLabel")->text().isEmpty());
    const QString translation = view->toPlainText();
    const QString chinese = PlatformFonts::chineseFamily();
    QVERIFY(!chinese.isEmpty());
    const QRawFont raw = QRawFont::fromFont(QFont(chinese));
    QString missing;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        if (!ViewLines::isVerseLine(block))
            continue;
        for (const QChar c : block.text()) {
            if (!raw.supportsCharacter(c) && !missing.contains(c))
                missing.append(c);
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(chinese + QStringLiteral(" lacks ") + missing));

    const QString name = QStringLiteral("الناس");
    const QTextBlock heading = view->document()->findBlock(translation.indexOf(name));
    QVERIFY2(ViewLines::isHeading(heading), qPrintable(heading.text()));
    QTRY_VERIFY(heading.layout()->lineCount() > 0);
    const QStringList inHeading = drawnFamilies(*heading.layout(),
                                                int(heading.text().indexOf(name)), int(name.size()));
    QCOMPARE(inHeading, QStringList{QStringLiteral("Amiri Quran")});

    search(name);
    auto *report = child<QLabel>("reportLabel");
    QVERIFY2(report->text().contains(name), qPrintable(report->text()));
    // The keyword box's line as it lays it out; the count's as its label paints it.
    const QTextBlock typed = child<QTextEdit>("keywordEdit")->document()->firstBlock();
    QCOMPARE(drawnFamilies(*typed.layout(), 0, int(name.size())),
             QStringList{QStringLiteral("Amiri Quran")});
    const std::unique_ptr<QTextLayout> count = static_cast<StatusLabel *>(report)->shownLayout();
    QCOMPARE(drawnFamilies(*count, int(count->text().indexOf(name)), int(name.size())),
             QStringList{QStringLiteral("Amiri Quran")});
}

// The sura list follows what is shown: "全部" for a search or every verse,
// the sura of a look-up, the sura at the top while reading a juz; its names
// whole at the window's first size, beside an arrow.
void tst_Window::listsSayWhereYouAre()
{
    if (!startOnDefaultScripture())
        QSKIP("built without the default scripture");
    QTRY_VERIFY(!child<QLabel>("reportLabel")->text().isEmpty());
    auto *suras = child<QComboBox>("suraCombo");
    auto *ayas = child<QComboBox>("ayaCombo");
    QCOMPARE(suras->currentIndex(), 0);
    search(QStringLiteral("第30卷"));
    QTRY_COMPARE(suras->currentIndex(), 78);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QTRY_VERIFY2(suras->currentIndex() > 100, qPrintable(suras->currentText()));
    search(QStringLiteral("2:255"));
    QTRY_COMPARE(suras->currentIndex(), 2);
    QCOMPARE(ayas->currentText(), QStringLiteral("255"));
    search(QStringLiteral("安拉"));
    QTRY_COMPARE(suras->currentIndex(), 0);
    search(QStringLiteral("18"));
    QTRY_COMPARE(suras->currentIndex(), 18);
    child<QTextEdit>("keywordEdit")->clear();
    QTest::mouseClick(child<QPushButton>("keywordButton"), Qt::LeftButton);
    QTRY_COMPARE(suras->currentIndex(), 0);

    // Every name whole in the list's field.
    QStyleOptionComboBox option;
    option.initFrom(suras);
    option.editable = false;
    const QRect field = suras->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, suras);
    for (int row = 1; row < suras->count(); ++row) {
        const int needed = suras->fontMetrics().horizontalAdvance(suras->itemText(row));
        QVERIFY2(needed <= field.width(),
                 qPrintable(QStringLiteral("%1: %2 pixels in %3")
                                    .arg(suras->itemText(row))
                                    .arg(needed)
                                    .arg(field.width())));
    }
}

// The most frequent colour of an image: its ground.
QColor groundOf(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    }
    return QColor(std::max_element(counts.cbegin(), counts.cend()).key());
}

// WCAG's contrast between an image's ground and the colour furthest from it
// (its text's core).
qreal textContrast(const QImage &image)
{
    const auto luminance = [](QColor colour) {
        const auto channel = [](qreal c) {
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
                + 0.0722 * channel(colour.blueF());
    };
    const qreal ground = luminance(groundOf(image));
    qreal best = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const qreal light = luminance(image.pixelColor(x, y));
            best = qMax(best, (qMax(light, ground) + 0.05) / (qMin(light, ground) + 0.05));
        }
    }
    return best;
}

// Night darkens the whole window, and every text reads at 4.5:1 at least:
// the panel, the lists, the buttons, the status bar, the chart's labels,
// the menus with their chosen and disabled entries.
void tst_Window::nightAllTheWay()
{
    createWindow();
    QTRY_VERIFY(!child<QLabel>("reportLabel")->text().isEmpty());
    const auto ground = [this] { return window->grab().toImage().pixelColor(3, 60); };
    const QColor dayGround = ground();
    QVERIFY(dayGround.lightness() > 180);
    chooseMenuEntry(child<QMenu>("viewMenu"), child<QAction>("nightAction"));
    QVERIFY(ground().lightness() < 60);
    search(QStringLiteral("安拉"));
    auto *chart = child<DistributionChart>("distributionChart");
    QTRY_VERIFY(chart->isVisible());
    QTRY_VERIFY(child<QLabel>("placeLabel")->isVisible());

    // Each as it shows, on the grounds behind it.
    const auto shown = [this](QWidget *widget) {
        return window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())).toImage();
    };
    QList<QPair<QString, QImage>> texts;
    for (const char *name : {"keywordCaption", "suraCaption", "ayaCaption", "keywordEdit",
                             "keywordButton", "chapterButton", "suraCombo", "ayaCombo",
                             "reportLabel", "placeLabel", "creditLabel", "forumLabel"})
        texts.append({QLatin1String(name), shown(child<QWidget>(name))});
    texts.append({QStringLiteral("menu bar"), window->menuBar()->grab().toImage()});
    // The chart's labels, above its bars.
    texts.append({QStringLiteral("chart"),
                  chart->grab(QRect(0, 0, chart->width(), 2 * chart->fontMetrics().height() + 2))
                          .toImage()});
    // A menu's entries: an enabled one, the one chosen, a disabled one.
    auto *viewMenu = child<QMenu>("viewMenu");
    auto *plan = child<QMenu>("planMenu");
    QMenuBar *bar = window->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(viewMenu->menuAction()).center());
    QTRY_VERIFY(viewMenu->isVisible());
    viewMenu->setActiveAction(plan->menuAction());
    QTRY_VERIFY(plan->isVisible());
    const auto entry = [plan](const char *name) {
        return plan->grab(plan->actionGeometry(plan->findChild<QAction *>(QLatin1String(name))))
                .toImage();
    };
    QVERIFY(!plan->findChild<QAction *>(QStringLiteral("planProgressAction"))->isEnabled());
    texts.append({QStringLiteral("disabled entry"), entry("planProgressAction")});
    texts.append({QStringLiteral("entry"), entry("plan30Action")});
    plan->setActiveAction(plan->findChild<QAction *>(QStringLiteral("plan7Action")));
    texts.append({QStringLiteral("chosen entry"), entry("plan7Action")});
    QTest::keyClick(plan, Qt::Key_Escape);
    QTest::keyClick(viewMenu, Qt::Key_Escape);

    for (const auto &[name, image] : texts) {
        QVERIFY2(!image.isNull(), qPrintable(name));
        const qreal contrast = textContrast(image);
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1: %2:1").arg(name).arg(contrast, 0, 'f', 2)));
        // Dark: the ground of each is the night's, but the chosen entry's.
        QVERIFY2(name == QLatin1String("chosen entry") || groundOf(image).lightness() < 100,
                 qPrintable(name));
    }

    // What the window opens is dark too: a dialog, the text's context menu,
    // the scroll bar, the tool tips.
    int dialogGround = 255;
    ModalAnswerer about([&dialogGround](QWidget *dialog) {
        dialogGround = groundOf(dialog->grab().toImage()).lightness();
        ModalAnswerer::pressing(QStringLiteral("OK"))(dialog);
    });
    chooseMenuEntry(child<QMenu>("versionMenu"), child<QAction>("aboutAction"));
    QTRY_VERIFY(about.answered());
    QVERIFY2(dialogGround < 100, qPrintable(QString::number(dialogGround)));
    int menuGround = 255;
    ModalAnswerer context([&menuGround](QWidget *popup) {
        menuGround = groundOf(popup->grab().toImage()).lightness();
        popup->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), view->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(view->viewport(), &event);
    QVERIFY(context.answered());
    QVERIFY2(menuGround < 100, qPrintable(QString::number(menuGround)));
    // (Drawn as it would show: this text is too short for one.)
    QVERIFY(groundOf(view->verticalScrollBar()->grab().toImage()).lightness() < 100);
    QVERIFY(QToolTip::palette().color(QPalette::ToolTipBase).lightness() < 100);

    // The day as the design has it.
    chooseMenuEntry(child<QMenu>("viewMenu"), child<QAction>("nightAction"));
    QCOMPARE(ground(), dayGround);
    QVERIFY(QToolTip::palette().color(QPalette::ToolTipBase).lightness() > 150);
    QVERIFY(window->menuBar()->styleSheet().startsWith(
            QStringLiteral("QMenuBar{background-color:rgb(124, 205, 124);}")));
    QVERIFY(!window->menuBar()->styleSheet().contains(QStringLiteral("rgb(28, 64, 36)")));
}

// Every menu title and entry has an access key Alt can type: a Latin letter
// or a digit, in the Windows manner ("字体控制(&Z)"), one of its own in its
// menu; the menu bar's text stays black while the window is inactive. The
// juz, the bookmarks and today's portion are lists made as the file says:
// they are walked with the arrows.
void tst_Window::accessKeysAltCanType()
{
    // Windows' colours for an inactive window: its texts grey.
    const QPalette before = QApplication::palette();
    const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    QPalette windows = before;
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        windows.setColor(QPalette::Inactive, role, QColor(160, 160, 160));
    QApplication::setPalette(windows);
    if (!startOnDefaultScripture())
        QSKIP("built without the default scripture");
    QTRY_VERIFY(!child<QLabel>("reportLabel")->text().isEmpty());
    const QRegularExpression key(QStringLiteral("&([A-Za-z0-9])"));
    const auto verifyKeys = [&key](const QString &where, const QList<QAction *> &actions) {
        QStringList keys;
        for (QAction *action : actions) {
            if (action->isSeparator() || action->objectName() == QLatin1String("planTodayAction")
                || action->objectName() == QLatin1String("planProgressAction"))
                continue;
            const QString letter = key.match(action->text()).captured(1).toUpper();
            QVERIFY2(!letter.isEmpty(), qPrintable(where + QLatin1String(": ") + action->text()));
            QVERIFY2(!keys.contains(letter), qPrintable(where + QLatin1String(": ") + action->text()));
            keys.append(letter);
        }
    };
    verifyKeys(QStringLiteral("menu bar"), window->menuBar()->actions());
    for (const char *name : {"fileMenu", "fontMenu", "versionMenu", "viewMenu", "planMenu"}) {
        QVERIFY(child<QMenu>(name));
        verifyKeys(QLatin1String(name), child<QMenu>(name)->actions());
    }
    // The lists too: the 30 juz; bookmarks beside the menu's fixed entries.
    verifyKeys(QStringLiteral("juzMenu"), child<QMenu>("juzMenu")->actions());
    view->setFocus();
    for (const int line : {0, 5, 9}) {
        view->setTextCursor(QTextCursor(view->document()->findBlockByNumber(line)));
        QTest::keyClick(view, Qt::Key_D, Qt::ControlModifier);
    }
    QCOMPARE(child<QMenu>("removeBookmarksMenu")->actions().size(), 3);
    verifyKeys(QStringLiteral("bookmarksMenu"), child<QMenu>("bookmarksMenu")->actions());
    verifyKeys(QStringLiteral("removeBookmarksMenu"),
               child<QMenu>("removeBookmarksMenu")->actions());

    // Inactive, as when another window has the focus: the bar keeps its text black.
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_VERIFY(!window->isActiveWindow());
    const qreal contrast = textContrast(window->menuBar()->grab().toImage());
    QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
}

void tst_Window::currentHitStandsOut_data()
{
    QTest::addColumn<bool>("night");
    QTest::addColumn<bool>("focused"); // the text, else the keyword box
    QTest::newRow("day, from the keyword box") << false << false;
    QTest::newRow("day, in the text") << false << true;
    QTest::newRow("night, from the keyword box") << true << false;
    QTest::newRow("night, in the text") << true << true;
}

// The hit F3 chose stands out from the line's ground (3:1 at least) and from
// the other marks, by day and by night, whether the text has the focus or not.
void tst_Window::currentHitStandsOut()
{
    QFETCH(bool, night);
    QFETCH(bool, focused);
    // The unfocused selection as Windows colours it: a pale grey.
    const QPalette before = QApplication::palette();
    const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    QPalette windows = before;
    windows.setColor(QPalette::Inactive, QPalette::Highlight, QColor(240, 240, 240));
    windows.setColor(QPalette::Inactive, QPalette::HighlightedText, QColor(0, 0, 0));
    QApplication::setPalette(windows);
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    if (night)
        chooseMenuEntry(child<QMenu>("viewMenu"), child<QAction>("nightAction"));
    search(QStringLiteral("安拉"));
    QTRY_VERIFY(!marks().isEmpty());
    QWidget *keys = focused ? static_cast<QWidget *>(view) : child<QWidget>("keywordEdit");
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    keys->setFocus();
    QTRY_VERIFY(keys->hasFocus());
    QTest::keyClick(keys, Qt::Key_F3);
    QTest::keyClick(keys, Qt::Key_F3);
    QTRY_VERIFY(view->textCursor().hasSelection());
    QCOMPARE(view->textCursor().selectedText(), QStringLiteral("安拉"));

    // The grounds as drawn: the chosen hit, another hit (the first), the line's.
    const QImage shown = view->viewport()->grab().toImage();
    const auto groundAt = [&shown](const QRect &area) {
        return groundOf(shown.copy(area.adjusted(1, 1, -1, -1)));
    };
    QTextCursor chosen = view->textCursor();
    QTextCursor start(chosen);
    start.setPosition(chosen.selectionStart());
    const QRect chosenArea = view->cursorRect(start).united(view->cursorRect(chosen));
    QTextCursor other(view->document());
    other.setPosition(marks().constFirst().first);
    QTextCursor otherEnd(other);
    otherEnd.setPosition(other.position() + 2);
    const QRect otherArea = view->cursorRect(other).united(view->cursorRect(otherEnd));
    const QRect lineEnd(shown.width() - 30, chosenArea.top(), 20, chosenArea.height());
    const auto contrast = [](QColor a, QColor b) {
        QImage pair(2, 1, QImage::Format_RGB32);
        pair.setPixelColor(0, 0, a);
        pair.setPixelColor(1, 0, b);
        return textContrast(pair);
    };
    const QColor hit = groundAt(chosenArea);
    const QColor mark = groundAt(otherArea);
    const QColor line = groundAt(lineEnd);
    QVERIFY2(contrast(hit, line) >= 3,
             qPrintable(QStringLiteral("%1 on %2").arg(hit.name(), line.name())));
    QVERIFY2(contrast(hit, mark) >= 2.5,
             qPrintable(QStringLiteral("%1 beside %2").arg(hit.name(), mark.name())));
    // The most visible mark: more than the other hits against the line.
    QVERIFY2(contrast(hit, line) > contrast(mark, line),
             qPrintable(QStringLiteral("%1 and %2 on %3").arg(hit.name(), mark.name(), line.name())));
}

#ifdef KETROVA_RECITATION
// The bar's choices come back after a restart, as the settings file keeps them.
void tst_Window::recitationChoicesRemembered()
{
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    auto *verse = child<QSpinBox>("verseRepeatsSpin");
    verse->setFocus();
    QTRY_VERIFY(verse->hasFocus());
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(verse, Qt::Key_Up);
    QCOMPARE(verse->value(), 5);
    QTest::keyClick(child<QSpinBox>("rangeRepeatsSpin"), Qt::Key_Down);
    chooseEntry(child<QComboBox>("pauseCombo"), QStringLiteral("与该节等长"));
    // By keys, as the list stands: one step slower.
    auto *speed = child<QComboBox>("speedCombo");
    speed->setFocus();
    QTRY_VERIFY(speed->hasFocus());
    QTest::keyClick(speed, Qt::Key_Up);
    QCOMPARE(speed->currentText(), QStringLiteral("0.75×"));
    auto *volume = child<QSlider>("volumeSlider");
    QTest::keyClick(volume, Qt::Key_PageDown);
    const int quieter = volume->value();
    QVERIFY(quieter < 100);
    // 读到这一节停止, from the menu, at the caret's verse: the bar says where.
    auto *stopAfter = child<QPushButton>("stopAfterButton");
    QVERIFY(!stopAfter->isVisible());
    view->setTextCursor(QTextCursor(child<ResultPresenter>("presenter")->places()->verseBlock(QStringLiteral("[1:3]"))));
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    chooseMenuEntry(child<QMenu>("recitationMenu"), child<QAction>("stopHereAction"));
    QTRY_VERIFY(stopAfter->isVisible());
    QCOMPARE(stopAfter->text(), QStringLiteral("到 1:3 止"));
    QTRY_COMPARE(QSettings(settingsFile(), QSettings::IniFormat).value("recitation/verseRepeats").toInt(), 5);

    restart();
    QCOMPARE(child<QSpinBox>("verseRepeatsSpin")->value(), 5);
    // 0: without end.
    QCOMPARE(child<QSpinBox>("rangeRepeatsSpin")->value(), 0);
    QCOMPARE(child<QSpinBox>("rangeRepeatsSpin")->text(), QStringLiteral("不停"));
    QCOMPARE(child<QComboBox>("pauseCombo")->currentText(), QStringLiteral("与该节等长"));
    QCOMPARE(child<QComboBox>("speedCombo")->currentText(), QStringLiteral("0.75×"));
    QCOMPARE(child<QSlider>("volumeSlider")->value(), quieter);
    // Pressed, the stop goes, and stays gone.
    stopAfter = child<QPushButton>("stopAfterButton");
    QTRY_VERIFY(stopAfter->isVisible());
    QCOMPARE(stopAfter->text(), QStringLiteral("到 1:3 止"));
    QTest::mouseClick(stopAfter, Qt::LeftButton);
    QTRY_VERIFY(!stopAfter->isVisible());
    restart();
    QVERIFY(!child<QPushButton>("stopAfterButton")->isVisible());
    QCOMPARE(child<QSpinBox>("verseRepeatsSpin")->value(), 5);
}

// The translation read aloud, alone: chosen in the bar, each verse's text as
// the translator wrote it (its number first when asked for in the menu), the
// verse marked as it is read, the choices remembered. With no Chinese voice
// the reader is told what to install, and nothing plays. A play pressed while
// the voice starts waits for it, and a stop pressed meanwhile cancels it.
void tst_Window::translationReadAloud_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("starting");
    QTest::newRow("a Chinese voice") << true << false;
    QTest::newRow("a Chinese voice still starting") << true << true;
    QTest::newRow("no Chinese voice") << false << false;
}

void tst_Window::translationReadAloud()
{
    QFETCH(bool, chinese);
    QFETCH(bool, starting);
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    QList<VoiceEngine::Voice> voices = TestVoiceEngine::chineseAndEnglish();
    if (!chinese)
        voices = {voices.first()};
    auto *engine = new TestVoiceEngine(voices);
    engine->msPerCharacter = 40;
    engine->started = !starting;
    auto *control = child<RecitationControl>("recitation");
    control->setVoiceEngine(engine);
    chooseEntry(child<QComboBox>("listeningCombo"), QStringLiteral("只读译文"));
    if (!chinese) {
        QTRY_VERIFY(window->statusBar()->currentMessage().contains(QLatin1String("speech-dispatcher-espeak-ng"))
                    || window->statusBar()->currentMessage().contains(QStringLiteral("中文语音包")));
        QTest::mouseClick(child<QPushButton>("playButton"), Qt::LeftButton);
        QCOMPARE(control->player()->state(), RecitationPlayer::Stopped);
        QCOMPARE(engine->said, QStringList());
        return;
    }
    auto *numbers = child<QAction>("sayNumbersAction");
    QVERIFY(!numbers->isChecked());
    chooseSubmenuEntry(child<QMenu>("recitationMenu"), child<QMenu>("speechMenu"), numbers);
    QVERIFY(numbers->isChecked());

    view->setTextCursor(QTextCursor(child<ResultPresenter>("presenter")->places()->verseBlock(QStringLiteral("[1:2]"))));
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    if (starting) {
        QTest::keyClick(view, Qt::Key_F8);
        QCOMPARE(child<QLabel>("reportLabel")->text(), QStringLiteral("正在准备系统语音…"));
        QTest::keyClick(view, Qt::Key_F8, Qt::ShiftModifier);
        engine->finishStarting();
        QCOMPARE(control->player()->state(), RecitationPlayer::Stopped);
        QCOMPARE(engine->said, QStringList());
    }
    QTest::keyClick(view, Qt::Key_F8);
    QTRY_COMPARE(engine->said.size(), 2);
    QCOMPARE(engine->said, (QStringList{QStringLiteral("第一章第二节"), QStringLiteral("一切赞颂，全归安拉，养育众世界的主，")}));
    QCOMPARE(child<QLabel>("reportLabel")->text(), QStringLiteral("正在朗读 1:2 的译文"));
    QCOMPARE(view->extraSelections().size(), 1);
    QVERIFY(view->extraSelections().constFirst().cursor.block().text().startsWith(QLatin1String("[1:2]")));
    QTRY_VERIFY(engine->said.contains(QStringLiteral("至仁至慈的主，")));
    QTest::mouseClick(child<QPushButton>("stopButton"), Qt::LeftButton);
    QCOMPARE(control->player()->state(), RecitationPlayer::Stopped);
    QVERIFY(!engine->isSaying());
    QTRY_COMPARE(QSettings(settingsFile(), QSettings::IniFormat).value("recitation/listening").toInt(), 2);

    restart();
    QCOMPARE(child<QComboBox>("listeningCombo")->currentText(), QStringLiteral("只读译文"));
    QVERIFY(child<QAction>("sayNumbersAction")->isChecked());
}

// 诵读管理 lists a reciter's files downloaded and deletes them, asked first;
// a file of the reader's own in that folder stays.
void tst_Window::recitationFilesManaged()
{
    QFile list(QStringLiteral("reciters.json"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write(R"({"reciters": [{"id": "first", "name": "甲", "fullName": "甲诵读者",
                                  "address": "http://127.0.0.1:9/first/", "bitrate": 64}]})");
    list.close();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
            + QStringLiteral("/recitations/first");
    QVERIFY(QDir().mkpath(folder));
    const auto cleanUp = qScopeGuard([folder] { QDir(folder).removeRecursively(); });
    for (const char *name : {"001001.mp3", "001002.mp3", "notes.txt"}) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(524288, 'x'));
    }
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);

    QStringList shown;
    QString asked;
    QTimer confirmer;
    confirmer.setInterval(5);
    connect(&confirmer, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            confirmer.stop();
            asked = box->text();
            box->button(QMessageBox::Yes)->click();
        }
    });
    ModalAnswerer manager([&](QWidget *dialog) {
        auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("recitationFiles"));
        shown << table->item(0, 0)->text() << table->item(0, 1)->text() << table->item(0, 2)->text();
        table->selectRow(0);
        confirmer.start();
        dialog->findChild<QPushButton *>(QStringLiteral("deleteRecitationButton"))->click();
        shown << table->item(0, 1)->text();
        qobject_cast<QDialog *>(dialog)->reject();
    });
    chooseMenuEntry(child<QMenu>("recitationMenu"), child<QAction>("manageRecitationAction"));
    QTRY_VERIFY(manager.answered());
    QCOMPARE(shown, (QStringList{"甲诵读者", "2 / 6236", "1.0 MB", "0 / 6236"}));
    QVERIFY2(asked.contains(QStringLiteral("2 个文件")), qPrintable(asked));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"notes.txt"});
}

void tst_Window::recitationFollowsTheText_data()
{
    QTest::addColumn<bool>("night");
    QTest::newRow("by day") << false;
    QTest::newRow("at night") << true;
}

// Played into the null sink tests/audio/run-sound starts, from a folder of
// tones: the verse sounding marked in a colour of its own and said in the
// report field; the view follows it unless the reader scrolls away; 播放
// again follows it again; a verse the folder lacks stops playing, said.
void tst_Window::recitationFollowsTheText()
{
    QFETCH(bool, night);
    if (qEnvironmentVariableIsEmpty("KETROVA_TEST_SINK"))
        QSKIP("no null sink to play into (tests/audio/run-sound starts one)");
    QDir().mkpath(QStringLiteral("tones"));
    for (const char *file : {"001001.mp3", "002001.mp3", "002002.mp3", "002003.mp3", "002004.mp3"}) {
        if (tone(QStringLiteral("tones"), QLatin1String(file), 0.5, 440).isEmpty())
            QSKIP("sox and lame make the tones: not installed");
    }
    useLongScripture();
    {
        QSettings settings(settingsFile(), ReaderSettings::Format);
        settings.setValue(QStringLiteral("version"), 1);
        settings.setValue(QStringLiteral("view/night"), night);
        settings.setValue(QStringLiteral("recitation/folder"), QDir::current().absoluteFilePath(QStringLiteral("tones")));
    }
    createWindow();
    QTRY_VERIFY(!child<QLabel>("reportLabel")->text().isEmpty());
    auto *report = child<QLabel>("reportLabel");
    auto *play = child<QPushButton>("playButton");
    // The caret at 2:1, as a click there leaves it.
    const auto caretAt = [this](const QString &key) {
        view->setTextCursor(QTextCursor(child<ResultPresenter>("presenter")->places()->verseBlock(key)));
        view->ensureCursorVisible();
        view->setFocus();
    };
    caretAt(QStringLiteral("[2:1]"));
    QTRY_VERIFY(view->hasFocus());
    QTest::keyClick(view, Qt::Key_F8);
    QTRY_COMPARE(report->text(), QStringLiteral("正在诵读 2:1 · tones"));
    QCOMPARE(play->text(), QStringLiteral("暂停"));
    const QList<QTextEdit::ExtraSelection> marked = view->extraSelections();
    QCOMPARE(marked.size(), 1);
    QVERIFY(marked.constFirst().cursor.selectedText().startsWith(QStringLiteral("[2:1]")));

    // As drawn: the mark's ground stands out from the line's, its text reads on it.
    const QRect line = view->cursorRect(marked.constFirst().cursor);
    const QImage shown = view->viewport()->grab().toImage();
    const QImage markArea = shown.copy(QRect(4, line.top() + 1, 40, line.height() - 2));
    const QImage lineEnd = shown.copy(QRect(shown.width() - 24, line.top() - line.height(), 16, 4));
    QImage pair(2, 1, QImage::Format_RGB32);
    pair.setPixelColor(0, 0, groundOf(markArea));
    pair.setPixelColor(1, 0, groundOf(lineEnd));
    QVERIFY2(textContrast(pair) >= 3, qPrintable(QStringLiteral("%1 on %2").arg(
                                              groundOf(markArea).name(), groundOf(lineEnd).name())));
    QCOMPARE(groundOf(markArea), SoundingMark::ground(night));
    QVERIFY2(textContrast(markArea) >= 4.5, qPrintable(QString::number(textContrast(markArea))));

    // Scrolled away: the view stays where the reader is as the verses go on.
    QScrollBar *scroll = view->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    QTRY_COMPARE(report->text(), QStringLiteral("正在诵读 2:2 · tones"));
    QCOMPARE(scroll->value(), scroll->maximum());
    // 下一节 (F9): the next verse sounds at once.
    QTest::keyClick(view, Qt::Key_F9);
    QTRY_COMPARE(report->text(), QStringLiteral("正在诵读 2:3 · tones"));

    // Stopped: no mark; 播放 again follows the verse into view.
    QTest::keyClick(view, Qt::Key_F8, Qt::ShiftModifier);
    QTRY_COMPARE(play->text(), QStringLiteral("播放"));
    QVERIFY(view->extraSelections().isEmpty());
    caretAt(QStringLiteral("[2:2]"));
    scroll->setValue(scroll->maximum());
    QTest::keyClick(view, Qt::Key_F8);
    QTRY_COMPARE(report->text(), QStringLiteral("正在诵读 2:2 · tones"));
    QVERIFY(scroll->value() < scroll->maximum());
    QVERIFY(view->cursorRect(view->extraSelections().constFirst().cursor).intersects(view->viewport()->rect()));

    // Asked to stop after 2:3 while it plays 2:2: it ends there, nothing failed.
    caretAt(QStringLiteral("[2:3]"));
    child<QAction>("stopHereAction")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(play->text(), QStringLiteral("播放"), 10000);
    QCOMPARE(report->text(), QStringLiteral("正在诵读 2:3 · tones"));
    QVERIFY(!window->statusBar()->currentMessage().contains(QStringLiteral("无法诵读")));
    // Chosen again, not: on to 2:5, which is not in the folder; playing
    // stops there, and says why.
    caretAt(QStringLiteral("[2:3]"));
    child<QAction>("stopHereAction")->trigger();
    QTRY_VERIFY(!child<QPushButton>("stopAfterButton")->isVisible());
    caretAt(QStringLiteral("[2:2]"));
    QTest::keyClick(view, Qt::Key_F8);
    QTRY_COMPARE(report->text(), QStringLiteral("正在诵读 2:2 · tones"));
    QTRY_COMPARE_WITH_TIMEOUT(play->text(), QStringLiteral("播放"), 10000);
    QVERIFY(view->extraSelections().isEmpty());
    QTRY_VERIFY(window->statusBar()->currentMessage().contains(QStringLiteral("无法诵读 2:5")));
}
#endif

namespace {
// When Ctrl+End is pressed: once every line has its font, before then,
// before a switch that comes back a moment later, or before the window is
// made shorter.
enum EndAsked { AfterFonts, BeforeFonts, BeforeTraditional, BeforeShrinking };
} // namespace

void tst_Window::theEndIsReached_data()
{
    QTest::addColumn<QString>("keyword"); // empty: the whole scripture as at start
    QTest::addColumn<bool>("original");
    QTest::addColumn<bool>("headings");
    QTest::addColumn<int>("fontSteps"); // up when positive
    QTest::addColumn<int>("asked");
    QTest::newRow("whole, original, headings") << QString() << true << true << 0 << int(AfterFonts);
    QTest::newRow("whole, original, headings, smallest") << QString() << true << true << -4 << int(AfterFonts);
    QTest::newRow("whole, original, headings, largest") << QString() << true << true << 5 << int(AfterFonts);
    QTest::newRow("whole, original") << QString() << true << false << 0 << int(AfterFonts);
    QTest::newRow("whole, headings") << QString() << false << true << 0 << int(AfterFonts);
    QTest::newRow("a sura, original") << QStringLiteral("2") << true << true << 0 << int(AfterFonts);
    QTest::newRow("a juz, original") << QStringLiteral("第30卷") << true << true << 0 << int(AfterFonts);
    QTest::newRow("whole, original, the end asked at once") << QString() << true << true << 0 << int(BeforeFonts);
    QTest::newRow("whole, original, then 繁体字") << QString() << true << true << 0 << int(BeforeTraditional);
    QTest::newRow("a sura, original, then shorter") << QStringLiteral("4") << true << true << 0 << int(BeforeShrinking);
}

// Ctrl+End brings the bottom of the last line into view, whatever the
// lines' heights, and it stays there as the text is shown anew.
void tst_Window::theEndIsReached()
{
    QFETCH(QString, keyword);
    QFETCH(bool, original);
    QFETCH(bool, headings);
    QFETCH(int, fontSteps);
    QFETCH(int, asked);
    if (asked == BeforeTraditional && !SimplifiedChinese::isAvailable())
        QSKIP("built without OpenCC");
    withHeadings = headings;
    if (!startOnDefaultScripture())
        QSKIP("configured without the default scripture (KETROVA_QURAN_JSON)");
    QTRY_VERIFY(!child<QLabel>("reportLabel")->text().isEmpty());
    view->setFocus();
    // Switched where the reader is, at the end.
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    if (original)
        switchOriginal();
    for (int i = 0; i < qAbs(fontSteps); ++i)
        child<QAction>(fontSteps > 0 ? "biggerFontAction" : "smallerFontAction")->trigger();
    if (!keyword.isEmpty())
        search(keyword);
    // The original's lines take their font a few at a time: the end's last.
    // The end asked for before then stays in view as they grow.
    if (asked == BeforeFonts) {
        QVERIFY(!lastOriginalInItsFont());
        view->setFocus();
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    }
    QTRY_VERIFY(lastOriginalInItsFont());
    if (asked != BeforeFonts) {
        view->setFocus();
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    }
    // The text in traditional characters comes a moment after the switch,
    // and shows anew.
    if (asked == BeforeTraditional) {
        QSignalSpy converted(window->findChild<TraditionalShelf *>(), SIGNAL(ready(TraditionalTexts)));
        child<QAction>("traditionalAction")->trigger();
        QVERIFY(converted.wait(20000));
        QTRY_VERIFY(lastOriginalInItsFont());
    }
    // A shorter view shows fewer lines above the end.
    if (asked == BeforeShrinking) {
        const int height = view->viewport()->height();
        window->resize(window->width(), window->height() * 2 / 3);
        QTRY_VERIFY(view->viewport()->height() < height);
    }
    QTextCursor end(view->document());
    end.movePosition(QTextCursor::End);
    const int bottom = view->cursorRect(end).bottom();
    QVERIFY2(bottom <= view->viewport()->height(),
             qPrintable(QStringLiteral("last line's bottom at %1, view %2 high, %3 at the top")
                                .arg(bottom)
                                .arg(view->viewport()->height())
                                .arg(topLine())));
}

// Each translation checked in 显示 ▸ 译本 has a line after every verse it
// has, in the list's order, after the original; its label first, its text in
// its own font and direction. Remembered.
void tst_Window::translationsSideBySide()
{
    QVERIFY(startWithTranslations());
    auto *menu = child<QMenu>("translationsMenu");
    QVERIFY(menu);
    const QList<QAction *> entries = menu->actions();
    QVERIFY(entries.constFirst()->isChecked() && !entries.constFirst()->isEnabled());
    QCOMPARE(entries.constFirst()->text(), QStringLiteral("马坚（始终显示）"));
    QStringList names;
    for (QAction *entry : entries) {
        if (!entry->objectName().isEmpty())
            names.append(entry->text());
    }
    QCOMPARE(names, QStringList({QStringLiteral("马仲刚 · 马仲刚译本(&1)"),
                                 QStringLiteral("English(&2)"),
                                 QStringLiteral("اردو · Urdu(&3)")}));

    // Chosen in any order, shown in the list's.
    switchTranslation("en");
    QTRY_VERIFY(view->toPlainText().startsWith(
            QStringLiteral("[1:1]奉至仁至慈的安拉之名\nEnglish: In the name of Allah, the Entirely "
                           "Merciful, the Especially Merciful\n[1:2]")));
    switchTranslation("zg");
    switchOriginal();
    QTRY_VERIFY(view->toPlainText().startsWith(
            QStringLiteral("[1:1]奉至仁至慈的安拉之名\n") + Basmala
            + QStringLiteral("\n马仲刚：奉普慈特慈的安拉之名\nEnglish: In the name of Allah")));
    switchTranslation("ur");
    // Verses a translation lacks have no line of it.
    QTRY_VERIFY(view->toPlainText().contains(QStringLiteral("[1:5]我们只崇拜你，我们只求你祐助。\n")
                                             + QStringLiteral("إِيَّاكَ نَعۡبُدُ وَإِيَّاكَ نَسۡتَعِينُ\n[2:1]")));

    const auto lineOf = [this](const QString &start) {
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
            if (block.text().startsWith(start))
                return block;
        }
        return QTextBlock();
    };
    const auto familyAt = [](const QTextBlock &block, int at) {
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + at + 1);
        return cursor.charFormat().fontFamilies().toStringList().value(0);
    };
    const QTextBlock english = lineOf(QStringLiteral("English: In the name"));
    QVERIFY(english.isValid());
    QTRY_COMPARE(familyAt(english, 12), PlatformFonts::translationFamilies(QStringLiteral("en")).constFirst());
    QCOMPARE(english.textDirection(), Qt::LeftToRight);
    QTRY_VERIFY(lineOf(QStringLiteral("اردو: ")).isValid());
    const QTextBlock urdu = lineOf(QStringLiteral("اردو: "));
    QCOMPARE(urdu.textDirection(), Qt::RightToLeft);
    QCOMPARE(familyAt(urdu, 8), QStringLiteral("Amiri"));
    // The label in a colour of its own, the text in the view's.
    QTextCursor label(english);
    label.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(label.charFormat().foreground().color(), ViewLines::translationLabelColour(false));
    QCOMPARE(familyAt(lineOf(QStringLiteral("马仲刚：")), 5), QString());

    // The next start shows the same.
    const QString shown = view->toPlainText();
    restart();
    QTRY_COMPARE(view->toPlainText(), shown);
    QVERIFY(child<QAction>("translation-zg")->isChecked());
    QVERIFY(child<QAction>("translation-en")->isChecked());
    switchTranslation("zg");
    QTRY_VERIFY(!view->toPlainText().contains(QStringLiteral("马仲刚：")));
    QVERIFY(view->toPlainText().contains(QStringLiteral("English: In the name")));
}

void tst_Window::searchLooksInShownTranslations_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("verses"); // the keys of the verses found
    QTest::addColumn<QStringList>("marked"); // the text under each mark, in order
    QTest::addColumn<QString>("count");
    QTest::newRow("main translation only, as before")
            << QStringLiteral("安拉") << QStringList() << QStringLiteral("[1:1][1:2][2:7]")
            << QStringList(3, QStringLiteral("安拉")) << QStringLiteral("“安拉”：3 节，3 处");
    QTest::newRow("english any case")
            << QStringLiteral("MERCIFUL") << QStringList{QStringLiteral("en")}
            << QStringLiteral("[1:1][1:3]") << QStringList(4, QStringLiteral("Merciful"))
            << QStringLiteral("“MERCIFUL”：2 节，4 处（English 2 节）");
    QTest::newRow("both chinese translations")
            << QStringLiteral("至仁") << QStringList{QStringLiteral("zg")} << QStringLiteral("[1:1][1:3]")
            << QStringList(2, QStringLiteral("至仁")) << QStringLiteral("“至仁”：2 节，2 处");
    QTest::newRow("in the second chinese one")
            << QStringLiteral("普慈") << QStringList{QStringLiteral("zg"), QStringLiteral("en")}
            << QStringLiteral("[1:1][1:3]") << QStringList(2, QStringLiteral("普慈"))
            << QStringLiteral("“普慈”：2 节，2 处（马仲刚 2 节）");
    QTest::newRow("in two texts")
            << QStringLiteral("安拉") << QStringList{QStringLiteral("zg"), QStringLiteral("en")}
            << QStringLiteral("[1:1][1:2][2:7]") << QStringList(4, QStringLiteral("安拉"))
            << QStringLiteral("“安拉”：3 节，4 处（马坚 3 节，马仲刚 1 节）");
    QTest::newRow("a translation not shown is not searched")
            << QStringLiteral("merciful") << QStringList{QStringLiteral("zg")} << QString()
            << QStringList() << QStringLiteral("“merciful”：0 节，0 处");
}

// A keyword is looked for in every text shown and marked wherever it is.
void tst_Window::searchLooksInShownTranslations()
{
    QFETCH(QString, keyword);
    QFETCH(QStringList, shown);
    QFETCH(QString, verses);
    QFETCH(QStringList, marked);
    QFETCH(QString, count);
    QVERIFY(startWithTranslations());
    for (const QString &id : shown)
        switchTranslation(id.toLatin1().constData());
    const QHash<QString, QString> labels{{QStringLiteral("zg"), QStringLiteral("\n马仲刚：")},
                                         {QStringLiteral("en"), QStringLiteral("\nEnglish: ")}};
    for (const QString &id : shown)
        QTRY_VERIFY(view->toPlainText().contains(labels.value(id)));
    search(keyword);
    QTRY_COMPARE(child<QLabel>("reportLabel")->text(), count);
    QString keys;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        if (ViewLines::isVerseLine(block))
            keys += block.text().left(ResultLines::keyLength(block.text()));
    }
    if (!verses.isEmpty())
        QCOMPARE(keys, verses);
    QStringList underMarks;
    QTRY_COMPARE(marks().size(), marked.size());
    for (const auto &[position, length] : marks())
        underMarks.append(view->toPlainText().mid(position, length));
    QCOMPARE(underMarks, marked);
}

// A translation read once the reader has asked for something else leaves
// that answer in place: the search shown before is not asked again over it.
void tst_Window::translationReadAfterALookUp()
{
    QVERIFY(startWithTranslations());
    auto *report = child<QLabel>("reportLabel");
    search(QStringLiteral("安拉"));
    const QString searched = report->text();
    AccessibleEvents events;
    // Both asked before any event: the translation is read on a thread, its
    // lines come after the look-up was asked.
    child<QAction>("translation-zg")->trigger();
    child<QComboBox>("suraCombo")->setCurrentIndex(1);
    child<QPushButton>("chapterButton")->click();
    QTRY_VERIFY(view->toPlainText().contains(QStringLiteral("\n马仲刚：")));
    QVERIFY2(view->toPlainText().startsWith(QStringLiteral("[1:1]")), qPrintable(view->toPlainText()));
    // Answers come in the order asked: once a later look-up has answered,
    // anything asked with the translation has too.
    child<QComboBox>("suraCombo")->setCurrentIndex(2);
    child<QPushButton>("chapterButton")->click();
    QTRY_VERIFY(view->toPlainText().startsWith(QStringLiteral("[2:1]")));
    const QStringList said = events.names(report, QAccessible::ObjectShow);
    QVERIFY2(!said.contains(searched), qPrintable(said.join(QLatin1Char('|'))));
}

void tst_Window::differencesMarked_data()
{
    QTest::addColumn<bool>("night");
    QTest::newRow("day") << false;
    QTest::newRow("night") << true;
}

// 对照差异, with a second Chinese translation shown: what each of the two lines
// has that the other has not is marked, in a style unlike a hit's, readable on
// the view's ground; the rest of both is the same text.
void tst_Window::differencesMarked()
{
    QFETCH(bool, night);
    QVERIFY(startWithTranslations());
    auto *action = child<QAction>("differencesAction");
    QVERIFY(!action->isEnabled());
    switchTranslation("en");
    QTRY_VERIFY(view->toPlainText().contains(QStringLiteral("English: ")));
    QVERIFY(!action->isEnabled());
    switchTranslation("zg");
    QTRY_VERIFY(action->isEnabled());
    if (night)
        chooseMenuEntry(child<QMenu>("viewMenu"), child<QAction>("nightAction"));
    chooseMenuEntry(child<QMenu>("viewMenu"), action);
    QVERIFY(action->isChecked());
    // What the marks mean, said as they appear.
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("对照差异：虚下划线标出两个中文译本用字不同之处"));

    // A line's text after its key or label: whole, unmarked, and what is marked.
    const auto split = [this](const QString &start, qsizetype skip) {
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
            if (!block.text().startsWith(start))
                continue;
            QString unmarked;
            QString marked;
            for (int at = int(skip); at < block.length() - 1; ++at) {
                QTextCursor cursor(block);
                cursor.setPosition(block.position() + at + 1);
                const QChar c = block.text().at(at);
                if (cursor.charFormat().underlineStyle() == QTextCharFormat::DotLine)
                    marked += c;
                else
                    unmarked += c;
            }
            return QStringList{unmarked, marked};
        }
        return QStringList();
    };
    QTRY_VERIFY(!split(QStringLiteral("马仲刚：奉"), 4).value(1).isEmpty());
    for (const auto &[verse, translation] :
         {std::pair{"[1:1]", "马仲刚：奉"}, std::pair{"[1:3]", "马仲刚：普"}}) {
        const QStringList main = split(QLatin1String(verse), 5);
        const QStringList other = split(QString::fromUtf8(translation), 4);
        QVERIFY2(!main.value(1).isEmpty() && !other.value(1).isEmpty(), verse);
        // What is left unmarked is what the two share, in order.
        QCOMPARE(main.value(0), other.value(0));
        // 的主， at least: 慈 between two changes is part of them.
        QVERIFY(main.value(0).size() >= 3);
    }
    // Readable on the view's ground.
    QImage pair(2, 1, QImage::Format_RGB32);
    pair.setPixelColor(0, 0, ViewLines::differenceFormat(night).foreground().color());
    pair.setPixelColor(1, 0, view->viewport()->grab().toImage().pixelColor(view->viewport()->width() - 3, 3));
    QVERIFY2(textContrast(pair) >= 4.5, qPrintable(pair.pixelColor(1, 0).name()));
    // A verse without the second translation's line is left as it is.
    QCOMPARE(split(QStringLiteral("[1:2]"), 5).value(1), QString());

    chooseMenuEntry(child<QMenu>("viewMenu"), action);
    QTRY_COMPARE(split(QStringLiteral("[1:1]"), 5).value(1), QString());
}

void tst_Window::traditionalCharacters_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("verses");
    QTest::addColumn<QString>("marked");
    QTest::newRow("simplified typed") << QStringLiteral("赞颂") << QStringLiteral("[1:2]")
                                      << QStringLiteral("讚頌");
    QTest::newRow("traditional typed") << QStringLiteral("讚頌") << QStringLiteral("[1:2]")
                                       << QStringLiteral("讚頌");
    QTest::newRow("the same in both") << QStringLiteral("安拉") << QStringLiteral("[1:1][1:2][2:7]")
                                      << QStringLiteral("安拉");
    QTest::newRow("in the second translation, traditional typed")
            << QStringLiteral("普慈") << QStringLiteral("[1:1][1:3]") << QStringLiteral("普慈");
}

// 繁体字: every Chinese text shown in traditional characters, the second
// translation's and its label too; a keyword typed in either finds the same
// verses, marked as shown; copied as shown; remembered.
void tst_Window::traditionalCharacters()
{
    if (!SimplifiedChinese::isAvailable())
        QSKIP("built without OpenCC");
    QFETCH(QString, keyword);
    QFETCH(QString, verses);
    QFETCH(QString, marked);
    QVERIFY(startWithTranslations());
    switchTranslation("zg");
    QTRY_VERIFY(view->toPlainText().contains(QStringLiteral("马仲刚：")));
    chooseMenuEntry(child<QMenu>("viewMenu"), child<QAction>("traditionalAction"));
    QTRY_VERIFY(view->toPlainText().contains(QStringLiteral("[1:2]一切讚頌，全歸安拉，養育衆世界的主，")));
    QVERIFY(view->toPlainText().contains(QStringLiteral("馬仲剛：奉普慈特慈的安拉之名")));
    QVERIFY(!view->toPlainText().contains(QStringLiteral("赞颂")));
    // What the window writes of the text follows it: the sura list, the
    // place, a bookmark's title, a quote's source.
    auto *suras = child<QComboBox>("suraCombo");
    QTRY_COMPARE(suras->itemText(suras->findData(1)), QStringLiteral("1 開端章"));
    QCOMPARE(suras->itemText(suras->findData(2)), QStringLiteral("2 黃牛"));
    QTRY_COMPARE(child<QLabel>("placeLabel")->text(), QStringLiteral("開端章 1:1"));
    const int second = int(view->toPlainText().indexOf(QStringLiteral("[1:2]")));
    QTextCursor cursor(view->document());
    cursor.setPosition(second);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
    QVERIFY(chooseFromContextMenu(view->viewport(), QStringLiteral("复制（附出处）(&Y)"),
                                  view->cursorRect(cursor).center()));
    QVERIFY2(QApplication::clipboard()->text().contains(QStringLiteral("\n（開端章 1:2，馬堅 譯）")),
             qPrintable(QApplication::clipboard()->text()));
    chooseMenuEntry(child<QMenu>("bookmarksMenu"), child<QAction>("addBookmarkAction"));
    const auto bookmarks = child<QMenu>("bookmarksMenu")->actions();
    QStringList titles;
    for (const QAction *entry : bookmarks)
        titles.append(entry->text());
    QVERIFY2(titles.join(QLatin1Char('|')).contains(QStringLiteral("[1:2] 一切讚頌")), qPrintable(titles.join(QLatin1Char('|'))));

    search(keyword);
    QString keys;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        if (ViewLines::isVerseLine(block))
            keys += block.text().left(ResultLines::keyLength(block.text()));
    }
    QCOMPARE(keys, verses);
    QTRY_VERIFY(!marks().isEmpty());
    for (const auto &[position, length] : marks())
        QCOMPARE(view->toPlainText().mid(position, length), marked);

    // Copied as shown.
    view->selectAll();
    QTest::keySequence(view, QKeySequence::Copy);
    QVERIFY(QApplication::clipboard()->text().contains(marked));
    QVERIFY(!QApplication::clipboard()->text().contains(QStringLiteral("赞颂")));

    // The next start shows traditional characters again.
    restart();
    QTRY_VERIFY(view->toPlainText().contains(QStringLiteral("一切讚頌，全歸安拉")));
    QVERIFY(child<QAction>("traditionalAction")->isChecked());
    chooseMenuEntry(child<QMenu>("viewMenu"), child<QAction>("traditionalAction"));
    QTRY_VERIFY(view->toPlainText().contains(QStringLiteral("一切赞颂，全归安拉")));
}

// Printing takes the translation lines as shown, each in its own font.
void tst_Window::printKeepsTranslations()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdffonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
    if (pdftotext.isEmpty() || pdffonts.isEmpty())
        QSKIP("pdftotext and pdffonts (poppler-utils) are not on the PATH");
    QVERIFY(startWithTranslations());
    switchTranslation("zg");
    switchTranslation("en");
    QTRY_VERIFY(view->toPlainText().contains(QStringLiteral("\nEnglish: ")));
    QTRY_VERIFY(view->toPlainText().contains(QStringLiteral("\n马仲刚：")));

    const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("译本.pdf"));
    ModalAnswerer answerer(printingTo(pdf));
    QTest::keySequence(window, QKeySequence::Print);
    QVERIFY(answerer.answered());
    const QString text = toolOutput(pdftotext, {pdf, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("[1:1]奉至仁至慈的安拉之名\n马仲刚：奉普慈特慈的安拉之名\n"
                                          "English: In the name of Allah")),
             qPrintable(text));
    const QString fonts = toolOutput(pdffonts, {pdf});
    const QString latin = PlatformFonts::translationFamilies(QStringLiteral("en")).constFirst();
    QVERIFY2(fonts.contains(QString(latin).remove(QLatin1Char(' '))), qPrintable(fonts));
}


// What a screen reader names: every control the keys reach, and the status
// bar's fields.
void tst_Window::everyControlNamed()
{
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    search(QStringLiteral("安拉"));
    QTRY_VERIFY(child<QWidget>("distributionChart")->isVisible());
    QStringList unnamed;
    const auto named = [&unnamed](QWidget *widget) {
        QAccessibleInterface *about = QAccessible::queryAccessibleInterface(widget);
        if (!about || about->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QLatin1String(widget->metaObject()->className()) + QLatin1Char(' ')
                            + widget->objectName();
    };
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus))
            named(widget);
    }
    for (const char *field : {"reportLabel", "placeLabel", "creditLabel", "forumLabel"})
        named(child<QWidget>(field));
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    const auto name = [this](const char *widget) {
        return QAccessible::queryAccessibleInterface(child<QWidget>(widget))->text(QAccessible::Name);
    };
    QCOMPARE(name("keywordEdit"), QStringLiteral("查询关键字"));
    // A list's name is its entry on Linux, where the description says what it is.
    for (const char *list : {"suraCombo", "ayaCombo"}) {
        QAccessibleInterface *about = QAccessible::queryAccessibleInterface(child<QWidget>(list));
        const QString said = about->text(QAccessible::Name) + QLatin1Char(' ')
                + about->text(QAccessible::Description);
        QVERIFY2(said.contains(QLatin1String(list) == QLatin1String("suraCombo") ? u'章' : u'节'),
                 qPrintable(said));
    }
    QCOMPARE(name("reportLabel"), child<QLabel>("reportLabel")->text());
}

// Ctrl+Down and Ctrl+Up go from verse to verse, past originals and a verse's
// second line, the verse selected with the caret at its start; a verse read in its whole sura
// is selected with the caret at its start. As a screen reader sees it.
void tst_Window::versesOneAtATime()
{
    useScripture(dataDir + QStringLiteral("/original.xml"));
    createWindow();
    QTRY_COMPARE(view->toPlainText(), OriginalScripture);
    // Not through the menu: offscreen, a closed menu stays the active window.
    child<QAction>("arabicAction")->trigger();
    QTRY_COMPARE(view->toPlainText(), OriginalScriptureShown);
    view->setFocus();
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(view)->textInterface();
    QVERIFY(text);
    const auto verseAtCaret = [text] {
        int start = 0;
        int end = 0;
        const QString paragraph
                = text->textAtOffset(text->cursorPosition(), QAccessible::ParagraphBoundary, &start, &end);
        return start == text->cursorPosition() ? paragraph.trimmed() : QStringLiteral("(caret inside)");
    };
    view->moveCursor(QTextCursor::Start);
    for (const char *verse : {"[1:2]", "[1:3]", "[1:5]", "[2:1]", "[2:7]", "[114:1]", "[114:1]"}) {
        QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier);
        QVERIFY2(verseAtCaret().startsWith(QLatin1String(verse)), qPrintable(verseAtCaret()));
        // Selected, as screen readers say a selection whole.
        QCOMPARE(view->textCursor().selectedText(), verseAtCaret());
    }
    for (const char *verse : {"[2:7]", "[2:1]"}) {
        QTest::keyClick(view, Qt::Key_Up, Qt::ControlModifier);
        QVERIFY2(verseAtCaret().startsWith(QLatin1String(verse)), qPrintable(verseAtCaret()));
    }
    QCOMPARE(verseAtCaret(), QStringLiteral("[2:1]艾列弗，俩目，米目。"));
    // From an original's line: the verse after its own.
    view->moveCursor(QTextCursor::Down);
    QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier);
    QVERIFY2(verseAtCaret().startsWith(QLatin1String("[2:7]")), qPrintable(verseAtCaret()));

    // A look-up read in its whole sura: selected, the caret at its start.
    search(QStringLiteral("2:7"));
    QTRY_VERIFY(child<QAction>("wholeSuraAction")->isEnabled());
    QCOMPARE(verseAtCaret().left(5), QStringLiteral("[2:7]"));
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    QTRY_VERIFY(view->toPlainText().startsWith(QStringLiteral("[2:1]")));
    QTRY_VERIFY(view->textCursor().hasSelection());
    QCOMPARE(view->textCursor().selectedText(),
             QStringLiteral("[2:7]安拉已封闭了他们的心和耳，他们的眼上有翳膜"));
    QCOMPARE(verseAtCaret(), view->textCursor().selectedText());
}

// The keyword box comes back as it was left: empty after an empty search,
// the words kept in the history.
void tst_Window::anEmptyKeywordComesBackEmpty()
{
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    search(QStringLiteral("安拉"));
    auto *edit = child<QTextEdit>("keywordEdit");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    restart();
    edit = child<QTextEdit>("keywordEdit");
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    QCOMPARE(edit->toPlainText(), QString());
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(edit->toPlainText(), QStringLiteral("安拉"));
}

// The smallest window still shows the keyword box's hint whole and a text
// column of a dozen characters at least.
void tst_Window::smallestWindowKeepsItsParts()
{
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    window->resize(380, 260);
    QTRY_VERIFY(window->width() >= 600 && window->height() >= 400);
    auto *edit = child<QTextEdit>("keywordEdit");
    QVERIFY2(edit->viewport()->width() >= edit->fontMetrics().horizontalAdvance(edit->placeholderText()),
             qPrintable(QStringLiteral("%1 < %2").arg(edit->viewport()->width()).arg(
                     edit->fontMetrics().horizontalAdvance(edit->placeholderText()))));
    QVERIFY(view->viewport()->width() >= 12 * view->fontMetrics().horizontalAdvance(QStringLiteral("经")));
    for (const char *name : {"keywordButton", "chapterButton"}) {
        auto *button = child<QPushButton>(name);
        QVERIFY2(button->width() >= button->sizeHint().width() && button->height() >= button->sizeHint().height(),
                 name);
    }
}

void tst_Window::jumpsGiveTheTextTheFocus_data()
{
    QTest::addColumn<QString>("jump");
    QTest::addColumn<QString>("focus"); // the object name of the focus after it
    QTest::newRow("a bookmark") << "bookmark" << "resultView";
    QTest::newRow("a reference typed") << "2:40" << "resultView";
    QTest::newRow("a range typed") << "3:5-9" << "resultView";
    QTest::newRow("章节查询") << "button" << "resultView";
    QTest::newRow("a choice in the sura list: the list keeps it") << "list" << "suraCombo";
    QTest::newRow("a keyword: the box keeps it") << "一切" << "keywordEdit";
}

// A jump to verses gives the text the focus, so Page Down and Space read on;
// a keyword's box keeps it, and Page Down there pages the text all the same.
void tst_Window::jumpsGiveTheTextTheFocus()
{
    QFETCH(QString, jump);
    QFETCH(QString, focus);
    useLongScripture();
    createWindow();
    QTRY_VERIFY(!child<QLabel>("reportLabel")->text().isEmpty());
    auto *edit = child<QTextEdit>("keywordEdit");
    auto *suras = child<QComboBox>("suraCombo");
    if (jump == QLatin1String("bookmark")) {
        view->setFocus();
        QTest::keyClick(view, Qt::Key_D, Qt::ControlModifier);
        edit->setFocus();
        chooseMenuEntry(child<QMenu>("bookmarksMenu"), child<QMenu>("bookmarksMenu")->actions().at(2));
    } else if (jump == QLatin1String("button") || jump == QLatin1String("list")) {
        suras->setFocus();
        QTest::keyClick(suras, Qt::Key_Down);
        QTRY_VERIFY(view->toPlainText().startsWith(QStringLiteral("[1:1]")));
        if (jump == QLatin1String("button"))
            QTest::mouseClick(child<QPushButton>("chapterButton"), Qt::LeftButton);
    } else {
        edit->setFocus();
        search(jump);
    }
    // The window's focus: offscreen, a menu closed stays the active window.
    const auto focused = [this] {
        return window->focusWidget() ? window->focusWidget()->objectName() : QStringLiteral("(none)");
    };
    QTRY_COMPARE(focused(), focus);
    if (focus != QLatin1String("keywordEdit"))
        return;
    const int before = view->verticalScrollBar()->value();
    QTest::keyClick(edit, Qt::Key_PageDown);
    QVERIFY(view->verticalScrollBar()->value() > before);
    QCOMPARE(edit->toPlainText(), jump);
}

// Ctrl+Down and Ctrl+Up bring the whole verse into view: its line, its
// original and its translations, not its first line at the bottom edge.
void tst_Window::wholeVerseInViewAfterCtrlDown()
{
    QVERIFY(startWithTranslations());
    child<QAction>("arabicAction")->trigger();
    for (const char *id : {"zg", "en", "ur"})
        switchTranslation(id);
    QTRY_VERIFY(view->toPlainText().contains(QStringLiteral("\nاردو: ")));
    window->resize(600, 400);
    QTRY_COMPARE(window->height(), 400);
    view->setFocus();
    view->moveCursor(QTextCursor::Start);
    const auto wholeVerseShown = [this] {
        const QTextBlock first = view->textCursor().block();
        QTextBlock last = first;
        while (last.next().isValid() && !ViewLines::isHeading(last.next())
               && !(ViewLines::isVerseLine(last.next())
                    && ResultLines::keyLength(last.next().text()) > 0))
            last = last.next();
        QTextCursor end(last);
        end.movePosition(QTextCursor::EndOfBlock);
        const int top = view->cursorRect(QTextCursor(first)).top();
        const int bottom = view->cursorRect(end).bottom();
        // Taller than the view: its first line at the top.
        const bool taller = bottom - top > view->viewport()->height();
        return top >= 0 && (taller ? top < view->fontMetrics().height() : bottom <= view->viewport()->height() + 1)
                ? QString()
                : QStringLiteral("%1: lines %2–%3, the view %4 high")
                          .arg(first.text().left(6))
                          .arg(top)
                          .arg(bottom)
                          .arg(view->viewport()->height());
    };
    for (int step = 0; step < 7; ++step) {
        QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier);
        QVERIFY2(wholeVerseShown().isEmpty(), qPrintable(wholeVerseShown()));
    }
    for (int step = 0; step < 4; ++step) {
        QTest::keyClick(view, Qt::Key_Up, Qt::ControlModifier);
        QVERIFY2(wholeVerseShown().isEmpty(), qPrintable(wholeVerseShown()));
    }
}

// The chart as a list: an item per sura with verses, named with its count;
// the arrow keys move the focus from item to item.
void tst_Window::chartForScreenReaders()
{
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    search(QStringLiteral("安拉"));
    auto *chart = child<DistributionChart>("distributionChart");
    QTRY_VERIFY(chart->isVisible());
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(chart);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), 2);
    QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("第 1 章 开端章：2 节"));
    QCOMPARE(list->child(1)->text(QAccessible::Name), QStringLiteral("第 5 章 筵席：1 节"));
    QCOMPARE(list->child(1)->role(), QAccessible::ListItem);
    QCOMPARE(list->indexOfChild(list->child(1)), 1);
    QCOMPARE(list->child(1)->parent(), list);
    QVERIFY(list->child(1)->rect().intersects(QRect(chart->mapToGlobal(QPoint(0, 0)), chart->size())));

    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    chart->setFocus();
    QTRY_VERIFY(chart->hasFocus());
    QTest::keyClick(chart, Qt::Key_Down);
    QCOMPARE(list->focusChild(), list->child(0));
    QTest::keyClick(chart, Qt::Key_Down);
    QCOMPARE(list->focusChild(), list->child(1));
    QVERIFY(list->child(1)->state().focused);
    QTest::keyClick(chart, Qt::Key_Return);
    QTRY_VERIFY(list->child(1)->state().selected);
    // Another search, other items.
    search(QStringLiteral("主"));
    QTRY_COMPARE(list->childCount(), 1);
    QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("第 1 章 开端章：2 节"));
}

// The report's field is named with the answer, and the name stays with it
// when the view scrolls or the line is cleared for the next query. (That
// the name changes with an event is seen over AT-SPI, in tests/accessibility.)
void tst_Window::answersSpoken()
{
    useLongScripture();
    createWindow();
    auto *report = child<QLabel>("reportLabel");
    QTRY_VERIFY(!report->text().isEmpty());
    const auto name = [report] {
        return QAccessible::queryAccessibleInterface(report)->text(QAccessible::Name);
    };
    search(generatedVerse(2, 40).left(4));
    QCOMPARE(name(), report->text());
    search(QStringLiteral("3:7"));
    QCOMPARE(name(), report->text());
    const QString answer = report->text();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_PageDown);
    QCOMPARE(name(), answer);
    search(generatedVerse(2, 40).left(4));
    QTest::keySequence(window, QKeySequence::FindNext);
    QTRY_VERIFY(report->text().contains(QStringLiteral("处")));
    QCOMPARE(name(), report->text());
}

void tst_Window::nightFollowsADarkDesktop_data()
{
    QTest::addColumn<bool>("darkDesktop");
    QTest::addColumn<QByteArray>("stored"); // the file's view/night, or none
    QTest::addColumn<bool>("night");
    QTest::newRow("light desktop, first start") << false << QByteArray() << false;
    QTest::newRow("dark desktop, first start") << true << QByteArray() << true;
    QTest::newRow("dark desktop, day chosen") << true << QByteArray("false") << false;
    QTest::newRow("light desktop, night chosen") << false << QByteArray("true") << true;
}

// A dark theme or Windows' high contrast: light on dark from the first start,
// until the reader chooses.
void tst_Window::nightFollowsADarkDesktop()
{
    QFETCH(bool, darkDesktop);
    QFETCH(QByteArray, stored);
    QFETCH(bool, night);
    const QPalette before = QApplication::palette();
    const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    if (darkDesktop) {
        QPalette dark = before;
        dark.setColor(QPalette::Window, Qt::black);
        dark.setColor(QPalette::WindowText, Qt::white);
        QApplication::setPalette(dark);
    }
    if (!stored.isNull()) {
        QVERIFY(QDir().mkpath(QFileInfo(settingsFile()).path()));
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nversion=1\n[view]\nnight=" + stored + "\n");
    }
    createWindow();
    QTRY_COMPARE(view->toPlainText(), EveryVerse);
    QCOMPARE(child<QAction>("nightAction")->isChecked(), night);
    QCOMPARE(view->palette().color(QPalette::Base).lightness() < 128, night);
}

void tst_Window::textScale_data()
{
    QTest::addColumn<qreal>("interfacePoints");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("Windows' usual 9 points") << 9.0 << 1.0;
    QTest::newRow("text half as large again") << 13.5 << 1.5;
    QTest::newRow("smaller: never below the reader's") << 8.0 << 1.0;
    QTest::newRow("past Windows' largest") << 30.0 << 2.25;
}

// The view grows with the system's text size (Windows' setting); the steps
// of the font menu stay the reader's.
void tst_Window::textScale()
{
    QFETCH(qreal, interfacePoints);
    QFETCH(qreal, scale);
    QCOMPARE(PlatformFonts::textScale(interfacePoints), scale);
    // Offscreen the system says nothing: the reader's size as it is.
    QCOMPARE(PlatformFonts::textScale(), 1.0);
}

void tst_Window::printKeepsHeadingsAndLongVerses_data()
{
    QTest::addColumn<int>("partLines");
    QTest::newRow("from the menu") << 0;
    QTest::newRow("laid out in parts") << 7;
}

// On paper a sura's heading and basmala stay with its first verse, and a
// verse taller than a page goes on over the next, nothing of it lost or
// printed twice, where the printed text's parts meet too.
void tst_Window::printKeepsHeadingsAndLongVerses()
{
    QFETCH(int, partLines);
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdfinfo.isEmpty() || pdftotext.isEmpty())
        QSKIP("pdfinfo and pdftotext (poppler-utils) are not on the PATH: not installed, or a "
              "Windows build under Wine, where the host's tools are out of reach");
    // Suras of three verses of differing lengths, so that pages end all
    // about them; then one verse of some 6000 characters.
    QByteArray xml = "<quran>\n";
    const QString basmala = QStringLiteral("奉至仁至慈的安拉之名");
    QString longVerse = QStringLiteral("长节");
    for (int clause = 1; clause <= 900; ++clause)
        longVerse += QStringLiteral("第%1句，").arg(clause);
    for (int sura = 1; sura <= 31; ++sura) {
        xml += QStringLiteral("<sura id=\"%1\" name=\"章%1\">").arg(sura).toUtf8();
        const int ayas = sura == 31 ? 1 : 3;
        for (int aya = 1; aya <= ayas; ++aya) {
            const QString text = sura == 1 && aya == 1 ? basmala
                    : sura == 31                       ? longVerse
                    : QStringLiteral("第%1章第%2节").arg(sura).arg(aya)
                            + QStringLiteral("安拉是全知的，").repeated(3 + (sura * 7 + aya * 5) % 17);
            xml += QStringLiteral("<aya id=\"%1\"><qurantext>%2</qurantext></aya>").arg(aya).arg(text).toUtf8();
        }
        xml += "</sura>\n";
    }
    xml += "</quran>\n";
    QFile file(QStringLiteral("Tavrel.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xml);
    file.close();
    withHeadings = true;
    createWindow();
    QTRY_VERIFY(view->toPlainText().contains(QStringLiteral("[31:1]")));
    QVERIFY(!headingLines().isEmpty());

    const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("headings.pdf"));
    if (partLines == 0) {
        ModalAnswerer answerer(printingTo(pdf));
        child<QAction>("printAction")->trigger();
        QVERIFY(answerer.answered());
    } else {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        PrintedPages(view->document(), view->font(), ReaderSettings::DefaultPrintFont)
                .print(&printer, QStringLiteral("古兰经"), partLines);
    }
    const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                              .match(toolOutput(pdfinfo, {pdf}))
                              .captured(1)
                              .toInt();
    QVERIFY(pages > 3);
    const QRegularExpression heading(QStringLiteral("^第 \\d+ 章 "));
    for (int page = 1; page < pages; ++page) {
        const QString text = toolOutput(pdftotext, {QStringLiteral("-f"), QString::number(page),
                                                    QStringLiteral("-l"), QString::number(page), pdf,
                                                    QStringLiteral("-")});
        QStringList lines = text.split(QLatin1Char('\n'));
        lines.removeIf([](const QString &line) { return line.trimmed().isEmpty(); });
        // The last line above the page's number.
        const QString last = lines.value(lines.size() - 2).trimmed();
        QVERIFY2(!last.contains(heading) && last != basmala,
                 qPrintable(QStringLiteral("page %1 ends with: %2").arg(page).arg(last)));
    }
    QString printed = toolOutput(pdftotext, {pdf, QStringLiteral("-")});
    printed.remove(QRegularExpression(QStringLiteral("\\s")));
    printed.remove(QRegularExpression(QStringLiteral("第\\d+页，共\\d+页")));
    printed.remove(QStringLiteral("古兰经"));
    // Every clause of the long verse, none lost where a page ends.
    QVERIFY2(printed.contains(QStringLiteral("[31:1]长节第1句，")), qPrintable(printed.right(300)));
    for (int clause = 1; clause <= 900; ++clause) {
        const QString words = QStringLiteral("第%1句，").arg(clause);
        QVERIFY2(printed.count(words) == 1, qPrintable(words));
    }
    for (int sura = 1; sura <= 30; ++sura) {
        for (int aya = 1; aya <= 3; ++aya) {
            const QString key = QStringLiteral("[%1:%2]").arg(sura).arg(aya);
            QVERIFY2(printed.count(key) == 1, qPrintable(key));
        }
    }
}

void tst_Window::printSizeBounded_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("size");
    QTest::newRow("as stored") << QByteArray("14") << 14;
    QTest::newRow("above 30") << QByteArray("99") << 30;
    QTest::newRow("below 6") << QByteArray("2") << 6;
}

// The print's size as the file holds it, brought within 6–30.
void tst_Window::printSizeBounded()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, size);
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile()).path()));
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[General]\nversion=1\n[print]\nfontSize=" + stored + "\n");
    file.close();
    QCOMPARE(ReaderSettings().printSize(), size);
}

// A plan of each kind comes back as it was; an ended one does not come back.
void tst_Window::planKeptAndEnded()
{
    const QDate start(2026, 3, 1);
    for (const ReadingPlan &plan : {ReadingPlan(ReadingPlan::ByPages, 50, start, 3),
                                    ReadingPlan(ReadingPlan::ByJuz, 0, start, 7)}) {
        {
            ReaderSettings settings;
            settings.setPlan(plan);
        }
        const ReadingPlan read = ReaderSettings().plan();
        QCOMPARE(read.kind(), plan.kind());
        QCOMPARE(read.days(), plan.days());
        QCOMPARE(read.start(), start);
        QCOMPARE(read.done(), plan.done());
    }
    {
        ReaderSettings settings;
        settings.setPlan(ReadingPlan());
    }
    QVERIFY(!ReaderSettings().plan().isSet());
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(!file.readAll().contains("plan"), qPrintable(settingsFile()));
}

// One write at a time, the newest values last: a change made while a write
// is under way lands when that write ends, with no change or close after it.
// The lock the settings file takes while it is written holds the write.
void tst_Window::settingsWrittenInTurn()
{
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile()).path()));
    QLockFile held(settingsFile() + QStringLiteral(".lock"));
    QVERIFY(held.lock());
    QThreadPool *pool = QThreadPool::globalInstance();
    const int idle = pool->activeThreadCount();
    ReaderSettings settings;
    // Let go before the settings wait for their writes at the end.
    auto release = qScopeGuard([&held] { held.unlock(); });
    QSignalSpy delays(settings.findChild<QTimer *>(QStringLiteral("writeTimer")), &QTimer::timeout);
    settings.setFontSize(18);
    QTRY_COMPARE(delays.count(), 1);
    QTRY_COMPARE(pool->activeThreadCount(), idle + 1);
    settings.setFontSize(21);
    QTRY_COMPARE(delays.count(), 2);
    QCOMPARE(pool->activeThreadCount(), idle + 1);
    release.dismiss();
    held.unlock();
    QTRY_COMPARE(QSettings(settingsFile(), ReaderSettings::Format).value("view/fontSize").toInt(), 21);
    QTRY_COMPARE(pool->activeThreadCount(), idle);
}

QTEST_MAIN(tst_Window)
#include "tst_window.moc"
