#include "Application.h"

#include "ChangeCalculation.h"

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

    auto *toolkitTexts = new QTranslator(&application);
    if (!toolkitTexts->load(QLocale(QLocale::Slovak), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete toolkitTexts;
        return false;
    }
    return QApplication::installTranslator(toolkitTexts);
}
