/*
 * Runs the cookbook form from loading to leaving. The constructor builds the header and three
 * stacked faces, then shows the form at once for a new cookbook or starts load for an existing
 * one. Saving, deleting and picking a cover are coroutines on the UI thread, each held to one run
 * at a time by a flag. The page can be destroyed while one waits, so they keep what they need in
 * locals and check a QPointer before touching the page again. A finished save or delete ends in
 * leave, which navigates only if this page is still the current entry.
 */
#include "ui/screens/cookbooks/cookbook_edit_screen.h"

#include "database/app_database.h"
#include "database/cookbook_dao.h"
#include "database/recipe_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/image_picker_client.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/cookbooks/cookbook_actions.h"
#include "services/cookbooks/cookbook_cover_files.h"
#include "services/cookbooks/cookbook_editor.h"
#include "services/images/file_exists_cache.h"
#include "services/images/picks_folder.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/cookbooks/cookbook_cover_box.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/sheet_answer.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/touch_row.h"
#include "utils/id_stamps.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kFormWidth = 600;
// The answer the cover sheet gives for its gallery row. The coroutine in openCoverOptions compares
// against it, so both ends must use this constant.
const QString kGallery = QStringLiteral("gallery");

// The folder that holds the database file: "/data/app/main.db" gives "/data/app". Cover files are
// opened from and copied into places judged against this folder.
QString documentsOf(AppContext& context)
{
    return QFileInfo(context.databasePath()).absolutePath();
}

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(appColors(parent).inkSecondary.name(QColor::HexArgb)));
    return label;
}

} // namespace

CookbookEditScreen::CookbookEditScreen(AppContext& context, QString cookbookId, QWidget* parent)
    : QWidget(parent), m_context(context), m_cookbookId(std::move(cookbookId))
{
    setObjectName(QStringLiteral("cookbookEditScreen"));
    // Settled before anything is built: buildHeader and buildForm read it to decide whether the
    // Delete button and the recipe count exist at all.
    m_editing = !CookbookEditor::isCreateId(m_cookbookId);
    if (const std::optional<Navigator> navigator = Navigator::of(this)) {
        m_router = navigator->router;
        // The page is built while it is the router's top entry.
        if (m_router && !m_router->stack().isEmpty())
            m_entryKey = m_router->current().key;
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());

    // Made before buildForm, which uses it as the parent of the scroll area.
    m_faces = new QStackedWidget(this);
    m_loadingFace = new QWidget(m_faces);
    auto* loadingColumn = new QVBoxLayout(m_loadingFace);
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(new ProgressRing(32, [](const AppColors& c) { return c.accent; }, m_loadingFace), 0,
        Qt::AlignCenter);
    loadingColumn->addStretch(1);
    m_faces->addWidget(m_loadingFace);
    m_formFace = buildForm();
    m_faces->addWidget(m_formFace);
    const auto l10n = contextCatalogue(this);
    m_notFoundFace = new EmptyState(QStringLiteral(":/icons/search_off.svg"), l10n->errorGeneric(),
        l10n->cookbookMissingReason(), {}, {}, m_faces);
    m_notFoundFace->setObjectName(QStringLiteral("cookbookEditNotFound"));
    m_faces->addWidget(m_notFoundFace);
    column->addWidget(m_faces, 1);

    auto* shortcut = new QShortcut(QKeySequence::Save, this);
    // The shortcut works while focus is on this page or inside it. It goes through save, so the
    // same guards apply as for the button.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, &CookbookEditScreen::save);
    // The count follows the recipes table, as the cookbooks page's does.
    connect(&context.database().database(), &AppDatabase::tablesChanged, this, [this](const QSet<QString>& tables) {
        // In create mode there is no count label, and refreshCount returns at once.
        if (tables.contains(QStringLiteral("recipes")))
            refreshCount();
    });
    // Comes last because showFace switches between the faces and sets the header buttons, so all
    // of them must exist.
    if (m_editing) {
        showFace(Face::loading);
        load();
    } else {
        showFace(Face::form);
    }
}

CookbookEditScreen::~CookbookEditScreen() = default;

QWidget* CookbookEditScreen::buildHeader()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("cookbookEditHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(8, 8, 16, 8);
    row->setSpacing(8);
    row->addWidget(new HeaderBackButton(guardedBackFrom, header));
    m_title = new QLabel(m_editing ? l10n->editCookbook() : l10n->newCookbook(), header);
    m_title->setObjectName(QStringLiteral("cookbookEditTitle"));
    m_title->setTextFormat(Qt::PlainText);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(colors.ink.name(QColor::HexArgb)));
    row->addWidget(m_title, 1);
    // In create mode m_delete stays null, which is why later code tests it before use.
    if (m_editing) {
        m_delete = new QToolButton(header);
        m_delete->setObjectName(QStringLiteral("cookbookDeleteButton"));
        m_delete->setIcon(AppIcons::icon(QStringLiteral(":/icons/delete_outlined.svg"), colors.error, 24));
        m_delete->setIconSize(QSize(24, 24));
        m_delete->setFixedSize(40, 40);
        m_delete->setAutoRaise(true);
        m_delete->setCursor(Qt::PointingHandCursor);
        m_delete->setToolTip(l10n->cookbookDelete());
        m_delete->setAccessibleName(l10n->cookbookDelete());
        connect(m_delete, &QToolButton::clicked, this, &CookbookEditScreen::remove);
        row->addWidget(m_delete);
    }
    m_save = new QPushButton(l10n->actionSave(), header);
    m_save->setObjectName(QStringLiteral("cookbookSaveButton"));
    m_save->setMinimumHeight(40);
    m_save->setMinimumWidth(88);
    m_save->setCursor(Qt::PointingHandCursor);
    // The ring is a child of the button and in no layout; setSaving places it by hand when it is
    // needed.
    m_saveRing = new ProgressRing(16, [](const AppColors&) { return QColor(Qt::white); }, m_save);
    m_saveRing->hide();
    connect(m_save, &QPushButton::clicked, this, &CookbookEditScreen::save);
    row->addWidget(m_save);
    return header;
}

// Builds the fields empty. load fills them in edit mode, and runSave reads them back, so nothing
// typed is stored anywhere else meanwhile.
QWidget* CookbookEditScreen::buildForm()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    auto* scroll = new CentredScrollColumn(kFormWidth, QMargins(24, 16, 24, 32), m_faces);
    scroll->setObjectName(QStringLiteral("cookbookEditForm"));
    QVBoxLayout* column = scroll->column();
    QWidget* body = scroll->columnWidget();
    column->setSpacing(8);

    m_cover = new CookbookCoverBox(m_context.networkImages(), CookbookCoverFiles(documentsOf(m_context)),
        [this] { openCoverOptions(); }, body);
    column->addWidget(m_cover, 0, Qt::AlignHCenter);
    auto* hint = new QLabel(l10n->tapToAddCoverImage(), body);
    hint->setObjectName(QStringLiteral("cookbookCoverHint"));
    hint->setTextFormat(Qt::PlainText);
    hint->setAlignment(Qt::AlignCenter);
    hint->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(colors.inkMuted.name(QColor::HexArgb)));
    column->addWidget(hint);
    column->addSpacing(16);

    QLabel* nameLabel = fieldLabel(l10n->cookbookNameLabel(), body);
    column->addWidget(nameLabel);
    m_name = new QLineEdit(body);
    m_name->setObjectName(QStringLiteral("cookbookNameField"));
    m_name->setPlaceholderText(l10n->cookbookNameHint());
    m_name->setAccessibleName(l10n->cookbookNameLabel());
    m_name->setMinimumHeight(40);
    nameLabel->setBuddy(m_name);
    connect(m_name, &QLineEdit::returnPressed, this, &CookbookEditScreen::save);
    column->addWidget(m_name);
    m_nameError = new QLabel(body);
    m_nameError->setObjectName(QStringLiteral("cookbookNameError"));
    m_nameError->setTextFormat(Qt::PlainText);
    m_nameError->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(colors.error.name(QColor::HexArgb)));
    m_nameError->hide();
    column->addWidget(m_nameError);
    column->addSpacing(8);

    QLabel* descriptionLabel = fieldLabel(l10n->cookbookDescriptionLabel(), body);
    column->addWidget(descriptionLabel);
    m_description = new QPlainTextEdit(body);
    m_description->setObjectName(QStringLiteral("cookbookDescriptionField"));
    m_description->setPlaceholderText(l10n->cookbookDescriptionHint());
    m_description->setAccessibleName(l10n->cookbookDescriptionLabel());
    // Tab moves on to the next control; otherwise the editor would take it as text and hold
    // keyboard users in the field.
    m_description->setTabChangesFocus(true);
    // Three lines of text and the field's own padding.
    const int line = QFontMetrics(m_description->font()).lineSpacing();
    // With a line spacing of 17 pixels, for example, the field is 17 * 3 + 24 = 75 pixels high.
    m_description->setFixedHeight(line * 3 + 24);
    descriptionLabel->setBuddy(m_description);
    column->addWidget(m_description);

    if (m_editing) {
        column->addSpacing(16);
        auto* card = new QWidget(body);
        card->setObjectName(QStringLiteral("cookbookCountCard"));
        card->setAttribute(Qt::WA_StyledBackground);
        card->setStyleSheet(QStringLiteral("#cookbookCountCard { background: %1; border-radius: 12px; }")
                                .arg(colors.surfaceHigh.name(QColor::HexArgb)));
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(16, 14, 16, 14);
        row->setSpacing(12);
        auto* icon = new QLabel(card);
        icon->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/menu_book.svg"), 24, colors.inkSecondary, devicePixelRatioF()));
        row->addWidget(icon);
        // Shows zero until the first refreshCount, which load starts once the row is in the form.
        m_count = new QLabel(l10n->recipeCount(0), card);
        m_count->setObjectName(QStringLiteral("cookbookRecipeCount"));
        m_count->setTextFormat(Qt::PlainText);
        m_count->setStyleSheet(QStringLiteral("color: %1; font-size: 15px;").arg(colors.ink.name(QColor::HexArgb)));
        row->addWidget(m_count, 1);
        column->addWidget(card);
    }
    column->addStretch(1);
    return scroll;
}

CookbookActions CookbookEditScreen::actions() const
{
    return CookbookActions(m_context.database().database(), m_context.authService(), m_context.family(),
        m_context.community(), m_context.collab());
}

// Sets the visible face together with the state of Save and Delete. m_readOnly must be final
// before the form is shown, since it is read here. While loading, the buttons are visible but
// disabled.
void CookbookEditScreen::showFace(Face face)
{
    m_face = face;
    m_faces->setCurrentWidget(face == Face::loading ? m_loadingFace : face == Face::form ? m_formFace : m_notFoundFace);
    // Mended: a missing cookbook offers nothing to save or delete.
    m_save->setVisible(face != Face::notFound);
    m_save->setEnabled(face == Face::form && !m_saving && !m_readOnly);
    if (m_delete) {
        m_delete->setVisible(face != Face::notFound);
        m_delete->setEnabled(face == Face::form && !m_readOnly);
    }
}

void CookbookEditScreen::load()
{
    // The lambda captures nothing: its arguments are copied into the coroutine's frame and live
    // across the wait, whereas captures would die with the temporary lambda at the end of this
    // statement.
    [](QPointer<CookbookEditScreen> self, CookbookEditor editor, QString id) -> QCoro::Task<> {
        std::optional<Cookbook> row;
        try {
            auto reading = editor.load(id);
            row = co_await std::move(reading);
        } catch (...) {
            // The row stays empty after a failed read, so the page goes on to the not-found face
            // just as it does for a missing id.
            error_report::toast(self, u"Cookbooks", u"Loading the cookbook failed", std::current_exception());
        }
        if (!self)
            co_return;
        if (!row) {
            self->showFace(Face::notFound);
            co_return;
        }
        self->m_loaded = row;
        self->m_name->setText(row->name);
        self->m_description->setPlainText(row->description.value_or(QString()));
        self->setCoverPath(row->imagePath);
        // Worked out before applyReadOnly and showFace, which both read it. Shown in the other
        // order, the form would offer Save on a cookbook the user may not change.
        self->m_readOnly = !self->actions().mayChange(row->id);
        self->applyReadOnly();
        self->showFace(Face::form);
        self->refreshCount();
    }(QPointer(this), CookbookEditor(m_context.database().database()), m_cookbookId);
}

// Works in one direction: it locks the fields and gives the reason as a tooltip, but never unlocks
// them. Save and Delete are disabled by showFace, which load calls right after.
void CookbookEditScreen::applyReadOnly()
{
    if (!m_readOnly)
        return;
    const QString reason = contextCatalogue(this)->cookbookViewOnlyReason();
    m_name->setReadOnly(true);
    m_description->setReadOnly(true);
    m_cover->setEnabled(false);
    m_cover->setToolTip(reason);
    m_save->setToolTip(reason);
    if (m_delete)
        m_delete->setToolTip(reason);
}

void CookbookEditScreen::refreshCount()
{
    if (!m_count)
        return;
    // Each call takes a new number, and a result is shown if its number is still the latest. If
    // counts 4 and 5 overlap and 4 ends last, it is dropped and the newer figure stays.
    const quint64 generation = ++m_countGeneration;
    [](QPointer<CookbookEditScreen> self, RecipeDao recipes, QString id, quint64 generation) -> QCoro::Task<> {
        qint64 count = 0;
        try {
            auto counting = recipes.getRecipeCountForCookbook(id);
            count = co_await std::move(counting);
        } catch (...) {
            error_report::log(u"Cookbooks", u"Counting the recipes failed", std::current_exception());
            co_return; // the card keeps what it showed
        }
        if (self && generation == self->m_countGeneration)
            self->m_count->setText(contextCatalogue(self)->recipeCount(count));
    }(QPointer(this), m_context.database().recipeDao(), m_cookbookId, generation);
}

// An empty path is turned into no path. So m_coverPath having a value means there is a cover,
// which the Remove row in openCoverOptions relies on, and the database is not handed an empty
// string.
void CookbookEditScreen::setCoverPath(std::optional<QString> path)
{
    if (path && path->isEmpty())
        path.reset();
    m_coverPath = std::move(path);
    m_cover->setCoverPath(m_coverPath.value_or(QString()));
}

void CookbookEditScreen::setSaving(bool saving)
{
    m_saving = saving;
    // The same conditions as in showFace, so the end of a save does not enable the button on a
    // read-only or missing cookbook.
    m_save->setEnabled(!saving && m_face == Face::form && !m_readOnly);
    m_save->setText(saving ? QString() : contextCatalogue(this)->actionSave());
    if (saving) {
        const QSize ring(16, 16);
        // Centred by the button's size at this moment: 88 by 40 puts the ring at x = (88 - 16) / 2
        // = 36 and y = (40 - 16) / 2 = 12.
        m_saveRing->setGeometry(QRect(QPoint((m_save->width() - ring.width()) / 2, (m_save->height() - ring.height()) / 2), ring));
    }
    m_saveRing->setVisible(saving);
}

void CookbookEditScreen::save()
{
    // The returned task is dropped on purpose: a QCoro task starts running when called and goes on
    // without its handle. The guards and setSaving run before the first wait, so a second call
    // already sees m_saving set.
    runSave();
}

QCoro::Task<> CookbookEditScreen::runSave()
{
    // The flag stops a second click while the first write runs: one cookbook is written.
    if (m_saving || m_face != Face::form || m_readOnly)
        co_return;
    const auto l10n = contextCatalogue(this);
    // The check is made on the name in its stored form, not on the raw text, so input that would
    // be stored as empty is refused here with the error under the field.
    const QString name = CookbookEditor::storedName(m_name->text());
    if (name.isEmpty()) {
        m_nameError->setText(l10n->cookbookNameRequired());
        m_nameError->show();
        m_name->setFocus();
        co_return;
    }
    m_nameError->hide();
    setSaving(true);
    // Taken before the wait. After it, members may be gone, so the code goes through self and the
    // locals.
    QPointer<CookbookEditScreen> self(this);
    const CookbookEditor editor(m_context.database().database());
    std::optional<QString> description = CookbookEditor::storedDescription(m_description->toPlainText());
    // The two calls differ in that update names the row to change. Both pass m_coverPath as it
    // stands, so a cover picked or removed on the form reaches the database here.
    auto writing = m_editing ? editor.update(m_cookbookId, name, std::move(description), m_coverPath)
                             : editor.create(name, std::move(description), m_coverPath);
    const CookbookWriteResult result = co_await std::move(writing);
    if (!self)
        co_return;
    // Ends the saving state before the result is examined, so after a failure the form can be
    // corrected and saved again.
    self->setSaving(false);
    if (!result.ok()) {
        // Mended: a row deleted meanwhile is said so; the page stays with what was typed.
        const bool missing = result.status == CookbookWriteResult::Status::missing;
        AppSnackbar::info(self, l10n->errorGeneric() + QStringLiteral(": ")
                + (missing ? l10n->cookbookMissingReason() : error_report::userText(*l10n, result.failure)));
        co_return;
    }
    self->leave();
}

void CookbookEditScreen::remove()
{
    runDelete();
}

// Reads the cookbooks, asks the user, then deletes. m_deleting is held over all three steps,
// including the open question. Every way out that leaves the page open clears it; a successful
// delete does not, because the page is leaving.
QCoro::Task<> CookbookEditScreen::runDelete()
{
    if (!m_editing || m_deleting || m_saving || m_face != Face::form || m_readOnly)
        co_return;
    m_deleting = true;
    QPointer<CookbookEditScreen> self(this);
    const auto l10n = contextCatalogue(this);
    // These locals are what the steps after a wait use in place of members. The selection belongs
    // to the app context, not the page, so it can be updated even after the page has closed.
    const CookbookActions actions = this->actions();
    const CookbookDao cookbooks(m_context.database().database());
    Observable<std::optional<QString>>* selected = &m_context.cookbooks().selectedCookbookId();
    const QString id = m_cookbookId;
    // The name as loaded, not as typed: the question must name the cookbook that exists in the
    // database, whatever unsaved edit is in the field.
    const QString name = m_loaded ? m_loaded->name : QString();
    const auto fail = [self, l10n](const QString& error) {
        if (!self)
            return;
        self->m_deleting = false;
        AppSnackbar::info(self, l10n->errorGeneric() + QStringLiteral(": ") + error);
    };
    QList<Cookbook> all;
    qint64 count = 0;
    try {
        auto reading = cookbooks.getAllCookbooks();
        all = co_await std::move(reading);
        // With a single cookbook the delete is refused below, so its recipes are not counted.
        if (all.size() > 1) {
            auto counting = actions.liveRecipeCount(id);
            count = co_await std::move(counting);
        }
    } catch (...) {
        fail(error_report::logged(self, u"Cookbooks", u"Reading before the delete failed", std::current_exception()));
        co_return;
    }
    if (!self)
        co_return;
    if (all.size() <= 1) {
        self->m_deleting = false;
        AppSnackbar::warning(self, l10n->cookbookCannotDelete());
        co_return;
    }
    ChoiceDialogParts question{l10n->cookbookDelete(),
        count == 0 ? l10n->cookbookDeleteConfirmNamed(name) : l10n->cookbookDeleteWithRecipes(count, name),
        l10n->actionCancel(), l10n->actionDelete(), true, QStringLiteral(":/icons/warning_outlined.svg")};
    auto asking = askChoice(self, std::move(question));
    const std::optional<bool> answer = co_await std::move(asking);
    if (!self)
        co_return;
    // The answer is optional: no answer and a plain no both differ from true, so either of them
    // cancels.
    if (answer != true) {
        self->m_deleting = false;
        co_return;
    }
    auto deleting = actions.deleteCookbook(id);
    const CookbookDeleteResult result = co_await std::move(deleting);
    if (result.status == CookbookDeleteResult::Status::deleted) {
        // Mended: the selection never stays on a cookbook that is gone.
        if (selected->value() == id)
            selected->set(result.nextSelection);
        if (self)
            self->leave();
        co_return;
    }
    if (!self)
        co_return;
    self->m_deleting = false;
    // The count checked earlier may have changed while the question was open, so the delete itself
    // can still report that this is the last cookbook.
    if (result.status == CookbookDeleteResult::Status::onlyCookbook)
        AppSnackbar::warning(self, l10n->cookbookCannotDelete());
    else
        fail(error_report::userText(*l10n, result.failure));
}

// Returns the open sheet at once, or null when the form cannot take a cover now. The Remove row
// changes the form directly; the gallery row just answers, and the coroutine below starts the
// picker once the sheet has its result.
AdaptiveSheet* CookbookEditScreen::openCoverOptions()
{
    if (m_picking || m_readOnly || m_face != Face::form)
        return nullptr;
    QPointer<CookbookEditScreen> self(this);
    const auto l10n = contextCatalogue(this);
    const bool withRemove = m_coverPath.has_value();
    AdaptiveSheet* sheet = showAdaptiveSheet(this, [self, l10n, withRemove](QWidget* host) {
        auto* body = new QWidget(host);
        body->setObjectName(QStringLiteral("cookbookCoverOptions"));
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(8, 0, 8, 12);
        column->addWidget(new SheetHandle(8, 8, body));
        TouchRow::Parts gallery;
        gallery.icon = QStringLiteral(":/icons/photo_library.svg");
        gallery.title = l10n->chooseFromGallery();
        auto* galleryRow = new TouchRow(gallery, [body] {
            if (AdaptiveSheet* sheet = AdaptiveSheet::of(body))
                sheet->finish(kGallery);
        }, body);
        galleryRow->setObjectName(QStringLiteral("chooseFromGallery"));
        column->addWidget(galleryRow);
        if (withRemove) {
            TouchRow::Parts remove;
            remove.icon = QStringLiteral(":/icons/delete_outlined.svg");
            remove.title = l10n->removeImage();
            remove.destructive = true;
            // The file stays on disk: only the cookbook stops naming it.
            auto* removeRow = new TouchRow(remove, [self, body] {
                // Finishing without the gallery answer lets the waiting coroutine end without
                // opening the picker.
                if (AdaptiveSheet* sheet = AdaptiveSheet::of(body))
                    sheet->finish();
                if (self)
                    self->setCoverPath(std::nullopt);
            }, body);
            removeRow->setObjectName(QStringLiteral("removeCoverImage"));
            column->addWidget(removeRow);
        }
        return body;
    });
    if (!sheet)
        return nullptr;
    [](QPointer<CookbookEditScreen> self, QPointer<AdaptiveSheet> sheet) -> QCoro::Task<> {
        auto answering = sheetResult(sheet.data());
        const QVariant choice = co_await std::move(answering);
        // Closing the sheet in another way gives a different value or none, and the cover stays as
        // it is.
        if (!self || choice.toString() != kGallery)
            co_return;
        auto picking = self->pickCover();
        co_await std::move(picking);
    }(self, QPointer(sheet));
    return sheet;
}

// Picks a picture, copies it to a cover file, removes the picker's copy and puts the new path in
// the form. m_picking is set throughout, which also keeps openCoverOptions from opening another
// sheet.
QCoro::Task<> CookbookEditScreen::pickCover()
{
    if (m_picking)
        co_return;
    m_picking = true;
    QPointer<CookbookEditScreen> self(this);
    const auto l10n = contextCatalogue(this);
    const ImagePickerClient& picker = m_context.imagePicker();
    // Everything needed after the picker returns is taken now, because m_context cannot be reached
    // through a page that has been destroyed.
    const PicksFolder picks(picker.picksFolder());
    const CookbookCoverFiles files(documentsOf(m_context));
    FileExistsCache* exists = &m_context.fileExists();
    IdStamps* stamps = &m_context.database().database().idStamps();
    // No quality of our own: the picker's copy is kept at its best.
    const ImagePickRequest request{1200, 1200, 100};
    auto picking = picker.pickImage(request);
    const ImagePickResult pick = co_await std::move(picking);
    if (!pick.picked()) {
        if (!self)
            co_return;
        self->m_picking = false;
        // Cancelling is the user's choice and shows no message. A file that is not a picture has
        // its own text, and other failures show the picker's.
        if (pick.status == ImagePickStatus::notAPicture)
            AppSnackbar::error(self, l10n->photoNotAPicture());
        else if (pick.status != ImagePickStatus::cancelled)
            AppSnackbar::info(self, l10n->errorGeneric() + QStringLiteral(": ") + pick.errorText);
        co_return;
    }
    // For a successful pick, self is not checked until the copy has been dealt with. These steps
    // use locals alone, so the picker's file is removed even if the page has closed.
    auto copying = files.copyIn(pick.path, stamps->next());
    const CoverCopyResult copied = co_await std::move(copying);
    // The picker's copy is ours to remove once the cover file holds its bytes, or failed to.
    (void)picks.remove(pick.path);
    if (copied.ok())
        exists->invalidate(copied.path);
    if (!self)
        co_return;
    self->m_picking = false;
    if (!copied.ok()) {
        // Mended: a failed copy is said, and the cover stays as it was.
        AppSnackbar::info(self, l10n->errorGeneric() + QStringLiteral(": ") + copied.errorText);
        co_return;
    }
    // Changes the form alone. The cookbook row gets the new path when the user saves.
    self->setCoverPath(copied.path);
}

void CookbookEditScreen::leave()
{
    emit closed();
    // Checked after the signal, because a listener may already have navigated. Going back then
    // would close whatever page had taken this one's place.
    if (!m_router || m_router->stack().isEmpty() || m_router->current().key != m_entryKey)
        return;
    // With no history to return to, such as when this page was the first one opened, the cookbooks
    // page is the destination.
    if (m_router->canGoBack())
        m_router->back();
    else
        m_router->go(routeLocation(Route::Cookbooks));
}

} // namespace quillmere

#include "moc_cookbook_edit_screen.cpp"
