#include "ui/widgets/toolbar_search_field.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/plain_text.h"

#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace quillmere {

ToolbarSearchField::ToolbarSearchField(const QString& hint,
    std::function<void(const QString&)> onChanged, Options options, QWidget* parent)
    : QLineEdit(parent)
    , m_onChanged(std::move(onChanged))
    , m_options(std::move(options))
{
    setPlaceholderText(hint);
    setFixedHeight(34);
    if (m_options.width > 0)
        setFixedWidth(m_options.width);
    setFrame(false);
    setTextMargins(32, 0, 28, 0);
    QFont f = font();
    f.setPointSizeF(13.5 * 72.0 / logicalDpiY());
    setFont(f);

    m_clear = new QToolButton(this);
    m_clear->setText(QStringLiteral("×"));
    m_clear->setToolTip(plainToolTip(tr("Delete")));
    m_clear->setAutoRaise(true);
    m_clear->setCursor(Qt::ArrowCursor);
    m_clear->setFixedSize(28, 28);
    m_clear->setVisible(false);
    connect(m_clear, &QToolButton::clicked, this, [this] {
        clear(); // textChanged reports the empty text
    });
    // textChanged also fires for text the caller sets, so the clear button always follows.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_clear->setVisible(!text.isEmpty());
        update();
    });
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { m_onChanged(text); });
    connect(m_clear, &QToolButton::clicked, this, [this] { m_onChanged(QString()); });
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (m_options.onSubmit)
            m_options.onSubmit(text());
    });
}

void ToolbarSearchField::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    if (m_options.autofocus && !m_autofocusDone) {
        m_autofocusDone = true;
        setFocus(Qt::OtherFocusReason);
    }
}

void ToolbarSearchField::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    m_clear->move(width() - m_clear->width() - 3, (height() - m_clear->height()) / 2);
}

void ToolbarSearchField::paintEvent(QPaintEvent* event)
{
    const AppColors colors = appColors(this);
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool focused = hasFocus();
        p.setPen(QPen(focused ? colors.accent : ChromeTones::of(colors).hairline, focused ? 1.5 : 1));
        p.setBrush(withOpacity(colors.ink, 0.045));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 8, 8);
        QFont f = font();
        f.setPixelSize(17);
        p.setFont(f);
        p.setPen(colors.inkMuted);
        p.drawText(QRect(0, 0, 32, height()), Qt::AlignCenter, QStringLiteral("⌕"));
    }
    QPalette pal = palette();
    pal.setColor(QPalette::Text, colors.ink);
    pal.setColor(QPalette::PlaceholderText, colors.inkMuted);
    pal.setColor(QPalette::Base, Qt::transparent);
    if (pal != palette())
        setPalette(pal);
    QLineEdit::paintEvent(event);
}

} // namespace quillmere
