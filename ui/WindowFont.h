// The font of the window and of everything the program shows.
#pragma once

#include <QFont>

// "MS Sans Serif" 11 pixels high, or a sans-serif substitute where it is missing.
QFont WindowFont();
