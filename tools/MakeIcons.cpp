// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the application icon and the coin picture and writes them as Windows .ico files, and
// the icon's scalable drawing as SVG.
//
// Usage: kelimar_make_icons <resources> <icons>
//   <resources>/MAINICON.ico   the design's 16-pixel icon
//   <resources>/Coins.ico      the coin picture
//   <resources>/kelimar.ico    the program's icon for Windows: the 16-pixel icon and the
//                              drawing at every larger size Windows asks for, 256 as PNG
//   <icons>/org.example.kelimar.svg   the drawing, for the Linux desktops
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <zlib.h>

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

// ---- The icon's scalable drawing -----------------------------------------

// The 16-pixel icon's design in lines, on its 16 x 16 grid: the coin face's rim with the face
// filled, the stack's two sides, and the near edges of the coins. SVG draws it for the Linux
// desktops; the same shapes make the larger images of the Windows icon.
struct Point {
    double x = 0;
    double y = 0;
};

struct Ellipse {
    Point centre;
    double radiusX = 0;
    double radiusY = 0;
};

struct Line {
    Point from;
    Point to;
};

// The near (lower) half of an ellipse between two abscissas: the front edge of a coin.
struct LowerArc {
    Ellipse ellipse;
    double left = 0;
    double right = 0;
};

constexpr double kDrawingSize = 16;
constexpr double kStrokeWidth = 1;
constexpr Ellipse kFace{{8, 4}, 4, 2};
constexpr Ellipse kRim{{8, 4}, 6.5, 3.5};
constexpr std::array<Line, 2> kSides{{{{1.5, 4}, {1.5, 13.5}}, {{14.5, 4}, {14.5, 13.5}}}};
constexpr std::array<LowerArc, 5> kEdges{{
    {{{8, 7.5}, 6.5, 2}, 1.5, 14.5},
    {{{8, 10.5}, 6.5, 2}, 1.5, 14.5},
    {{{8, 13.5}, 6.5, 2}, 1.5, 14.5},
    {{{8, 7}, 6.5, 3.5}, 4.5, 11.5},
    {{{8, 10}, 6.5, 3.5}, 4.5, 11.5},
}};

// The point of the ellipse's lower half above x.
Point lowerPoint(const Ellipse &ellipse, double x)
{
    const double u = (x - ellipse.centre.x) / ellipse.radiusX;
    return {x, ellipse.centre.y + ellipse.radiusY * std::sqrt(std::max(0.0, 1.0 - u * u))};
}

// A number as SVG needs it: at most two decimals, without trailing zeros.
std::string svgNumber(double value)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f", value);
    std::string number = text.data();
    number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.')
        number.pop_back();
    return number;
}

std::string svgPoint(Point point)
{
    return svgNumber(point.x) + ' ' + svgNumber(point.y);
}

std::string drawingSvg()
{
    const auto ellipseElement = [](const Ellipse &ellipse, std::string_view attributes) {
        return "<ellipse cx=\"" + svgNumber(ellipse.centre.x) + "\" cy=\"" + svgNumber(ellipse.centre.y) +
               "\" rx=\"" + svgNumber(ellipse.radiusX) + "\" ry=\"" + svgNumber(ellipse.radiusY) + '"' +
               std::string(attributes) + "/>";
    };
    std::string sides;
    for (const Line &line : kSides)
        sides += 'M' + svgPoint(line.from) + 'L' + svgPoint(line.to);
    // Each edge runs from left to right through the bottom: the smaller arc, counter-clockwise.
    std::string edges;
    for (const LowerArc &arc : kEdges) {
        edges += 'M' + svgPoint(lowerPoint(arc.ellipse, arc.left)) + 'A' + svgNumber(arc.ellipse.radiusX) + ' ' +
                 svgNumber(arc.ellipse.radiusY) + " 0 0 0 " + svgPoint(lowerPoint(arc.ellipse, arc.right));
    }
    const std::string size = svgNumber(kDrawingSize);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!-- The application icon for sizes above 16 pixels, drawn after resources/MAINICON.ico:\n"
           "     a coin face on a stack of three coins, in the icon's one blue. Written by\n"
           "     tools/MakeIcons.cpp, which draws the same shapes into resources/kelimar.ico. -->\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" + size +
           "\" viewBox=\"0 0 " + size + ' ' + size + "\">\n"
           "  <g fill=\"none\" stroke=\"#47a4e2\" stroke-width=\"" + svgNumber(kStrokeWidth) + "\">\n"
           "    " + ellipseElement(kRim, "") + "\n"
           "    <path d=\"" + sides + "\"/>\n"
           "    <path d=\"" + edges + "\"/>\n"
           "  </g>\n"
           "  " + ellipseElement(kFace, " fill=\"#47a4e2\"") + "\n"
           "</svg>\n";
}

// A stroke's centre line as a polyline: closed for the rim, open (with square-cut ends, as SVG
// draws them) for the sides and the edges.
struct Polyline {
    std::vector<Point> points;
    bool closed = false;
};

// Points of an ellipse's lower half from abscissa `from` to `to`, through the rational
// parametrisation of the half circle, which needs only arithmetic and square roots:
// t in [-1, 1] gives (-2t, 1 - t^2) / (1 + t^2), from the rightmost point (t = -1) to the leftmost.
std::vector<Point> lowerHalf(const Ellipse &ellipse, double from, double to, int segments)
{
    const auto parameter = [&](double x) {
        const double u = (x - ellipse.centre.x) / ellipse.radiusX;
        return u == 0 ? 0.0 : (std::sqrt(std::max(0.0, 1.0 - u * u)) - 1.0) / u;
    };
    const double first = parameter(from);
    const double last = parameter(to);
    std::vector<Point> points;
    for (int step = 0; step <= segments; ++step) {
        const double t = first + (last - first) * step / segments;
        const double scale = 1.0 / (1.0 + t * t);
        points.push_back({ellipse.centre.x - ellipse.radiusX * 2.0 * t * scale,
                          ellipse.centre.y + ellipse.radiusY * (1.0 - t * t) * scale});
    }
    return points;
}

constexpr int kArcSegments = 96;

std::vector<Polyline> drawingStrokes()
{
    std::vector<Polyline> strokes;
    // The rim: its lower half from right to left, then the same mirrored upwards, back to the right.
    Polyline rim{lowerHalf(kRim, kRim.centre.x + kRim.radiusX, kRim.centre.x - kRim.radiusX, kArcSegments), true};
    for (std::size_t i = rim.points.size() - 2; i > 0; --i)
        rim.points.push_back({rim.points[i].x, 2 * kRim.centre.y - rim.points[i].y});
    strokes.push_back(rim);
    for (const Line &line : kSides)
        strokes.push_back({{line.from, line.to}, false});
    for (const LowerArc &arc : kEdges)
        strokes.push_back({lowerHalf(arc.ellipse, arc.left, arc.right, kArcSegments), false});
    return strokes;
}

double squaredDistance(Point a, Point b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Whether the point lies on the stroke: within half the stroke width of a segment, measured
// square to it, or of a corner between two segments.
bool onStroke(const Polyline &stroke, Point point, double halfWidth)
{
    const double limit = halfWidth * halfWidth;
    const std::size_t count = stroke.points.size();
    const std::size_t segments = stroke.closed ? count : count - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Point a = stroke.points[i];
        const Point b = stroke.points[(i + 1) % count];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double along = ((point.x - a.x) * dx + (point.y - a.y) * dy) / (dx * dx + dy * dy);
        if (along >= 0 && along <= 1 && squaredDistance(point, {a.x + along * dx, a.y + along * dy}) <= limit)
            return true;
        const bool corner = stroke.closed || i > 0;
        if (corner && squaredDistance(point, a) <= limit)
            return true;
    }
    return false;
}

// The distance from the point to the stroke's centre line.
double distanceToLine(const Polyline &stroke, Point point)
{
    double nearest = squaredDistance(point, stroke.points.front());
    const std::size_t count = stroke.points.size();
    for (std::size_t i = 0; i + 1 < count + (stroke.closed ? 1 : 0); ++i) {
        const Point a = stroke.points[i];
        const Point b = stroke.points[(i + 1) % count];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double along =
            std::clamp(((point.x - a.x) * dx + (point.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        nearest = std::min(nearest, squaredDistance(point, {a.x + along * dx, a.y + along * dy}));
    }
    return std::sqrt(nearest);
}

bool insideEllipse(const Ellipse &ellipse, Point point)
{
    const double u = (point.x - ellipse.centre.x) / ellipse.radiusX;
    const double v = (point.y - ellipse.centre.y) / ellipse.radiusY;
    return u * u + v * v <= 1.0;
}

// The drawing at `size` pixels: for each pixel the share of its area that the drawing covers,
// from 64 samples, as an alpha value.
std::vector<std::uint8_t> drawingCoverage(int size)
{
    constexpr int kSamples = 8;
    const std::vector<Polyline> strokes = drawingStrokes();
    const double unitsPerPixel = kDrawingSize / size;
    const double halfWidth = kStrokeWidth / 2;
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(size * size), 0);
    // Half a pixel's diagonal: no sample of a pixel lies farther from its centre.
    const double pixelReach = unitsPerPixel * 0.71;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Point centre{(x + 0.5) * unitsPerPixel, (y + 0.5) * unitsPerPixel};
            std::vector<const Polyline *> near;
            for (const Polyline &stroke : strokes) {
                if (distanceToLine(stroke, centre) <= halfWidth + pixelReach)
                    near.push_back(&stroke);
            }
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Point sample{(x + (sx + 0.5) / kSamples) * unitsPerPixel,
                                       (y + (sy + 0.5) / kSamples) * unitsPerPixel};
                    const bool drawn = insideEllipse(kFace, sample) ||
                                       std::any_of(near.begin(), near.end(), [&](const Polyline *stroke) {
                                           return onStroke(*stroke, sample, halfWidth);
                                       });
                    covered += drawn ? 1 : 0;
                }
            }
            alpha[static_cast<std::size_t>(y * size + x)] =
                static_cast<std::uint8_t>((covered * 255 + kSamples * kSamples / 2) / (kSamples * kSamples));
        }
    }
    return alpha;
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
template <typename IsTransparent>
std::vector<std::uint8_t> maskRows(int width, int height, IsTransparent isTransparent)
{
    const int stride = rowStride(width, 1);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride * height), 0);
    for (int y = 0; y < height; ++y) {
        const std::size_t rowStart = static_cast<std::size_t>((height - 1 - y) * stride);
        for (int x = 0; x < width; ++x) {
            if (isTransparent(x, y))
                rows[rowStart + static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    }
    return rows;
}

// BITMAPINFOHEADER; its height counts both bitmaps, the colours' and the mask's.
void bitmapHeader(LittleEndianBytes &out, int width, int height, int bitsPerPixel, std::size_t bitmapsSize)
{
    out.u32(40);
    out.u32(static_cast<std::uint32_t>(width));
    out.u32(static_cast<std::uint32_t>(height * 2));
    out.u16(1); // planes
    out.u16(static_cast<std::uint16_t>(bitsPerPixel));
    out.u32(0); // no compression
    out.u32(static_cast<std::uint32_t>(bitmapsSize));
    out.u32(0); // horizontal resolution
    out.u32(0); // vertical resolution
    out.u32(0); // colours used: all the palette holds
    out.u32(0); // important colours: all
}

// One image of an icon file: what its directory entry says, and its bytes.
struct IconImage {
    int width = 0;
    int height = 0;
    DirectoryFormat format;
    std::vector<std::uint8_t> data;
};

// Header, palette, colour indexes and mask.
IconImage paletteImage(const Canvas &canvas, DirectoryFormat format)
{
    const std::vector<std::uint8_t> colours = colourRows(canvas);
    const std::vector<std::uint8_t> mask = maskRows(
        canvas.width(), canvas.height(), [&](int x, int y) { return !canvas.isOpaque(x, y); });
    LittleEndianBytes out;
    bitmapHeader(out, canvas.width(), canvas.height(), canvas.bitsPerPixel(), colours.size() + mask.size());
    for (const Rgb &colour : canvas.palette()) {
        out.u8(colour.blue);
        out.u8(colour.green);
        out.u8(colour.red);
        out.u8(0);
    }
    out.append(colours);
    out.append(mask);
    return {canvas.width(), canvas.height(), format, out.bytes()};
}

// Header, blue-green-red-alpha pixels bottom row first, and the mask, which Windows still
// reads where it draws without alpha. The colour behind a pixel's alpha is not premultiplied.
IconImage alphaImage(int size, Rgb colour, const std::vector<std::uint8_t> &alpha)
{
    const auto alphaAt = [&](int x, int y) { return alpha[static_cast<std::size_t>(y * size + x)]; };
    const std::vector<std::uint8_t> mask = maskRows(size, size, [&](int x, int y) { return alphaAt(x, y) == 0; });
    LittleEndianBytes pixels;
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const bool drawn = alphaAt(x, y) != 0;
            pixels.u8(drawn ? colour.blue : 0);
            pixels.u8(drawn ? colour.green : 0);
            pixels.u8(drawn ? colour.red : 0);
            pixels.u8(alphaAt(x, y));
        }
    }
    LittleEndianBytes out;
    bitmapHeader(out, size, size, 32, pixels.bytes().size() + mask.size());
    out.append(pixels.bytes());
    out.append(mask);
    return {size, size, {0, 1, 32}, out.bytes()};
}

class BigEndianBytes {
public:
    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void u32(std::uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            u8(static_cast<std::uint8_t>(value >> shift));
    }
    void append(const std::vector<std::uint8_t> &more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
    const std::vector<std::uint8_t> &bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// A PNG chunk: length, type, data and the CRC of type and data.
void pngChunk(BigEndianBytes &out, std::string_view type, const std::vector<std::uint8_t> &data)
{
    std::vector<std::uint8_t> typeAndData(type.begin(), type.end());
    typeAndData.insert(typeAndData.end(), data.begin(), data.end());
    out.u32(static_cast<std::uint32_t>(data.size()));
    out.append(typeAndData);
    out.u32(static_cast<std::uint32_t>(crc32(0, typeAndData.data(), static_cast<uInt>(typeAndData.size()))));
}

// The image as a PNG file, which an .ico may hold instead of a bitmap and which Windows holds its
// 256-pixel icons in: red-green-blue-alpha pixels, top row first, each row behind filter 0,
// compressed by zlib at its highest level. Directory entries say 32 bits, as for the bitmaps.
IconImage pngImage(int size, Rgb colour, const std::vector<std::uint8_t> &alpha)
{
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < size; ++y) {
        rows.push_back(0); // filter: none
        for (int x = 0; x < size; ++x) {
            const std::uint8_t pixelAlpha = alpha[static_cast<std::size_t>(y * size + x)];
            const bool drawn = pixelAlpha != 0;
            rows.insert(rows.end(), {drawn ? colour.red : std::uint8_t{0}, drawn ? colour.green : std::uint8_t{0},
                                     drawn ? colour.blue : std::uint8_t{0}, pixelAlpha});
        }
    }
    uLongf compressedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<std::uint8_t> compressed(compressedSize);
    if (compress2(compressed.data(), &compressedSize, rows.data(), static_cast<uLong>(rows.size()), 9) != Z_OK)
        return {};
    compressed.resize(compressedSize);

    BigEndianBytes header;
    header.u32(static_cast<std::uint32_t>(size));
    header.u32(static_cast<std::uint32_t>(size));
    for (const std::uint8_t field : {8, 6, 0, 0, 0}) // 8 bits a channel, RGBA, deflate, filters, no interlace
        header.u8(field);
    BigEndianBytes out;
    out.append({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'});
    pngChunk(out, "IHDR", header.bytes());
    pngChunk(out, "IDAT", compressed);
    pngChunk(out, "IEND", {});
    return {size, size, {0, 1, 32}, out.bytes()};
}

std::vector<std::uint8_t> iconFile(const std::vector<IconImage> &images)
{
    constexpr std::uint32_t kDirectorySize = 6;
    constexpr std::uint32_t kEntrySize = 16;
    LittleEndianBytes out;
    out.u16(0); // reserved
    out.u16(1); // icon, not cursor
    out.u16(static_cast<std::uint16_t>(images.size()));
    std::uint32_t offset = kDirectorySize + kEntrySize * static_cast<std::uint32_t>(images.size());
    for (const IconImage &image : images) {
        // A byte holds up to 255; 256 is written as 0.
        out.u8(static_cast<std::uint8_t>(image.width));
        out.u8(static_cast<std::uint8_t>(image.height));
        out.u8(image.format.colourCount);
        out.u8(0); // reserved
        out.u16(image.format.planes);
        out.u16(image.format.bitCount);
        out.u32(static_cast<std::uint32_t>(image.data.size()));
        out.u32(offset);
        offset += static_cast<std::uint32_t>(image.data.size());
    }
    for (const IconImage &image : images)
        out.append(image.data);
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

bool writeText(const std::filesystem::path &path, const std::string &text)
{
    return writeFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

} // namespace

// The sizes Windows asks a program's icon for: 16, 24, 32 and 48 pixels at 100 % (small icons,
// the Start menu, the taskbar, the Apps list, Explorer), 20, 40 and 64 for the same at 125 %
// to 200 %, and 256 for Explorer's largest views.
constexpr std::array<int, 7> kDrawnIconSizes{20, 24, 32, 40, 48, 64, 256};
// Windows keeps its 256-pixel icons as PNG (a bitmap of that size is 270 KB).
constexpr int kPngIconSize = 256;

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: kelimar_make_icons <resources> <icons>\n";
        return 2;
    }
    const std::filesystem::path resources = argv[1];
    const std::filesystem::path icons = argv[2];

    const Canvas mainIcon = drawMainIcon();
    constexpr DirectoryFormat kMainIconFormat{16, 1, 4};
    // The large image stands in on displays of 256 colours or fewer, where the
    // picture box shows only its top-left corner: the top of the red stack.
    const Canvas coinsLarge = drawCoinPicture(255, 255, 4.0);
    const Canvas coinsSmall = drawCoinPicture(76, 72, 1.0);

    // The design's own pixels at 16; the drawing above that.
    std::vector<IconImage> programIcon{paletteImage(mainIcon, kMainIconFormat)};
    for (const int size : kDrawnIconSizes) {
        programIcon.push_back(size == kPngIconSize ? pngImage(size, kIconBlue, drawingCoverage(size))
                                                   : alphaImage(size, kIconBlue, drawingCoverage(size)));
        if (programIcon.back().data.empty()) {
            std::cerr << "kelimar_make_icons: zlib could not compress the " << size << "-pixel icon\n";
            return 1;
        }
    }

    const bool written =
        writeFile(resources / "MAINICON.ico", iconFile({paletteImage(mainIcon, kMainIconFormat)})) &&
        writeFile(resources / "Coins.ico",
                  iconFile({paletteImage(coinsLarge, {}), paletteImage(coinsSmall, {})})) &&
        writeFile(resources / "kelimar.ico", iconFile(programIcon)) &&
        writeText(icons / "org.example.kelimar.svg", drawingSvg());
    return written ? 0 : 1;
}
