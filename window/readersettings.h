#ifndef READERSETTINGS_H
#define READERSETTINGS_H

#include "worker/readingplan.h"

#include <QByteArray>
#include <QFutureWatcher>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTimer>

// What the reader remembers between starts, in the platform's usual settings
// file (an INI file under the user's configuration folder on Linux, named
// after the application and organisation set in main). Owns the keys and
// their bounds: a value out of range is clamped, one that cannot be read is
// dropped and the default stands. A damaged file is kept aside, a file of a
// later version is read for nothing and never written. Changes are written a
// moment later on a pool thread, a run of them once, so that a slow disk never
// holds up the window; flush() writes at once (on close, and when destroyed).
// A failed write is told, never fatal. GUI thread; owned by the window.
class ReaderSettings : public QObject
{
    Q_OBJECT

public:
    static constexpr int Version = 1;
    static constexpr int SmallestFont = 3;
    static constexpr int LargestFont = 30;
    static constexpr int FontStep = 3;
    static constexpr int DefaultFont = 15;
    static constexpr int DefaultPrintFont = 12;
    static constexpr int SmallestPrintFont = 6;
    static constexpr int LargestPrintFont = 30;
    static constexpr int HistorySize = 50;
    // How long a change waits for the next before the file is written, in ms.
    static constexpr int WriteDelay = 400;
    // An INI file everywhere: ~/.config/Korvessa/Ketrova.conf (Qt's native
    // format on Linux), %APPDATA%\Korvessa\Ketrova.ini on Windows, where the
    // native format would be the registry: one file to keep aside when
    // damaged, or to delete to start afresh, on both.
#ifdef Q_OS_WIN
    static constexpr QSettings::Format Format = QSettings::IniFormat;
#else
    static constexpr QSettings::Format Format = QSettings::NativeFormat;
#endif

    explicit ReaderSettings(QObject *parent = nullptr);
    ~ReaderSettings() override;

    // A font size the reader can have: within the bounds, on a step from the default.
    static int boundedFontSize(int size);

    // What reading found wrong, for the status bar; empty when all was read.
    QString readProblem() const;
    // Why the last write failed; empty when it reached the file.
    QString writeProblem() const
    {
        return writeNote;
    }
    QString fileName() const
    {
        return path;
    }
    // Writes what has changed, now, on this thread.
    void flush();

    int fontSize() const
    {
        return values.font;
    }
    void setFontSize(int size);
    QByteArray geometry() const
    {
        return values.windowGeometry;
    }
    QByteArray windowState() const
    {
        return values.state;
    }
    // The window's geometry could not be used after all: dropped; told as
    // damage when it was no window's geometry at all.
    void dropWindow(bool damaged);
    // The window and the verse at the top of the view ("[2:255]"), as the reader closes.
    void setClosingPlace(const QByteArray &geometry, const QByteArray &windowState,
                         const QString &topVerse);
    bool originalShown() const
    {
        return values.original;
    }
    void setOriginalShown(bool shown);
    // The translations shown beside the main one, by id, in the list's order.
    QStringList translations() const
    {
        return values.translations;
    }
    void setTranslations(const QStringList &ids);
    // Every Chinese text shown in traditional characters.
    bool traditional() const
    {
        return values.traditional;
    }
    void setTraditional(bool traditional);
    bool headingsShown() const
    {
        return values.headings;
    }
    void setHeadingsShown(bool shown);
    bool night() const
    {
        return values.night;
    }
    void setNight(bool night);
    // Whether the file held a choice of night or day.
    bool nightChosen() const
    {
        return nightStored;
    }
    // The print's own size, in points.
    int printSize() const
    {
        return values.printFont;
    }
    void setPrintSize(int size);
    ReadingPlan plan() const
    {
        return values.plan;
    }
    void setPlan(const ReadingPlan &plan);
    QString topVerse() const
    {
        return values.top;
    }
    QString keyword() const
    {
        return values.lastKeyword;
    }
    // Newest first, no repeats, at most HistorySize.
    QStringList history() const
    {
        return values.searches;
    }
    // A search: the keyword stays in the box and heads the history.
    void addSearch(const QString &keyword);
    void setLastKeyword(const QString &keyword);
    // How the recitation plays: the reciter (its id, or a folder on disk),
    // each verse's and the whole range's repeats (0: without end), the pause
    // after each verse (ms; AsLongAsTheVerse), the volume and the speed in percent.
    struct Recitation
    {
        static constexpr int MostRepeats = 10;
        static constexpr int AsLongAsTheVerse = -1;
        static constexpr int LongestPause = 60000;
        QString reciter;
        QString folder;
        int verseRepeats = 1;
        int rangeRepeats = 1;
        int pauseMs = 0;
        int volume = 100;
        int speedPercent = 100; // 50 to 200
        QString stopAfter; // the verse key to stop after; empty: the end of what is shown
        // The translation read aloud: 0 the recitation alone, 1 each verse
        // recited then read, 2 read alone (RecitationPlayer::Listening).
        static constexpr int ReadAlone = 2;
        int listening = 0;
        QString voice; // the system's name for it; empty: the first Chinese one
        int speechRate = 0; // -10 to 10, tenths of the voice's range
        bool sayNumbers = false; // "第二章第二百五十五节" before each verse
        QString meaning; // the translation read: empty for Ma Jian's, or "mazhonggang"
        bool operator==(const Recitation &other) const;
    };
    Recitation recitation() const
    {
        return values.recitation;
    }
    void setRecitation(const Recitation &recitation);
    // Verse keys, newest first.
    QStringList bookmarks() const
    {
        return values.marks;
    }
    void setBookmarks(const QStringList &keys);

signals:
    // A write did not reach the file; the reason, for the reader.
    void writeFailed(const QString &problem);

private:
    // Everything the file holds, as one value to hand to the writing thread.
    struct Values
    {
        int font = DefaultFont;
        QByteArray windowGeometry;
        QByteArray state;
        bool original = false;
        bool headings = true;
        bool night = false;
        QStringList translations;
        bool traditional = false;
        int printFont = DefaultPrintFont;
        ReadingPlan plan;
        QString top;
        QString lastKeyword;
        QStringList searches;
        QStringList marks;
        Recitation recitation;
    };
    // Which file: what QSettings() names on the GUI thread, for any thread.
    struct Location
    {
        QSettings::Format format;
        QSettings::Scope scope;
        QString organization;
        QString application;
    };

    void read(QSettings &settings);
    void readPlan(QSettings &settings);
    void changed();
    void startWrite();
    void written();
    void keepWriteNote(const QString &note);
    // Any thread: the problem, or empty when the file was written.
    static QString write(const Location &location, const Values &values);

    Location location;
    QString path;
    bool writable = true; // false for a later version's file
    bool nightStored = false; // the file chose night or day
    QString readNote; // the whole file could not be used
    QStringList dropped; // keys whose values could not be
    QString writeNote;
    Values values;
    bool dirty = false; // changed since the last write began
    QTimer writeTimer;
    QFutureWatcher<QString> writing;
};

#endif // READERSETTINGS_H
