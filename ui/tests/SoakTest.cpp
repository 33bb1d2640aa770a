// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// A long fixed-seed stream of random user actions on the real window. After
// every action the amount box holds no more than its limit; after every action
// that starts the calculation, the window shows exactly what the calculation
// rules give for the amount text. KELIMAR_SOAK_ACTIONS sets the length.
#include "AmountText.h"
#include "FormFixture.h"

#include <QRandomGenerator>

namespace {

// Each field is compared on its own after a run, so a failure message can name the part that
// differs; focus holds a control's name, in the form focusName() returns.
struct Expected {
    QStringList results;
    QStringList status;
    QColor statusColor;
    QString focus;
};

// What a run leaves in the window for the amount text, from the calculation rules.
Expected expectedAfterRun(const QString &amountText, const QString &focusBefore)
{
    // With no amount the focus stays where it was, the one outcome that uses focusBefore; the
    // other two end in Edit1.
    if (amountText.isEmpty())
        return {kEmptyResults, bannerLines(), Qt::black, focusBefore};
    const AmountParseResult amount = ParseAmountText(amountText.toStdU32String());
    if (!amount.accepted())
        return {kEmptyResults, kAmountRequestLines, Qt::red, QStringLiteral("Edit1")};
    QStringList results;
    const Breakdown rows = BreakDownAmount(amount.value);
    // Each row adds its count and then its subtotal, and this flat order has to match the one
    // resultTexts() reads from the window.
    for (const RowAmount &row : rows)
        results << QString::fromStdString(FormatDecimal(row.count))
                << QString::fromStdString(FormatDecimal(row.subtotal));
    return {results, bannerLines(), Qt::black, QStringLiteral("Edit1")};
}

// An unset, non-numeric, zero or negative variable gives the default of 3000.
int actionCount()
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("KELIMAR_SOAK_ACTIONS", &ok);
    return ok && count > 0 ? count : 3000;
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void init() { failOnAnyWarning(); }
    void randomActionsKeepTheWindowRight();

private:
    // Performs one random action; returns whether it starts the calculation.
    bool act(TForm1 &form, QRandomGenerator &random, QString &description);
};

// The return value is a prediction made from the focus and the chosen action, not read from the
// window, so a run that fails to happen shows up in the caller's checks.
bool SoakTest::act(TForm1 &form, QRandomGenerator &random, QString &description)
{
    static const QString typed = QStringLiteral("0123456789abcxX$-+ .");
    QWidget *focus = QApplication::focusWidget();
    // Both flags are taken before the action, since a key or a click can itself move the focus.
    const bool onButton = focus == control<TButton>(form, "Button1");
    const bool inAmount = focus == control<TEdit>(form, "Edit1");

    // The draw is 0 to 13: typing takes three of the fourteen values, and default takes 12 and 13,
    // so a click comes about once in seven actions.
    switch (random.bounded(14)) {
    case 0:
    case 1:
    case 2: {
        const QChar c = typed.at(random.bounded(typed.size()));
        description = QStringLiteral("type '%1'").arg(c);
        QTest::keyClick(focus, static_cast<char>(c.unicode()));
        // A typed blank presses the focused button just as case 11 does, so it has to count as a
        // run too.
        return onButton && c == QLatin1Char(' ');
    }
    case 3:
        description = QStringLiteral("Backspace");
        QTest::keyClick(focus, Qt::Key_Backspace);
        return false;
    case 4:
        description = QStringLiteral("Tab");
        QTest::keyClick(focus, Qt::Key_Tab);
        return false;
    case 5:
        description = QStringLiteral("Shift+Tab");
        QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
        return false;
    case 6: {
        static const Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        const Qt::Key arrow = arrows[random.bounded(4)];
        description = QStringLiteral("arrow %1").arg(arrow);
        QTest::keyClick(focus, arrow);
        return false;
    }
    case 7:
        description = QStringLiteral("Enter");
        QTest::keyClick(focus, Qt::Key_Return);
        return inAmount || onButton;
    case 8:
        description = QStringLiteral("Esc");
        QTest::keyClick(focus, Qt::Key_Escape);
        return false;
    case 9:
        description = QStringLiteral("Alt+R");
        QTest::keyClick(focus, Qt::Key_R, Qt::AltModifier);
        // The shortcut starts a run whichever control has the focus, unlike the bare letter in
        // case 10.
        return true;
    case 10:
        description = QStringLiteral("R");
        QTest::keyClick(focus, Qt::Key_R, Qt::ShiftModifier);
        return onButton;
    case 11:
        description = QStringLiteral("Space");
        QTest::keyClick(focus, Qt::Key_Space);
        return onButton;
    default: {
        const QList<QWidget *> controls =
            control(form, "ClientArea")->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        QWidget *target = controls.at(random.bounded(controls.size()));
        const QPoint at(random.bounded(target->width()), random.bounded(target->height()));
        // The caller looks for the prefix "click" to tell that the focus moved to the button
        // before the run, so this wording must stay in step with it.
        description = QStringLiteral("click %1").arg(target->objectName());
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        return target == control<TButton>(form, "Button1");
    }
    }
}

void SoakTest::randomActionsKeepTheWindowRight()
{
    auto form = showForm();
    const int amountLimit = control<TEdit>(*form, "Edit1")->maxLength();
    // The same seed replays the same draws, so a failing action number can be reproduced; adding,
    // removing or reordering draws in act() changes the actions that follow.
    QRandomGenerator random(20261216);
    const int actions = actionCount();
    int runs = 0;
    int accepted = 0;
    for (int i = 0; i < actions; ++i) {
        const QString amountBefore = control<TEdit>(*form, "Edit1")->text();
        const QString focusBefore = focusName();
        QString description;
        const bool startsARun = act(*form, random, description);
        const QString where = QStringLiteral("action %1 (%2 in %3)").arg(i).arg(description, focusBefore);

        // Checked before the continue, so that it also covers actions that start no run.
        QVERIFY2(control<TEdit>(*form, "Edit1")->text().size() <= amountLimit, qPrintable(where));
        if (!startsARun)
            continue;
        ++runs;
        accepted += ParseAmountText(control<TEdit>(*form, "Edit1")->text().toStdU32String()).accepted();
        // A click on the button takes the focus before the run.
        const Expected expected = expectedAfterRun(control<TEdit>(*form, "Edit1")->text(),
                                                   description.startsWith("click") ? "Button1" : focusBefore);
        // The expected values were computed from the text after the action; this check shows that
        // it is also the text the run started from.
        QVERIFY2(control<TEdit>(*form, "Edit1")->text() == amountBefore,
                 qPrintable(where + ": the run changed the amount"));
        QVERIFY2(resultTexts(*form) == expected.results, qPrintable(where + ": results"));
        QVERIFY2(control<TMemo>(*form, "Memo1")->lines() == expected.status,
                 qPrintable(where + ": status lines"));
        QVERIFY2(control<TMemo>(*form, "Memo1")->palette().color(QPalette::Text) == expected.statusColor,
                 qPrintable(where + ": status colour"));
        QVERIFY2(focusName() == expected.focus, qPrintable(where + ": focus " + focusName()));
    }
    qInfo("%d actions, %d runs of the calculation, %d with an accepted amount", actions, runs, accepted);
    // Guards against a stream that passes because it hardly calculates: 3000 actions need at least
    // 151 runs.
    QVERIFY(runs > actions / 20);
    // Likewise for accepted amounts, with integer division: 200 runs need at least 21 of them.
    QVERIFY(accepted > runs / 10);
}

QTEST_MAIN(SoakTest)
#include "SoakTest.moc"
