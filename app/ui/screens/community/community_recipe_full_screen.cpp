/*
 * Builds the page as a scroll area with a picture header laid over its top, and saves a copy of
 * the recipe through coroutines. The constructor fills the body once from the recipe, so another
 * recipe needs another page. Scrolling and resizing both lead to placeHeader, which fits the
 * header to the scroll position. Saving runs through showSavePicker, pickAndSave and saveRecipe;
 * the page may be deleted during each wait, so they hold it in a QPointer and test it again
 * afterwards.
 */
#include "ui/screens/community/community_recipe_full_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "services/community/community_recipe_saver.h"
#include "theme/theme_context.h"
#include "ui/screens/community/community_recipe_header.h"
#include "ui/screens/community/community_recipe_sections.h"
#include "ui/screens/community/community_recipe_text.h"
#include "ui/screens/community/community_save_picker.h"
#include "ui/screens/community/cooked_toggle.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/plain_text.h"
#include "utils/build_settings.h"
#include "utils/responsive.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

namespace text = community_recipe_text;
namespace sections = community_recipe_sections;

// An empty text counts as missing, so it leaves no heading or gap on the page.
bool present(const std::optional<QString>& value)
{
    return value && !value->isEmpty();
}

} // namespace

CommunityRecipeFullScreen::CommunityRecipeFullScreen(AppContext& context, CommunityRecipe recipe, QString publicationId,
    QWidget* parent)
    : QWidget(parent), m_context(context), m_recipe(std::move(recipe)), m_publicationId(std::move(publicationId))
{
    setObjectName(QStringLiteral("communityRecipeFullScreen"));
    setAutoFillBackground(true);
    const auto l10n = contextCatalogue(this);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("communityRecipeScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // It scrolls as a whole, also when the content is shorter than the window.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget(m_scroll);
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The header is a child of the page, not of this content, and covers the top of the scroll
    // area. This space lets the title start below the fully expanded header.
    column->addSpacing(CommunityRecipeHeader::kExpanded);
    auto* capped = new QHBoxLayout;
    capped->setContentsMargins(0, 0, 0, 0);
    QWidget* body = buildBody(content);
    body->setMaximumWidth(int(Responsive::kMaxContentWidth));
    capped->addWidget(body, 1);
    column->addLayout(capped);
    column->addStretch(1);
    m_scroll->setWidget(content);
    m_scroll->viewport()->setAutoFillBackground(false);

    // Made before the scroll bar is connected, because placeHeader uses m_header without a check.
    // The callbacks capture this, which holds because the header is a child of the page and goes
    // with it.
    m_header = new CommunityRecipeHeader(m_context.networkImages(), m_context.buildSettings().apiBaseUrl, m_publicationId,
        m_recipe.imagePath, l10n->communitySaveRecipe(), [this] { goBack(); }, [this] { showSavePicker(); }, this);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeHeader(); });
}

// Adds the parts from top to bottom, each with its own spacing, so a missing part leaves no gap.
// It also records section titles and step rows by appending, so a second call on the same page
// would double them.
QWidget* CommunityRecipeFullScreen::buildBody(QWidget* parent)
{
    const auto l10n = contextCatalogue(parent);
    const sections::Inks inks = sections::inksOf(parent);

    auto* body = new QWidget(parent);
    body->setObjectName(QStringLiteral("communityRecipeBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);

    QLabel* title = plainTextLabel(m_recipe.title, 24, QFont::Bold, inks.ink, body);
    title->setObjectName(QStringLiteral("communityRecipeTitle"));
    title->setWordWrap(true);
    column->addWidget(title);
    if (present(m_recipe.description)) {
        column->addSpacing(8);
        QLabel* description = plainTextLabel(*m_recipe.description, 14, QFont::Normal, inks.onSurfaceVariant, body);
        description->setObjectName(QStringLiteral("communityRecipeDescription"));
        description->setWordWrap(true);
        column->addWidget(description);
    }
    column->addSpacing(16);
    // The toggle reports by recipe id, so without one it is not made and m_toggle stays null.
    if (m_recipe.id) {
        m_toggle = new CookedToggle(m_context.community(), *m_recipe.id, m_recipe.cookCount, body);
        column->addWidget(m_toggle, 0, Qt::AlignLeft);
        column->addSpacing(12);
    }
    m_stats = sections::statsBar(text::statItems(m_recipe, *l10n), body);
    // statsBar gives null when there is nothing to show, and m_stats then stays null for callers
    // as well.
    if (m_stats)
        column->addWidget(m_stats);
    if (m_recipe.rating && *m_recipe.rating > 0) {
        column->addSpacing(12);
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(sections::stars(*m_recipe.rating, 20, body));
        m_rating = plainTextLabel(QString::number(*m_recipe.rating) + QStringLiteral("/5"), 14, QFont::Medium, inks.onSurfaceVariant, body);
        m_rating->setObjectName(QStringLiteral("communityRecipeRating"));
        row->addWidget(m_rating);
        row->addStretch(1);
        column->addLayout(row);
    }
    column->addSpacing(24);

    if (!m_recipe.ingredients.isEmpty()) {
        const QString heading = l10n->communityIngredientCount(text::ingredientItems(m_recipe.ingredients));
        m_sections.append(heading);
        column->addWidget(sections::sectionHeader(QStringLiteral(":/icons/shopping_cart_outlined.svg"), heading, body));
        column->addSpacing(8);
        for (const CommunityIngredient& ingredient : m_recipe.ingredients)
            column->addWidget(sections::ingredientRow(ingredient, body));
        column->addSpacing(24);
    }
    if (!m_recipe.steps.isEmpty()) {
        const QString heading = l10n->communityStepCount(text::stepItems(m_recipe.steps));
        m_sections.append(heading);
        column->addWidget(sections::sectionHeader(QStringLiteral(":/icons/format_list_numbered.svg"), heading, body));
        column->addSpacing(12);
        const sections::Pictures pictures{m_context.networkImages(), m_context.buildSettings().apiBaseUrl, m_publicationId};
        // Holds one entry per step, with 0 marking a heading. A heading, two steps, a heading and
        // a step give 0, 1, 2, 0, 3, because the count runs on across headings.
        const QList<int> numbers = text::stepNumbers(m_recipe.steps);
        for (qsizetype i = 0; i < m_recipe.steps.size(); ++i) {
            const CommunityStep& step = m_recipe.steps.at(i);
            if (numbers.at(i) == 0) {
                column->addWidget(sections::stepSectionHeader(step.instruction, body));
                m_stepRows.append(QStringLiteral("# ") + step.instruction);
            } else {
                column->addWidget(sections::stepCard(step, numbers.at(i), pictures, body));
                // The number goes in first and the instruction last, so a "%1" inside the
                // instruction is kept as plain text and not replaced.
                m_stepRows.append(QStringLiteral("%1. %2").arg(numbers.at(i)).arg(step.instruction));
            }
        }
        column->addSpacing(16);
    }
    if (present(m_recipe.notes)) {
        m_sections.append(l10n->notesTitle());
        column->addWidget(sections::sectionHeader(QStringLiteral(":/icons/notes.svg"), l10n->notesTitle(), body));
        column->addSpacing(8);
        QWidget* box = sections::softBox(inks.softBox, 10, body);
        box->setObjectName(QStringLiteral("communityNotes"));
        auto* inside = new QVBoxLayout(box);
        inside->setContentsMargins(12, 12, 12, 12);
        QLabel* notes = plainTextLabel(*m_recipe.notes, 13, QFont::Normal, inks.onSurfaceVariant, box);
        notes->setWordWrap(true);
        inside->addWidget(notes);
        column->addWidget(box);
        column->addSpacing(16);
    }
    if (present(m_recipe.sourceUrl)) {
        // Shown, never followed: the address is the publisher's word, not a checked link.
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(new IconView(QStringLiteral(":/icons/link.svg"), 14, [](const AppColors& c) { return c.accent; }, body));
        m_source = plainTextLabel(*m_recipe.sourceUrl, 12, QFont::Normal, inks.primary, body);
        m_source->setObjectName(QStringLiteral("communityRecipeSource"));
        m_source->setTextInteractionFlags(Qt::NoTextInteraction);
        m_source->setOpenExternalLinks(false);
        // The zero minimum and the Ignored policy keep a long address from widening the page; the
        // label takes whatever width the row has left.
        m_source->setMinimumWidth(0);
        m_source->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The text is shortened to a fixed 600 pixels, not to the label's current width, so it is
        // not worked out again on resize. The tooltip keeps the whole address.
        const QString elided = m_source->fontMetrics().elidedText(*m_recipe.sourceUrl, Qt::ElideRight, 600);
        m_source->setText(elided);
        m_source->setToolTip(plainToolTip(*m_recipe.sourceUrl));
        row->addWidget(m_source, 1);
        column->addLayout(row);
        column->addSpacing(16);
    }
    column->addSpacing(40);
    return body;
}

// The page has no layout of its own, so the scroll area is sized here by hand. That comes first
// because placeHeader reads the scroll bar's range position and visibility, which depend on this
// size.
void CommunityRecipeFullScreen::resizeEvent(QResizeEvent*)
{
    m_scroll->setGeometry(rect());
    placeHeader();
}

// The header loses one pixel of height for each pixel scrolled: at offset 0 it is kExpanded high,
// at offset 40 it is 40 lower, and from there it shrinks until it stays at kPinned. Its width
// leaves out a visible scroll bar, so the bar is not covered.
void CommunityRecipeFullScreen::placeHeader()
{
    const int offset = m_scroll->verticalScrollBar()->value();
    const int height = std::clamp(CommunityRecipeHeader::kExpanded - offset, CommunityRecipeHeader::kPinned,
        CommunityRecipeHeader::kExpanded);
    m_header->setGeometry(0, 0, width() - (m_scroll->verticalScrollBar()->isVisible() ? m_scroll->verticalScrollBar()->width() : 0),
        height);
    m_header->raise();
}

// Does nothing when the page stands outside a navigator or the navigator has no router.
void CommunityRecipeFullScreen::goBack()
{
    const std::optional<Navigator> navigator = Navigator::of(this);
    if (navigator && navigator->router)
        navigator->router->back();
}

void CommunityRecipeFullScreen::showSavePicker()
{
    // The returned task is not awaited; a QCoro task starts at once and runs on after its handle
    // is dropped.
    pickAndSave(this);
}

// The page must exist at the call, since self is used before the first wait. The context is taken
// out as a reference then, so it can be used later without going through self.
QCoro::Task<void> CommunityRecipeFullScreen::pickAndSave(QPointer<CommunityRecipeFullScreen> self)
{
    AppContext& context = self->m_context;
    auto asking = askCommunityCookbook(self, context, self->m_recipe.title, currentCookbooks(context), CommunitySaveEmpty::note);
    const std::optional<QString> chosen = co_await std::move(asking);
    // Either the page went away while the picker was open, or no cookbook was chosen.
    if (!self || !chosen)
        co_return;
    auto saving = saveRecipe(self, context, self->m_recipe, self->m_publicationId, *chosen);
    co_await std::move(saving);
}

// Takes the recipe and ids by value, so they live in the coroutine and not in the page. The
// context is only a reference and must outlive the task.
QCoro::Task<void> CommunityRecipeFullScreen::saveRecipe(QPointer<CommunityRecipeFullScreen> self, AppContext& context,
    CommunityRecipe recipe, QString publicationId, QString cookbookId)
{
    if (!self)
        co_return;
    const auto l10n = contextCatalogue(self);
    AppSnackbar::loading(self, l10n->communitySavingRecipe());
    const CommunityRecipeSaver saver(context.database().database(), context.images(), context.community());
    // Copied before the recipe is moved into the saver, because the success message still needs
    // it.
    const QString title = recipe.title;
    // The copy runs on when the page closes meanwhile; only the toasts need the page.
    auto saving = saver.saveRecipe(std::move(recipe), std::move(publicationId), std::move(cookbookId));
    const CommunityRecipeSave saved = co_await std::move(saving);
    if (!self)
        co_return;
    // Takes the loading message away before the result is shown. For an error, a recorded failure
    // is turned into user text; without one, saved.error is shown as it is.
    AppSnackbar::dismiss();
    if (saved.ok())
        AppSnackbar::success(self, l10n->communityRecipeSaved(title));
    else
        AppSnackbar::error(self, l10n->communityFailedToSave(saved.failure ? error_report::userText(*l10n, saved.failure) : saved.error));
}

} // namespace quillmere

#include "moc_community_recipe_full_screen.cpp"
