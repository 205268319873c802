/*
 * Lays out a centred column with a blank circle, title, hint and two buttons, and paints the
 * circle and its book icon from the parent widget. The circle child only reserves space, so the
 * layout decides its place and paintEvent asks for that place each time. Both buttons hand the
 * cookbook id given at construction to home_navigation.
 */
#include "ui/screens/home/empty_cookbook_state.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/home/home_navigation.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kCircle = 88;
constexpr int kBookIcon = 40;
constexpr int kMaxWidth = 420;
constexpr QSize kButtonMin(220, 48);

} // namespace

EmptyCookbookState::EmptyCookbookState(const QString& cookbookId, QWidget* parent)
    : QWidget(parent), m_cookbookId(cookbookId)
{
    setObjectName(QStringLiteral("emptyCookbookState"));
    const auto l10n = contextCatalogue(parent ? parent : this);
    // Stretches on both sides share the spare width with the holder, which keeps the column
    // centred once the holder reaches its 420 limit.
    auto* outer = new QHBoxLayout(this);
    outer->addStretch(1);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(32, 64, 32, 32);
    column->setSpacing(0);
    m_circle = new QWidget(this);
    m_circle->setFixedSize(kCircle, kCircle);
    column->addWidget(m_circle, 0, Qt::AlignHCenter);
    column->addSpacing(24);
    auto* title = new QLabel(l10n->emptyStateTitle(), this);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(controlFont(this, TextLook(22, 600)));
    column->addWidget(title);
    column->addSpacing(8);
    auto* hint = new QLabel(l10n->recipesEmptySubtitle(), this);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    column->addWidget(hint);
    column->addSpacing(28);
    m_add = new QPushButton(l10n->recipeAdd(), this);
    m_add->setMinimumSize(kButtonMin);
    m_add->setIcon(AppIcons::icon(QStringLiteral(":/icons/add.svg"), appColors(parent).accent));
    connect(m_add, &QPushButton::clicked, this, [this] { home_navigation::openNewRecipe(this, m_cookbookId); });
    column->addWidget(m_add, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    m_import = new QPushButton(l10n->importRecipe(), this);
    m_import->setMinimumSize(kButtonMin);
    m_import->setIcon(AppIcons::icon(QStringLiteral(":/icons/download_outlined.svg"), appColors(parent).accent));
    connect(m_import, &QPushButton::clicked, this, [this] { home_navigation::openImport(this, m_cookbookId); });
    column->addWidget(m_import, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // The layout needs a widget of its own because the maximum width applies to the column, not to
    // this whole widget. The controls move under the holder, which stays a descendant of this
    // widget, as the mapTo call in circleRect requires.
    auto* holder = new QWidget(this);
    holder->setMaximumWidth(kMaxWidth);
    holder->setLayout(column);
    for (QWidget* child : {static_cast<QWidget*>(title), static_cast<QWidget*>(hint), m_circle,
             static_cast<QWidget*>(m_add), static_cast<QWidget*>(m_import)})
        child->setParent(holder);
    outer->addWidget(holder, 1);
    outer->addStretch(1);
}

// Maps through the holder, since the circle's own position is relative to that and not to this
// widget.
QRect EmptyCookbookState::circleRect() const
{
    return QRect(m_circle->mapTo(this, QPoint(0, 0)), m_circle->size());
}

// Runs before the children are painted, and the circle child draws nothing itself, so the tinted
// disc shows through it. Colours are read on each paint.
void EmptyCookbookState::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect circle = circleRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ChromeTones::of(colors).selectedFill);
    painter.drawEllipse(circle);
    paintIcon(painter, this, circle, QStringLiteral(":/icons/menu_book.svg"), kBookIcon, colors.accent);
}

} // namespace quillmere

#include "moc_empty_cookbook_state.cpp"
