/*
 * Builds one publication card as a fixed tree of widgets in the constructor: cover with badge,
 * title row, stats strip, buttons and, for some states, a notice. The text helpers turn the stored
 * publication into the strings its labels show. Styling is split in three: the sheet from
 * styleSheet matches the object names and "state" properties set here, paintEvent draws the card's
 * own frame, and applyTheme makes the button icons again when the theme changes. Clicks leave as
 * signals without arguments, so a receiver takes the record from publication().
 */
#include "ui/screens/community/my_publications/publication_card.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "ui/widgets/community/community_media.h"
#include "utils/relative_time.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace publication_card_parts {

// The object name is what the "#..." selectors in styleSheet match, so a renamed label loses its
// colour. Plain text is forced because QLabel would otherwise guess the format and could render
// markup in a server-supplied title.
QLabel* textLabel(const QString& text, int pixelSize, QFont::Weight weight, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    return label;
}

// A live publication is green in either theme.
QColor liveColour(const AppColors& colors)
{
    // The canvas decides which green is readable: a white canvas has lightness 1.0 and gets the
    // dark green (46,125,50), a canvas at 0.5 or below gets the pale one.
    return colors.canvas.lightnessF() > 0.5 ? QColor(0x2E, 0x7D, 0x32) : QColor(0x81, 0xC7, 0x84);
}

// Writes a translucent colour in style sheet form, since name() as used in styleSheet drops the
// alpha. The dark green at 0.14 becomes "rgba(46,125,50,0.14)".
QString rgba(QColor colour, double alpha)
{
    colour.setAlphaF(alpha);
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(alpha);
}

// One cell of the stats strip: a value over a label; no label when it is empty.
QWidget* statCell(QLabel* value, const QString& label, QWidget* parent)
{
    auto* cell = new QWidget(parent);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(4, 8, 4, 8);
    column->setSpacing(0);
    value->setAlignment(Qt::AlignCenter);
    // Adding the value to this layout moves it from the parent it was made with to the cell, so
    // the cell owns it from here on.
    column->addWidget(value);
    if (!label.isEmpty()) {
        QLabel* caption = textLabel(label, 11, QFont::Normal, QStringLiteral("statCaption"), cell);
        caption->setAlignment(Qt::AlignCenter);
        column->addWidget(caption);
    }
    return cell;
}

// Only the width is fixed, so the row stretches the line to the height of the cells. Its colour
// comes from the "#statDivider" rule.
QFrame* statDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("statDivider"));
    line->setFixedWidth(1);
    return line;
}

} // namespace publication_card_parts

using namespace publication_card_parts;

// The publication is copied and has no setter, so a changed record needs a new card. The picture
// cache and base URL are handed on to the cover and not kept by the card.
PublicationCard::PublicationCard(const MyPublication& publication, NetworkImageCache& pictures, const QString& apiBaseUrl,
    const QDateTime& now, QWidget* parent)
    : QWidget(parent), m_publication(publication)
{
    setObjectName(QStringLiteral("publicationCard"));
    // The frame and background come from paintEvent, so the style sheet is not asked to paint any
    // for the card itself.
    setAttribute(Qt::WA_StyledBackground, false);
    const auto l10n = contextCatalogue(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 14);
    column->setSpacing(0);

    CommunityMedia::Look look;
    look.aspectRatio = 16.0 / 9.0;
    look.radius = 0;
    look.cacheWidth = 900;
    auto* cover = new CommunityMedia(pictures, apiBaseUrl, publication.id, publication.imagePath, look, this);
    auto* overlay = new QWidget(cover);
    // Lets the mouse through to the cover, which the overlay would otherwise block.
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* overlayLayout = new QHBoxLayout(overlay);
    overlayLayout->setContentsMargins(10, 10, 10, 10);
    auto* badge = new QWidget(overlay);
    badge->setObjectName(QStringLiteral("kindBadge"));
    // A plain QWidget paints no style sheet background without this attribute; the state chip and
    // its dot need it for the same reason.
    badge->setAttribute(Qt::WA_StyledBackground);
    auto* badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(8, 4, 10, 4);
    badgeRow->setSpacing(5);
    auto* badgeIcon = new QLabel(badge);
    const QString icon = publication.isSingleRecipe() ? QStringLiteral(":/icons/restaurant_menu.svg") : QStringLiteral(":/icons/menu_book.svg");
    // White in both themes, because the badge behind it is always translucent black. That is why
    // applyTheme leaves this icon alone.
    badgeIcon->setPixmap(AppIcons::icon(icon, Qt::white, 14).pixmap(14, 14));
    m_kind = textLabel(kindText(), 12, QFont::DemiBold, QStringLiteral("kindLabel"), badge);
    badgeRow->addWidget(badgeIcon);
    badgeRow->addWidget(m_kind);
    overlayLayout->addWidget(badge, 0, Qt::AlignLeft | Qt::AlignTop);
    overlayLayout->addStretch(1);
    cover->addOverlay(overlay);
    column->addWidget(cover);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 14, 16, 0);
    body->setSpacing(10);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    QLabel* title = textLabel(publication.title, 17, QFont::DemiBold, QStringLiteral("publicationTitle"), this);
    title->setWordWrap(true);
    // Caps the title at two lines, with 2 px to spare: a line spacing of 22 px gives 46 px. Longer
    // titles are cut off there and cannot stretch the card.
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
    titleRow->addWidget(title, 1);
    auto* chip = new QWidget(this);
    chip->setObjectName(QStringLiteral("stateChip"));
    chip->setAttribute(Qt::WA_StyledBackground);
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(8, 3, 10, 3);
    chipRow->setSpacing(6);
    // Any status other than "published" and "removed" falls to pending, including one this code
    // does not know. stateText makes the same choice, so chip colour and wording must be changed
    // together.
    const QString state = publication.status == u"published" ? QStringLiteral("live")
        : publication.status == u"removed"                    ? QStringLiteral("removed")
                                                              : QStringLiteral("pending");
    // Chip, dot and label each carry the state because each has its own selector in styleSheet. It
    // is set while the card is being built; Qt does not restyle a widget by itself when a property
    // changes later.
    chip->setProperty("state", state);
    auto* dot = new QWidget(chip);
    dot->setProperty("state", state);
    dot->setObjectName(QStringLiteral("stateDot"));
    dot->setAttribute(Qt::WA_StyledBackground);
    dot->setFixedSize(6, 6);
    m_state = textLabel(stateText(), 11, QFont::Bold, QStringLiteral("stateLabel"), chip);
    m_state->setProperty("state", state);
    chipRow->addWidget(dot);
    chipRow->addWidget(m_state);
    titleRow->addWidget(chip, 0, Qt::AlignTop);
    body->addLayout(titleRow);
    // The age is worked out once against the caller's "now", so the label stays as it is until the
    // card is made again.
    m_updated = textLabel(l10n->publicationUpdatedAgo(formatRelativeTime(publication.createdAt, now)), 12, QFont::Normal,
        QStringLiteral("updatedLabel"), this);
    body->addWidget(m_updated);

    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("statsStrip"));
    auto* cells = new QHBoxLayout(strip);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(0);
    // The three cells share stretch 1 and the dividers have none, so the cells divide the width
    // left over by the two 1 px lines.
    cells->addWidget(statCell(textLabel(QString::number(publication.recipeCount), 17, QFont::DemiBold, QStringLiteral("statValue"), strip),
        l10n->publicationStatRecipes(), strip), 1);
    cells->addWidget(statDivider(strip));
    cells->addWidget(statCell(textLabel(QString::number(publication.downloadCount), 17, QFont::DemiBold, QStringLiteral("statValue"), strip),
        l10n->publicationStatSaves(), strip), 1);
    cells->addWidget(statDivider(strip));
    // Without ratings the cell holds a sentence and not a number, so it takes the smaller caption
    // look and passes an empty label, for which statCell adds no caption.
    const bool rated = publication.ratingCount >= 1;
    m_rating = textLabel(ratingText(), rated ? 17 : 13, rated ? QFont::DemiBold : QFont::Normal,
        rated ? QStringLiteral("statValue") : QStringLiteral("statCaption"), strip);
    cells->addWidget(statCell(m_rating, rated ? l10n->publicationStatRating() : QString(), strip), 1);
    body->addWidget(strip);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    m_edit = new QPushButton(l10n->actionEdit(), this);
    m_edit->setObjectName(QStringLiteral("publicationEdit"));
    m_edit->setProperty("variant", QStringLiteral("outlined"));
    m_pushUpdate = new QPushButton(l10n->publicationPushUpdate(), this);
    m_pushUpdate->setObjectName(QStringLiteral("publicationPushUpdate"));
    for (QPushButton* button : {m_edit, m_pushUpdate}) {
        button->setFixedHeight(kButtonHeight);
        buttons->addWidget(button, 1);
    }
    body->addLayout(buttons);
    m_unpublish = new QPushButton(l10n->communityUnpublish(), this);
    m_unpublish->setObjectName(QStringLiteral("publicationUnpublish"));
    m_unpublish->setProperty("variant", QStringLiteral("outlined"));
    m_unpublish->setFixedHeight(kButtonHeight);
    body->addWidget(m_unpublish);
    connect(m_edit, &QPushButton::clicked, this, &PublicationCard::editClicked);
    connect(m_pushUpdate, &QPushButton::clicked, this, &PublicationCard::pushUpdateClicked);
    connect(m_unpublish, &QPushButton::clicked, this, &PublicationCard::unpublishClicked);

    // The label exists only when there is something to say; for a published card m_notice stays
    // null, so check it before use.
    if (!noticeText().isEmpty()) {
        m_notice = textLabel(noticeText(), 12, QFont::Normal, QStringLiteral("moderationNotice"), this);
        m_notice->setWordWrap(true);
        m_notice->setContentsMargins(12, 10, 12, 10);
        body->addWidget(m_notice);
    }
    column->addLayout(body);
    // Has to follow the creation of the three buttons, which applyTheme uses without a null check.
    applyTheme();
}

QString PublicationCard::kindText() const
{
    const auto l10n = contextCatalogue(this);
    return m_publication.isSingleRecipe() ? l10n->communityKindRecipe() : l10n->communityKindCookbook();
}

QString PublicationCard::stateText() const
{
    const auto l10n = contextCatalogue(this);
    if (m_publication.status == u"published")
        return l10n->publicationStateLive();
    // The removed text is upper-cased here, while the live and pending texts are shown just as the
    // catalogue gives them.
    if (m_publication.status == u"removed")
        return l10n->communityStatusRemoved().toUpper();
    return l10n->publicationStatePending();
}

QString PublicationCard::ratingText() const
{
    if (m_publication.ratingCount < 1)
        return contextCatalogue(this)->publicationNotRated();
    // Always one decimal, so an average of 4 reads "4.0".
    return QString::number(m_publication.averageRating, 'f', 1);
}

QString PublicationCard::updatedText() const
{
    // Read back from the label because the "now" it was computed with is not stored.
    return m_updated->text();
}

// Narrower than the chip: the review notice needs exactly "pending_review", so an unknown status
// shows the pending chip but no notice.
QString PublicationCard::noticeText() const
{
    const auto l10n = contextCatalogue(this);
    if (m_publication.status == u"pending_review")
        return l10n->communityUnderReview();
    if (m_publication.status == u"removed")
        return l10n->communityRemovedByModerator();
    return {};
}

void PublicationCard::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surface);
    // A 1 px pen is centred on its path, so the half pixel inset keeps the whole line inside the
    // widget: at a width of 300 the path runs from 0.5 to 299.5 and the line covers 0 to 300.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
}

bool PublicationCard::event(QEvent* event)
{
    // The icons are refreshed first, and the event still goes on to QWidget, which handles every
    // other type too.
    if (event->type() == ThemeApplier::themeChangeEventType())
        applyTheme();
    return QWidget::event(event);
}

// Icons are drawn in a given colour and do not follow the style sheet, so they are made anew from
// the current palette. Each colour matches its button: danger for Unpublish, as in its
// "#publicationUnpublish" rule.
void PublicationCard::applyTheme()
{
    const AppColors colors = appColors(this);
    m_edit->setIcon(AppIcons::icon(QStringLiteral(":/icons/edit.svg"), colors.ink, 18));
    m_pushUpdate->setIcon(AppIcons::icon(QStringLiteral(":/icons/upload_outlined.svg"), colors.onAccent, 18));
    m_unpublish->setIcon(AppIcons::icon(QStringLiteral(":/icons/remove.svg"), colors.danger, 18));
}

// Needs no card, so the list can apply it once and again for a new palette. The rules with a state
// selector are more specific than the plain ones and win for live and removed; pending has no rule
// of its own and keeps the plain look. The arguments fill %1 to %8 by position: ink, muted ink,
// border, high surface, live tint, danger tint, live, danger. A colour inserted in the middle
// shifts all the later numbers.
QString PublicationCard::styleSheet(const AppColors& colors)
{
    const QColor live = liveColour(colors);
    return QStringLiteral(
        "#kindBadge { background: rgba(0,0,0,0.62); border-radius: 8px; }"
        "#kindLabel { color: white; }"
        "#publicationTitle { color: %1; }"
        "#updatedLabel, #statCaption { color: %2; }"
        "#statValue { color: %1; }"
        "#statsStrip { border: 1px solid %3; border-radius: 10px; }"
        "#statDivider { background: %3; }"
        "#stateChip { background: %4; border-radius: 10px; }"
        "#stateChip[state=\"live\"] { background: %5; }"
        "#stateChip[state=\"removed\"] { background: %6; }"
        "#stateDot { background: %2; border-radius: 3px; }"
        "#stateDot[state=\"live\"] { background: %7; }"
        "#stateDot[state=\"removed\"] { background: %8; }"
        "#stateLabel { color: %2; }"
        "#stateLabel[state=\"live\"] { color: %7; }"
        "#stateLabel[state=\"removed\"] { color: %8; }"
        "#publicationUnpublish { color: %8; border-color: %8; }"
        "#moderationNotice { color: %8; background: %6; border-radius: 8px; }")
        .arg(colors.ink.name(), colors.inkMuted.name(), colors.border.name(), colors.surfaceHigh.name(), rgba(live, 0.14),
            rgba(colors.danger, 0.12), live.name(), colors.danger.name());
}

} // namespace quillmere

#include "moc_publication_card.cpp"
