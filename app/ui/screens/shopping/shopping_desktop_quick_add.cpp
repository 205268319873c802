/*
 * Turns typed text into a short list of options, shows them in a pop-up and writes the picked one
 * to the shopping list. A text change rebuilds the options and returns the highlight to the first;
 * the arrow keys, caught by an event filter on the field, move it. Enter and a pop-up click both
 * end in choose(), which hands the text to the add() coroutine. A successful write clears the
 * field, and that text change in turn empties the options and hides the pop-up.
 */
#include "ui/screens/shopping/shopping_desktop_quick_add.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "services/ingredients/ingredient_suggestion_service.h"
#include "theme/theme_context.h"
#include "ui/screens/shopping/quick_item_add.h"
#include "ui/screens/shopping/shopping_quick_add_popup.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/keycap.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

namespace quillmere {

ShoppingDesktopQuickAdd::ShoppingDesktopQuickAdd(AppContext& context, Inputs inputs, QWidget* parent)
    : QWidget(parent), m_context(context), m_inputs(std::move(inputs)), m_writer(context.database().database())
{
    setObjectName(QStringLiteral("shoppingDesktopQuickAdd"));
    setFixedHeight(kHeight);
    const auto l10n = contextCatalogue(parent ? parent : this);
    const AppColors colors = appColors(parent ? parent : this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 8, 0);
    row->setSpacing(8);
    row->addWidget(new IconView(QStringLiteral(":/icons/add.svg"), 18, [](const AppColors& c) { return c.accent; }, this));
    m_field = new QLineEdit(this);
    // The focus's name in the diagnostics.
    m_field->setObjectName(QStringLiteral("shoppingQuickAdd"));
    m_field->setPlaceholderText(l10n->quickAddHint());
    m_field->setAccessibleName(l10n->quickAddHint());
    m_field->setFrame(false);
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; font-size: 14px; color: %1; }")
                               .arg(colors.ink.name(QColor::HexArgb)));
    row->addWidget(m_field, 1);
    m_keycap = new Keycap(l10n->keyEnter(), true, this);
    m_keycap->setObjectName(QStringLiteral("shoppingQuickAddKey"));
    row->addWidget(m_keycap);
    // The filter sees keys before the line edit does, so it can take the arrows and Escape for the
    // pop-up.
    m_field->installEventFilter(this);
    connect(m_field, &QLineEdit::textChanged, this, &ShoppingDesktopQuickAdd::refreshOptions);
    connect(m_field, &QLineEdit::returnPressed, this, [this] { choose(m_highlighted); });
    IngredientSuggestionService& index = m_context.ingredientSuggestions();
    // Text may be typed before the index has loaded, so the end of loading rebuilds the options.
    // Connected before preload() so that a load finishing at once is not missed.
    connect(&index, &IngredientSuggestionService::loadFinished, this, &ShoppingDesktopQuickAdd::refreshOptions);
    index.preload();
}

ShoppingDesktopQuickAdd::~ShoppingDesktopQuickAdd()
{
    // The pop-up is handed the window, not this widget, so it needs its own delete here. The
    // QPointer is null if the pop-up has already gone, and deleting null does nothing.
    delete m_popup;
}

QStringList ShoppingDesktopQuickAdd::optionsFor(const QString& text, const IngredientSuggestionService& index)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    QStringList options{typed};
    const QString lower = typed.toLower();
    // One place is taken by the typed text, hence the minus one. Typing "milk" with the results
    // "Milk" and "Milk powder" gives "milk", "Milk powder".
    for (const IngredientResult& result : index.search(typed, kMaxOptions - 1)) {
        if (result.name.toLower() != lower && options.size() < kMaxOptions)
            options.append(result.name);
    }
    return options;
}

void ShoppingDesktopQuickAdd::refreshOptions()
{
    m_options = optionsFor(m_field->text(), m_context.ingredientSuggestions());
    m_highlighted = 0;
    // Loading can finish while the focus is elsewhere, and that must not open the pop-up. The
    // options are kept, so a later focus-in can show them.
    if (m_options.isEmpty() || !m_field->hasFocus()) {
        hidePopup();
        return;
    }
    if (!m_popup) {
        QPointer<ShoppingDesktopQuickAdd> self(this);
        m_popup = new ShoppingQuickAddPopup([self](int option) {
            if (self)
                self->choose(option);
        }, window());
    }
    m_popup->setOptions(m_options, m_highlighted);
    placePopup();
}

void ShoppingDesktopQuickAdd::placePopup()
{
    if (!m_popup)
        return;
    const QSize size = m_popup->sizeHint();
    const QPoint below = mapTo(window(), QPoint(0, height() + 4));
    // The hinted width is capped by the field's width, but the cap never drops below 200: a hint
    // of 300 gives 200 under a field of 150, and 300 under one of 400.
    m_popup->setGeometry(QRect(below, QSize(std::min(size.width(), std::max(width(), 200)), size.height())));
    m_popup->raise();
    m_popup->show();
}

void ShoppingDesktopQuickAdd::hidePopup()
{
    if (m_popup)
        m_popup->hide();
}

void ShoppingDesktopQuickAdd::choose(int option)
{
    // Also covers Enter in a blank field, where the highlight is 0 but there are no options.
    if (option < 0 || option >= m_options.size())
        return;
    add(m_options.at(option));
}

QCoro::Task<void> ShoppingDesktopQuickAdd::add(QString text)
{
    // The widget may be destroyed while the write is awaited, so no member is touched after it
    // until this guard is checked.
    QPointer<ShoppingDesktopQuickAdd> self(this);
    ++m_pendingWrites;
    auto adding = addQuickItem(m_writer, m_context.collab(), m_inputs.listId, text, m_inputs.userMappings,
        m_inputs.onMappingsChanged);
    const std::optional<TypedItemAdd> added = co_await std::move(adding);
    if (!self)
        co_return;
    --m_pendingWrites;
    // Without a result the typed text stays in the field, so it can be tried again.
    if (added) {
        m_field->clear();
        m_field->setFocus(Qt::OtherFocusReason);
    }
    emit writeFinished();
}

bool ShoppingDesktopQuickAdd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field) {
        if (event->type() == QEvent::KeyPress && !m_options.isEmpty()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Down || key == Qt::Key_Up) {
                const int step = key == Qt::Key_Down ? 1 : -1;
                // The highlight stops at the ends and does not wrap: with three options, Down at 2
                // stays at 2.
                m_highlighted = std::clamp(m_highlighted + step, 0, int(m_options.size()) - 1);
                if (m_popup)
                    m_popup->setOptions(m_options, m_highlighted);
                return true;
            }
            // Escape is taken only while the pop-up shows; otherwise it goes on to the field.
            if (key == Qt::Key_Escape && m_popup && m_popup->isVisible()) {
                hidePopup();
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // The box is drawn by this widget but depends on the field's focus, so it has to be
            // repainted by hand.
            update();
            if (!m_options.isEmpty())
                refreshOptions();
        } else if (event->type() == QEvent::FocusOut) {
            update();
            hidePopup();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ShoppingDesktopQuickAdd::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The pop-up sits on the window, so hiding this widget would not hide it.
    hidePopup();
}

void ShoppingDesktopQuickAdd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors colors = appColors(this);
    const bool focused = m_field->hasFocus();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(withOpacity(colors.accent, focused ? 0.06 : 0.035));
    painter.setPen(QPen(focused ? withOpacity(colors.accent, 0.8) : ChromeTones::of(colors).hairline, focused ? 1.5 : 1));
    painter.drawRoundedRect(box, 10, 10);
}

} // namespace quillmere

#include "moc_shopping_desktop_quick_add.cpp"
