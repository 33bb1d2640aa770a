// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// The font of the window and of everything the program shows.
#pragma once

#include <QFont>
#include <QString>

// The height of the window font's text, the character "0", that the layout is
// drawn for: that of MS Sans Serif at 96 pixels per inch.
inline constexpr int kDesignedTextHeight = 13;

// The file of "MS Sans Serif", a bitmap font drawn for 96 pixels per inch whose
// text has the designed height: where Debian's fonts-wine package installs it, on
// Windows the copy in the fonts folder beside the program. (Windows' own bitmap
// MS Sans Serif is no substitute: Qt asks Windows for a font by the height of
// its letters, which gets the next larger size of a bitmap font.)
QString windowFontFile();

// Adds the font file to the program's own fonts, since the desktop's font
// configuration may leave bitmap fonts out. Returns whether the file held a font
// that draws.
bool addWindowFontFile(const QString &fileName = windowFontFile());

// "MS Sans Serif" at its designed pixel size where it is known and the display
// has one device pixel per pixel; otherwise an outline font the system has
// (DejaVu Sans, on Windows Microsoft Sans Serif) at the same size unless its text
// is then higher than the designed text height: then the largest size that is not.
QFont windowFont();
