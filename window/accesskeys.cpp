/*
 * Collects the free keys once, digits first, then gives each label the next one until none is
 * left.
 */
#include "window/accesskeys.h"

AccessKeys::AccessKeys(const QString &taken)
{
    for (const char key : "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ") {
        // The loop also meets the literal's closing null, which is no key.
        if (key != '\0' && !taken.contains(QLatin1Char(key), Qt::CaseInsensitive))
            keys.append(QLatin1Char(key));
    }
}

QString AccessKeys::label(QString text)
{
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    if (next < keys.size())
        text += QStringLiteral("(&%1)").arg(keys.at(next++));
    return text;
}
