// The translations: the memory they take, read every one, and a search in
// four texts (the main translation and three others) and in all of them,
// against a plain scan of the same texts for the same word.

#include "benchcommon.h"

#include "worker/translation.h"

#include <QDir>
#include <QFileInfo>

void benchTranslations(const QString &scripture, const QString &loadAnswer)
{
    const QString folder = QFileInfo(scripture).dir().filePath(QStringLiteral("translations"));
    const QList<Translation> catalogue = Translation::catalogue(folder);
    if (catalogue.isEmpty()) {
        out() << "\n(no translations beside " << scripture << ": their rows are left out)"
              << Qt::endl;
        return;
    }

    out() << "\n### Translations: memory\n\n| measured | resident |\n|---|---:|" << Qt::endl;
    const double before = residentMiB();
    QList<Translation> read;
    QElapsedTimer clock;
    clock.start();
    for (const Translation &info : catalogue) {
        QString problem;
        if (const std::optional<Translation> whole = Translation::read(info.filePath, &problem))
            read.append(*whole);
    }
    const double readMs = clock.nsecsElapsed() / 1e6;
    const double after = residentMiB();
    out() << QStringLiteral("| before reading a translation | %1 MiB |").arg(before, 0, 'f', 1)
          << Qt::endl
          << QStringLiteral("| every translation read (%1, in %2 ms) | %3 MiB (+%4) |")
                     .arg(read.size())
                     .arg(readMs, 0, 'f', 0)
                     .arg(after, 0, 'f', 1)
                     .arg(after - before, 0, 'f', 1)
          << Qt::endl;

    // The main translation, Ma Zhonggang's, the English and the transliteration.
    QList<Translation> three;
    for (const Translation &t : std::as_const(read)) {
        if (t.id == QLatin1String("mazhonggang") || t.id == QLatin1String("en")
            || t.id == QLatin1String("transliteration"))
            three.append(t);
    }
    // The worker served here is gone before a window posts to the process's queue.
    {
        header(QStringLiteral("Searching the translations"));
        TimedWorker worker;
        worker.ask(QueryRequest::loadScripture(scripture));
        const FlatScripture flat(loadAnswer);
        for (const QList<Translation> &shown : {three, read}) {
            std::vector<QString> texts;
            for (const Translation &t : shown) {
                for (const QString &key : t.keys())
                    texts.push_back(*t.text(key));
            }
            const QString count = QString::number(shown.size() + 1);
            for (const QString &keyword : {QStringLiteral("安拉"), QStringLiteral("mercy")}) {
                const double reader = worker.time(
                        [&] { return new QueryRequest(KeywordSearch, keyword, shown); });
                // Each text as it is, scanned for the word as typed: no folding, no answer.
                const double plain = medianMs([&] {
                    qsizetype found = flat.scan(keyword).size();
                    for (const QString &text : texts)
                        found += text.contains(keyword);
                    if (found < 0)
                        out() << found;
                });
                row(QStringLiteral("search for %1 in %2 texts").arg(keyword, count), reader,
                    QStringLiteral("plain scan of the %1 texts").arg(count), plain);
            }
        }
    }
    benchTranslationStalls(scripture, loadAnswer);
    benchManyTranslationStalls(scripture, loadAnswer);
}
