// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks the committed icon files byte by byte, their pixels, and that Qt's .ico reader agrees with them.
#include "FormFixture.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QTest>
#include <QtEndian>

namespace {

constexpr qsizetype kDirectorySize = 6;
constexpr qsizetype kEntrySize = 16;
constexpr qsizetype kBitmapHeaderSize = 40;
// An .ico may hold an image as a PNG file instead of a bitmap; Windows keeps its 256-pixel icons so.
const QByteArray kPngSignature = QByteArrayLiteral("\x89PNG\r\n\x1a\n");

QString resourcePath(const QString &fileName)
{
    return QStringLiteral(KELIMAR_RESOURCES_DIR) + u'/' + fileName;
}

QByteArray readResource(const QString &fileName)
{
    QFile file(resourcePath(fileName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The caller has checked that the bytes are there.
quint32 readU32(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

quint16 readU16(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

quint8 readU8(const QByteArray &bytes, qsizetype offset)
{
    return static_cast<quint8>(bytes.at(offset));
}

qsizetype entryOffset(int image)
{
    return kDirectorySize + kEntrySize * image;
}

// Bitmap rows are padded to whole 32-bit words.
qsizetype rowStride(int width, int bitsPerPixel)
{
    return (qsizetype{width} * bitsPerPixel + 31) / 32 * 4;
}

// The palette's size: images of 32 bits a pixel have none.
qsizetype paletteSize(int bitsPerPixel)
{
    return bitsPerPixel <= 8 ? 4 * (qsizetype{1} << bitsPerPixel) : 0;
}

// One image of an icon file as its own bytes describe it, top row first: each pixel's colour
// (from the palette, or blue, green, red and alpha in the pixel itself) and its mask bit.
struct DecodedImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    QList<QRgb> colours;
    QList<bool> transparent;

    bool isTransparent(int x, int y) const { return transparent.at(y * width + x); }
    QRgb colourAt(int x, int y) const { return colours.at(y * width + x); }
};

// Reads the colours and the mask of one image; fails the current test when the
// bytes they need are not all there.
void decodeImage(const QByteArray &file, int image, DecodedImage &decoded)
{
    QVERIFY(file.size() >= entryOffset(image + 1));
    const qsizetype size = readU32(file, entryOffset(image) + 8);
    const qsizetype start = readU32(file, entryOffset(image) + 12);
    QVERIFY(start + size <= file.size());
    if (file.mid(start, kPngSignature.size()) == kPngSignature) {
        // A PNG's pixels carry their alpha, unpremultiplied; there is no mask.
        const QImage png = QImage::fromData(file.mid(start, size), "PNG").convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!png.isNull());
        decoded = DecodedImage{png.width(), png.height(), 32, {}, {}};
        for (int y = 0; y < png.height(); ++y) {
            for (int x = 0; x < png.width(); ++x) {
                decoded.colours.append(png.pixel(x, y));
                decoded.transparent.append(qAlpha(png.pixel(x, y)) == 0);
            }
        }
        return;
    }
    QVERIFY(size >= kBitmapHeaderSize);

    const int width = static_cast<int>(readU32(file, start + 4));
    const int height = static_cast<int>(readU32(file, start + 8)) / 2;
    const int bits = readU16(file, start + 14);
    QVERIFY(width > 0 && width <= 256 && height > 0 && height <= 256);
    QVERIFY(bits == 1 || bits == 4 || bits == 8 || bits == 32);

    const qsizetype paletteStart = start + kBitmapHeaderSize;
    const qsizetype colourStart = paletteStart + paletteSize(bits);
    const qsizetype maskStart = colourStart + rowStride(width, bits) * height;
    QVERIFY(maskStart + rowStride(width, 1) * height <= start + size);

    QList<QRgb> palette;
    for (qsizetype entry = paletteStart; entry < colourStart; entry += 4)
        palette.append(qRgb(readU8(file, entry + 2), readU8(file, entry + 1), readU8(file, entry)));
    decoded = DecodedImage{width, height, bits, {}, {}};
    for (int y = 0; y < height; ++y) {
        const int storedRow = height - 1 - y; // rows are stored bottom up
        const qsizetype row = colourStart + storedRow * rowStride(width, bits);
        for (int x = 0; x < width; ++x) {
            if (bits == 32) {
                const qsizetype pixel = row + 4 * x;
                decoded.colours.append(qRgba(readU8(file, pixel + 2), readU8(file, pixel + 1), readU8(file, pixel),
                                             readU8(file, pixel + 3)));
            } else {
                const int bit = x * bits;
                const quint8 colourByte = readU8(file, row + bit / 8);
                decoded.colours.append(palette.value((colourByte >> (8 - bits - bit % 8)) & ((1 << bits) - 1)));
            }
            const quint8 maskByte = readU8(file, maskStart + storedRow * rowStride(width, 1) + x / 8);
            decoded.transparent.append((maskByte & (0x80 >> (x % 8))) != 0);
        }
    }
}

// The bytes of one image, as the directory places them.
QByteArray imageBytes(const QByteArray &file, int image)
{
    if (file.size() < entryOffset(image + 1))
        return {};
    return file.mid(readU32(file, entryOffset(image) + 12), readU32(file, entryOffset(image) + 8));
}

constexpr QRgb kIconBlue = qRgb(71, 164, 226);

} // namespace

class IconFilesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { failOnAnyWarning(); }
    void directoryCoversTheWholeFile_data();
    void directoryCoversTheWholeFile();
    void directoryEntry_data() { addImageRows(); }
    void directoryEntry();
    void bitmapHeader_data() { addImageRows(); }
    void bitmapHeader();
    void hasOpaqueAndTransparentPixels_data() { addImageRows(); }
    void hasOpaqueAndTransparentPixels();
    void qtReadsTheSameImage_data() { addImageRows(); }
    void qtReadsTheSameImage();
    void mainIconIsDrawnInOneBlue();
    void programIconAt16PixelsIsTheDesignsIcon();
    void programIconAtLargerSizesIsTheDrawing_data();
    void programIconAtLargerSizesIsTheDrawing();
    void coinStacksReachOnlyTheCutEdges_data();
    void coinStacksReachOnlyTheCutEdges();

private:
    static void addImageRows();
};

void IconFilesTest::addImageRows()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("imageCount");
    QTest::addColumn<int>("image");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bitCount");
    // What the directory entry says about the colours.
    QTest::addColumn<int>("directoryColourCount");
    QTest::addColumn<int>("directoryPlanes");
    QTest::addColumn<int>("directoryBitCount");
    QTest::addColumn<bool>("png");

    QTest::newRow("MAINICON.ico #1") << "MAINICON.ico" << 1 << 0 << 16 << 16 << 4 << 16 << 1 << 4 << false;
    QTest::newRow("Coins.ico #1") << "Coins.ico" << 2 << 0 << 255 << 255 << 8 << 0 << 0 << 0 << false;
    QTest::newRow("Coins.ico #2") << "Coins.ico" << 2 << 1 << 76 << 72 << 8 << 0 << 0 << 0 << false;
    // The program's icon for Windows: the design's 16 pixels, then the drawing at the sizes
    // Windows asks for, with alpha; 256 as PNG.
    QTest::newRow("kelimar.ico 16") << "kelimar.ico" << 8 << 0 << 16 << 16 << 4 << 16 << 1 << 4 << false;
    int image = 1;
    for (const int size : {20, 24, 32, 40, 48, 64, 256}) {
        QTest::addRow("kelimar.ico %d", size)
            << "kelimar.ico" << 8 << image++ << size << size << 32 << 0 << 1 << 32 << (size == 256);
    }
}

void IconFilesTest::directoryCoversTheWholeFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("imageCount");

    QTest::newRow("MAINICON.ico") << "MAINICON.ico" << 1;
    QTest::newRow("Coins.ico") << "Coins.ico" << 2;
    QTest::newRow("kelimar.ico") << "kelimar.ico" << 8;
}

// The images follow the directory one after another, in its order, up to the end of the file.
void IconFilesTest::directoryCoversTheWholeFile()
{
    QFETCH(QString, fileName);
    QFETCH(int, imageCount);

    const QByteArray file = readResource(fileName);
    QVERIFY2(file.size() >= kDirectorySize, qPrintable(resourcePath(fileName)));
    QCOMPARE(readU16(file, 0), quint16(0)); // reserved
    QCOMPARE(readU16(file, 2), quint16(1)); // icon, not cursor
    QCOMPARE(readU16(file, 4), quint16(imageCount));
    QVERIFY(file.size() >= entryOffset(imageCount));

    qsizetype expectedStart = entryOffset(imageCount);
    for (int image = 0; image < imageCount; ++image) {
        const quint32 size = readU32(file, entryOffset(image) + 8);
        QCOMPARE(readU32(file, entryOffset(image) + 12), quint32(expectedStart));
        QVERIFY(size > 0);
        expectedStart += size;
    }
    QCOMPARE(expectedStart, file.size());
}

void IconFilesTest::directoryEntry()
{
    QFETCH(QString, fileName);
    QFETCH(int, image);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, directoryColourCount);
    QFETCH(int, directoryPlanes);
    QFETCH(int, directoryBitCount);

    const QByteArray file = readResource(fileName);
    QVERIFY(file.size() >= entryOffset(image + 1));
    const qsizetype entry = entryOffset(image);
    // A byte holds up to 255: 256 is written as 0.
    QCOMPARE(int(readU8(file, entry)), width % 256);
    QCOMPARE(int(readU8(file, entry + 1)), height % 256);
    QCOMPARE(int(readU8(file, entry + 2)), directoryColourCount);
    QCOMPARE(int(readU8(file, entry + 3)), 0); // reserved
    QCOMPARE(int(readU16(file, entry + 4)), directoryPlanes);
    QCOMPARE(int(readU16(file, entry + 6)), directoryBitCount);
}

// The entry's size leaves room for exactly the header, a full palette, the
// padded colour rows and the padded mask rows; a PNG image starts with its
// signature and its header chunk: the size, 8 bits a channel, colours with alpha.
void IconFilesTest::bitmapHeader()
{
    QFETCH(QString, fileName);
    QFETCH(int, image);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bitCount);
    QFETCH(bool, png);

    const QByteArray file = readResource(fileName);
    QVERIFY(file.size() >= entryOffset(image + 1));
    const quint32 size = readU32(file, entryOffset(image) + 8);
    const quint32 start = readU32(file, entryOffset(image) + 12);
    QCOMPARE(file.mid(start, kPngSignature.size()) == kPngSignature, png);
    if (png) {
        const QByteArray header = file.mid(start + kPngSignature.size(), 8 + 13);
        QCOMPARE(header.mid(4, 4), QByteArrayLiteral("IHDR"));
        QCOMPARE(int(qFromBigEndian<quint32>(header.constData() + 8)), width);
        QCOMPARE(int(qFromBigEndian<quint32>(header.constData() + 12)), height);
        QCOMPARE(int(readU8(header, 16)), 8); // bits a channel
        QCOMPARE(int(readU8(header, 17)), 6); // red, green, blue and alpha
        QVERIFY(qsizetype{size} < kBitmapHeaderSize + rowStride(width, bitCount) * height);
        return;
    }
    QVERIFY(qsizetype{start} + kBitmapHeaderSize <= file.size());

    QCOMPARE(readU32(file, start), quint32(kBitmapHeaderSize));
    QCOMPARE(int(readU32(file, start + 4)), width);
    QCOMPARE(int(readU32(file, start + 8)), 2 * height); // colour bitmap and mask
    QCOMPARE(readU16(file, start + 12), quint16(1)); // planes
    QCOMPARE(int(readU16(file, start + 14)), bitCount);
    QCOMPARE(readU32(file, start + 16), quint32(0)); // no compression
    const quint32 coloursUsed = readU32(file, start + 32);
    QVERIFY2(coloursUsed == 0 || (bitCount <= 8 && coloursUsed == (1u << bitCount)),
             qPrintable(QString::number(coloursUsed)));

    QCOMPARE(qsizetype{size}, kBitmapHeaderSize + paletteSize(bitCount) + rowStride(width, bitCount) * height +
                                  rowStride(width, 1) * height);
}

// Transparent pixels must also be black in the colour bitmap: Windows draws an
// icon through the mask and then XORs the colours in. In an image with alpha, the
// mask leaves out exactly the pixels of alpha 0: where Windows draws without alpha,
// every pixel that shows at all is drawn.
void IconFilesTest::hasOpaqueAndTransparentPixels()
{
    QFETCH(QString, fileName);
    QFETCH(int, image);

    DecodedImage decoded;
    decodeImage(readResource(fileName), image, decoded);
    if (QTest::currentTestFailed())
        return;

    int opaque = 0;
    int transparent = 0;
    for (int y = 0; y < decoded.height; ++y) {
        for (int x = 0; x < decoded.width; ++x) {
            const QString where = QStringLiteral("pixel %1,%2").arg(x).arg(y);
            const QRgb colour = decoded.colourAt(x, y);
            if (!decoded.isTransparent(x, y)) {
                ++opaque;
                QVERIFY2(decoded.bitsPerPixel != 32 || qAlpha(colour) > 0, qPrintable(where));
                continue;
            }
            ++transparent;
            QVERIFY2(qRed(colour) == 0 && qGreen(colour) == 0 && qBlue(colour) == 0, qPrintable(where));
            QVERIFY2(decoded.bitsPerPixel != 32 || qAlpha(colour) == 0, qPrintable(where));
        }
    }
    QVERIFY(opaque > 0);
    QVERIFY(transparent > 0);
}

// What the program gets from Qt: the same size, the same transparent pixels and the same colours.
void IconFilesTest::qtReadsTheSameImage()
{
    QFETCH(QString, fileName);
    QFETCH(int, imageCount);
    QFETCH(int, image);
    QFETCH(int, width);
    QFETCH(int, height);

    DecodedImage decoded;
    decodeImage(readResource(fileName), image, decoded);
    if (QTest::currentTestFailed())
        return;

    QImageReader reader(resourcePath(fileName));
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    QCOMPARE(reader.imageCount(), imageCount);
    QVERIFY(reader.jumpToImage(image));
    // Qt draws with premultiplied alpha, and reads an icon's alpha into it.
    const QImage read = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY2(!read.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(read.size(), QSize(width, height));

    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = read.pixel(x, y);
            const QRgb expected = decoded.isTransparent(x, y) ? qRgba(0, 0, 0, 0) : qPremultiply(decoded.colourAt(x, y));
            const bool same = decoded.isTransparent(x, y) ? qAlpha(pixel) == 0 : pixel == expected;
            QVERIFY2(same, qPrintable(QStringLiteral("pixel %1,%2: read %3, file has %4")
                                          .arg(x)
                                          .arg(y)
                                          .arg(pixel, 8, 16, QChar(u'0'))
                                          .arg(expected, 8, 16, QChar(u'0'))));
        }
    }
}

void IconFilesTest::mainIconIsDrawnInOneBlue()
{
    DecodedImage decoded;
    decodeImage(readResource(QStringLiteral("MAINICON.ico")), 0, decoded);
    if (QTest::currentTestFailed())
        return;

    int opaque = 0;
    for (int y = 0; y < decoded.height; ++y) {
        for (int x = 0; x < decoded.width; ++x) {
            if (decoded.isTransparent(x, y))
                continue;
            ++opaque;
            QVERIFY2(decoded.colourAt(x, y) == kIconBlue,
                     qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
    QVERIFY(opaque > 0);
}

void IconFilesTest::coinStacksReachOnlyTheCutEdges_data()
{
    QTest::addColumn<int>("image");
    QTest::addColumn<bool>("cutOff");

    QTest::newRow("Coins.ico #1") << 0 << true;
    QTest::newRow("Coins.ico #2") << 1 << false;
}

// The large image shows the stacks cut off by its right and bottom edges, the
// small one shows them whole; the top and left edges stay clear in both.
void IconFilesTest::coinStacksReachOnlyTheCutEdges()
{
    QFETCH(int, image);
    QFETCH(bool, cutOff);

    DecodedImage decoded;
    decodeImage(readResource(QStringLiteral("Coins.ico")), image, decoded);
    if (QTest::currentTestFailed())
        return;

    const auto opaqueInRow = [&](int y) {
        for (int x = 0; x < decoded.width; ++x) {
            if (!decoded.isTransparent(x, y))
                return true;
        }
        return false;
    };
    const auto opaqueInColumn = [&](int x) {
        for (int y = 0; y < decoded.height; ++y) {
            if (!decoded.isTransparent(x, y))
                return true;
        }
        return false;
    };
    QVERIFY(!opaqueInRow(0));
    QVERIFY(!opaqueInColumn(0));
    QCOMPARE(opaqueInRow(decoded.height - 1), cutOff);
    QCOMPARE(opaqueInColumn(decoded.width - 1), cutOff);
}

// Windows shows the design's own pixels wherever it asks for 16: the image is
// MAINICON.ico's, byte for byte, and so is its directory entry.
void IconFilesTest::programIconAt16PixelsIsTheDesignsIcon()
{
    const QByteArray programIcon = readResource(QStringLiteral("kelimar.ico"));
    const QByteArray mainIcon = readResource(QStringLiteral("MAINICON.ico"));
    QVERIFY(programIcon.size() >= entryOffset(1) && mainIcon.size() >= entryOffset(1));
    QCOMPARE(programIcon.mid(entryOffset(0), 8), mainIcon.mid(entryOffset(0), 8));
    const QByteArray image = imageBytes(programIcon, 0);
    QVERIFY(!image.isEmpty());
    QCOMPARE(image, imageBytes(mainIcon, 0));
}

void IconFilesTest::programIconAtLargerSizesIsTheDrawing_data()
{
    QTest::addColumn<int>("image");
    int image = 1;
    for (const int size : {20, 24, 32, 40, 48, 64, 256})
        QTest::addRow("%d", size) << image++;
}

// The drawing in the icon's one blue, its edges smoothed through alpha: the coin
// face's middle (8, 4 on the 16-pixel grid) fully drawn, the corners left clear.
void IconFilesTest::programIconAtLargerSizesIsTheDrawing()
{
    QFETCH(int, image);

    DecodedImage decoded;
    decodeImage(readResource(QStringLiteral("kelimar.ico")), image, decoded);
    if (QTest::currentTestFailed())
        return;

    int partlyDrawn = 0;
    for (int y = 0; y < decoded.height; ++y) {
        for (int x = 0; x < decoded.width; ++x) {
            const QRgb colour = decoded.colourAt(x, y);
            if (qAlpha(colour) == 0)
                continue;
            QVERIFY2((colour & 0xffffff) == (kIconBlue & 0xffffff),
                     qPrintable(QStringLiteral("pixel %1,%2: %3").arg(x).arg(y).arg(colour, 8, 16, QChar(u'0'))));
            partlyDrawn += qAlpha(colour) < 255 ? 1 : 0;
        }
    }
    QVERIFY(partlyDrawn > 0);
    QCOMPARE(qAlpha(decoded.colourAt(decoded.width / 2, decoded.height / 4)), 255);
    for (const QPoint corner : {QPoint(0, 0), QPoint(decoded.width - 1, 0), QPoint(0, decoded.height - 1),
                                QPoint(decoded.width - 1, decoded.height - 1)}) {
        QVERIFY2(decoded.isTransparent(corner.x(), corner.y()),
                 qPrintable(QStringLiteral("corner %1,%2").arg(corner.x()).arg(corner.y())));
    }
}

QTEST_GUILESS_MAIN(IconFilesTest)
#include "IconFilesTest.moc"
