#ifndef RECITATIONCONTROL_H
#define RECITATIONCONTROL_H

#include "audio/recitationplayer.h"
#include "worker/translation.h"

#include <QObject>

#include <functional>
#include <optional>

class MyMdi;
QT_BEGIN_NAMESPACE
class QAction;
class QMenu;
QT_END_NAMESPACE
class PlayerBar;
class ReaderSettings;
class ReaderStatusBar;
class SpeechMenu;
class RecitationDownloads;
class SoundingMark;
class VersePlaces;
class VerseReader;
class VoiceEngine;

// Between the player bar, the player and the view: plays what the view shows
// from the verse the reader chose, has the verse sounding marked and followed
// in the view (SoundingMark) and says it in the report field, fetches a sura
// or the whole recitation with its progress in the bar, and remembers the
// bar's choices.
// Has the translation read aloud after each verse or alone, with the voice,
// the rate and the translation chosen in its menu; the system's voice is
// asked for only once a reading is wanted. GUI thread; owned by the window.
class RecitationControl : public QObject
{
    Q_OBJECT

public:
    // ayaCount: how many verses a sura has, as the scripture loaded says.
    RecitationControl(PlayerBar *bar, MyMdi *view, VersePlaces *places, ReaderStatusBar *status,
                      ReaderSettings *settings, std::function<int(int)> ayaCount, QObject *parent);

    RecitationPlayer *player() const { return recitation; }
    // The 诵读 menu's entries: what the bar does, with its keys (the media
    // keys too); the downloads and 诵读管理; and 从这里播放 for the text's
    // context menu.
    QList<QAction *> playActions() const { return playEntries; }
    QList<QAction *> fileActions() const { return fileEntries; }
    QAction *playHereAction() const { return playHereEntry; }
    // 读到这一节停止: playing stops after the verse chosen; chosen again, not.
    QAction *stopHereAction() const { return stopHereEntry; }
    RecitationDownloads *downloads() const { return files; }
    // 译文朗读: the voice (Chinese ones only), the rate, the verse's number
    // said first, Ma Zhonggang's translation read instead of Ma Jian's.
    QMenu *speechMenu() const;
    // Ma Jian's translation of a verse, by its key.
    void setVerseText(const std::function<QString(const QString &key)> &text) { verseText = text; }
    // The engine the translation is read with, taken over; the system's
    // when none is given.
    void setVoiceEngine(VoiceEngine *engine);
    // The bar's and the verse sounding's colours, against the view's ground.
    void setNight(bool night);

    // Play from the verse chosen (the caret's, else the top's); pause and
    // resume when playing.
    void playOrPause();
    void playFromChosen();
    // Stopped, and a play waiting for the system's voice forgotten.
    void stopPlaying();
    void stopAfterChosen();
    // The sura of the verse chosen, or every verse, fetched for the reciter.
    void downloadSura();
    void downloadAll();
    // 诵读管理: the files on disk, reciter by reciter.
    void manageFiles();

private:
    void createActions();
    void download(const QList<RecitationPlayer::Verse> &verses);
    void showSounding(int sura, int aya);
    void downloaded(bool complete);
    void listVoices();
    void speechChosen();
    // The reader, made on first need, with the voice and rate chosen.
    VerseReader *verseReader();
    // A reading wanted: true when there is a voice to read with; the reader
    // told once when there is none.
    bool voiceFound();
    void voiceReady();
    void setListening(int listening);
    QStringList meaningOf(const RecitationQueue::Step &step);

    PlayerBar *bar = nullptr;
    VersePlaces *places = nullptr;
    ReaderStatusBar *status = nullptr;
    ReaderSettings *settings = nullptr;
    std::function<int(int)> ayaCount;
    RecitationDownloads *files = nullptr;
    RecitationPlayer *recitation = nullptr;
    SoundingMark *mark = nullptr;
    QList<QAction *> playEntries;
    QList<QAction *> fileEntries;
    QAction *playHereEntry = nullptr;
    QAction *stopHereEntry = nullptr;
    bool downloading = false; // the reader's download, not a verse fetched to play
    int failures = 0;
    QString lastFailure;

    std::function<QString(const QString &)> verseText;
    VoiceEngine *voiceEngine = nullptr; // given, until the reader takes it
    VerseReader *reader = nullptr;
    bool toldNoVoice = false;
    bool playWhenReady = false; // play pressed while the system's voice starts
    std::optional<Translation> zhonggang; // read on first need
    SpeechMenu *speech = nullptr;
};

#endif // RECITATIONCONTROL_H
