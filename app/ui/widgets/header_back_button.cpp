/*
 * Wraps a toolbar button whose press calls the stored back action with this widget; with an empty
 * action the press does nothing.
 */
#include "ui/widgets/header_back_button.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QEvent>
#include <QHBoxLayout>

namespace quillmere {

HeaderBackButton::HeaderBackButton(BackAction onBack, QWidget* parent)
    : QWidget(parent), m_onBack(std::move(onBack))
{
    m_button = new ToolbarIconButton(QStringLiteral(":/icons/arrow_back_rounded.svg"), contextCatalogue(this)->backLabel(),
        [this] {
            if (m_onBack)
                m_onBack(this);
        },
        {}, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    setFixedSize(m_button->sizeHint());
    setFocusProxy(m_button);
}

bool HeaderBackButton::event(QEvent* event)
{
    // A new parent may sit in a window with another language, so the tooltip is looked up again.
    // The null test covers events that arrive before the constructor has made m_button.
    if (event->type() == QEvent::ParentChange && m_button)
        m_button->setToolTip(contextCatalogue(this)->backLabel());
    return QWidget::event(event);
}

} // namespace quillmere

#include "moc_header_back_button.cpp"
