/*
 * Puts a search field above a recipe list and swaps the list for a line of text when no row is
 * left. Two inputs drive it: a change of the live query goes through showRecipes into the model,
 * and a keystroke sets the model's search text. Both paths end in showEmptyState, which has to run
 * after the model has refiltered because it decides by the row count. The filtering is the model's
 * work and the drawing the delegate's.
 */
#include "ui/screens/planner/recipe_search_list.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/planner/recipe_search_model.h"
#include "ui/screens/planner/recipe_select_tile.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Chooses the placeholder from the settings and the theme's brightness at the time of the call,
// taking light when the widget has no theme. The constructor calls it once, so the delegate keeps
// that choice.
PlaceholderArt tilePlaceholder(AppContext& context, const QWidget* widget)
{
    const AppSettings& settings = context.settings().value();
    const std::optional<ThemeData> theme = themeOf(widget);
    const Brightness brightness = theme ? theme->colorScheme.brightness : Brightness::light;
    return PlaceholderArt::choose(settings.recipePlaceholderMode, settings.appTheme, true, brightness);
}

} // namespace

RecipeSearchList::RecipeSearchList(AppContext& context, std::function<void(const Recipe&)> onPick, QWidget* parent)
    : QWidget(parent), m_context(context), m_onPick(std::move(onPick))
{
    setObjectName(QStringLiteral("plannerRecipeSearchList"));
    // Colours, theme and catalogue are looked up from the parent when there is one, and from this
    // widget otherwise. The styles and the search hint built from them are set once here.
    const AppColors colors = appColors(parent ? parent : this);
    const std::optional<ThemeData> theme = themeOf(parent ? parent : this);
    const auto l10n = contextCatalogue(parent ? static_cast<const QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("plannerRecipeSearch"));
    m_search->setPlaceholderText(l10n->searchHint());
    m_search->addAction(AppIcons::icon(QStringLiteral(":/icons/search.svg"), colors.inkMuted, 18), QLineEdit::LeadingPosition);
    m_search->setMinimumHeight(42);
    // The object name in the selector keeps the border off other widgets. The border colour is
    // written with its alpha so that a translucent tone survives, while the text and focus colours
    // are written without.
    m_search->setStyleSheet(QStringLiteral("#plannerRecipeSearch { border: 1px solid %1; border-radius: 12px;"
                                           " padding: 0 8px; background: transparent; color: %2; }"
                                           "#plannerRecipeSearch:focus { border: 2px solid %3; }")
                                .arg(colors.border.name(QColor::HexArgb), colors.ink.name(), colors.accent.name()));
    column->addWidget(m_search);
    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(colors.border.name(QColor::HexArgb)));
    column->addWidget(divider);

    m_model = new RecipeSearchModel(this);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("plannerRecipeList"));
    m_list->setFrameShape(QFrame::NoFrame);
    // Lets the view measure one row for all of them; this holds because the delegate's sizeHint is
    // the same for each index.
    m_list->setUniformItemSizes(true);
    m_list->setMouseTracking(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    // A view does not take ownership of its delegate, so the list is passed as its parent to have
    // it deleted along with the list.
    m_list->setItemDelegate(new RecipeSelectTile(tilePlaceholder(context, parent ? parent : this), m_list));
    m_list->setModel(m_model);
    column->addWidget(m_list, 1);
    m_empty = new QLabel(this);
    m_empty->setObjectName(QStringLiteral("plannerRecipeListEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(QStringLiteral("color: %1;").arg((theme ? theme->colorScheme.outline : colors.inkMuted).name()));
    // The label has the same stretch as the list. Only one of the two is shown at a time, and that
    // one takes all the height below the divider.
    column->addWidget(m_empty, 1);

    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        // The callback gets a reference into the model's own storage, good only until the next
        // delivered library; a receiver that needs the recipe for longer must copy it.
        if (const Recipe* recipe = m_model->recipe(index.row()); recipe && m_onPick)
            m_onPick(*recipe);
    });
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_model->setSearch(text);
        showEmptyState();
    });
    LiveQuery<QList<Recipe>>& recipes = context.database().allRecipes();
    connect(&recipes, &ChangeNotifier::changed, this, &RecipeSearchList::showRecipes);
    // The signal reports later changes only, so the current value is fetched by hand. This must
    // come last, as it uses the model, the list and the label.
    showRecipes();
}

QString RecipeSearchList::emptyText() const
{
    // isHidden() tells whether the label itself was hidden, so the text is also reported while the
    // sheet is not yet on screen, where isVisible() would be false.
    return m_empty->isHidden() ? QString() : m_empty->text();
}

void RecipeSearchList::showRecipes()
{
    const AsyncValue<QList<Recipe>>& value = m_context.database().allRecipes().value();
    // A value with an error counts as empty too, even if it still carries a list.
    const QList<Recipe>* recipes = value.valueOrNull();
    // Until the library has come in the list counts as empty.
    m_model->setRecipes(recipes && !value.hasError() ? *recipes : QList<Recipe>());
    showEmptyState();
}

void RecipeSearchList::showEmptyState()
{
    const bool empty = m_model->rowCount() == 0;
    if (empty) {
        const auto l10n = contextCatalogue(this);
        // The search text is judged untrimmed, so a single space already counts as a search. A
        // search in an empty library also gets the no-results text.
        m_empty->setText(m_model->search().isEmpty() ? l10n->noRecipesYet() : l10n->searchNoResults());
    }
    m_empty->setVisible(empty);
    m_list->setVisible(!empty);
}

} // namespace quillmere

#include "moc_recipe_search_list.cpp"
