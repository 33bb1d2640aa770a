// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// How the window fits the desktop: the toolkit's own texts in Slovak, names for
// a screen reader, and readable text under a dark colour scheme.
#include "FormFixture.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSet>

#include <cmath>

namespace {

// Luminance by the WCAG formula, from 0 for black to 1 for white; green weighs most, blue least.
double relativeLuminance(const QColor &color)
{
    // Undoes the sRGB curve of one 0 to 255 channel: 0xe0 is 0.878 of full and comes out near
    // 0.745, while 0x1e comes out near 0.013.
    const auto channel = [](double value) {
        value /= 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) + 0.0722 * channel(color.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    // Sorting the two first makes the order of the arguments irrelevant. The result runs from 1
    // for equal colours to 21 for black on white, and the 0.05 keeps a black background from
    // dividing by zero.
    const double lighter = std::max(relativeLuminance(a), relativeLuminance(b));
    const double darker = std::min(relativeLuminance(a), relativeLuminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

void collectNames(QAccessibleInterface *node, QHash<QObject *, QString> &names)
{
    // A child may have no interface, which ends that branch here.
    if (!node)
        return;
    // A node without an object has nothing to be keyed by and is left out, yet its children are
    // still visited.
    if (node->object())
        names.insert(node->object(), node->text(QAccessible::Name));
    for (int i = 0; i < node->childCount(); ++i)
        collectNames(node->child(i), names);
}

// Its own pairs read well, about 12.6 for Text on Base, 10.7 for WindowText on Window and 9.3 for
// Text on Button, so a failure under it comes from colours the form mixes in.
QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
    return dark;
}

} // namespace

// Each test shows its own form, so it can choose whether the palette changes before the form
// exists or while it is open.
class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    // The palette is application-wide, so it is saved before any test changes it and put back
    // after each one, also after a check that failed halfway.
    void initTestCase() { desktopPalette_ = QApplication::palette(); }
    void init() { failOnAnyWarning(); }
    void cleanup() { QApplication::setPalette(desktopPalette_); }

    void contextMenuSpeaksSlovak();
    void everyControlHasAName();
    void darkDesktopKeepsTheTextReadable();
    void lightDesktopKeepsItsColours();
    void followsTheDesktopTurningDarkAndBack();

private:
    QPalette desktopPalette_;
};

namespace {

// What does not read well against its background: the results, the captions or the status area.
QString unreadable(TForm1 &form)
{
    // Stays empty when all three read well; otherwise the failed comparison prints which did not.
    QStringList unreadable;
    const QPalette box = control<TEdit>(form, "Edit2")->palette();
    if (contrast(box.color(QPalette::Text), box.color(QPalette::Base)) < 4.5)
        unreadable << "result box";
    const QPalette label = control<TLabel>(form, "Label2")->palette();
    if (contrast(label.color(QPalette::WindowText), label.color(QPalette::Window)) < 4.5)
        unreadable << "caption";
    // The status area is measured against Button, not Base, here and for the red request.
    const QPalette status = control<TMemo>(form, "Memo1")->palette();
    if (contrast(status.color(QPalette::Text), status.color(QPalette::Button)) < 4.5)
        unreadable << "status area";
    return unreadable.join(", ");
}

} // namespace

void DesktopTest::contextMenuSpeaksSlovak()
{
    QVERIFY(setUpApplicationOnce()); // the Slovak texts are found
    auto form = showForm();
    // Before any input: a screen reader asks for the names of actions from the start.
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Kopírovať"));

    QMenu *menu = openContextMenu(control<TEdit>(*form, "Edit1"), QPoint(10, 10));
    QVERIFY(menu);
    QStringList entries;
    // An action's text may carry its shortcut after a tab; only the part before it is compared.
    for (const QAction *action : menu->actions())
        entries << action->text().section('\t', 0, 0);
    QVERIFY2(entries.contains(QStringLiteral("&Kopírovať")), qPrintable(entries.join('|')));
    QVERIFY(entries.contains(QStringLiteral("Vybrať všetko")));
    menu->close();
}

void DesktopTest::everyControlHasAName()
{
    auto form = showForm();
    QHash<QObject *, QString> names;
    collectNames(QAccessible::queryAccessibleInterface(form.get()), names);

    // Direct children only, so the inner widgets of a compound control need no name of their own.
    const QList<QWidget *> controls =
        control(*form, "ClientArea")->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Also keeps the loop below from passing on an empty list; adding or removing a control
    // changes this number.
    QCOMPARE(controls.size(), 49);
    QHash<QString, QString> ownerOfName; // name -> the text of the first control seen with it
    for (QWidget *control : controls) {
        QVERIFY2(names.contains(control), qPrintable(control->objectName() + " is not reachable"));
        const QString name = names.value(control);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(control->objectName() + " has no name"));
        // Only controls that are alike, the "=" captions, may share a name.
        const auto *label = qobject_cast<QLabel *>(control);
        // Two "=" captions both give "label:=" and may share a name; two boxes differ in object
        // name, so a shared name fails.
        const QString identity = label ? QStringLiteral("label:") + label->text() : control->objectName();
        QVERIFY2(!ownerOfName.contains(name) || ownerOfName.value(name) == identity,
                 qPrintable(control->objectName() + " shares the name " + name));
        ownerOfName.insert(name, identity);
    }
    // Unique names could still sit on the wrong boxes, so a few are checked by their text.
    QCOMPARE(names.value(control<TEdit>(*form, "Edit2")), QStringLiteral("Počet kusov po 5000"));
    QCOMPARE(names.value(control<TEdit>(*form, "Edit23")), QStringLiteral("Spolu za kusy po 1"));
    QCOMPARE(names.value(control<TButton>(*form, "Button1")), QStringLiteral("Rozmeň"));
}

void DesktopTest::darkDesktopKeepsTheTextReadable()
{
    // Set before the form is made, so the form starts out dark.
    QApplication::setPalette(darkPalette());
    auto form = showForm();
    QTest::keyClicks(control<TEdit>(*form, "Edit1"), QStringLiteral("12345"));
    QTest::keyClick(control<TEdit>(*form, "Edit1"), Qt::Key_Return);
    // 12345 holds two whole 5000s; this shows the calculation ran before the colours are judged.
    QCOMPARE(control<TEdit>(*form, "Edit2")->text(), QStringLiteral("2"));
    QCOMPARE(unreadable(*form), QString());

    QTest::keyClicks(control<TEdit>(*form, "Edit1"), QStringLiteral("x"));
    QTest::keyClick(control<TEdit>(*form, "Edit1"), Qt::Key_Return);
    // Pure red has a luminance of 0.2126 and reaches only about 3.07 on the dark palette's Button
    // colour, hence 3.0 here and not 4.5.
    const QPalette error = control<TMemo>(*form, "Memo1")->palette();
    QVERIFY2(contrast(error.color(QPalette::Text), error.color(QPalette::Button)) >= 3.0, "red request");
}

void DesktopTest::lightDesktopKeepsItsColours()
{
    // The palette the run started with counts as the light one, and the form must take it over
    // unchanged.
    auto form = showForm();
    QCOMPARE(control<TEdit>(*form, "Edit2")->palette().color(QPalette::Base),
             QApplication::palette().color(QPalette::Base));
    QCOMPARE(form->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
}

// The desktop changes its colours while the program runs, before and after a calculation.
void DesktopTest::followsTheDesktopTurningDarkAndBack()
{
    auto form = showForm();
    QApplication::setPalette(darkPalette());
    QCOMPARE(unreadable(*form), QString());

    QTest::keyClicks(control<TEdit>(*form, "Edit1"), QStringLiteral("12345"));
    QTest::keyClick(control<TEdit>(*form, "Edit1"), Qt::Key_Return);
    // The palette is dark already, so setting it again alone would change nothing; the step
    // through the light one makes the filled form go through both changes.
    QApplication::setPalette(desktopPalette_);
    QApplication::setPalette(darkPalette());
    QCOMPARE(unreadable(*form), QString());
    // The captions stay black even now. On the dark Window colour black would reach only about
    // 1.5, so the check above passes only if the label's own palette has a lighter Window colour,
    // of luminance 0.175 or more.
    QCOMPARE(control<TLabel>(*form, "Label2")->palette().color(QPalette::WindowText), QColor(Qt::black));

    // Back in the light, no dark colour may linger in the window or the boxes.
    QApplication::setPalette(desktopPalette_);
    QCOMPARE(form->palette().color(QPalette::Window), desktopPalette_.color(QPalette::Window));
    QCOMPARE(control<TEdit>(*form, "Edit2")->palette().color(QPalette::Base),
             desktopPalette_.color(QPalette::Base));
    QCOMPARE(control<TLabel>(*form, "Label2")->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(unreadable(*form), QString());
}

QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
