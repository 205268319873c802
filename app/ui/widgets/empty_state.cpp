/*
 * Builds a scrollable, centred column of icon, title, message and an optional button, and dresses
 * it from the theme in force around the widget. The constructor creates the labels and ends with
 * applyTheme(), which sets every font and colour; event() runs it again when the theme or the
 * parent changes. The button calls the stored action.
 */
#include "ui/widgets/empty_state.h"

#include "theme/bundled_assets.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "theme/widget_theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kPadding = 32;
constexpr int kIconSize = 56;

} // namespace

EmptyState::EmptyState(const QString& iconAsset, const QString& title, const QString& message,
    const QString& actionLabel, std::function<void()> action, QWidget* parent)
    : QScrollArea(parent)
    , m_iconAsset(iconAsset)
    , m_action(std::move(action))
{
    setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, which lets the wrapped labels use it all, and its
    // height grows past the viewport when the texts need more.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);

    // Content starts without a parent and the labels with none either: the layout makes them
    // children of content, and setWidget() below hands content to the scroll area.
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    outer->setSpacing(0);
    // This stretch and the equal one at the end share the spare height, which keeps the block in
    // the middle.
    outer->addStretch(1);

    m_icon = new QLabel;
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->setFixedHeight(kIconSize);
    outer->addWidget(m_icon);
    outer->addSpacing(16);

    m_title = new QLabel(title);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    outer->addWidget(m_title);
    outer->addSpacing(6);

    m_message = new QLabel(message);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    outer->addWidget(m_message);

    // Without both a label and something to run, a button would be a dead end.
    if (!actionLabel.isEmpty() && m_action) {
        outer->addSpacing(20);
        m_button = new QPushButton(actionLabel);
        m_button->setCursor(Qt::PointingHandCursor);
        connect(m_button, &QPushButton::clicked, this, [this] { m_action(); });
        outer->addWidget(m_button, 0, Qt::AlignHCenter);
    }
    outer->addStretch(1);
    setWidget(content);
    // This must come after the labels are made, as applyTheme() uses all three without a null
    // check; the button alone may be missing.
    applyTheme();
}

bool EmptyState::event(QEvent* event)
{
    // Theme and colours are looked up from this widget, so a new parent can bring different ones
    // even though no theme change was sent.
    if (event->type() == ThemeApplier::themeChangeEventType() || event->type() == QEvent::ParentChange)
        applyTheme();
    return QScrollArea::event(event);
}

void EmptyState::applyTheme()
{
    const AppColors colors = appColors(this);
    const std::optional<ThemeData> theme = themeOf(this);
    // Without a theme the default styles and a scale of 1.0 apply, and the size checks below fill
    // in what those styles leave at zero.
    const TextStyles styles = theme ? theme->textStyles : TextStyles{};
    const double scale = theme ? theme->textScale : 1.0;
    const qreal ratio = devicePixelRatioF();

    // The icon is drawn again rather than recoloured, as its pixmap has the tint and the pixel
    // ratio of the screen baked in.
    m_icon->setPixmap(BundledAssets::tintedIcon(m_iconAsset, kIconSize, colors.inkMuted, ratio));

    // The style is a copy, so the weight of 600 set here does not reach the theme's own
    // titleMedium.
    TextStyle titleStyle = styles.titleMedium;
    titleStyle.weight = 600;
    if (titleStyle.size <= 0)
        titleStyle.size = 16;
    m_title->setFont(WidgetTheme::font(titleStyle, scale));
    m_title->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(WidgetTheme::css(colors.ink)));

    TextStyle bodyStyle = styles.bodyMedium;
    if (bodyStyle.size <= 0)
        bodyStyle.size = 14;
    m_message->setFont(WidgetTheme::font(bodyStyle, scale));
    m_message->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(WidgetTheme::css(colors.inkSecondary)));

    if (m_button) {
        // An action that is not offered yet reads as such: the fill faded, the label muted.
        QColor fadedFill = colors.accent;
        // The same accent at 30 percent opacity serves the disabled state, so the style sheet
        // switches by itself when the button is enabled or disabled.
        fadedFill.setAlphaF(0.3);
        m_button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; }"
                                               "QPushButton:disabled { background: %3; color: %4; }")
                                    .arg(WidgetTheme::css(colors.accent), WidgetTheme::css(colors.onAccent),
                                        WidgetTheme::css(fadedFill), WidgetTheme::css(colors.inkMuted)));
    }
}

} // namespace quillmere

#include "moc_empty_state.cpp"
