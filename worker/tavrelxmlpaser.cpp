/*
 * Runs a thread that loads a scripture from XML and serves look-ups and searches one request at a
 * time. run() takes a request, ServeRequest() chooses the path, and the paths append
 * "[sura:aya]text" lines to resultText, which is emitted as the answer. A load fills verseTexts
 * and suraAyas, which later queries on this thread read, so a load has to come first. What other
 * threads may ask for is written and read under ayaCountsLock. A stop request breaks off the long
 * loops, and an answer cut short that way is not emitted.
 */
#include "worker/tavrelxmlpaser.h"

#include "worker/declaredencoding.h"
#include "worker/divisionreference.h"
#include "worker/keywordquery.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>

namespace {

// The bounds of the loops over the whole scripture. Verses a file gives outside them are loaded
// and reported, but listings of everything and word searches do not reach them.
constexpr int FirstSura = 1;
constexpr int LastSura = 114;

// A text that is no base-10 number counts as 0.
int toNumber(const QString &text)
{
    return text.toInt(nullptr, 10);
}

// Plain decimal, minus sign for a negative number; returns the characters written (at most 11).
qsizetype writeDecimal(int number, QChar *out)
{
    // Ten digits hold the largest magnitude of a 32-bit int, 2147483648.
    QChar digits[10];
    int count = 0;
    // Widened before the sign is turned: the lowest int has no positive counterpart in 32 bits.
    qint64 rest = number;
    const bool negative = rest < 0;
    if (negative)
        rest = -rest;
    // Runs at least once, so that 0 is written as "0" and not as nothing.
    do {
        digits[count++] = QLatin1Char(char('0' + rest % 10));
        rest /= 10;
    } while (rest > 0);
    qsizetype written = 0;
    if (negative)
        out[written++] = QLatin1Char('-');
    // The digits were found from the right: 286 is stored as 6, 8, 2 and read back from the end.
    while (count > 0)
        out[written++] = digits[--count];
    return written;
}

// The verse key, written into `key` and reusing its storage.
void writeVerseKey(VerseRef verse, QString &key)
{
    // Room for two numbers of up to 11 characters, the brackets and the colon: 25 in all.
    QChar buffer[2 * 11 + 3];
    qsizetype length = 0;
    buffer[length++] = QLatin1Char('[');
    length += writeDecimal(verse.sura, buffer + length);
    buffer[length++] = QLatin1Char(':');
    length += writeDecimal(verse.aya, buffer + length);
    buffer[length++] = QLatin1Char(']');
    // resize() keeps the capacity of an unshared string: no allocation.
    key.resize(0);
    key.append(buffer, length);
}

} // namespace

TavrelXMLPaser::TavrelXMLPaser()
    : QThread(nullptr)
{ }

TavrelXMLPaser::~TavrelXMLPaser()
{
    // QThread aborts when destroyed while running, and the loop uses our members.
    Stop();
}

void TavrelXMLPaser::Stop()
{
    // Raised before the wake-up: a thread woken first could find neither a request nor the flag
    // and go back to waiting.
    stopRequested.store(true);
    wakeRequestWaiters();
    wait();
    // QThread::wait() synchronises through Qt's own lock, which ThreadSanitizer
    // cannot see; this acquire pairs with the release that ends run().
    runEnded.load(std::memory_order_acquire);
    // Both steps need the thread to have ended. Lowered before wait() returned, the flag could be
    // missed by the loop; lowered now, it lets the thread be started again.
    discardRequests();
    stopRequested.store(false);
}

QString TavrelXMLPaser::verseKey(VerseRef verse)
{
    QString key;
    writeVerseKey(verse, key);
    return key;
}

QString TavrelXMLPaser::LoadErrorText()
{
    return tr("加载文件出错");
}

void TavrelXMLPaser::run()
{
    while (!StopRequested()) {
        // The request is owned here and deleted at the end of the round, also when the loop is
        // left early.
        std::unique_ptr<QueryRequest> request(takeRequest());
        if (!request) {
            // The wait is given the stop flag, so that Stop() can end it without a request
            // arriving.
            waitForRequest(stopRequested);
            continue;
        }
        // Answers are built by appending, and SearchKeyword() takes an empty text to mean that
        // nothing was found.
        resultText.clear();
        ServeRequest(*request);
        // An abandoned request leaves a partial text: it is not an answer.
        if (StopRequested())
            break;
        emit FindRes(resultText);
    }
    runEnded.store(true, std::memory_order_release);
}

void TavrelXMLPaser::ServeRequest(const QueryRequest &request)
{
    switch (request.kind) {
    case VerseLookup: {
        const VerseRef verse = request.verse();
        FindAyaByID(verse.sura, verse.aya);
        break;
    }
    case LoadScripture:
        LoadScriptureFile(request.text());
        break;
    case RangeLookup:
        // A range whose first sura is 0 names no verses; its answer is emitted empty.
        if (request.range().first.sura > 0)
            AppendVerses(request.range().first, request.range().end);
        break;
    // Requests of other kinds are served as keyword searches. MatchesTranslation() reads the
    // translations from the member, so it is set just for the search and emptied after it.
    default:
        searchedTranslations = request.translations;
        SearchKeyword(request.text());
        searchedTranslations.clear();
        break;
    }
}

void TavrelXMLPaser::LoadScriptureFile(QString aFileName)
{
    LoadReport report;
    report.filePath = QFileInfo(aFileName).absoluteFilePath();

    // Opened without QIODevice::Text: the XML reader folds CR LF itself, and
    // text mode would drop 0x0D bytes inside UTF-16 characters.
    QFile file(aFileName);
    QHash<QString, QString> originals;
    // Cleared first, so a file that fails to open or has no divisions leaves none from the load
    // before. The verses are not cleared: a further load adds to them and replaces those with the
    // same key.
    divisions = Divisions();
    if (!file.open(QIODevice::ReadOnly)) {
        resultText += LoadErrorText();
        report.status = LoadReport::OpenFailed;
        report.errorText = file.errorString();
    } else {
        QXmlStreamReader reader;
        // Given as text, the reader keeps to it whatever the declaration says.
        if (const std::optional<QString> text = DeclaredEncoding::decodeWithSystem(file))
            reader.addData(*text);
        else
            reader.setDevice(&file);
        ReadVerses(reader, report, originals);
        // Verses read before the error stay loaded, and their lines are already in the answer; the
        // report tells where reading broke off.
        if (reader.hasError()) {
            report.status = LoadReport::ReadFailed;
            report.errorText = reader.errorString();
            report.errorLine = reader.lineNumber();
            report.errorColumn = reader.columnNumber();
        } else {
            report.status = LoadReport::Read;
        }
    }

    // Handed over before the answer is emitted, so it is there when the answer
    // arrives; an abandoned load has no answer and leaves no report.
    if (StopRequested())
        return;
    // Report, originals and verses change under one lock, so that LastLoad() does not mix two
    // loads.
    std::lock_guard<std::mutex> locker(ayaCountsLock);
    loadReport = report;
    // Merges: originals from an earlier load stay unless this file gives the same key.
    originalTexts.insert(originals);
    // Other threads are given this copy, so the queries on this thread can read verseTexts without
    // the lock.
    loadedVerseTexts = verseTexts;
}

void TavrelXMLPaser::ReadVerses(QXmlStreamReader &reader, LoadReport &report,
                                QHash<QString, QString> &originals)
{
    // Distinct verses per sura, split by whether the standard numbering has them.
    int standardVerses[LoadReport::StandardSuras + 1] = {};
    QMap<int, int> otherVerses;

    // Kept between elements: a text belongs to the sura and aya whose start tags were read last.
    QString sura;
    QString aya;
    while (!reader.atEnd() && !reader.hasError() && !StopRequested()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = reader.name();
        if (name == u"divisions") {
            ReadDivisions(reader, report.divisions);
        } else if (name == u"sura") {
            const QXmlStreamAttributes attributes = reader.attributes();
            sura = attributes.value(QLatin1String("id")).toString();
            const SuraNames names{attributes.value(QLatin1String("name")).toString(),
                                  attributes.value(QLatin1String("arabic")).toString(),
                                  attributes.value(QLatin1String("transliteration")).toString(),
                                  attributes.value(QLatin1String("type")).toString()};
            // A type alone does not count as a name, so such a sura gets no entry.
            if (!names.chinese.isEmpty() || !names.arabic.isEmpty()
                || !names.transliteration.isEmpty())
                report.suraNames.insert(toNumber(sura), names);
        } else if (name == u"arabic") {
            const QString text = reader.readElementText();
            // Kept apart from the verses, because an original may come before or after its
            // translation; they are matched once the file is read.
            originals.insert(verseKey({toNumber(sura), toNumber(aya)}), text);
        } else if (name == u"aya") {
            aya = reader.attributes().value(QLatin1String("id")).toString();
        } else if (name == u"qurantext") {
            {
                // Held for the insertion alone, so that another thread asking for a count does not
                // wait for the whole load.
                std::lock_guard<std::mutex> locker(ayaCountsLock);
                ayaCounts.insert(sura, aya);
            }
            const QString text = reader.readElementText();
            const VerseRef verse{toNumber(sura), toNumber(aya)};
            const QString key = verseKey(verse);
            AppendLine(key, text);
            const qsizetype known = verseTexts.size();
            verseTexts.insert(key, text);
            // An unchanged size means the key was known: the newer text has replaced the older,
            // but the verse is not listed or counted a second time.
            if (verseTexts.size() == known)
                continue;
            suraAyas[verse.sura].append(verse.aya);
            // Also keeps the array index in range: standardVerseCount() has to give 0 for a sura
            // outside the numbering, which sends the verse to otherVerses.
            if (verse.aya >= 1 && verse.aya <= LoadReport::standardVerseCount(verse.sura))
                ++standardVerses[verse.sura];
            else
                ++otherVerses[verse.sura];
        }
    }

    // In order for the queries, whatever order the file gave them in.
    for (QList<int> &ayas : suraAyas)
        std::sort(ayas.begin(), ayas.end());

    for (int s = 1; s <= LoadReport::StandardSuras; ++s) {
        // If a sura has 286 standard verses and the file gives 284 of them and a verse 300, 2 are
        // missing, 1 is extra and 285 are counted.
        const int missing = LoadReport::standardVerseCount(s) - standardVerses[s];
        const int extra = otherVerses.value(s);
        if (missing > 0 || extra > 0)
            report.deviations.append({s, missing, extra});
        if (standardVerses[s] > 0 || extra > 0)
            ++report.suras;
        report.verses += standardVerses[s] + extra;
    }
    // Standard suras had their extra verses counted in the loop above; here come the sura numbers
    // outside the numbering.
    for (auto other = otherVerses.cbegin(); other != otherVerses.cend(); ++other) {
        if (LoadReport::standardVerseCount(other.key()) > 0)
            continue;
        report.deviations.append({other.key(), 0, other.value()});
        ++report.suras;
        report.verses += other.value();
    }
    // contains() adds 1 or 0: an original without a verse of the same key is not counted.
    for (auto original = originals.cbegin(); original != originals.cend(); ++original)
        report.originalVerses += verseTexts.contains(original.key());
    // The second loop appended its suras at the end, even those numbered below 1.
    std::sort(report.deviations.begin(), report.deviations.end(),
              [](const SuraDeviation &a, const SuraDeviation &b) { return a.sura < b.sura; });
}

// Each list the file gives; one that is not a list of starts in order is left out.
void TavrelXMLPaser::ReadDivisions(QXmlStreamReader &reader, Divisions &found)
{
    while (reader.readNextStartElement()) {
        std::optional<QList<VerseRef>> starts;
        for (int kind = 0; kind < Divisions::KindCount; ++kind) {
            if (reader.name() != Divisions::elementName(Divisions::Kind(kind)))
                continue;
            // Leaves the reader on the end tag, which still has the same name, so the remaining
            // kinds do not match it.
            starts = Divisions::parseList(reader.readElementText());
            if (starts)
                found.setStarts(Divisions::Kind(kind), *starts);
        }
        // An element of no known kind is still at its start tag; unskipped, its children would be
        // read as if they were lists.
        if (!reader.isEndElement())
            reader.skipCurrentElement();
    }
    // The queries of this thread use the member; the report keeps its own copy.
    divisions = found;
}

LoadReport TavrelXMLPaser::LastLoadReport() const
{
    // Returns a copy made under the lock, which the caller may keep while the thread goes on
    // loading.
    std::lock_guard<std::mutex> locker(ayaCountsLock);
    return loadReport;
}

QHash<QString, QString> TavrelXMLPaser::OriginalTexts() const
{
    std::lock_guard<std::mutex> locker(ayaCountsLock);
    return originalTexts;
}

LoadedScripture TavrelXMLPaser::LastLoad() const
{
    std::lock_guard<std::mutex> locker(ayaCountsLock);
    return {loadReport, loadedVerseTexts, originalTexts, ayaCounts};
}

QString TavrelXMLPaser::GetAyaNumFromSuraID(int aSuraID)
{
    const QString key = QString::number(aSuraID);
    std::lock_guard<std::mutex> locker(ayaCountsLock);
    // Gives an empty text for an unknown sura. toNumber() makes 0 of it, and a range from 1 to 0
    // holds no verses.
    return ayaCounts.value(key);
}

void TavrelXMLPaser::FindAyaByID(int aSuraID, int aAyaID)
{
    // Sura 0 asks for the whole scripture, whatever the aya; aya 0 asks for the whole sura.
    if (aSuraID == 0)
        AppendAllSura();
    else if (aAyaID == 0)
        AppendSura(aSuraID);
    else
        AppendAya(aSuraID, aAyaID);
}

void TavrelXMLPaser::AppendAllSura()
{
    for (int sura = FirstSura; sura <= LastSura && !StopRequested(); ++sura)
        AppendSura(sura);
}

void TavrelXMLPaser::AppendSura(int aSuraID)
{
    // Walks the verse numbers that were loaded instead of counting up, so gaps in a sura need no
    // handling.
    const auto [first, end] = AyasOf(aSuraID, 1, toNumber(GetAyaNumFromSuraID(aSuraID)));
    for (auto aya = first; aya != end; ++aya)
        AppendAya(aSuraID, *aya);
}

void TavrelXMLPaser::AppendAya(int aSuraID, int aAyaID)
{
    // FindVerse() has just written the key of this verse into keyBuffer, which saves building it
    // again.
    if (const QString *text = FindVerse({aSuraID, aAyaID}))
        AppendLine(keyBuffer, *text);
}

void TavrelXMLPaser::SearchKeyword(QString aKeyword)
{
    const KeywordQuery query(aKeyword);
    // References and divisions are settled before the words and never fall back to a word search,
    // even when they yield nothing.
    if (query.isReference()) {
        AppendReference(query.reference());
        return;
    }
    if (query.isDivision()) {
        AppendDivision(query.division());
        return;
    }
    SearchWords(query);
    // Typed in traditional characters, perhaps: an exact match always wins.
    if (resultText.isEmpty() && !StopRequested()) {
        const KeywordQuery simplified = query.simplified();
        // When simplifying changes nothing, a second pass would find nothing again.
        if (!simplified.sameWords(query))
            SearchWords(simplified);
    }
}

void TavrelXMLPaser::AppendReference(const VerseReference &reference)
{
    const int verses = toNumber(GetAyaNumFromSuraID(reference.sura));
    // A reference that does not hold leaves the answer empty; StatusTexts::referenceCount() runs
    // the same check to word the reason.
    if (reference.check(verses) != VerseReference::Fine)
        return;
    if (reference.wholeSura) {
        AppendSura(reference.sura);
        return;
    }
    const auto [first, end] = AyasOf(reference.sura, reference.firstAya, reference.lastAya);
    for (auto aya = first; aya != end; ++aya)
        AppendAya(reference.sura, *aya);
}

void TavrelXMLPaser::AppendDivision(const DivisionReference &reference)
{
    if (reference.check(divisions) != DivisionReference::Fine)
        return;
    // The end is the start of what follows, so it is not part of the division.
    AppendVerses(divisions.start(reference.kind, reference.number),
                 divisions.end(reference.kind, reference.number));
}

void TavrelXMLPaser::AppendVerses(VerseRef first, VerseRef end)
{
    // An end of sura 0 means up to the end of the scripture.
    const bool toLastSura = end.sura == 0;
    for (int sura = first.sura; sura <= LastSura && !StopRequested(); ++sura) {
        // The first sura starts at the given verse, later ones at 1. From 2:285 to 3:3, with 286
        // verses in sura 2, this appends 2:285, 2:286, 3:1 and 3:2 and returns at 3:3.
        const auto [from, to] = AyasOf(sura, sura == first.sura ? first.aya : 1,
                                       toNumber(GetAyaNumFromSuraID(sura)));
        for (auto aya = from; aya != to; ++aya) {
            if (!toLastSura && !Divisions::before({sura, *aya}, end))
                return;
            AppendAya(sura, *aya);
        }
    }
}

// Looks up without inserting: verses the file lacks are skipped, so a search
// never changes what later queries see.
void TavrelXMLPaser::SearchWords(const KeywordQuery &query)
{
    const bool inOriginal = query.inOriginal();
    for (int sura = FirstSura; sura <= LastSura && !StopRequested(); ++sura) {
        const auto [first, end] = AyasOf(sura, 1, toNumber(GetAyaNumFromSuraID(sura)));
        for (auto aya = first; aya != end; ++aya) {
            const QString *text = FindVerse({sura, *aya});
            if (!text)
                continue;
            QStringView original;
            // A query for the original passes over a verse that has none, before the other
            // translations are tried. keyBuffer still holds the key from FindVerse().
            if (inOriginal) {
                const auto found = originalTexts.constFind(keyBuffer);
                if (found == originalTexts.constEnd())
                    continue;
                original = *found;
            }
            // The line carries the text of the main translation, also when the match was in the
            // original or in another translation.
            if (query.matches(*text, original) || MatchesTranslation(query))
                AppendLine(keyBuffer, *text);
        }
    }
}

bool TavrelXMLPaser::MatchesTranslation(const KeywordQuery &query) const
{
    for (const Translation &translation : searchedTranslations) {
        // Depends on keyBuffer, so FindVerse() must have been called for the verse just before. A
        // null pointer means this translation has no text for it.
        const QString *folded = translation.folded(keyBuffer);
        if (folded && query.matchesFolded(*folded))
            return true;
    }
    return false;
}

std::pair<QList<int>::const_iterator, QList<int>::const_iterator>
TavrelXMLPaser::AyasOf(int sura, int first, int last) const
{
    const auto found = suraAyas.constFind(sura);
    // Returns two equal iterators, over which a loop runs zero times. Reversed bounds must stop
    // here: the search below could give an end before the start, and the loop would run past it.
    if (found == suraAyas.constEnd() || first > last)
        return {};
    // Needs the sorted order that ReadVerses() leaves. In 1, 2, 4, 5 the bounds 2 to 4 give 2 and
    // 4; the bounds need not be present themselves. The iterators hold as long as suraAyas is
    // unchanged.
    return {std::lower_bound(found->cbegin(), found->cend(), first),
            std::upper_bound(found->cbegin(), found->cend(), last)};
}

const QString *TavrelXMLPaser::FindVerse(VerseRef verse)
{
    // Queries make one key per verse; keyBuffer spares an allocation for each.
    writeVerseKey(verse, keyBuffer);
    // The pointer returned refers into verseTexts and is valid until the next load changes it.
    // keyBuffer keeps the key for the caller, found or not.
    const auto found = verseTexts.constFind(keyBuffer);
    return found == verseTexts.constEnd() ? nullptr : &*found;
}

void TavrelXMLPaser::AppendLine(const QString &key, const QString &text)
{
    // The key's closing bracket is what divides it from the text, and the line break ends each
    // verse, the last one too.
    resultText += key % text % QLatin1Char('\n');
}
