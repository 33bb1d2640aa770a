// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's breakdown on the command line against the window's own: each amount typed
// into the window, its 22 boxes read and added up, compared with what `kelimar --csv` and
// `kelimar --breakdown` print for the same amounts, row by row and in their totals.
#include "FormFixture.h"

#include <QProcess>
#include <QRandomGenerator>

#include <array>

namespace {

using Totals = std::array<qint64, kRowCount>;

// What the program prints for the amounts, with the given option; fails the test on
// anything on standard error or an exit code other than 0.
QByteArray printedFor(const QString &option, const QStringList &amounts)
{
    QProcess program;
    program.start(QStringLiteral(KELIMAR_PROGRAM), QStringList{option, QStringLiteral("--")} + amounts);
    if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        qFatal("kelimar %s did not end with exit code 0: %s", qPrintable(option),
               program.readAllStandardError().constData());
    if (const QByteArray errors = program.readAllStandardError(); !errors.isEmpty())
        qFatal("kelimar %s printed on standard error: %s", qPrintable(option), errors.constData());
    return program.readAllStandardOutput();
}

// The amounts: every form the amount box takes, the extremes (in hexadecimal: in decimal
// they are longer than the box), and random ones.
QStringList someAmounts()
{
    QStringList amounts{"12345", "$FF", "-7", "0", "$7FFFFFFF", "$80000000",
                        "x1a", "0X10", "  42", "+5", "999999999", "-99999999", "$FFFFFFFF", "38888"};
    QRandomGenerator random(31);
    for (int i = 0; i < 40; ++i)
        amounts << QStringLiteral("$%1").arg(random.generate(), 8, 16, QLatin1Char('0'));
    return amounts;
}

} // namespace

class BreakdownCommandTest : public FreshFormTest {
    Q_OBJECT

private slots:
    void totalsAreTheWindowsBoxesAddedUp();
};

void BreakdownCommandTest::totalsAreTheWindowsBoxesAddedUp()
{
    const QStringList amounts = someAmounts();
    const QList<QByteArray> table = printedFor(QStringLiteral("--csv"), amounts).split('\n');
    // The header, a row per amount, the totals row, and nothing after its CR LF.
    QCOMPARE(table.size(), amounts.size() + 3);
    QCOMPARE(table.last(), QByteArray());

    auto *amountBox = control<TEdit>(*form_, "Edit1");
    Totals counts{};
    Totals subtotals{};
    qint64 sum = 0;
    for (qsizetype i = 0; i < amounts.size(); ++i) {
        amountBox->clear();
        QTest::keyClicks(amountBox, amounts[i]);
        QTest::keyClick(amountBox, Qt::Key_Return);
        const QStringList boxes = resultTexts(*form_);
        const QList<QByteArray> row = table[i + 1].chopped(1).split(',');
        QCOMPARE(row.size(), 2 + kRowCount);
        QCOMPARE(row[0], QByteArray("argument ") + QByteArray::number(i + 3));
        qint64 amount = 0;
        for (int r = 0; r < kRowCount; ++r) {
            QCOMPARE(QString::fromLatin1(row[2 + r]), boxes[2 * r]);
            counts[r] += boxes[2 * r].toLongLong();
            subtotals[r] += boxes[2 * r + 1].toLongLong();
            amount += boxes[2 * r + 1].toLongLong();
        }
        QCOMPARE(row[1].toLongLong(), amount);
        sum += amount;
    }

    QByteArray expectedTotals = "Spolu," + QByteArray::number(sum);
    for (const qint64 count : counts)
        expectedTotals += ',' + QByteArray::number(count);
    QCOMPARE(table[amounts.size() + 1], expectedTotals + '\r');

    // The text's last block: "Spolu SUM", then "DENOMINATION x COUNT = SUBTOTAL" a row.
    const QList<QByteArray> text = printedFor(QStringLiteral("--breakdown"), amounts).split('\n');
    const qsizetype totalsStart = text.size() - 1 - (1 + kRowCount);
    QCOMPARE(text[totalsStart], "Spolu " + QByteArray::number(sum));
    for (int r = 0; r < kRowCount; ++r) {
        const QByteArray expected = QByteArray::number(kDenominations[r]) + " x " + QByteArray::number(counts[r]) +
                                    " = " + QByteArray::number(subtotals[r]);
        QCOMPARE(text[totalsStart + 1 + r].simplified(), expected);
    }
}

QTEST_MAIN(BreakdownCommandTest)
#include "BreakdownCommandTest.moc"
