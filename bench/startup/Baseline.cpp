// The least a Qt Widgets program does to show a window on screen: one window
// holding one line edit, with the caret in it. Kelimar's start-up, memory and
// idle cost are measured against this program.
//
// The window takes Kelimar's designed size, so that both programs fill and
// keep a backing store of the same size; with --natural-size it keeps the size
// Qt gives it.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    if (!QApplication::arguments().contains(QStringLiteral("--natural-size")))
        window.resize(261, 449);
    auto *edit = new QLineEdit(&window);
    edit->setGeometry(8, 24, 121, 21);
    edit->setFocus();
    window.show();
    return QApplication::exec();
}
