#include "window/querypanel.h"

#include "window/arabicruns.h"
#include "window/keywordedit.h"
#include "worker/loadreport.h"
#include "worker/simplifiedchinese.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>

namespace {

const char AllEntry[] = "全部";

int entryValue(const QString &text)
{
    return text == QString::fromUtf8(AllEntry) ? 0 : text.toInt(nullptr, 10);
}

} // namespace

QueryPanel::QueryPanel(QWidget *parent)
    : QWidget(parent)
{
    CreateCaption(keywordCaptionBox, tr("查询关键字"));
    keywordCaptionBox->setObjectName(QStringLiteral("keywordCaption"));

    keywordBox = new KeywordEdit;
    keywordBox->setObjectName(QStringLiteral("keywordEdit"));
    new ArabicRuns(keywordBox->document());
    StyleKeywordBox();
    keywordBox->setPlaceholderText(tr("关键字、2:255 或 乐园 诸河"));
    keywordBox->setToolTip(tr("乐园 诸河：含有每个词的经文（词间用空格）\n"
                              "“至仁 至慈”：引号中的短语\n"
                              "2:255、2:255-257、2：整节、节的范围、整章\n"
                              "第2卷、第50页：一卷、一页\n"
                              "阿拉伯文的词在原文中查找\n"
                              "空白：全部经文"));
    keywordBox->setAccessibleName(tr("查询关键字"));
    keywordBox->setAccessibleDescription(tr("关键字、2:255 或 乐园 诸河；回车查询"));
    keywordBox->setFixedHeight(25);
    // Never narrower than its hint: cut, it would not say what it takes.
    keywordBox->ensurePolished();
    keywordBox->setMinimumWidth(keywordBox->fontMetrics().horizontalAdvance(keywordBox->placeholderText())
                                + 2 * int(keywordBox->document()->documentMargin())
                                + 2 * keywordBox->frameWidth() + 4);
    // One line, as Enter searches: a long keyword scrolls sideways, and a
    // scroll bar would only cover its text.
    keywordBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    keywordBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    keywordBox->setLineWrapMode(QTextEdit::NoWrap);
    if (!SimplifiedChinese::isAvailable())
        keywordBox->setToolTip(keywordBox->toolTip() % QLatin1Char('\n')
                               % tr("这个版本只按输入的字查找：繁体字不会转成简体字再查"));

    CreateButton(keywordSearch, tr("关键字查询"));
    keywordSearch->setObjectName(QStringLiteral("keywordButton"));
    CreateButton(chapterLookup, tr("章节查询"));
    chapterLookup->setObjectName(QStringLiteral("chapterButton"));
    CreateCaption(suraCaptionBox, tr("章"));
    suraCaptionBox->setObjectName(QStringLiteral("suraCaption"));
    CreateCaption(ayaCaptionBox, tr("节"));
    ayaCaptionBox->setObjectName(QStringLiteral("ayaCaption"));
    CreateSuraCombo();
    CreateAyaCombo();

    auto *queryGrid = new QGridLayout(this);
    // The window's grid holds the panel where it held the panel's grid.
    queryGrid->setContentsMargins(0, 0, 0, 0);
    queryGrid->addWidget(keywordCaptionBox, 0, 0);
    queryGrid->addWidget(keywordBox, 0, 1);
    queryGrid->addWidget(keywordSearch, 1, 0);
    queryGrid->addWidget(suraCaptionBox, 2, 0);
    queryGrid->setSpacing(30);
    queryGrid->addWidget(ayaCaptionBox, 3, 0);
    queryGrid->addWidget(chapterLookup, 4, 0);
    queryGrid->setColumnStretch(0, 1);
    queryGrid->setColumnStretch(1, 2);
    queryGrid->addWidget(ayaList, 3, 1);
    queryGrid->addWidget(suraList, 2, 1);

    // Captions are labels: Tab goes round the rest in reading order.
    keywordBox->setTabChangesFocus(true);
    for (QTextEdit *caption : {keywordCaptionBox, suraCaptionBox, ayaCaptionBox})
        caption->setFocusPolicy(Qt::NoFocus);
    const QList<QWidget *> order{keywordBox, keywordSearch, suraList, ayaList, chapterLookup};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

int QueryPanel::chosenSura() const
{
    return suraList->currentData().toInt();
}

int QueryPanel::chosenAya() const
{
    return entryValue(ayaList->currentText());
}

void QueryPanel::fillAyaList(int count)
{
    ayaList->clear();
    ayaList->addItem(QString::fromUtf8(AllEntry));
    for (int aya = 1; aya <= count; ++aya)
        ayaList->addItem(QString::number(aya));
    ayaList->setCurrentIndex(0);
}

void QueryPanel::setSuraTexts(const std::function<QString(int)> &name,
                              const std::function<QString(int)> &tip)
{
    for (int row = 1; row < suraList->count(); ++row) {
        const int sura = suraList->itemData(row).toInt();
        const QString suraName = name(sura);
        suraList->setItemText(row, suraName.isEmpty()
                                      ? QString::number(sura)
                                      : tr("%1 %2").arg(QString::number(sura), suraName));
        const QString text = tip(sura);
        suraList->setItemData(row, text.isEmpty() ? QVariant() : QVariant(text), Qt::ToolTipRole);
    }
    // Never narrower than its longest name: the layout would cut it.
    suraList->setMinimumWidth(std::max(suraList->minimumWidth(), suraList->sizeHint().width()));
}

void QueryPanel::CreateCaption(QTextEdit *&caption, QString text)
{
    caption = new QTextEdit(text);
    caption->setAccessibleName(text);
    caption->setReadOnly(true);
    caption->setFixedHeight(25);
    caption->setFrameStyle(QFrame::NoFrame);
    // A caption is a label: a scroll bar would only eat its 25 pixels.
    caption->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    caption->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StyleCaption(caption);
}

// The design's caption, then what makes it read as a label, not a button:
// its colour on the panel's background, in bold; at night a lighter shade.
void QueryPanel::StyleCaption(QTextEdit *caption)
{
    caption->setStyleSheet(
            QStringLiteral("QTextEdit { color: rgb(255, 255, 255);background-color: rgb(123, 104, 238);"
                           "border:none;\t\t\t\t\t\t   font-size: 12px;text-align: center;}"
                           "QTextEdit { color: rgb(123, 104, 238);background-color: transparent;"
                           "font-weight: bold;}")
            + QLatin1String(night ? "QTextEdit { color: rgb(184, 172, 255);}" : ""));
}

void QueryPanel::CreateButton(QPushButton *&button, const QString &text)
{
    button = new QPushButton(text, this);
    StyleButton(button);
}

void QueryPanel::StyleButton(QPushButton *button)
{
    button->setStyleSheet(buttonStyle(night));
}

QString QueryPanel::buttonStyle(bool night)
{
    return QStringLiteral(
                   "QPushButton { color: rgb(255, 255, 255);background-color: rgb(153, 50, 204);"
                   "border:none;padding:3px;\t\t\t\t\t\t   font-size: 15px;text-align: center;}"
                   "\t\t\t\t\t\t   QPushButton::pressed { background-color: rgb(255, 255, 255);}"
                   // Focus in the design's pressed colour, plain to see on the button's.
                   "QPushButton:focus { border:3px solid rgb(255, 222, 173); padding:0px;}")
            // At night the purple darker, its white text kept.
            + QLatin1String(night ? "QPushButton { background-color: rgb(104, 34, 140);}"
                                    "QPushButton::pressed { background-color: rgb(153, 50, 204);}"
                                  : "");
}

void QueryPanel::StyleCombo(QComboBox *combo)
{
    combo->setStyleSheet(comboStyle(night));
    // As wide as its longest entry: "3 仪姆兰的家属" whole.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

QString QueryPanel::comboStyle(bool night)
{
    return QLatin1String(
                   "QComboBox { border:0px;background-color:rgb(188, 238,  104);margin-right: 20px;}"
                   "\tQComboBox::drop-down {background-color:rgb(221, 160, 221); subcontrol-origin: "
                   "margin;}"
                   "\tQComboBox::pressed {background-color:rgb(255, 222, 173);}"
                   // Focus in the buttons' colour. A styled drop-down draws no arrow
                   // of its own: one in a darker shade of the buttons' purple.
                   "QComboBox:focus { border:2px solid rgb(153, 50, 204);}"
                   "QComboBox::down-arrow { image: url(:/ketrova/down-arrow.png);}")
            // At night the green and the rose dark, the text and the arrow light.
            + QLatin1String(night ? "QComboBox { background-color: rgb(52, 70, 24); color: rgb(226, 240, 200);}"
                                    "QComboBox::drop-down { background-color: rgb(84, 52, 84);}"
                                    "QComboBox::pressed { background-color: rgb(96, 80, 52);}"
                                    "QComboBox::down-arrow { image: url(:/ketrova/down-arrow-night.png);}"
                                    "QComboBox QAbstractItemView { background-color: rgb(40, 52, 22);"
                                    "color: rgb(226, 240, 200); selection-background-color: rgb(226, 240, 200);"
                                    "selection-color: rgb(40, 52, 22);}"
                                  : "");
}

// Focus in the buttons' colour; a selection left behind is no selection to
// see. At night the box as dark as the text.
void QueryPanel::StyleKeywordBox()
{
    keywordBox->setStyleSheet(
            QLatin1String("QTextEdit:focus { border:2px solid rgb(153, 50, 204);}"
                          "QTextEdit:!focus { selection-background-color: transparent;"
                          "selection-color: palette(text);}")
            + QLatin1String(night ? "QTextEdit { background-color: rgb(30, 32, 36);"
                                    "color: rgb(224, 220, 208);}"
                                  : ""));
}

void QueryPanel::setNight(bool dark)
{
    night = dark;
    StyleKeywordBox();
    for (QTextEdit *caption : {keywordCaptionBox, suraCaptionBox, ayaCaptionBox})
        StyleCaption(caption);
    for (QPushButton *button : {keywordSearch, chapterLookup})
        StyleButton(button);
    for (QComboBox *combo : {suraList, ayaList})
        StyleCombo(combo);
}

void QueryPanel::CreateSuraCombo()
{
    suraList = new QComboBox;
    suraList->setObjectName(QStringLiteral("suraCombo"));
    // Windows' screen readers say the name; Linux's the entry, then this.
    suraList->setAccessibleName(tr("章"));
    suraList->setAccessibleDescription(tr("章：选一章，再按章节查询"));
    StyleCombo(suraList);
    // The number each entry stands for is its data: the text may name the sura.
    suraList->addItem(QString::fromUtf8(AllEntry), 0);
    for (int sura = 1; sura <= LoadReport::StandardSuras; ++sura)
        suraList->addItem(QString::number(sura), sura);
    // As wide from the start as the names the load brings make it (Ma Jian's
    // longest has six characters): the window's layout stays where it is
    // when they come.
    suraList->addItem(QStringLiteral("114 受考验的妇人"));
    suraList->setMinimumWidth(suraList->sizeHint().width());
    suraList->removeItem(suraList->count() - 1);
}

void QueryPanel::CreateAyaCombo()
{
    ayaList = new QComboBox;
    ayaList->setObjectName(QStringLiteral("ayaCombo"));
    ayaList->setAccessibleName(tr("节"));
    ayaList->setAccessibleDescription(tr("节：选一节，再按章节查询"));
    StyleCombo(ayaList);
}
