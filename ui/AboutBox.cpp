// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AboutBox.h"

#include "Identity.h"
#include "ui_AboutBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>

namespace {

// Where the licence texts and the copyright records are.
QString licenceTextsPlace()
{
#ifdef Q_OS_WIN
    // Both the installer and the zip put the licences folder beside the program.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/licenses");
    return TAboutBox::tr(
               "Texty licencií a záznamy o autorských právach Kelimaru, Qt a ďalších častí sú v priečinku "
               "licenses vedľa programu:\n%1")
        .arg(QDir::toNativeSeparators(folder));
#else
    // Where Debian's package and Debian's Qt put them.
    return TAboutBox::tr(
        "Texty licencií sú v /usr/share/common-licenses (GPL-3, LGPL-3), záznamy o autorských právach "
        "v súboroch copyright v /usr/share/doc: kelimar, libqt6core6, libqt6gui6, libqt6widgets6.");
#endif
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent), ui_(std::make_unique<Ui::TAboutBox>())
{
    ui_->setupUi(this);
    ui_->ProgramName->setText(ui_->ProgramName->text().arg(QStringLiteral(KELIMAR_VERSION)));
    ui_->ProgramNotice->setText(
        ui_->ProgramNotice->text().arg(QStringLiteral(KELIMAR_COPYRIGHT_YEAR), QStringLiteral(KELIMAR_VENDOR)));
    // The Qt the program runs with, which need not be the one it was built with.
    ui_->QtName->setText(ui_->QtName->text().arg(QString::fromLatin1(qVersion())));
    ui_->LicenceTexts->setText(licenceTextsPlace());
    // The texts can be selected with the mouse, which puts them ahead of the
    // buttons in the focus chain: the focus starts on the button Enter presses.
    ui_->CloseButton->setFocus();
    connect(ui_->CloseButton, &QPushButton::clicked, this, &TAboutBox::accept);
    // Qt's own box opens over this one, which stays open below it.
    connect(ui_->AboutQtButton, &QPushButton::clicked, this, [this] { QMessageBox::aboutQt(this); });
}

TAboutBox::~TAboutBox() = default;
