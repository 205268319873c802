/*
 * Runs the page on which a recipe is made or changed. The constructor builds a header and a stack
 * of faces, then load() fills m_content and shows the form or a status. While editing, the
 * ingredient lines live in m_lines and the rest in m_content; content() joins the two for saving,
 * estimating and comparing. The first painted form frame fixes the baseline that the navigation
 * guard compares with before the page is left. The longer coroutines keep a QPointer to the page
 * and test it after a wait, since the page can close meanwhile.
 */
#include "ui/screens/editor/recipe_edit_screen.h"

#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "database/tags_dao.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/app_router.h"
#include "router/navigation_guard.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/collab/collab_service.h"
#include "services/editor/recipe_editor_saver.h"
#include "services/editor/stored_recipe_content.h"
#include "ui/screens/editor/edit_snapshot.h"
#include "ui/screens/editor/editor_details_page.h"
#include "ui/screens/editor/editor_ingredients_page.h"
#include "ui/screens/editor/ingredient_lines_model.h"
#include "ui/screens/editor/ingredient_lines_view.h"
#include "ui/screens/editor/ingredient_link_writer.h"
#include "ui/screens/editor/link_candidates.h"
#include "ui/screens/editor/nutrition_estimate_rows.h"
#include "ui/screens/editor/recipe_link_screen.h"
#include "ui/screens/editor/recipe_prefill.h"
#include "ui/screens/editor/wheel_tab_body.h"
#include "ui/screens/nutrition/nutrition_calculation_sheet.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/recipe_edit_instructions/instructions_editor.h"
#include "utils/diagnostics.h"

#include <QDir>
#include <algorithm>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

namespace {

Json prefillJson(const QVariant& prefill)
{
    // A list or a plain value gives no object here and ends as an empty one, so the caller still
    // has something to read from.
    const QJsonDocument document = QJsonDocument::fromVariant(prefill);
    if (!document.isObject())
        return Json::object();
    const QByteArray bytes = document.toJson(QJsonDocument::Compact);
    // Exceptions are off: text that did not parse would come back as a discarded value instead of
    // throwing out of load().
    return Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
}

// A holder that centres its child and keeps it at most `maxWidth` wide (0: no cap).
QWidget* centred(QWidget* child, int maxWidth)
{
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(0);
    // The child takes the width up to its cap and the two stretches share what is left: 1000 px
    // with a cap of 800 leaves 100 on each side. placeTabs finds the child at layout index 1, so
    // the order of these three items matters.
    row->addWidget(child, 1);
    row->addStretch(0);
    if (maxWidth > 0)
        child->setMaximumWidth(maxWidth);
    return holder;
}

// The place a page built later goes into, holding the width cap until then.
QWidget* pageSlot()
{
    auto* slot = new QWidget;
    auto* column = new QVBoxLayout(slot);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return slot;
}

} // namespace

RecipeEditScreen::RecipeEditScreen(AppContext& context, RecipeEditArguments arguments, QWidget* parent)
    : QWidget(parent), m_context(context), m_arguments(std::move(arguments))
{
    setObjectName(QStringLiteral("recipeEditScreen"));
    // Outside a navigator the router and guard stay unset: a save then leaves the page open, and
    // no guard is set.
    if (const std::optional<Navigator> navigator = Navigator::of(this)) {
        m_router = navigator->router;
        m_guard = navigator->guard;
        // The page is built while it is the router's top entry.
        if (m_router)
            m_entryKey = m_router->current().key;
    }
    m_content.recipeId = m_arguments.recipeId;
    m_content.cookbookId = m_arguments.cookbookId;
    const auto l10n = contextCatalogue(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("recipeEditHeader"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(8, 8, 16, 8);
    headerRow->addWidget(new HeaderBackButton(guardedBackFrom));
    m_title = new QLabel(m_arguments.recipeId ? l10n->recipeEdit() : l10n->recipeAdd());
    m_title->setObjectName(QStringLiteral("recipeEditTitle"));
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    headerRow->addWidget(m_title, 1);
    m_saveButton = new QPushButton(l10n->actionSave());
    m_saveButton->setObjectName(QStringLiteral("recipeSaveButton"));
    m_saveButton->setMinimumHeight(44);
    m_saveButton->setMinimumWidth(96);
    m_saveButton->setDefault(true);
    m_saveRing = new ProgressRing(18, [](const AppColors&) { return QColor(Qt::white); }, m_saveButton);
    m_saveRing->hide();
    connect(m_saveButton, &QPushButton::clicked, this, [this] { save(); });
    headerRow->addWidget(m_saveButton);
    column->addWidget(header);

    auto* shortcut = new QShortcut(QKeySequence::Save, this);
    // Ctrl+S works only while the focus is in this page, so an editor lying under another page
    // does not answer it.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] { save(); });

    m_faces = new QStackedWidget;
    m_loadingFace = new QWidget;
    auto* loadingColumn = new QVBoxLayout(m_loadingFace);
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(new ProgressRing(32, [](const AppColors& colors) { return colors.accent; }), 0,
        Qt::AlignCenter);
    loadingColumn->addStretch(1);
    m_faces->addWidget(m_loadingFace);

    m_statusFace = new QWidget;
    m_statusFace->setObjectName(QStringLiteral("recipeEditStatus"));
    auto* statusColumn = new QVBoxLayout(m_statusFace);
    statusColumn->addStretch(1);
    m_statusTitle = new QLabel;
    QFont statusFont = m_statusTitle->font();
    statusFont.setPixelSize(18);
    statusFont.setBold(true);
    m_statusTitle->setFont(statusFont);
    m_statusTitle->setAlignment(Qt::AlignCenter);
    statusColumn->addWidget(m_statusTitle);
    m_statusText = new QLabel;
    m_statusText->setObjectName(QStringLiteral("recipeEditStatusText"));
    m_statusText->setAlignment(Qt::AlignCenter);
    m_statusText->setWordWrap(true);
    statusColumn->addWidget(m_statusText);
    m_retry = new QPushButton(l10n->actionRetry());
    m_retry->setObjectName(QStringLiteral("recipeEditRetry"));
    connect(m_retry, &QPushButton::clicked, this, [this] { reload(); });
    statusColumn->addWidget(m_retry, 0, Qt::AlignCenter);
    statusColumn->addStretch(2);
    m_faces->addWidget(m_statusFace);
    column->addWidget(m_faces, 1);

    // The page filters its own events to see its first paint. load() comes last because a new
    // recipe is built without any wait, straight into the faces and buttons made above.
    installEventFilter(this);
    showLoading();
    load();
}

RecipeEditScreen::~RecipeEditScreen()
{
    // The guard goes first, so navigation asks no page that is being torn down; then the picked
    // photos the page noted are deleted.
    withdrawGuard();
    removeTakenPicks();
}

const EditorContent& RecipeEditScreen::content() const
{
    // m_content.lines is only what was loaded, so code that needs the lines as typed has to come
    // through here. The result is one shared member, rewritten by the next call: copy it when it
    // must outlast that.
    m_view = m_content;
    if (m_lines)
        m_view.lines = m_lines->lines();
    return m_view;
}

bool RecipeEditScreen::hasUnsavedChanges() const
{
    // False until the form has been painted once, since there is no baseline to compare with
    // before that, and false on the loading and status faces.
    return m_baselineTaken && m_state == State::editing && editSnapshot(content()) != m_baseline;
}

WheelTabBody* RecipeEditScreen::tabBody(int index) const
{
    return index >= 0 && index < m_bodies.size() ? m_bodies.at(index) : nullptr;
}

QCoro::Task<> RecipeEditScreen::reload()
{
    showLoading();
    co_await load();
}

QCoro::Task<> RecipeEditScreen::load()
{
    QPointer<RecipeEditScreen> self(this);
    IdStamps& ids = m_context.database().database().idStamps();
    if (!m_arguments.recipeId) {
        // No wait happens on this path, so the form of a new recipe already stands when the
        // constructor returns.
        m_content = m_arguments.prefill.isValid()
            ? prefillEditorContent(prefillJson(m_arguments.prefill), m_arguments.cookbookId, ids)
            : blankEditorContent(m_arguments.cookbookId, ids);
        showForm();
        co_return;
    }
    const QString id = *m_arguments.recipeId;
    RecipeDao& recipes = m_context.database().recipeDao();
    TagsDao& tags = m_context.database().tagsDao();
    try {
        auto recipeTask = recipes.getRecipeById(id);
        const std::optional<Recipe> recipe = co_await recipeTask;
        if (!self)
            co_return;
        // Missing or trashed: a save would replace the rows of a recipe in the trash.
        if (!recipe) {
            showStatus(State::notAvailable, contextCatalogue(this)->recipeNotAvailableBody());
            co_return;
        }
        const CollabService& collab = m_context.collab();
        if (collab.isCollabCookbook(recipe->cookbookId) && !collab.canEditCookbook(recipe->cookbookId)) {
            showStatus(State::viewOnly, contextCatalogue(this)->recipeViewOnlyBody());
            co_return;
        }
        // The page may close during any read; the library may go with it.
        auto ingredientsTask = recipes.getIngredientsForRecipe(id);
        const QList<Ingredient> ingredients = co_await ingredientsTask;
        if (!self)
            co_return;
        auto stepsTask = recipes.getStepsForRecipe(id);
        const QList<Step> steps = co_await stepsTask;
        if (!self)
            co_return;
        auto tagsTask = tags.getTagsForRecipe(id);
        const QList<Tag> tagRows = co_await tagsTask;
        if (!self)
            co_return;
        auto linksTask = recipes.getIngredientLinksMap(id);
        IngredientLinksMap links = co_await linksTask;
        if (!self)
            co_return;
        QStringList tagIds;
        for (const Tag& tag : tagRows)
            tagIds.append(tag.id);
        // Built only after all the reads, so a failed read or a close halfway leaves no half
        // filled form.
        self->m_content = storedRecipeContent(*recipe, ingredients, steps, tagIds, ids);
        if (!self->m_content.cookbookId)
            self->m_content.cookbookId = recipe->cookbookId;
        // showForm comes first because buildForm makes m_lines, on which the links are then set.
        self->showForm();
        self->m_lines->setLinks(std::move(links));
    } catch (...) {
        const QString shown = error_report::logged(self, u"RecipeEdit", QStringLiteral("Could not load ") + id,
            std::current_exception());
        if (self)
            self->showStatus(State::failed, shown);
    }
}

void RecipeEditScreen::showLoading()
{
    m_state = State::loading;
    m_faces->setCurrentWidget(m_loadingFace);
    syncSaveButton();
}

void RecipeEditScreen::showStatus(State state, const QString& text)
{
    m_state = state;
    const auto l10n = contextCatalogue(this);
    m_statusTitle->setText(state == State::failed ? l10n->errorGeneric() : l10n->recipeNotAvailableTitle());
    m_statusText->setText(text);
    // Retry is offered only for a failed read, which may succeed next time; a missing and a
    // view-only recipe share the other title.
    m_retry->setVisible(state == State::failed);
    m_faces->setCurrentWidget(m_statusFace);
    // Nothing here can be lost, so nothing is guarded.
    withdrawGuard();
    syncSaveButton();
    Q_EMIT loaded(state);
}

void RecipeEditScreen::showForm()
{
    buildForm();
    m_state = State::editing;
    m_faces->setCurrentWidget(m_formFace);
    syncSaveButton();
    placeTabs();
    // Sent last, when the state is set and the tabs are placed, so a listener can use the pages at
    // once.
    Q_EMIT loaded(m_state);
}

void RecipeEditScreen::buildForm()
{
    // A form from an earlier load is thrown away, together with the lists of pointers into it.
    // m_lines is kept: it belongs to the page, not to the form, and just gets new lines.
    if (m_formFace) {
        m_faces->removeWidget(m_formFace);
        m_formFace->deleteLater();
        m_bodies.clear();
        m_cappedHolders.clear();
    }
    m_tabsPlaced = false;
    IdStamps& ids = m_context.database().database().idStamps();
    m_formFace = new QWidget;
    m_formFace->setObjectName(QStringLiteral("recipeEditForm"));
    auto* column = new QVBoxLayout(m_formFace);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_tabBar = new QTabBar;
    m_tabBar->setObjectName(QStringLiteral("recipeEditTabs"));
    m_tabBar->setExpanding(true);
    m_tabBar->setDrawBase(false);
    m_tabBar->setFixedHeight(kTabBarHeight);
    column->addWidget(centred(m_tabBar, kTabBarMaxWidth));
    m_tabPages = new QStackedWidget;
    column->addWidget(m_tabPages, 1);
    connect(m_tabBar, &QTabBar::currentChanged, m_tabPages, [this](int index) {
        if (index >= 0 && index < m_tabPages->count())
            m_tabPages->setCurrentIndex(index);
    });

    m_details = new EditorDetailsPage(EditorDetailsServices{m_context.imagePicker(), m_context.clock(),
                                          m_context.database().tagsDao(), m_context.database().customTaxonomyDao(), ids},
        m_content);
    connect(m_details, &EditorDetailsPage::calculateRequested, this, [this] { calculateNutrition(); });
    connect(m_details, &EditorDetailsPage::edited, this, &RecipeEditScreen::noteTakenPicks);

    if (!m_lines) {
        m_lines = new IngredientLinesModel(ids, this);
    }
    m_lines->setLines(m_content.lines);
    // Both pages start as empty slots; ingredientsPage() and instructionsEditor() fill them on
    // first use. Clearing the pointers makes a rebuilt form get pages of its own instead of those
    // of the old one.
    m_ingredients = nullptr;
    m_instructions = nullptr;
    m_ingredientsSlot = pageSlot();
    m_instructionsSlot = pageSlot();

    auto* details = centred(m_details, kPageMaxWidth);
    auto* ingredients = centred(m_ingredientsSlot, kPageMaxWidth);
    auto* instructions = centred(m_instructionsSlot, kPageMaxWidth);
    // The details page is left out: it keeps its cap in the wide layout too.
    m_cappedHolders = {ingredients, instructions};
    for (QWidget* body : {details, ingredients, instructions})
        m_bodies.append(new WheelTabBody(body, *m_tabBar, m_context.clock()));
    connect(m_tabPages, &QStackedWidget::currentChanged, this, &RecipeEditScreen::buildPagesOf);

    // Held out of sight until the wide layout puts it in the tab pages.
    m_splitTab = new QWidget(m_formFace);
    m_splitTab->hide();
    m_splitTab->setObjectName(QStringLiteral("recipeEditSplit"));
    auto* split = new QHBoxLayout(m_splitTab);
    split->setContentsMargins(0, 0, 0, 0);
    split->setSpacing(0);
    m_splitLine = new QWidget(m_splitTab);
    m_splitLine->setObjectName(QStringLiteral("recipeEditSplitLine"));
    m_splitLine->setFixedWidth(1);
    m_splitLine->setAutoFillBackground(true);
    m_formFace->installEventFilter(this);
    m_faces->addWidget(m_formFace);
}

EditorIngredientsPage* RecipeEditScreen::ingredientsPage()
{
    // Built on the first call and handed out again after that; without a slot there is nothing to
    // build into.
    if (m_ingredients || !m_ingredientsSlot)
        return m_ingredients;
    m_ingredients = new EditorIngredientsPage(*m_lines, m_content.isEditing());
    connect(m_ingredients, &EditorIngredientsPage::linkRecipeRequested, this,
        [this](const QString& lineId, const QString& text) { showLinkRecipePicker(lineId, text); });
    connect(m_ingredients, &EditorIngredientsPage::addButtonsWanted, this, [this](QWidget* buttons) {
        WheelTabBody* body = m_bodies.value(1);
        if (!body || !buttons->isVisible())
            return;
        // Scrolls just far enough to show the buttons with 16 px of room above or below.
        body->ensureWidgetVisible(buttons, 0, 16);
    });
    m_ingredientsSlot->layout()->addWidget(m_ingredients);
    // A layout shows a child added to a visible widget only on the next turn; this frame needs it.
    if (m_ingredientsSlot->isVisible())
        m_ingredients->show();
    return m_ingredients;
}

InstructionsEditor* RecipeEditScreen::instructionsEditor()
{
    if (m_instructions || !m_instructionsSlot)
        return m_instructions;
    IdStamps& ids = m_context.database().database().idStamps();
    m_instructions = new InstructionsEditor(m_context.imagePicker(), m_context.fileExists(), ids, m_context.clock());
    // The steps are set before the signal is connected, so filling the editor does not write back
    // into m_content. After that each change replaces m_content.steps as a whole.
    m_instructions->setSteps(m_content.steps);
    connect(m_instructions, &InstructionsEditor::stepsChanged, this, [this](const QList<EditableStep>& steps) {
        m_content.steps = steps;
        noteTakenPicks();
    });
    m_instructionsSlot->layout()->addWidget(m_instructions);
    if (m_instructionsSlot->isVisible())
        m_instructions->show();
    return m_instructions;
}

void RecipeEditScreen::buildPagesOf(int tabPage)
{
    const QWidget* page = m_tabPages->widget(tabPage);
    if (!page || m_placingTabs)
        return;
    // The split tab needs both pages, a single tab only its own. While placeTabs moves pages
    // about, the stack reports passing current pages that the user never sees, and building for
    // those would undo the late building.
    if (page == m_splitTab || page == m_bodies.value(1))
        ingredientsPage();
    if (page == m_splitTab || page == m_bodies.value(2))
        instructionsEditor();
}

void RecipeEditScreen::applyBodyWidth(int width)
{
    const bool wide = width >= kWideBody;
    // Called on each resize, but the tabs move only when the width crosses kWideBody or when they
    // were not placed yet; otherwise every pixel of a window drag would throw the user back to the
    // first tab.
    if (m_tabsPlaced && wide == m_wide)
        return;
    m_wide = wide;
    placeTabs();
}

void RecipeEditScreen::placeTabs()
{
    if (!m_formFace)
        return;
    // The first placement measures the page itself, as no resize need have come since the form was
    // built.
    if (!m_tabsPlaced)
        m_wide = width() >= kWideBody;
    m_tabsPlaced = true;
    const auto l10n = contextCatalogue(this);
    // Blocked so that removing and adding tabs does not switch the stack through currentChanged.
    // The stack still sends its own signal, which m_placingTabs makes buildPagesOf ignore.
    const QSignalBlocker blockTabs(m_tabBar);
    m_placingTabs = true;
    while (m_tabBar->count() > 0)
        m_tabBar->removeTab(0);
    while (m_tabPages->count() > 0)
        m_tabPages->removeWidget(m_tabPages->widget(0));
    auto* split = static_cast<QHBoxLayout*>(m_splitTab->layout());
    m_tabPages->addWidget(m_bodies.at(0));
    m_tabBar->addTab(l10n->tabDetails());
    QColor line = palette().color(QPalette::Mid);
    line.setAlphaF(0.4);
    QPalette linePalette = m_splitLine->palette();
    linePalette.setColor(QPalette::Window, line);
    m_splitLine->setPalette(linePalette);
    if (m_wide) {
        // Side by side each page fills its half, so the cap is lifted from the child that
        // centred() put at index 1.
        for (QWidget* holder : m_cappedHolders)
            holder->layout()->itemAt(1)->widget()->setMaximumWidth(QWIDGETSIZE_MAX);
        // Adding a widget the layout already holds moves it to the end. After a narrow spell only
        // the line is left in the split, so adding body, line, body again puts the line back in
        // the middle.
        split->addWidget(m_bodies.at(1), 1);
        split->addWidget(m_splitLine);
        split->addWidget(m_bodies.at(2), 1);
        // The stack hides its pages that are not current, and that hiding stays with them after
        // the move; without this the split would show blank halves.
        m_bodies.at(1)->show();
        m_bodies.at(2)->show();
        m_tabPages->addWidget(m_splitTab);
        // A tab takes "&" as a mnemonic; the title's "&" is a word.
        m_tabBar->addTab(l10n->recipeEditIngredientsSteps().replace(QLatin1Char('&'), QStringLiteral("&&")));
    } else {
        for (QWidget* holder : m_cappedHolders)
            holder->layout()->itemAt(1)->widget()->setMaximumWidth(kPageMaxWidth);
        m_tabPages->addWidget(m_bodies.at(1));
        m_tabPages->addWidget(m_bodies.at(2));
        m_tabBar->addTab(l10n->ingredientsTitle());
        m_tabBar->addTab(l10n->instructionsTitle());
    }
    m_placingTabs = false;
    // Crossing the width shows the first tab again.
    m_tabBar->setCurrentIndex(0);
    m_tabPages->setCurrentIndex(0);
}

void RecipeEditScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyBodyWidth(event->size().width());
}

bool RecipeEditScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        // The guard waits for the first frame; the baseline for the first frame of the form.
        if (watched == this && !m_guardToken && m_state != State::notAvailable && m_state != State::viewOnly
            && m_state != State::failed)
            QTimer::singleShot(0, this, &RecipeEditScreen::setGuard);
        if (watched == m_formFace && !m_baselineTaken && m_state == State::editing)
            onFirstFormPaint();
    }
    return QWidget::eventFilter(watched, event);
}

void RecipeEditScreen::onFirstFormPaint()
{
    // Later comparisons use content() as well, so whatever the model made of the loaded lines is
    // on both sides and does not count as a change. The flag is not lowered again, so later frames
    // leave the baseline alone.
    m_baselineTaken = true;
    m_baseline = editSnapshot(content());
}

void RecipeEditScreen::setGuard()
{
    // Tested again here, because several paints can each queue a call before the first one holds a
    // token, and the state may have changed between the paint and this call.
    if (m_guardToken || !m_guard || m_closing || m_state == State::notAvailable || m_state == State::viewOnly
        || m_state == State::failed)
        return;
    QPointer<RecipeEditScreen> self(this);
    // The callback holds no bare pointer to the page; if the page is gone, it lets the navigation
    // pass.
    m_guardToken = m_guard->set(
        [self]() -> QCoro::Task<bool> {
            if (!self)
                co_return true;
            co_return co_await self->confirmDiscardIfNeeded();
        },
        m_entryKey);
}

void RecipeEditScreen::withdrawGuard()
{
    if (m_guard && m_guardToken)
        m_guard->clear(m_guardToken);
    m_guardToken = 0;
}

QCoro::Task<bool> RecipeEditScreen::confirmDiscardIfNeeded()
{
    if (m_discardChosen || !hasUnsavedChanges())
        co_return true;
    QPointer<RecipeEditScreen> self(this);
    const auto l10n = contextCatalogue(this);
    ChoiceDialogParts question{l10n->unsavedChangesTitle(), l10n->unsavedChangesBody(), l10n->unsavedKeepEditing(),
        l10n->unsavedDiscard(), true};
    auto asking = askChoice(this, std::move(question));
    const std::optional<bool> answer = co_await asking;
    // A dialog closed without a choice gives no value and counts as keep editing.
    const bool discard = answer.value_or(false);
    if (discard && self) {
        // The flag holds until the event loop turns, so a second query during the same navigation
        // is not asked again. It then falls back, and if the page stayed open after all, the next
        // attempt to leave asks anew.
        self->m_discardChosen = true;
        QTimer::singleShot(0, self, [self] {
            if (self)
                self->m_discardChosen = false;
        });
    }
    co_return discard;
}

void RecipeEditScreen::syncSaveButton()
{
    m_saveButton->setVisible(m_state == State::editing || m_state == State::loading);
    m_saveButton->setEnabled(m_state == State::editing && !m_saving);
    // The label gives way to the ring, which is centred on the button: a 96 px button and an 18 px
    // ring put it at x 39.
    m_saveButton->setText(m_saving ? QString() : contextCatalogue(this)->actionSave());
    m_saveRing->setVisible(m_saving);
    if (m_saving)
        m_saveRing->move((m_saveButton->width() - m_saveRing->width()) / 2,
            (m_saveButton->height() - m_saveRing->height()) / 2);
}

QCoro::Task<> RecipeEditScreen::save()
{
    // One save at a time; the button and Ctrl+S both come here.
    if (m_saving || m_state != State::editing)
        co_return;
    QPointer<RecipeEditScreen> self(this);
    // Taken now: the View action runs after this page has closed.
    QPointer<AppRouter> router = m_router;
    // Set before the first wait, so a second press during the save returns at the top.
    m_saving = true;
    syncSaveButton();
    auto saving = m_context.recipeEditorSaver().save(content());
    const RecipeSaveResult result = co_await saving;
    if (!self)
        co_return;
    self->m_saving = false;
    self->syncSaveButton();
    const auto l10n = contextCatalogue(self);
    // A failed save leaves the form open in the editing state, so the user can try again. A blank
    // title gets a plain notice and no log entry.
    if (!result.isSaved()) {
        if (result.status == RecipeSaveStatus::BlankTitle)
            AppSnackbar::info(self, l10n->errorGeneric());
        else if (result.failure)
            AppSnackbar::error(self, l10n->errorSavingRecipe(
                error_report::logged(self, u"RecipeEdit", u"Saving failed", result.failure)));
        else
            AppSnackbar::error(self, l10n->errorSavingRecipe(result.errorText));
        Q_EMIT self->saveFinished(false);
        co_return;
    }
    self->m_content.stepPhotoServerKeys = result.stepPhotoServerKeys;
    QString message = result.isNew ? l10n->successSaved() : l10n->recipeUpdated();
    if (result.autoLinkedCount > 0)
        message += QStringLiteral(" · ") + l10n->autoLinkedSubRecipes(result.autoLinkedCount);
    const QString recipeId = result.recipeId;
    AppSnackbar::successWithAction(self, message, l10n->actionView(), [router, recipeId] {
        if (router)
            router->go(routeLocation(Route::Recipe, {recipeId}));
    });
    Q_EMIT self->saveFinished(true);
    // The page's own close after a save is not asked.
    self->m_closing = true;
    // m_closing is raised first, since withdrawing alone would let the next paint set the guard
    // again.
    self->withdrawGuard();
    // Leaves only when this page is still on top; if the user went elsewhere during the save, that
    // page stays.
    if (router && router->current().key == self->m_entryKey) {
        // A new recipe is what the user goes on with: its page takes the editor's place.
        if (result.isNew)
            router->replace(routeLocation(Route::Recipe, {recipeId}));
        else
            router->back();
    }
}

QCoro::Task<> RecipeEditScreen::calculateNutrition()
{
    if (m_calculating || m_state != State::editing)
        co_return;
    // A copy, as content() returns the shared m_view.
    const EditorContent current = content();
    QList<Ingredient> rows = nutritionEstimateRows(current);
    if (rows.isEmpty()) {
        AppSnackbar::info(this, contextCatalogue(this)->ingredientsEmpty());
        co_return;
    }
    QPointer<RecipeEditScreen> self(this);
    m_calculating = true;
    m_details->setCalculating(true);
    std::optional<NutritionData> existing;
    if (current.nutrition) {
        NutritionDataReadResult read = NutritionData::fromJson(*current.nutrition);
        existing = read.data;
    }
    try {
        NutritionSheetServices services = NutritionSheetServices::of(m_context);
        QString servings = nutritionEstimateServings(current);
        auto sheet = NutritionCalculationSheet::show(this, std::move(services), existing, std::move(rows),
            current.recipeId, std::move(servings));
        const std::optional<NutritionData> result = co_await sheet;
        // No result means the sheet gave no new figures; those in m_content stay as they were.
        if (self && result) {
            self->m_content.nutrition = result->toJson();
            self->m_details->showNutrition();
            AppSnackbar::info(self, contextCatalogue(self)->nutritionCalculated());
        }
    } catch (...) {
        const QString cause = error_report::logged(self, u"RecipeEdit", u"Nutrition calculation failed",
            std::current_exception());
        if (self)
            AppSnackbar::error(self, contextCatalogue(self)->nutritionCalculationFailed() + QStringLiteral(": ") + cause);
    }
    if (!self)
        co_return;
    // Reached after success, cancel and failure alike, so the next calculation can start.
    self->m_calculating = false;
    self->m_details->setCalculating(false);
}

// Both strings are taken by value because they are read after the waits, when the signal's
// arguments may be gone.
QCoro::Task<> RecipeEditScreen::showLinkRecipePicker(QString lineId, QString lineText)
{
    // A recipe never stored has no row to link from.
    if (!m_content.recipeId || m_state != State::editing || m_linkPageOpen || !m_router)
        co_return;
    // One link page at a time; a page still on the stack is the one open.
    const auto& stack = m_router->stack();
    if (m_linkPageKey && std::any_of(stack.cbegin(), stack.cend(),
                             [this](const RouterEntry& entry) { return entry.key == m_linkPageKey; }))
        co_return;
    QPointer<RecipeEditScreen> self(this);
    const QString recipeId = *m_content.recipeId;
    RecipeDao& recipes = m_context.database().recipeDao();
    QList<Recipe> all;
    std::optional<Recipe> edited;
    // Two marks keep to one link page: m_linkPageOpen covers the reads until the page is pushed,
    // m_linkPageKey the time it is on the stack. An early return below, while the editor lives,
    // has to lower the flag, or the picker would not open again.
    m_linkPageOpen = true;
    try {
        auto allTask = recipes.getAllRecipes();
        all = co_await allTask;
        if (!self)
            co_return;
        auto editedTask = recipes.getRecipeById(recipeId);
        edited = co_await editedTask;
    } catch (...) {
        const QString cause = error_report::logged(self, u"RecipeEdit", u"Could not read the recipes to link",
            std::current_exception());
        if (!self)
            co_return;
        self->m_linkPageOpen = false;
        AppSnackbar::info(self, contextCatalogue(self)->errorWithMessage(cause));
        co_return;
    }
    if (!self)
        co_return;
    // Gone or trashed meanwhile: a copy would have no cookbook to go to.
    if (!edited || !self->m_router || self->m_state != State::editing) {
        self->m_linkPageOpen = false;
        if (!edited)
            AppSnackbar::info(self, contextCatalogue(self)->recipeNotAvailableTitle());
        co_return;
    }
    // The row is looked up by line id only now, since rows can be added or moved while the reads
    // run.
    const QList<Recipe> linked = self->m_lines->linkedRecipes(self->m_lines->rowOf(lineId));
    QSet<QString> linkedIds;
    for (const Recipe& recipe : linked)
        linkedIds.insert(recipe.id);
    LinkCandidates candidates = splitLinkCandidates(all, recipeId, edited->cookbookId, linkedIds);
    // The three handlers share one writer, which lives as long as the last copy of them.
    auto writer = std::make_shared<IngredientLinkWriter>(self->m_context.database().database(), recipeId, lineId,
        edited->cookbookId);
    RecipeLinkScreenInputs inputs{std::move(candidates.here), std::move(candidates.elsewhere), linked, lineText,
        [writer](Recipe recipe) { return writer->link(std::move(recipe)); },
        [writer](Recipe recipe) { return writer->copyAndLink(std::move(recipe)); },
        [writer](QString id) { return writer->unlink(std::move(id)); }};
    QPointer<AppRouter> router = self->m_router;
    // The closer needs the key that pushPage returns only after it was handed the builder, so both
    // share this holder: 0 until the push returns, the real key from then on.
    auto key = std::make_shared<quint64>(0);
    RecipeImageServices images = RecipeImageServices::of(self->m_context);
    *key = router->pushPage([self, router, key, images, inputs = std::move(inputs)](QWidget* parent) -> QWidget* {
        auto* screen = new RecipeLinkScreen(images, inputs, parent);
        // After the click that closed it has returned: the router deletes the page.
        screen->setCloser([router, key] {
            if (router)
                QTimer::singleShot(0, router.data(), [router, key] { router->closePage(*key); });
        });
        // The handlers work on the database and not on m_lines, so the editor reads the links
        // again once the link page is gone.
        if (self)
            connect(screen, &QObject::destroyed, self.data(), [self] { self->reloadLinks(); });
        return screen;
    });
    self->m_linkPageKey = *key;
    self->m_linkPageOpen = false;
}

QCoro::Task<> RecipeEditScreen::reloadLinks()
{
    if (!m_content.recipeId || !m_lines)
        co_return;
    QPointer<RecipeEditScreen> self(this);
    try {
        auto reading = m_context.database().recipeDao().getIngredientLinksMap(*m_content.recipeId);
        IngredientLinksMap links = co_await reading;
        if (!self || !self->m_lines)
            co_return;
        self->m_lines->setLinks(std::move(links));
        Q_EMIT self->linksReloaded();
    } catch (...) {
        // A failed read leaves the links already shown in place; it is only logged.
        error_report::log(u"RecipeEdit", u"Could not read the links", std::current_exception());
    }
}

void RecipeEditScreen::noteTakenPicks()
{
    // The closing slash keeps a neighbour out: with /data/picks as the folder, /data/picks2/a.jpg
    // does not match. In the temp folder only names starting with crop_ count.
    const QString picks = QDir(m_context.picksFolder()).absolutePath() + QLatin1Char('/');
    const QString temp = QDir(QDir::tempPath()).absolutePath() + QStringLiteral("/crop_");
    auto note = [&](const std::optional<QString>& path) {
        if (!path || path->isEmpty())
            return;
        // Made absolute so that it compares with the two prefixes. A noted path stays in the set,
        // so a photo that was picked and then replaced is still deleted at the end; a file outside
        // both places is not noted and so not deleted.
        const QString absolute = QFileInfo(*path).absoluteFilePath();
        if (absolute.startsWith(picks) || absolute.startsWith(temp))
            m_takenPicks.insert(absolute);
    };
    note(m_content.picturePath);
    for (const EditableStep& step : m_content.steps)
        note(step.imagePath);
}

void RecipeEditScreen::removeTakenPicks()
{
    // The save copied what it kept into the documents folder; the picks are ours to remove.
    for (const QString& path : std::as_const(m_takenPicks)) {
        // Removing also fails for a file that is already gone; only one that is still there is
        // worth a log line.
        if (!QFile::remove(path) && QFile::exists(path))
            logLine(u"RecipeEdit", QStringLiteral("Could not remove the picked photo %1").arg(path));
    }
}

} // namespace quillmere

#include "moc_recipe_edit_screen.cpp"
