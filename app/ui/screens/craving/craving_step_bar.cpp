/*
 * Builds the button bar once, in the constructor: an optional skip link, then a row with an
 * optional Back button beside the primary one. Each button's click handler keeps its own copy of
 * the callback it runs.
 */
#include "ui/screens/craving/craving_step_bar.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kMaxWidth = 640;

} // namespace

CravingStepBar::CravingStepBar(Parts parts, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cravingStepBar"));
    const auto l10n = contextCatalogue(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 8, 20, 20);
    column->setSpacing(8);
    // A part that is not asked for is not created, so its accessor returns null.
    if (parts.showSkip) {
        m_skip = new QPushButton(l10n->cravingSkipStep(), this);
        m_skip->setObjectName(QStringLiteral("cravingSkip"));
        m_skip->setProperty("variant", QStringLiteral("text"));
        m_skip->setCursor(Qt::PointingHandCursor);
        // A shown button needs its callback set, because calling an empty std::function throws
        // std::bad_function_call.
        connect(m_skip, &QPushButton::clicked, this, [skip = parts.skip] { skip(); });
        column->addWidget(m_skip, 0, Qt::AlignHCenter);
    }
    auto* row = new QWidget(this);
    row->setMaximumWidth(kMaxWidth);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(12);
    if (parts.showBack) {
        m_back = new QPushButton(l10n->backLabel(), row);
        m_back->setObjectName(QStringLiteral("cravingBack"));
        m_back->setProperty("variant", QStringLiteral("outlined"));
        m_back->setCursor(Qt::PointingHandCursor);
        m_back->setMinimumHeight(48);
        connect(m_back, &QPushButton::clicked, this, [back = parts.back] { back(); });
        buttons->addWidget(m_back);
    }
    m_primary = new QPushButton(parts.primaryLabel, row);
    m_primary->setObjectName(QStringLiteral("cravingPrimary"));
    m_primary->setCursor(Qt::PointingHandCursor);
    m_primary->setMinimumHeight(48);
    connect(m_primary, &QPushButton::clicked, this, [primary = parts.primary] { primary(); });
    buttons->addWidget(m_primary, 1);
    // Centred, as wide as the page up to the cap.
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    // The stretch of 1000 against 1 and 1 gives the row nearly all the width until it meets its
    // cap. A bar 1000 wide leaves 960 inside the margins: the row takes 640 and about 160 stays on
    // each side.
    centred->addWidget(row, 1000);
    centred->addStretch(1);
    column->addLayout(centred);
}

// A disabled QPushButton emits no clicked signal, so the primary callback does not run either.
void CravingStepBar::setPrimaryEnabled(bool enabled)
{
    m_primary->setEnabled(enabled);
}

} // namespace quillmere

#include "moc_craving_step_bar.cpp"
