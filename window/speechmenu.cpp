/*
 * Builds the menu from the recitation's present choices and writes the reader's changes back on
 * request. A change is announced by choiceMade(), which carries no values: they are read from the
 * checked entries through chosen(). The voice list starts empty; opening its submenu emits
 * voicesWanted(), and setVoices() replaces the list each time it is called.
 */
#include "window/speechmenu.h"

#include <QActionGroup>

namespace {

// The rates offered, in tenths of the voice's range either side of its own.
const struct
{
    int rate;
    const char *text;
} Rates[] = {{-6, QT_TRANSLATE_NOOP("SpeechMenu", "很慢")},
             {-3, QT_TRANSLATE_NOOP("SpeechMenu", "慢")},
             {0, QT_TRANSLATE_NOOP("SpeechMenu", "正常")},
             {3, QT_TRANSLATE_NOOP("SpeechMenu", "快")},
             {6, QT_TRANSLATE_NOOP("SpeechMenu", "很快")}};

const char Zhonggang[] = "mazhonggang";

} // namespace

SpeechMenu::SpeechMenu(const ReaderSettings::Recitation &chosen, QWidget *parent)
    : QMenu(tr("译文朗读(&Y)"), parent)
    , voices(new QActionGroup(this))
    , rates(new QActionGroup(this))
{
    setObjectName(QStringLiteral("speechMenu"));
    voiceMenu = addMenu(tr("语音(&V)"));
    voiceMenu->setObjectName(QStringLiteral("voiceMenu"));
    // The system is asked for its voices when the reader looks, not before.
    connect(voiceMenu, &QMenu::aboutToShow, this, &SpeechMenu::voicesWanted);
    // triggered comes from the reader's use of an entry, not from setChecked(), so filling the
    // menu reports no choice.
    connect(voices, &QActionGroup::triggered, this, &SpeechMenu::choiceMade);
    QMenu *rateMenu = addMenu(tr("语速(&R)"));
    rateMenu->setObjectName(QStringLiteral("rateMenu"));
    for (const auto &row : Rates) {
        // The table holds untranslated texts, marked for the SpeechMenu context; tr() looks them
        // up in that context here.
        QAction *rate = rateMenu->addAction(tr(row.text));
        rate->setCheckable(true);
        rate->setData(row.rate);
        // A rate outside the table, such as 4, checks no entry, and chosen() then leaves it as it
        // is.
        rate->setChecked(row.rate == chosen.speechRate);
        rates->addAction(rate);
    }
    connect(rates, &QActionGroup::triggered, this, &SpeechMenu::choiceMade);
    numbersEntry = addAction(tr("先读章节号(&N)"));
    numbersEntry->setObjectName(QStringLiteral("sayNumbersAction"));
    numbersEntry->setStatusTip(tr("读译文前先读“第二章第二百五十五节”这样的章节号"));
    numbersEntry->setCheckable(true);
    numbersEntry->setChecked(chosen.sayNumbers);
    connect(numbersEntry, &QAction::triggered, this, &SpeechMenu::choiceMade);
    zhonggangEntry = addAction(tr("朗读马仲刚译本(&Z)"));
    zhonggangEntry->setObjectName(QStringLiteral("readZhonggangAction"));
    zhonggangEntry->setStatusTip(tr("朗读马仲刚的译文，不读马坚的"));
    zhonggangEntry->setCheckable(true);
    zhonggangEntry->setChecked(chosen.meaning == QLatin1String(Zhonggang));
    connect(zhonggangEntry, &QAction::triggered, this, &SpeechMenu::choiceMade);
}

void SpeechMenu::setVoices(const QList<VoiceEngine::Voice> &chinese, const QString &current,
                           const QString &problem)
{
    voiceMenu->clear();
    // Entries still in the group leave it, so that checkedAction() cannot return a voice of the
    // former list.
    for (QAction *old : voices->actions())
        voices->removeAction(old);
    for (const VoiceEngine::Voice &voice : chinese) {
        // With ids zh, zh+a and zh+b and zh+b current, zh and zh+b are listed.
        if (voice.id.contains(QLatin1Char('+')) && voice.id != current)
            continue;
        QAction *entry = voiceMenu->addAction(voice.name);
        entry->setCheckable(true);
        entry->setData(voice.id);
        entry->setChecked(voice.id == current);
        voices->addAction(entry);
    }
    if (chinese.isEmpty()) {
        // Kept out of the group: it carries no voice id for chosen() to write.
        QAction *none = voiceMenu->addAction(tr("没有中文语音"));
        none->setEnabled(false);
        none->setStatusTip(problem);
    }
}

void SpeechMenu::chosen(ReaderSettings::Recitation *recitation) const
{
    // Nothing is checked before setVoices() has run, or when current is not among the voices
    // listed; the recitation then keeps the voice it had.
    if (QAction *voice = voices->checkedAction())
        recitation->voice = voice->data().toString();
    if (QAction *rate = rates->checkedAction())
        recitation->speechRate = rate->data().toInt();
    // Unlike voice and rate, these two are overwritten on every call, so recitation must not be
    // null.
    recitation->sayNumbers = numbersEntry->isChecked();
    recitation->meaning = zhonggangEntry->isChecked() ? QLatin1String(Zhonggang) : QString();
}
