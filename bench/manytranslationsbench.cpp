// The window with the original and 0, 2 or all of the translations under each
// verse: the longest stall of switching one more translation, 繁体字 and a
// search for 安拉, each against a QPlainTextEdit showing what the change
// shows, in the same fonts: the toolkit's floor for that document.

#include "benchcommon.h"

#include "docview/mymdi.h"
#include "window/ketrova.h"
#include "window/platformfonts.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>

namespace {

// A bare view of the reader's size and font; every line that is not a
// verse's key line in a font of its own, as the reader formats them.
struct Floor : Baseline<QPlainTextEdit>
{
    using Baseline::Baseline;
    void show(const QString &text)
    {
        view->setPlainText(text);
        const QTextCharFormat arabic = originalFormat(view->font().pointSize());
        QTextCharFormat other;
        other.setFontFamilies(PlatformFonts::translationFamilies(QStringLiteral("en")));
        QTextCursor cursor(view->document());
        cursor.beginEditBlock();
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
            const QString line = block.text();
            if (line.isEmpty() || line.startsWith(QLatin1Char('[')))
                continue;
            cursor.setPosition(block.position());
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            const bool original = line.at(0).script() == QChar::Script_Arabic;
            cursor.setCharFormat(original ? arabic : other);
        }
        cursor.endEditBlock();
    }
};

} // namespace

void benchManyTranslationStalls(const QString &scripture, const QString &loadAnswer)
{
    stallTable(QStringLiteral("Longest stall, with the original and 0, 2 or 11 translations"));
    const ScriptureFolder folder(scripture);
    ReaderWindow reader;
    Ketrova &window = reader.window;
    MyMdi *view = reader.view;
    QAction *original = reader.original;
    QAction *traditional = reader.action("traditionalAction");
    QList<QAction *> entries;
    for (QAction *action : window.findChildren<QAction *>()) {
        if (action->objectName().startsWith(QLatin1String("translation-")))
            entries.append(action);
    }
    if (entries.size() < 3) {
        out() << "(fewer than three translations beside the scripture: left out)" << Qt::endl;
        return;
    }
    original->trigger();
    Floor floor(view->font(), window.size());

    // What the view shows once nothing changes it any more: the lines the
    // formatter gives fonts a batch at a time included.
    const auto settled = [&] {
        QString shown = view->toPlainText();
        for (;;) {
            runWhile(400);
            const QString now = view->toPlainText();
            if (now == shown && !now.isEmpty())
                return now;
            shown = now;
        }
    };
    const auto showReader = [&] {
        view->clear();
        QMetaObject::invokeMethod(&window, "UpdateRes", Q_ARG(QString, loadAnswer));
    };

    // Cheap enough to ask between two turns of the loop, unlike the text.
    const auto shows = [&](const QString &text) {
        return view->document()->characterCount() == text.size() + 1;
    };
    // Whether the view went from before to after: the length, and the first
    // line that tells them apart.
    const auto becomes = [&](const QString &before, const QString &after) {
        const QStringList from = before.split(QLatin1Char('\n'));
        const QStringList to = after.split(QLatin1Char('\n'));
        int line = 0;
        while (line < from.size() && line < to.size() && from.at(line) == to.at(line))
            ++line;
        const QString expected = to.value(line);
        return std::function<bool()>([=] {
            return shows(after) && view->document()->findBlockByNumber(line).text() == expected;
        });
    };
    int shownCount = 0;
    for (const int count : {0, 2, int(entries.size())}) {
        for (; shownCount < count; ++shownCount)
            entries.at(shownCount)->trigger();
        showReader();
        const QString whole = settled();
        const QString n = QString::number(shownCount);
        const auto stallRow = [&](const QString &what, double reader, double plain) {
            row(QStringLiteral("%1, %2 translations").arg(what, n), reader,
                QStringLiteral("QPlainTextEdit, same text and fonts"), plain);
        };

        // A switch flipped, timed, and flipped back, untimed.
        const auto switchRow = [&](const QString &what, QAction *toggle) {
            toggle->trigger();
            const QString switchedText = settled();
            toggle->trigger();
            settled();
            stallRow(what,
                     stallMs([&] { toggle->trigger(); },
                             [&] {
                                 toggle->trigger();
                                 settled();
                             },
                             becomes(whole, switchedText)),
                     stallMs([&] { floor.show(switchedText); }, [] {}));
        };
        // One more translation, or with all of them shown, one fewer.
        switchRow(shownCount < entries.size() ? QStringLiteral("switch one more translation on")
                                              : QStringLiteral("switch one translation off"),
                  entries.at(std::min(shownCount, int(entries.size()) - 1)));
        switchRow(QStringLiteral("繁体字 on"), traditional);

        reader.keyword->setPlainText(QStringLiteral("安拉"));
        reader.search->click();
        waitFor([&] { return !reader.report->text().isEmpty(); });
        const QString found = settled();
        const auto showWhole = [&] {
            showReader();
            settled();
        };
        showWhole();
        stallRow(QStringLiteral("search for 安拉"),
                 stallMs([&] { reader.search->click(); }, showWhole,
                         becomes(whole, found)),
                 stallMs([&] { floor.show(found); }, [] {}));
    }
}
