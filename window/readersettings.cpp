#include "window/readersettings.h"

#include "worker/resultlines.h"

#include <QFile>
#include <QSettings>

namespace {

const char VersionKey[] = "version";
const char FontKey[] = "view/fontSize";
const char GeometryKey[] = "window/geometry";
const char StateKey[] = "window/state";
const char OriginalKey[] = "view/original";
const char TopVerseKey[] = "view/topVerse";
const char KeywordKey[] = "search/keyword";
const char HistoryKey[] = "search/history";
const char BookmarksKey[] = "bookmarks/verses";

bool isVerseKey(const QString &text)
{
    return !text.isEmpty() && ResultLines::keyLength(text) == text.size();
}

// Strings kept once each, in order, within a count.
QStringList distinct(const QStringList &items, qsizetype most)
{
    QStringList kept;
    for (const QString &item : items) {
        if (!item.isEmpty() && !kept.contains(item) && kept.size() < most)
            kept.append(item);
    }
    return kept;
}

} // namespace

ReaderSettings::ReaderSettings()
    : settings(std::make_unique<QSettings>())
{
    read();
}

ReaderSettings::~ReaderSettings() = default;

int ReaderSettings::boundedFontSize(int size)
{
    const int steps = (qBound(SmallestFont, size, LargestFont) - DefaultFont
                       + (size < DefaultFont ? -FontStep / 2 : FontStep / 2))
            / FontStep;
    return qBound(SmallestFont, DefaultFont + steps * FontStep, LargestFont);
}

QString ReaderSettings::fileName() const
{
    return settings->fileName();
}

void ReaderSettings::read()
{
    const QString path = settings->fileName();
    if (settings->status() == QSettings::AccessError) {
        readNote = tr("无法读取设置文件 %1，使用默认设置").arg(path);
        return;
    }
    if (settings->allKeys().isEmpty())
        return;

    // Every file written here holds its version: one without it is damaged,
    // or not ours. Kept aside for the reader; the next write starts anew.
    bool ok = false;
    const int version = settings->value(QLatin1String(VersionKey)).toInt(&ok);
    if (!ok || settings->status() == QSettings::FormatError) {
        const QString aside = path + QStringLiteral(".damaged");
        QFile::remove(aside);
        const bool kept = QFile::rename(path, aside);
        settings = std::make_unique<QSettings>();
        readNote = kept ? tr("设置文件已损坏，已改名为 %1，使用默认设置").arg(aside)
                        : tr("设置文件 %1 已损坏，使用默认设置").arg(path);
        return;
    }
    if (version > Version) {
        writable = false;
        readNote = tr("设置文件来自较新的版本，本次使用默认设置，不改写它");
        return;
    }

    const auto readInt = [&](const char *key, int *value) {
        if (!settings->contains(QLatin1String(key)))
            return;
        bool isNumber = false;
        const int number = settings->value(QLatin1String(key)).toInt(&isNumber);
        if (isNumber)
            *value = number;
        else
            dropped << QLatin1String(key);
    };
    readInt(FontKey, &font);
    font = boundedFontSize(font);

    const auto readBytes = [&](const char *key, QByteArray *value) {
        const QVariant stored = settings->value(QLatin1String(key));
        if (stored.typeId() == QMetaType::QByteArray)
            *value = stored.toByteArray();
        else if (stored.isValid())
            dropped << QLatin1String(key);
    };
    readBytes(GeometryKey, &windowGeometry);
    readBytes(StateKey, &state);

    const QString shown = settings->value(QLatin1String(OriginalKey)).toString();
    if (shown == QLatin1String("true") || shown == QLatin1String("false"))
        original = shown == QLatin1String("true");
    else if (!shown.isEmpty())
        dropped << QLatin1String(OriginalKey);

    const QString key = settings->value(QLatin1String(TopVerseKey)).toString();
    if (isVerseKey(key))
        top = key;
    else if (!key.isEmpty())
        dropped << QLatin1String(TopVerseKey);

    lastKeyword = settings->value(QLatin1String(KeywordKey)).toString();
    searches = distinct(settings->value(QLatin1String(HistoryKey)).toStringList(), HistorySize);

    const QStringList keys = settings->value(QLatin1String(BookmarksKey)).toStringList();
    for (const QString &bookmark : keys) {
        if (!isVerseKey(bookmark))
            dropped << QLatin1String(BookmarksKey);
        else if (!marks.contains(bookmark))
            marks.append(bookmark);
    }
    dropped.removeDuplicates();
}

QString ReaderSettings::readProblem() const
{
    if (!readNote.isEmpty() || dropped.isEmpty())
        return readNote;
    return tr("设置中有无法读取的项（%1），已用默认值").arg(dropped.join(QStringLiteral("、")));
}

void ReaderSettings::dropWindow()
{
    windowGeometry.clear();
    state.clear();
    dropped << QLatin1String(GeometryKey);
}

void ReaderSettings::write()
{
    if (!writable)
        return;
    settings->setValue(QLatin1String(VersionKey), Version);
    settings->setValue(QLatin1String(FontKey), font);
    settings->setValue(QLatin1String(GeometryKey), windowGeometry);
    settings->setValue(QLatin1String(StateKey), state);
    settings->setValue(QLatin1String(OriginalKey), original);
    settings->setValue(QLatin1String(TopVerseKey), top);
    settings->setValue(QLatin1String(KeywordKey), lastKeyword);
    settings->setValue(QLatin1String(HistoryKey), searches);
    settings->setValue(QLatin1String(BookmarksKey), marks);
    settings->sync();
    writeNote = settings->status() == QSettings::NoError
            ? QString()
            : tr("无法保存设置到 %1").arg(settings->fileName());
}

void ReaderSettings::setFontSize(int size)
{
    const int bounded = boundedFontSize(size);
    if (bounded == font)
        return;
    font = bounded;
    write();
}

void ReaderSettings::setClosingPlace(const QByteArray &geometry, const QByteArray &windowState,
                                     const QString &topVerse)
{
    windowGeometry = geometry;
    state = windowState;
    top = isVerseKey(topVerse) ? topVerse : QString();
    write();
}

void ReaderSettings::setOriginalShown(bool shown)
{
    if (shown == original)
        return;
    original = shown;
    write();
}

void ReaderSettings::addSearch(const QString &keyword)
{
    lastKeyword = keyword;
    searches = distinct(QStringList{keyword} + searches, HistorySize);
    write();
}

void ReaderSettings::setBookmarks(const QStringList &keys)
{
    marks = distinct(keys, keys.size());
    write();
}
