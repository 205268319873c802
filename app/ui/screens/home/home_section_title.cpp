/*
 * Lays out a section heading with a "See all" button whose click goes through the stored m_action.
 * Because the action is looked up at click time, the section can swap it through setSeeAll()
 * without touching the button.
 */
#include "ui/screens/home/home_section_title.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_theme.h"
#include "ui/screens/home/home_text_button.h"
#include "ui/widgets/control_paint.h"

#include <QHBoxLayout>
#include <QLabel>

namespace quillmere {

HomeSectionTitle::HomeSectionTitle(const QString& title, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 32, 0, 12);
    row->setSpacing(8);
    m_title = new QLabel(title, this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(controlFont(this, {19, 600, 0, AppTheme::displayFamily()}));
    m_title->setObjectName(QStringLiteral("homeSectionTitle"));
    // Stretch 1 gives the title all the spare width and pushes the button to the right edge.
    row->addWidget(m_title, 1, Qt::AlignBottom);
    m_seeAll = new HomeTextButton(contextCatalogue(parent ? parent : this)->seeAll(), [this] {
        if (m_action)
            m_action();
    }, this);
    // Hidden until setSeeAll() brings an action.
    m_seeAll->hide();
    row->addWidget(m_seeAll, 0, Qt::AlignBottom);
}

void HomeSectionTitle::setSeeAll(std::function<void()> action)
{
    m_action = std::move(action);
    m_seeAll->setVisible(bool(m_action));
}

} // namespace quillmere

#include "moc_home_section_title.cpp"
