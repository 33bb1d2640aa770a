// The font of the window and of everything the program shows.
#pragma once

#include <QFont>
#include <QString>

// Where Debian's fonts-wine package installs "MS Sans Serif": a bitmap font
// drawn for 96 pixels per inch, whose text is 13 pixels high.
inline constexpr char kWindowFontFile[] = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// Adds the font file to the program's own fonts, since the desktop's font
// configuration may leave bitmap fonts out. Returns whether the file held a font.
bool addWindowFontFile(const QString &fileName = QString::fromLatin1(kWindowFontFile));

// "MS Sans Serif" 11 pixels high where it is known and can be drawn at the
// display's pixel density; otherwise DejaVu Sans 11 pixels high, drawn from outlines.
QFont windowFont();
