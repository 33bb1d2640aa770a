// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window tests share: a freshly shown window and ways to read it back.
#pragma once

#include "Application.h"
#include "Banner.h"
#include "Breakdown.h"
#include "TAutoScrollArea.h"
#include "TButton.h"
#include "TEdit.h"
#include "TImage.h"
#include "TLabel.h"
#include "TMemo.h"
#include "Unit1.h"

#include <QApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

#include <memory>

// The count and subtotal texts for 12345, as every test of the program reads them.
inline const QStringList kResults12345 = QString::fromLatin1(KELIMAR_RESULTS_12345).split(u' ');

// The window's designed outer size, frame and title bar included.
inline constexpr QSize kDesignedOuterSize{261, 449};

inline QStringList bannerLines()
{
    QStringList lines;
    for (const std::string_view line : kBanner)
        lines << QString::fromUtf8(line);
    return lines;
}

inline const QStringList kAmountRequestLines = {QString(), QStringLiteral("   Zadaj celočíselnú hodnotu.")};

// A control of the window, found by its name as a screen reader finds it. A
// name that the window has no such control for ends the test program.
template <class Control = QWidget> Control *control(const QWidget &window, const QString &name)
{
    auto *found = window.findChild<Control *>(name);
    if (!found)
        qFatal("The window has no control %s of the kind the test expects.", qPrintable(name));
    return found;
}

// The count and subtotal texts, row by row from 5000 down to 1, count first:
// Edit2 and Edit3 in the first row, two boxes a row.
inline QStringList resultTexts(TForm1 &form)
{
    QStringList texts;
    for (int box = 2; box < 2 + 2 * kRowCount; ++box)
        texts << control<TEdit>(form, QStringLiteral("Edit%1").arg(box))->text();
    return texts;
}

inline const QStringList kEmptyResults(2 * kRowCount, QString());

inline QString focusName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("(none)");
}

// Whether the tests run on Qt's Wayland platform, where a client neither places
// nor activates its own windows: the compositor does.
inline bool onWayland()
{
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

// Makes any warning from Qt fail the running test: a call that Qt refuses with
// no more than a warning, say. Called from init(), it holds for every
// test of the class. The offscreen platform's notes that it cannot raise or
// size a window are its own and are let through.
inline void failOnAnyWarning()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support )")));
}

// Makes the window the active one, with the keyboard focus, as the desktop does
// when the user picks it. On Wayland only the compositor activates windows, as
// it gives its seat's keyboard to one; the test compositor has no seat, so the
// window is made active on Qt's side once the compositor shows it.
[[nodiscard]] inline bool activate(QWidget *window)
{
    if (!onWayland()) {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    QApplication::setActiveWindow(window);
    return window->isActiveWindow();
}

// Sets the application up as the program does before it creates its window:
// title, icon, window font and the toolkit's Slovak texts. Done once per test
// program; returns whether the Slovak texts were found.
inline bool setUpApplicationOnce()
{
    static const bool slovakTextsFound = setUpApplication(*qApp);
    return slovakTextsFound;
}

// Opens a control's context menu with a right click at the given place in it,
// delivered through the window as the desktop delivers it. Null when no menu opens.
inline QMenu *openContextMenu(QWidget *control, QPoint inside)
{
    QWidget *window = control->window();
    const QPoint at = control->mapTo(window, inside);
    QTest::mousePress(window->windowHandle(), Qt::RightButton, {}, at);
    QTest::mouseRelease(window->windowHandle(), Qt::RightButton, {}, at);
    const auto menuOpen = [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; };
    if (!QTest::qWaitFor(menuOpen))
        return nullptr;
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// A new window per test, on the application as the program sets it up, shown
// and active with the caret in the amount box.
inline std::unique_ptr<TForm1> showForm()
{
    setUpApplicationOnce();
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!activate(form.get()))
        qFatal("the window did not become active");
    return form;
}

// The tests of a class derived from this one each get a window of their own,
// freshly shown, and fail on any Qt warning.
class FreshFormTest : public QObject {
    Q_OBJECT

protected slots:
    void init()
    {
        failOnAnyWarning();
        form_ = showForm();
    }
    void cleanup() { form_.reset(); }

protected:
    std::unique_ptr<TForm1> form_;
};
