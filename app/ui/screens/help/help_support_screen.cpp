/*
 * Shows one list of help entries in two layouts, cards for wide windows and touch rows for the
 * rest. The constructor builds the list once, creates both pages from it and puts them in a stack;
 * showing and resizing only pick the page and adjust a margin. A card and a row share each entry's
 * action, so it behaves alike in both. Position in the list carries meaning: the first five
 * entries are help and the others feedback. The context is kept by reference and has to outlive
 * the screen.
 */
#include "ui/screens/help/help_support_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/screens/help/faq_screen.h"
#include "ui/screens/help/feedback_dialog.h"
#include "ui/screens/help/help_hero.h"
#include "ui/screens/help/help_links.h"
#include "ui/screens/help/support_card.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/touch_group.h"
#include "ui/widgets/touch_group_label.h"
#include "ui/widgets/touch_page_title.h"
#include "ui/widgets/touch_row.h"
#include "utils/build_settings.h"
#include "utils/responsive.h"

#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

// The widest the cards get, followed by the margin at their left, which is also the least margin
// at their right.
constexpr int kCardColumnWidth = 720;
constexpr int kCardSide = 28;

// A fixed colour for every theme; the unused parameter is there to fit the entries' colour
// functions.
QColor discordColor(const AppColors&)
{
    return color::fromArgb(0xFF5865F2);
}

} // namespace

HelpSupportScreen::HelpSupportScreen(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("helpSupportScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    // Both pages exist from the start and have to be in the stack before chooseLayout() can pick
    // one of them.
    const std::vector<Entry> list = entries();
    m_cardPage = buildCards(list);
    m_touchPage = buildTouchList(list);
    m_stack->addWidget(m_cardPage);
    m_stack->addWidget(m_touchPage);
    chooseLayout();
}

int HelpSupportScreen::cardRightPadding(int availableWidth)
{
    // Gives the spare width to the right side, so the cards stay at the left and at most 720 wide:
    // 1200 available gives 1200 − 28 − 720 = 452. Below 776 the difference drops under 28, so 28
    // holds and the cards shrink instead; 700 leaves them 644.
    return std::max(kCardSide, availableWidth - kCardSide - kCardColumnWidth);
}

// The order matters to both builders: adding, removing or moving an entry across the fifth place
// also means changing the 5 they test for.
std::vector<HelpSupportScreen::Entry> HelpSupportScreen::entries()
{
    const auto l10n = contextCatalogue(this);
    const BuildSettings& links = m_context.buildSettings();
    const auto accent = [](const AppColors& c) { return c.accent; };
    // A launch outlasts the click that started it, so it gets a guarded pointer that turns null if
    // the screen is destroyed before the launcher answers.
    const QPointer<QWidget> self(this);
    const UrlLauncherClient& launcher = m_context.urlLauncher();
    std::vector<Entry> list;
    // The address is copied into the lambda, which runs after this method's locals are gone. The
    // returned task is dropped on purpose: QCoro starts a task at once and lets it finish by
    // itself. The empty last field marks the entry as available.
    list.push_back({QStringLiteral(":/icons/forum_outlined.svg"), l10n->joinDiscord(), l10n->joinDiscordSubtitle(), discordColor,
        [self, &launcher, url = links.discordInviteUrl] { launchExternalUrl(self, launcher, QUrl(url)); }, {}});
    // The address is also the subtitle, so it can be read even where no mail program opens.
    list.push_back({QStringLiteral(":/icons/mail_outlined.svg"), l10n->helpContactUs(), links.supportEmail, accent,
        [self, &launcher, address = links.supportEmail] { launchSupportEmail(self, launcher, address); }, {}});
    list.push_back({QStringLiteral(":/icons/menu_book.svg"), l10n->importGuides(), l10n->stepByStepGuides(), accent,
        [this] { push(routeLocation(Route::ImportGuides)); }, {}});
    list.push_back({QStringLiteral(":/icons/help_outlined.svg"), l10n->faqTitle(), l10n->faqHeroSubtitle(), accent,
        [this] { pushFaq(); }, {}});
    list.push_back({QStringLiteral(":/icons/language_outlined.svg"), l10n->menuVisitWebsite(), links.webSiteUrl, accent,
        [self, &launcher, url = links.webSiteUrl] { launchExternalUrl(self, launcher, QUrl(url)); }, {}});
    // A plain this is enough here and for the two pushes above, as the action is held by widgets
    // that belong to this screen.
    list.push_back({QStringLiteral(":/icons/lightbulb_outlined.svg"), l10n->sendSuggestion(), l10n->sendSuggestionSubtitle(), accent,
        [this] { showFeedbackDialog(this, FeedbackDialog::Kind::Suggestion, m_context.feedback()); }, {}});
    list.push_back({QStringLiteral(":/icons/bug_report_outlined.svg"), l10n->reportBug(), l10n->reportBugSubtitle(),
        [](const AppColors& c) { return c.danger; },
        [this] { showFeedbackDialog(this, FeedbackDialog::Kind::BugReport, m_context.feedback()); }, {}});
    return list;
}

QWidget* HelpSupportScreen::buildCards(const std::vector<Entry>& list)
{
    const auto l10n = contextCatalogue(this);
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("helpCards"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    PageHeader::Parts parts;
    parts.title = l10n->menuHelpSupport();
    column->addWidget(new PageHeader(std::move(parts), page));

    auto* scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    // The list takes the viewport's width, so its margins decide how wide the cards are. With the
    // horizontal bar off, anything wider could not be scrolled to.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The child selectors reach the viewport and the list widget but go no deeper, so the page
    // shows through while the cards keep their own backgrounds.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_cardList = new QWidget(scroll);
    auto* cards = new QVBoxLayout(m_cardList);
    // The right margin is only a starting value; chooseLayout() replaces it with the result of
    // cardRightPadding().
    cards->setContentsMargins(kCardSide, 8, kCardSide, 32);
    cards->setSpacing(0);
    cards->addWidget(new HelpHero(m_cardList));
    cards->addSpacing(24);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Entry& entry = list[i];
        // Index 5 is the first feedback entry: it gets 24 pixels, the heading and 10 more. The
        // other cards after the first are 10 apart. The gaps are added by hand because the
        // layout's own spacing is 0.
        if (i == 5) {
            cards->addSpacing(24);
            auto* heading = new ElidedLabel(QLocale(l10n->catalogueLocale()).toUpper(l10n->settingsFeedback()),
                TextLook(12, 600, 0.8), [](const AppColors& c) { return c.inkMuted; }, 1, m_cardList);
            cards->addWidget(heading);
            cards->addSpacing(10);
        } else if (i > 0) {
            cards->addSpacing(10);
        }
        auto* card = new SupportCard(entry.icon, entry.color, entry.title, entry.subtitle, entry.action, m_cardList);
        // A text here says why the entry cannot be used; it disables the card and becomes its
        // tooltip.
        if (!entry.unavailable.isEmpty()) {
            card->setEnabled(false);
            card->setToolTip(entry.unavailable);
        }
        cards->addWidget(card);
        m_cards.push_back(card);
    }
    cards->addStretch(1);
    scroll->setWidget(m_cardList);
    column->addWidget(scroll, 1);
    return page;
}

QWidget* HelpSupportScreen::buildTouchList(const std::vector<Entry>& list)
{
    const auto l10n = contextCatalogue(this);
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("helpTouch"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* titleBar = new QWidget(page);
    auto* titleRow = new QVBoxLayout(titleBar);
    titleRow->setContentsMargins(20, 16, 20, 8);
    titleRow->addWidget(new TouchPageTitle(l10n->menuHelpSupport(), titleBar));
    column->addWidget(titleBar);

    auto* body = new CentredScrollColumn(760, QMargins(0, 0, 0, 32), page);
    auto* header = new QWidget(body->columnWidget());
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(20, 8, 20, 8);
    headerRow->setSpacing(14);
    auto* badge = new IconView(QStringLiteral(":/icons/support_agent_outlined.svg"), 26, [](const AppColors& c) { return c.accent; }, header);
    badge->setFixedSize(48, 48);
    badge->setObjectName(QStringLiteral("helpBadge"));
    // The radius is half of the fixed 48 pixels, which makes a circle. HexArgb writes the alpha as
    // well, so a translucent fill stays translucent. The colour is read once, when the page is
    // built.
    badge->setStyleSheet(QStringLiteral("#helpBadge { background: %1; border-radius: 24px; }").arg(ChromeTones::of(this).selectedFill.name(QColor::HexArgb)));
    // Without this attribute a custom QWidget subclass does not get its style sheet background
    // painted.
    badge->setAttribute(Qt::WA_StyledBackground);
    headerRow->addWidget(badge);
    auto* texts = new QVBoxLayout;
    texts->addWidget(new ElidedLabel(l10n->menuHowCanWeHelp(), TextLook(20, 600), [](const AppColors& c) { return c.ink; }, 1, header));
    texts->addWidget(new ElidedLabel(l10n->menuGetInTouch(), TextLook(13.5, 400), [](const AppColors& c) { return c.inkSecondary; }, 2, header));
    headerRow->addLayout(texts, 1);
    body->column()->addWidget(header);

    std::vector<QWidget*> help;
    std::vector<QWidget*> feedback;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Entry& entry = list[i];
        auto* row = new TouchRow({entry.icon, entry.title, entry.subtitle, nullptr, true}, entry.action);
        if (!entry.unavailable.isEmpty()) {
            row->setEnabled(false);
            row->setToolTip(entry.unavailable);
        }
        (i < 5 ? help : feedback).push_back(row);
        // Rows of both groups go into one vector in list order, so an index means the same entry
        // here as in m_cards.
        m_rows.push_back(row);
    }
    // The rows were made without a parent and are passed on here: indices 0 to 4 in this group, 5
    // and up in the one under the feedback label.
    body->column()->addWidget(new TouchGroup(help, QMargins(16, 8, 16, 0), body->columnWidget()));
    body->column()->addWidget(new TouchGroupLabel(l10n->settingsFeedback(), body->columnWidget()));
    body->column()->addWidget(new TouchGroup(feedback, QMargins(16, 0, 16, 0), body->columnWidget()));
    body->column()->addStretch(1);
    column->addWidget(body, 1);
    return page;
}

bool HelpSupportScreen::showsCards() const
{
    return m_stack->currentWidget() == m_cardPage;
}

void HelpSupportScreen::chooseLayout()
{
    // The whole window is measured, not this screen, whose own width leaves out whatever stands
    // beside it.
    const ResponsiveContext responsive{double(window()->width()), double(window()->height()), std::nullopt};
    m_stack->setCurrentWidget(Responsive::useExpandedSidebar(responsive) ? m_cardPage : m_touchPage);
    if (m_cardList) {
        QMargins margins = m_cardList->layout()->contentsMargins();
        // Updated even while the touch page is showing, so the card page has the right margin as
        // soon as it comes up. The stack's width serves because it holds whichever page is
        // current.
        margins.setRight(cardRightPadding(m_stack->width()));
        m_cardList->layout()->setContentsMargins(margins);
    }
}

void HelpSupportScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    chooseLayout();
}

void HelpSupportScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The constructor may run before the screen sits in its final window, so the choice is made
    // again once it is shown.
    chooseLayout();
}

void HelpSupportScreen::push(const QString& location)
{
    // Outside a navigator, or with one that has no router, the click does nothing.
    if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->router)
        navigator->router->push(location);
}

void HelpSupportScreen::pushFaq()
{
    // The FAQ has no route: it covers the window and Back returns here.
    if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->router)
        navigator->router->pushPage([](QWidget* parent) { return new FaqScreen(parent); });
}

} // namespace quillmere

#include "moc_help_support_screen.cpp"
