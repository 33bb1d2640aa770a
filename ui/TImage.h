// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QWidget>

// A picture drawn at its own size from the top-left corner, clipped to the box.
// The picture is an icon file; which of its images is shown depends on the display.
class TImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
public:
    explicit TImage(QWidget *parent = nullptr);

    QString picture() const { return picture_; }
    void setPicture(const QString &fileName);

    // The icon image for a display of the given colour depth: the small one on
    // displays of more than 256 colours, the large one otherwise.
    static int imageIndexForDepth(int bitsPerPixel);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage shownImage() const;

    QString picture_;
    mutable QImage image_;
    mutable int imageDepth_ = -1;
};
