/*
 * Builds the shortcuts card, then sizes and paints it. open() lays a ScrimOverlay over the host
 * with the card inside; the constructor turns the groups from shortcutGroups() into widgets, and
 * place() works out the geometry, once at the start and again whenever the backdrop is resized.
 * place() calls arrangeColumns() before it measures, because the height needed depends on the
 * number of columns. Escape and a press on the backdrop both end in
 * ShellOverlays::closeCheatSheet(), so the card does not hide or delete itself.
 */
#include "ui/shell/shortcuts_cheat_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "theme/widget_theme.h"
#include "ui/shell/shell_labels.h"
#include "ui/shell/shell_overlays.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/keycap.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/scrim_overlay.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

constexpr int kMaxCardWidth = 720;
constexpr double kMaxHeightShare = 0.8;
constexpr int kSideMargin = 24;
// On a scale where -1 is the top edge, 0 the middle and 1 the bottom; place() turns it into a
// share of the free height.
constexpr double kVerticalAlignment = -0.35;
constexpr int kColumnGap = 32;
constexpr double kBlurSigma = 6;
constexpr int kOpenMs = 160;
constexpr double kOpenFromScale = 0.97;

// The colour is fixed when the label is made, whereas paintEvent() looks up the card's colours at
// each paint.
QLabel* themedLabel(const QString& text, const QColor& color, QFont font, QWidget* parent)
{
    auto* label = new QLabel(parent);
    setPlainText(*label, text);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(WidgetTheme::css(color)));
    return label;
}

QWidget* groupWidget(const ShortcutGroup& group, const AppColors& colors, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(6);
    QFont heading = widget->font();
    heading.setPointSizeF(8.5);
    heading.setBold(true);
    heading.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    column->addWidget(themedLabel(group.title.toUpper(), colors.inkMuted, heading, widget));
    for (const auto& [action, key] : group.rows) {
        // The line has no parent until addLayout() hands it to the column, so the label and the
        // keycap get `widget` as their parent. The label's stretch of 1 pushes the keycap to the
        // right edge.
        auto* line = new QHBoxLayout;
        line->setSpacing(12);
        line->addWidget(themedLabel(action, colors.inkSecondary, widget->font(), widget), 1);
        line->addWidget(new Keycap(key, false, widget), 0, Qt::AlignRight | Qt::AlignVCenter);
        column->addLayout(line);
    }
    return widget;
}

} // namespace

QList<ShortcutGroup> shortcutGroups(const QObject* context)
{
    const auto l10n = contextCatalogue(context);
    auto key = [context](const char* text) { return shortcutLabel(context, QString::fromLatin1(text)); };
    const QString plus = QStringLiteral(" + ");
    ShortcutGroup general{l10n->shortcutsGeneral(),
        {{l10n->shortcutCommandPalette(), key("K")}, {l10n->searchTitle(), key("F")},
            {l10n->shortcutNewRecipe(), key("N")}, {l10n->shortcutToggleSidebar(), key("B")},
            {l10n->settingsTitle(), key(",")}, {l10n->shortcutGoBack(), key("[")},
            {l10n->shortcutsTitle(), key("/")}, {l10n->shortcutDismiss(), l10n->keyEsc()}}};
    ShortcutGroup navigation{l10n->shortcutsNavigation(), {}};
    // The shortcut label is dereferenced without a check, so this loop relies on
    // numberedShellDestinations() returning only destinations that have one.
    for (ShellDestination destination : numberedShellDestinations())
        navigation.rows.append({destinationLabel(context, destination),
            shortcutLabel(context, *destinationInfo(destination).shortcutLabel)});
    ShortcutGroup recipes{l10n->shortcutsRecipes(),
        {{l10n->shortcutMoveSelection(), QStringLiteral("↑  ↓")}, {l10n->shortcutOpenRecipe(), l10n->keyEnter()},
            {l10n->shortcutAddToSelection(), l10n->keyCtrl() + plus + l10n->shortcutClick()},
            {l10n->shortcutRangeSelect(), l10n->keyShift() + plus + l10n->shortcutClick()},
            {l10n->shortcutTrash(), l10n->keyDelete()}}};
    ShortcutGroup shopping{l10n->shortcutsShopping(),
        {{l10n->shortcutAddItem(), l10n->keyEnter()}, {l10n->shortcutToggleItem(), l10n->keySpace()}}};
    ShortcutGroup editor{l10n->shortcutsEditor(), {{l10n->shortcutSaveRecipe(), key("S")}}};
    // The order decides the layout: with two columns, arrangeColumns() puts the first two groups
    // on the left and the other three on the right.
    return {general, navigation, recipes, shopping, editor};
}

// The card keeps a reference to `overlays`, which must therefore outlive it. The delayed focus
// call has the card as its context object, so it is dropped if the card is destroyed before the
// event loop gets to it.
QWidget* ShortcutsCheatSheet::open(QWidget* host, ShellOverlays& overlays)
{
    auto* backdrop = new ScrimOverlay(host, kBlurSigma);
    backdrop->setObjectName(QStringLiteral("cheat-sheet-backdrop"));
    QObject::connect(backdrop, &ScrimOverlay::backdropPressed, &overlays, &ShellOverlays::closeCheatSheet);
    auto* sheet = new ShortcutsCheatSheet(overlays, backdrop);
    backdrop->setShadowedCard(sheet, 14);
    backdrop->show();
    backdrop->raise();
    sheet->show();
    backdrop->playOpening({kOpenMs, QEasingCurve(QEasingCurve::OutCubic), kOpenFromScale, OpeningMotion::Anchor::Centre, false});
    // Focus after the first frame, so Escape reaches the card and not the page below.
    QTimer::singleShot(0, sheet, [sheet] { sheet->setFocus(Qt::PopupFocusReason); });
    return backdrop;
}

ShortcutsCheatSheet::ShortcutsCheatSheet(ShellOverlays& overlays, QWidget* backdrop)
    : QWidget(backdrop), m_overlays(overlays)
{
    setObjectName(QStringLiteral("shortcuts-cheat-sheet"));
    setFocusPolicy(Qt::StrongFocus);
    const AppColors colors = appColors(backdrop);
    const auto l10n = contextCatalogue(backdrop);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new QHBoxLayout;
    // Kept because place() adds the header's height to that of the body.
    m_header = header;
    header->setContentsMargins(20, 16, 20, 14);
    header->setSpacing(10);
    header->addWidget(new IconView(QStringLiteral(":/icons/keyboard.svg"), 20,
        [](const AppColors& c) { return c.inkMuted; }, this));
    QFont titleFont = font();
    if (const std::optional<ThemeData> theme = themeOf(backdrop))
        titleFont = WidgetTheme::font(theme->textStyles.titleLarge, theme->textScale);
    // Set after the theme lookup, so the title is semi-bold with the theme's font and with the
    // widget's own font when there is no theme.
    titleFont.setWeight(QFont::DemiBold);
    header->addWidget(themedLabel(l10n->shortcutsTitle(), colors.ink, titleFont, this), 1);
    header->addWidget(new Keycap(l10n->keyEsc(), false, this));
    layout->addLayout(header);
    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(WidgetTheme::css(ChromeTones::of(colors).hairline)));
    layout->addWidget(divider);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Clicks and Tab leave the focus on the card, which handles Escape itself.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_body = new QWidget(scroll);
    m_columnsLayout = new QHBoxLayout(m_body);
    m_columnsLayout->setContentsMargins(20, 16, 20, 12);
    m_columnsLayout->setSpacing(kColumnGap);
    m_left = new QVBoxLayout;
    m_right = new QVBoxLayout;
    m_left->setSpacing(12);
    m_right->setSpacing(12);
    // Groups go above these, so both columns align at the top.
    m_left->addStretch(1);
    m_right->addStretch(1);
    m_columnsLayout->addLayout(m_left, 1);
    m_columnsLayout->addLayout(m_right, 1);
    // The groups are children of m_body but in no layout yet. m_columns starts at 0, so the first
    // arrangeColumns() call, made through place() below, always distributes them.
    for (const ShortcutGroup& group : shortcutGroups(backdrop))
        m_groups << groupWidget(group, colors, m_body);
    scroll->setWidget(m_body);
    scroll->viewport()->installEventFilter(this);
    layout->addWidget(scroll, 1);

    backdrop->installEventFilter(this);
    // Comes last, since it needs the header, both columns and all the groups.
    place();

}

// With a backdrop of 1000 by 800 and 500 of content height, the width is min(720, 952) = 720 and
// the body gets 680, enough for two columns. The height stays 500, below the cap of 640. Of the
// 300 left over, 150 * 0.65 gives a top of 97, and the left edge is at 140.
void ShortcutsCheatSheet::place()
{
    const QWidget* backdrop = parentWidget();
    const int width = std::min(kMaxCardWidth, backdrop->width() - 2 * kSideMargin);
    // 40 is the left and right margin of m_columnsLayout, 20 each; change them together. Two
    // columns thus need a card at least 600 wide, which means a backdrop of 648.
    const int bodyWidth = width - 40;
    arrangeColumns(bodyWidth);
    // Drops the cached size, so the hint read next belongs to the columns just arranged.
    m_body->layout()->invalidate();
    // The 1 is the divider between header and body.
    const int wanted = m_header->sizeHint().height() + 1 + m_body->sizeHint().height();
    // The cap wins over the minimum of 120: a backdrop 100 high gives a card of 80. Content that
    // does not fit scrolls.
    const int height = std::min(int(backdrop->height() * kMaxHeightShare), std::max(wanted, 120));
    const int free = backdrop->height() - height;
    const int top = int(free / 2.0 * (1 + kVerticalAlignment));
    setGeometry((backdrop->width() - width) / 2, top, width, height);
}

void ShortcutsCheatSheet::arrangeColumns(int bodyWidth)
{
    const int columns = bodyWidth >= kTwoColumnBodyWidth ? 2 : 1;
    // Most resize steps keep the column count, and then no widget has to move.
    if (columns == m_columns)
        return;
    m_columns = columns;
    // Every group is taken out before any goes back, so the order stays that of m_groups. Removing
    // a widget from a layout that does not hold it does nothing, so there is no need to know which
    // column it was in.
    for (QWidget* group : m_groups) {
        m_left->removeWidget(group);
        m_right->removeWidget(group);
    }
    for (int i = 0; i < m_groups.size(); ++i) {
        QVBoxLayout* column = columns == 2 && i >= 2 ? m_right : m_left;
        // The last item of each column is its stretch, so count() - 1 inserts just above it, below
        // the groups already there.
        column->insertWidget(column->count() - 1, m_groups[i]);
    }
    // With one column the right side is empty; without stretch and gap it leaves the full width to
    // the left one.
    m_columnsLayout->setStretch(1, columns == 2 ? 1 : 0);
    m_columnsLayout->setSpacing(columns == 2 ? kColumnGap : 0);
}

bool ShortcutsCheatSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void ShortcutsCheatSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Repeats are accepted too, so a held Escape neither closes the sheet nor travels on to
        // the backdrop.
        event->accept();
        if (!event->isAutoRepeat())
            m_overlays.closeCheatSheet();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ShortcutsCheatSheet::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1-pixel outline, which is centred on the path, wholly inside
    // the widget.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(card, 14, 14);
    painter.fillPath(path, colors.canvas);
    painter.setPen(QPen(withOpacity(colors.ink, 0.12), 1));
    painter.drawPath(path);
}

} // namespace quillmere

#include "moc_shortcuts_cheat_sheet.cpp"
