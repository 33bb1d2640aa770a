#include "Application.h"

#include "ChangeCalculation.h"
#include "Unit1.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

QString toolkitTextsFile()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_sk.qm");
}

// Until the first key press or mouse click the toolkit shows none of its own
// texts (a context menu or a message box needs one of them first), so they are
// read then, and the window comes up 0.1 MB smaller. The one exception, the
// names of a control's actions that a screen reader may ask for, stay the
// toolkit's English ones until that first input.
class ToolkitTextsAtFirstUse final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::ContextMenu:
            LoadToolkitTexts();
            break;
        default:
            break;
        }
        return false;
    }
};

QPointer<ToolkitTextsAtFirstUse> waitingForFirstUse;
bool toolkitTextsLoaded = false;

} // namespace

bool SetUpApplication(QApplication &application)
{
    const QString title = QString::fromUtf8(kTitle.data(), static_cast<qsizetype>(kTitle.size()));
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON.ico")));
    // The window font is the program's font. The controls of the window's
    // client area are built before they are put into the window and have the
    // program's font until then; with one font for both, it is loaded once and
    // no control lays its text out again when it enters the window. Menus,
    // tooltips and message boxes take it too.
    QApplication::setFont(WindowFont());

    if (!QFileInfo::exists(toolkitTextsFile()))
        return false;
    if (!toolkitTextsLoaded && !waitingForFirstUse) {
        waitingForFirstUse = new ToolkitTextsAtFirstUse(&application);
        application.installEventFilter(waitingForFirstUse);
    }
    return true;
}

void LoadToolkitTexts()
{
    if (toolkitTextsLoaded)
        return;
    toolkitTextsLoaded = true;
    if (waitingForFirstUse) {
        QCoreApplication::instance()->removeEventFilter(waitingForFirstUse);
        waitingForFirstUse->deleteLater();
    }
    auto *texts = new QTranslator(QCoreApplication::instance());
    if (texts->load(toolkitTextsFile()))
        QCoreApplication::installTranslator(texts);
    else
        delete texts;
}
