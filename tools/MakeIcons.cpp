// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the application icon and the coin picture and writes them as Windows .ico files.
//
// Usage: kelimar_make_icons <folder>   (writes <folder>/MAINICON.ico and <folder>/Coins.ico)
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>
#include <vector>

// Only arithmetic and std::sqrt, which IEEE 754 rounds exactly, go into the
// pixels, so every machine writes the same bytes.

namespace {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// Transparent pixels keep index 0, and the palettes keep black there: Windows
// draws an icon through its mask and then XORs the colours in, so a black
// colour under the mask leaves the background untouched.
constexpr std::uint8_t kTransparentIndex = 0;
constexpr Rgb kBlack{0, 0, 0};

// An image as an .ico stores it: a palette, one palette index per pixel and a
// transparency mask. Pixels start transparent; painting one makes it opaque.
class Canvas {
public:
    Canvas(int width, int height, int bitsPerPixel, std::vector<Rgb> palette)
        : width_(width), height_(height), bitsPerPixel_(bitsPerPixel), palette_(std::move(palette)),
          indexes_(static_cast<std::size_t>(width * height), kTransparentIndex),
          opaque_(static_cast<std::size_t>(width * height), false)
    {
        palette_.resize(std::size_t{1} << bitsPerPixel, kBlack);
    }

    int width() const { return width_; }
    int height() const { return height_; }
    int bitsPerPixel() const { return bitsPerPixel_; }
    const std::vector<Rgb> &palette() const { return palette_; }

    // Drawing may reach past the edges; what falls outside is cut off.
    void paint(int x, int y, std::uint8_t index)
    {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return;
        indexes_[offset(x, y)] = index;
        opaque_[offset(x, y)] = true;
    }

    std::uint8_t index(int x, int y) const { return indexes_[offset(x, y)]; }
    bool isOpaque(int x, int y) const { return opaque_[offset(x, y)]; }

private:
    std::size_t offset(int x, int y) const { return static_cast<std::size_t>(y * width_ + x); }

    int width_;
    int height_;
    int bitsPerPixel_;
    std::vector<Rgb> palette_;
    std::vector<std::uint8_t> indexes_;
    std::vector<bool> opaque_;
};

// ---- Application icon ----------------------------------------------------

constexpr Rgb kIconBlue{71, 164, 226};
constexpr std::uint8_t kIconBlueIndex = 1;

// A stack of three coins under a coin face with its rim; '#' is the blue.
constexpr std::array<std::string_view, 16> kMainIconArt{
    ".....######.....",
    "...##......##...",
    "..#..######..#..",
    ".#..########..#.",
    ".#..########..#.",
    "..#..######..#..",
    "...##......##...",
    ".#...######...#.",
    ".###........###.",
    "..############..",
    ".#...######...#.",
    ".###........###.",
    "..############..",
    ".#...######...#.",
    ".###........###.",
    "..############..",
};

Canvas drawMainIcon()
{
    Canvas icon(16, 16, 4, {kBlack, kIconBlue});
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            if (kMainIconArt[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#')
                icon.paint(x, y, kIconBlueIndex);
        }
    }
    return icon;
}

// ---- Coin picture --------------------------------------------------------

// Each stack gets its own run of palette entries from dark to highlight; the
// shading below picks a level in [0, 1] and the ramp turns it into an index.
struct Ramp {
    std::uint8_t first = 0;
    int length = 0;

    std::uint8_t index(double level) const
    {
        const double clamped = std::clamp(level, 0.0, 1.0);
        return static_cast<std::uint8_t>(first + std::lround(clamped * (length - 1)));
    }
};

constexpr int kRampLength = 85;
constexpr Ramp kRedRamp{1, kRampLength};
constexpr Ramp kGreyRamp{1 + kRampLength, kRampLength};
constexpr Ramp kOrangeRamp{1 + 2 * kRampLength, kRampLength};

// Below kBaseLevel the colour darkens toward black; above it, it brightens toward white.
constexpr double kBaseLevel = 0.7;

Rgb shade(Rgb base, double level)
{
    const auto mix = [](std::uint8_t from, double to, double amount) {
        return static_cast<std::uint8_t>(std::lround(from + (to - from) * amount));
    };
    if (level < kBaseLevel) {
        const double darken = 1.0 - (0.12 + 0.88 * level / kBaseLevel);
        return {mix(base.red, 0, darken), mix(base.green, 0, darken), mix(base.blue, 0, darken)};
    }
    const double lighten = 0.7 * (level - kBaseLevel) / (1.0 - kBaseLevel);
    return {mix(base.red, 255, lighten), mix(base.green, 255, lighten), mix(base.blue, 255, lighten)};
}

void appendRamp(std::vector<Rgb> &palette, Rgb base)
{
    for (int step = 0; step < kRampLength; ++step)
        palette.push_back(shade(base, static_cast<double>(step) / (kRampLength - 1)));
}

std::vector<Rgb> coinPalette()
{
    std::vector<Rgb> palette{kBlack};
    appendRamp(palette, {196, 36, 32});   // red
    appendRamp(palette, {150, 152, 160}); // grey
    appendRamp(palette, {236, 136, 24});  // orange
    return palette;
}

// One coin lying flat, in pixels: the centre and radii of its top face, and its thickness.
struct Coin {
    double centreX = 0;
    double centreY = 0;
    double radiusX = 0;
    double radiusY = 0;
    double thickness = 0;
};

// Light comes from the upper left and somewhat toward the viewer.
double sideLevel(double nx)
{
    const double facing = std::sqrt(1.0 - nx * nx);
    const double diffuse = std::max(0.0, -0.55 * nx + 0.83 * facing);
    double sheen = diffuse * diffuse;
    sheen *= sheen;
    sheen *= sheen; // diffuse to the 8th: a narrow highlight
    return 0.12 + 0.58 * diffuse + 0.3 * sheen;
}

// The face has a raised rim with a groove inside it; the rim is brighter
// toward the light, the flat middle only slightly.
double faceLevel(double nx, double ny, double distanceToEdge, double line)
{
    constexpr double kRimInner = 0.78;
    constexpr double kGrooveWidth = 0.07;
    const double r = std::sqrt(nx * nx + ny * ny);
    if (distanceToEdge < line)
        return 0.28;
    if (r > kRimInner)
        return 0.72 - 0.15 * (nx + ny) / r;
    if (r > kRimInner - kGrooveWidth)
        return 0.42;
    return 0.66 - 0.1 * (nx + ny);
}

// Distance in pixels from a point inside the ellipse to its edge, measured along
// the ray from the centre; close enough to the true distance for drawing lines.
double distanceToEdge(double nx, double ny, const Coin &coin)
{
    const double r = std::sqrt(nx * nx + ny * ny);
    if (r < 1e-9)
        return std::min(coin.radiusX, coin.radiusY);
    const double alongX = nx / r * coin.radiusX;
    const double alongY = ny / r * coin.radiusY;
    const double rayLength = std::sqrt(alongX * alongX + alongY * alongY);
    return (1.0 - r) * rayLength;
}

constexpr double kSeamLevel = 0.14;

// `line` is the width in pixels of the dark seams and outlines.
void drawCoin(Canvas &canvas, const Coin &coin, const Ramp &ramp, double line)
{
    const int left = static_cast<int>(std::floor(coin.centreX - coin.radiusX));
    const int right = static_cast<int>(std::ceil(coin.centreX + coin.radiusX));
    const int top = static_cast<int>(std::floor(coin.centreY - coin.radiusY));
    const int bottom = static_cast<int>(std::ceil(coin.centreY + coin.radiusY + coin.thickness));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const double nx = (x + 0.5 - coin.centreX) / coin.radiusX;
            if (std::abs(nx) >= 1.0)
                continue;
            const double halfHeight = coin.radiusY * std::sqrt(1.0 - nx * nx);
            const double dy = y + 0.5 - coin.centreY;
            if (std::abs(dy) <= halfHeight) {
                const double ny = dy / coin.radiusY;
                canvas.paint(x, y, ramp.index(faceLevel(nx, ny, distanceToEdge(nx, ny, coin), line)));
            } else if (dy > 0 && dy <= halfHeight + coin.thickness) {
                const double toBottom = halfHeight + coin.thickness - dy;
                const double toSide = (1.0 - std::abs(nx)) * coin.radiusX;
                const bool seam = toBottom < line || toSide < line * 0.6;
                canvas.paint(x, y, ramp.index(seam ? kSeamLevel : sideLevel(nx)));
            }
        }
    }
}

// A stack as laid out in the small picture's pixels: `baseY` is the lowest point of its bottom coin.
struct Stack {
    double centreX = 0;
    double baseY = 0;
    int coins = 0;
    Ramp ramp;
};

constexpr double kCoinRadiusX = 15.5;
constexpr double kCoinRadiusY = 5.6;
constexpr double kCoinThickness = 3.1;

// Real stacks are never quite straight; a fixed pattern keeps the output the same on every run.
constexpr std::array<double, 7> kStagger{0.0, 0.5, -0.3, 0.2, 0.6, -0.2, 0.3};

void drawStack(Canvas &canvas, const Stack &stack, double scale)
{
    for (int k = 0; k < stack.coins; ++k) {
        const Coin coin{
            (stack.centreX + kStagger[static_cast<std::size_t>(k) % kStagger.size()]) * scale,
            (stack.baseY - kCoinRadiusY - kCoinThickness * (k + 1)) * scale,
            kCoinRadiusX * scale,
            kCoinRadiusY * scale,
            kCoinThickness * scale,
        };
        drawCoin(canvas, coin, stack.ramp, std::max(1.0, 0.8 * std::sqrt(scale)));
    }
}

// Back to front: the grey stack stands behind, the orange one in front.
constexpr std::array<Stack, 3> kStacks{{
    {49.0, 57.0, 11, kGreyRamp},
    {18.0, 70.0, 17, kRedRamp},
    {38.5, 70.5, 6, kOrangeRamp},
}};

Canvas drawCoinPicture(int width, int height, double scale)
{
    Canvas picture(width, height, 8, coinPalette());
    for (const Stack &stack : kStacks)
        drawStack(picture, stack, scale);
    return picture;
}

// ---- .ico writer ---------------------------------------------------------

// What the icon directory says about an image's colours. The coin picture
// leaves all three at 0, and readers take them from the image's own header.
struct DirectoryFormat {
    std::uint8_t colourCount = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
};

struct IconImage {
    const Canvas &canvas;
    DirectoryFormat format;
};

class LittleEndianBytes {
public:
    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void u16(std::uint16_t value)
    {
        u8(static_cast<std::uint8_t>(value & 0xff));
        u8(static_cast<std::uint8_t>(value >> 8));
    }
    void u32(std::uint32_t value)
    {
        u16(static_cast<std::uint16_t>(value & 0xffff));
        u16(static_cast<std::uint16_t>(value >> 16));
    }
    void append(const std::vector<std::uint8_t> &more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
    const std::vector<std::uint8_t> &bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Bitmap rows are padded to whole 32-bit words.
int rowStride(int width, int bitsPerPixel)
{
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// The colour indexes, bottom row first, packed most significant bits first.
std::vector<std::uint8_t> colourRows(const Canvas &canvas)
{
    const int bits = canvas.bitsPerPixel();
    const int stride = rowStride(canvas.width(), bits);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride * canvas.height()), 0);
    for (int y = 0; y < canvas.height(); ++y) {
        const std::size_t rowStart = static_cast<std::size_t>((canvas.height() - 1 - y) * stride);
        for (int x = 0; x < canvas.width(); ++x) {
            const int bit = x * bits;
            const int shift = 8 - bits - bit % 8;
            rows[rowStart + static_cast<std::size_t>(bit / 8)] |=
                static_cast<std::uint8_t>(canvas.index(x, y) << shift);
        }
    }
    return rows;
}

// The AND mask, bottom row first: a set bit is a transparent pixel.
std::vector<std::uint8_t> maskRows(const Canvas &canvas)
{
    const int stride = rowStride(canvas.width(), 1);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride * canvas.height()), 0);
    for (int y = 0; y < canvas.height(); ++y) {
        const std::size_t rowStart = static_cast<std::size_t>((canvas.height() - 1 - y) * stride);
        for (int x = 0; x < canvas.width(); ++x) {
            if (!canvas.isOpaque(x, y))
                rows[rowStart + static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    }
    return rows;
}

// BITMAPINFOHEADER, palette, colour indexes and mask; the header's height counts both bitmaps.
std::vector<std::uint8_t> imageData(const Canvas &canvas)
{
    const std::vector<std::uint8_t> colours = colourRows(canvas);
    const std::vector<std::uint8_t> mask = maskRows(canvas);
    LittleEndianBytes out;
    out.u32(40);
    out.u32(static_cast<std::uint32_t>(canvas.width()));
    out.u32(static_cast<std::uint32_t>(canvas.height() * 2));
    out.u16(1); // planes
    out.u16(static_cast<std::uint16_t>(canvas.bitsPerPixel()));
    out.u32(0); // no compression
    out.u32(static_cast<std::uint32_t>(colours.size() + mask.size()));
    out.u32(0); // horizontal resolution
    out.u32(0); // vertical resolution
    out.u32(0); // colours used: all the palette holds
    out.u32(0); // important colours: all
    for (const Rgb &colour : canvas.palette()) {
        out.u8(colour.blue);
        out.u8(colour.green);
        out.u8(colour.red);
        out.u8(0);
    }
    out.append(colours);
    out.append(mask);
    return out.bytes();
}

std::vector<std::uint8_t> iconFile(const std::vector<IconImage> &images)
{
    constexpr std::uint32_t kDirectorySize = 6;
    constexpr std::uint32_t kEntrySize = 16;
    std::vector<std::vector<std::uint8_t>> data;
    for (const IconImage &image : images)
        data.push_back(imageData(image.canvas));

    LittleEndianBytes out;
    out.u16(0); // reserved
    out.u16(1); // icon, not cursor
    out.u16(static_cast<std::uint16_t>(images.size()));
    std::uint32_t offset = kDirectorySize + kEntrySize * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const IconImage &image = images[i];
        // A byte holds up to 255; 256 would be written as 0.
        out.u8(static_cast<std::uint8_t>(image.canvas.width()));
        out.u8(static_cast<std::uint8_t>(image.canvas.height()));
        out.u8(image.format.colourCount);
        out.u8(0); // reserved
        out.u16(image.format.planes);
        out.u16(image.format.bitCount);
        out.u32(static_cast<std::uint32_t>(data[i].size()));
        out.u32(offset);
        offset += static_cast<std::uint32_t>(data[i].size());
    }
    for (const std::vector<std::uint8_t> &bytes : data)
        out.append(bytes);
    return out.bytes();
}

bool writeFile(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::cerr << "kelimar_make_icons: cannot write " << path << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: kelimar_make_icons <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];

    const Canvas mainIcon = drawMainIcon();
    // The large image stands in on displays of 256 colours or fewer, where the
    // picture box shows only its top-left corner: the top of the red stack.
    const Canvas coinsLarge = drawCoinPicture(255, 255, 4.0);
    const Canvas coinsSmall = drawCoinPicture(76, 72, 1.0);

    const bool written =
        writeFile(folder / "MAINICON.ico", iconFile({{mainIcon, {16, 1, 4}}})) &&
        writeFile(folder / "Coins.ico", iconFile({{coinsLarge, {}}, {coinsSmall, {}}}));
    return written ? 0 : 1;
}
