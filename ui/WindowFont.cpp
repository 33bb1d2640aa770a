#include "WindowFont.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace {

const QString kDesignedFamily = QStringLiteral("MS Sans Serif");
const QString kOutlineFamily = QStringLiteral("DejaVu Sans");

// A bitmap font is drawn with its own pixels, one per device pixel: on a denser
// display its text would come out small, so there it gives way to an outline font.
bool designedFamilyFits()
{
    return QFontDatabase::hasFamily(kDesignedFamily) &&
           (QFontDatabase::isScalable(kDesignedFamily) || qFuzzyCompare(qGuiApp->devicePixelRatio(), 1.0));
}

} // namespace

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
