/*
 * Builds the recipe preview from a recipe it already holds, in two parts: a fixed header with the
 * buttons, laid over the picture if there is one, and a scrolling body below it. The body builder
 * makes the labels and also records the texts of the stats, ingredients and counts in members for
 * the read accessors. Both ways to the full page, the header's icon and the button at the end of
 * the body, meet in openFullRecipe(), which closes the sheet and pushes the route with the recipe
 * attached. The free function at the end puts the dialog into a sheet and caps its height.
 */
#include "ui/screens/community/community_recipe_preview_dialog.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/community/community_recipe_sections.h"
#include "ui/screens/community/community_recipe_text.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/community/community_image.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/dialog_sheet.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/plain_text.h"
#include "utils/build_settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmere {

namespace {

namespace text = community_recipe_text;

constexpr int kPictureHeight = 180;

// A bare icon button: white over the picture, the theme's icon colour without one.
class GlyphButton final : public QAbstractButton {
public:
    // The target stays 40 × 40 whatever the icon size, so icons of 20 and 22 line up. The tooltip
    // doubles as the accessible name, since the button shows no text.
    GlyphButton(QString icon, int size, bool overPicture, const QString& tooltip, QWidget* parent)
        : QAbstractButton(parent), m_icon(std::move(icon)), m_size(size), m_overPicture(overPicture)
    {
        setFixedSize(40, 40);
        setCursor(Qt::PointingHandCursor);
        if (!tooltip.isEmpty()) {
            setToolTip(plainToolTip(tooltip));
            setAccessibleName(tooltip);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink = m_overPicture ? QColor(Qt::white) : appColors(this).inkSecondary;
        // Keyboard focus gets the same mark as the pointer: a 36-pixel circle, the 40-pixel square
        // less 2 on each side, in the icon's ink at 15 %.
        if (underMouse() || hasFocus()) {
            QColor hover = ink;
            hover.setAlphaF(0.15f);
            painter.setPen(Qt::NoPen);
            painter.setBrush(hover);
            painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        }
        paintIcon(painter, this, QRectF(rect()), m_icon, m_size, ink);
    }

private:
    QString m_icon;
    int m_size;
    bool m_overPicture;
};

// The shade behind the buttons across the picture's top.
class TopShade final : public QWidget {
public:
    explicit TopShade(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Runs over the widget's own height, from about half black (128 of 255) to clear, so the
        // shade fades out where the button row ends.
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0, QColor(0, 0, 0, 128));
        shade.setColorAt(1, QColor(0, 0, 0, 0));
        painter.fillRect(rect(), shade);
    }
};

// The picture with the button row laid across its top.
class PictureHeader final : public QWidget {
public:
    // Takes over both widgets, which were made as children of the dialog: they must be children of
    // this header for the geometry set in resizeEvent() to be in its coordinates.
    PictureHeader(CommunityImage* picture, QWidget* row, QWidget* parent) : QWidget(parent), m_picture(picture), m_row(row)
    {
        setFixedHeight(kPictureHeight);
        picture->setParent(this);
        row->setParent(this);
    }

protected:
    // Places the two by hand because they overlap. The row gets its hinted height, 48 here
    // (buttons of 40 and margins of 4 and 4), and raise() keeps the picture from covering the
    // buttons.
    void resizeEvent(QResizeEvent*) override
    {
        m_picture->setGeometry(rect());
        m_row->setGeometry(0, 0, width(), m_row->sizeHint().height());
        m_row->raise();
    }

private:
    CommunityImage* m_picture;
    QWidget* m_row;
};

} // namespace

// The header stays outside the scroll area, so its buttons remain in reach while the body scrolls.
// Both builders read m_recipe, so it has to be set before they run.
CommunityRecipePreviewDialog::CommunityRecipePreviewDialog(AppContext& context, CommunityRecipe recipe, QString publicationId,
    int recipeIndex, QWidget* parent)
    : QWidget(parent), m_context(context), m_recipe(std::move(recipe)), m_publicationId(std::move(publicationId)), m_index(recipeIndex)
{
    setObjectName(QStringLiteral("communityRecipePreviewDialog"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget* body = buildBody(scroll);
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    // The minimum height below comes from the body's size hint: a hint of 300 gives 300, one of
    // 900 gives 420 and the rest scrolls. The stretch factor lets the area grow past that in a
    // taller dialog.
    body->adjustSize();
    // Sized to its content up to the dialog's limit.
    scroll->setMinimumHeight(std::min(body->sizeHint().height(), 420));
    column->addWidget(scroll, 1);
}

// Returns the bare button row when there is no picture, and otherwise a PictureHeader that holds
// row and picture; m_picture stays null in the first case. An empty image path counts as no
// picture.
QWidget* CommunityRecipePreviewDialog::buildHeader()
{
    const auto l10n = contextCatalogue(this);
    const bool withPicture = m_recipe.imagePath && !m_recipe.imagePath->isEmpty();
    auto* row = withPicture ? static_cast<QWidget*>(new TopShade(this)) : new QWidget(this);
    row->setObjectName(QStringLiteral("communityPreviewButtons"));
    auto* buttons = new QHBoxLayout(row);
    // Without a picture the bottom margin is dropped, which makes the row 44 high instead of 48.
    buttons->setContentsMargins(4, 4, 4, withPicture ? 4 : 0);
    auto* close = new GlyphButton(QStringLiteral(":/icons/close.svg"), 22, withPicture, l10n->closeLabel(), row);
    close->setObjectName(QStringLiteral("communityPreviewClose"));
    auto* open = new GlyphButton(QStringLiteral(":/icons/open_in_new.svg"), 20, withPicture, l10n->communityViewFullRecipe(), row);
    open->setObjectName(QStringLiteral("communityPreviewOpen"));
    // The sheet is looked up at the click and not stored; outside a sheet the click does nothing.
    connect(close, &QAbstractButton::clicked, this, [this] {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
    });
    connect(open, &QAbstractButton::clicked, this, [this] { openFullRecipe(); });
    buttons->addWidget(close);
    buttons->addStretch(1);
    buttons->addWidget(open);
    // Kept as plain QWidget pointers, since GlyphButton is local to this file.
    m_close = close;
    m_open = open;
    if (!withPicture)
        return row;
    CommunityImage::Options options;
    options.cacheWidth = 1000;
    m_picture = new CommunityImage(m_context.networkImages(), m_context.buildSettings().apiBaseUrl, m_publicationId,
        m_recipe.imagePath, options, this);
    m_picture->setObjectName(QStringLiteral("communityPreviewDialogPicture"));
    return new PictureHeader(m_picture, row, this);
}

// Fills the column from top to bottom; an absent description, ingredient list or step list takes
// its spacing with it, so no gap is left. It appends to m_quickStats and m_lines without clearing
// them and so must run once per dialog.
QWidget* CommunityRecipePreviewDialog::buildBody(QWidget* parent)
{
    const auto l10n = contextCatalogue(parent);
    const community_recipe_sections::Inks inks = community_recipe_sections::inksOf(parent);
    const QColor& onSurfaceVariant = inks.onSurfaceVariant;
    const QColor& outline = inks.outline;
    const QColor& primary = inks.primary;

    auto* body = new QWidget(parent);
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    QLabel* title = plainTextLabel(m_recipe.title, 22, QFont::Bold, inks.ink, body);
    title->setObjectName(QStringLiteral("communityPreviewDialogTitle"));
    title->setWordWrap(true);
    column->addWidget(title);
    column->addSpacing(8);

    const QList<text::QuickStat> stats = text::quickStats(m_recipe, *l10n);
    // A rating of 0 is treated like a missing one and gets no stars.
    const bool rated = m_recipe.rating && *m_recipe.rating > 0;
    // The holder is made when at least one entry will go into it, which avoids an empty row above
    // the description.
    if (!stats.isEmpty() || rated) {
        auto* holder = new QWidget(body);
        holder->setObjectName(QStringLiteral("communityQuickStats"));
        auto* flow = new FlowLayout(12, 4, holder);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const text::QuickStat& stat : stats) {
            auto* item = new QWidget(holder);
            auto* row = new QHBoxLayout(item);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(4);
            row->addWidget(new IconView(stat.icon, 14, [](const AppColors& c) { return c.accent; }, item));
            row->addWidget(plainTextLabel(stat.text, 12, QFont::Normal, outline, item));
            flow->addWidget(item);
            m_quickStats << stat.text;
        }
        if (rated) {
            flow->addWidget(community_recipe_sections::stars(*m_recipe.rating, 14, holder));
            // Recorded for quickStats() beside the star widget: a rating of 4 gives "4/5".
            m_quickStats << QStringLiteral("%1/5").arg(*m_recipe.rating);
        }
        column->addWidget(holder);
    }
    if (m_recipe.description && !m_recipe.description->isEmpty()) {
        column->addSpacing(12);
        // With a line spacing of 17 the height cap set below is 17 * 4 + 2 = 70 pixels. It is a
        // maximum, so it does not stretch a short description.
        QLabel* description = plainTextLabel(*m_recipe.description, 13, QFont::Normal, onSurfaceVariant, body);
        description->setWordWrap(true);
        // At most four lines.
        description->setMaximumHeight(description->fontMetrics().lineSpacing() * 4 + 2);
        column->addWidget(description);
    }
    if (!m_recipe.ingredients.isEmpty()) {
        column->addSpacing(16);
        // Counts the whole list, not just the lines shown below it.
        m_ingredientCount = l10n->communityIngredientCount(m_recipe.ingredients.size());
        column->addWidget(plainTextLabel(m_ingredientCount, 14, QFont::DemiBold, inks.ink, body));
        column->addSpacing(6);
        // Eight ingredients give five lines here and a more-line for 8 - 5 = 3; three give three
        // lines and no more-line. The type is spelled out because std::min needs both arguments to
        // have the same one.
        for (qsizetype i = 0; i < std::min<qsizetype>(kShownIngredients, m_recipe.ingredients.size()); ++i) {
            const QString line = text::dialogLine(m_recipe.ingredients.at(i));
            auto* row = new QHBoxLayout;
            row->setSpacing(0);
            row->setContentsMargins(0, 0, 0, 3);
            // Aligned to the top so that the bullet stays beside the first line when a long
            // ingredient wraps.
            row->addWidget(plainTextLabel(QStringLiteral("•  "), 13, QFont::Bold, primary, body), 0, Qt::AlignTop);
            QLabel* label = plainTextLabel(line, 13, QFont::Normal, inks.ink, body);
            label->setWordWrap(true);
            row->addWidget(label, 1);
            column->addLayout(row);
            m_lines << line;
        }
        if (m_recipe.ingredients.size() > kShownIngredients) {
            column->addSpacing(4);
            m_more = l10n->communityMoreIngredients(m_recipe.ingredients.size() - kShownIngredients);
            QLabel* more = plainTextLabel(m_more, 12, QFont::Normal, outline, body);
            // This is a copy of the label's font, so the italic takes effect once it is set back.
            QFont italic = more->font();
            italic.setItalic(true);
            more->setFont(italic);
            column->addWidget(more);
        }
    }
    if (!m_recipe.steps.isEmpty()) {
        column->addSpacing(12);
        m_stepCount = l10n->communityStepCount(m_recipe.steps.size());
        column->addWidget(plainTextLabel(m_stepCount, 13, QFont::Normal, outline, body));
    }
    column->addSpacing(16);
    m_viewFull = new QPushButton(l10n->communityViewFullRecipe(), body);
    m_viewFull->setObjectName(QStringLiteral("communityPreviewViewFull"));
    m_viewFull->setProperty("variant", QStringLiteral("outlined"));
    m_viewFull->setIcon(AppIcons::icon(QStringLiteral(":/icons/open_in_new.svg"), primary, 16));
    connect(m_viewFull, &QPushButton::clicked, this, [this] { openFullRecipe(); });
    column->addWidget(m_viewFull);
    return body;
}

// Gathers the navigator, the location and the recipe in locals before closing the sheet, because
// the dialog may no longer be usable, or in the router's tree, afterwards. After finish() no
// member is touched; keep it so when adding steps. Without a navigator the sheet still closes and
// nothing is pushed.
void CommunityRecipePreviewDialog::openFullRecipe()
{
    const std::optional<Navigator> navigator = Navigator::of(this);
    // The index travels as text after the publication's id, so index 2 becomes "2".
    const QString location = routeLocation(Route::CommunityRecipe, {m_publicationId, QString::number(m_index)});
    const QVariant recipe = QVariant::fromValue(m_recipe);
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish();
    if (navigator && navigator->router)
        navigator->router->push(location, recipe);
}

AdaptiveSheet* showCommunityRecipePreviewDialog(QWidget* context, AppContext& app, CommunityRecipe recipe, QString publicationId,
    int recipeIndex)
{
    // The builder captures by reference and moves the recipe and the id out, so it must run at
    // most once and before this function returns.
    AdaptiveSheet* sheet = showDialogSheet(context, [&](QWidget* host) {
        auto* dialog = new CommunityRecipePreviewDialog(app, std::move(recipe), std::move(publicationId), recipeIndex, host);
        // Taken once, at opening: a window 800 high allows 560. The cast drops the fraction, so
        // 755 gives 528.
        if (const QWidget* window = context->window())
            dialog->setMaximumHeight(int(window->height() * 0.7));
        return dialog;
    }, CommunityRecipePreviewDialog::kMaxWidth);
    return sheet;
}

} // namespace quillmere

#include "moc_community_recipe_preview_dialog.cpp"
