/*
 * Lets the user filter a fixed list of recipes by title and hands the chosen one's id to a
 * callback. Every edit of the search field runs refill(), which recomputes m_shown through
 * matching() and rebuilds the rows from it. Each row remembers its index in m_shown, and choose()
 * turns that index back into an id, so the rows and m_shown must change together.
 */
#include "ui/screens/community/publish/single_recipe_picker.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/clickable.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/recipe_image.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

SingleRecipePicker::SingleRecipePicker(AppContext& context, QList<Recipe> recipes,
    std::function<void(const QString&)> onChoose, QWidget* parent)
    : QWidget(parent), m_context(context), m_recipes(std::move(recipes)), m_onChoose(std::move(onChoose))
{
    setObjectName(QStringLiteral("singleRecipePicker"));
    const auto l10n = contextCatalogue(parent ? static_cast<const QObject*>(parent) : this);
    const AppColors colors = appColors(parent ? parent : this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(16, 16, 16, 8);
    page->setSpacing(12);
    QLabel* title = plainTextLabel(l10n->communityPickRecipeToPublish(), 18, QFont::Bold, colors.ink, this);
    title->setObjectName(QStringLiteral("singleRecipePickerTitle"));
    page->addWidget(title);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("singleRecipePickerSearch"));
    m_search->setPlaceholderText(l10n->communitySearchYourRecipes());
    m_search->addAction(AppIcons::icon(QStringLiteral(":/icons/search.svg"), colors.inkMuted, 18), QLineEdit::LeadingPosition);
    m_search->setStyleSheet(QStringLiteral("QLineEdit { border-radius: 12px; }"));
    connect(m_search, &QLineEdit::textChanged, this, &SingleRecipePicker::refill);
    page->addWidget(m_search);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("singleRecipePickerList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_rows = new QWidget(scroll);
    m_rowLayout = new QVBoxLayout(m_rows);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(2);
    scroll->setWidget(m_rows);
    page->addWidget(scroll, 1);
    m_noResults = plainTextLabel(l10n->searchNoResults(), 14, QFont::Normal, colors.inkMuted, this);
    m_noResults->setObjectName(QStringLiteral("singleRecipePickerEmpty"));
    m_noResults->setAlignment(Qt::AlignCenter);
    page->addWidget(m_noResults, 1);
    // The first fill comes last because refill() reads the search field, the row layout and the
    // empty label, and reaches the scroll area through the parents of m_rows.
    refill();
}

QList<Recipe> SingleRecipePicker::matching(const QList<Recipe>& recipes, const QString& query)
{
    // A query of " Pie " becomes "pie" and matches "Apple Pie"; one of spaces alone becomes empty
    // and returns the whole list.
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return recipes;
    QList<Recipe> shown;
    for (const Recipe& recipe : recipes) {
        if (recipe.title.toLower().contains(q))
            shown.append(recipe);
    }
    return shown;
}

QStringList SingleRecipePicker::shownTitles() const
{
    QStringList titles;
    for (const Recipe& recipe : m_shown)
        titles.append(recipe.title);
    return titles;
}

void SingleRecipePicker::choose(int row)
{
    // The row may come from outside through the public method, so it is checked against the
    // filtered list, not the full one. An empty callback is passed over, since calling it would
    // throw.
    if (row < 0 || row >= m_shown.size() || !m_onChoose)
        return;
    m_onChoose(m_shown[row].id);
}

void SingleRecipePicker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Focus is set on the next turn of the event loop, after the show has been handled. The field
    // is the timer's context object, so the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, m_search, [search = m_search] { search->setFocus(Qt::OtherFocusReason); });
}

void SingleRecipePicker::refill()
{
    // takeAt() gives up the layout item but not its widget, so both are disposed of here. Rows are
    // hidden at once because deleteLater() leaves them alive until the event loop runs. The
    // trailing stretch has no widget and goes with its item, so stretches don't pile up.
    while (QLayoutItem* item = m_rowLayout->takeAt(0)) {
        if (QWidget* row = item->widget()) {
            row->hide();
            row->deleteLater();
        }
        delete item;
    }
    m_shown = matching(m_recipes, m_search->text());
    const bool empty = m_shown.isEmpty();
    m_noResults->setVisible(empty);
    // QScrollArea::setWidget() put m_rows inside the viewport, so its grandparent is the scroll
    // area. Hiding that gives its space to the empty label.
    m_rows->parentWidget()->parentWidget()->setVisible(!empty);
    const RecipeImageServices services = RecipeImageServices::of(m_context);
    for (int i = 0; i < m_shown.size(); ++i) {
        const Recipe& recipe = m_shown[i];
        // Capturing the index is sound because m_shown changes only in refill(), which replaces
        // the rows as well.
        auto* row = new Clickable(
            [this](QPainter& painter, const QRect& rect, bool highlighted) {
                if (highlighted)
                    painter.fillRect(rect, appColors(this).surfaceHigh);
            },
            [this, i] { choose(i); }, recipe.title, m_rows);
        row->setObjectName(QStringLiteral("singleRecipePickerRow"));
        row->setFixedHeight(56);
        row->setCursor(Qt::PointingHandCursor);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(8, 6, 8, 6);
        layout->setSpacing(12);
        RecipeImageSource source{recipe.imagePath.value_or(QString()), recipe.id, recipe.title, recipe.courseId,
            recipe.categoryId, 320};
        auto* picture = new RecipeImage(services, source, 44.0, 44.0, row);
        // The picture and the title let mouse events through, so a press on either reaches the
        // row.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(picture);
        QLabel* title = plainTextLabel(QString(), 14, QFont::Normal, appColors(this).ink, row);
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The title is cut after the label exists because the cut is measured with the label's own
        // font; beyond 420 pixels it ends in an ellipsis.
        title->setText(title->fontMetrics().elidedText(recipe.title, Qt::ElideRight, 420));
        layout->addWidget(title, 1);
        m_rowLayout->addWidget(row);
    }
    m_rowLayout->addStretch(1);
}

} // namespace quillmere

#include "moc_single_recipe_picker.cpp"
