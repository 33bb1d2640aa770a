// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFont.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

#ifdef Q_OS_LINUX
#include <fontconfig/fontconfig.h>
#endif

namespace {

const QString kDesignedFamily = QStringLiteral("MS Sans Serif");
#ifdef Q_OS_WIN
// The outline twin of MS Sans Serif that Windows has; where it is missing Qt
// takes its own choice of sans-serif font.
const QString kOutlineFamily = QStringLiteral("Microsoft Sans Serif");
#else
const QString kOutlineFamily = QStringLiteral("DejaVu Sans");
#endif
constexpr int kDesignedPixelSize = 11;

// A bitmap font is drawn with its own pixels, one per device pixel: on a denser
// display its text would come out small, so there it gives way to an outline font.
bool designedFamilyFits()
{
    return QFontDatabase::hasFamily(kDesignedFamily) && qFuzzyCompare(qGuiApp->devicePixelRatio(), 1.0);
}

// A damaged file (cut short by a broken upgrade, say) may still load as a font
// that draws nothing: the font counts only if its "0" has ink and the designed text height.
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

// Qt 6.4 draws a glyph kept as a 1-bit mask into a 16-bit picture (the window on an X
// display of depth 16) half a line lower for each of its rows, torn and doubled: its
// blit steps down a row in 32-bit units. Kept as an 8-bit mask instead, what fontconfig
// calls antialiasing, a glyph of the bitmap font has only full and empty pixels and
// draws the same at every depth. (On Windows Qt keeps it so already.) Set before the
// window's font is first drawn: a font once drawn keeps how it was drawn.
void drawDesignedFamilyFromEightBitMasks()
{
#ifdef Q_OS_LINUX
    static const bool added = [] {
        const QByteArray rule =
            QStringLiteral("<fontconfig><match target=\"font\">"
                           "<test name=\"family\"><string>%1</string></test>"
                           "<edit name=\"antialias\" mode=\"assign\"><bool>true</bool></edit>"
                           "</match></fontconfig>")
                .arg(kDesignedFamily)
                .toUtf8();
        return FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(),
                                              reinterpret_cast<const FcChar8 *>(rule.constData()),
                                              FcTrue) == FcTrue;
    }();
    Q_UNUSED(added);
#endif
}

} // namespace

QString windowFontFile()
{
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + QStringLiteral("/fonts/" KELIMAR_WINDOW_FONT_FILE);
#else
    return QStringLiteral(KELIMAR_WINDOW_FONT_FOLDER "/" KELIMAR_WINDOW_FONT_FILE);
#endif
}

bool addWindowFontFile(const QString &fileName)
{
    drawDesignedFamilyFromEightBitMasks();
    // Added from memory: by its name, Qt's FreeType engine on Windows opens the file through
    // the system's ANSI code page, which cannot name every folder the program may lie in.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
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
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kDesignedPixelSize);
    if (designedFamilyFits()) {
        font.setFamilies({kDesignedFamily, kOutlineFamily});
        return font;
    }
    // An outline font's lines may be higher than the designed text at the designed size
    // (ascent and descent each rounded up to whole pixels): the controls would then grow
    // beyond the window and need scroll bars. It takes the largest size whose text is as
    // high as the designed text, or failing that lower, so that the layout keeps its
    // designed places at every scale of the display.
    font.setFamilies({kOutlineFamily});
    int fitting = 0;
    for (int size = kDesignedPixelSize; size > kDesignedPixelSize / 2; --size) {
        font.setPixelSize(size);
        const int height = QFontMetrics(font).height();
        if (height == kDesignedTextHeight)
            return font;
        if (height < kDesignedTextHeight && fitting == 0)
            fitting = size;
    }
    font.setPixelSize(fitting != 0 ? fitting : kDesignedPixelSize);
    return font;
}
