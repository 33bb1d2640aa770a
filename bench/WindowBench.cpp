// One whole calculate command on the real window, on Qt's offscreen platform.
#include "Unit1.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

TForm1 *form = nullptr;

// The command alone: the window's boxes and status area are rewritten, and the
// repaints they ask for wait in the event queue.
void BM_CalculateChange(benchmark::State &state, const char *amountText)
{
    form->Edit1->setText(QString::fromUtf8(amountText));
    for (auto _ : state)
        CalculateChange(*form);
}
BENCHMARK_CAPTURE(BM_CalculateChange, 12345, "12345");
BENCHMARK_CAPTURE(BM_CalculateChange, hex_80000000, "$80000000");
BENCHMARK_CAPTURE(BM_CalculateChange, rejected_12a, "12a");

// The command and the repaint of the window that follows it.
void BM_CalculateChangeAndRepaint(benchmark::State &state, const char *amountText)
{
    form->Edit1->setText(QString::fromUtf8(amountText));
    for (auto _ : state) {
        CalculateChange(*form);
        form->repaint();
    }
}
BENCHMARK_CAPTURE(BM_CalculateChangeAndRepaint, 12345, "12345");

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TForm1 window;
    window.show();
    QApplication::processEvents();
    form = &window;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
