#include "ui/shell/desktop_title_bar.h"

#include "platform/window_manager_client.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace quillmere {

namespace {

QToolButton* windowButton(const QString& objectName, const QString& tooltip, const QColor& color, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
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
    setAttribute(Qt::WA_OpaquePaintEvent);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* buttons = new QWidget(this);
    buttons->setFixedWidth(kButtonGap);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(12, 0, 0, 0);
    buttonRow->setSpacing(8);
    auto* close = windowButton(QStringLiteral("closeButton"), tr("Close"), QColor(0xFF5F57), buttons);
    auto* minimize = windowButton(QStringLiteral("minimizeButton"), tr("Minimize"), QColor(0xFEBC2E), buttons);
    auto* maximize = windowButton(QStringLiteral("maximizeButton"), tr("Maximize"), QColor(0x28C840), buttons);
    buttonRow->addWidget(close);
    buttonRow->addWidget(minimize);
    buttonRow->addWidget(maximize);
    buttonRow->addStretch();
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
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = m_title->font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 0.9);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, font.pixelSize() * 9 / 10));
    font.setWeight(QFont::DemiBold);
    m_title->setFont(font);

    layout->addWidget(buttons);
    layout->addWidget(m_title, 1);
    // Balance the buttons so the title sits in the middle of the window.
    layout->addSpacing(kButtonGap);

    setColors(palette().color(QPalette::Window), palette().color(QPalette::PlaceholderText));
}

void DesktopTitleBar::setTitle(const QString& title)
{
    m_title->setText(title);
}

void DesktopTitleBar::setColors(const QColor& background, const QColor& title)
{
    m_background = background;
    QPalette pal = m_title->palette();
    pal.setColor(QPalette::WindowText, title);
    m_title->setPalette(pal);
    update();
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
    if (m_pressed && (event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        m_pressed = false;
        m_window.startDragging();
    }
    QWidget::mouseMoveEvent(event);
}

void DesktopTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_pressed = false;
    if (event->button() == Qt::LeftButton)
        toggleMaximized();
    QWidget::mouseDoubleClickEvent(event);
}

void DesktopTitleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
}

} // namespace quillmere
