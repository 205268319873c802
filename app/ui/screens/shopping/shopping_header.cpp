/*
 * Builds the header's widgets once, then feeds them from two independent inputs: setState for what
 * the list contains, and setAddAction for whether adding is on offer. User input leaves through
 * the stored callbacks, and an unset callback makes a press do nothing. Colours written into the
 * add field's style sheet are fixed text, so palette and style changes have to run applyTheme
 * again. The widgets are Qt children of the header or of its title button, so the raw pointers
 * need no deletion.
 */
#include "ui/screens/shopping/shopping_header.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/shopping/shopping_avatar_stack.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/layout_button.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/touch_segmented.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

// Leaves the title, pill and count empty until the first setState call. The other texts are read
// from the catalogue here, and setState refreshes only those that depend on the state.
ShoppingHeader::ShoppingHeader(NetworkImageCache& pictures, QString apiBaseUrl, Actions actions, QWidget* parent)
    : QWidget(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("shoppingHeader"));
    const auto l10n = contextCatalogue(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 8);
    column->setSpacing(10);

    auto* first = new QHBoxLayout;
    first->setSpacing(6);
    m_titleArea = new LayoutButton(this);
    m_titleArea->setObjectName(QStringLiteral("shoppingTitleArea"));
    m_titleArea->setFlat(true);
    m_titleArea->setCursor(Qt::PointingHandCursor);
    m_titleArea->setAccessibleName(l10n->shoppingLists());
    m_titleArea->setStyleSheet(QStringLiteral("#shoppingTitleArea { border: none; background: transparent; text-align: left; "
                                              "padding: 0; }"));
    connect(m_titleArea, &QPushButton::clicked, this, [this] {
        if (m_actions.openSwitcher)
            m_actions.openSwitcher();
    });
    // The layout sits on the button itself, so title, arrow and pill lie inside one area that
    // opens the switcher.
    auto* titleRow = new QHBoxLayout(m_titleArea);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(4);
    m_title = new ElidedLabel({}, {24, 700}, [](const AppColors& c) { return c.ink; }, 1, m_titleArea);
    m_title->setObjectName(QStringLiteral("shoppingListTitle"));
    titleRow->addWidget(m_title);
    titleRow->addWidget(new IconView(QStringLiteral(":/icons/expand_more.svg"), 20, [](const AppColors& c) { return c.inkMuted; }, m_titleArea));
    m_pill = new ElidedLabel({}, {12, 600}, [](const AppColors& c) { return c.accent; }, 1, m_titleArea);
    m_pill->setObjectName(QStringLiteral("shoppingOtherListsPill"));
    m_pill->setToolTip(l10n->shoppingLists());
    titleRow->addWidget(m_pill);
    titleRow->addStretch(1);
    // The stretch of 1 gives the title area the width that the avatars and buttons leave over.
    first->addWidget(m_titleArea, 1);
    m_avatars = new ShoppingAvatarStack(pictures, std::move(apiBaseUrl), this);
    first->addWidget(m_avatars);
    // An unset action stays an empty function. Wrapping it would give a callable that looks set
    // but throws std::bad_function_call when run.
    const auto run = [](const std::function<void()>& action) {
        return action ? std::function<void()>([action] { action(); }) : std::function<void()>();
    };
    m_share = new ToolbarIconButton(QStringLiteral(":/icons/share_outlined.svg"), l10n->actionShare(), run(m_actions.share), {}, this);
    m_share->setObjectName(QStringLiteral("shoppingShare"));
    first->addWidget(m_share);
    m_more = new ToolbarIconButton(QStringLiteral(":/icons/more_horiz.svg"), l10n->moreLabel(), run(m_actions.more), {}, this);
    m_more->setObjectName(QStringLiteral("shoppingMore"));
    first->addWidget(m_more);
    column->addLayout(first);

    auto* second = new QHBoxLayout;
    auto* toggle = new TouchSegmented<ShoppingGroupMode>(
        {{ShoppingGroupMode::section, l10n->shoppingBySection(), QStringLiteral(":/icons/storefront_outlined.svg")},
            {ShoppingGroupMode::recipe, l10n->shoppingByRecipe(), QStringLiteral(":/icons/menu.svg")}},
        ShoppingGroupMode::section, [this](const ShoppingGroupMode& mode) {
            if (m_actions.setMode)
                m_actions.setMode(mode);
        }, false, this);
    toggle->setObjectName(QStringLiteral("shoppingGroupModeToggle"));
    // The member has the non-template base type, which the header can forward-declare; setState
    // casts it back to this exact type.
    m_toggle = toggle;
    second->addWidget(m_toggle);
    second->addStretch(1);
    m_count = new ElidedLabel({}, {13, 500}, [](const AppColors& c) { return c.inkMuted; }, 1, this);
    m_count->setObjectName(QStringLiteral("shoppingItemCount"));
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    second->addWidget(m_count);
    column->addLayout(second);

    auto* add = new QPushButton(l10n->shoppingAddItem(), this);
    add->setObjectName(QStringLiteral("shoppingAddField"));
    add->setAccessibleName(l10n->shoppingAddItem());
    add->setMinimumHeight(46);
    connect(add, &QPushButton::clicked, this, [this] {
        if (m_addAction)
            m_addAction();
    });
    m_addField = add;
    column->addWidget(m_addField);
    // Both calls need m_addField to be set. The field starts disabled, with the "not available
    // yet" tooltip, until an action is handed in.
    setAddAction({});
    applyTheme();
}

// Replaces the earlier action. Enabled state and tooltip are derived from it here, so changing
// m_addAction elsewhere would leave them out of step.
void ShoppingHeader::setAddAction(std::function<void()> action)
{
    m_addAction = std::move(action);
    m_addField->setEnabled(bool(m_addAction));
    m_addField->setToolTip(m_addAction ? QString() : contextCatalogue(this)->shellNotAvailableYet());
}

void ShoppingHeader::applyTheme()
{
    // The cast gives null while m_addField is still null, so a style event that arrives during
    // construction is passed over.
    if (auto* add = qobject_cast<QPushButton*>(m_addField)) {
        const AppColors colors = appColors(this);
        add->setIcon(AppIcons::icon(QStringLiteral(":/icons/add.svg"), colors.accent));
        // A field to tap, not a filled button.
        add->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: 12px; background: %1; color: %2; "
                                          "border: 1px solid %3; border-radius: 14px; }"
                                          "QPushButton:disabled { color: %4; }")
                               .arg(colors.surfaceHigh.name(QColor::HexArgb), colors.inkSecondary.name(QColor::HexArgb),
                                   colors.border.name(QColor::HexArgb), colors.inkMuted.name(QColor::HexArgb)));
    }
}

// The style sheet is set on the child button, so the StyleChange it causes goes to that child and
// does not loop back here.
bool ShoppingHeader::event(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyTheme();
    return QWidget::event(event);
}

// Zero and negative counts give an empty text, which setState takes as the sign to hide the pill.
// 99 gives "+99" and 100 gives "+99+".
QString ShoppingHeader::otherListsPill(int count)
{
    if (count <= 0)
        return {};
    return QStringLiteral("+") + (count >= 100 ? QStringLiteral("99+") : QString::number(count));
}

void ShoppingHeader::setState(const State& state)
{
    // m_state is empty before the first call and an empty optional equals no State, so the first
    // state is applied even when it holds only defaults.
    if (m_state == state)
        return;
    m_state = state;
    const auto l10n = contextCatalogue(this);
    m_title->setText(state.listName);
    const QString pill = otherListsPill(state.otherListsOpenCount);
    m_pill->setText(pill);
    m_pill->setVisible(!pill.isEmpty());
    m_avatars->setMembers(state.members);
    // The stack shows from two members on; a lone member gets none.
    m_avatars->setVisible(state.members.size() > 1);
    // The cast holds because the constructor assigns m_toggle a TouchSegmented<ShoppingGroupMode>
    // and nothing reassigns it.
    static_cast<TouchSegmented<ShoppingGroupMode>*>(m_toggle)->setSelected(state.mode);
    m_count->setText(l10n->shoppingItemCount(state.openCount));
    // Visibility follows the right to edit, while setAddAction controls enabling, so the two calls
    // may come in either order.
    m_addField->setVisible(state.canEdit);
}

QString ShoppingHeader::titleText() const
{
    return m_title->text();
}

QString ShoppingHeader::pillText() const
{
    // isHidden tells whether the pill itself was hidden. isVisible would also be false while the
    // header's window is not on screen.
    return m_pill->isHidden() ? QString() : m_pill->text();
}

QString ShoppingHeader::countText() const
{
    return m_count->text();
}

} // namespace quillmere

#include "moc_shopping_header.cpp"
