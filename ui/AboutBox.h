// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's notice while it runs, opened by F1: Kelimar's and Qt's
// versions, copyrights and licences, where their texts are, and Qt's own
// "About Qt". Its layout is resources/AboutBox.ui.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TAboutBox;
}

class TAboutBox final : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);
    ~TAboutBox() override;

private:
    const std::unique_ptr<Ui::TAboutBox> ui_;
};
