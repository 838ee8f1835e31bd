#include "window/statuslabel.h"

#include "window/arabicruns.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>

StatusLabel::StatusLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // Takes the width the status bar gives it, whatever its text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize StatusLabel::minimumSizeHint() const
{
    return QSize(0, fontMetrics().height() + contentsMargins().top() + contentsMargins().bottom());
}

QString StatusLabel::shownText() const
{
    QString line = text();
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return fontMetrics().elidedText(line, Qt::ElideRight, contentsRect().width());
}

void StatusLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    const std::unique_ptr<QTextLayout> layout = shownLayout();
    const QTextLine text = layout->lineAt(0);
    if (!text.isValid())
        return;
    // On the label's own font's baseline, centred: the original's taller
    // line would push the rest down.
    const QRect box = contentsRect();
    const QFontMetrics metrics = fontMetrics();
    const qreal baseline = box.top() + (box.height() - metrics.height()) / 2.0 + metrics.ascent();
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   foregroundRole()));
    layout->draw(&painter, QPointF(box.left(), baseline - text.ascent()));
}

// Laid out here, not by the style, to draw Arabic in it (a keyword) in the
// original's families.
std::unique_ptr<QTextLayout> StatusLabel::shownLayout() const
{
    const QString line = shownText();
    auto layout = std::make_unique<QTextLayout>(line, font());
    QTextOption noWrap;
    noWrap.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(noWrap);
    layout->setFormats(ArabicRuns::formats(line));
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}
