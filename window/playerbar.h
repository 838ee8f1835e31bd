#ifndef PLAYERBAR_H
#define PLAYERBAR_H

#include "audio/reciter.h"
#include "window/readersettings.h"

#include <QList>
#include <QToolBar>

QT_BEGIN_NAMESPACE
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
QT_END_NAMESPACE

// The recitation's controls, a tool bar under the text: the reciter (one of the
// list, or a folder on disk chosen here), what is heard (the recitation, the
// translation read after it, or the translation alone), previous, play or pause, stop and
// next, the verse to stop after once one is chosen, how often each verse and
// the whole are repeated, the pause after a verse, the speed, the volume;
// while the recitation downloads, its progress and a cancel button. What does not fit a narrow window is behind the bar's
// extension arrow. Says what the reader chose; plays nothing.
// GUI thread; owned by the window.
class PlayerBar : public QToolBar
{
    Q_OBJECT

public:
    PlayerBar(const QList<Reciter> &reciters, QWidget *parent = nullptr);

    // The reader's choices; the reciter by id, or a folder on disk.
    ReaderSettings::Recitation choices() const;
    void setChoices(const ReaderSettings::Recitation &choices);
    Reciter reciter() const;
    // The reciters of the list.
    const QList<Reciter> &knownReciters() const { return reciters; }

    // The translation read aloud as chosen outside the bar (voice, rate,
    // numbers, which translation): kept with the bar's choices.
    void setSpeech(const ReaderSettings::Recitation &speech);

    // The key of the verse playing stops after; empty: the end of what is shown.
    QString stopAfter() const { return stopKey; }
    void setStopAfter(const QString &key);

    // Playing, paused or stopped, as the play button shows it.
    void showPlaying(bool playing);
    // A download under way: files done of all, megabytes, time left.
    void showDownload(int done, int total, qint64 bytes, qint64 msLeft);
    void showDownloadEnded();
    void setNight(bool night);

    QPushButton *playButton() const { return play; }
    // Its controls in the order Tab goes through them.
    QList<QWidget *> tabStops() const;

signals:
    void playPressed();
    void stopPressed();
    void nextPressed();
    void previousPressed();
    void reciterChosen();
    void choicesChanged();
    void stopAfterChanged();
    void cancelDownloadPressed();

private:
    void createButtons();
    void createRepeats();
    void createDownloads();
    void addCaptioned(const QString &caption, QWidget *control);
    void chooseFolder();
    int placeFolder(const QString &folder);
    void style();

    QList<Reciter> reciters;
    Reciter folderReciter; // a folder on disk, once chosen
    QComboBox *reciterList = nullptr;
    QComboBox *listeningList = nullptr;
    ReaderSettings::Recitation speech; // its voice, rate, numbers and translation
    QPushButton *previous = nullptr;
    QPushButton *play = nullptr;
    QPushButton *stop = nullptr;
    QPushButton *next = nullptr;
    QPushButton *stopAfterButton = nullptr; // shown while a verse to stop after is chosen
    QAction *stopAfterPlace = nullptr;
    QString stopKey;
    QSpinBox *verseRepeats = nullptr;
    QSpinBox *rangeRepeats = nullptr;
    QComboBox *pause = nullptr;
    QComboBox *speed = nullptr;
    QSlider *volume = nullptr;
    QProgressBar *progress = nullptr;
    QPushButton *cancelDownload = nullptr;
    QLabel *progressText = nullptr;
    QList<QAction *> progressActions; // the bar's places of the progress, shown while downloading
    bool night = false;
    int lastReciterRow = 0;
};

#endif // PLAYERBAR_H
