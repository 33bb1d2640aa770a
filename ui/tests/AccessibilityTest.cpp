// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told of the window, driven by real keys: the events
// that reach the platform's screen reader bridge, in their order, and the
// roles, names and texts it then reads.
#include "FormFixture.h"

#include <QAccessible>
#include <QPointer>

#include <tuple>

// The offscreen platform has no screen reader bridge; switching its accessibility
// on, as a desktop's screen reader does, lets the events through. Qt has no
// public call for that.
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// One event as the bridge receives it, with the role and name it reads then.
struct Heard {
    QAccessible::Event type;
    QPointer<QObject> object;
    QAccessible::Role role;
    QString name;
};

QList<Heard> heard;

void hear(QAccessibleEvent *event)
{
    QAccessibleInterface *accessible = event->accessibleInterface();
    heard.append({event->type(), event->object(), accessible ? accessible->role() : QAccessible::NoRole,
                  accessible ? accessible->text(QAccessible::Name) : QString()});
}

QAccessibleInterface *accessibleOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The names of the notifications shown since the list was last cleared.
QStringList announcements()
{
    QStringList names;
    for (const Heard &event : std::as_const(heard))
        if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification)
            names << event.name;
    return names;
}

QList<Heard> heardAbout(const QObject *object)
{
    QList<Heard> about;
    for (const Heard &event : std::as_const(heard))
        if (event.object == object)
            about << event;
    return about;
}

QString typeNames(const QList<Heard> &events)
{
    QStringList names;
    for (const Heard &event : events)
        names << QString::number(event.type, 16);
    return names.join(u' ');
}

} // namespace

class AccessibilityTest : public FreshFormTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void windowIsAFrameWithItsTitle();
    void statusAreaIsTheStatusBarReadWhole_data();
    void statusAreaIsTheStatusBarReadWhole();
    void focusIsReportedBeforeTheCaret_data();
    void focusIsReportedBeforeTheCaret();
    void boxesGiveTheirTextWhole();
    void calculationIsAnnouncedOnce_data();
    void calculationIsAnnouncedOnce();
    void boxesWithoutFocusReportNoCaret();
    void boxLeftReportsNoSelection_data();
    void boxLeftReportsNoSelection();
    void boxesReadPartOfTheirText_data();
    void boxesReadPartOfTheirText();
    void focusIsReportedAgainWhenTheWindowComesBack_data();
    void focusIsReportedAgainWhenTheWindowComesBack();

private:
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void typeAndEnter(const QString &amount)
    {
        TEdit *amountBox = control<TEdit>(*form_, "Edit1");
        QCOMPARE(QApplication::focusWidget(), amountBox);
        QTest::keyClick(amountBox, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(amountBox, amount);
        QTest::keyClick(amountBox, Qt::Key_Return);
    }
};

void AccessibilityTest::initTestCase()
{
    // Installed before the program's own, which passes every event on to it.
    QAccessible::installUpdateHandler(hear);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QVERIFY(QAccessible::isActive());
}

void AccessibilityTest::cleanupTestCase()
{
    QAccessible::installUpdateHandler(nullptr);
}

void AccessibilityTest::windowIsAFrameWithItsTitle()
{
    QAccessibleInterface *window = accessibleOf(form_.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Kelimar"));
}

void AccessibilityTest::statusAreaIsTheStatusBarReadWhole_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("red");
    QTest::newRow("banner at start") << QString() << bannerLines() << false;
    QTest::newRow("request") << QStringLiteral("abc") << kAmountRequestLines << true;
    QTest::newRow("banner after results") << QStringLiteral("12345") << bannerLines() << false;
}

// A screen reader finds the status bar by its role and reads its description
// whole, every line, wherever the caret is; asked for the text's attributes, it
// hears the request's red.
void AccessibilityTest::statusAreaIsTheStatusBarReadWhole()
{
    QFETCH(QString, amount);
    QFETCH(QStringList, lines);
    QFETCH(bool, red);
    if (!amount.isEmpty())
        typeAndEnter(amount);
    QAccessibleInterface *status = accessibleOf(control<TMemo>(*form_, "Memo1"));
    QCOMPARE(status->role(), QAccessible::StatusBar);
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("Stav"));
    QCOMPARE(status->text(QAccessible::Description), lines.join(u'\n'));
    QAccessibleTextInterface *text = status->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), lines.join(u'\n'));
    int start = -1;
    int end = -1;
    const QString attributes = text->attributes(text->characterCount() - 1, &start, &end);
    QCOMPARE(attributes.contains(QStringLiteral("color:rgb(255,0,0);")), red);
    QCOMPARE(start, 0);
    QCOMPARE(end, text->characterCount());
}

void AccessibilityTest::focusIsReportedBeforeTheCaret_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<QString>("reached");
    const QList<Qt::Key> twoTabs{Qt::Key_Tab, Qt::Key_Tab};
    QTest::newRow("empty count box") << QString() << twoTabs << QStringLiteral("Edit2");
    QTest::newRow("empty subtotal box") << QString() << QList<Qt::Key>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab}
                                        << QStringLiteral("Edit3");
    QTest::newRow("filled count box") << QStringLiteral("12345") << twoTabs << QStringLiteral("Edit2");
    QTest::newRow("filled amount box, back from the button")
        << QStringLiteral("12345") << QList<Qt::Key>{Qt::Key_Tab, Qt::Key_Backtab} << QStringLiteral("Edit1");
    QTest::newRow("status area") << QString() << QList<Qt::Key>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab}
                                 << QStringLiteral("Memo1");
}

// Orca takes the focus silently from a caret report that comes first, and then
// names neither an empty box nor, but for a selection, a filled one.
void AccessibilityTest::focusIsReportedBeforeTheCaret()
{
    QFETCH(QString, amount);
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(QString, reached);
    if (!amount.isEmpty())
        typeAndEnter(amount);
    for (qsizetype i = 0; i + 1 < keys.size(); ++i)
        press(keys.at(i));
    heard.clear();
    press(keys.last());

    QWidget *box = control(*form_, reached);
    QCOMPARE(QApplication::focusWidget(), box);
    const QList<Heard> aboutBox = heardAbout(box);
    QVERIFY2(!aboutBox.isEmpty(), "nothing reported");
    QVERIFY2(aboutBox.first().type == QAccessible::Focus, qPrintable(typeNames(aboutBox)));
    const auto focusReports = std::count_if(heard.cbegin(), heard.cend(),
                                            [](const Heard &event) { return event.type == QAccessible::Focus; });
    QCOMPARE(focusReports, qsizetype(1));
    QVERIFY(!aboutBox.first().name.isEmpty());
}

// Qt's own line edit reports every character as an attribute run of no length,
// and Orca then leaves out the last character.
void AccessibilityTest::boxesGiveTheirTextWhole()
{
    typeAndEnter(QStringLiteral("12345"));
    QStringList read;
    for (int box = 1; box <= 23; ++box) {
        const QString name = QStringLiteral("Edit%1").arg(box);
        QAccessibleInterface *accessible = accessibleOf(control<TEdit>(*form_, name));
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QAccessibleTextInterface *text = accessible->textInterface();
        QVERIFY2(text, qPrintable(name));
        const int length = text->characterCount();
        for (int offset = 0; offset < length; ++offset) {
            int start = -1;
            int end = -1;
            text->attributes(offset, &start, &end);
            QVERIFY2(start <= offset && offset < end,
                     qPrintable(QStringLiteral("%1 at %2: run %3-%4").arg(name).arg(offset).arg(start).arg(end)));
        }
        read << text->text(0, length);
    }
    QCOMPARE(read.first(), QStringLiteral("12345"));
    QCOMPARE(read.mid(1), kResults12345);
}

void AccessibilityTest::calculationIsAnnouncedOnce_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("enters");
    QTest::addColumn<QStringList>("spoken");
    const QString filled = QStringLiteral("Suma %1 je rozmenená, polia sú vyplnené.");
    const QString request = kAmountRequestLines.last();
    QTest::newRow("12345") << QStringLiteral("12345") << 1 << QStringList{filled.arg(12345)};
    QTest::newRow("hexadecimal all ones") << QStringLiteral("$FFFFFFFF") << 1 << QStringList{filled.arg(-1)};
    QTest::newRow("abc") << QStringLiteral("abc") << 1 << QStringList{request};
    QTest::newRow("abc twice") << QStringLiteral("abc") << 2 << QStringList{request, request};
    QTest::newRow("empty") << QString() << 1 << QStringList{};
}

// The outcome is a notification, spoken when it is shown, while the focus stays
// in the amount box and nothing new is drawn.
void AccessibilityTest::calculationIsAnnouncedOnce()
{
    QFETCH(QString, amount);
    QFETCH(int, enters);
    QFETCH(QStringList, spoken);
    TEdit *amountBox = control<TEdit>(*form_, "Edit1");
    QTest::keyClicks(amountBox, amount);
    heard.clear();
    for (int i = 0; i < enters; ++i)
        QTest::keyClick(amountBox, Qt::Key_Return);

    QCOMPARE(announcements(), spoken);
    QCOMPARE(QApplication::focusWidget(), amountBox);
    for (const Heard &event : std::as_const(heard)) {
        QVERIFY2(event.type != QAccessible::Focus, "the focus was reported again");
        if (event.role == QAccessible::Notification) {
            auto *announcer = qobject_cast<QWidget *>(event.object);
            QVERIFY(announcer && announcer->rect().isEmpty());
        }
    }
}

// Qt reports the caret of every box the calculation writes; 22 reports at once
// flood Orca's event queue, and it then drops the announcement.
void AccessibilityTest::boxesWithoutFocusReportNoCaret()
{
    heard.clear();
    typeAndEnter(QStringLiteral("12345"));
    typeAndEnter(QStringLiteral("abc"));
    for (const Heard &event : std::as_const(heard))
        if (event.type == QAccessible::TextCaretMoved)
            QCOMPARE(event.object.data(), static_cast<QObject *>(control<TEdit>(*form_, "Edit1")));
}

void AccessibilityTest::boxLeftReportsNoSelection_data()
{
    QTest::addColumn<QList<Qt::Key>>("keys"); // into the box, where its text is selected
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("left");
    QTest::newRow("Tab from the filled amount box")
        << QList<Qt::Key>{Qt::Key_Tab, Qt::Key_Backtab} << Qt::Key_Tab << QStringLiteral("Edit1");
    QTest::newRow("Tab from the filled count box")
        << QList<Qt::Key>{Qt::Key_Tab, Qt::Key_Tab} << Qt::Key_Tab << QStringLiteral("Edit2");
    QTest::newRow("Shift+Tab from the filled subtotal box")
        << QList<Qt::Key>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab} << Qt::Key_Backtab
        << QStringLiteral("Edit3");
}

// Qt deselects the box the focus has left, and Orca would say "Text unselected."
void AccessibilityTest::boxLeftReportsNoSelection()
{
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(Qt::Key, key);
    QFETCH(QString, left);
    typeAndEnter(QStringLiteral("12345"));
    for (const Qt::Key into : keys)
        press(into);
    QWidget *box = control(*form_, left);
    QCOMPARE(QApplication::focusWidget(), box);
    QVERIFY(qobject_cast<TEdit *>(box)->hasSelectedText());
    heard.clear();
    press(key);

    QVERIFY(QApplication::focusWidget() != box);
    QVERIFY(!qobject_cast<TEdit *>(box)->hasSelectedText());
    const QList<Heard> aboutBox = heardAbout(box);
    QVERIFY2(aboutBox.isEmpty(), qPrintable(typeNames(aboutBox)));
}

void AccessibilityTest::boxesReadPartOfTheirText_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("amount box") << QStringLiteral("Edit1");
    QTest::newRow("subtotal box") << QStringLiteral("Edit3");
    QTest::newRow("status area") << QStringLiteral("Memo1");
}

// A screen reader reads by character and by word from the caret: ranges that
// begin inside the text, as it asks for them.
void AccessibilityTest::boxesReadPartOfTheirText()
{
    QFETCH(QString, box);
    QWidget *target = control(*form_, box);
    auto *memo = qobject_cast<TMemo *>(target);
    QTest::mouseClick(memo ? memo->viewport() : target, Qt::LeftButton);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
    QTest::keyClicks(target, QStringLiteral("12345"));
    QAccessibleTextInterface *text = accessibleOf(target)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 5);
    QCOMPARE(text->text(2, 4), QStringLiteral("34"));
    QCOMPARE(text->text(1, 5), QStringLiteral("2345"));
    QCOMPARE(text->text(4, 5), QStringLiteral("5"));

    using Part =
        QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int *, int *) const;
    const auto read = [text](Part part, int offset, QAccessible::TextBoundaryType boundary) {
        int start = -1;
        int end = -1;
        const QString got = (text->*part)(offset, boundary, &start, &end);
        return std::tuple(got, start, end);
    };
    const Part at = &QAccessibleTextInterface::textAtOffset;
    const Part before = &QAccessibleTextInterface::textBeforeOffset;
    const Part after = &QAccessibleTextInterface::textAfterOffset;
    QCOMPARE(read(at, 2, QAccessible::CharBoundary), std::tuple(QStringLiteral("3"), 2, 3));
    QCOMPARE(read(before, 2, QAccessible::CharBoundary), std::tuple(QStringLiteral("2"), 1, 2));
    QCOMPARE(read(after, 2, QAccessible::CharBoundary), std::tuple(QStringLiteral("4"), 3, 4));
    QCOMPARE(read(at, 3, QAccessible::WordBoundary), std::tuple(QStringLiteral("12345"), 0, 5));
}

void AccessibilityTest::focusIsReportedAgainWhenTheWindowComesBack_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QString>("focused");
    QTest::newRow("empty amount box") << QString() << 0 << QStringLiteral("Edit1");
    QTest::newRow("filled amount box") << QStringLiteral("12345") << 0 << QStringLiteral("Edit1");
    QTest::newRow("filled count box") << QStringLiteral("12345") << 2 << QStringLiteral("Edit2");
    QTest::newRow("status area") << QString() << 4 << QStringLiteral("Memo1");
}

// Another window activated and this one again, with no caret move in between:
// the focused box is reported first, once, and Orca names it.
void AccessibilityTest::focusIsReportedAgainWhenTheWindowComesBack()
{
    if (onWayland())
        QSKIP("only the compositor activates windows");
    QFETCH(QString, amount);
    QFETCH(int, tabs);
    QFETCH(QString, focused);
    if (!amount.isEmpty())
        typeAndEnter(amount);
    for (int i = 0; i < tabs; ++i)
        press(Qt::Key_Tab);
    QWidget *box = control(*form_, focused);
    QCOMPARE(QApplication::focusWidget(), box);

    QWidget other;
    other.setGeometry(form_->geometry());
    other.show();
    QVERIFY(activate(&other));
    heard.clear();
    QVERIFY(activate(form_.get()));

    QCOMPARE(QApplication::focusWidget(), box);
    const QList<Heard> aboutBox = heardAbout(box);
    QVERIFY2(!aboutBox.isEmpty(), "nothing reported");
    QVERIFY2(aboutBox.first().type == QAccessible::Focus, qPrintable(typeNames(aboutBox)));
    const auto focusReports = std::count_if(
        heard.cbegin(), heard.cend(), [](const Heard &event) { return event.type == QAccessible::Focus; });
    QCOMPARE(focusReports, qsizetype(1));
}

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
