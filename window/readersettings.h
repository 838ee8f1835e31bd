#ifndef READERSETTINGS_H
#define READERSETTINGS_H

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <memory>

QT_BEGIN_NAMESPACE
class QSettings;
QT_END_NAMESPACE

// What the reader remembers between starts, in the platform's usual settings
// file (an INI file under the user's configuration folder on Linux, named
// after the application and organisation set in main). Owns the keys and
// their bounds: a value out of range is clamped, one that cannot be read is
// dropped and the default stands. A damaged file is kept aside, a file of a
// later version is read for nothing and never written. Every change is
// written at once; a failed write is told, never fatal. GUI thread; owned by
// the window.
class ReaderSettings
{
    Q_DECLARE_TR_FUNCTIONS(ReaderSettings)

public:
    static constexpr int Version = 1;
    static constexpr int SmallestFont = 3;
    static constexpr int LargestFont = 30;
    static constexpr int FontStep = 3;
    static constexpr int DefaultFont = 15;
    static constexpr int HistorySize = 50;

    ReaderSettings();
    ~ReaderSettings();
    ReaderSettings(const ReaderSettings &) = delete;
    ReaderSettings &operator=(const ReaderSettings &) = delete;

    // A font size the reader can have: within the bounds, on a step from the default.
    static int boundedFontSize(int size);

    // What reading found wrong, for the status bar; empty when all was read.
    QString readProblem() const;
    // Why the last write failed; empty when it reached the file.
    QString writeProblem() const { return writeNote; }
    QString fileName() const;

    int fontSize() const { return font; }
    void setFontSize(int size);
    QByteArray geometry() const { return windowGeometry; }
    QByteArray windowState() const { return state; }
    // The window's geometry could not be used after all: dropped, and told.
    void dropWindow();
    // The window and the verse at the top of the view ("[2:255]"), as the reader closes.
    void setClosingPlace(const QByteArray &geometry, const QByteArray &windowState,
                         const QString &topVerse);
    bool originalShown() const { return original; }
    void setOriginalShown(bool shown);
    QString topVerse() const { return top; }
    QString keyword() const { return lastKeyword; }
    // Newest first, no repeats, at most HistorySize.
    QStringList history() const { return searches; }
    // A search: the keyword stays in the box and heads the history.
    void addSearch(const QString &keyword);
    // Verse keys, newest first.
    QStringList bookmarks() const { return marks; }
    void setBookmarks(const QStringList &keys);

private:
    void read();
    void write();

    std::unique_ptr<QSettings> settings;
    bool writable = true; // false for a later version's file
    QString readNote; // the whole file could not be used
    QStringList dropped; // keys whose values could not be
    QString writeNote;

    int font = DefaultFont;
    QByteArray windowGeometry;
    QByteArray state;
    bool original = false;
    QString top;
    QString lastKeyword;
    QStringList searches;
    QStringList marks;
};

#endif // READERSETTINGS_H
