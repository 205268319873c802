/*
 * Draws a custom window strip and turns mouse input on it into window operations. A left press is
 * remembered, and the first move past the platform's drag distance hands the drag over to the
 * window manager client. A double click and the maximise button share one toggle, which also goes
 * through that client, while close and minimise act on the top-level widget directly. The title
 * and button texts are refreshed together, and the title's colour is brought up to date during
 * painting.
 */
#include "ui/shell/desktop_title_bar.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/window_manager_client.h"
#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace quillmere {

namespace {

// The 7 px radius is half the fixed 14 px side, so the square button shows as a circle. NoFocus
// keeps clicks and Tab from taking the keyboard focus away from the content.
QToolButton* windowButton(const QString& objectName, const QColor& color, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setFixedSize(14, 14);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("QToolButton{border:none;border-radius:7px;background:%1;}"
                                         "QToolButton:hover{background:%2;}")
                              .arg(color.name(), color.darker(120).name()));
    return button;
}

} // namespace

DesktopTitleBar::DesktopTitleBar(const WindowManagerClient& windowManager, QWidget* parent)
    : QWidget(parent), m_window(windowManager)
{
    setObjectName(QStringLiteral("desktopTitleBar"));
    setFixedHeight(kHeight);
    // Qt no longer erases the background before painting, so paintEvent must fill the whole
    // rectangle or old pixels stay visible.
    setAttribute(Qt::WA_OpaquePaintEvent);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* buttons = new QWidget(this);
    buttons->setFixedWidth(kButtonGap);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(12, 0, 0, 0);
    // The row needs 12 + 3 × 14 + 2 × 8 = 70 px, which fits the 76 px gap; a larger button or
    // spacing has to be checked against that width.
    buttonRow->setSpacing(8);
    auto* close = windowButton(QStringLiteral("closeButton"), QColor(0xFF5F57), buttons);
    auto* minimize = windowButton(QStringLiteral("minimizeButton"), QColor(0xFEBC2E), buttons);
    auto* maximize = windowButton(QStringLiteral("maximizeButton"), QColor(0x28C840), buttons);
    // The order matters: retranslate pairs each position with the text at the same index.
    m_buttons = {close, minimize, maximize};
    buttonRow->addWidget(close);
    buttonRow->addWidget(minimize);
    buttonRow->addWidget(maximize);
    buttonRow->addStretch();
    // The top-level widget is looked up at click time, so the handler does not depend on which
    // window held the bar when it was built.
    connect(close, &QToolButton::clicked, this, [this] {
        if (QWidget* top = this->window())
            top->close();
    });
    connect(minimize, &QToolButton::clicked, this, [this] {
        if (QWidget* top = this->window())
            top->showMinimized();
    });
    connect(maximize, &QToolButton::clicked, this, &DesktopTitleBar::toggleMaximized);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("titleBarTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    // Presses over the title fall through to the bar; otherwise the label, which covers most of
    // the strip, could not be used to drag.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = scaledFont(m_title->font(), 0.9);
    font.setWeight(QFont::DemiBold);
    m_title->setFont(font);

    layout->addWidget(buttons);
    layout->addWidget(m_title, 1);
    // Balance the buttons so the title sits in the middle of the window.
    layout->addSpacing(kButtonGap);

    // Comes after the buttons are stored, because it dereferences every entry of m_buttons and
    // they start out null.
    retranslate();
}

void DesktopTitleBar::setTitle(const QString& title)
{
    m_title->setText(title);
    retranslate();
}

void DesktopTitleBar::retranslate()
{
    const auto l10n = contextCatalogue(this);
    const QString texts[] = {l10n->closeLabel(), l10n->titleBarMinimize(), l10n->titleBarMaximize()};
    for (int i = 0; i < 3; ++i) {
        m_buttons[i]->setToolTip(texts[i]);
        m_buttons[i]->setAccessibleName(texts[i]);
    }
}

void DesktopTitleBar::toggleMaximized()
{
    // Asked every time: the window may have been maximised some other way meanwhile.
    if (m_window.isMaximized())
        m_window.unmaximize();
    else
        m_window.maximize();
}

void DesktopTitleBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressPos = event->position().toPoint();
    }
    QWidget::mousePressEvent(event);
}

void DesktopTitleBar::mouseMoveEvent(QMouseEvent* event)
{
    // The distance is the sum of both axes: with a drag distance of 10, a move of 6 px right and 4
    // px down is enough. The flag is cleared before the hand-over, so one press starts at most one
    // drag.
    if (m_pressed && (event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        m_pressed = false;
        m_window.startDragging();
    }
    QWidget::mouseMoveEvent(event);
}

void DesktopTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first press of the double click set the flag; left set, a small move during the second
    // press would also start a drag.
    m_pressed = false;
    if (event->button() == Qt::LeftButton)
        toggleMaximized();
    QWidget::mouseDoubleClickEvent(event);
}

void DesktopTitleBar::paintEvent(QPaintEvent*)
{
    // The sidebar's chrome tone, so the strip and the sidebar read as one frame.
    QPainter painter(this);
    painter.fillRect(rect(), chromeColor(this));
    QPalette titlePalette = m_title->palette();
    const QColor ink = appColors(this).inkMuted;
    // Setting a palette schedules another paint, so it is done only when the ink differs; doing it
    // on every pass would keep the strip repainting without end.
    if (titlePalette.color(QPalette::WindowText) != ink) {
        titlePalette.setColor(QPalette::WindowText, ink);
        m_title->setPalette(titlePalette);
    }
}

} // namespace quillmere

#include "moc_desktop_title_bar.cpp"
