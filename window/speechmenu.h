#ifndef SPEECHMENU_H
#define SPEECHMENU_H

#include "audio/voiceengine.h"
#include "window/readersettings.h"

#include <QMenu>

QT_BEGIN_NAMESPACE
class QActionGroup;
QT_END_NAMESPACE

// 译文朗读: the voice (the Chinese ones, listed when the reader opens 语音),
// the rate, the verse's number said first, Ma Zhonggang's translation read
// instead of Ma Jian's. Says what the reader chose; reads nothing.
// GUI thread; owned by the window's player bar.
class SpeechMenu : public QMenu
{
    Q_OBJECT

public:
    SpeechMenu(const ReaderSettings::Recitation &chosen, QWidget *parent);

    // The voices offered: each variant of a voice ("…+Adam") left out but
    // the one chosen; none: why, for the reader.
    void setVoices(const QList<VoiceEngine::Voice> &chinese, const QString &current,
                   const QString &problem);
    // The menu's choices written into those of the recitation.
    void chosen(ReaderSettings::Recitation *recitation) const;

signals:
    void voicesWanted();
    void choiceMade();

private:
    QMenu *voiceMenu = nullptr;
    QActionGroup *voices = nullptr;
    QActionGroup *rates = nullptr;
    QAction *numbersEntry = nullptr;
    QAction *zhonggangEntry = nullptr;
};

#endif // SPEECHMENU_H
