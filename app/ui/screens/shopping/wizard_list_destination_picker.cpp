/*
 * Lets the user choose which shopping list receives the items, or name a new one. The choice lives
 * in the model: a click on a chip writes it there, refresh() restyles the chips from it, and
 * changed() then tells the owner. Typing in the name field goes straight to the model without a
 * refresh. refresh() also decides when the chips must be made anew, so rebuildChips() is not
 * called from elsewhere.
 */
#include "ui/screens/shopping/wizard_list_destination_picker.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/shopping/shopping_list_wizard_model.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/icon_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Both states have a border of one pixel and the same padding, so choosing a chip does not shift
// its text by a border's width.
QString chipStyle(const AppColors& colors, bool on)
{
    QColor tint = colors.accent;
    tint.setAlphaF(0.2);
    return on ? QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %2; border-radius: 15px; padding: 0 12px; font-weight: 600; min-height: 30px; }")
                    .arg(tint.name(QColor::HexArgb), colors.accent.name())
              : QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; border-radius: 15px; padding: 0 12px; min-height: 30px; }")
                    .arg(colors.ink.name(), colors.border.name());
}

} // namespace

WizardListDestinationPicker::WizardListDestinationPicker(ShoppingListWizardModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("wizardListPicker"));
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new IconView(QStringLiteral(":/icons/shopping_cart_outlined.svg"), 18, [](const AppColors& c) { return c.accent; }, this));
    auto* title = new QLabel(l10n->addToList(), this);
    title->setStyleSheet(QStringLiteral("font-weight: 700;"));
    head->addWidget(title, 1);
    column->addLayout(head);
    auto* chips = new QWidget(this);
    m_flow = new FlowLayout(8, 8, chips);
    column->addWidget(chips);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("wizardNewListName"));
    m_name->setPlaceholderText(l10n->listName());
    m_name->hide();
    column->addWidget(m_name);
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_model.setNewListName(text);
        emit changed();
    });
    refresh();
}

void WizardListDestinationPicker::rebuildChips()
{
    const auto l10n = contextCatalogue(this);
    qDeleteAll(m_chips);
    m_chips.clear();
    // Null on the first call, where delete does nothing. The pointer is stale from here until the
    // new chip is assigned below.
    delete m_newChip;
    QWidget* host = m_flow->parentWidget();
    const QList<ShoppingList> lists = m_model.lists().value_or(QList<ShoppingList>());
    for (const ShoppingList& list : lists) {
        // A button takes a single "&" as the mark of a shortcut key, so "Salt & Oil" is passed as
        // "Salt && Oil" to show as written.
        auto* chip = new QPushButton(QString(list.name).replace(u'&', QStringLiteral("&&")), host);
        chip->setObjectName(QStringLiteral("wizardListChip"));
        chip->setFixedHeight(30);
        chip->setCursor(Qt::PointingHandCursor);
        m_flow->addWidget(chip);
        m_chips.append(chip);
        // The lambda outlives the local list, so it captures its own copy of the id, not the
        // loop's reference.
        const QString id = list.id;
        connect(chip, &QPushButton::clicked, this, [this, id] {
            m_model.chooseList(id);
            refresh();
            emit changed();
        });
    }
    m_newChip = new QPushButton(lists.isEmpty() ? l10n->createNewList() : l10n->newList(), host);
    m_newChip->setObjectName(QStringLiteral("wizardNewListChip"));
    m_newChip->setFixedHeight(30);
    m_newChip->setCursor(Qt::PointingHandCursor);
    m_flow->addWidget(m_newChip);
    connect(m_newChip, &QPushButton::clicked, this, [this] {
        m_model.chooseNewList();
        refresh();
        // The focus is set on the next turn of the event loop, after the click has been dealt
        // with; refresh() has made the field visible by then. With the field as context, the call
        // is dropped if the field is deleted first.
        QTimer::singleShot(0, m_name, [name = m_name] { name->setFocus(Qt::OtherFocusReason); });
        emit changed();
    });
    m_shownLists = lists.size();
}

// Chips are made anew on the first call and when the number of lists differs from m_shownLists,
// for example 4 against 3; otherwise they are only restyled. Lists that the model does not have
// count as 0. The rebuild must come before the loop below, which pairs chip i with list i.
void WizardListDestinationPicker::refresh()
{
    const qsizetype lists = m_model.lists() ? m_model.lists()->size() : 0;
    if (!m_newChip || lists != m_shownLists)
        rebuildChips();
    const AppColors colors = appColors(this);
    const QList<ShoppingList> rows = m_model.lists().value_or(QList<ShoppingList>());
    for (qsizetype i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setStyleSheet(chipStyle(colors, !m_model.usesNewList() && m_model.selectedListId() == rows.at(i).id));
    m_newChip->setIcon(AppIcons::icon(QStringLiteral(":/icons/add.svg"), m_model.usesNewList() ? colors.accent : colors.ink));
    m_newChip->setStyleSheet(chipStyle(colors, m_model.usesNewList()));
    m_name->setVisible(m_model.usesNewList());
}

void WizardListDestinationPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors colors = appColors(this);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surface);
    // Half a pixel of inset centres the one-pixel pen on whole pixels: at a width of 200 the edges
    // run at 0.5 and 199.5, so the border is neither blurred nor cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

} // namespace quillmere

#include "moc_wizard_list_destination_picker.cpp"
