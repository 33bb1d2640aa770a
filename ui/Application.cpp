#include "Application.h"

#include "ChangeCalculation.h"
#include "Unit1.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool SetUpApplication(QApplication &application)
{
    const QString title = QString::fromUtf8(kTitle.data(), static_cast<qsizetype>(kTitle.size()));
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON.ico")));
    // The window font is the program's font. The controls of the window's
    // client area are built before they are put into the window and have the
    // program's font until then; with one font for both, it is loaded once and
    // no control lays its text out again when it enters the window. Menus,
    // tooltips and message boxes take it too.
    QApplication::setFont(WindowFont());

    auto *toolkitTexts = new QTranslator(&application);
    if (!toolkitTexts->load(QLocale(QLocale::Slovak), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete toolkitTexts;
        return false;
    }
    return QApplication::installTranslator(toolkitTexts);
}
