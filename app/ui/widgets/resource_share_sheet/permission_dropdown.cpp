/*
 * Shows the chosen permission in a button made of icons and two labels, and offers the others in a
 * menu anchored to it. The button, its labels and the menu's tick are all derived from one stored
 * value through the same option lookup. A pick in the menu updates that value and the texts first
 * and then tells the owner, while a value set from outside only updates the display.
 */
#include "ui/widgets/resource_share_sheet/permission_dropdown.h"

#include "theme/theme_context.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/layout_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kPermissionMenuEntry = 48;

} // namespace

PermissionDropdown::PermissionDropdown(QString value, QList<SharePermissionOption> options,
    std::function<void(QString)> onChanged, QWidget* parent)
    : QWidget(parent), m_value(std::move(value)), m_options(std::move(options)), m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("permissionDropdown"));
    const AppColors colors = appColors(parent ? parent : this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_button = new LayoutButton(this);
    m_button->setObjectName(QStringLiteral("permissionDropdownBox"));
    m_button->setCursor(Qt::PointingHandCursor);
    // The id selectors keep the border and background on the box itself; unscoped properties would
    // cascade to the labels and icons inside it.
    m_button->setStyleSheet(QStringLiteral("#permissionDropdownBox { background: transparent; border: 1px solid %1;"
                                           " border-radius: 12px; text-align: left; }"
                                           " #permissionDropdownBox:hover { background: %2; }")
            .arg(colors.border.name(QColor::HexArgb), colors.surfaceHigh.name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(m_button);
    row->setContentsMargins(14, 10, 10, 10);
    row->setSpacing(12);
    // No open-lock glyph in the icon set; the eye says who sees what.
    row->addWidget(new IconView(QStringLiteral(":/icons/visibility_outlined.svg"), 20, [](const AppColors& c) { return c.accent; },
        m_button));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_label = new QLabel(m_button);
    m_label->setObjectName(QStringLiteral("permissionLabel"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setStyleSheet(QStringLiteral("font-weight: 600; color: %1;").arg(colors.ink.name(QColor::HexArgb)));
    m_description = new QLabel(m_button);
    m_description->setObjectName(QStringLiteral("permissionDescription"));
    m_description->setTextFormat(Qt::PlainText);
    m_description->setStyleSheet(QStringLiteral("font-size: 12px; color: %1;").arg(colors.inkSecondary.name(QColor::HexArgb)));
    texts->addWidget(m_label);
    texts->addWidget(m_description);
    row->addLayout(texts, 1);
    row->addWidget(new IconView(QStringLiteral(":/icons/arrow_drop_down.svg"), 24, [](const AppColors& c) { return c.inkSecondary; },
        m_button));
    // The labels lie on top of the button. Letting mouse events pass through them makes a click on
    // the text count as a click on the box.
    for (QLabel* label : {m_label, m_description})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    outer->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, [this] { openMenu(); });
    // Fills the still empty labels, so it has to come after the button and both labels exist.
    setValue(m_value);
}

// The given string is stored as it is, while the texts come from the option the lookup returns for
// it. The callback is not run here, so an owner can call this from its own change handling without
// a loop.
void PermissionDropdown::setValue(const QString& value)
{
    m_value = value;
    const SharePermissionOption& shown = SharePermissionOptions::optionFor(m_options, value);
    m_label->setText(shown.label);
    m_description->setText(shown.description);
    // The button has no text of its own, only child labels, so a screen reader needs the choice as
    // its accessible name.
    m_button->setAccessibleName(shown.label);
}

// Builds the entries afresh on each call, so the tick follows the current value. An option with
// label "View" and description "Can look" reads "View — Can look".
AppContextMenu* PermissionDropdown::openMenu()
{
    std::vector<ContextMenuItem> items;
    const QPointer<PermissionDropdown> self(this);
    for (const SharePermissionOption& option : std::as_const(m_options)) {
        ContextMenuItem item;
        item.label = option.label + QStringLiteral(" — ") + option.description;
        item.checked = option.value == SharePermissionOptions::optionFor(m_options, m_value).value;
        item.action = [self, value = option.value] {
            // The box can be deleted by a rebuild of the sheet while its menu is open; the pick is
            // then dropped.
            if (!self)
                return;
            // The value changes before the callback runs, so an owner that reads value() inside it
            // gets the new choice.
            self->setValue(value);
            if (self->m_onChanged)
                self->m_onChanged(value);
        };
        items.push_back(std::move(item));
    }
    ContextMenuStyle style;
    style.entryHeight = kPermissionMenuEntry;
    // Makes the menu at least as wide as the box it hangs from, and never narrower than the common
    // menu minimum when the box is small.
    style.minWidth = std::max(kContextMenuMinWidth, m_button->width());
    return showAnchoredMenu(m_button, items, style, 4);
}

} // namespace quillmere

#include "moc_permission_dropdown.cpp"
