// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// Keys, clicks and focus on the real window: what starts the calculation and where the focus goes.
#include "FormFixture.h"

#include <QPlainTextEdit>
#include <QScrollBar>

namespace {

// One press and release of a key, to replay on whichever control has the focus.
QTestEventList keyClick(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTestEventList events;
    // QTest derives the text of the event from the key code. Where a test needs text that differs
    // from this, it uses the char overload or QTest::sendKeyEvent instead.
    events.addKeyClick(key, modifiers);
    return events;
}

// The caret and selection in "12345" that a return to the box must keep, and what
// is selected and where the caret stands then.
void addCaretAndSelectionRows()
{
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("caret");
    // A length of 0 selects nothing and only sets the caret. Position 2 is neither the start (0)
    // nor the end (5) of "12345", so a caret that was reset to either would show.
    QTest::newRow("caret after 12") << 2 << 0 << QString() << 2;
    // Start 1 and length 3 cover the positions 1 to 4, which is "234", and setSelection() leaves
    // the caret at the far end, 4.
    QTest::newRow("234 selected") << 1 << 3 << QStringLiteral("234") << 4;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot named like a test with _data added
// fills the table for it. The test body then runs once per row and reads the columns with QFETCH
// by name, so column names and types must agree between the two. The window under test is form_,
// and its controls are looked up by object name.
class KeyboardTest : public FreshFormTest {
    Q_OBJECT

private slots:
    void startsWithTheBannerAndTheCaretInTheAmountBox();
    void calculates_data();
    void calculates();
    void startsNothing_data();
    void startsNothing();
    void typedCharacters_data();
    void typedCharacters();
    void altOrSuperTypesNothing_data();
    void altOrSuperTypesNothing();
    void emptyAmountLeavesTheFocusWhereItWas();
    void rejectedAmountInRedThenAcceptedInBlack();
    void nextRunReplacesWhatTheUserTyped();
    void amountBoxTakesNineCharacters();
    void resultBoxesTakeAnyLength();
    void tabCyclesThroughTheBoxes_data();
    void tabCyclesThroughTheBoxes();
    void ctrlTabDoesNotMoveTheFocus();
    void arrowsOnTheButtonMoveTheFocus_data();
    void arrowsOnTheButtonMoveTheFocus();
    void clickPlacesTheCaretTabSelectsAll();
    void arrivalInABoxSelects_data();
    void arrivalInABoxSelects();
    void backFromTheContextMenuNothingMoreIsSelected_data();
    void backFromTheContextMenuNothingMoreIsSelected();
    void statusAreaTakesEnterAndPassesTab();
    void keysNeverScrollTheWindow_data();
    void keysNeverScrollTheWindow();
    void upAndDownMoveTheCaretInABox_data();
    void upAndDownMoveTheCaretInABox();
    void programLinesAreNoUndoSteps();
    void selectionHiddenWhileAnotherWindowIsActive_data();
    void selectionHiddenWhileAnotherWindowIsActive();

private:
    // Types the text key by key into Edit1, so it passes through the key handling and the length
    // limit of the box. The events go straight to the box even when another control has the focus.
    // Nothing is cleared first: characters go in at the caret or replace the selection, so a
    // caller that wants a fresh amount has to clear the box or have its text selected.
    void typeAmount(const QString &text)
    {
        for (const QChar character : text) {
            // The char overload of keyClick covers the plain characters. The "š" in one of the
            // rejected amounts has the code 353, so it takes the other branch.
            if (character.unicode() < 128)
                QTest::keyClick(control<TEdit>(*form_, "Edit1"), static_cast<char>(character.unicode()));
            else // no key of the test keyboard types it: send the character itself
                QTest::sendKeyEvent(QTest::Click, control<TEdit>(*form_, "Edit1"), Qt::Key_unknown,
                                    QString(character), {});
        }
    }
};

void KeyboardTest::startsWithTheBannerAndTheCaretInTheAmountBox()
{
    QCOMPARE(form_->windowTitle(), QStringLiteral("Kelimar"));
    QCOMPARE(control<TMemo>(*form_, "Memo1")->lines(), bannerLines());
    QVERIFY(!control<TMemo>(*form_, "Memo1")->toPlainText().contains(QStringLiteral("Memo1")));
    QCOMPARE(focusName(), QStringLiteral("Edit1"));
    QCOMPARE(control<TEdit>(*form_, "Edit1")->text(), QString());
    // Together with the empty amount this shows that opening the window does not run a
    // calculation.
    QCOMPARE(resultTexts(*form_), kEmptyResults);
    // Until the first run the status area follows the window's text colour.
    QCOMPARE(control<TMemo>(*form_, "Memo1")->palette().color(QPalette::Text),
             QApplication::palette().color(QPalette::Text));
}

// Every way of starting the calculation, from the control that has the focus.
// After a press of the button the amount text is wholly selected; after Enter
// or Alt+R in the amount box, caret and selection stay as they were.
void KeyboardTest::calculates_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QTestEventList>("events");
    // Tells the two outcomes apart: true when the focus had to come back to the amount box, which
    // selects its text, false when it never left.
    QTest::addColumn<bool>("amountSelected");

    const QTestEventList enter = keyClick(Qt::Key_Return);
    const QTestEventList keypadEnter = keyClick(Qt::Key_Enter, Qt::KeypadModifier);
    const QTestEventList altR = keyClick(Qt::Key_R, Qt::AltModifier);
    const QTestEventList altShiftR = keyClick(Qt::Key_R, Qt::AltModifier | Qt::ShiftModifier);
    QTestEventList altRCapsLock; // Caps Lock gives the capital letter without Shift
    // The char overload keeps the case of the letter, so the event carries the text "R" while Alt
    // is the only modifier.
    altRCapsLock.addKeyClick('R', Qt::AltModifier);
    const QTestEventList space = keyClick(Qt::Key_Space);
    const QTestEventList r = keyClick(Qt::Key_R);
    const QTestEventList capitalR = keyClick(Qt::Key_R, Qt::ShiftModifier);
    QTestEventList click;
    click.addMouseClick(Qt::LeftButton);

    QTest::newRow("Enter in Edit1") << "Edit1" << enter << false;
    QTest::newRow("keypad Enter in Edit1") << "Edit1" << keypadEnter << false;
    QTest::newRow("Alt+R in Edit1") << "Edit1" << altR << false;
    QTest::newRow("Alt+Shift+R in Edit1") << "Edit1" << altShiftR << false;
    QTest::newRow("Alt+R with Caps Lock in Edit1") << "Edit1" << altRCapsLock << false;
    // From any control other than the amount box the shortcut also brings the focus to Edit1,
    // hence the selected amount.
    QTest::newRow("Alt+R in Edit3") << "Edit3" << altR << true;
    QTest::newRow("Alt+Shift+R in Edit3") << "Edit3" << altShiftR << true;
    QTest::newRow("Alt+R in Memo1") << "Memo1" << altR << true;
    QTest::newRow("Alt+Shift+R in Memo1") << "Memo1" << altShiftR << true;
    QTest::newRow("Alt+R with Caps Lock in Memo1") << "Memo1" << altRCapsLock << true;
    QTest::newRow("Alt+Shift+R on Button1") << "Button1" << altShiftR << true;
    QTest::newRow("click on Button1") << "Button1" << click << true;
    QTest::newRow("Space on Button1") << "Button1" << space << true;
    QTest::newRow("Enter on Button1") << "Button1" << enter << true;
    QTest::newRow("keypad Enter on Button1") << "Button1" << keypadEnter << true;
    // Without Alt the letter works on the button alone; in a text box it is ordinary typing, see
    // startsNothing_data().
    QTest::newRow("r on Button1") << "Button1" << r << true;
    QTest::newRow("R on Button1") << "Button1" << capitalR << true;
}

// Each row must give the same results, banner, colour and final focus; the rows differ only in
// what happens to caret and selection in the amount box.
void KeyboardTest::calculates()
{
    QFETCH(QString, from);
    QFETCH(QTestEventList, events);
    QFETCH(bool, amountSelected);

    typeAmount(QStringLiteral("12345"));
    // The caret must be set after the typing, which leaves it at 5. When the row starts in Edit1,
    // the next line changes nothing, because the box already has the focus, and the caret stays at
    // 2 until the keys are played.
    control<TEdit>(*form_, "Edit1")->setCursorPosition(2);
    control(*form_, from)->setFocus(Qt::TabFocusReason);
    events.simulate(control(*form_, from));

    QCOMPARE(resultTexts(*form_), kResults12345);
    QCOMPARE(control<TMemo>(*form_, "Memo1")->lines(), bannerLines());
    // A run sets the colour explicitly, even to black. Before the first run the status area
    // follows the palette of the application instead.
    QCOMPARE(control<TMemo>(*form_, "Memo1")->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(focusName(), QStringLiteral("Edit1"));
    QCOMPARE(control<TEdit>(*form_, "Edit1")->text(), QStringLiteral("12345"));
    if (amountSelected) {
        QCOMPARE(control<TEdit>(*form_, "Edit1")->selectedText(), QStringLiteral("12345"));
    } else {
        QVERIFY(!control<TEdit>(*form_, "Edit1")->hasSelectedText());
        // Caret 2 in "12345" can only be the one set above: selecting the text or typing on would
        // have moved it.
        QCOMPARE(control<TEdit>(*form_, "Edit1")->cursorPosition(), 2);
    }
}

void KeyboardTest::startsNothing_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QTestEventList>("events");

    const QTestEventList shiftEnter = keyClick(Qt::Key_Return, Qt::ShiftModifier);
    const QTestEventList ctrlEnter = keyClick(Qt::Key_Return, Qt::ControlModifier);
    const QTestEventList escape = keyClick(Qt::Key_Escape);
    const QTestEventList enter = keyClick(Qt::Key_Return);
    const QTestEventList r = keyClick(Qt::Key_R);
    const QTestEventList superR = keyClick(Qt::Key_R, Qt::MetaModifier);
    const QTestEventList superEnter = keyClick(Qt::Key_Return, Qt::MetaModifier);

    // The button refuses Enter with Shift, whereas in the amount box Shift+Enter delivers a
    // carriage return and does calculate, see typedCharacters_data().
    QTest::newRow("Shift+Enter on Button1") << "Button1" << shiftEnter;
    QTest::newRow("Super+Enter on Button1") << "Button1" << superEnter;
    QTest::newRow("Super+R on Button1") << "Button1" << superR;
    QTest::newRow("Super+Enter in Edit1") << "Edit1" << superEnter;
    QTest::newRow("Ctrl+Enter on Button1") << "Button1" << ctrlEnter;
    QTest::newRow("Esc on Button1") << "Button1" << escape;
    QTest::newRow("Esc in Edit1") << "Edit1" << escape;
    QTest::newRow("Esc in Memo1") << "Memo1" << escape;
    // Enter calculates in the amount box and on the button, but not in the result boxes, here the
    // first and the last of them.
    QTest::newRow("Enter in Edit2") << "Edit2" << enter;
    QTest::newRow("Enter in Edit23") << "Edit23" << enter;
    QTest::newRow("Enter in Memo1") << "Memo1" << enter;
    QTest::newRow("r in Edit3") << "Edit3" << r;
    QTest::newRow("r in Memo1") << "Memo1" << r;
}

void KeyboardTest::startsNothing()
{
    QFETCH(QString, in);
    QFETCH(QTestEventList, events);

    // A valid amount is needed here: with it, a calculation started by mistake would fill the
    // result boxes and be noticed.
    typeAmount(QStringLiteral("12345"));
    control(*form_, in)->setFocus(Qt::TabFocusReason);
    events.simulate(control(*form_, in));

    // What a run would have written is not there, and the status colour was never set.
    QCOMPARE(control<TEdit>(*form_, "Edit2")->text(), QString());
    // A run writes "0" where a coin or note is not used, as Edit2 shows for the amount -1, so an
    // empty box means that no run with a valid amount took place.
    QCOMPARE(control<TEdit>(*form_, "Edit22")->text(), QString());
    // The resolve mask records which palette entries were set on the widget itself and not
    // inherited. Comparing colours would not do, since the inherited text colour may be black too.
    // The shift without a group offset picks the Text bit of the Active group.
    QVERIFY(!(control<TMemo>(*form_, "Memo1")->palette().resolveMask() & (quint64(1) << QPalette::Text)));
    QCOMPARE(control<TEdit>(*form_, "Edit1")->text(), QStringLiteral("12345"));
}

// What each key press types into the amount box, as the handler sees it: a key
// with Alt or with Super types nothing, AltGr (a level-3 shift on X11, Ctrl+Alt
// on Windows) types its character, and only the carriage return calculates.
void KeyboardTest::typedCharacters_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text"); // what the desktop reports the key as
    QTest::addColumn<QString>("seen"); // what the handler sees, if anything
    QTest::addColumn<QString>("amount");
    // Whether the row leads to a calculation. Text the handler sees does not decide this by
    // itself: a line feed is seen and starts nothing.
    QTest::addColumn<bool>("calculates");

    using M = Qt::KeyboardModifiers;
    const M none;
    const M alt = Qt::AltModifier;
    const M ctrl = Qt::ControlModifier;
    const M shift = Qt::ShiftModifier;
    const M keypad = Qt::KeypadModifier;
    const M super = Qt::MetaModifier;
    const QString cr = QStringLiteral("\r");
    const QString lf = QStringLiteral("\n");

    QTest::newRow("a") << int(Qt::Key_A) << none << "a" << "a" << "12a" << false;
    QTest::newRow("Alt+A") << int(Qt::Key_A) << alt << "a" << "" << "12" << false;
    QTest::newRow("Alt+Shift+A") << int(Qt::Key_A) << (alt | shift) << "A" << "" << "12" << false;
    QTest::newRow("Alt+5") << int(Qt::Key_5) << alt << "5" << "" << "12" << false;
    QTest::newRow("Alt+comma") << int(Qt::Key_Comma) << alt << "," << "" << "12" << false;
    // Key and text are the same as in the two AltGr rows below; only the modifiers decide that
    // this "$" is dropped and those are typed.
    QTest::newRow("Alt+Shift+4 (dollar)") << int(Qt::Key_Dollar) << (alt | shift) << "$" << "" << "12" << false;
    QTest::newRow("AltGr+4 on X11") << int(Qt::Key_Dollar) << M(Qt::GroupSwitchModifier) << "$" << "$" << "12$" << false;
    QTest::newRow("AltGr+4 on Windows") << int(Qt::Key_Dollar) << (ctrl | alt) << "$" << "$" << "12$" << false;
    // Ctrl+Alt stands for AltGr only when the key yields a printable character. Here the text is
    // the control character 1, as for Ctrl+A, so nothing reaches the handler, in contrast to the
    // "$" one row up.
    QTest::newRow("Ctrl+Alt+A, nothing on AltGr") << int(Qt::Key_A) << (ctrl | alt) << "\x01" << "" << "12" << false;
    QTest::newRow("Super+A") << int(Qt::Key_A) << super << "a" << "" << "12" << false;
    QTest::newRow("Super+Shift+4 (dollar)") << int(Qt::Key_Dollar) << (super | shift) << "$" << "" << "12" << false;
    QTest::newRow("Super+Enter") << int(Qt::Key_Return) << super << cr << "" << "12" << false;
    QTest::newRow("Enter") << int(Qt::Key_Return) << none << cr << cr << "12" << true;
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << shift << cr << cr << "12" << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << cr << cr << "12" << true;
    QTest::newRow("Shift+keypad Enter") << int(Qt::Key_Enter) << (shift | keypad) << cr << cr << "12" << true;
    // The desktop reports a carriage return, yet the handler gets a line feed when Ctrl is held,
    // and so nothing is calculated.
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << ctrl << cr << lf << "12" << false;
    QTest::newRow("Ctrl+keypad Enter") << int(Qt::Key_Enter) << (ctrl | keypad) << cr << lf << "12" << false;
    QTest::newRow("Alt+Enter") << int(Qt::Key_Return) << alt << cr << "" << "12" << false;
    QTest::newRow("Alt+keypad Enter") << int(Qt::Key_Enter) << (alt | keypad) << cr << "" << "12" << false;
    // M is the 13th letter, so Ctrl+M gives the character 13, the carriage return, and calculates
    // like Enter. Ctrl+J gives the character 10, the line feed, and does not.
    QTest::newRow("Ctrl+M") << int(Qt::Key_M) << ctrl << cr << cr << "12" << true;
    QTest::newRow("Ctrl+J") << int(Qt::Key_J) << ctrl << lf << lf << "12" << false;
}

void KeyboardTest::typedCharacters()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, seen);
    QFETCH(QString, amount);
    QFETCH(bool, calculates);

    // Each row starts from "12" with the caret at the end, so a typed character turns up as the
    // third one.
    typeAmount(QStringLiteral("12"));
    QString seenByHandler;
    // Connected only after "12" is typed, so that just the key under test is recorded. The
    // characters are appended: a key reported twice would show up as two characters, and an empty
    // string means that the signal did not come at all.
    connect(control<TEdit>(*form_, "Edit1"), &TEdit::OnKeyPress, form_.get(),
            [&seenByHandler](QObject *, QChar &typed) { seenByHandler += typed; });
    // The text is passed explicitly, because the same key and character must be tried with
    // differing modifiers and the text must be what a desktop would report, not what QTest derives
    // from the key.
    QTest::sendKeyEvent(QTest::Click, control<TEdit>(*form_, "Edit1"), Qt::Key(key), text, modifiers);

    QCOMPARE(seenByHandler, seen);
    QCOMPARE(control<TEdit>(*form_, "Edit1")->text(), amount);
    QCOMPARE(control<TEdit>(*form_, "Edit16")->text(),
             calculates ? QStringLiteral("1") : QString()); // 12 is one 10 and one 2
}

// A key with Alt is meant for the menus and mnemonics, one with Super (the
// Windows key) for the desktop: neither types anything anywhere.
void KeyboardTest::altOrSuperTypesNothing_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QTestEventList>("events");

    const QTestEventList altA = keyClick(Qt::Key_A, Qt::AltModifier);
    const QTestEventList altShiftZ = keyClick(Qt::Key_Z, Qt::AltModifier | Qt::ShiftModifier);
    const QTestEventList alt7 = keyClick(Qt::Key_7, Qt::AltModifier);
    const QTestEventList altMinus = keyClick(Qt::Key_Minus, Qt::AltModifier);
    const QTestEventList superA = keyClick(Qt::Key_A, Qt::MetaModifier);
    const QTestEventList super7 = keyClick(Qt::Key_7, Qt::MetaModifier);
    const QTestEventList superEnter = keyClick(Qt::Key_Return, Qt::MetaModifier);
    // Three controls with six keys each give 18 rows; addRow() builds the row name in the manner
    // of printf. The boxes and the status area are different widget classes, so both kinds are
    // tried.
    for (const char *in : {"Edit1", "Edit3", "Memo1"}) {
        QTest::addRow("Alt+A in %s", in) << in << altA;
        QTest::addRow("Alt+Shift+Z in %s", in) << in << altShiftZ;
        QTest::addRow("Alt+7 in %s", in) << in << alt7;
        QTest::addRow("Alt+minus in %s", in) << in << altMinus;
        QTest::addRow("Super+A in %s", in) << in << superA;
        QTest::addRow("Super+7 in %s", in) << in << super7;
    }
    // Super+Enter in the amount box is already covered by startsNothing_data() and
    // typedCharacters_data(). In the status area a plain Enter would add a line, which makes this
    // a case of its own.
    QTest::newRow("Super+Enter in Memo1") << "Memo1" << superEnter;
    QTest::newRow("Alt+A on Button1") << "Button1" << altA;
}

void KeyboardTest::altOrSuperTypesNothing()
{
    QFETCH(QString, in);
    QFETCH(QTestEventList, events);

    typeAmount(QStringLiteral("12"));
    // Arriving in Edit3 by Tab selects its text, so a character let through would replace the
    // whole "34" and not merely add to it.
    control<TEdit>(*form_, "Edit3")->setText(QStringLiteral("34"));
    control(*form_, in)->setFocus(Qt::TabFocusReason);
    events.simulate(control(*form_, in));

    QCOMPARE(control<TEdit>(*form_, "Edit1")->text(), QStringLiteral("12"));
    QCOMPARE(control<TEdit>(*form_, "Edit3")->text(), QStringLiteral("34"));
    QCOMPARE(control<TMemo>(*form_, "Memo1")->lines(), bannerLines());
    // For 12 a calculation would put "1" here, so the empty box shows that the key did not start
    // one either.
    QCOMPARE(control<TEdit>(*form_, "Edit16")->text(), QString());
    // Alt with a letter could also act as a mnemonic and carry the focus away.
    QCOMPARE(focusName(), in);
}

// An empty amount counts as a request to clear: banner and empty results, no error. The focus then
// stays on the control that started the run, while a rejected or accepted amount brings it back to
// Edit1.
void KeyboardTest::emptyAmountLeavesTheFocusWhereItWas()
{
    // A rejected amount comes first so that the status area shows the request in red. Only then
    // can the second run be seen to restore the banner and to change the colour.
    typeAmount(QStringLiteral("abc"));
    QTest::keyClick(control<TEdit>(*form_, "Edit1"), Qt::Key_Return);
    QCOMPARE(control<TMemo>(*form_, "Memo1")->lines(), kAmountRequestLines);

    control<TEdit>(*form_, "Edit1")->clear();
    QTest::mouseClick(control<TButton>(*form_, "Button1"), Qt::LeftButton);
    QCOMPARE(focusName(), QStringLiteral("Button1"));
    QCOMPARE(control<TMemo>(*form_, "Memo1")->lines(), bannerLines());
    QCOMPARE(control<TMemo>(*form_, "Memo1")->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(resultTexts(*form_), kEmptyResults);
}

// Runs several unacceptable amounts and then a good one in the same window, so that each state has
// to replace the one before it.
void KeyboardTest::rejectedAmountInRedThenAcceptedInBlack()
{
    // Three blanks are rejected like letters; only a box with no characters at all counts as
    // empty. Blanks after the digits are not accepted either.
    for (const QString &rejected : {QStringLiteral("abc"), QStringLiteral("1.5"), QStringLiteral("12 "),
                                    QStringLiteral("   "), QStringLiteral("š12")}) {
        control<TEdit>(*form_, "Edit1")->clear();
        typeAmount(rejected);
        // Started from the button, so that the return of the focus to Edit1 is a real arrival and
        // selects the rejected text, ready to be overtyped.
        control<TButton>(*form_, "Button1")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control<TButton>(*form_, "Button1"), Qt::Key_Space);

        QCOMPARE(control<TMemo>(*form_, "Memo1")->lines(), kAmountRequestLines);
        QCOMPARE(control<TMemo>(*form_, "Memo1")->palette().color(QPalette::Text), QColor(Qt::red));
        QCOMPARE(resultTexts(*form_), kEmptyResults);
        QCOMPARE(focusName(), QStringLiteral("Edit1"));
        QCOMPARE(control<TEdit>(*form_, "Edit1")->selectedText(), rejected);
    }
    // The request is really drawn in red.
    const QImage shown = control<TMemo>(*form_, "Memo1")->grab().toImage();
    // The palette check in the loop proves the setting, not the drawing: this looks for at least
    // one red pixel in a picture of the status area and stops at the first.
    bool redSeen = false;
    for (int y = 0; y < shown.height() && !redSeen; ++y)
        for (int x = 0; x < shown.width() && !redSeen; ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            // The limits are loose because smoothed glyph edges blend the red with the background,
            // and only the core of a stroke comes close to pure red.
            redSeen = pixel.red() > 180 && pixel.green() < 90 && pixel.blue() < 90;
        }
    QVERIFY(redSeen);

    // The text "š12" is still selected from the last round, so the first character typed replaces
    // it. The new amount has nine characters, exactly what the box takes.
    typeAmount(QStringLiteral("$FFFFFFFF"));
    QTest::keyClick(control<TEdit>(*form_, "Edit1"), Qt::Key_Return);
    QCOMPARE(control<TMemo>(*form_, "Memo1")->lines(), bannerLines());
    QCOMPARE(control<TMemo>(*form_, "Memo1")->palette().color(QPalette::Text), QColor(Qt::black));
    // The $ marks a hexadecimal number, and FFFFFFFF as a signed 32-bit value is -1. That is a
    // count of -1 and a sum of -1 for the ones, and 0 for the larger values.
    QCOMPARE(control<TEdit>(*form_, "Edit22")->text(), QStringLiteral("-1"));
    QCOMPARE(control<TEdit>(*form_, "Edit23")->text(), QStringLiteral("-1"));
    QCOMPARE(control<TEdit>(*form_, "Edit2")->text(), QStringLiteral("0"));
}

// Result boxes and status area can be typed into, but what the user puts there lasts only until
// the next run, even one with an empty amount.
void KeyboardTest::nextRunReplacesWhatTheUserTyped()
{
    QTest::mouseClick(control<TEdit>(*form_, "Edit5"), Qt::LeftButton);
    QTest::keyClicks(control<TEdit>(*form_, "Edit5"), QStringLiteral("mine"));
    control<TMemo>(*form_, "Memo1")->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(control<TMemo>(*form_, "Memo1"), QStringLiteral("note"));
    QVERIFY(control<TMemo>(*form_, "Memo1")->toPlainText().contains(QStringLiteral("note")));

    QTest::mouseClick(control<TButton>(*form_, "Button1"), Qt::LeftButton); // the amount box is empty
    QCOMPARE(control<TEdit>(*form_, "Edit5")->text(), QString());
    QCOMPARE(control<TMemo>(*form_, "Memo1")->lines(), bannerLines());

    // The keys are sent to the box directly, so it does not need the focus for this.
    QTest::keyClicks(control<TEdit>(*form_, "Edit7"), QStringLiteral("mine"));
    typeAmount(QStringLiteral("-7"));
    QTest::keyClick(control<TEdit>(*form_, "Edit1"), Qt::Key_Return);
    // The zero written by the run has replaced "mine".
    QCOMPARE(control<TEdit>(*form_, "Edit7")->text(), QStringLiteral("0"));
    // Division goes towards zero for negative amounts: -7 gives one -5, count -1 and sum -5, and
    // the remaining -2 appears as the sum in Edit21.
    QCOMPARE(control<TEdit>(*form_, "Edit18")->text(), QStringLiteral("-1"));
    QCOMPARE(control<TEdit>(*form_, "Edit19")->text(), QStringLiteral("-5"));
    QCOMPARE(control<TEdit>(*form_, "Edit21")->text(), QStringLiteral("-2"));

    // Running the same amount again must give the same texts; in particular the banner is not
    // added a second time.
    const QStringList first = resultTexts(*form_);
    QTest::keyClick(control<TEdit>(*form_, "Edit1"), Qt::Key_Return);
    QCOMPARE(resultTexts(*form_), first);
    QCOMPARE(control<TMemo>(*form_, "Memo1")->lines(), bannerLines());
}

// The limit is on length, not on the kind of character: the tenth digit is dropped, and of the
// twelve mixed characters the first nine are kept, up to the full stop.
void KeyboardTest::amountBoxTakesNineCharacters()
{
    typeAmount(QStringLiteral("1234567890"));
    QCOMPARE(control<TEdit>(*form_, "Edit1")->text(), QStringLiteral("123456789"));
    control<TEdit>(*form_, "Edit1")->clear();
    typeAmount(QStringLiteral("a -$x 1+.,Zq"));
    QCOMPARE(control<TEdit>(*form_, "Edit1")->text(), QStringLiteral("a -$x 1+."));
}

void KeyboardTest::resultBoxesTakeAnyLength()
{
    // Sixty digits are far beyond the nine of the amount box, so a limit carried over to the
    // result boxes would show.
    const QString longText(60, QLatin1Char('7'));
    QTest::mouseClick(control<TEdit>(*form_, "Edit2"), Qt::LeftButton);
    QTest::keyClicks(control<TEdit>(*form_, "Edit2"), longText);
    QCOMPARE(control<TEdit>(*form_, "Edit2")->text(), longText);
}

void KeyboardTest::tabCyclesThroughTheBoxes_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("backwards");
    QTest::newRow("Tab") << Qt::Key_Tab << Qt::KeyboardModifiers() << false;
    // Qt reports Tab with Shift as a key of its own, Key_Backtab, with the Shift modifier still
    // set.
    QTest::newRow("Shift+Tab") << Qt::Key_Backtab << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
}

void KeyboardTest::tabCyclesThroughTheBoxes()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, backwards);

    // The ring as seen from Edit1, where the focus is at the start. The status area comes between
    // Edit3 and Edit4, not after the boxes.
    QStringList order = {"Button1", "Edit2", "Edit3", "Memo1"};
    for (int box = 4; box <= 23; ++box)
        order << QStringLiteral("Edit%1").arg(box);
    // The start is listed last, so the test also shows that the ring closes. That makes 25 stops:
    // four, then Edit4 to Edit23, then Edit1.
    order << "Edit1";
    if (backwards) {
        // Edit1 ends the round in both directions, so it is left out of the reversal: backwards
        // the list runs from Edit23 to Edit4, then Memo1, Edit3, Edit2, Button1 and Edit1.
        std::reverse(order.begin(), order.end() - 1);
    }

    QStringList visited;
    for (int i = 0; i < order.size(); ++i) {
        // Each key goes to whichever control has the focus by now; the walk depends on every step
        // before it, and one wrong stop shifts the rest of the list.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        visited << focusName();
    }
    QCOMPARE(visited, order);
}

void KeyboardTest::ctrlTabDoesNotMoveTheFocus()
{
    QTest::keyClick(control<TEdit>(*form_, "Edit1"), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(focusName(), QStringLiteral("Edit1"));
}

void KeyboardTest::arrowsOnTheButtonMoveTheFocus_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("to");
    // Right and Down go on to the next control in Tab order, Left and Up back to the previous one.
    QTest::newRow("Right") << Qt::Key_Right << "Edit2";
    QTest::newRow("Down") << Qt::Key_Down << "Edit2";
    QTest::newRow("Left") << Qt::Key_Left << "Edit1";
    QTest::newRow("Up") << Qt::Key_Up << "Edit1";
}

void KeyboardTest::arrowsOnTheButtonMoveTheFocus()
{
    QFETCH(Qt::Key, key);
    QFETCH(QString, to);

    // Both neighbours need some text, as an empty box can have no selection to check below.
    control<TEdit>(*form_, "Edit1")->setText(QStringLiteral("12"));
    control<TEdit>(*form_, "Edit2")->setText(QStringLiteral("abc"));
    QTest::keyClick(control<TEdit>(*form_, "Edit1"), Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Button1"));
    QTest::keyClick(control<TButton>(*form_, "Button1"), key);
    QCOMPARE(focusName(), to);
    QCOMPARE(control<TEdit>(*form_, to)->hasSelectedText(), true);
    QCOMPARE(control<TEdit>(*form_, "Edit22")->text(), QString()); // moving the focus calculates nothing
}

void KeyboardTest::clickPlacesTheCaretTabSelectsAll()
{
    control<TEdit>(*form_, "Edit1")->setText(QStringLiteral("12345"));
    control<TEdit>(*form_, "Edit2")->setText(QStringLiteral("abcdef"));

    // Four pixels from the left edge is before the middle of the first letter, so the caret lands
    // at 0.
    QTest::mouseClick(control<TEdit>(*form_, "Edit2"), Qt::LeftButton, {},
                      QPoint(4, control<TEdit>(*form_, "Edit2")->height() / 2));
    QCOMPARE(focusName(), QStringLiteral("Edit2"));
    QVERIFY(!control<TEdit>(*form_, "Edit2")->hasSelectedText());
    QCOMPARE(control<TEdit>(*form_, "Edit2")->cursorPosition(), 0);

    QTest::keyClick(control<TEdit>(*form_, "Edit2"), Qt::Key_Tab); // on to Edit3
    // Leaving the box and returning by key is a new arrival, which replaces the caret set by the
    // click with a selection of the whole text.
    QTest::keyClick(control<TEdit>(*form_, "Edit3"), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(control<TEdit>(*form_, "Edit2")->selectedText(), QStringLiteral("abcdef"));

    QTest::keyClick(control<TEdit>(*form_, "Edit2"), Qt::Key_Backtab, Qt::ShiftModifier); // Button1
    QTest::keyClick(control<TButton>(*form_, "Button1"), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(), QStringLiteral("Edit1"));
    QCOMPARE(control<TEdit>(*form_, "Edit1")->selectedText(), QStringLiteral("12345"));

    QTest::mouseClick(control<TButton>(*form_, "Button1"),
                      Qt::LeftButton); // calculates; the focus comes back selecting all
    QCOMPARE(control<TEdit>(*form_, "Edit1")->selectedText(), QStringLiteral("12345"));
}

// How the focus comes into the count box Edit2 decides what is selected there:
// a click of the left or middle mouse button puts the caret where it clicks, and
// every other arrival selects the whole text. The focus comes from another control:
// the keys are pressed there, the mouse buttons clicked after the third character.
void KeyboardTest::arrivalInABoxSelects_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<Qt::MouseButton>("click");
    QTest::addColumn<QString>("selected");
    // Caret 3 is where the mouse clicks, after "abc"; caret 6 is the end of "abcdef", where
    // selecting the whole text leaves it.
    QTest::addColumn<int>("caret");

    const QString all = QStringLiteral("abcdef");
    QTest::newRow("left click from Edit1") << "Edit1" << QTestEventList() << Qt::LeftButton << QString() << 3;
    QTest::newRow("left click from Memo1") << "Memo1" << QTestEventList() << Qt::LeftButton << QString() << 3;
    QTest::newRow("right click from Edit1") << "Edit1" << QTestEventList() << Qt::RightButton << all << 6;
    // As with the left button: the caret goes where X11 pastes the selection.
    QTest::newRow("middle click from Edit1") << "Edit1" << QTestEventList() << Qt::MiddleButton << QString() << 3;
    QTest::newRow("Tab from Button1") << "Button1" << keyClick(Qt::Key_Tab) << Qt::NoButton << all << 6;
    QTest::newRow("Shift+Tab from Edit3") << "Edit3" << keyClick(Qt::Key_Backtab, Qt::ShiftModifier)
                                          << Qt::NoButton << all << 6;
    QTest::newRow("Down on Button1") << "Button1" << keyClick(Qt::Key_Down) << Qt::NoButton << all << 6;
}

void KeyboardTest::arrivalInABoxSelects()
{
    QFETCH(QString, from);
    QFETCH(QTestEventList, keys);
    QFETCH(Qt::MouseButton, click);
    QFETCH(QString, selected);
    QFETCH(int, caret);

    TEdit *box = control<TEdit>(*form_, "Edit2");
    box->setText(QStringLiteral("abcdef"));
    control(*form_, from)->setFocus(Qt::TabFocusReason);
    // Without this check a control that refused the focus could make the arrival look right
    // although it came from somewhere else.
    QCOMPARE(focusName(), from);
    if (click == Qt::NoButton) {
        keys.simulate(control(*form_, from));
    } else {
        // The pixel position after the third letter depends on font and style, so it is searched
        // for from the left edge, one pixel at a time, instead of being written down.
        QPoint afterC(0, box->height() / 2);
        while (afterC.x() < box->width() && box->cursorPositionAt(afterC) < 3)
            afterC.rx() += 1;
        // The loop also ends at the right edge; this stops the test there rather than clicking at
        // a wrong place.
        QCOMPARE(box->cursorPositionAt(afterC), 3);
        QTest::mouseClick(box, click, {}, afterC);
    }

    QCOMPARE(focusName(), QStringLiteral("Edit2"));
    QCOMPARE(box->selectedText(), selected);
    QCOMPARE(box->cursorPosition(), caret);
    // On X11 a middle click also pastes the selected text, so the content is checked as well as
    // the caret.
    QCOMPARE(box->text(), QStringLiteral("abcdef"));
}

// Closing a box's context menu gives the box the focus back; that is no new
// arrival, which would select the whole text.
void KeyboardTest::backFromTheContextMenuNothingMoreIsSelected_data()
{
    addCaretAndSelectionRows();
}

void KeyboardTest::backFromTheContextMenuNothingMoreIsSelected()
{
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, selected);
    QFETCH(int, caret);

    TEdit *amountBox = control<TEdit>(*form_, "Edit1");
    typeAmount(QStringLiteral("12345"));
    amountBox->setSelection(selectionStart, selectionLength);
    // The menu is asked for near the right edge, away from the carets 2 and 4, so that a caret
    // which followed the mouse would be noticed.
    QMenu *menu = openContextMenu(amountBox, QPoint(amountBox->width() - 5, amountBox->height() / 2));
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_Escape);
    // The menu may close only after further events are handled, so this waits for it; the focus
    // can be judged only once no popup is left.
    QTRY_VERIFY(!QApplication::activePopupWidget());

    QCOMPARE(focusName(), QStringLiteral("Edit1"));
    QCOMPARE(amountBox->selectedText(), selected);
    QCOMPARE(amountBox->cursorPosition(), caret);
}

void KeyboardTest::statusAreaTakesEnterAndPassesTab()
{
    control<TEdit>(*form_, "Edit1")->setText(QStringLiteral("100"));
    control<TEdit>(*form_, "Edit3")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control<TEdit>(*form_, "Edit3"), Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Memo1"));
    // Unlike the single-line boxes, the status area does not select its text when Tab arrives.
    QVERIFY(!control<TMemo>(*form_, "Memo1")->textCursor().hasSelection());

    // A block is one paragraph of the document, so Enter must add exactly one. The amount 100 is
    // in place, and Edit10 staying empty shows that the key did not calculate as well.
    const int linesBefore = control<TMemo>(*form_, "Memo1")->document()->blockCount();
    QTest::keyClick(control<TMemo>(*form_, "Memo1"), Qt::Key_Return);
    QCOMPARE(control<TMemo>(*form_, "Memo1")->document()->blockCount(), linesBefore + 1);
    QCOMPARE(control<TEdit>(*form_, "Edit10")->text(), QString());

    QTest::keyClick(control<TMemo>(*form_, "Memo1"), Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Edit4"));
    // Tab moves on and must not also leave a tab character in the text.
    QVERIFY(!control<TMemo>(*form_, "Memo1")->toPlainText().contains('\t'));
}

// Once the window is small enough for scroll bars, only the bars and the wheel scroll it.
void KeyboardTest::keysNeverScrollTheWindow_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<Qt::Key>("key");
    // Three controls with four keys give twelve rows. The button gets only the page keys, since
    // the arrows move the focus there, see arrowsOnTheButtonMoveTheFocus().
    for (const char *in : {"Edit1", "Edit9", "Memo1"})
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown})
            QTest::addRow("%s in %s", qPrintable(QKeySequence(key).toString()), in) << in << key;
    QTest::newRow("PgUp on Button1") << "Button1" << Qt::Key_PageUp;
    QTest::newRow("PgDown on Button1") << "Button1" << Qt::Key_PageDown;
}

void KeyboardTest::keysNeverScrollTheWindow()
{
    QFETCH(QString, in);
    QFETCH(Qt::Key, key);

    control<TMemo>(*form_, "Memo1")->addLine(QStringLiteral("one more line"));
    form_->resize(150, 150);
    QScrollBar *vertical = control<TAutoScrollArea>(*form_, "AutoScroll")->verticalScrollBar();
    QScrollBar *horizontal = control<TAutoScrollArea>(*form_, "AutoScroll")->horizontalScrollBar();
    // Both bars appear only once the layout has followed the new size, so their values mean
    // nothing before this.
    QTRY_VERIFY(vertical->isVisible() && horizontal->isVisible());
    control(*form_, in)->setFocus(Qt::TabFocusReason);
    // Somewhere in the middle, with the focused control still in view.
    control<TAutoScrollArea>(*form_, "AutoScroll")->ensureWidgetVisible(control(*form_, in), 0, 0);
    // Moves the bar four units off its place, or four back if it is at its maximum: 0 becomes 4.
    // At an end a key that scrolled further that way would change nothing and go unnoticed.
    vertical->setValue(vertical->value() + (vertical->value() < vertical->maximum() ? 4 : -4));
    horizontal->setValue(horizontal->value() + (horizontal->value() < horizontal->maximum() ? 4 : -4));
    // Read only after all the moves above, as giving a control the focus and making it visible may
    // scroll too.
    const int verticalBefore = vertical->value();
    const int horizontalBefore = horizontal->value();

    QTest::keyClick(control(*form_, in), key);
    // Pressed twice, because the first press may still be used up by moving the caret to the edge
    // of the text. Qt passes a key that a control ignores on to its parent, which is where a
    // scroll area could act on it.
    QTest::keyClick(control(*form_, in), key);

    QCOMPARE(vertical->value(), verticalBefore);
    QCOMPARE(horizontal->value(), horizontalBefore);
    QCOMPARE(focusName(), in);
}

// In a single-line box Up moves the caret like Left and Down like Right.
void KeyboardTest::upAndDownMoveTheCaretInABox_data()
{
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("selected");
    QTest::newRow("Up") << keyClick(Qt::Key_Up) << 2 << QString();
    QTest::newRow("Down") << keyClick(Qt::Key_Down) << 4 << QString();
    // With Shift the character passed over is selected: from caret 3 back to 2 that is "3", and
    // forward to 4 it is "4".
    QTest::newRow("Shift+Up") << keyClick(Qt::Key_Up, Qt::ShiftModifier) << 2 << QStringLiteral("3");
    QTest::newRow("Shift+Down") << keyClick(Qt::Key_Down, Qt::ShiftModifier) << 4 << QStringLiteral("4");
}

void KeyboardTest::upAndDownMoveTheCaretInABox()
{
    QFETCH(QTestEventList, events);
    QFETCH(int, caret);
    QFETCH(QString, selected);

    typeAmount(QStringLiteral("12345"));
    // Caret 3 leaves room on both sides, so either direction can be seen.
    control<TEdit>(*form_, "Edit1")->setCursorPosition(3);
    events.simulate(control<TEdit>(*form_, "Edit1"));
    QCOMPARE(control<TEdit>(*form_, "Edit1")->cursorPosition(), caret);
    QCOMPARE(control<TEdit>(*form_, "Edit1")->selectedText(), selected);
    QCOMPARE(control<TEdit>(*form_, "Edit1")->text(), QStringLiteral("12345"));
}

// The banner and the request are the program's; only what the user typed can be undone.
void KeyboardTest::programLinesAreNoUndoSteps()
{
    control<TMemo>(*form_, "Memo1")->setFocus(Qt::TabFocusReason);
    // Nothing has been typed yet, so undo must leave the banner alone.
    QTest::keyClick(control<TMemo>(*form_, "Memo1"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(control<TMemo>(*form_, "Memo1")->lines(), bannerLines());

    QTest::keyClicks(control<TMemo>(*form_, "Memo1"), QStringLiteral("ab"));
    QVERIFY(control<TMemo>(*form_, "Memo1")->lines() != bannerLines());
    QTest::keyClick(control<TMemo>(*form_, "Memo1"), Qt::Key_Z, Qt::ControlModifier);
    // Whether the two letters form one undo step or two is left open. A second undo covers both,
    // and if it is one too many it must still not touch the banner.
    QTest::keyClick(control<TMemo>(*form_, "Memo1"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(control<TMemo>(*form_, "Memo1")->lines(), bannerLines());

    // A rejected amount makes the program replace the banner by the request. Undo must then not
    // bring the banner back.
    typeAmount(QStringLiteral("x"));
    QTest::keyClick(control<TEdit>(*form_, "Edit1"), Qt::Key_Return);
    control<TMemo>(*form_, "Memo1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control<TMemo>(*form_, "Memo1"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(control<TMemo>(*form_, "Memo1")->lines(), kAmountRequestLines);
}

// While another window is active the box draws no selection, and caret and
// selection are back as they were when the window is: coming back is no new
// arrival, which would select the whole text.
void KeyboardTest::selectionHiddenWhileAnotherWindowIsActive_data()
{
    addCaretAndSelectionRows();
}

void KeyboardTest::selectionHiddenWhileAnotherWindowIsActive()
{
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, selected);
    QFETCH(int, caret);

    typeAmount(QStringLiteral("12345"));
    control<TEdit>(*form_, "Edit1")->setSelection(selectionStart, selectionLength);
    // Draws the box into a picture and looks for a pixel that has exactly a highlight colour. The
    // box is drawn for this on its own, so it does not matter whether another window covers it.
    const auto highlighted = [this] {
        const QImage shown = control<TEdit>(*form_, "Edit1")->grab().toImage();
        // Both groups are needed: in a window that is not active a selection would be drawn in the
        // Inactive colour, and a search for the Active one alone would miss it.
        const QColor highlights[] = {
            control<TEdit>(*form_, "Edit1")->palette().color(QPalette::Active, QPalette::Highlight),
            control<TEdit>(*form_, "Edit1")->palette().color(QPalette::Inactive, QPalette::Highlight)};
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                for (const QColor &highlight : highlights)
                    if (shown.pixelColor(x, y) == highlight)
                        return true;
        return false;
    };
    // Shows first that the search does find a selection; otherwise its negative answer further
    // down would prove nothing.
    QCOMPARE(highlighted(), !selected.isEmpty());

    // Lives on the stack and so disappears at the end of each row, also when a check fails and
    // returns early.
    QWidget other;
    other.resize(100, 50);
    other.show();
    // The check that follows has a meaning only if the other window really became active, hence
    // the test of the result.
    QVERIFY(activate(&other));
    QVERIFY(!highlighted());

    QVERIFY(activate(form_.get()));
    QCOMPARE(focusName(), QStringLiteral("Edit1"));
    QCOMPARE(control<TEdit>(*form_, "Edit1")->selectedText(), selected);
    QCOMPARE(control<TEdit>(*form_, "Edit1")->cursorPosition(), caret);
    // The picture is checked again as well as the text, since a selection could be kept by the box
    // and still not be drawn.
    QCOMPARE(highlighted(), !selected.isEmpty());
}

// Supplies main() with a QApplication and runs the slots of the class. The moc file has to be
// included after it or at least after the class, because a class with Q_OBJECT defined in a source
// file has no header from which its meta-object code could be built.
QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
