/*
 * Takes the user from an ISBN to a cookbook in the library through four stages shown one at a
 * time: entry, looking up, details and added. lookUp() checks the code and starts runLookUp(),
 * which reads the library, asks for the book, stores both answers in m_book and m_existing and
 * shows the details. From there runAdd() writes a new cookbook, or the one already present is
 * opened. Both coroutines can outlast the screen, so they hold a QPointer and test it after
 * waiting. reset() goes back to the entry stage and raises m_lookupGeneration, which makes the
 * answer of a look-up still running stale.
 */
#include "ui/screens/cookbooks/cookbook_isbn_screen.h"

#include "database/app_database.h"
#include "database/cookbook_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/cookbooks/book_cookbook.h"
#include "services/cookbooks/cookbook_editor.h"
#include "services/import/lookup/catalogue_settings.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/cookbooks/book_cover_view.h"
#include "ui/widgets/notice_box.h"
#include "ui/screens/import/import_recipe_sheet.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/cross_fade_stack.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/progress_ring.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

// Builds a resource path from a bare name, so "add" becomes ":/icons/add.svg".
QString isbnIcon(const char* name)
{
    return QStringLiteral(":/icons/") + QString::fromLatin1(name) + QStringLiteral(".svg");
}

QLabel* textLabel(const QString& text, const QString& css, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // QLabel guesses the format by default and would render text that looks like HTML. Some of
    // these labels show publisher names from a look-up, which must appear as written.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(css);
    return label;
}

// The ink colours only the icon, and an empty asset gives a button without one. A null variant
// leaves the "variant" property unset.
QPushButton* button(const QString& text, const QString& iconAsset, const QColor& ink, const char* variant,
    QWidget* parent)
{
    auto* made = new QPushButton(text, parent);
    if (!iconAsset.isEmpty())
        made->setIcon(AppIcons::icon(iconAsset, ink, 18));
    made->setIconSize(QSize(18, 18));
    made->setMinimumHeight(44);
    made->setCursor(Qt::PointingHandCursor);
    if (variant)
        made->setProperty("variant", QString::fromLatin1(variant));
    return made;
}

QString colour(const QColor& color)
{
    // Gives #AARRGGBB, a form Qt style sheets read, so a translucent theme colour keeps its alpha.
    // The default form of name() would drop it.
    return color.name(QColor::HexArgb);
}

} // namespace

// Wires the screen to the real look-up and import dialog. The look-up closure keeps a plain
// pointer to the context's HTTP client, so the context must outlive these services; the settings
// are copied in and stay as they were at this call.
CookbookIsbnServices CookbookIsbnServices::from(AppContext& context)
{
    CookbookIsbnServices services;
    HttpClient* http = &context.http();
    const CatalogueSettings settings = CatalogueSettings::fromBuildSettings(context.buildSettings());
    services.lookupBook = [http, settings](QString isbn) {
        return IsbnLookupService::lookup(*http, settings, std::move(isbn));
    };
    services.openImport = [](QWidget* from, QString cookbookId) { showImportDialog(from, std::move(cookbookId)); };
    return services;
}

// Builds all four stages up front and keeps them for the screen's lifetime. Changing stage only
// fades between them, so text typed in one survives until reset() clears it.
CookbookIsbnScreen::CookbookIsbnScreen(AppContext& context, CookbookIsbnServices services, QString isbn,
    QWidget* parent)
    : QWidget(parent), m_context(context), m_services(std::move(services))
{
    setObjectName(QStringLiteral("cookbookIsbnScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    auto* scroll = new CentredScrollColumn(kMaxWidth, QMargins(24, 16, 24, 32), this);
    scroll->setObjectName(QStringLiteral("isbnBody"));
    m_stages = new CrossFadeStack(scroll->columnWidget());
    m_entry = buildEntry();
    m_lookingUp = buildLookingUp();
    m_details = buildDetails();
    m_added = buildAdded();
    // The stages were created without a parent; adding them to the stack gives them one.
    for (QWidget* stage : {m_entry, m_lookingUp, m_details, m_added})
        m_stages->addWidget(stage);
    m_stages->setCurrentWidget(m_entry);
    scroll->column()->addWidget(m_stages);
    scroll->column()->addStretch(1);
    column->addWidget(scroll, 1);

    QPointer<CookbookIsbnScreen> self(this);
    // Runs once control is back in the event loop, when the constructor and its caller have
    // finished.
    QTimer::singleShot(0, this, [self, isbn] {
        if (!self)
            return;
        if (isbn.isEmpty()) {
            self->m_isbnField->setFocus();
            return;
        }
        // A handed-over code is looked up at once, after the first frame.
        self->m_isbnField->setText(isbn);
        // Goes through the same check as typed text, so a code that fails it leaves the user on
        // the entry stage with the code in the field and the error below.
        self->lookUp(isbn);
    });
}

CookbookIsbnScreen::~CookbookIsbnScreen() = default;

QWidget* CookbookIsbnScreen::buildHeader()
{
    const auto l10n = contextCatalogue(this);
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("isbnHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(8, 8, 16, 8);
    row->setSpacing(8);
    row->addWidget(new HeaderBackButton(guardedBackFrom, header));
    m_title = new QLabel(l10n->isbnScreenTitle(), header);
    m_title->setObjectName(QStringLiteral("isbnTitle"));
    m_title->setTextFormat(Qt::PlainText);
    QFont font = m_title->font();
    font.setPixelSize(20);
    font.setBold(true);
    m_title->setFont(font);
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(colour(appColors(this).ink)));
    row->addWidget(m_title, 1);
    return header;
}

QWidget* CookbookIsbnScreen::buildEntry()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    const std::optional<ThemeData> theme = themeOf(this);
    // Falls back to the accent colour when no theme is found for this widget.
    const QColor primary = theme ? theme->colorScheme.primary : colors.accent;
    auto* stage = new QWidget;
    stage->setObjectName(QStringLiteral("isbnEntryStage"));
    auto* column = new QVBoxLayout(stage);
    column->setContentsMargins(0, 24, 0, 0);
    column->setSpacing(16);
    // No camera here: the stage shows the book and the typed entry only.
    auto* book = new QLabel(stage);
    book->setObjectName(QStringLiteral("isbnEntryBook"));
    book->setPixmap(AppIcons::pixmap(isbnIcon("menu_book"), 56, primary, devicePixelRatioF()));
    book->setAlignment(Qt::AlignCenter);
    column->addWidget(book);
    QLabel* help = textLabel(l10n->isbnTypeHelp(), QStringLiteral("color: %1; font-size: 15px;").arg(colour(colors.inkSecondary)),
        stage);
    help->setAlignment(Qt::AlignCenter);
    column->addWidget(help);

    auto* label = textLabel(l10n->isbnTypeLabel(), QStringLiteral("color: %1; font-size: 12px;").arg(colour(colors.inkSecondary)),
        stage);
    column->addSpacing(8);
    column->addWidget(label);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    m_isbnField = new QLineEdit(stage);
    m_isbnField->setObjectName(QStringLiteral("isbnField"));
    m_isbnField->setPlaceholderText(l10n->isbnTypeHint());
    m_isbnField->setAccessibleName(l10n->isbnTypeLabel());
    m_isbnField->setMinimumHeight(44);
    m_isbnField->setInputMethodHints(Qt::ImhPreferNumbers);
    m_isbnField->addAction(AppIcons::icon(isbnIcon("qr_code_scanner_outlined"), colors.inkSecondary, 20), QLineEdit::LeadingPosition);
    label->setBuddy(m_isbnField);
    row->addWidget(m_isbnField, 1);
    m_lookUp = button(l10n->isbnLookUp(), {}, colors.onAccent, nullptr, stage);
    m_lookUp->setObjectName(QStringLiteral("isbnLookUpButton"));
    row->addWidget(m_lookUp, 0, Qt::AlignTop);
    column->addLayout(row);
    m_isbnError = textLabel({}, QStringLiteral("color: %1; font-size: 12px;").arg(colour(colors.error)), stage);
    m_isbnError->setObjectName(QStringLiteral("isbnError"));
    // Hidden while empty, so it takes no room in the column until showError() gives it text.
    m_isbnError->hide();
    column->addWidget(m_isbnError);
    column->addStretch(1);

    // The button and the Return key share one path, and lookUp() ignores whichever comes second.
    connect(m_lookUp, &QPushButton::clicked, this, [this] { lookUp(m_isbnField->text()); });
    connect(m_isbnField, &QLineEdit::returnPressed, this, [this] { lookUp(m_isbnField->text()); });
    // textEdited fires for the user's typing only, not for setText() or clear(), so filling the
    // field from code leaves a shown error alone.
    connect(m_isbnField, &QLineEdit::textEdited, this, [this] {
        // isVisibleTo() asks about the label relative to its stage, so the answer holds even while
        // the stage itself is not on screen.
        if (m_isbnError->isVisibleTo(m_entry))
            showError({});
    });
    return stage;
}

QWidget* CookbookIsbnScreen::buildLookingUp()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    auto* stage = new QWidget;
    stage->setObjectName(QStringLiteral("isbnLookingUpStage"));
    auto* column = new QVBoxLayout(stage);
    column->setContentsMargins(0, 64, 0, 0);
    column->setSpacing(12);
    column->addWidget(new ProgressRing(36, [](const AppColors& c) { return c.accent; }, stage), 0, Qt::AlignHCenter);
    QLabel* text = textLabel(l10n->isbnLookingUp(), QStringLiteral("color: %1; font-size: 15px;").arg(colour(colors.ink)), stage);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    // Starts empty; lookUp() writes the normalized code here before this stage is shown.
    m_lookingUpIsbn = textLabel({}, QStringLiteral("color: %1; font-size: 12px;").arg(colour(colors.inkMuted)), stage);
    m_lookingUpIsbn->setObjectName(QStringLiteral("isbnLookingUpIsbn"));
    m_lookingUpIsbn->setAlignment(Qt::AlignCenter);
    column->addWidget(m_lookingUpIsbn);
    column->addStretch(1);
    return stage;
}

// Builds both outcomes of a look-up into one page: notices for a book that was not found or is
// already in the library, and buttons to add or to open. fillDetails() decides which of them show.
QWidget* CookbookIsbnScreen::buildDetails()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    auto* stage = new QWidget;
    stage->setObjectName(QStringLiteral("isbnDetailsStage"));
    auto* column = new QVBoxLayout(stage);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(12);
    m_notFound = new NoticeBox(isbnIcon("info_outlined"), l10n->isbnNotFound(), this);
    // The stage has no parent of its own yet, so the notice is created under the screen and moved
    // into the stage afterwards. The one below is handled the same way.
    m_notFound->setParent(stage);
    column->addWidget(m_notFound);
    m_alreadyAdded = new NoticeBox(isbnIcon("collections_bookmark_outlined"), l10n->isbnAlreadyAdded(), this);
    m_alreadyAdded->setParent(stage);
    column->addWidget(m_alreadyAdded);

    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    m_detailsCover = new BookCoverView(m_context.networkImages(), stage);
    row->addWidget(m_detailsCover, 0, Qt::AlignTop);
    auto* fields = new QVBoxLayout;
    fields->setSpacing(6);
    const QString labelCss = QStringLiteral("color: %1; font-size: 12px;").arg(colour(colors.inkSecondary));
    QLabel* titleLabel = textLabel(l10n->isbnTitleLabel(), labelCss, stage);
    fields->addWidget(titleLabel);
    m_titleField = new QLineEdit(stage);
    m_titleField->setObjectName(QStringLiteral("isbnTitleField"));
    m_titleField->setAccessibleName(l10n->isbnTitleLabel());
    m_titleField->setMinimumHeight(40);
    titleLabel->setBuddy(m_titleField);
    fields->addWidget(m_titleField);
    QLabel* authorLabel = textLabel(l10n->isbnAuthorLabel(), labelCss, stage);
    fields->addWidget(authorLabel);
    m_authorField = new QLineEdit(stage);
    m_authorField->setObjectName(QStringLiteral("isbnAuthorField"));
    m_authorField->setAccessibleName(l10n->isbnAuthorLabel());
    m_authorField->setMinimumHeight(40);
    authorLabel->setBuddy(m_authorField);
    fields->addWidget(m_authorField);
    m_facts = textLabel({}, QStringLiteral("color: %1; font-size: 12px;").arg(colour(colors.inkMuted)), stage);
    m_facts->setObjectName(QStringLiteral("isbnFacts"));
    fields->addWidget(m_facts);
    fields->addStretch(1);
    row->addLayout(fields, 1);
    column->addLayout(row);
    column->addSpacing(8);

    m_add = button(l10n->isbnAddToLibrary(), isbnIcon("add"), colors.onAccent, nullptr, stage);
    m_add->setObjectName(QStringLiteral("isbnAddButton"));
    // A child of the button, so setAdding() places it in the button's own coordinates.
    m_addRing = new ProgressRing(18, [](const AppColors&) { return QColor(Qt::white); }, m_add);
    m_addRing->hide();
    column->addWidget(m_add);
    m_openExisting = button(l10n->isbnOpenCookbook(), isbnIcon("menu_book"), colors.onAccent, nullptr, stage);
    m_openExisting->setObjectName(QStringLiteral("isbnOpenExistingButton"));
    column->addWidget(m_openExisting);
    m_detailsScanAnother = button(l10n->isbnScanAnother(), {}, colors.accent, "text", stage);
    m_detailsScanAnother->setObjectName(QStringLiteral("isbnDetailsScanAnother"));
    column->addWidget(m_detailsScanAnother);
    column->addStretch(1);

    // Every edit of the title decides the add button again.
    connect(m_titleField, &QLineEdit::textChanged, this, &CookbookIsbnScreen::followTitle);
    connect(m_add, &QPushButton::clicked, this, &CookbookIsbnScreen::add);
    connect(m_openExisting, &QPushButton::clicked, this, [this] {
        // The button shows only with an existing cookbook, but reset() may have cleared it while
        // the page was still fading out.
        if (m_existing)
            openCookbook(m_existing->id);
    });
    connect(m_detailsScanAnother, &QPushButton::clicked, this, &CookbookIsbnScreen::reset);
    return stage;
}

QWidget* CookbookIsbnScreen::buildAdded()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    auto* stage = new QWidget;
    stage->setObjectName(QStringLiteral("isbnAddedStage"));
    auto* column = new QVBoxLayout(stage);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(12);
    m_addedCover = new BookCoverView(m_context.networkImages(), stage);
    column->addWidget(m_addedCover, 0, Qt::AlignHCenter);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addStretch(1);
    auto* check = new QLabel(stage);
    check->setPixmap(AppIcons::pixmap(isbnIcon("check_circle"), 24, colors.accent, devicePixelRatioF()));
    heading->addWidget(check);
    QLabel* title = textLabel(l10n->isbnAddedTitle(),
        QStringLiteral("color: %1; font-size: 18px; font-weight: 600;").arg(colour(colors.ink)), stage);
    title->setObjectName(QStringLiteral("isbnAddedTitle"));
    // The heading sits between two stretches; with wrapping on, the label could be squeezed into
    // several lines.
    title->setWordWrap(false);
    heading->addWidget(title);
    heading->addStretch(1);
    column->addLayout(heading);
    QLabel* body = textLabel(l10n->isbnAddedBody(), QStringLiteral("color: %1; font-size: 14px;").arg(colour(colors.inkSecondary)),
        stage);
    body->setAlignment(Qt::AlignCenter);
    column->addWidget(body);
    column->addSpacing(8);
    m_addRecipes = button(l10n->isbnAddRecipes(), isbnIcon("add_a_photo"), colors.onAccent, nullptr, stage);
    m_addRecipes->setObjectName(QStringLiteral("isbnAddRecipesButton"));
    column->addWidget(m_addRecipes);
    m_openAdded = button(l10n->isbnOpenCookbook(), isbnIcon("menu_book"), colors.accent, "outlined", stage);
    m_openAdded->setObjectName(QStringLiteral("isbnOpenAddedButton"));
    column->addWidget(m_openAdded);
    m_addedScanAnother = button(l10n->isbnScanAnother(), {}, colors.accent, "text", stage);
    m_addedScanAnother->setObjectName(QStringLiteral("isbnAddedScanAnother"));
    column->addWidget(m_addedScanAnother);
    column->addStretch(1);

    connect(m_addRecipes, &QPushButton::clicked, this, [this] {
        // m_addedId is set by a successful write and cleared by reset(), so a press after a reset
        // does nothing.
        if (!m_addedId)
            return;
        // The new cookbook becomes the selected one before the import dialog opens, and the dialog
        // is also given its id.
        m_context.cookbooks().selectedCookbookId().set(*m_addedId);
        // Calling an empty std::function throws, so services without an import action just skip
        // this step.
        if (m_services.openImport)
            m_services.openImport(this, *m_addedId);
    });
    connect(m_openAdded, &QPushButton::clicked, this, [this] {
        if (m_addedId)
            openCookbook(*m_addedId);
    });
    connect(m_addedScanAnother, &QPushButton::clicked, this, &CookbookIsbnScreen::reset);
    return stage;
}

// m_stage changes at once while the fade still runs. lookUp() tests m_stage and not the visible
// page, so a second press during the fade starts nothing.
void CookbookIsbnScreen::showStage(Stage stage)
{
    m_stage = stage;
    QWidget* page = stage == Stage::entry ? m_entry
        : stage == Stage::lookingUp       ? m_lookingUp
        : stage == Stage::details         ? m_details
                                          : m_added;
    m_stages->fadeTo(page);
}

// An empty text hides the label, which makes showError({}) the way to clear an error.
void CookbookIsbnScreen::showError(const QString& text)
{
    m_isbnError->setText(text);
    m_isbnError->setVisible(!text.isEmpty());
}

void CookbookIsbnScreen::lookUp(const QString& text)
{
    // Allows one look-up at a time: only the entry stage can start one, and the stage changes
    // before the coroutine runs.
    if (m_stage != Stage::entry)
        return;
    const std::optional<QString> normalized = IsbnLookupService::normalize(text);
    // No value means the text is not a usable ISBN. The stage and the field stay as they are, so
    // the user can correct it.
    if (!normalized) {
        showError(contextCatalogue(this)->isbnInvalid());
        return;
    }
    m_isbnField->clearFocus();
    showError({});
    // Kept for fillDetails() and runAdd(), which both need the code after the look-up has ended.
    m_isbn = normalized;
    m_lookingUpIsbn->setText(*normalized);
    showStage(Stage::lookingUp);
    // The returned task is dropped; the coroutine runs on by itself and reports through the
    // screen's members.
    runLookUp(*normalized);
}

// The code is taken by value because the coroutine outlives the call, and a reference could dangle
// after the first wait.
QCoro::Task<> CookbookIsbnScreen::runLookUp(QString isbn)
{
    QPointer<CookbookIsbnScreen> self(this);
    // Marks this run. If reset() raises the counter while it waits, say from 1 to 2, the 1 held
    // here no longer matches and the answer is dropped.
    const quint64 generation = ++m_lookupGeneration;
    const CookbookDao cookbooks(m_context.database().database());
    // A local copy, so the callable does not depend on the screen still existing during the wait.
    const auto lookupBook = m_services.lookupBook;
    std::optional<Cookbook> existing;
    try {
        auto reading = cookbooks.getAllCookbooks();
        const QList<Cookbook> all = co_await std::move(reading);
        existing = book_cookbook::cookbookHolding(all, isbn);
    } catch (...) {
        // A failed read is logged and treated as no match, so the book can still be looked up and
        // added.
        error_report::log(u"Cookbooks", u"reading cookbooks for a book failed", std::current_exception());
    }
    // The screen may have been destroyed during the read, and no member can be used until this is
    // checked.
    if (!self)
        co_return;
    // The catalogues are asked even for a book already in the library.
    std::optional<BookInfo> found;
    if (lookupBook) {
        try {
            auto asking = lookupBook(isbn);
            const BookLookupResult answer = co_await std::move(asking);
            found = answer.book;
        } catch (...) {
            // A failed look-up leaves found empty, which the details page shows as a book not
            // found with fields to fill in by hand.
            error_report::log(u"Cookbooks", u"book look-up failed", std::current_exception());
        }
    }
    // Nothing has been written to the screen up to here, so a stale run leaves no trace.
    if (!self || generation != self->m_lookupGeneration)
        co_return;
    self->m_book = std::move(found);
    self->m_existing = std::move(existing);
    const std::optional<BookInfo>& book = self->m_book;
    // The found book's title comes first, then the existing cookbook's name, then nothing, in
    // which case the add button stays disabled until the user types one.
    self->m_titleField->setText(book ? book->title : self->m_existing ? self->m_existing->name : QString());
    self->m_authorField->setText(book ? book->authorLine() : QString());
    self->fillDetails();
    self->showStage(Stage::details);
}

// Shows what m_book, m_existing and m_isbn hold, so runLookUp() must set them first. The two
// notices are independent: a cookbook already in the library whose book was not found shows both.
void CookbookIsbnScreen::fillDetails()
{
    const auto l10n = contextCatalogue(this);
    m_notFound->setVisible(!m_book);
    m_alreadyAdded->setVisible(m_existing.has_value());
    m_detailsCover->setCoverUrl(m_book ? m_book->coverUrl.value_or(QString()) : QString());
    // Only parts that are present join the list, so a missing year leaves no empty place between
    // separators. Without a book, the ISBN alone remains.
    QStringList facts;
    if (m_book) {
        if (m_book->publisher && !m_book->publisher->isEmpty())
            facts.append(*m_book->publisher);
        if (m_book->year && !m_book->year->isEmpty())
            facts.append(*m_book->year);
        if (m_book->pageCount)
            facts.append(l10n->isbnPages(*m_book->pageCount));
    }
    facts.append(QStringLiteral("ISBN ") + m_isbn.value_or(QString()));
    m_facts->setText(facts.join(QStringLiteral(" · ")));
    // Adding and opening exclude each other, which keeps this page from adding a book found in the
    // library a second time.
    m_add->setVisible(!m_existing);
    m_openExisting->setVisible(m_existing.has_value());
    followTitle();
}

void CookbookIsbnScreen::followTitle()
{
    // A title of spaces counts as empty. While a write runs, typing cannot enable the button
    // again, because m_adding is part of the test.
    m_add->setEnabled(!m_adding && !m_titleField->text().trimmed().isEmpty());
}

// Swaps the button's icon for the ring and back, and has followTitle() set the enabled state from
// the new flag.
void CookbookIsbnScreen::setAdding(bool adding)
{
    m_adding = adding;
    const AppColors colors = appColors(this);
    m_add->setIcon(adding ? QIcon() : AppIcons::icon(isbnIcon("add"), colors.onAccent, 18));
    if (adding) {
        const QFontMetrics metrics(m_add->font());
        const int textWidth = metrics.horizontalAdvance(m_add->text());
        // Puts the 18 px ring 8 px left of the centred text, about where the icon was. A 300 px
        // button with 100 px of text gives 100 - 18 - 8 = 74, and a narrow button never goes below
        // 8.
        const int left = std::max(8, (m_add->width() - textWidth) / 2 - 18 - 8);
        // Placed each time adding begins, since the button's width follows the layout and its
        // text.
        m_addRing->setGeometry(left, (m_add->height() - 18) / 2, 18, 18);
    }
    m_addRing->setVisible(adding);
    followTitle();
}

void CookbookIsbnScreen::add()
{
    // A plain slot for the button; the task is not awaited, and runAdd() reports its own result.
    runAdd();
}

QCoro::Task<> CookbookIsbnScreen::runAdd()
{
    // The flag holds a second press while the first write runs: one cookbook is made.
    if (m_adding || !m_isbn || m_titleField->text().trimmed().isEmpty())
        co_return;
    // Set before the first wait, so a press that arrives during the write meets the flag above.
    setAdding(true);
    QPointer<CookbookIsbnScreen> self(this);
    const auto l10n = contextCatalogue(this);
    // The fields and the book are read before the wait, so edits made during the write do not
    // reach the cookbook being saved.
    const BookCookbookDraft draft = book_cookbook::draft(*m_isbn, m_titleField->text(), m_authorField->text(), m_book);
    const CookbookEditor editor(m_context.database().database());
    auto writing = editor.create(draft.name, draft.description, draft.imagePath);
    const CookbookWriteResult result = co_await std::move(writing);
    if (!self)
        co_return;
    // A failed write keeps the details page and its fields, so the user can try again after the
    // message.
    if (result.ok()) {
        self->m_addedId = result.cookbookId;
        self->m_addedCover->setCoverUrl(self->m_book ? self->m_book->coverUrl.value_or(QString()) : QString());
        self->showStage(Stage::added);
    } else {
        AppSnackbar::info(self, l10n->errorGeneric() + QStringLiteral(": ") + error_report::userText(*l10n, result.failure));
    }
    // Runs after success and failure alike; otherwise m_adding would stay set and block the next
    // book.
    self->setAdding(false);
}

// Both "scan another" buttons come here, from the details and from the added page.
void CookbookIsbnScreen::reset()
{
    // Raised first, so a look-up still waiting cannot bring back its details after the fields are
    // cleared.
    ++m_lookupGeneration;
    m_isbnField->clear();
    m_titleField->clear();
    m_authorField->clear();
    m_isbn.reset();
    m_book.reset();
    m_existing.reset();
    // With the id gone, the added page's buttons do nothing while it fades out.
    m_addedId.reset();
    showError({});
    showStage(Stage::entry);
    m_isbnField->setFocus();
}

// Selects the cookbook first, then switches the shell to its first tab and goes to the home route.
// Outside a shell or without a router those steps are skipped, but the selection is still made.
void CookbookIsbnScreen::openCookbook(const QString& cookbookId)
{
    // Only the value in memory: the saved current cookbook stays as it is.
    m_context.cookbooks().selectedCookbookId().set(cookbookId);
    if (AppShell* shell = AppShell::of(this))
        shell->state().currentNavIndex.set(0);
    if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->router)
        navigator->router->go(routeLocation(Route::Home));
}

} // namespace quillmere

#include "moc_cookbook_isbn_screen.cpp"
