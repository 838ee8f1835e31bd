#include "window/aboutbox.h"

#include "worker/credits.h"

AboutBox::AboutBox(QWidget *parent)
    : QMessageBox(QMessageBox::Information, tr("关于 Ketrova"), QString(), QMessageBox::Ok, parent)
{
    QStringList lines;
    const QString url = Credits::dataLicenceUrl();
    for (const QString &fact : Credits::facts())
        lines << fact.toHtmlEscaped().replace(
                url, QStringLiteral("<a href=\"%1\">%1</a>").arg(url.toHtmlEscaped()));
    setTextFormat(Qt::RichText);
    setText(lines.join(QStringLiteral("<br>")));
}
