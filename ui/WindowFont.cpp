#include "WindowFont.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

namespace {

const QString kDesignedFamily = QStringLiteral("MS Sans Serif");
const QString kOutlineFamily = QStringLiteral("DejaVu Sans");
constexpr int kDesignedPixelSize = 11;
constexpr int kDesignedTextHeight = 13;

// A bitmap font is drawn with its own pixels, one per device pixel: on a denser
// display its text would come out small, so there it gives way to an outline font.
bool designedFamilyFits()
{
    return QFontDatabase::hasFamily(kDesignedFamily) &&
           (QFontDatabase::isScalable(kDesignedFamily) || qFuzzyCompare(qGuiApp->devicePixelRatio(), 1.0));
}

// A damaged file (cut short by a broken upgrade, say) may still load as a font
// that draws nothing: the font counts only if its "0" has ink and text height 13.
bool drawsAtDesignSize(const QString &family)
{
    QFont font(family);
    font.setPixelSize(kDesignedPixelSize);
    const QFontMetrics metrics(font);
    if (metrics.height() != kDesignedTextHeight)
        return false;
    QImage image(metrics.horizontalAdvance(u'0') + 2, metrics.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(1, metrics.ascent(), QStringLiteral("0"));
    painter.end();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

} // namespace

bool addWindowFontFile(const QString &fileName)
{
    const int id = QFontDatabase::addApplicationFont(fileName);
    if (id == -1)
        return false;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty() && drawsAtDesignSize(families.front()))
        return true;
    QFontDatabase::removeApplicationFont(id);
    return false;
}

QFont windowFont()
{
    QFont font;
    if (designedFamilyFits())
        font.setFamilies({kDesignedFamily, kOutlineFamily});
    else
        font.setFamilies({kOutlineFamily});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kDesignedPixelSize);
    return font;
}
