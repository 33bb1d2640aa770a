// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// The least a Qt Widgets program does to show a window: one line edit holding
// the caret, in a window of Kelimar's designed size, so that both programs fill
// a backing store of the same size. Kelimar's start-up, memory and idle cost are
// measured against it.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    window.resize(261, 449);
    auto *edit = new QLineEdit(&window);
    edit->setGeometry(8, 32, 129, 21);
    edit->setFocus();
    window.show();
    return QApplication::exec();
}
