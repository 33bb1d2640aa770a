#include "Controls.h"

#include <QApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>

TLabel::TLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

bool TLabel::event(QEvent *event)
{
    const bool handled = QLabel::event(event);
    // The caption is set after the label is created, so it is fitted when the
    // label is shown, and again whenever the font changes after that.
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || (type == QEvent::FontChange && isVisible()))
        adjustSize();
    return handled;
}

TEdit::TEdit(QWidget *parent) : QLineEdit(parent) {}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    if (typed.size() != 1) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar key = typed.front();
    emit OnKeyPress(this, key);
    if (key == typed.front()) {
        QLineEdit::keyPressEvent(event);
    } else if (!key.isNull()) {
        QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(key), event->isAutoRepeat());
        QLineEdit::keyPressEvent(&replaced);
        event->setAccepted(replaced.isAccepted());
    }
}

void TEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    const bool clickedInto = reason == Qt::MouseFocusReason && (QGuiApplication::mouseButtons() & Qt::LeftButton);
    // Coming back to the window or from a context menu is no new arrival.
    const bool returned = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    if (!clickedInto && !returned)
        selectAll();
}

int TToolTipDelay::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                             QStyleHintReturn *returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay)
        return 500;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

TButton::TButton(QWidget *parent) : QPushButton(parent)
{
    auto *toolTipDelay = new TToolTipDelay;
    toolTipDelay->setParent(this);
    setStyle(toolTipDelay);
    connect(this, &QAbstractButton::clicked, this, [this] { emit OnClick(this); });
}

bool TButton::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        // Qt would take the focus and click 100 ms later.
        click();
        return true;
    }
    const bool handled = QPushButton::event(event);
    if (event->type() == QEvent::ToolTip && QToolTip::isVisible())
        qApp->installEventFilter(this);
    return handled;
}

bool TButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || !QToolTip::isVisible()) {
        qApp->removeEventFilter(this);
        // Qt hides a tooltip on a key press only on macOS, and then after a delay.
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows)
            if (window->inherits("QTipLabel"))
                window->hide();
    }
    return QPushButton::eventFilter(watched, event);
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers == Qt::NoModifier) {
            click();
            return;
        }
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextPrevChild(true);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusNextPrevChild(false);
        return;
    default:
        if (!(modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) && isMnemonic(event->text())) {
            click();
            return;
        }
    }
    QPushButton::keyPressEvent(event);
}

bool TButton::isMnemonic(const QString &typed) const
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(text());
    return typed.size() == 1 && !mnemonic.isEmpty() &&
           typed.front().toUpper().unicode() == static_cast<char16_t>(mnemonic[0].key());
}

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    // Text starts right inside the sunken border, as in a memo drawn in a bitmap
    // font: the box holds five whole lines, and the amount request fits on one.
    document()->setDocumentMargin(1);
}

QPalette::ColorRole TMemo::Color() const
{
    return viewport()->backgroundRole();
}

void TMemo::setColor(QPalette::ColorRole role)
{
    viewport()->setBackgroundRole(role);
}

void TMemo::ClearLines()
{
    clear();
    lineCount_ = 0;
}

void TMemo::AddLine(const QString &line)
{
    // Qt's own append fills the first line of an empty box instead of adding one,
    // which would lose a leading empty line.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (lineCount_ > 0 || !document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(line);
    ++lineCount_;
}

QStringList TMemo::Lines() const
{
    QStringList lines;
    if (lineCount_ == 0 && document()->isEmpty())
        return lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

TImage::TImage(QWidget *parent) : QWidget(parent) {}

void TImage::setPicture(const QString &fileName)
{
    picture_ = fileName;
    image_ = QImage();
    imageDepth_ = -1;
    update();
}

int TImage::ImageIndexForDepth(int bitsPerPixel)
{
    return bitsPerPixel > 8 ? 1 : 0;
}

QImage TImage::ShownImage() const
{
    const int depth = screen() ? screen()->depth() : 32;
    if (depth != imageDepth_) {
        QImageReader reader(picture_);
        reader.jumpToImage(ImageIndexForDepth(depth));
        image_ = reader.read();
        imageDepth_ = depth;
    }
    return image_;
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, ShownImage());
}

TAutoScrollArea::TAutoScrollArea(QWidget *parent) : QScrollArea(parent) {}

bool TAutoScrollArea::event(QEvent *event)
{
    const bool handled = QScrollArea::event(event);
    if (event->type() == QEvent::LayoutRequest)
        setSteps();
    return handled;
}

void TAutoScrollArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    setSteps();
}

void TAutoScrollArea::setSteps()
{
    horizontalScrollBar()->setSingleStep(8);
    verticalScrollBar()->setSingleStep(8);
    horizontalScrollBar()->setPageStep(viewport()->width() * 9 / 10);
    verticalScrollBar()->setPageStep(viewport()->height() * 9 / 10);
}
