/*
 * Loads the settings into memory once, at construction, and from then on writes them back as a
 * whole after a change. A setter that alters something ends in changed(), which marks the values
 * dirty and restarts a timer; its timeout runs startWrite(), which hands copies to write() on a
 * pool thread, and written() takes the result back on the GUI thread. The dirty flag ties these
 * steps together: cleared as a write begins, set again by a change made meanwhile. flush() calls
 * the same write() directly. read() and write() share the keys below, so a value added to one
 * belongs in the other.
 */
#include "window/readersettings.h"

#include "worker/resultlines.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QSettings>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>

namespace {

const char VersionKey[] = "version";
const char FontKey[] = "view/fontSize";
const char GeometryKey[] = "window/geometry";
const char StateKey[] = "window/state";
const char OriginalKey[] = "view/original";
const char HeadingsKey[] = "view/headings";
const char NightKey[] = "view/night";
const char TranslationsKey[] = "view/translations";
const char TraditionalKey[] = "view/traditional";
const char PrintFontKey[] = "print/fontSize";
const char PlanKindKey[] = "plan/kind";
const char PlanDaysKey[] = "plan/days";
const char PlanStartKey[] = "plan/start";
const char PlanDoneKey[] = "plan/done";
// plan/kind as written, by ReadingPlan::Kind.
const char *const PlanKinds[] = {"", "juz", "manzil", "hizb", "pages"};
const char TopVerseKey[] = "view/topVerse";
const char KeywordKey[] = "search/keyword";
const char HistoryKey[] = "search/history";
const char BookmarksKey[] = "bookmarks/verses";
const char ReciterKey[] = "recitation/reciter";
const char ReciterFolderKey[] = "recitation/folder";
const char VerseRepeatsKey[] = "recitation/verseRepeats";
const char RangeRepeatsKey[] = "recitation/rangeRepeats";
const char PauseKey[] = "recitation/pause";
const char VolumeKey[] = "recitation/volume";
const char SpeedKey[] = "recitation/speed";
const char StopAfterKey[] = "recitation/stopAfter";
const char ListeningKey[] = "recitation/listening";
const char VoiceKey[] = "recitation/voice";
const char SpeechRateKey[] = "recitation/speechRate";
const char SayNumbersKey[] = "recitation/sayNumbers";
const char MeaningKey[] = "recitation/meaning";

bool isVerseKey(const QString &text)
{
    // The key must span the whole text, with nothing after it. The test for empty comes first
    // because a key length of 0 would equal an empty text's size.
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

ReaderSettings::ReaderSettings(QObject *parent)
    : QObject(parent)
    , writeTimer(this)
{
    {
        QSettings settings(Format, QSettings::UserScope, QCoreApplication::organizationName(),
                           QCoreApplication::applicationName());
        // Taken from the open object so that write() can build the same QSettings later without
        // asking the application for its names on another thread.
        location = {settings.format(), settings.scope(), settings.organizationName(),
                    settings.applicationName()};
        // Set before read(), which names the file in its notes and renames it when it is damaged.
        path = settings.fileName();
        read(settings);
    }
    writeTimer.setObjectName(QStringLiteral("writeTimer"));
    writeTimer.setSingleShot(true);
    writeTimer.setInterval(WriteDelay);
    connect(&writeTimer, &QTimer::timeout, this, &ReaderSettings::startWrite);
    // The watcher lives on the GUI thread, so written() runs there although the write itself ran
    // on a pool thread.
    connect(&writing, &QFutureWatcher<QString>::finished, this, &ReaderSettings::written);
}

ReaderSettings::~ReaderSettings()
{
    // A change made less than WriteDelay ago is still waiting on the timer and would be lost
    // without this.
    flush();
}

// Rounds to the nearest step by adding half a step away from the default before the division,
// which cuts towards zero. With a default of 15 and steps of 3, 17 gives (2 + 1) / 3 = 1 and so
// 18, 16 gives 2 / 3 = 0 and stays 15, and 13 gives (-2 - 1) / 3 = -1 and so 12.
int ReaderSettings::boundedFontSize(int size)
{
    const int steps = (qBound(SmallestFont, size, LargestFont) - DefaultFont
                       + (size < DefaultFont ? -FontStep / 2 : FontStep / 2))
            / FontStep;
    return qBound(SmallestFont, DefaultFont + steps * FontStep, LargestFont);
}

// Runs over values that still hold their defaults, so an early return leaves every default
// standing. Only problems with the file as a whole go to readNote; a single bad value is listed in
// dropped and the rest is still read.
void ReaderSettings::read(QSettings &settings)
{
    if (settings.status() == QSettings::AccessError) {
        readNote = tr("无法读取设置文件 %1，使用默认设置").arg(path);
        return;
    }
    // No keys at all means a first start rather than damage: nothing is reported, and the missing
    // version below is not held against it.
    if (settings.allKeys().isEmpty())
        return;

    // Every file written here holds its version: one without it is damaged,
    // or not ours. Kept aside for the reader; the next write starts anew.
    bool ok = false;
    const int version = settings.value(QLatin1String(VersionKey)).toInt(&ok);
    if (!ok || settings.status() == QSettings::FormatError) {
        const QString aside = path + QStringLiteral(".damaged");
        // QFile::rename() does not replace an existing file, so an earlier copy has to go first.
        // Only the latest damaged file is therefore kept.
        QFile::remove(aside);
        const bool kept = QFile::rename(path, aside);
        readNote = kept ? tr("设置文件已损坏，已改名为 %1，使用默认设置").arg(aside)
                        : tr("设置文件 %1 已损坏，使用默认设置").arg(path);
        return;
    }
    if (version > Version) {
        // Makes changed() return early, so dirty stays false and neither the timer nor flush()
        // ever writes. Settings can still be changed for this session, in memory only.
        writable = false;
        readNote = tr("设置文件来自较新的版本，本次使用默认设置，不改写它");
        return;
    }

    // A missing key leaves the default without a word; text that is no number also leaves it but
    // is reported. A number out of range is not reported: the qBound after each call clamps it, so
    // a volume of 250 becomes 100.
    const auto readInt = [&](const char *key, int *value) {
        if (!settings.contains(QLatin1String(key)))
            return;
        bool isNumber = false;
        const int number = settings.value(QLatin1String(key)).toInt(&isNumber);
        if (isNumber)
            *value = number;
        else
            dropped << QLatin1String(key);
    };
    readInt(FontKey, &values.font);
    values.font = boundedFontSize(values.font);
    readInt(PrintFontKey, &values.printFont);
    values.printFont = qBound(SmallestPrintFont, values.printFont, LargestPrintFont);
    Recitation &recitation = values.recitation;
    readInt(VerseRepeatsKey, &recitation.verseRepeats);
    recitation.verseRepeats = qBound(0, recitation.verseRepeats, Recitation::MostRepeats);
    readInt(RangeRepeatsKey, &recitation.rangeRepeats);
    recitation.rangeRepeats = qBound(0, recitation.rangeRepeats, Recitation::MostRepeats);
    readInt(PauseKey, &recitation.pauseMs);
    // The lower bound is -1, not 0, because AsLongAsTheVerse is stored in the same number as the
    // milliseconds.
    recitation.pauseMs = qBound(int(Recitation::AsLongAsTheVerse), recitation.pauseMs,
                                Recitation::LongestPause);
    readInt(VolumeKey, &recitation.volume);
    recitation.volume = qBound(0, recitation.volume, 100);
    readInt(SpeedKey, &recitation.speedPercent);
    recitation.speedPercent = qBound(50, recitation.speedPercent, 200);
    recitation.reciter = settings.value(QLatin1String(ReciterKey)).toString();
    recitation.folder = settings.value(QLatin1String(ReciterFolderKey)).toString();
    recitation.stopAfter = settings.value(QLatin1String(StopAfterKey)).toString();
    if (!isVerseKey(recitation.stopAfter))
        recitation.stopAfter.clear();
    readInt(ListeningKey, &recitation.listening);
    recitation.listening = qBound(0, recitation.listening, int(Recitation::ReadAlone));
    readInt(SpeechRateKey, &recitation.speechRate);
    recitation.speechRate = qBound(-10, recitation.speechRate, 10);
    recitation.voice = settings.value(QLatin1String(VoiceKey)).toString();
    recitation.meaning = settings.value(QLatin1String(MeaningKey)).toString();
    // Only one id is recognised; any other text falls back to empty, the default translation.
    if (recitation.meaning != QLatin1String("mazhonggang"))
        recitation.meaning.clear();

    // The stored type is checked because toByteArray() would also turn plain text into bytes.
    // QSettings marks byte arrays in the file, so one it wrote comes back with that type.
    const auto readBytes = [&](const char *key, QByteArray *value) {
        const QVariant stored = settings.value(QLatin1String(key));
        if (stored.typeId() == QMetaType::QByteArray)
            *value = stored.toByteArray();
        else if (stored.isValid())
            dropped << QLatin1String(key);
    };
    readBytes(GeometryKey, &values.windowGeometry);
    readBytes(StateKey, &values.state);

    // Compared as text, since toBool() would take almost any non-empty word for true. Here "yes"
    // or "1" is reported and the default stays.
    const auto readBool = [&](const char *key, bool *value) {
        const QString shown = settings.value(QLatin1String(key)).toString();
        if (shown == QLatin1String("true") || shown == QLatin1String("false"))
            *value = shown == QLatin1String("true");
        else if (!shown.isEmpty())
            dropped << QLatin1String(key);
    };
    readBool(OriginalKey, &values.original);
    readBool(HeadingsKey, &values.headings);
    readBool(NightKey, &values.night);
    // Must follow readBool(), which puts the key in dropped when its value is unusable: such a
    // value is no choice. setNight() leaves this flag alone, so it tells what the file held at the
    // start.
    nightStored = settings.contains(QLatin1String(NightKey)) && !dropped.contains(QLatin1String(NightKey));
    readBool(TraditionalKey, &values.traditional);
    readBool(SayNumbersKey, &values.recitation.sayNumbers);
    // Ids of the translations shown, as their files name them; one no file
    // has any more is left out when the list is read.
    values.translations = settings.value(QLatin1String(TranslationsKey)).toStringList();
    values.translations.removeDuplicates();

    const QString key = settings.value(QLatin1String(TopVerseKey)).toString();
    if (isVerseKey(key))
        values.top = key;
    else if (!key.isEmpty())
        dropped << QLatin1String(TopVerseKey);

    values.lastKeyword = settings.value(QLatin1String(KeywordKey)).toString();
    values.searches
            = distinct(settings.value(QLatin1String(HistoryKey)).toStringList(), HistorySize);

    const QStringList keys = settings.value(QLatin1String(BookmarksKey)).toStringList();
    for (const QString &bookmark : keys) {
        // One bad entry costs only itself, and the other bookmarks stay. Several bad ones add the
        // same key several times, which removeDuplicates() below reduces to one mention.
        if (!isVerseKey(bookmark))
            dropped << QLatin1String(BookmarksKey);
        else if (!values.marks.contains(bookmark))
            values.marks.append(bookmark);
    }
    readPlan(settings);
    dropped.removeDuplicates();
}

// A plan with a part that cannot be read is no plan: the reader sets it again.
void ReaderSettings::readPlan(QSettings &settings)
{
    const QString kindText = settings.value(QLatin1String(PlanKindKey)).toString();
    // Without a kind there is no plan, and the other plan keys are not looked at or reported.
    if (kindText.isEmpty())
        return;
    int kind = ReadingPlan::None;
    for (int k = ReadingPlan::ByJuz; k <= ReadingPlan::ByPages; ++k) {
        if (kindText == QLatin1String(PlanKinds[k]))
            kind = k;
    }
    // Tells a missing or unreadable number apart from a stored 0, which is a valid answer here.
    const auto number = [&](const char *key) -> std::optional<int> {
        bool ok = false;
        const int value = settings.value(QLatin1String(key)).toInt(&ok);
        return ok ? std::optional<int>(value) : std::nullopt;
    };
    const std::optional<int> days = number(PlanDaysKey);
    const std::optional<int> done = number(PlanDoneKey);
    const QDate start = QDate::fromString(settings.value(QLatin1String(PlanStartKey)).toString(),
                                          Qt::ISODate);
    const QList<std::pair<const char *, bool>> parts{{PlanKindKey, kind != ReadingPlan::None},
                                                     {PlanDaysKey, days.has_value()},
                                                     {PlanStartKey, start.isValid()},
                                                     {PlanDoneKey, done.has_value()}};
    bool whole = true;
    // Goes through all the parts even after one has failed, so that each unreadable key is named.
    // With a good kind, days and start but "x" for done, only plan/done is reported, and no plan
    // is set.
    for (const auto &[key, read] : parts) {
        if (!read)
            dropped << QLatin1String(key);
        whole = whole && read;
    }
    // Within its bounds: the plan's own constructor clamps the numbers.
    if (whole)
        values.plan = ReadingPlan(ReadingPlan::Kind(kind), *days, start, *done);
}

QString ReaderSettings::readProblem() const
{
    // A note on the whole file takes precedence over the list of single keys.
    if (!readNote.isEmpty() || dropped.isEmpty())
        return readNote;
    return tr("设置中有无法读取的项（%1），已用默认值").arg(dropped.join(QStringLiteral("、")));
}

// Does not call changed(): the file keeps its old window entries until something else causes a
// write, which then stores the empty ones.
void ReaderSettings::dropWindow(bool damaged)
{
    values.windowGeometry.clear();
    values.state.clear();
    if (damaged)
        dropped << QLatin1String(GeometryKey);
}

void ReaderSettings::changed()
{
    if (!writable)
        return;
    dirty = true;
    // Starting a running timer restarts it, so each change puts the write off again: changes at 0
    // and 300 ms give one write at about 700 ms.
    writeTimer.start();
}

void ReaderSettings::startWrite()
{
    // One write at a time: the one under way starts the next when it ends.
    if (!dirty || writing.isRunning())
        return;
    // Cleared before the values are copied. A change made while the write runs sets it again, and
    // written() then sees that another write is due.
    dirty = false;
    // The task gets its own copies of both arguments and write() is static, so the GUI thread may
    // go on changing values meanwhile.
    writing.setFuture(QtConcurrent::run(&ReaderSettings::write, location, values));
}

void ReaderSettings::written()
{
    keepWriteNote(writing.result());
    // Picks up a change whose timer ran out during the write, when startWrite() had to turn it
    // away. If the timer is still running, its timeout will start the write instead.
    if (dirty && !writeTimer.isActive())
        startWrite();
}

void ReaderSettings::flush()
{
    writeTimer.stop();
    // Waits even when nothing is dirty, since the write under way may hold the last changes. It
    // must also end before the write below, or older values could land on top of newer ones.
    writing.waitForFinished();
    if (!dirty)
        return;
    dirty = false;
    keepWriteNote(write(location, values));
}

void ReaderSettings::keepWriteNote(const QString &note)
{
    // An empty note is kept as well, so a write that succeeds clears the problem left by an
    // earlier one.
    writeNote = note;
    if (!writeNote.isEmpty())
        emit writeFailed(writeNote);
}

QString ReaderSettings::write(const Location &location, const Values &values)
{
    QSettings settings(location.format, location.scope, location.organization,
                       location.application);
    // Without this, read() would take the file for a damaged one at the next start.
    settings.setValue(QLatin1String(VersionKey), Version);
    settings.setValue(QLatin1String(FontKey), values.font);
    settings.setValue(QLatin1String(GeometryKey), values.windowGeometry);
    settings.setValue(QLatin1String(StateKey), values.state);
    settings.setValue(QLatin1String(OriginalKey), values.original);
    settings.setValue(QLatin1String(HeadingsKey), values.headings);
    settings.setValue(QLatin1String(NightKey), values.night);
    settings.setValue(QLatin1String(TranslationsKey), values.translations);
    settings.setValue(QLatin1String(TraditionalKey), values.traditional);
    settings.setValue(QLatin1String(PrintFontKey), values.printFont);
    if (values.plan.isSet()) {
        settings.setValue(QLatin1String(PlanKindKey), QLatin1String(PlanKinds[values.plan.kind()]));
        settings.setValue(QLatin1String(PlanDaysKey), values.plan.days());
        settings.setValue(QLatin1String(PlanStartKey), values.plan.start().toString(Qt::ISODate));
        settings.setValue(QLatin1String(PlanDoneKey), values.plan.done());
    } else {
        // Removes every key under "plan/" at once. QSettings keeps keys that are not set again, so
        // a plan given up would otherwise return at the next start.
        settings.remove(QStringLiteral("plan"));
    }
    settings.setValue(QLatin1String(TopVerseKey), values.top);
    settings.setValue(QLatin1String(KeywordKey), values.lastKeyword);
    settings.setValue(QLatin1String(HistoryKey), values.searches);
    settings.setValue(QLatin1String(BookmarksKey), values.marks);
    settings.setValue(QLatin1String(ReciterKey), values.recitation.reciter);
    settings.setValue(QLatin1String(ReciterFolderKey), values.recitation.folder);
    settings.setValue(QLatin1String(VerseRepeatsKey), values.recitation.verseRepeats);
    settings.setValue(QLatin1String(RangeRepeatsKey), values.recitation.rangeRepeats);
    settings.setValue(QLatin1String(PauseKey), values.recitation.pauseMs);
    settings.setValue(QLatin1String(VolumeKey), values.recitation.volume);
    settings.setValue(QLatin1String(SpeedKey), values.recitation.speedPercent);
    settings.setValue(QLatin1String(StopAfterKey), values.recitation.stopAfter);
    settings.setValue(QLatin1String(ListeningKey), values.recitation.listening);
    settings.setValue(QLatin1String(VoiceKey), values.recitation.voice);
    settings.setValue(QLatin1String(SpeechRateKey), values.recitation.speechRate);
    settings.setValue(QLatin1String(SayNumbersKey), values.recitation.sayNumbers);
    settings.setValue(QLatin1String(MeaningKey), values.recitation.meaning);
    // Forces the data out now, so that status() below reflects this write; otherwise a failure
    // would show only once the object is destroyed.
    settings.sync();
    return settings.status() == QSettings::NoError
            ? QString()
            : tr("无法保存设置到 %1").arg(settings.fileName());
}

void ReaderSettings::setFontSize(int size)
{
    const int bounded = boundedFontSize(size);
    // Compared after rounding, so asking for 16 while the size is 15 changes nothing and causes no
    // write.
    if (bounded == values.font)
        return;
    values.font = bounded;
    changed();
}

void ReaderSettings::setClosingPlace(const QByteArray &geometry, const QByteArray &windowState,
                                     const QString &topVerse)
{
    values.windowGeometry = geometry;
    values.state = windowState;
    values.top = isVerseKey(topVerse) ? topVerse : QString();
    changed();
}

void ReaderSettings::setOriginalShown(bool shown)
{
    if (shown == values.original)
        return;
    values.original = shown;
    changed();
}

void ReaderSettings::setTraditional(bool traditional)
{
    if (traditional == values.traditional)
        return;
    values.traditional = traditional;
    changed();
}

void ReaderSettings::setTranslations(const QStringList &ids)
{
    if (ids == values.translations)
        return;
    values.translations = ids;
    changed();
}

void ReaderSettings::setHeadingsShown(bool shown)
{
    if (shown == values.headings)
        return;
    values.headings = shown;
    changed();
}

void ReaderSettings::setPrintSize(int size)
{
    const int bounded = qBound(SmallestPrintFont, size, LargestPrintFont);
    if (bounded == values.printFont)
        return;
    values.printFont = bounded;
    changed();
}

// setRecitation() relies on this to notice a change: a field left out here could be altered
// without being stored or saved.
bool ReaderSettings::Recitation::operator==(const Recitation &other) const
{
    return reciter == other.reciter && folder == other.folder && verseRepeats == other.verseRepeats
            && rangeRepeats == other.rangeRepeats && pauseMs == other.pauseMs
            && volume == other.volume && speedPercent == other.speedPercent
            && stopAfter == other.stopAfter && listening == other.listening && voice == other.voice
            && speechRate == other.speechRate && sayNumbers == other.sayNumbers && meaning == other.meaning;
}

void ReaderSettings::setRecitation(const Recitation &recitation)
{
    if (recitation == values.recitation)
        return;
    values.recitation = recitation;
    changed();
}

void ReaderSettings::setNight(bool night)
{
    if (night == values.night)
        return;
    values.night = night;
    changed();
}

void ReaderSettings::setPlan(const ReadingPlan &plan)
{
    values.plan = plan;
    changed();
}

void ReaderSettings::addSearch(const QString &keyword)
{
    values.lastKeyword = keyword;
    // With a history of "a", "b", searching for "b" gives "b", "a". An empty keyword empties the
    // box but never enters the history, and at HistorySize the oldest entry falls off.
    values.searches = distinct(QStringList{keyword} + values.searches, HistorySize);
    changed();
}

void ReaderSettings::setLastKeyword(const QString &keyword)
{
    if (values.lastKeyword == keyword)
        return;
    values.lastKeyword = keyword;
    changed();
}

void ReaderSettings::setBookmarks(const QStringList &keys)
{
    // The list's own length serves as the limit, so nothing is cut; only empty and repeated keys
    // go.
    values.marks = distinct(keys, keys.size());
    changed();
}
