/*
 * Draws the cover as one button made of stacked children: a picture view, a placeholder and a
 * pencil badge, over a frame painted by the box itself. setCoverPath decides which children show;
 * the picture view then reports its loading state, which triggers a repaint and feeds showsPicture
 * and showsPlaceholder. Colours are applied in tint, at construction and again on a theme change,
 * while place sets the geometry at construction and on each resize.
 */
#include "ui/screens/cookbooks/cookbook_cover_box.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/network_image_view.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kBorder = 2;
constexpr double kCoverBoxRadius = 16;
constexpr int kCoverBadge = 36;

// The muted outline colour of the placeholder.
QColor outlineOf(const QWidget* widget)
{
    // Without a theme, or with one whose outline colour is not valid, the app's muted ink is used
    // instead.
    const std::optional<ThemeData> theme = themeOf(widget);
    return theme && theme->colorScheme.outline.isValid() ? theme->colorScheme.outline : appColors(widget).inkMuted;
}

} // namespace

CookbookCoverBox::CookbookCoverBox(NetworkImageCache& images, CookbookCoverFiles files, std::function<void()> action,
    QWidget* parent)
    : PaintedButton(std::move(action), parent), m_files(std::move(files))
{
    setObjectName(QStringLiteral("cookbookCoverBox"));
    setFixedSize(kSide, kSide);
    setCursor(Qt::PointingHandCursor);
    const auto l10n = contextCatalogue(parent);
    setAccessibleName(l10n->tapToAddCoverImage());
    NetworkImageView::Options options;
    options.decodeHeight = kSide;
    // The picture sits inside the border, so its corner radius is smaller by the border's width:
    // 16 - 2 = 14. That keeps its curve parallel to the frame's.
    options.cornerRadius = kCoverBoxRadius - kBorder;
    m_picture = new NetworkImageView(images, options, this);
    // The picture view gets a placeholder of its own, apart from m_placeholder, so a failed load
    // looks the same as having no cover.
    m_picture->setFallback(makePlaceholder());
    m_picture->hide();
    m_placeholder = makePlaceholder();
    m_badge = new QLabel(this);
    m_badge->setObjectName(QStringLiteral("cookbookCoverBadge"));
    m_badge->setFixedSize(kCoverBadge, kCoverBadge);
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_badge->hide();
    connect(m_picture, &NetworkImageView::stateChanged, this, [this] { update(); });
    // Both placeholders and the badge must exist by now: tint finds the labels among the children
    // and writes to m_badge directly.
    tint();
    place();
}

// Called twice by the constructor, so two widgets carry the same object names. Mouse events pass
// through to the box, which keeps the whole area one button.
QWidget* CookbookCoverBox::makePlaceholder()
{
    const auto l10n = contextCatalogue(parentWidget() ? parentWidget() : this);
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("cookbookCoverPlaceholder"));
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* column = new QVBoxLayout(box);
    column->setSpacing(8);
    column->addStretch(1);
    auto* icon = new QLabel(box);
    icon->setObjectName(QStringLiteral("cookbookCoverPlaceholderIcon"));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* text = new QLabel(l10n->addCover(), box);
    text->setObjectName(QStringLiteral("cookbookCoverPlaceholderText"));
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch(1);
    return box;
}

void CookbookCoverBox::setCoverPath(const QString& path)
{
    m_path = path;
    // A path that may not be opened never reaches the picture view. The placeholder is shown for
    // it, but the badge still appears because the cookbook does name a cover.
    const bool opened = !path.isEmpty() && m_files.mayOpen(path);
    if (opened)
        m_picture->setSource(path);
    m_picture->setVisible(opened);
    m_placeholder->setVisible(!opened);
    m_badge->setVisible(!path.isEmpty());
    m_badge->raise();
    update();
}

bool CookbookCoverBox::showsPicture() const
{
    // isVisibleTo asks whether the child would show if this box did, so the answer holds while the
    // page or its form is hidden.
    return m_picture->isVisibleTo(this) && m_picture->state() == NetworkImageView::State::Loaded;
}

bool CookbookCoverBox::showsPlaceholder() const
{
    // Two cases count: our own placeholder is up, or the picture view has failed and stands on its
    // fallback.
    return m_placeholder->isVisibleTo(this)
        || (m_picture->isVisibleTo(this) && m_picture->state() == NetworkImageView::State::Failed);
}

bool CookbookCoverBox::showsBadge() const
{
    return m_badge->isVisibleTo(this);
}

void CookbookCoverBox::themeChanged()
{
    tint();
}

void CookbookCoverBox::tint()
{
    const QColor muted = outlineOf(this);
    const std::optional<ThemeData> theme = themeOf(this);
    const QColor primary = theme ? theme->colorScheme.primary : appColors(this).accent;
    const QColor onPrimary = theme ? theme->colorScheme.onPrimary : appColors(this).onAccent;
    // Searched by name because there are two placeholders, one of them handed to the picture view;
    // a single pointer would leave the other untinted.
    for (QLabel* icon : findChildren<QLabel*>(QStringLiteral("cookbookCoverPlaceholderIcon")))
        icon->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/add_photo_alternate.svg"), 48, muted, devicePixelRatioF()));
    for (QLabel* text : findChildren<QLabel*>(QStringLiteral("cookbookCoverPlaceholderText")))
        text->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(muted.name(QColor::HexArgb)));
    m_badge->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/edit.svg"), 20, onPrimary, devicePixelRatioF()));
    m_badge->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;").arg(primary.name(QColor::HexArgb)).arg(kCoverBadge / 2));
}

void CookbookCoverBox::place()
{
    const QRect inner = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
    m_picture->setGeometry(inner);
    m_placeholder->setGeometry(inner);
    // The badge keeps 8 pixels from the right and bottom edges: 200 - 36 - 8 puts its corner at
    // 156, 156.
    m_badge->move(width() - kCoverBadge - 8, height() - kCoverBadge - 8);
}

void CookbookCoverBox::resizeEvent(QResizeEvent* event)
{
    PaintedButton::resizeEvent(event);
    place();
}

void CookbookCoverBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor border = outlineOf(this);
    border.setAlphaF(0.3);
    // A pen is centred on its path, so the frame moves in by half the border, 1 pixel. The 2 pixel
    // stroke then fits within the widget and is not clipped.
    const QRectF frame = QRectF(rect()).adjusted(kBorder / 2.0, kBorder / 2.0, -kBorder / 2.0, -kBorder / 2.0);
    painter.setPen(QPen(border, kBorder));
    painter.setBrush(isHovered() && isEnabled() ? appColors(this).surfaceHigh : Qt::transparent);
    painter.drawRoundedRect(frame, kCoverBoxRadius, kCoverBoxRadius);
    // The focus ring follows the same path at the same width, so it covers the faint border and
    // nothing moves when focus changes.
    if (hasFocus()) {
        painter.setPen(QPen(appColors(this).accent, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame, kCoverBoxRadius, kCoverBoxRadius);
    }
}

} // namespace quillmere

#include "moc_cookbook_cover_box.cpp"
