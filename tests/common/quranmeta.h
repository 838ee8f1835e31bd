#ifndef QURANMETA_H
#define QURANMETA_H

#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>

// A list as quran-meta's dist/hafs.js writes it ("const JuzList$1 = [ 0, 1,
// 149, … ];"): the number, counted from 1 over the whole Quran, of the first
// verse of each division, without the placeholder 0 and the closing 6237. Read
// straight from the package, apart from the build's converter.
inline QList<int> readMetaList(const QString &hafsPath, const QString &name)
{
    QList<int> numbers;
    QFile hafs(hafsPath);
    if (!hafs.open(QIODevice::ReadOnly))
        return numbers;
    const QRegularExpression list(QStringLiteral("const %1\\$1 = \\[([^\\]]*)\\]").arg(name));
    const QRegularExpressionMatch match = list.match(QString::fromUtf8(hafs.readAll()));
    for (const QString &item : match.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int number = item.trimmed().toInt();
        if (number >= 1 && number <= 6236)
            numbers.append(number);
    }
    return numbers;
}

#endif // QURANMETA_H
