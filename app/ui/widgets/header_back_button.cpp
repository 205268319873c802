#include "ui/widgets/header_back_button.h"

#include "router/navigator_scope.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QHBoxLayout>

namespace quillmere {

namespace {

QCoro::Task<> popWithGuard(Navigator navigator)
{
    if (navigator.router && navigator.guard)
        co_await guardedBack(*navigator.router, *navigator.guard);
}

} // namespace

HeaderBackButton::HeaderBackButton(QWidget* parent)
    : QWidget(parent)
{
    m_button = new ToolbarIconButton(QStringLiteral(":/icons/arrow_back_rounded.svg"), tr("Back"),
        [this] { goBack(); }, {}, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    setFixedSize(m_button->sizeHint());
    setFocusProxy(m_button);
}

void HeaderBackButton::goBack()
{
    if (const std::optional<Navigator> navigator = Navigator::of(this))
        popWithGuard(*navigator);
}

} // namespace quillmere

#include "moc_header_back_button.cpp"
