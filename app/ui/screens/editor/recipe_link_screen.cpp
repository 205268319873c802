/*
 * Runs the page that links recipes to one ingredient line: a strip of linked recipes, a search
 * field and a list of recipes to link, with those from other cookbooks behind a fold-out bar. The
 * linked, available and other-cookbook lists are the shared state, and cards are rebuilt from
 * them, not patched. A card's callback leads to link, copyAndLink or unlink, which pass a hook
 * from the inputs to runWrite; the lists change only once that write has succeeded. Typing goes
 * through setQuery and scrolling through onListScrolled, and both lead to rebuildList.
 */
#include "ui/screens/editor/recipe_link_screen.h"

#include "l10n/context_catalogue.h"
#include "theme/bundled_assets.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "ui/screens/editor/available_recipe_card.h"
#include "ui/screens/editor/link_search.h"
#include "ui/screens/editor/linked_recipe_card.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/clickable.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/touch_search_field.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kSide = 16;
constexpr int kStripHeight = 100;

// Starts from the label's own palette so that only the text colour changes and the other roles
// stay as they were.
void setInk(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// Empties the layout from the front until takeAt returns null. The items go at once, but the
// widgets go through deleteLater, because the callback that led here may belong to a card in this
// very layout. Items without a widget, such as a stretch, are just deleted.
void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

} // namespace

// The three lists start from m_inputs, not from the parameter, which has been moved from by then.
// Members are initialised in the order of their declaration, so m_inputs must stay declared ahead
// of them.
RecipeLinkScreen::RecipeLinkScreen(RecipeImageServices images, RecipeLinkScreenInputs inputs, QWidget* parent)
    : QWidget(parent), m_images(images), m_inputs(std::move(inputs)), m_linked(m_inputs.linked),
      m_available(m_inputs.candidatesHere), m_otherCookbook(m_inputs.candidatesElsewhere)
{
    setObjectName(QStringLiteral("recipeLinkScreen"));
    setAutoFillBackground(true);
    const auto l10n = contextCatalogue(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(8, 8, kSide, 8);
    auto* back = new ToolbarIconButton(QStringLiteral(":/icons/arrow_back_rounded.svg"), contextCatalogue(this)->backLabel(),
        [this] { close(); }, {});
    back->setObjectName(QStringLiteral("recipeLinkBack"));
    headerRow->addWidget(back);
    m_title = new QLabel(l10n->linkToIngredient(m_inputs.ingredientText));
    m_title->setObjectName(QStringLiteral("recipeLinkTitle"));
    m_title->setFont(controlFont(this, TextLook(18, 700)));
    // The ingredient text is shown literally; otherwise QLabel would guess, and text that looks
    // like markup would be rendered as such.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setMinimumWidth(0);
    // With the Ignored policy a long ingredient text cannot force the page wider than its window;
    // the label takes the width left beside the back button.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    headerRow->addWidget(m_title, 1);
    column->addWidget(header);

    m_linkedSection = new QWidget;
    m_linkedSection->setObjectName(QStringLiteral("recipeLinkLinked"));
    auto* linkedColumn = new QVBoxLayout(m_linkedSection);
    linkedColumn->setContentsMargins(0, 4, 0, 0);
    linkedColumn->setSpacing(6);
    auto* headingRow = new QHBoxLayout;
    headingRow->setContentsMargins(kSide, 0, kSide, 0);
    headingRow->setSpacing(6);
    headingRow->addWidget(new IconView(QStringLiteral(":/icons/link.svg"), 18,
        [](const AppColors& c) { return c.accent; }));
    m_linkedHeading = new QLabel;
    m_linkedHeading->setFont(controlFont(this, TextLook(14, 700)));
    headingRow->addWidget(m_linkedHeading, 1);
    linkedColumn->addLayout(headingRow);
    auto* stripScroll = new QScrollArea;
    stripScroll->setFrameShape(QFrame::NoFrame);
    stripScroll->setFixedHeight(kStripHeight);
    // The strip's body follows the size of the scroll area, and a row of cards wider than the page
    // scrolls sideways inside the fixed height.
    stripScroll->setWidgetResizable(true);
    stripScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stripScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* stripBody = new QWidget;
    m_strip = new QHBoxLayout(stripBody);
    m_strip->setContentsMargins(kSide - 4, 4, kSide - 4, 4);
    // 4 on each side of every card.
    m_strip->setSpacing(8);
    stripScroll->setWidget(stripBody);
    linkedColumn->addWidget(stripScroll);
    m_divider = new QFrame;
    m_divider->setFrameShape(QFrame::HLine);
    m_divider->setFrameShadow(QFrame::Plain);
    linkedColumn->addWidget(m_divider);
    column->addWidget(m_linkedSection);

    auto* searchHolder = new QWidget;
    auto* searchColumn = new QVBoxLayout(searchHolder);
    searchColumn->setContentsMargins(kSide, 12, kSide, 6);
    searchColumn->setSpacing(8);
    m_search = new TouchSearchField(l10n->linkSearchRecipes(), [this](const QString& text) { setQuery(text); });
    m_search->setObjectName(QStringLiteral("recipeLinkSearch"));
    searchColumn->addWidget(m_search);
    m_count = new QLabel;
    m_count->setObjectName(QStringLiteral("recipeLinkCount"));
    m_count->setFont(controlFont(this, TextLook(12.5, 400)));
    searchColumn->addWidget(m_count);
    column->addWidget(searchHolder);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("recipeLinkList"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &RecipeLinkScreen::onListScrolled);
    column->addWidget(m_scroll, 1);

    // With nothing linked yet the line's own words are the first search.
    if (m_linked.isEmpty() && !m_inputs.ingredientText.isEmpty()) {
        // The query and its words are in place before rebuildList runs below, so the first list is
        // already filtered.
        m_search->setText(m_inputs.ingredientText);
        m_query = m_inputs.ingredientText;
        m_words = linkSearchWords(m_query);
    }
    applyInks();
    rebuildLinked();
    rebuildList();
}

RecipeLinkScreen::~RecipeLinkScreen() = default;

// On a theme change the list is rebuilt as well, because its empty label and copy note take their
// ink when they are built and applyInks does not reach them.
bool RecipeLinkScreen::event(QEvent* event)
{
    if (event->type() == ThemeApplier::themeChangeEventType()) {
        applyInks();
        rebuildList();
    }
    return QWidget::event(event);
}

void RecipeLinkScreen::applyInks()
{
    const AppColors colors = appColors(this);
    setInk(m_linkedHeading, colors.accent);
    setInk(m_count, colors.inkMuted);
    QPalette dividerPalette = m_divider->palette();
    dividerPalette.setColor(QPalette::WindowText, colors.border);
    m_divider->setPalette(dividerPalette);
}

// Runs once: m_closed turns later calls into nothing, so Escape after the back arrow, or the close
// at the end of copyAndLink after the user has already left, does not call the closer again.
// Without a closer the page just hides.
void RecipeLinkScreen::close()
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_closer)
        m_closer();
    else
        hide();
}

// Reads the layout, not the child widgets, so cards already taken out and waiting for deletion are
// not returned. The trailing stretch has no widget and drops out at the cast.
QList<LinkedRecipeCard*> RecipeLinkScreen::linkedCards() const
{
    QList<LinkedRecipeCard*> cards;
    for (int i = 0; i < m_strip->count(); ++i) {
        if (auto* card = qobject_cast<LinkedRecipeCard*>(m_strip->itemAt(i)->widget()))
            cards.append(card);
    }
    return cards;
}

// Looks only at direct children of the current body, so cards of a replaced body are not returned.
QList<AvailableRecipeCard*> RecipeLinkScreen::availableCards() const
{
    QList<AvailableRecipeCard*> cards;
    if (m_listBody) {
        for (AvailableRecipeCard* card : m_listBody->findChildren<AvailableRecipeCard*>(Qt::FindDirectChildrenOnly)) {
            // Cards from this cookbook never get the property; an unset one reads as an invalid
            // QVariant, whose toBool is false.
            if (card->property("elsewhere").toBool() == false)
                cards.append(card);
        }
    }
    return cards;
}

QList<AvailableRecipeCard*> RecipeLinkScreen::otherCookbookCards() const
{
    QList<AvailableRecipeCard*> cards;
    if (m_listBody) {
        for (AvailableRecipeCard* card : m_listBody->findChildren<AvailableRecipeCard*>(Qt::FindDirectChildrenOnly)) {
            if (card->property("elsewhere").toBool())
                cards.append(card);
        }
    }
    return cards;
}

// Keeps the field and the query in step whichever side the text comes from. Should setText report
// back through the field's callback, the inner call does the work and the outer one stops at the
// comparison with m_query.
void RecipeLinkScreen::setQuery(const QString& text)
{
    if (m_search->text() != text)
        m_search->setText(text);
    if (text == m_query)
        return;
    m_query = text;
    m_words = linkSearchWords(m_query);
    // New words give a new set of matches, so both sections go back to their first page of cards.
    m_hereLimit = kCardPage;
    m_otherLimit = kCardPage;
    rebuildList();
}

// Only the open flag changes; m_otherLimit stays, so a section folded and opened again draws as
// many cards as before. The rebuild is needed because the bar holds the flag it was built with.
void RecipeLinkScreen::toggleOtherCookbooks()
{
    m_otherOpen = !m_otherOpen;
    rebuildList();
}

// Must run after each change to m_linked. It clears the trailing stretch along with the cards, so
// the stretch is added anew, and it hides the whole section when nothing is linked.
void RecipeLinkScreen::rebuildLinked()
{
    clearLayout(m_strip);
    m_linkedSection->setVisible(!m_linked.isEmpty());
    m_linkedHeading->setText(contextCatalogue(this)->linkCurrentlyLinked(m_linked.size()));
    for (const Recipe& recipe : m_linked.recipes()) {
        // The callback holds its own copy of the recipe, so it does not depend on an entry of
        // m_linked, which link and unlink change.
        m_strip->addWidget(new LinkedRecipeCard(m_images, recipe, [this, recipe] { unlink(recipe); }));
    }
    m_strip->addStretch(1);
}

// Builds a whole new body from the lists, the search words, the two limits and the open flag, then
// swaps it into the scroll area. Callers change that state first and call this last.
void RecipeLinkScreen::rebuildList()
{
    const auto l10n = contextCatalogue(this);
    const int scrolled = m_scroll->verticalScrollBar()->value();
    const QList<Recipe> here = m_available.matching(m_words);
    const QList<Recipe> elsewhere = m_otherCookbook.matching(m_words);
    // Counts every match in this cookbook, not just the cards drawn so far; matches in other
    // cookbooks are counted on their own bar.
    m_count->setText(l10n->linkAvailable(here.size()));

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("recipeLinkListBody"));
    auto* list = new QVBoxLayout(body);
    list->setContentsMargins(kSide, 4, kSide, kSide);
    list->setSpacing(8);
    // These point into the old body, which is about to be deleted. Each stays null unless its
    // widget is built again below.
    m_emptyLabel = nullptr;
    m_otherBar = nullptr;
    m_otherNote = nullptr;

    // With a limit of 50 and 120 matches, for example, 50 cards are drawn and the flag is true;
    // once the limit reaches 120 it turns false and scrolling moves on to the other cookbooks.
    m_moreHere = here.size() > m_hereLimit;
    for (qsizetype i = 0; i < here.size() && i < m_hereLimit; ++i) {
        const Recipe& recipe = here.at(i);
        list->addWidget(new AvailableRecipeCard(m_images, recipe, {}, [this, recipe] { link(recipe); }, body));
    }
    // Shown only when neither list has a match. If just the other cookbooks have some, their bar
    // appears instead of this message.
    if (here.isEmpty() && elsewhere.isEmpty()) {
        list->addSpacing(48 - list->spacing());
        list->addWidget(new IconView(QStringLiteral(":/icons/search_off.svg"), 48,
                            [](const AppColors& c) { return c.inkMuted; }, body),
            0, Qt::AlignHCenter);
        m_emptyLabel = new QLabel(m_query.isEmpty() ? l10n->linkNoRecipesAvailable() : l10n->linkNoMatch(m_query), body);
        m_emptyLabel->setObjectName(QStringLiteral("recipeLinkEmpty"));
        m_emptyLabel->setTextFormat(Qt::PlainText);
        m_emptyLabel->setAlignment(Qt::AlignCenter);
        m_emptyLabel->setWordWrap(true);
        setInk(m_emptyLabel, appColors(this).inkMuted);
        list->addWidget(m_emptyLabel);
    }
    // Stays false while the section is folded, so scrolling does not raise the limit of cards that
    // are not shown.
    m_moreOther = false;
    if (!elsewhere.isEmpty()) {
        const QString barText = l10n->linkFoundInOtherCookbooks(elsewhere.size());
        const bool open = m_otherOpen;
        auto* bar = new Clickable(
            [this, barText, open](QPainter& painter, const QRect& box, bool highlighted) {
                // Read at each paint, so the bar follows the theme in force at that moment.
                const AppColors colors = appColors(this);
                painter.setRenderHint(QPainter::Antialiasing);
                QColor tint = colors.accent;
                tint.setAlphaF(highlighted ? 0.14 : 0.08);
                painter.setPen(Qt::NoPen);
                painter.setBrush(tint);
                painter.drawRoundedRect(QRectF(box), 10, 10);
                const qreal ratio = devicePixelRatioF();
                painter.drawPixmap(QPoint(box.left() + 12, box.center().y() - 9),
                    BundledAssets::tintedIcon(QStringLiteral(":/icons/menu_book.svg"), 18, colors.accent, ratio));
                painter.setFont(controlFont(this, TextLook(13.5, 600)));
                painter.setPen(colors.ink);
                // The 40 px insets keep the text clear of both icons. In a box 300 px wide
                // starting at 0, the left icon covers 12 to 29, the text has 40 to 259 and the
                // arrow starts at 299 - 32 = 267.
                painter.drawText(box.adjusted(40, 0, -40, 0), Qt::AlignLeft | Qt::AlignVCenter, barText);
                painter.drawPixmap(QPoint(box.right() - 32, box.center().y() - 10),
                    BundledAssets::tintedIcon(open ? QStringLiteral(":/icons/expand_less.svg")
                                                   : QStringLiteral(":/icons/expand_more.svg"),
                        20, colors.inkMuted, ratio));
            },
            [this] { toggleOtherCookbooks(); }, barText, body);
        bar->setObjectName(QStringLiteral("recipeLinkOtherBar"));
        bar->setAccessibleName(barText);
        bar->setFixedHeight(44);
        bar->setCursor(Qt::PointingHandCursor);
        list->addSpacing(8);
        list->addWidget(bar);
        m_otherBar = bar;
        if (m_otherOpen) {
            m_otherNote = new QLabel(l10n->linkCopyToCookbookNote(), body);
            m_otherNote->setObjectName(QStringLiteral("recipeLinkCopyNote"));
            m_otherNote->setWordWrap(true);
            QFont italic = controlFont(this, TextLook(12.5, 400));
            italic.setItalic(true);
            m_otherNote->setFont(italic);
            setInk(m_otherNote, appColors(this).inkMuted);
            list->addWidget(m_otherNote);
            m_moreOther = elsewhere.size() > m_otherLimit;
            const QString note = l10n->linkWillBeCopied();
            for (qsizetype i = 0; i < elsewhere.size() && i < m_otherLimit; ++i) {
                const Recipe& recipe = elsewhere.at(i);
                auto* card = new AvailableRecipeCard(m_images, recipe, note, [this, recipe] { copyAndLink(recipe); }, body);
                // This tag is what separates these cards from the ones above: availableCards and
                // otherCookbookCards search the same body and differ only in this property.
                card->setProperty("elsewhere", true);
                list->addWidget(card);
            }
        }
    }
    list->addStretch(1);

    m_listBody = body;
    // Later: the tap that led here may still be on the stack of a card in the old body.
    if (QWidget* old = m_scroll->takeWidget())
        old->deleteLater();
    // The old body has to be taken out before this call, since setWidget deletes a widget still in
    // place at once.
    m_scroll->setWidget(body);
    // Puts back the position read at the top, so loading more cards or linking one does not jump
    // to the start. The scroll bar clamps it when the new list is shorter.
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

// Loads the next page once the view is within three card heights of the bottom. This cookbook's
// matches are used up first, then those of an open other-cookbooks section; with neither left,
// nothing is rebuilt.
void RecipeLinkScreen::onListScrolled(int value)
{
    QScrollBar* bar = m_scroll->verticalScrollBar();
    if (value < bar->maximum() - AvailableRecipeCard::kHeight * 3)
        return;
    if (m_moreHere) {
        m_hereLimit += kCardPage;
    } else if (m_moreOther) {
        m_otherLimit += kCardPage;
    } else {
        return;
    }
    // After this scroll step: the list is swapped under the scroll bar.
    QMetaObject::invokeMethod(this, &RecipeLinkScreen::rebuildList, Qt::QueuedConnection);
}

void RecipeLinkScreen::keyPressEvent(QKeyEvent* event)
{
    // Escape leaves like the back arrow; the search field passes it on.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RecipeLinkScreen::showFailure(const std::exception_ptr& failure)
{
    const auto l10n = contextCatalogue(this);
    AppSnackbar::info(this, l10n->errorWithMessage(error_report::userText(*l10n, failure)));
}

// Shared course of the three writes. Both functions are taken by value, so they live in the
// coroutine frame and outlast the card and the caller while the write is awaited. A call refused
// because of m_busy ends without emitting writeFinished.
QCoro::Task<> RecipeLinkScreen::runWrite(std::function<QCoro::Task<IngredientLinkOutcome>()> start,
    std::function<void(RecipeLinkScreen&)> stored)
{
    // One write at a time: a second tap during a write would act on lists about to change.
    if (m_busy)
        co_return;
    // The page may be deleted while the write runs. After the await, members are reached only
    // through self, and a page that has gone gets no list change and no signal.
    QPointer<RecipeLinkScreen> self(this);
    m_busy = true;
    auto writing = start();
    const IngredientLinkOutcome outcome = co_await writing;
    if (!self)
        co_return;
    // Cleared before the result is handled, so whoever reacts to writeFinished can start the next
    // write straight away.
    self->m_busy = false;
    // On failure the lists are left untouched, so the page still shows what it showed before the
    // attempt.
    if (!outcome.ok()) {
        self->showFailure(outcome.failure);
        Q_EMIT self->writeFinished(false);
        co_return;
    }
    // The callback updates the lists and must emit writeFinished(true) itself, because copyAndLink
    // has to do so before it closes.
    stored(*self);
}

QCoro::Task<> RecipeLinkScreen::link(Recipe recipe)
{
    // Without a hook the caller still gets a task it can await; it finishes at once, changes
    // nothing and emits nothing.
    if (!m_inputs.onLink)
        return []() -> QCoro::Task<> { co_return; }();
    return runWrite([start = m_inputs.onLink, recipe] { return start(recipe); },
        [recipe](RecipeLinkScreen& screen) {
            // The recipe moves from the available list to the linked one, so both parts of the
            // page are redrawn before the signal goes out.
            screen.m_linked.append(recipe);
            screen.m_available.removeId(recipe.id);
            screen.rebuildLinked();
            screen.rebuildList();
            Q_EMIT screen.writeFinished(true);
        });
}

QCoro::Task<> RecipeLinkScreen::copyAndLink(Recipe recipe)
{
    if (!m_inputs.onCopyAndLink)
        return []() -> QCoro::Task<> { co_return; }();
    return runWrite([start = m_inputs.onCopyAndLink, recipe] { return start(recipe); },
        [id = recipe.id](RecipeLinkScreen& screen) {
            // Neither part is rebuilt and m_linked is not extended, because the page closes right
            // after. The signal comes first, and close last, since the closer may take the page
            // away.
            screen.m_otherCookbook.removeId(id);
            Q_EMIT screen.writeFinished(true);
            screen.close();
        });
}

// The reverse of link, except that the hook gets only the id. The rebuilt list still obeys the
// current search, so an unlinked recipe that does not match the words stays out of sight until the
// query changes.
QCoro::Task<> RecipeLinkScreen::unlink(Recipe recipe)
{
    if (!m_inputs.onUnlink)
        return []() -> QCoro::Task<> { co_return; }();
    return runWrite([start = m_inputs.onUnlink, id = recipe.id] { return start(id); },
        [recipe](RecipeLinkScreen& screen) {
            screen.m_linked.removeId(recipe.id);
            screen.m_available.append(recipe);
            screen.rebuildLinked();
            screen.rebuildList();
            Q_EMIT screen.writeFinished(true);
        });
}

} // namespace quillmere

#include "moc_recipe_link_screen.cpp"
