/*
 * Builds the recitation's toolbar and turns its controls into one ReaderSettings::Recitation and
 * back. The bar plays and downloads nothing itself: presses and changes go out as signals, and the
 * state to show comes in through showPlaying(), showDownload() and showDownloadEnded(). Rows of
 * the reciter list have meaning by position: the given reciters, then at most one folder, then the
 * entry that opens the folder dialog. choices() starts from the settings last handed in, so fields
 * without a control here survive the round trip.
 */
#include "window/playerbar.h"

#include "window/querypanel.h"
#include "worker/resultlines.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace {

// The pauses offered, in ms; as long as the verse last.
const int Pauses[] = {0, 1000, 2000, 3000, 5000, 10000,
                      ReaderSettings::Recitation::AsLongAsTheVerse};

} // namespace

// The create functions must run before the widths, the addWidget() calls and style(), which all
// use the pointers they set.
PlayerBar::PlayerBar(const QList<Reciter> &reciters, QWidget *parent)
    : QToolBar(tr("诵读"), parent)
    , reciters(reciters)
{
    setObjectName(QStringLiteral("playerBar"));
    // Where the window puts it: part of the window, not a bar to drag about.
    setMovable(false);
    setFloatable(false);
    reciterList = new QComboBox(this);
    reciterList->setObjectName(QStringLiteral("reciterCombo"));
    reciterList->setAccessibleName(tr("诵读者"));
    reciterList->setToolTip(tr("诵读者：经文每节一个录音文件，来自网上或磁盘上的文件夹"));
    for (const Reciter &reciter : reciters) {
        reciterList->addItem(reciter.name, reciter.id);
        reciterList->setItemData(reciterList->count() - 1,
                                 tr("%1（%2），%3 kbit/s")
                                         .arg(reciter.fullName, reciter.latinName)
                                         .arg(reciter.bitrate),
                                 Qt::ToolTipRole);
    }
    reciterList->addItem(tr("选择文件夹…"));
    reciterList->setItemData(reciterList->count() - 1,
                             tr("磁盘（如 U 盘）上的诵读文件夹，文件名为 001001.mp3 这样的章节号"),
                             Qt::ToolTipRole);
    // activated comes only from the user's choice, not from setCurrentIndex(), and also when the
    // same entry is chosen again, so the folder dialog can be opened twice running. The dialog's
    // entry is found as the last row because its number moves up by one once a folder is placed.
    connect(reciterList, &QComboBox::activated, this, [this](int row) {
        if (row == reciterList->count() - 1) {
            chooseFolder();
            return;
        }
        // Kept so that a cancelled folder dialog can put the list back: by then the list already
        // shows the dialog's entry.
        lastReciterRow = row;
        emit reciterChosen();
        emit choicesChanged();
    });
    listeningList = new QComboBox(this);
    listeningList->setObjectName(QStringLiteral("listeningCombo"));
    listeningList->setAccessibleName(tr("收听"));
    listeningList->setToolTip(tr("只听诵读；每节诵读后用系统语音朗读它的中文译文；或只朗读译文（不用联网，也不用诵读者）"));
    listeningList->addItem(tr("只听诵读"));
    listeningList->addItem(tr("诵读后读译文"));
    listeningList->addItem(tr("只读译文"));
    connect(listeningList, &QComboBox::activated, this, &PlayerBar::choicesChanged);
    createButtons();
    createRepeats();
    createDownloads();
    // The lists no wider than their names need: in a window of 800 pixels
    // only the volume is left behind the bar's arrow.
    reciterList->setMaximumWidth(reciterList->fontMetrics().horizontalAdvance(QStringLiteral("阿卜杜·巴西特")) + 30);
    pause->setMaximumWidth(pause->fontMetrics().horizontalAdvance(QStringLiteral("与该节等长")) + 30);
    speed->setMaximumWidth(speed->fontMetrics().horizontalAdvance(QStringLiteral("0.75×")) + 30);

    addWidget(reciterList);
    addWidget(listeningList);
    for (QPushButton *button : {previous, play, stop, next})
        addWidget(button);
    // A widget in a toolbar is shown and hidden through the action addWidget() returns, so that
    // action is kept and not just the button.
    stopAfterPlace = addWidget(stopAfterButton);
    stopAfterPlace->setVisible(false);
    addSeparator();
    addCaptioned(tr("每节"), verseRepeats);
    addCaptioned(tr("全部"), rangeRepeats);
    addCaptioned(tr("停顿"), pause);
    addCaptioned(tr("速度"), speed);
    addCaptioned(tr("音量"), volume);
    addSeparator();
    // Kept in one list so that the progress, its cancel button and its text appear and go
    // together.
    progressActions = {addWidget(progress), addWidget(cancelDownload), addWidget(progressText)};
    showDownloadEnded();
    style();
}

QList<QWidget *> PlayerBar::tabStops() const
{
    // The order in which the bar shows them. Hidden ones can stay in the list, as the toolkit
    // passes over them when the focus moves.
    return {reciterList, listeningList, previous, play, stop, next, stopAfterButton, verseRepeats, rangeRepeats,
            pause, speed, volume, cancelDownload};
}

void PlayerBar::addCaptioned(const QString &caption, QWidget *control)
{
    auto *label = new QLabel(caption, this);
    label->setBuddy(control);
    label->setContentsMargins(4, 0, 1, 0);
    addWidget(label);
    addWidget(control);
}

void PlayerBar::createButtons()
{
    struct Row
    {
        // A reference to the member pointer: the loop below creates each button and stores it in
        // the bar's own field through it.
        QPushButton *&button;
        const char *name;
        const char *text;
        const char *tip;
        void (PlayerBar::*pressed)();
    };
    const Row rows[] = {
            {previous, "previousVerseButton", QT_TR_NOOP("上一节"), QT_TR_NOOP("诵读上一节（F7）"),
             &PlayerBar::previousPressed},
            {play, "playButton", QT_TR_NOOP("播放"), QT_TR_NOOP("从光标所在的一节开始诵读；再按暂停（F8）"),
             &PlayerBar::playPressed},
            {stop, "stopButton", QT_TR_NOOP("停止"), QT_TR_NOOP("停止诵读（Shift+F8）"),
             &PlayerBar::stopPressed},
            {next, "nextVerseButton", QT_TR_NOOP("下一节"), QT_TR_NOOP("诵读下一节（F9）"),
             &PlayerBar::nextPressed},
    };
    // QT_TR_NOOP only marks the table's texts for translation; tr() here looks them up.
    for (const Row &row : rows) {
        row.button = new QPushButton(tr(row.text), this);
        row.button->setObjectName(QLatin1String(row.name));
        row.button->setToolTip(tr(row.tip));
        connect(row.button, &QPushButton::clicked, this, row.pressed);
    }
    // Pressed, playing goes on to the end of what is shown again.
    stopAfterButton = new QPushButton(this);
    stopAfterButton->setObjectName(QStringLiteral("stopAfterButton"));
    connect(stopAfterButton, &QPushButton::clicked, this, [this] {
        // Cleared before the signals go out, so that a slot calling choices() already reads an
        // empty stopAfter.
        setStopAfter(QString());
        emit stopAfterChanged();
        emit choicesChanged();
    });
}

void PlayerBar::setSpeech(const ReaderSettings::Recitation &chosen)
{
    // Replaces the whole base that choices() starts from. Fields that have a control are
    // overwritten there, so only the others take effect from here.
    speech = chosen;
    emit choicesChanged();
}

// Emits nothing, so setChoices() can use it without reporting a change; the button's own handler
// emits for itself. An empty key means no stopping place: the texts are still rewritten, but the
// button is hidden.
void PlayerBar::setStopAfter(const QString &key)
{
    stopKey = key;
    const VerseRef at = ResultLines::verse(key);
    const QString verse = QStringLiteral("%1:%2").arg(at.sura).arg(at.aya);
    stopAfterButton->setText(tr("到 %1 止").arg(verse));
    stopAfterButton->setToolTip(tr("读完 %1 就停止；点一下取消").arg(verse));
    stopAfterButton->setAccessibleName(tr("读到 %1 停止，按下取消").arg(verse));
    stopAfterPlace->setVisible(!key.isEmpty());
}

void PlayerBar::createRepeats()
{
    const auto spin = [this](const char *name, const QString &accessible) {
        auto *box = new QSpinBox(this);
        box->setObjectName(QLatin1String(name));
        box->setRange(0, ReaderSettings::Recitation::MostRepeats);
        box->setValue(1);
        box->setSuffix(tr(" 遍"));
        // 0: over and over, until stopped.
        box->setSpecialValueText(tr("不停"));
        box->setAccessibleName(accessible);
        // What the keys reach in it: its line, named as the box.
        for (QWidget *inside : box->findChildren<QWidget *>())
            inside->setAccessibleName(accessible);
        // Connected after setValue(1), so that building the box reports no change.
        connect(box, &QSpinBox::valueChanged, this, &PlayerBar::choicesChanged);
        return box;
    };
    verseRepeats = spin("verseRepeatsSpin", tr("每节重复"));
    verseRepeats->setToolTip(tr("每一节读几遍，背诵时用；0：不停地读"));
    rangeRepeats = spin("rangeRepeatsSpin", tr("全部重复"));
    rangeRepeats->setToolTip(tr("显示的经文从头到尾读几遍；0：不停地读"));

    pause = new QComboBox(this);
    pause->setObjectName(QStringLiteral("pauseCombo"));
    pause->setAccessibleName(tr("每节后停顿"));
    for (const int ms : Pauses) {
        // Tested before the division, as this value is a marker and not a length of time. The
        // others become seconds, 3000 giving 3. The number itself goes in as the item's data,
        // which choices() reads back.
        if (ms == ReaderSettings::Recitation::AsLongAsTheVerse)
            pause->addItem(tr("与该节等长"), ms);
        else if (ms == 0)
            pause->addItem(tr("不停顿"), ms);
        else
            pause->addItem(tr("%1 秒").arg(ms / 1000), ms);
    }
    pause->setToolTip(tr("每节读完后停顿，让读者跟读"));
    connect(pause, &QComboBox::activated, this, &PlayerBar::choicesChanged);

    speed = new QComboBox(this);
    speed->setObjectName(QStringLiteral("speedCombo"));
    speed->setAccessibleName(tr("速度"));
    speed->setToolTip(tr("诵读的快慢，音高不变"));
    // The label is the factor and the data the percentage: 75 shows as 0.75× and is stored as 75.
    for (const int percent : {50, 75, 100, 125, 150, 200})
        speed->addItem(tr("%1×").arg(percent / 100.0), percent);
    speed->setCurrentIndex(speed->findData(100));
    connect(speed, &QComboBox::activated, this, &PlayerBar::choicesChanged);

    volume = new QSlider(Qt::Horizontal, this);
    volume->setObjectName(QStringLiteral("volumeSlider"));
    volume->setAccessibleName(tr("音量"));
    volume->setMinimumWidth(60);
    volume->setMaximumWidth(90);
    volume->setRange(0, 100);
    volume->setValue(100);
    connect(volume, &QSlider::valueChanged, this, &PlayerBar::choicesChanged);
}

void PlayerBar::createDownloads()
{
    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("downloadProgress"));
    progress->setAccessibleName(tr("下载进度"));
    cancelDownload = new QPushButton(tr("取消"), this);
    cancelDownload->setObjectName(QStringLiteral("cancelDownloadButton"));
    cancelDownload->setToolTip(tr("停止下载；已下载的文件保留，下次从这里继续"));
    connect(cancelDownload, &QPushButton::clicked, this, &PlayerBar::cancelDownloadPressed);
    progressText = new QLabel(this);
    progressText->setObjectName(QStringLiteral("downloadText"));
}

void PlayerBar::chooseFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(
            this, tr("选择诵读文件夹"), folderReciter.folder);
    // Cancelled: the earlier row is shown again and no signal goes out.
    if (folder.isEmpty()) {
        reciterList->setCurrentIndex(lastReciterRow);
        return;
    }
    // Placing the folder may insert a row and so shift the current index; the row is therefore set
    // explicitly afterwards, before the signals let others ask for reciter().
    lastReciterRow = placeFolder(folder);
    reciterList->setCurrentIndex(lastReciterRow);
    emit reciterChosen();
    emit choicesChanged();
}

// The folder's entry, after the list's reciters and before 选择文件夹…: one
// entry, the last folder chosen.
int PlayerBar::placeFolder(const QString &folder)
{
    folderReciter = Reciter::fromFolder(folder);
    const int row = int(reciters.size());
    // True only while no folder has been placed. With 5 reciters the count is 6, so a row is
    // inserted at 5 and the dialog's entry moves to 6; the next folder finds 7 and just rewrites
    // row 5.
    if (reciterList->count() == row + 1)
        reciterList->insertItem(row, QString());
    reciterList->setItemText(row, folderReciter.name);
    reciterList->setItemData(row, folderReciter.fullName, Qt::ToolTipRole);
    return row;
}

ReaderSettings::Recitation PlayerBar::choices() const
{
    ReaderSettings::Recitation chosen = speech;
    chosen.listening = listeningList->currentIndex();
    const Reciter now = reciter();
    // A folder is saved as an empty id with its path; setChoices() tells it from a listed reciter
    // by that.
    chosen.reciter = now.isLocal() ? QString() : now.id;
    // With a listed reciter chosen the last folder is still saved, so its entry is there again
    // after setChoices().
    chosen.folder = now.isLocal() ? now.folder : folderReciter.folder;
    chosen.verseRepeats = verseRepeats->value();
    chosen.rangeRepeats = rangeRepeats->value();
    chosen.pauseMs = pause->currentData().toInt();
    chosen.volume = volume->value();
    chosen.speedPercent = speed->currentData().toInt();
    chosen.stopAfter = stopKey;
    return chosen;
}

void PlayerBar::setChoices(const ReaderSettings::Recitation &chosen)
{
    // Spin boxes and sliders signal on setValue() too. Unblocked, the first one set would announce
    // a change while the rest still held old values. The combo boxes need no blocker, being
    // connected through activated.
    const QSignalBlocker blockers[] = {QSignalBlocker(verseRepeats), QSignalBlocker(rangeRepeats),
                                       QSignalBlocker(volume)};
    speech = chosen;
    // A number outside the list goes to the nearest end: with three entries, 7 becomes 2 and -1
    // becomes 0.
    listeningList->setCurrentIndex(qBound(0, chosen.listening, listeningList->count() - 1));
    verseRepeats->setValue(chosen.verseRepeats);
    rangeRepeats->setValue(chosen.rangeRepeats);
    volume->setValue(chosen.volume);
    const int speedRow = speed->findData(chosen.speedPercent);
    // A speed not offered, such as 110, falls back to 100; an unknown pause below falls back to
    // the first row, no pause.
    speed->setCurrentIndex(speedRow >= 0 ? speedRow : speed->findData(100));
    const int pauseRow = pause->findData(chosen.pauseMs);
    pause->setCurrentIndex(pauseRow >= 0 ? pauseRow : 0);
    setStopAfter(chosen.stopAfter);
    if (!chosen.folder.isEmpty())
        placeFolder(chosen.folder);
    // The folder's row exists by now, since placeFolder() ran above for the same non-empty folder.
    // An id no longer in the list gives -1, and the first row is taken.
    const int row = chosen.reciter.isEmpty() && !chosen.folder.isEmpty()
            ? int(reciters.size())
            : reciterList->findData(chosen.reciter);
    lastReciterRow = row >= 0 ? row : 0;
    reciterList->setCurrentIndex(lastReciterRow);
}

Reciter PlayerBar::reciter() const
{
    const int row = reciterList->currentIndex();
    if (row >= 0 && row < reciters.size())
        return reciters.at(row);
    // Before a folder is placed this row is the dialog's entry, hence the isLocal() test. With 5
    // reciters, row 5 is a folder only once one was chosen.
    if (row == reciters.size() && folderReciter.isLocal())
        return folderReciter;
    // Nothing usable is selected: a default Reciter, which callers must expect.
    return Reciter();
}

void PlayerBar::showPlaying(bool playing)
{
    play->setText(playing ? tr("暂停") : tr("播放"));
}

void PlayerBar::showDownload(int done, int total, qint64 bytes, qint64 msLeft)
{
    for (QAction *shown : std::as_const(progressActions))
        shown->setVisible(true);
    // At least 1, because a range of 0 to 0 would turn the bar into a busy indicator.
    progress->setRange(0, qMax(1, total));
    progress->setValue(done);
    const QString megabytes = QString::number(bytes / 1048576.0, 'f', 1);
    // The time left is given only when it is above 0, rounded up to whole seconds: 1 ms shows 1,
    // and 1500 ms shows 2.
    progressText->setText(msLeft > 0 ? tr("%1/%2 个文件，%3 MB，还要约 %4 秒")
                                               .arg(done)
                                               .arg(total)
                                               .arg(megabytes)
                                               .arg((msLeft + 999) / 1000)
                                     : tr("%1/%2 个文件，%3 MB").arg(done).arg(total).arg(megabytes));
}

// The bar, the button and the counts go; what the download came to is said
// in the status bar.
void PlayerBar::showDownloadEnded()
{
    for (QAction *shown : std::as_const(progressActions))
        shown->setVisible(false);
}

void PlayerBar::setNight(bool dark)
{
    night = dark;
    style();
}

// Sets the sheets afresh from the night flag, so it can be called again at any switch. In the
// lists' sheet the margin rule must come last, since the later of two equal rules wins.
void PlayerBar::style()
{
    for (QPushButton *button : {previous, play, stop, next, stopAfterButton, cancelDownload})
        button->setStyleSheet(QueryPanel::buttonStyle(night));
    // The panel's lists, without the room the panel keeps on their right.
    for (QComboBox *combo : {reciterList, listeningList, pause, speed})
        combo->setStyleSheet(QueryPanel::comboStyle(night)
                             + QLatin1String("QComboBox { margin-right: 0px; }"));
    // The buttons apart, as the panel's are.
    setStyleSheet(QStringLiteral("QToolBar { spacing: 4px; }"));
}
