/*
 * Builds a search overlay that open() stacks on a ScrimOverlay. A new query, a change of the
 * recent recipes and the finished library read all lead to rebuild(), which turns ranked row
 * references into items with actions and hands them to the PaletteList. Keyboard, hover and
 * rebuild share the one index m_selected, and whoever changes it also passes it to the list.
 * Recipe, recent and search rows close the overlay through ShellOverlays before they call
 * ShellCommands.
 */
#include "ui/shell/command_palette.h"

#include "database/recipe_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/route_table.h"
#include "theme/theme_context.h"
#include "theme/widget_theme.h"
#include "ui/shell/palette_list.h"
#include "ui/shell/shell_commands.h"
#include "ui/shell/shell_overlays.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/keycap.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/scrim_overlay.h"
#include "utils/display_title.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace quillmere {

namespace {

constexpr double kBlurSigma = 10;
constexpr double kMaxHeightShare = 0.66;
constexpr int kSideMargin = 24;
constexpr int kCorner = 16;
constexpr int kOpenMs = 180;
constexpr double kOpenFromScale = 0.96;
constexpr int kScrollMs = 120;
// The selected row sits about three rows below the top after a move.
constexpr int kRowsAboveSelection = 3;

QLabel* hintLabel(const QString& text, const AppColors& colors, QWidget* parent)
{
    auto* label = new QLabel(parent);
    setPlainText(*label, text);
    label->setFont(scaledFont(label->font(), 0.85));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(WidgetTheme::css(colors.inkMuted)));
    return label;
}

QWidget* hairline(const AppColors& colors, QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(WidgetTheme::css(ChromeTones::of(colors).hairline)));
    return line;
}

} // namespace

// The backdrop comes first because the palette's constructor reads the theme, the texts and its
// own placement from it. The field gets the focus only after both widgets are shown.
QWidget* CommandPalette::open(QWidget* host, AppContext& context, ShellCommands& commands)
{
    auto* backdrop = new ScrimOverlay(host, kBlurSigma);
    backdrop->setObjectName(QStringLiteral("palette-backdrop"));
    QObject::connect(backdrop, &ScrimOverlay::backdropPressed, &commands.overlays(), &ShellOverlays::closeCommandPalette);
    auto* palette = new CommandPalette(context, commands, backdrop);
    backdrop->setShadowedCard(palette, kCorner);
    backdrop->show();
    backdrop->raise();
    palette->show();
    palette->m_field->setFocus(Qt::PopupFocusReason);
    backdrop->playOpening({kOpenMs, emphasizedEntryEasing(), kOpenFromScale, OpeningMotion::Anchor::TopCentre, true});
    return backdrop;
}

// The focused widget is recorded in the initialiser list, before open() moves the focus to the
// field; read any later, it could be the field itself.
CommandPalette::CommandPalette(AppContext& context, ShellCommands& commands, QWidget* backdrop)
    : QWidget(backdrop), m_context(context), m_commands(commands), m_returnFocus(QApplication::focusWidget())
{
    setObjectName(QStringLiteral("command-palette"));
    const AppColors colors = appColors(backdrop);
    const auto l10n = contextCatalogue(backdrop);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(16, 10, 14, 10);
    searchRow->setSpacing(10);
    searchRow->addWidget(new IconView(QStringLiteral(":/icons/search.svg"), 20,
        [](const AppColors& c) { return c.inkMuted; }, this));
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("palette-field"));
    m_field->setPlaceholderText(l10n->paletteHint());
    m_field->setFrame(false);
    m_field->setFont(scaledFont(m_field->font(), 1.15));
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; }")
                               .arg(WidgetTheme::css(colors.ink)));
    // The filter sees the arrows, Enter and Escape before the line edit does, so typing and moving
    // through the list work without a change of focus.
    m_field->installEventFilter(this);
    searchRow->addWidget(m_field, 1);
    searchRow->addWidget(new Keycap(l10n->keyEsc(), true, this));
    column->addLayout(searchRow);
    column->addWidget(hairline(colors, this));

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // Keeps the keyboard focus in the field when the list is clicked or scrolled.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_list = new PaletteList(m_scroll);
    m_scroll->setWidget(m_list);
    column->addWidget(m_scroll, 1);
    // Hovering marks the row but does not scroll, so the list stays still under the pointer.
    connect(m_list, &PaletteList::rowHovered, this, [this](int index) {
        m_selected = index;
        m_list->setSelected(index);
    });
    connect(m_list, &PaletteList::rowClicked, this, &CommandPalette::run);
    m_scrollAnimation = new QVariantAnimation(this);
    m_scrollAnimation->setDuration(kScrollMs);
    m_scrollAnimation->setEasingCurve(standardEasing());
    connect(m_scrollAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_scroll->verticalScrollBar()->setValue(value.toInt());
    });

    column->addWidget(hairline(colors, this));
    m_footer = new QWidget(this);
    auto* footer = new QHBoxLayout(m_footer);
    footer->setContentsMargins(16, 8, 16, 8);
    footer->setSpacing(6);
    footer->addWidget(new Keycap(QStringLiteral("↑↓"), true, m_footer));
    footer->addWidget(hintLabel(l10n->paletteNavigateHint(), colors, m_footer));
    footer->addSpacing(10);
    footer->addWidget(new Keycap(l10n->keyEnter(), true, m_footer));
    footer->addWidget(hintLabel(l10n->paletteOpenHint(), colors, m_footer));
    footer->addStretch(1);
    footer->addWidget(new Keycap(shortcutLabel(backdrop, QStringLiteral("/")), true, m_footer));
    footer->addWidget(hintLabel(l10n->shortcutsTitle(), colors, m_footer));
    column->addWidget(m_footer);

    // A new query starts again at the first row. The index is reset before rebuild(), which passes
    // it on to the list.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text == m_query)
            return;
        m_query = text;
        m_selected = 0;
        rebuild();
    });
    // A change of the recent recipes keeps the selected index, unlike a new query; rebuild() only
    // clamps it.
    watch(m_context.database().recentRecipes(), this, [this](const auto&) { rebuild(); });
    // place() reads the field, the list and the footer, so the backdrop's resizes are watched only
    // once all three exist.
    backdrop->installEventFilter(this);
    // The first rows are built before the library read is started, so the palette need not wait
    // for it to show its commands.
    rebuild();
    loadLibrary();
}

CommandPalette::~CommandPalette()
{
    // Back to the control that had the focus, after this overlay is gone.
    if (QPointer<QWidget> target = m_returnFocus) {
        // The target is also the timer's context, so the call is dropped if the control dies
        // first. Visibility and focus policy are tested when the timer fires, as they may have
        // changed by then.
        QTimer::singleShot(0, target, [target] {
            if (target && target->isVisible() && target->focusPolicy() != Qt::NoFocus)
                target->setFocus(Qt::PopupFocusReason);
        });
    }
}

const QList<PaletteItem>& CommandPalette::rows() const
{
    return m_list->rows();
}

int CommandPalette::selected() const
{
    return m_selected;
}

// Reads the recipes once and rebuilds the rows with them. A failed read is logged and goes on with
// an empty list, so m_libraryLoaded means that the read has ended, not that it succeeded.
QCoro::Task<> CommandPalette::loadLibrary()
{
    QPointer<CommandPalette> alive(this);
    QList<Recipe> recipes;
    try {
        recipes = co_await m_context.database().recipeDao().getAllRecipes();
    } catch (...) {
        error_report::log(u"Palette", u"Library not read", std::current_exception());
    }
    // The palette may be deleted while the read is suspended, so no member may be touched before
    // this check.
    if (!alive)
        co_return;
    QList<QString> titles;
    // Ids, titles and the title index share positions: a Recipe row with index 4 uses
    // m_recipeIds[4] and m_recipeTitles[4]. Recipes must not be filtered or sorted in just one of
    // them. The ids are appended, so a second load would have to clear them first.
    for (const Recipe& recipe : recipes) {
        m_recipeIds << recipe.id;
        titles << recipe.title;
    }
    m_recipeTitles = titles;
    m_recipeIndex = RecipeTitleIndex(titles);
    m_libraryLoaded = true;
    rebuild();
}

// Goes through the same call as a press on the backdrop, so both ways of closing behave alike.
void CommandPalette::close()
{
    m_commands.overlays().closeCommandPalette();
}

// Gathers the commands and recent recipes afresh, lets arrangePaletteRows() choose and order the
// rows for the query, and maps each reference back to the list its kind names. The indices are
// valid only against the lists of this run, so those must not change before the loop ends.
void CommandPalette::rebuild()
{
    // Actions hold the palette weakly, because run() copies an action out of the list and the
    // palette may go while it is still running.
    QPointer<CommandPalette> self(this);
    QList<PaletteItem> commands = paletteCommands(parentWidget(), m_commands, [self] {
        if (self)
            self->close();
    });
    // One text per command in the same order, so the index of a Command row also finds its item in
    // `commands`.
    QList<PaletteCommandText> texts;
    for (const PaletteItem& command : commands)
        texts << command.text();
    QList<Recipe> recents;
    // Without a value the recent recipes count as none, and the other rows are still built.
    if (const QList<Recipe>* viewed = m_context.database().recentRecipes().value().valueOrNull())
        recents = *viewed;
    // Captured as a reference of its own, so that an action can still reach the commands after
    // close() without reading m_commands from a palette that may be gone.
    ShellCommands& shell = m_commands;
    auto openRecipe = [self, &shell](const QString& id) {
        return [self, &shell, id] {
            if (self)
                self->close();
            shell.push(routeLocation(Route::Recipe, {id}));
        };
    };
    QList<PaletteItem> rows;
    for (const PaletteRowRef& ref : arrangePaletteRows(m_query, texts, int(recents.size()), m_recipeIndex)) {
        switch (ref.kind) {
        case PaletteRowRef::Kind::Recent: {
            const Recipe& recipe = recents[ref.index];
            PaletteItem item;
            item.icon = QStringLiteral(":/icons/history_outlined.svg");
            item.title = normalizeTitle(recipe.title).title;
            item.section = PaletteSection::Recent;
            item.action = openRecipe(recipe.id);
            rows << item;
            break;
        }
        case PaletteRowRef::Kind::Command: rows << commands[ref.index]; break;
        case PaletteRowRef::Kind::Recipe: {
            PaletteItem item;
            item.icon = QStringLiteral(":/icons/restaurant.svg");
            item.title = normalizeTitle(m_recipeTitles[ref.index]).title;
            item.section = PaletteSection::Recipes;
            item.action = openRecipe(m_recipeIds[ref.index]);
            rows << item;
            break;
        }
        case PaletteRowRef::Kind::SearchAll: {
            // The trimmed query is copied into the action, so the row searches for the text it
            // displays even if m_query changes later.
            const QString query = m_query.trimmed();
            PaletteItem item;
            item.icon = QStringLiteral(":/icons/search.svg");
            item.title = contextCatalogue(this)->paletteSearchAll(query);
            item.section = PaletteSection::Search;
            item.action = [self, &shell, query] {
                if (self)
                    self->close();
                shell.openSearch(query);
            };
            rows << item;
            break;
        }
        }
    }
    // Keeps the index inside the new rows: 7 with five rows left becomes 4. With no rows it
    // becomes 0, which is then no valid row, so code that uses it must check the range.
    if (m_selected >= rows.size())
        m_selected = std::max(0, int(rows.size()) - 1);
    // The order matters: place() takes the card's height from the list's new size hint, and
    // scrolling needs both the new rows and the new geometry.
    m_list->setRows(std::move(rows), m_selected);
    place();
    scrollToSelected();
}

void CommandPalette::moveSelection(int delta)
{
    const int count = int(m_list->rows().size());
    if (count == 0)
        return;
    // Adding count before the second remainder keeps the result from going negative. With five
    // rows, up from 0 gives -1 % 5 = -1, then (-1 + 5) % 5 = 4; down from 4 gives 5 % 5 = 0.
    m_selected = ((m_selected + delta) % count + count) % count;
    m_list->setSelected(m_selected);
    // After the frame that shows the new selection, as the list has its final size by then.
    QTimer::singleShot(0, this, &CommandPalette::glideToSelected);
}

void CommandPalette::glideToSelected()
{
    const QRect row = m_list->rowRect(m_selected);
    QScrollBar* bar = m_scroll->verticalScrollBar();
    if (!row.isValid() || bar->maximum() <= 0)
        return;
    // With rows 40 high, a row whose top is at 400 gives 400 - 3 * 40 = 280. One at 40 gives -80,
    // which is clamped to 0, so the first rows do not scroll the list.
    const int target = std::clamp(row.top() - kRowsAboveSelection * row.height(), 0, bar->maximum());
    // A glide still running from the last key press is stopped before the comparison. Otherwise it
    // would carry the bar on even when the bar already stands at the new target.
    m_scrollAnimation->stop();
    if (target == bar->value())
        return;
    m_scrollAnimation->setStartValue(bar->value());
    m_scrollAnimation->setEndValue(target);
    m_scrollAnimation->start();
}

// Jumps without animation, for rows that were just replaced. The vertical margin is half a row
// plus a header's height around the row's centre, so a section header directly above the row comes
// into view with it.
void CommandPalette::scrollToSelected()
{
    const QRect row = m_list->rowRect(m_selected);
    if (row.isValid())
        m_scroll->ensureVisible(row.center().x(), row.center().y(), 0, row.height() / 2 + PaletteList::kHeaderHeight);
}

void CommandPalette::runSelected()
{
    run(m_selected);
}

// Serves both a click and Enter. The range check also covers Enter on an empty list, where
// m_selected is 0.
void CommandPalette::run(int index)
{
    if (index < 0 || index >= m_list->rows().size())
        return;
    // Copied: the action may close the palette, which rebuilds nothing but is deleted later.
    const std::function<void()> action = m_list->rows()[index].action;
    if (action)
        action();
}

// Handled keys return true and never reach the line edit. A resize of the backdrop only re-places
// the card and is passed on.
bool CommandPalette::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Down: moveSelection(1); return true;
        case Qt::Key_Up: moveSelection(-1); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: runSelected(); return true;
        case Qt::Key_Escape: close(); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Centres the card horizontally at a fixed distance from the top. On a 1000 wide backdrop the
// width is min(640, 952) = 640 at x = 180; on a 500 wide one it is 452 at x = 24. The height
// follows the list up to about two thirds of the backdrop, beyond which the list scrolls.
void CommandPalette::place()
{
    const QWidget* backdrop = parentWidget();
    const int width = std::min(kMaxWidth, backdrop->width() - 2 * kSideMargin);
    // The 20 is the search row's top and bottom margin of 10 each and the 2 is the two hairlines;
    // change them together with the layout in the constructor.
    const int chrome = m_field->sizeHint().height() + 20 + 2 + m_footer->sizeHint().height();
    const int maxHeight = int(backdrop->height() * kMaxHeightShare);
    const int height = std::min(maxHeight, chrome + m_list->sizeHint().height());
    setGeometry((backdrop->width() - width) / 2, kTopOffset, width, height);
}

void CommandPalette::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset centres the 1-pixel outline on the edge pixels, so that it is not cut
    // off at the widget's border.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCorner, kCorner);
    painter.fillPath(path, colors.canvas);
    painter.setPen(QPen(ChromeTones::of(colors).hairline, 1));
    painter.drawPath(path);
}

} // namespace quillmere

#include "moc_command_palette.cpp"
