#include "WindowFont.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace {

const QString kDesignedFamily = QStringLiteral("MS Sans Serif");
#ifdef Q_OS_WIN
// The outline twin of MS Sans Serif that Windows has; where it is missing Qt
// takes its own choice of sans-serif font.
const QString kOutlineFamily = QStringLiteral("Microsoft Sans Serif");
#else
const QString kOutlineFamily = QStringLiteral("DejaVu Sans");
#endif

// A bitmap font is drawn with its own pixels, one per device pixel: on a denser
// display its text would come out small, so there it gives way to an outline font.
bool designedFamilyFits()
{
    return QFontDatabase::hasFamily(kDesignedFamily) && qFuzzyCompare(qGuiApp->devicePixelRatio(), 1.0);
}

} // namespace

QString WindowFontFile()
{
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + QStringLiteral("/fonts/ms_sans_serif.ttf");
#else
    return QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf");
#endif
}

bool AddWindowFontFile(const QString &fileName)
{
    return QFontDatabase::addApplicationFont(fileName) != -1;
}

QFont WindowFont()
{
    QFont font;
    if (designedFamilyFits())
        font.setFamilies({kDesignedFamily, kOutlineFamily});
    else
        font.setFamilies({kOutlineFamily});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}
