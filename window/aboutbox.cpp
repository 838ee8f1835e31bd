#include "window/aboutbox.h"

#include "worker/credits.h"

namespace {

// A licence's name as a link to its text, kept whole on its line.
QString licenceLink(const QString &licence)
{
    const QString name = licence.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    return licence == QLatin1String("CC BY-SA 4.0")
            ? QStringLiteral("<a href=\"%1\">%2</a>").arg(Credits::dataLicenceUrl(), name)
            : name;
}

} // namespace

AboutBox::AboutBox(const QList<Translation> &translations, QWidget *parent)
    : QMessageBox(QMessageBox::Information, tr("关于 Ketrova"), QString(), QMessageBox::Ok, parent)
{
    QStringList lines;
    const QString licenced = QStringLiteral("CC BY-SA 4.0（%1）").arg(Credits::dataLicenceUrl());
    for (const QString &fact : Credits::facts())
        lines << fact.toHtmlEscaped().replace(licenced.toHtmlEscaped(), licenceLink(QStringLiteral("CC BY-SA 4.0")));
    // CC BY-SA asks each translation's credit: its translator, source and licence.
    for (const Translation &translation : translations) {
        lines << tr("%1：%2 译，来源 %3，%4")
                         .arg(translation.name.toHtmlEscaped(), translation.translator.toHtmlEscaped(),
                              translation.source.toHtmlEscaped(), licenceLink(translation.licence));
    }
#ifdef KETROVA_RECITATION
    // The recitation is not the program's: said where it comes from.
    lines << tr("诵读：每节一个录音文件，来自 everyayah.com 或读者选择的文件夹；"
                "录音归各位诵读者所有，不随程序发布");
#endif
    setTextFormat(Qt::RichText);
    setText(lines.join(QStringLiteral("<br>")));
}
