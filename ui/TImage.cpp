// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TImage.h"

#include <QImageReader>
#include <QPainter>
#include <QScreen>

// Puts off reading the picture until it is painted, then keeps the image until the picture or the
// screen's colour depth changes.
TImage::TImage(QWidget *parent) : QWidget(parent) {}

void TImage::setPicture(const QString &fileName)
{
    picture_ = fileName;
    image_ = QImage();
    // No depth equals -1, so the next paint reads the file.
    imageDepth_ = -1;
    update();
}

int TImage::imageIndexForDepth(int bitsPerPixel)
{
    return bitsPerPixel > 8 ? 1 : 0;
}

QImage TImage::shownImage() const
{
    const int depth = screen() ? screen()->depth() : 32;
    if (depth != imageDepth_) {
        QImageReader reader(picture_);
        reader.jumpToImage(imageIndexForDepth(depth));
        image_ = reader.read();
        // A failed read counts too and is not repeated at each paint.
        imageDepth_ = depth;
    }
    return image_;
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, shownImage());
}
