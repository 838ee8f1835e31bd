/*
 * Turns presses on the player bar, menu actions and shortcut keys into calls on one recitation
 * player and one download queue, and carries their signals back to the bar, the status bar and the
 * mark in the view. The bar holds the current choices: they are read from it afresh whenever a
 * play, a reading or a download starts. The object that reads translations aloud is made late, on
 * the first call that needs it, and may become ready only some time after. A play asked for in
 * between is remembered and started by the ready signal. Downloads share their signals with the
 * player's own fetching, so a flag tells which progress and endings concern the user.
 */
#include "window/recitationcontrol.h"

#include "audio/recitationdownloads.h"
#include "audio/versereader.h"
#include "window/playerbar.h"
#include "window/readersettings.h"
#include "window/recitationmanager.h"
#include "window/readerstatusbar.h"
#include "window/soundingmark.h"
#include "window/speechmenu.h"
#include "window/verseplaces.h"
#include "worker/resultlines.h"
#include "worker/spokenverse.h"
#include "worker/tavrelxmlpaser.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include <utility>

namespace {

using Verse = RecitationQueue::Verse;

// Callers take a sura of zero or less in the result as no verse at all, as stopAfterChosen() and
// downloadSura() do.
Verse verseOf(const QString &key)
{
    const VerseRef verse = ResultLines::verse(key);
    return {verse.sura, verse.aya};
}

} // namespace

// The members are initialised in the order the header declares them, not the order written here:
// files must stay declared before recitation, which is built from it. The parameters hide the
// members of the same name, so the lambdas below, which capture only this, have to write this->bar
// and this->status.
RecitationControl::RecitationControl(PlayerBar *bar, MyMdi *view, VersePlaces *places,
                                     ReaderStatusBar *status, ReaderSettings *settings,
                                     std::function<int(int)> ayaCount, QObject *parent)
    : QObject(parent)
    , bar(bar)
    , places(places)
    , status(status)
    , settings(settings)
    , ayaCount(std::move(ayaCount))
    , files(new RecitationDownloads(RecitationDownloads::defaultRoot(), this))
    , recitation(new RecitationPlayer(files, this))
    , mark(new SoundingMark(view, places, this))
{
    // The saved choices go into the bar first, because the reciter is then read back from it. No
    // signal is connected yet, so nothing the bar emits here is written to the settings again.
    bar->setChoices(settings->recitation());
    recitation->setReciter(bar->reciter());
    // Volume and speed are kept as whole percentages and handed over as factors: 80 becomes 0.8,
    // 125 becomes 1.25.
    recitation->setVolume(settings->recitation().volume / 100.0);
    recitation->setSpeed(settings->recitation().speedPercent / 100.0);

    connect(bar, &PlayerBar::playPressed, this, &RecitationControl::playOrPause);
    connect(bar, &PlayerBar::stopPressed, this, &RecitationControl::stopPlaying);
    connect(bar, &PlayerBar::nextPressed, recitation, &RecitationPlayer::next);
    connect(bar, &PlayerBar::previousPressed, recitation, &RecitationPlayer::previous);
    connect(bar, &PlayerBar::reciterChosen, this, [this] {
        recitation->setReciter(this->bar->reciter());
    });
    // Any change sends all the choices on and saves them. The listening mode first reaches the
    // player here or in playFromChosen(), so starting the program with a reading mode saved does
    // not wake the voice by itself.
    connect(bar, &PlayerBar::choicesChanged, this, [this] {
        const ReaderSettings::Recitation chosen = this->bar->choices();
        recitation->setVolume(chosen.volume / 100.0);
        recitation->setSpeed(chosen.speedPercent / 100.0);
        setListening(chosen.listening);
        this->settings->setRecitation(chosen);
    });
    connect(bar, &PlayerBar::cancelDownloadPressed, files, &RecitationDownloads::cancel);
    connect(bar, &PlayerBar::stopAfterChanged, this, [this] {
        recitation->setStopAfter(verseOf(this->bar->stopAfter()));
    });

    // The mark goes only on a full stop; while paused it stays on the verse to be resumed.
    connect(recitation, &RecitationPlayer::stateChanged, this, [this](RecitationPlayer::State state) {
        this->bar->showPlaying(state == RecitationPlayer::Playing);
        if (state == RecitationPlayer::Stopped)
            mark->clear();
    });
    connect(recitation, &RecitationPlayer::versePlaying, this, &RecitationControl::showSounding);
    connect(recitation, &RecitationPlayer::failed, this, [this](int sura, int aya, const QString &why) {
        this->status->showProblem(tr("无法诵读 %1:%2：%3").arg(sura).arg(aya).arg(why));
    });
    // The reader's downloads show their progress; a verse fetched to play, not.
    connect(files, &RecitationDownloads::progressed, this, [this](int done, int total, qint64 bytes, qint64 left) {
        if (downloading)
            this->bar->showDownload(done, total, bytes, left);
    });
    connect(files, &RecitationDownloads::failed, this, [this](int sura, int aya, const QString &why) {
        if (!downloading)
            return;
        // Counted for the summary in downloaded(), which gives the total and the last reason only.
        ++failures;
        lastFailure = tr("无法下载 %1:%2：%3").arg(sura).arg(aya).arg(why);
        this->status->showProblem(lastFailure);
    });
    connect(files, &RecitationDownloads::finished, this, &RecitationControl::downloaded);

    createActions();
    speech = new SpeechMenu(settings->recitation(), bar);
    connect(speech, &SpeechMenu::voicesWanted, this, &RecitationControl::listVoices);
    connect(speech, &SpeechMenu::choiceMade, this, &RecitationControl::speechChosen);

}

// Builds the actions from a table. A row's list of keys also decides its menu: rows with keys join
// playEntries, rows without join fileEntries, so giving a download row a shortcut would move it to
// the other list.
void RecitationControl::createActions()
{
    struct Row
    {
        const char *name;
        const char *text;
        const char *tip;
        QList<QKeySequence> keys;
        std::function<void()> does;
    };
    const Row rows[] = {
            {"playAction", QT_TR_NOOP("播放/暂停(&P)"), QT_TR_NOOP("从光标所在的一节开始诵读；再按暂停"),
             {QKeySequence(Qt::Key_F8), QKeySequence(Qt::Key_MediaTogglePlayPause),
              QKeySequence(Qt::Key_MediaPlay), QKeySequence(Qt::Key_MediaPause)},
             [this] { playOrPause(); }},
            {"stopAction", QT_TR_NOOP("停止(&S)"), QT_TR_NOOP("停止诵读"),
             {QKeySequence(Qt::SHIFT | Qt::Key_F8), QKeySequence(Qt::Key_MediaStop)},
             [this] { stopPlaying(); }},
            {"previousVerseAction", QT_TR_NOOP("上一节(&B)"), QT_TR_NOOP("诵读上一节"),
             {QKeySequence(Qt::Key_F7), QKeySequence(Qt::Key_MediaPrevious)},
             [this] { recitation->previous(); }},
            {"nextVerseAction", QT_TR_NOOP("下一节(&N)"), QT_TR_NOOP("诵读下一节"),
             {QKeySequence(Qt::Key_F9), QKeySequence(Qt::Key_MediaNext)},
             [this] { recitation->next(); }},
            {"downloadSuraAction", QT_TR_NOOP("下载本章(&D)"),
             QT_TR_NOOP("把光标所在一章的诵读下载到本机，以后不联网也能听"), {},
             [this] { downloadSura(); }},
            {"downloadAllAction", QT_TR_NOOP("下载全部(&A)"),
             QT_TR_NOOP("下载这位诵读者的全部 6236 节；可以取消，下次从停下的地方继续"), {},
             [this] { downloadAll(); }},
            {"manageRecitationAction", QT_TR_NOOP("诵读管理(&M)…"),
             QT_TR_NOOP("各诵读者已下载的文件和大小；可以删除"), {}, [this] { manageFiles(); }},
    };
    for (const Row &row : rows) {
        // The table's texts are only marked for translation by QT_TR_NOOP; they are looked up
        // here, when the action is made.
        auto *action = new QAction(tr(row.text), this);
        action->setObjectName(QLatin1String(row.name));
        action->setStatusTip(tr(row.tip));
        action->setShortcuts(row.keys);
        // The connection keeps its own copy of the function, so it outlives the local table.
        connect(action, &QAction::triggered, this, row.does);
        (row.keys.isEmpty() ? fileEntries : playEntries).append(action);
    }
    // This action and the next are in neither list; they are handed out through getters of their
    // own.
    playHereEntry = new QAction(tr("从这里播放(&B)"), this);
    playHereEntry->setObjectName(QStringLiteral("playHereAction"));
    playHereEntry->setStatusTip(tr("从这一节开始诵读"));
    connect(playHereEntry, &QAction::triggered, this, &RecitationControl::playFromChosen);
    stopHereEntry = new QAction(tr("读到这一节停止(&T)"), this);
    stopHereEntry->setObjectName(QStringLiteral("stopHereAction"));
    stopHereEntry->setStatusTip(tr("诵读到光标所在的一节就停止；再选一次取消"));
    connect(stopHereEntry, &QAction::triggered, this, &RecitationControl::stopAfterChosen);
}

QMenu *RecitationControl::speechMenu() const
{
    return speech;
}

// The Chinese voices, for the menu: asked of the system when the reader looks.
void RecitationControl::listVoices()
{
    VerseReader *reading = verseReader();
    speech->setVoices(reading->chineseVoices(), reading->voice(), reading->missingVoiceProblem());
}

// A choice in the menu: kept with the bar's, and what reads now follows it.
void RecitationControl::speechChosen()
{
    // Begun from the bar's choices, so that whatever the speech menu does not change is passed on
    // as it was.
    ReaderSettings::Recitation chosen = bar->choices();
    speech->chosen(&chosen);
    // With no reader made yet nothing needs telling: verseReader() takes the voice and rate from
    // the bar when it makes one.
    if (reader) {
        reader->chooseVoice(chosen.voice);
        reader->setRate(chosen.speechRate / 10.0);
    }
    bar->setSpeech(chosen);
}

// The engine must not be null. It has to be given before the first verseReader() call, since a
// reader already made keeps the engine it has. Until then it is this object's child, and so is
// deleted with it if never used.
void RecitationControl::setVoiceEngine(VoiceEngine *engine)
{
    voiceEngine = engine;
    voiceEngine->setParent(this);
}

// Never returns null, but the reader returned may not be ready: callers ask isReady() or wait for
// voiceReady().
VerseReader *RecitationControl::verseReader()
{
    if (reader)
        return reader;
    // The exchange hands the engine over and leaves null behind, so it is not held in two places.
    reader = new VerseReader(this, std::exchange(voiceEngine, nullptr));
    const ReaderSettings::Recitation chosen = bar->choices();
    reader->chooseVoice(chosen.voice);
    reader->setRate(chosen.speechRate / 10.0);
    // The player calls back for each text, so a translation or numbering choice changed during
    // play counts from the next text asked for.
    recitation->setMeaning(reader, [this](const RecitationQueue::Step &step) { return meaningOf(step); });
    connect(reader, &VerseReader::ready, this, &RecitationControl::voiceReady);
    return reader;
}

// False too while the system's voice is starting: it says so when it has.
bool RecitationControl::voiceFound()
{
    if (verseReader()->canRead())
        return true;
    // The order matters: toldNoVoice is set only once the reader is ready. Tested the other way
    // round, a call made while the voice starts would use up the one message without showing it.
    if (reader->isReady() && !std::exchange(toldNoVoice, true))
        status->showProblem(reader->missingVoiceProblem());
    return false;
}

void RecitationControl::voiceReady()
{
    // The rate was first set when the reader was made, possibly before it was ready; it is set
    // again from the bar's present choice.
    reader->setRate(bar->choices().speechRate / 10.0);
    if (bar->choices().listening != RecitationPlayer::RecitationOnly)
        voiceFound();
    // Cleared before playing, so that a later ready signal does not start playback again.
    if (std::exchange(playWhenReady, false))
        playFromChosen();
}

void RecitationControl::setListening(int listening)
{
    if (listening != RecitationPlayer::RecitationOnly)
        voiceFound();
    // The mode is set even when no voice was found. The same number is compared with values of
    // both RecitationPlayer and ReaderSettings::Recitation, so the two must stay numbered alike.
    recitation->setListening(RecitationPlayer::Listening(listening));
}

// The step's file's translation (the basmala's for a basmala), after its
// number when the reader asks for it.
QStringList RecitationControl::meaningOf(const RecitationQueue::Step &step)
{
    // The text follows the file that sounds, while the number said below follows the verse it
    // belongs to. For a basmala before 2:1 the two differ, which is why no number is said then.
    const QString key = TavrelXMLPaser::verseKey({step.file.sura, step.file.aya});
    const ReaderSettings::Recitation chosen = bar->choices();
    QString text = verseText ? verseText(key) : QString();
    if (chosen.meaning == QLatin1String("mazhonggang")) {
        // A failed read leaves an empty Translation in place, so the file is tried once and not
        // again for every verse.
        if (!zhonggang) {
            QString problem;
            zhonggang = Translation::read(QDir(Translation::folder()).filePath(QStringLiteral("mazhonggang.xml")),
                                          &problem)
                                .value_or(Translation());
        }
        // A verse this translation lacks keeps the text from verseText.
        if (const QString *theirs = zhonggang->text(key))
            text = *theirs;
    }
    QStringList said = SpokenVerse::sentences(text);
    if (chosen.sayNumbers && !step.basmala)
        said.prepend(SpokenVerse::number(step.verse.sura, step.verse.aya));
    return said;
}

void RecitationControl::setNight(bool night)
{
    bar->setNight(night);
    mark->setNight(night);
}

void RecitationControl::playOrPause()
{
    switch (recitation->state()) {
    case RecitationPlayer::Playing:
        recitation->pause();
        break;
    case RecitationPlayer::Paused:
        recitation->resume();
        break;
    case RecitationPlayer::Stopped:
        playFromChosen();
        break;
    }
}

void RecitationControl::playFromChosen()
{
    const QStringList keys = places->shownVerses();
    QList<Verse> verses;
    for (const QString &key : keys)
        verses.append(verseOf(key));
    if (verses.isEmpty()) {
        status->showProblem(tr("没有可诵读的经文"));
        return;
    }
    // The verses stand in the same order as the keys, so an index into one fits the other. A
    // chosen verse not among those shown gives -1, raised to 0: play starts at the first.
    const qsizetype from = qMax<qsizetype>(0, keys.indexOf(places->chosenVerse()));
    const ReaderSettings::Recitation chosen = bar->choices();
    // The voice still starting (seconds, the first time): played once it has.
    if (chosen.listening != RecitationPlayer::RecitationOnly && !verseReader()->isReady()) {
        // Nothing is queued: voiceReady() runs this whole method again, with the verses and
        // choices as they are by then.
        playWhenReady = true;
        status->showReport(tr("正在准备系统语音…"));
        return;
    }
    // Read alone with no voice to read with: nothing to hear.
    if (chosen.listening == ReaderSettings::Recitation::ReadAlone && !voiceFound()) {
        // voiceFound() speaks up only once; here the message is repeated at each press, as
        // otherwise the press would seem to do nothing.
        status->showProblem(reader->missingVoiceProblem());
        return;
    }
    setListening(chosen.listening);
    RecitationQueue::Settings asked;
    asked.verseRepeats = chosen.verseRepeats;
    asked.rangeRepeats = chosen.rangeRepeats;
    asked.pauseAsVerse = chosen.pauseMs == ReaderSettings::Recitation::AsLongAsTheVerse;
    // A negative pause never reaches the queue as a length; the choice to wait as long as the
    // verse travels in pauseAsVerse.
    asked.pauseMs = qMax(0, chosen.pauseMs);
    asked.stopAfter = verseOf(chosen.stopAfter);
    // 播放 again: the view follows the verse, wherever the reader was.
    mark->follow();
    recitation->setReciter(bar->reciter());
    recitation->play(verses, from, asked);
}

void RecitationControl::stopPlaying()
{
    // Without this, a voice that became ready after the stop would still start the waiting play.
    playWhenReady = false;
    recitation->stop();
}

void RecitationControl::stopAfterChosen()
{
    const QString chosen = places->chosenVerse();
    if (verseOf(chosen).sura <= 0) {
        status->showProblem(tr("先把光标放在要停下的那一节"));
        return;
    }
    // A toggle: with 2:5 chosen the first call sets 2:5, the second finds it set and clears it.
    // Another verse chosen replaces it.
    bar->setStopAfter(bar->stopAfter() == chosen ? QString() : chosen);
    recitation->setStopAfter(verseOf(bar->stopAfter()));
    settings->setRecitation(bar->choices());
}

// The verse sounding marked, and said in the report field.
void RecitationControl::showSounding(int sura, int aya)
{
    mark->mark(sura, aya);
    if (recitation->recites())
        status->showReport(tr("正在诵读 %1:%2 · %3").arg(sura).arg(aya).arg(recitation->reciter().name));
    else
        status->showReport(tr("正在朗读 %1:%2 的译文").arg(sura).arg(aya));
}

void RecitationControl::downloadSura()
{
    const Verse chosen = verseOf(places->chosenVerse());
    const int sura = chosen.sura > 0 ? chosen.sura : 1;
    // The basmala its first verse is preceded by.
    QList<Verse> verses;
    // Sura 1 has the basmala as its own first verse and sura 9 has none. For sura 2, with 286
    // verses, 287 files are asked for.
    if (sura != 1 && sura != 9)
        verses.append({1, 1});
    for (int aya = 1; aya <= ayaCount(sura); ++aya)
        verses.append({sura, aya});
    download(verses);
}

// No basmala is added for the suras here, as 1:1 is already in the list.
void RecitationControl::downloadAll()
{
    QList<Verse> verses;
    for (int sura = 1; sura <= 114; ++sura) {
        for (int aya = 1; aya <= ayaCount(sura); ++aya)
            verses.append({sura, aya});
    }
    download(verses);
}

void RecitationControl::download(const QList<Verse> &verses)
{
    const Reciter reciter = bar->reciter();
    if (reciter.isLocal()) {
        status->showProblem(tr("这位诵读者的文件已在磁盘上，不用下载"));
        return;
    }
    // Both are set before fetch(), so that a signal sent from within it is already counted as part
    // of this download.
    failures = 0;
    downloading = true;
    files->fetch(reciter, verses);
}

void RecitationControl::manageFiles()
{
    RecitationManager manager(bar->knownReciters(), files, bar->window());
    manager.exec();
}

void RecitationControl::downloaded(bool complete)
{
    // The end of a fetch made for playing finds the flag false and goes unreported; the exchange
    // also lets each download be reported just once.
    if (!std::exchange(downloading, false))
        return;
    // Three endings follow: complete, incomplete with failures counted, and incomplete with none,
    // which is taken as cancelled.
    bar->showDownloadEnded();
    if (complete)
        status->showReport(tr("诵读文件已下载完毕"));
    else if (failures > 0)
        status->showProblem(tr("有 %1 个诵读文件没有下载成功（%2）").arg(failures).arg(lastFailure));
    else
        status->showReport(tr("下载已取消，已下载的文件保留"));
}
