#ifndef NIGHTCOLOURS_H
#define NIGHTCOLOURS_H

#include <QColor>
#include <QPalette>

// The window's colours for reading at night, each derived from the design's
// day colour it stands in for: the same hue, a dark ground, a light text,
// every text at least 4.5:1 against its ground. The day keeps the design's.
// Read by each part that colours its own widgets.
namespace NightColours {

// Whether the desktop reads light on dark (a dark theme, Windows' high
// contrast): the toolkit's palette then has a dark window.
inline bool desktopIsDark(const QPalette &desktop)
{
    return desktop.color(QPalette::Window).lightness() < desktop.color(QPalette::WindowText).lightness();
}

// The window, the text and the keyword box.
inline QColor ground() { return QColor(32, 34, 38); }
inline QColor text() { return QColor(224, 220, 208); }

// What no style sheet colours (the panel, the keyword box, the chart) takes
// its colours from the window's palette.
inline QPalette palette()
{
    QPalette night;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        night.setColor(group, QPalette::Window, ground());
        night.setColor(group, QPalette::WindowText, text());
        night.setColor(group, QPalette::Base, QColor(30, 32, 36));
        night.setColor(group, QPalette::AlternateBase, QColor(40, 42, 48));
        night.setColor(group, QPalette::Text, text());
        night.setColor(group, QPalette::Button, QColor(60, 62, 68));
        night.setColor(group, QPalette::ButtonText, text());
        night.setColor(group, QPalette::PlaceholderText, QColor(160, 160, 160));
        night.setColor(group, QPalette::Highlight, QColor(120, 170, 230));
        night.setColor(group, QPalette::HighlightedText, QColor(16, 18, 22));
        night.setColor(group, QPalette::Link, QColor(150, 190, 255));
        night.setColor(group, QPalette::ToolTipBase, QColor(48, 50, 56));
        night.setColor(group, QPalette::ToolTipText, text());
    }
    night.setColor(QPalette::Disabled, QPalette::Window, ground());
    night.setColor(QPalette::Disabled, QPalette::Base, QColor(30, 32, 36));
    night.setColor(QPalette::Disabled, QPalette::WindowText, QColor(160, 160, 160));
    night.setColor(QPalette::Disabled, QPalette::Text, QColor(160, 160, 160));
    night.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(160, 160, 160));
    return night;
}

} // namespace NightColours

#endif // NIGHTCOLOURS_H
