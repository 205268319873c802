/*
 * Shows a feed recipe as a sheet: a scrolling list with picture, title, byline, meta line and a
 * fading list of ingredients, above a fixed bar of actions. What the sheet can do comes from the
 * callbacks in m_actions; a missing cookbook callback removes its button and chevron. Saving runs
 * from the button through save() and the coroutine runSave(), which awaits the caller's task. The
 * flags m_saved and m_saving hold the state, and refreshSaveButton() turns them into the button's
 * look, so it must follow each change of either.
 */
#include "ui/screens/community/community_recipe_preview_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/community/community_recipe_text.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/community/community_media.h"
#include "ui/widgets/community/meta_line.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/sheet_chrome.h"
#include "utils/build_settings.h"
#include "utils/display_title.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

namespace text = community_recipe_text;

// A text line is 14 * 1.4 = 19.6 high; with the gap of 7 one line starts 26.6 below the last.
// sizeHint() and paintEvent() both use this step and have to agree.
constexpr double kLineHeight = 14 * 1.4;
constexpr int kLineGap = 7;

// A transparent target laid over a view.
class TapArea final : public QWidget {
public:
    // Acts on release, and only when the pointer is still inside, so pressing and then dragging
    // off cancels the tap. An empty action is allowed and ignored.
    TapArea(std::function<void()> action, QWidget* parent) : QWidget(parent), m_action(std::move(action))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_action)
            m_action();
    }

private:
    std::function<void()> m_action;
};

// The 22 × 22 rounded square of warm gradient before the byline.
class BylineMark final : public QWidget {
public:
    explicit BylineMark(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(22, 22);
        // Lets a click on the mark fall through to the byline row, which handles it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, width(), height());
        gradient.setColorAt(0, QColor(0xFFE8C88E));
        gradient.setColorAt(1, QColor(0xFFB87A3C));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    }
};

// The byline row: a click anywhere on it runs its action when it has one.
class BylineRow final : public QWidget {
public:
    BylineRow(std::function<void()> action, QWidget* parent) : QWidget(parent), m_action(std::move(action))
    {
        setObjectName(QStringLiteral("communityPreviewByline"));
        // The hand cursor appears only with an action, so a row that does nothing does not look
        // clickable.
        if (m_action)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (m_action && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_action();
    }

private:
    std::function<void()> m_action;
};

} // namespace

// The height is fixed once from the ingredient count, which works because the list is set here
// before sizeHint() reads it. Code that changes the ingredients later would have to set the height
// again.
FadingIngredientList::FadingIngredientList(QList<CommunityIngredient> ingredients, QWidget* parent)
    : QWidget(parent), m_ingredients(std::move(ingredients))
{
    setObjectName(QStringLiteral("communityFadingIngredients"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
}

// Joins amount and name with a bar: "200 g" and "flour" become "200 g|flour", and an empty amount
// gives "|flour". paintEvent() splits at the first bar, so a name may contain one but an amount
// must not.
QStringList FadingIngredientList::lines() const
{
    QStringList out;
    for (qsizetype i = 0; i < std::min<qsizetype>(kLines, m_ingredients.size()); ++i)
        out << text::sheetAmount(m_ingredients.at(i)) + u'|' + m_ingredients.at(i).name;
    return out;
}

// Three lines ask for 3 * 26.6 = 79.8, rounded up to 80 so that the last is not cut, before the
// cap at kMaxHeight. Without ingredients the height is 0 and the list takes no room.
QSize FadingIngredientList::sizeHint() const
{
    const qsizetype shown = std::min<qsizetype>(kLines, m_ingredients.size());
    if (shown == 0)
        return {0, 0};
    return {200, std::min(kMaxHeight, int(std::ceil(shown * (kLineHeight + kLineGap))))};
}

// Draws the lines into a transparent image, fades that image and then paints it on the widget. The
// detour is needed because the fade multiplies the alpha of whatever is already in its target;
// done on the widget directly it would also eat into the background.
void FadingIngredientList::paintEvent(QPaintEvent*)
{
    if (m_ingredients.isEmpty())
        return;
    const AppColors colors = appColors(this);
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels, then given the ratio so that drawing goes on in the widget's units:
    // 300 × 100 at a ratio of 2 makes an image of 600 × 200 and the text stays sharp.
    QImage column(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    column.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, so it has to be cleared before text is drawn on it.
    column.fill(Qt::transparent);
    {
        // The inner block ends this painter before the image is drawn on the widget.
        QPainter painter(&column);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QFont plain = controlFont(this, TextLook(14, 400));
        const QFont bold = controlFont(this, TextLook(14, 600));
        double y = 0;
        for (const QString& line : lines()) {
            const QString amount = line.section(u'|', 0, 0);
            // Takes everything after the first bar, including further bars in the name.
            const QString name = line.section(u'|', 1);
            const QRectF box(0, y, width(), kLineHeight);
            double x = 0;
            if (!amount.isEmpty()) {
                painter.setFont(bold);
                painter.setPen(colors.ink);
                // The space is part of the measured text, so the name starts one bold space after
                // the amount.
                const QString lead = amount + u' ';
                painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, lead);
                x = QFontMetricsF(bold).horizontalAdvance(lead);
            }
            painter.setFont(plain);
            painter.setPen(colors.inkSecondary);
            // The name gets the width the amount leaves. An amount wider than the widget would
            // make that negative, hence the floor of 0.
            const QString shown = QFontMetricsF(plain).elidedText(name, Qt::ElideRight, std::max(0.0, width() - x));
            painter.drawText(box.adjusted(x, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, shown);
            y += kLineHeight + kLineGap;
        }
        // The mask: whole down to 58 % of the height, clear at the bottom edge.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        // Only the gradient's alpha counts in this mode, not its black. Halfway between kFadeFrom
        // and the bottom edge the text is left at half strength.
        QLinearGradient mask(0, 0, 0, height());
        mask.setColorAt(0, Qt::black);
        mask.setColorAt(kFadeFrom, Qt::black);
        mask.setColorAt(1, Qt::transparent);
        painter.fillRect(rect(), mask);
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), column);
}

// m_saved is read from m_actions, not from the moved-from parameter, so m_actions must be declared
// before m_saved in the class. The action bar is added beside the scrolling body and not inside
// it, which keeps the save button in view at any scroll position.
CommunityRecipePreviewSheet::CommunityRecipePreviewSheet(AppContext& context, CommunityRecipeFeedItem item,
    CommunityRecipePreviewActions actions, QWidget* parent)
    : QWidget(parent), m_context(context), m_item(std::move(item)), m_actions(std::move(actions)), m_saved(m_actions.isSaved)
{
    setObjectName(QStringLiteral("communityRecipePreviewSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // In the wide-window dialog the body is a plain scrolling list under no handle.
    if (SheetPresentation::isBottomSheetOf(parent))
        column->addWidget(new SheetHandle(10, 14, this));
    else
        column->addSpacing(16);
    auto* body = new AdaptiveDraggableSheet({0.7, 0.45, 0.95, false}, [this](QScrollArea* scroller) { return buildList(scroller); }, this);
    column->addWidget(body, 1);
    column->addWidget(buildActionBar(this));
}

// Either label may be null. With a title label "Soups" and an author label "by Someone" the result
// is "Soups by Someone"; for a single-recipe cookbook, which has no title label, it is the
// author's text alone.
QString CommunityRecipePreviewSheet::bylineText() const
{
    const QString author = m_bylineAuthor ? m_bylineAuthor->text() : QString();
    return m_bylineTitle ? m_bylineTitle->text() + u' ' + author : author;
}

// Builds the scrolling content from m_item and hands it back to the draggable sheet. The callback
// onViewCookbook decides here whether the byline reacts to clicks and shows a chevron, and in
// buildActionBar() whether there is a cookbook button, so the three stay in step.
QWidget* CommunityRecipePreviewSheet::buildList(QWidget* parent)
{
    const auto l10n = contextCatalogue(parent);
    auto* list = new QWidget(parent);
    list->setObjectName(QStringLiteral("communityPreviewList"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(16, 0, 16, 8);
    column->setSpacing(0);

    CommunityMedia::Look look;
    look.aspectRatio = 16.0 / 9.0;
    look.radius = 12;
    look.scrim = false;
    look.cacheWidth = 1200;
    auto* media = new CommunityMedia(m_context.networkImages(), m_context.buildSettings().apiBaseUrl, m_item.cookbook.id,
        m_item.imagePath, look, list);
    media->setObjectName(QStringLiteral("communityPreviewPicture"));
    // The callback is checked at the tap, so the picture may be shown without one; the tap then
    // does nothing.
    auto* tap = new TapArea([this] {
        if (m_actions.onOpenRecipe)
            m_actions.onOpenRecipe();
    }, media);
    tap->setObjectName(QStringLiteral("communityPreviewPictureTap"));
    media->addOverlay(tap);
    column->addWidget(media);

    const DisplayTitle title = normalizeTitle(m_item.title, true);
    column->addSpacing(12);
    QLabel* titleLabel = plainTextLabel(title.title, 19, QFont::DemiBold, appColors(list).ink, list);
    titleLabel->setObjectName(QStringLiteral("communityPreviewTitle"));
    titleLabel->setWordWrap(true);
    column->addWidget(titleLabel);
    // The qualifier split off by normalizeTitle() gets a line of its own, and without one neither
    // label nor spacing is added.
    if (title.qualifier) {
        column->addSpacing(2);
        QLabel* qualifier = plainTextLabel(*title.qualifier, 12, QFont::Normal, appColors(list).inkMuted, list);
        qualifier->setObjectName(QStringLiteral("communityPreviewQualifier"));
        column->addWidget(qualifier);
    }

    column->addSpacing(10);
    m_byline = new BylineRow(m_actions.onViewCookbook, list);
    auto* byline = new QHBoxLayout(m_byline);
    byline->setContentsMargins(0, 0, 0, 0);
    byline->setSpacing(0);
    byline->addWidget(new BylineMark(m_byline));
    byline->addSpacing(8);
    // A single-recipe cookbook shows its author alone; m_bylineTitle then stays null, which
    // bylineText() allows for.
    if (!m_item.cookbook.isSingleRecipe()) {
        m_bylineTitle = new ElidedLabel(m_item.cookbook.title, TextLook(13, 600), [](const AppColors& c) { return c.ink; }, 1, m_byline);
        // The labels let clicks through, as the row itself handles them.
        m_bylineTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_bylineTitle->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        byline->addWidget(m_bylineTitle, 0);
        byline->addSpacing(4);
    }
    m_bylineAuthor = new ElidedLabel(l10n->bylineByAuthor(m_item.cookbook.publisherName), TextLook(13, 400),
        [](const AppColors& c) { return c.inkSecondary; }, 1, m_byline);
    m_bylineAuthor->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The stretch gives the spare width to the author, which keeps the chevron at the right edge.
    byline->addWidget(m_bylineAuthor, 1);
    if (m_actions.onViewCookbook) {
        auto* chevron = new IconView(QStringLiteral(":/icons/chevron_right.svg"), 18, [](const AppColors& c) { return c.inkMuted; }, m_byline);
        chevron->setObjectName(QStringLiteral("communityPreviewChevron"));
        byline->addWidget(chevron);
    }
    column->addWidget(m_byline);

    column->addSpacing(10);
    m_meta = new MetaLine(text::sheetMeta(m_item, *l10n), false, std::nullopt, list);
    m_meta->setObjectName(QStringLiteral("communityPreviewMeta"));
    column->addWidget(m_meta);
    column->addSpacing(12);
    m_ingredients = new FadingIngredientList(m_item.ingredients, list);
    column->addWidget(m_ingredients);
    // Takes up spare height, so the content stays at the top when the sheet is taller than the
    // list.
    column->addStretch(1);
    return list;
}

// Creates the save button bare and leaves its text, icon and variant to refreshSaveButton(), which
// needs m_saveButton to be set first.
QWidget* CommunityRecipePreviewSheet::buildActionBar(QWidget* parent)
{
    const auto l10n = contextCatalogue(parent);
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("communityPreviewActions"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 6, 16, 12);
    row->setSpacing(8);
    if (m_actions.onViewCookbook) {
        m_viewCookbook = new QPushButton(l10n->communityViewCookbook(), bar);
        m_viewCookbook->setObjectName(QStringLiteral("communityPreviewViewCookbook"));
        m_viewCookbook->setProperty("variant", QStringLiteral("outlined"));
        m_viewCookbook->setMinimumHeight(48);
        // Called without a check because the button exists only when the callback is set;
        // m_actions must keep it for as long as the button lives.
        connect(m_viewCookbook, &QPushButton::clicked, this, [this] { m_actions.onViewCookbook(); });
        row->addWidget(m_viewCookbook, 1);
    }
    m_saveButton = new QPushButton(bar);
    m_saveButton->setObjectName(QStringLiteral("communityPreviewSave"));
    m_saveButton->setMinimumHeight(48);
    connect(m_saveButton, &QPushButton::clicked, this, [this] { save(); });
    // Equal stretch shares the width: a bar 400 wide leaves 400 - 32 - 8 = 360, so 180 each if
    // both texts fit. Alone, the save button takes the whole row.
    row->addWidget(m_saveButton, 1);
    refreshSaveButton();
    return bar;
}

// Picks one of three looks: saved (outlined, check mark, disabled), saving (filled, no icon,
// disabled) or ready (filled, bookmark, enabled). m_saved is tested first and so wins over
// m_saving.
void CommunityRecipePreviewSheet::refreshSaveButton()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    if (m_saved) {
        m_saveButton->setText(l10n->previewSavedRecipe());
        m_saveButton->setProperty("variant", QStringLiteral("outlined"));
        m_saveButton->setIcon(AppIcons::icon(QStringLiteral(":/icons/check.svg"), colors.inkSecondary, 18));
        m_saveButton->setEnabled(false);
    } else {
        m_saveButton->setText(l10n->communitySaveRecipe());
        m_saveButton->setProperty("variant", QStringLiteral("filled"));
        // While a save runs the icon gives way to the busy look of a disabled button.
        m_saveButton->setIcon(m_saving ? QIcon() : AppIcons::icon(QStringLiteral(":/icons/bookmark_add.svg"), colors.onAccent, 18));
        m_saveButton->setEnabled(!m_saving);
    }
    m_saveButton->setIconSize(QSize(18, 18));
    // Qt does not restyle a widget when a dynamic property changes; the style has to be taken off
    // and put on again for the new variant to show.
    m_saveButton->style()->unpolish(m_saveButton);
    m_saveButton->style()->polish(m_saveButton);
}

// Ignores the call when the recipe is saved, a save is running or there is no callback, so two
// saves cannot overlap. The task from runSave() is dropped on purpose: a QCoro coroutine runs on
// without it.
void CommunityRecipePreviewSheet::save()
{
    if (m_saved || m_saving || !m_actions.onSave)
        return;
    runSave(this);
}

QCoro::Task<void> CommunityRecipePreviewSheet::runSave(QPointer<CommunityRecipePreviewSheet> self)
{
    // Set before the callback runs, so that a second click during the save is turned away.
    self->m_saving = true;
    self->refreshSaveButton();
    auto saving = self->m_actions.onSave();
    const bool saved = co_await std::move(saving);
    // The caller's save may have closed the sheet.
    if (!self)
        co_return;
    self->m_saving = false;
    // On failure m_saved stays false and the button returns to its ready look, so the user can try
    // again.
    if (saved)
        self->m_saved = true;
    self->refreshSaveButton();
}

AdaptiveSheet* showCommunityRecipePreview(QWidget* context, AppContext& app, CommunityRecipeFeedItem item,
    CommunityRecipePreviewActions actions)
{
    AdaptiveSheetOptions options;
    options.isScrollControlled = true;
    // The builder moves the item and the actions out of this function's parameters, so it must run
    // at most once and before the function returns.
    return showAdaptiveSheet(context, [&](QWidget* host) {
        return new CommunityRecipePreviewSheet(app, std::move(item), std::move(actions), host);
    }, options);
}

} // namespace quillmere

#include "moc_community_recipe_preview_sheet.cpp"
