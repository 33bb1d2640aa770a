// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into a program by bench/firstpaint: notes when the program first puts a
// picture on the X display, the moment its window's first paint reaches the screen.
// Qt's X platform sends the window's backing store with one of these three requests;
// each is passed on unchanged. The time, in microseconds since the epoch, goes once
// to the file named by KELIMAR_FIRST_PAINT_FILE.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

struct Cookie {
    unsigned int sequence;
};

void noteFirstPaint()
{
    static bool noted = false;
    if (noted)
        return;
    noted = true;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (const char *fileName = std::getenv("KELIMAR_FIRST_PAINT_FILE")) {
        if (std::FILE *file = std::fopen(fileName, "w")) {
            std::fprintf(file, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
            std::fclose(file);
        }
    }
}

// The X libraries come with Qt's platform plugin, loaded where RTLD_NEXT does not look.
template <typename Function>
Function next(const char *library, const char *name)
{
    void *handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    return reinterpret_cast<Function>(dlsym(handle ? handle : RTLD_NEXT, name));
}

} // namespace

extern "C" {

Cookie xcb_shm_put_image(void *c, std::uint32_t drawable, std::uint32_t gc, std::uint16_t totalWidth,
                         std::uint16_t totalHeight, std::uint16_t srcX, std::uint16_t srcY, std::uint16_t srcWidth,
                         std::uint16_t srcHeight, std::int16_t dstX, std::int16_t dstY, std::uint8_t depth,
                         std::uint8_t format, std::uint8_t sendEvent, std::uint32_t shmseg, std::uint32_t offset)
{
    using Function = Cookie (*)(void *, std::uint32_t, std::uint32_t, std::uint16_t, std::uint16_t, std::uint16_t,
                                std::uint16_t, std::uint16_t, std::uint16_t, std::int16_t, std::int16_t, std::uint8_t,
                                std::uint8_t, std::uint8_t, std::uint32_t, std::uint32_t);
    static const Function real = next<Function>("libxcb-shm.so.0", "xcb_shm_put_image");
    noteFirstPaint();
    return real(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX, dstY, depth, format,
                sendEvent, shmseg, offset);
}

Cookie xcb_put_image(void *c, std::uint8_t format, std::uint32_t drawable, std::uint32_t gc, std::uint16_t width,
                     std::uint16_t height, std::int16_t dstX, std::int16_t dstY, std::uint8_t leftPad, std::uint8_t depth,
                     std::uint32_t dataLength, const std::uint8_t *data)
{
    using Function = Cookie (*)(void *, std::uint8_t, std::uint32_t, std::uint32_t, std::uint16_t, std::uint16_t,
                                std::int16_t, std::int16_t, std::uint8_t, std::uint8_t, std::uint32_t,
                                const std::uint8_t *);
    static const Function real = next<Function>("libxcb.so.1", "xcb_put_image");
    noteFirstPaint();
    return real(c, format, drawable, gc, width, height, dstX, dstY, leftPad, depth, dataLength, data);
}

Cookie xcb_copy_area(void *c, std::uint32_t source, std::uint32_t destination, std::uint32_t gc, std::int16_t srcX,
                     std::int16_t srcY, std::int16_t dstX, std::int16_t dstY, std::uint16_t width, std::uint16_t height)
{
    using Function = Cookie (*)(void *, std::uint32_t, std::uint32_t, std::uint32_t, std::int16_t, std::int16_t,
                                std::int16_t, std::int16_t, std::uint16_t, std::uint16_t);
    static const Function real = next<Function>("libxcb.so.1", "xcb_copy_area");
    noteFirstPaint();
    return real(c, source, destination, gc, srcX, srcY, dstX, dstY, width, height);
}
}
