/*
 * Shows a search bar over a body that is replaced as a whole whenever the query or the language
 * changes. Both paths meet in rebuild(), which normalises the query and builds the full FAQ for an
 * empty one, or the matching entries or a no-results view otherwise. The content lists live only
 * as long as one build, so the cards' actions hold their own copy of a how-to. Those actions lead
 * to openHowTo(), which turns the how-to into a steps page and pushes it on the router.
 */
#include "ui/screens/help/faq_screen.h"

#include "l10n/context_catalogue.h"
#include "l10n/localization_scope.h"
#include "router/navigator_scope.h"
#include "theme/color_math.h"
#include "ui/screens/help/faq_content.h"
#include "ui/screens/help/faq_question_card.h"
#include "ui/screens/help/guide_parts.h"
#include "ui/screens/help/guide_search_bar.h"
#include "ui/screens/help/help_steps_page.h"
#include "ui/screens/help/help_topic_card.h"
#include "ui/screens/help/import_guide_catalogue.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"
#include "utils/responsive.h"

#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kCardSpacing = 10;
const QString kHowToIcon = QStringLiteral(":/icons/menu_book.svg");
const QString kQuestionIcon = QStringLiteral(":/icons/help_outlined.svg");

// A picture the FAQ does not ship yet: a faded phone and what the picture would show.
QWidget* buildPlaceholder(const QString& caption, const QColor& accent, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("picturePlaceholder"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    column->addStretch(1);
    // The colour function ignores the theme's palette: the icon takes the how-to's accent at 30%
    // opacity.
    auto* icon = new IconView(QStringLiteral(":/icons/phone_android.svg"), 40,
        [accent](const AppColors&) { return color::withOpacity(accent, 0.3); }, box);
    icon->setObjectName(QStringLiteral("placeholderIcon"));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* text = new ElidedLabel(caption, TextLook(13, 400), [](const AppColors& c) { return c.inkSecondary; }, 3, box);
    text->setObjectName(QStringLiteral("placeholderCaption"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch(1);
    return box;
}

// Sets the layout's own spacing to zero, so that the gaps in the body are those the builders add
// with addSpacing().
QVBoxLayout* columnOf(CentredScrollColumn* body)
{
    body->column()->setSpacing(0);
    return body->column();
}

} // namespace

// The bar must exist before rebuild() runs, since rebuild() sets its title and places the body
// below it in the layout.
FaqScreen::FaqScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("faqScreen"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    const auto l10n = contextCatalogue(this);
    GuideSearchBar::Parts parts;
    parts.title = l10n->faqTitle();
    parts.searchTooltip = l10n->searchTitle();
    parts.backButton = true;
    m_bar = new GuideSearchBar(std::move(parts), [this](const QString& text) { setQuery(text); }, this);
    m_layout->addWidget(m_bar);
    watchLanguage();
    rebuild();
}

// Follows the localization scope nearest to the screen and may be called any number of times: an
// unchanged scope returns early, so there is no second connection and no double rebuild. With no
// scope found, the screen simply has no subscription.
void FaqScreen::watchLanguage()
{
    LocalizationScope* scope = LocalizationScope::nearest(this);
    if (scope == m_scope)
        return;
    // The old scope must be let go first, or its language changes would go on rebuilding a screen
    // that now follows another scope. m_scope is a QPointer and reads as null if that scope has
    // been destroyed.
    if (m_scope)
        disconnect(m_scope, nullptr, this, nullptr);
    m_scope = scope;
    if (m_scope)
        connect(m_scope, &LocalizationScope::localizationsChanged, this, &FaqScreen::rebuild);
}

void FaqScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The screen may have been given another parent since the constructor ran, so the nearest
    // scope is looked up again.
    watchLanguage();
}

// Searches the current body rather than the whole screen, because a replaced body remains a child
// of the screen until its deferred deletion. The cards of a body share one parent and are created
// from top to bottom, which gives the order of the list.
std::vector<HelpTopicCard*> FaqScreen::howToCards() const
{
    std::vector<HelpTopicCard*> cards;
    if (m_body) {
        for (HelpTopicCard* card : m_body->findChildren<HelpTopicCard*>())
            cards.push_back(card);
    }
    return cards;
}

std::vector<FaqQuestionCard*> FaqScreen::questionCards() const
{
    std::vector<FaqQuestionCard*> cards;
    if (m_body) {
        for (FaqQuestionCard* card : m_body->findChildren<FaqQuestionCard*>())
            cards.push_back(card);
    }
    return cards;
}

QStringList FaqScreen::sectionHeadings() const
{
    QStringList headings;
    if (m_body) {
        // Found by object name, so a heading label with another name would drop out of this list.
        for (const ElidedLabel* label : m_body->findChildren<ElidedLabel*>(QStringLiteral("sectionHeadingTitle")))
            headings << label->text();
    }
    return headings;
}

// Compares and stores the text as typed; normalising is left to rebuild(). The same text again
// costs no rebuild.
void FaqScreen::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    m_query = query;
    rebuild();
}

void FaqScreen::rebuild()
{
    const auto l10n = contextCatalogue(this);
    // The same query rules as the import guides.
    const QString normalized = import_guides::normalizeQuery(m_query);
    QWidget* next = normalized.isEmpty() ? buildMain(this) : buildResults(normalized, this);
    // buildResults() sets m_view itself, since it alone knows whether something matched. The main
    // view is recorded here.
    if (normalized.isEmpty())
        m_view = View::main;
    if (m_body) {
        // The new body takes the old one's place in the layout. replaceWidget() leaves the old
        // body a visible child of the screen, so it is hidden at once and deleted when control is
        // back in the event loop.
        m_layout->replaceWidget(m_body, next);
        m_body->hide();
        m_body->deleteLater();
    } else {
        m_layout->addWidget(next, 1);
    }
    // The bar has no stretch, so the body gets the height that remains.
    m_layout->setStretchFactor(next, 1);
    m_body = next;
    // rebuild() also answers a language change, so the bar's texts are renewed along with the
    // body.
    m_bar->setTitle(l10n->faqTitle(), l10n->searchTitle());
}

// Adds a card for each how-to, with gaps between cards but none after the last: three cards get
// two gaps of 10. The caller adds the space that follows.
void FaqScreen::addHowTos(QVBoxLayout* column, const std::vector<const faq::HowTo*>& howTos, QWidget* parent)
{
    const auto l10n = contextCatalogue(this);
    for (std::size_t i = 0; i < howTos.size(); ++i) {
        // The pointers lead into a list local to the caller, which is gone by the time a card is
        // clicked. The action therefore captures this copy.
        const faq::HowTo howTo = *howTos[i];
        HelpTopicCard::Parts parts{howTo.id, howTo.icon, howTo.color, howTo.title, {}, howTo.subtitle,
            l10n->faqStepsCount(qint64(howTo.steps.size()))};
        if (i > 0)
            column->addSpacing(kCardSpacing);
        column->addWidget(new HelpTopicCard(std::move(parts), [this, howTo] { openHowTo(howTo); }, parent));
    }
}

QWidget* FaqScreen::buildMain(QWidget* parent)
{
    const auto l10n = contextCatalogue(this);
    auto* body = new CentredScrollColumn(int(Responsive::kMaxContentWidth), QMargins(20, 8, 20, 32), parent);
    body->setObjectName(QStringLiteral("faqMainView"));
    QWidget* holder = body->columnWidget();
    QVBoxLayout* column = columnOf(body);
    column->addWidget(makeHeroBanner(kQuestionIcon, l10n->faqHeroTitle(), l10n->faqHeroSubtitle(), holder));
    column->addSpacing(28);
    // Must stay alive and unchanged until the body is built: the pointers in the next list and
    // those from howToFor() point into it.
    const std::vector<faq::HowTo> howTos = faq::buildHowTos(*l10n);
    std::vector<const faq::HowTo*> all;
    for (const faq::HowTo& howTo : howTos)
        all.push_back(&howTo);
    column->addWidget(makeSectionHeading(kHowToIcon, l10n->faqHowToGuides(), l10n->catalogueLocale(), holder));
    column->addSpacing(12);
    addHowTos(column, all, holder);
    column->addSpacing(28);
    column->addWidget(makeSectionHeading(kQuestionIcon, l10n->faqCommonQuestions(), l10n->catalogueLocale(), holder));
    column->addSpacing(12);
    for (const faq::TextQuestion& question : faq::buildQuestions(*l10n)) {
        // A question whose how-to is not found gets an empty function, and so a card without a
        // button. Otherwise the how-to is copied into the action, because howTos ends with this
        // method.
        column->addWidget(new FaqQuestionCard(question, faq::howToFor(question, howTos)
            ? std::function<void()>([this, howTo = *faq::howToFor(question, howTos)] { openHowTo(howTo); })
            : std::function<void()>(), holder));
        column->addSpacing(kCardSpacing);
    }
    column->addStretch(1);
    return body;
}

// Expects a query that is already normalised and not empty; rebuild() sends an empty one to
// buildMain(). Sets m_view to results or noResults to go with the widget it returns.
QWidget* FaqScreen::buildResults(const QString& normalizedQuery, QWidget* parent)
{
    const auto l10n = contextCatalogue(this);
    const std::vector<faq::HowTo> howTos = faq::buildHowTos(*l10n);
    std::vector<const faq::HowTo*> matchingHowTos;
    for (const faq::HowTo& howTo : howTos) {
        if (faq::howToMatchesQuery(howTo, normalizedQuery))
            matchingHowTos.push_back(&howTo);
    }
    // Holds copies, not pointers as for the how-tos, because the list from buildQuestions() is a
    // temporary that ends with the loop.
    std::vector<faq::TextQuestion> matchingQuestions;
    for (const faq::TextQuestion& question : faq::buildQuestions(*l10n)) {
        if (faq::questionMatchesQuery(question, normalizedQuery))
            matchingQuestions.push_back(question);
    }
    if (matchingHowTos.empty() && matchingQuestions.empty()) {
        m_view = View::noResults;
        return makeNoResults(l10n->searchNoResults(), parent);
    }
    m_view = View::results;
    auto* body = new CentredScrollColumn(int(Responsive::kMaxContentWidth), QMargins(20, 16, 20, 32), parent);
    body->setObjectName(QStringLiteral("faqResults"));
    QWidget* holder = body->columnWidget();
    QVBoxLayout* column = columnOf(body);
    // A section without matches is left out together with its heading. With no how-to and two
    // questions found, the body has one heading and two cards.
    if (!matchingHowTos.empty()) {
        column->addWidget(makeSectionHeading(kHowToIcon, l10n->faqHowToGuides(), l10n->catalogueLocale(), holder));
        column->addSpacing(12);
        addHowTos(column, matchingHowTos, holder);
        column->addSpacing(28);
    }
    if (!matchingQuestions.empty()) {
        column->addWidget(makeSectionHeading(kQuestionIcon, l10n->faqCommonQuestions(), l10n->catalogueLocale(), holder));
        column->addSpacing(12);
        for (const faq::TextQuestion& question : matchingQuestions) {
            // The how-to is looked up in the full list: it need not match the query itself.
            const faq::HowTo* howTo = faq::howToFor(question, howTos);
            column->addWidget(new FaqQuestionCard(question,
                howTo ? std::function<void()>([this, target = *howTo] { openHowTo(target); }) : std::function<void()>(),
                holder));
            column->addSpacing(kCardSpacing);
        }
    }
    column->addStretch(1);
    return body;
}

// Does nothing when the screen has no navigator or the navigator has no router.
void FaqScreen::openHowTo(const faq::HowTo& howTo)
{
    const std::optional<Navigator> navigator = Navigator::of(this);
    if (!navigator || !navigator->router)
        return;
    const auto l10n = contextCatalogue(this);
    HelpStepsPage::Parts parts{howTo.icon, howTo.color, howTo.title, howTo.subtitle,
        {{QStringLiteral(":/icons/format_list_numbered.svg"), l10n->faqStepsCount(qint64(howTo.steps.size()))}}, {}, {},
        {}, {}};
    for (const faq::FaqStep& step : howTo.steps) {
        // Caption and accent are copied for the placeholder function, which may run long after
        // this loop is over.
        const QString caption = step.image.caption;
        const QColor accent = howTo.color;
        // The picture becomes a Qt resource path: a file name of a.png gives
        // ":/assets/images/faqs/a.png".
        parts.steps.push_back({step.icon, step.title, step.description,
            QStringLiteral(":/") + QLatin1String(faq::kAssetFolder) + step.image.fileName,
            [caption, accent](QWidget* holder) { return buildPlaceholder(caption, accent, holder); }, step.tip});
    }
    // The page's data moves into the builder function, which passes it on as const. The function
    // stays intact after a call and depends on nothing local to this method.
    navigator->router->pushPage([parts = std::move(parts)](QWidget* parent) { return new HelpStepsPage(parts, parent); });
}

} // namespace quillmere

#include "moc_faq_screen.cpp"
