/*
 * Covers its parent with a veil, a spinner and a message, and holds back mouse presses and keys
 * while it is up. It starts hidden; present() fills in the content, fits the layer to the parent,
 * raises it and takes the focus, and can be called again to change what is shown. Key presses go
 * through event() first, so that Tab is caught before Qt uses it to move the focus.
 */
#include "ui/screens/import/import_busy_overlay.h"

#include "theme/app_colors.h"
#include "theme/theme_context.h"
#include "ui/widgets/platform_brand/platform_logo.h"
#include "ui/widgets/progress_ring.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

ImportBusyOverlay::ImportBusyOverlay(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("importBusyOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    // This stretch and the equal one at the end keep the content vertically centred.
    column->addStretch(1);
    m_logoSlot = new QWidget(this);
    auto* logoRow = new QHBoxLayout(m_logoSlot);
    logoRow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_logoSlot, 0, Qt::AlignHCenter);
    m_spinner = new ProgressRing(34, [](const AppColors& c) { return c.accent; }, this);
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_message = new QLabel(this);
    // Plain text keeps any markup in a message from being interpreted.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    QFont font = m_message->font();
    font.setPixelSize(15);
    font.setWeight(QFont::DemiBold);
    m_message->setFont(font);
    column->addWidget(m_message);
    column->addStretch(1);
    hide();
}

void ImportBusyOverlay::present(const std::optional<RecipePlatform>& platform, const QString& message)
{
    const std::optional<RecipePlatform> shown =
        platform && *platform != RecipePlatform::website ? platform : std::nullopt;
    // The logo is rebuilt only when the platform differs: the same one twice keeps the widget,
    // while website or no platform removes it.
    if (m_logo && (!shown || m_logo->platform() != *shown)) {
        delete m_logo;
        m_logo = nullptr;
    }
    if (shown && !m_logo) {
        m_logo = new PlatformLogo(*shown, 56, m_logoSlot);
        m_logoSlot->layout()->addWidget(m_logo);
    }
    // Hiding the empty slot also removes its spacing from the column.
    m_logoSlot->setVisible(m_logo != nullptr);
    m_message->setText(message);
    m_message->setStyleSheet(QStringLiteral("color: %1;").arg(appColors(this).ink.name(QColor::HexArgb)));
    // The size is taken from the parent at each call, since no layout manages this layer.
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    show();
    raise();
    // Keys reach this widget only while it has the focus, so the blocking in keyPressEvent depends
    // on this call.
    setFocus();
}

QString ImportBusyOverlay::message() const
{
    return m_message->text();
}

void ImportBusyOverlay::paintEvent(QPaintEvent*)
{
    QColor veil = appColors(this).surface;
    veil.setAlphaF(0.96);
    QPainter(this).fillRect(rect(), veil);
}

void ImportBusyOverlay::mousePressEvent(QMouseEvent* event)
{
    // An ignored press would travel on to the parent widget.
    event->accept();
}

void ImportBusyOverlay::keyPressEvent(QKeyEvent* event)
{
    // Escape still dismisses the sheet; nothing else reaches the controls under the veil.
    if (event->key() == Qt::Key_Escape)
        event->ignore();
    else
        event->accept();
}

bool ImportBusyOverlay::event(QEvent* event)
{
    // Tab would otherwise move the focus to a control under the veil.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        keyPressEvent(key);
        // Returning false for the ignored Escape lets Qt offer it to the parent.
        return key->isAccepted();
    }
    return QWidget::event(event);
}

} // namespace quillmere

#include "moc_import_busy_overlay.cpp"
