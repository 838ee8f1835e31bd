#include "worker/tavrelxmlpaser.h"

#include <QFile>
#include <QMutexLocker>
#include <QXmlStreamReader>

#include <memory>

namespace {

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
    QChar digits[10];
    int count = 0;
    qint64 rest = number;
    const bool negative = rest < 0;
    if (negative)
        rest = -rest;
    do {
        digits[count++] = QLatin1Char(char('0' + rest % 10));
        rest /= 10;
    } while (rest > 0);
    qsizetype written = 0;
    if (negative)
        out[written++] = QLatin1Char('-');
    while (count > 0)
        out[written++] = digits[--count];
    return written;
}

// The verse key, written into `key` and reusing its storage.
void writeVerseKey(VerseRef verse, QString &key)
{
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
    stopRequested.store(true);
    wakeRequestWaiters();
    wait();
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
        std::unique_ptr<QueryRequest> request(takeRequest());
        if (!request) {
            waitForRequest(stopRequested);
            continue;
        }
        resultText.clear();
        ServeRequest(*request);
        // An abandoned request leaves a partial text: it is not an answer.
        if (StopRequested())
            break;
        emit FindRes(resultText);
    }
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
    default:
        SearchKeyword(request.text());
        break;
    }
}

void TavrelXMLPaser::LoadScriptureFile(QString aFileName)
{
    // Opened without QIODevice::Text: the XML reader folds CR LF itself, and
    // text mode would drop 0x0D bytes inside UTF-16 characters.
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        resultText += LoadErrorText();
        return;
    }

    QXmlStreamReader reader(&file);
    QString sura;
    QString aya;
    while (!reader.atEnd() && !reader.hasError() && !StopRequested()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = reader.name();
        if (name == u"sura") {
            sura = reader.attributes().value(QLatin1String("id")).toString();
        } else if (name == u"aya") {
            aya = reader.attributes().value(QLatin1String("id")).toString();
        } else if (name == u"qurantext") {
            {
                QMutexLocker locker(&ayaCountsLock);
                ayaCounts.insert(sura, aya);
            }
            const QString text = reader.readElementText();
            const QString key = verseKey({toNumber(sura), toNumber(aya)});
            AppendLine(key, text);
            verseTexts.insert(key, text);
        }
    }
}

QString TavrelXMLPaser::GetAyaNumFromSuraID(int aSuraID)
{
    const QString key = QString::number(aSuraID);
    QMutexLocker locker(&ayaCountsLock);
    return ayaCounts.value(key);
}

void TavrelXMLPaser::FindAyaByID(int aSuraID, int aAyaID)
{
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
    const int count = toNumber(GetAyaNumFromSuraID(aSuraID));
    for (int aya = 1; aya <= count; ++aya)
        AppendAya(aSuraID, aya);
}

void TavrelXMLPaser::AppendAya(int aSuraID, int aAyaID)
{
    if (const QString *text = FindVerse({aSuraID, aAyaID}))
        AppendLine(keyBuffer, *text);
}

void TavrelXMLPaser::SearchKeyword(QString aKeyword)
{
    // Looks up without inserting: verses the file lacks are skipped, so a
    // search never changes what later queries see.
    for (int sura = FirstSura; sura <= LastSura && !StopRequested(); ++sura) {
        const int count = toNumber(GetAyaNumFromSuraID(sura));
        for (int aya = 1; aya <= count; ++aya) {
            const QString *text = FindVerse({sura, aya});
            if (text && text->contains(aKeyword, Qt::CaseSensitive))
                AppendLine(keyBuffer, *text);
        }
    }
}

const QString *TavrelXMLPaser::FindVerse(VerseRef verse)
{
    // Queries make one key per verse; keyBuffer spares an allocation for each.
    writeVerseKey(verse, keyBuffer);
    const auto found = verseTexts.constFind(keyBuffer);
    return found == verseTexts.constEnd() ? nullptr : &*found;
}

void TavrelXMLPaser::AppendLine(const QString &key, const QString &text)
{
    resultText += key % text % QLatin1Char('\n');
}
