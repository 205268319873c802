/*
 * Shows a search result as a summary row that opens into a details section. The constructor builds
 * only the summary; the details are built by the first setExpanded(true) and afterwards just shown
 * or hidden. A click on the summary does not open the card itself but calls the toggle action, and
 * the state changes only through setExpanded(). One animated value, m_turn, runs between 0 folded
 * and 1 open and drives the chevron, the shadow and the border together.
 */
#include "ui/screens/craving/craving_result_card.h"

#include "data/category_data.h"
#include "data/course_data.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/emoji_font.h"
#include "theme/theme_context.h"
#include "ui/widgets/community/community_image.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/plain_text.h"
#include "utils/display_title.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace quillmere {

namespace {

constexpr int kCardThumb = 84;
constexpr int kCardHero = 180;
constexpr int kCardRadius = 16;
// Free margin around the painted box that leaves room for the shadow. The column margins add it to
// their padding and paintEvent() insets the box by it, so both have to keep using the same value.
constexpr int kCardShadow = 4;
// Pictures are decoded no larger than the card shows them.
constexpr int kThumbCache = 320;
constexpr int kLocalHeroCache = 240;
// Community and local heroes have separate decoding bounds; buildDetails() picks one by
// hasCommunityPicture().
constexpr int kCommunityHeroCache = 360;

QString cardIconPath(const char* name)
{
    return QStringLiteral(":/icons/") + QLatin1String(name) + QStringLiteral(".svg");
}

QLabel* cardIcon(const char* name, int size, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // The pixmap is made for the parent's pixel ratio, so the parent must not be null.
    label->setPixmap(AppIcons::pixmap(cardIconPath(name), size, color, parent->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

QLabel* cardText(const QString& text, int size, const QColor& color, QWidget* parent)
{
    QLabel* label = plainTextLabel(text, size, QFont::Normal, color, parent);
    // The ARGB form keeps the colour's alpha, which the plain name() would drop.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name(QColor::HexArgb)));
    return label;
}

// The course or category as its emoji and name in a small tinted pill.
QLabel* taxonomyChip(const QString& emoji, const QString& name, const AppColors& colors, QWidget* parent)
{
    QLabel* label = plainTextLabel(emoji + QStringLiteral(" ") + name, 12, QFont::Medium, colors.inkSecondary, parent);
    // The emoji and the name share one label, so its font has to serve both.
    label->setFont(withColorEmoji(label->font()));
    label->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px; padding: 2px 8px;")
                             .arg(colors.inkSecondary.name(QColor::HexArgb), colors.surfaceHigh.name(QColor::HexArgb)));
    return label;
}

// Builds an icon and title line. The new layout is handed back through row and has no owner until
// the caller adds it to a layout.
QLabel* cardHeading(const char* icon, const QString& text, const AppColors& colors, QWidget* parent, QHBoxLayout** row)
{
    *row = new QHBoxLayout;
    (*row)->setSpacing(6);
    (*row)->addWidget(cardIcon(icon, 18, colors.accent, parent));
    QLabel* label = plainTextLabel(text, 14, QFont::DemiBold, colors.ink, parent);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colors.ink.name(QColor::HexArgb)));
    (*row)->addWidget(label, 1);
    return label;
}

} // namespace

CravingResultCard::CravingResultCard(const CravingResult& result, Services services, Actions actions, QWidget* parent)
    : QFrame(parent), m_result(result), m_services(std::move(services)), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("cravingResultCard"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(result.title);
    auto* column = new QVBoxLayout(this);
    // 4 for the shadow plus 12 of padding, 16 on each side; mouseReleaseEvent() widens the click
    // area by the same 16.
    column->setContentsMargins(kCardShadow + 12, kCardShadow + 12, kCardShadow + 12, kCardShadow + 12);
    column->setSpacing(12);
    // Has to come before the animation can run, since its handler draws into the chevron label
    // that buildSummary() creates.
    m_summary = buildSummary();
    column->addWidget(m_summary);
    m_turning = new QVariantAnimation(this);
    m_turning->setDuration(kExpandMs);
    m_turning->setEasingCurve(standardEasing());
    connect(m_turning, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_turn = value.toDouble();
        // Turned about its centre on a canvas of its own size, so the label never clips it.
        const qreal ratio = devicePixelRatioF();
        // At a pixel ratio of 2 the canvas has 48 x 48 real pixels, while the drawing below still
        // works in 24 x 24 logical ones.
        QPixmap canvas(QSize(24, 24) * ratio);
        canvas.setDevicePixelRatio(ratio);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(12, 12);
        // Half a turn when open, so the downward chevron points up; at 0.5 it stands at 90
        // degrees.
        painter.rotate(180 * m_turn);
        painter.translate(-12, -12);
        painter.drawPixmap(0, 0, AppIcons::pixmap(cardIconPath("expand_more"), 24, appColors(this).inkMuted, ratio));
        painter.end();
        m_chevron->setPixmap(canvas);
        // The shadow and the border depend on m_turn too, so the whole card is repainted with the
        // chevron.
        update();
    });
}

bool CravingResultCard::hasCommunityPicture() const
{
    // True only for a result that is not local and has a non-empty cookbook id; picture() relies
    // on this check before it dereferences the id.
    return !m_result.isLocal && m_result.communityCookbookId && !m_result.communityCookbookId->isEmpty();
}

// Makes the picture widget for both the thumbnail and the hero. A width of 0 or less means that no
// width is given, which the hero uses to fill its row. A result that is not local but lacks a
// cookbook id takes the same path as a local recipe.
QWidget* CravingResultCard::picture(double width, double height, int cacheHeight, QWidget* parent)
{
    if (hasCommunityPicture()) {
        CommunityImage::Options options;
        options.width = width > 0 ? std::optional<double>(width) : std::nullopt;
        options.height = height;
        options.cacheHeight = cacheHeight;
        // One bound serves for both sides of a community picture.
        options.cacheWidth = cacheHeight;
        options.iconPlaceholder = true;
        return new CommunityImage(m_services.images.pictures, m_services.apiBaseUrl, *m_result.communityCookbookId,
            m_result.imagePath, options, parent);
    }
    RecipeImageSource source;
    source.imagePath = m_result.imagePath.value_or(QString());
    source.recipeId = m_result.id;
    source.title = m_result.title;
    source.courseId = m_result.courseId;
    source.categoryId = m_result.categoryId;
    source.cacheHeight = cacheHeight;
    return new RecipeImage(m_services.images, source, width > 0 ? std::optional<double>(width) : std::nullopt, height,
        parent);
}

QWidget* CravingResultCard::buildSummary()
{
    // Runs inside the constructor, so texts and colours are taken from the parent when there is
    // one.
    const auto l10n = contextCatalogue(parentWidget() ? parentWidget() : this);
    const AppColors colors = appColors(parentWidget() ? parentWidget() : this);
    auto* summary = new QWidget(this);
    summary->setObjectName(QStringLiteral("cravingCardSummary"));
    auto* row = new QHBoxLayout(summary);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);

    auto* thumb = new QWidget(summary);
    thumb->setFixedSize(kCardThumb, kCardThumb);
    m_thumbnail = picture(kCardThumb, kCardThumb, kThumbCache, thumb);
    m_thumbnail->setGeometry(0, 0, kCardThumb, kCardThumb);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, kCardThumb, kCardThumb), 12, 12);
    // The mask clips the container with everything in it, which rounds the picture's corners
    // whatever the picture widget paints.
    thumb->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
    // The globe marks results that are not local. It is created after the picture, so it is
    // stacked above it.
    if (!m_result.isLocal) {
        QLabel* globe = cardIcon("public", 14, colors.onAccent, thumb);
        globe->setObjectName(QStringLiteral("cravingCommunityBadge"));
        globe->setFixedSize(22, 22);
        globe->setAlignment(Qt::AlignCenter);
        globe->setStyleSheet(QStringLiteral("background: %1; border-radius: 11px;").arg(colors.accent.name()));
        // 84 - 26 = 58, and the badge is 22 wide, so it ends 4 pixels before the right edge,
        // matching the 4 from the top.
        globe->move(kCardThumb - 26, 4);
    }
    row->addWidget(thumb, 0, Qt::AlignTop);

    auto* lines = new QVBoxLayout;
    lines->setSpacing(6);
    const QString title = normalizeTitle(m_result.title).title;
    m_title = new ElidedLabel(title, {16, 600}, [](const AppColors& c) { return c.ink; }, 2, summary);
    m_title->setObjectName(QStringLiteral("cravingCardTitle"));
    // The label shows the normalized title in at most two lines, the tooltip the stored one.
    // Converting it from plain text escapes markup, so a title with angle brackets is shown
    // literally.
    m_title->setToolTip(Qt::convertFromPlainText(m_result.title));
    lines->addWidget(m_title);

    // A missing time counts as 0, so a preparation of 10 minutes without a cooking time shows 10.
    const qint64 minutes = m_result.prepTimeMinutes.value_or(0) + m_result.cookTimeMinutes.value_or(0);
    const bool servings = m_result.servings && !m_result.servings->isEmpty();
    // With neither time nor servings the line is left out and m_meta is not set here.
    if (minutes >= 1 || servings) {
        auto* meta = new QHBoxLayout;
        meta->setSpacing(4);
        QStringList parts;
        if (minutes >= 1) {
            meta->addWidget(cardIcon("schedule_outlined", 15, colors.inkMuted, summary));
            meta->addWidget(cardText(l10n->durationMinutes(int(minutes)), 13, colors.inkMuted, summary));
            parts << l10n->durationMinutes(int(minutes));
        }
        // The dot stands only between two parts, never before or after a single one.
        if (minutes >= 1 && servings)
            meta->addWidget(cardText(QStringLiteral(" · "), 13, colors.inkMuted, summary));
        if (servings) {
            meta->addWidget(cardIcon("people", 15, colors.inkMuted, summary));
            meta->addWidget(cardText(*m_result.servings, 13, colors.inkMuted, summary));
            parts << *m_result.servings;
        }
        meta->addStretch(1);
        lines->addLayout(meta);
        // What the line says, for tests and screen readers.
        m_meta = new QLabel(parts.join(QStringLiteral(" · ")), summary);
        m_meta->setObjectName(QStringLiteral("cravingCardMeta"));
        m_meta->hide();
    }
    // A result without a course id, or with one that has no entry, simply gets no chip; the
    // category is treated the same way.
    const std::optional<Course> course = m_result.courseId ? CourseData::getById(*m_result.courseId) : std::nullopt;
    const std::optional<CategoryData::Category> category
        = m_result.categoryId ? CategoryData::getById(*m_result.categoryId) : std::nullopt;
    if (course || category) {
        auto* chips = new QHBoxLayout;
        chips->setSpacing(6);
        if (course)
            chips->addWidget(taxonomyChip(course->emoji, course->name, colors, summary));
        if (category)
            chips->addWidget(taxonomyChip(category->emoji, category->name, colors, summary));
        chips->addStretch(1);
        lines->addLayout(chips);
    }
    // Takes up spare height, so the lines stay together at the top.
    lines->addStretch(1);
    row->addLayout(lines, 1);
    m_chevron = cardIcon("expand_more", 24, colors.inkMuted, summary);
    row->addWidget(m_chevron, 0, Qt::AlignVCenter);
    return summary;
}

// Builds the opened part from top to bottom: hero picture, description, ingredients, steps and the
// open button. Sections without data are left out, while the hero and the button are made in every
// case.
QWidget* CravingResultCard::buildDetails()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    auto* details = new QWidget(this);
    details->setObjectName(QStringLiteral("cravingCardDetails"));
    auto* column = new QVBoxLayout(details);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* hero = new QWidget(details);
    hero->setFixedHeight(kCardHero);
    hero->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The width of 0 leaves the horizontal size to the layout below, which stretches the picture
    // across the container.
    QWidget* heroPicture
        = picture(0, kCardHero, hasCommunityPicture() ? kCommunityHeroCache : kLocalHeroCache, hero);
    heroPicture->setObjectName(QStringLiteral("cravingCardHero"));
    auto* heroLayout = new QVBoxLayout(hero);
    heroLayout->setContentsMargins(0, 0, 0, 0);
    heroLayout->addWidget(heroPicture);
    column->addWidget(hero);

    QString text = m_result.description.value_or(QString()).trimmed();
    // A missing or blank description is replaced by the first step, if there is one.
    if (text.isEmpty() && !m_result.stepPreview.isEmpty())
        text = m_result.stepPreview.first();
    if (!text.isEmpty()) {
        auto* description = new ElidedLabel(text, {14, 400}, [](const AppColors& c) { return c.inkSecondary; }, 4, details);
        description->setObjectName(QStringLiteral("cravingCardDescription"));
        column->addWidget(description);
    }

    if (!m_result.ingredientPreview.isEmpty()) {
        QHBoxLayout* heading = nullptr;
        // The heading gives the full count, not the number of lines previewed.
        cardHeading("list", l10n->ingredientsTitle() + QStringLiteral(" (%1)").arg(m_result.ingredientCount), colors,
            details, &heading);
        column->addLayout(heading);
        for (const QString& line : m_result.ingredientPreview) {
            auto* item = new ElidedLabel(QStringLiteral("•  ") + line, {14, 400}, [](const AppColors& c) { return c.ink; },
                1, details);
            column->addWidget(item);
        }
        // With 12 ingredients and 5 previewed the label speaks of 7 more; when the preview covers
        // them all the difference is 0 and no label is made.
        const int more = m_result.ingredientCount - int(m_result.ingredientPreview.size());
        if (more > 0) {
            QLabel* label = plainTextLabel(l10n->communityMoreIngredients(more), 13, QFont::Medium, colors.accent, details);
            label->setObjectName(QStringLiteral("cravingMoreIngredients"));
            label->setStyleSheet(QStringLiteral("color: %1;").arg(colors.accent.name(QColor::HexArgb)));
            column->addWidget(label);
        }
    }

    if (!m_result.stepPreview.isEmpty()) {
        QHBoxLayout* heading = nullptr;
        cardHeading("format_list_numbered", l10n->instructionsTitle(), colors, details, &heading);
        column->addLayout(heading);
        for (int i = 0; i < m_result.stepPreview.size(); ++i) {
            auto* row = new QHBoxLayout;
            row->setSpacing(8);
            // The steps are numbered from 1, while the list index starts at 0.
            QLabel* number = plainTextLabel(QString::number(i + 1), 11, QFont::Bold, colors.onAccent, details);
            number->setFixedSize(20, 20);
            number->setAlignment(Qt::AlignCenter);
            number->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px;")
                                      .arg(colors.onAccent.name(QColor::HexArgb), colors.accent.name(QColor::HexArgb)));
            row->addWidget(number, 0, Qt::AlignTop);
            row->addWidget(new ElidedLabel(m_result.stepPreview.at(i), {14, 400},
                               [](const AppColors& c) { return c.ink; }, 3, details),
                1);
            column->addLayout(row);
        }
        const int more = m_result.stepCount - int(m_result.stepPreview.size());
        if (more > 0) {
            QLabel* label = plainTextLabel(l10n->cravingMoreSteps(more), 13, QFont::Medium, colors.accent, details);
            label->setObjectName(QStringLiteral("cravingMoreSteps"));
            label->setStyleSheet(QStringLiteral("color: %1;").arg(colors.accent.name(QColor::HexArgb)));
            column->addWidget(label);
        }
    }

    const bool local = m_result.isLocal;
    // Icon and wording depend on where the recipe comes from; whether the button can be used
    // depends only on canOpen.
    m_open = new QPushButton(AppIcons::icon(cardIconPath(local ? "restaurant_outlined" : "visibility_outlined"),
                                 m_actions.canOpen ? colors.onAccent : colors.inkMuted),
        local ? l10n->cravingCookThis() : l10n->cravingViewRecipe(), details);
    m_open->setObjectName(QStringLiteral("cravingOpenRecipe"));
    m_open->setFixedHeight(48);
    m_open->setCursor(Qt::PointingHandCursor);
    if (!m_actions.canOpen) {
        m_open->setEnabled(false);
        m_open->setAttribute(Qt::WA_AlwaysShowToolTips);
        m_open->setToolTip(l10n->shellNotAvailableYet());
    }
    connect(m_open, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function would throw, hence the check.
        if (m_actions.open)
            m_actions.open();
    });
    column->addWidget(m_open);
    return details;
}

// Switches between folded and open. Asking for the current state does nothing, so a repeated call
// does not restart the animations.
void CravingResultCard::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    // Built on first opening, so a card that stays folded creates no hero picture. Folding only
    // hides the widget, and opening it again reuses it.
    if (expanded && !m_details) {
        m_details = buildDetails();
        layout()->addWidget(m_details);
    }
    if (m_details) {
        m_details->setVisible(expanded);
        if (expanded) {
            // The details fade in; the effect goes once they are in, as it costs every paint.
            auto* fade = new QGraphicsOpacityEffect(m_details);
            fade->setOpacity(0);
            // Installing an effect deletes the one before it. The animation below is a child of
            // its effect and goes with it, so after a quick fold and reopen the older fade cannot
            // remove the new effect.
            m_details->setGraphicsEffect(fade);
            auto* reveal = new QPropertyAnimation(fade, "opacity", fade);
            reveal->setDuration(kRevealMs);
            reveal->setStartValue(0.0);
            reveal->setEndValue(1.0);
            // The details may be gone when the fade ends; the guarded pointer is null then.
            QPointer<QWidget> details = m_details;
            connect(reveal, &QPropertyAnimation::finished, this, [details] {
                if (details)
                    details->setGraphicsEffect(nullptr);
            });
            reveal->start(QAbstractAnimation::DeleteWhenStopped);
        }
    }
    m_turning->stop();
    // Continues from the current turn: folding at 0.6 runs from 0.6 to 0, so chevron, shadow and
    // border do not jump.
    m_turning->setStartValue(m_turn);
    m_turning->setEndValue(expanded ? 1.0 : 0.0);
    m_turning->start();
    // Asks the parent for room. CravingCardSlot receives this as a layout request, measures the
    // card anew and animates its own height.
    updateGeometry();
}

void CravingResultCard::mouseReleaseEvent(QMouseEvent* event)
{
    // The summary's area is widened by the card's margins, so a click on the padding around it
    // counts too. The second test drops a release outside the card after the pointer was dragged
    // away.
    if (event->button() == Qt::LeftButton && m_summary->geometry().adjusted(-16, -16, 16, 16).contains(event->pos())
        && rect().contains(event->pos()) && m_actions.toggle) {
        m_actions.toggle();
        // The event stays accepted and does not travel on to the parent.
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void CravingResultCard::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(kCardShadow, kCardShadow, -kCardShadow, -kCardShadow);
    // A fully folded card has no shadow, so the passes are skipped.
    if (m_turn > 0) {
        // A soft shadow under the expanded card.
        for (int i = kCardShadow; i >= 1; --i) {
            // Each of the four passes adds a black of at most 10 in 255. They overlap near the
            // card and thin out outwards, which gives the soft edge; the offset of 2 moves the
            // shadow down.
            QColor shade(0, 0, 0, int(10 * m_turn));
            painter.setPen(Qt::NoPen);
            painter.setBrush(shade);
            painter.drawRoundedRect(box.adjusted(-i, -i + 2, i, i + 2), kCardRadius + i, kCardRadius + i);
        }
    }
    painter.setBrush(colors.surface);
    const double width = 1.0 + m_turn;
    // Each channel moves from the border colour to the accent by m_turn: a red of 200 going to 100
    // stands at 175 after a quarter.
    QColor edge = colors.border;
    if (m_turn > 0)
        edge = QColor::fromRgbF(edge.redF() + (colors.accent.redF() - edge.redF()) * m_turn,
            edge.greenF() + (colors.accent.greenF() - edge.greenF()) * m_turn,
            edge.blueF() + (colors.accent.blueF() - edge.blueF()) * m_turn);
    painter.setPen(QPen(edge, width));
    // Inset by half the stroke, so the border grows from 1 to 2 pixels inwards and the box keeps
    // its outer size.
    painter.drawRoundedRect(box.adjusted(width / 2, width / 2, -width / 2, -width / 2), kCardRadius, kCardRadius);
}

} // namespace quillmere

#include "moc_craving_result_card.cpp"
