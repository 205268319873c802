/*
 * Lays out the merge sheet and keeps an ordered list of ticked ids, from which the count line and
 * the merge button are refreshed. Each tick passes through toggled, which edits the list, and then
 * refreshCounts, which shows it. Pressing merge copies the ids and the name out, closes the sheet
 * and only then runs the action.
 */
#include "ui/screens/cookbooks/merge_cookbooks_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/sheet_chrome.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

const QString kBook = QStringLiteral(":/icons/menu_book.svg");
const QString kMerge = QStringLiteral(":/icons/collections_bookmark.svg");

} // namespace

// openingId should be the id of one of the cookbooks. It is selected at once, so without a row of
// its own it would be counted with no way to untick it.
MergeCookbooksSheet::MergeCookbooksSheet(const QList<Cookbook>& cookbooks, const QString& openingId,
    MergeAction onMerge, QWidget* parent)
    : QWidget(parent), m_selected{openingId}, m_onMerge(std::move(onMerge))
{
    const auto l10n = contextCatalogue(parent);
    const AppColors colors = appColors(parent);
    const qreal ratio = devicePixelRatioF();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 16);
    column->setSpacing(10);
    column->addWidget(new SheetHandle(8, 4, this));

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcons::pixmap(kMerge, 28, colors.accent, ratio));
    header->addWidget(icon);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    auto* title = new QLabel(l10n->mergeCookbooksTitle(), this);
    title->setTextFormat(Qt::PlainText);
    title->setProperty("textStyle", QStringLiteral("titleLarge"));
    titles->addWidget(title);
    m_count = new QLabel(this);
    m_count->setTextFormat(Qt::PlainText);
    m_count->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkSecondary.name(QColor::HexArgb)));
    titles->addWidget(m_count);
    header->addLayout(titles, 1);
    column->addLayout(header);

    m_name = new QLineEdit(l10n->mergeCookbooksDefaultName(), this);
    m_name->setObjectName(QStringLiteral("mergeName"));
    m_name->setPlaceholderText(l10n->mergeCookbooksNameLabel());
    m_name->setAccessibleName(l10n->mergeCookbooksNameLabel());
    m_name->addAction(AppIcons::icon(kBook, colors.inkSecondary), QLineEdit::LeadingPosition);
    m_name->setMinimumHeight(40);
    column->addWidget(m_name);

    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    for (const Cookbook& cookbook : cookbooks) {
        auto* row = new QCheckBox(list);
        row->setObjectName(QStringLiteral("mergeRow:") + cookbook.id);
        // Ticked before the signal is connected below, so toggled does not run here. It would call
        // refreshCounts while m_merge is still null.
        row->setChecked(cookbook.id == openingId);
        row->setIcon(AppIcons::icon(kBook, colors.accent));
        const QString description = cookbook.description.value_or(QString()).trimmed();
        QString text = cookbook.name;
        // Only the first line of the description goes under the name, cut to 320 pixels. "Quick
        // meals\nfor weekdays" adds just "Quick meals".
        if (!description.isEmpty())
            text += QLatin1Char('\n') + QFontMetrics(row->font()).elidedText(description.section(QLatin1Char('\n'), 0, 0),
                Qt::ElideRight, 320);
        row->setText(text);
        row->setAccessibleName(cookbook.name);
        row->setMinimumHeight(description.isEmpty() ? 40 : 52);
        row->setStyleSheet(QStringLiteral("QCheckBox { font-weight: 600; color: %1; }").arg(colors.ink.name(QColor::HexArgb)));
        // The lambda keeps its own copy of the id, because the list of cookbooks belongs to the
        // caller and the row is clicked long after this loop.
        const QString id = cookbook.id;
        connect(row, &QCheckBox::toggled, this, [this, id](bool on) { toggled(id, on); });
        rows->addWidget(row);
    }
    rows->addStretch(1);
    auto* scroll = new QScrollArea(this);
    // The scroll area takes ownership of the list, which was made without a parent.
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // At most 40 % of the window's height.
    const int windowHeight = parent && parent->window() ? parent->window()->height() : 800;
    // The floor of 120 wins in a low window: a height of 1000 gives 400, a height of 200 gives 80,
    // raised to 120. Without a parent window the assumed 800 gives 320.
    scroll->setMaximumHeight(std::max(120, int(windowHeight * 0.4)));
    // Asks for 44 pixels a row, but never more than the maximum: with a maximum of 400, three
    // cookbooks ask for 132 and ten for 440, cut to 400.
    scroll->setMinimumHeight(std::min(scroll->maximumHeight(), int(cookbooks.size()) * 44));
    column->addWidget(scroll);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_cancel = new QPushButton(l10n->actionCancel(), this);
    m_cancel->setProperty("variant", QStringLiteral("text"));
    m_cancel->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    m_merge = new QPushButton(this);
    m_merge->setObjectName(QStringLiteral("mergeButton"));
    m_merge->setIcon(AppIcons::icon(kMerge, colors.onAccent));
    m_merge->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(m_merge);
    column->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
    });
    connect(m_merge, &QPushButton::clicked, this, [this] {
        // Holds the same limit as the button's enabled state in refreshCounts; change the two
        // together.
        if (m_selected.size() < 2)
            return;
        // Ids, name and action are copied to locals because the sheet owns this widget, so no
        // member may be read once finish has been called. The name goes on as typed, untrimmed and
        // perhaps empty, and the action has to cope with that.
        const QStringList ids = m_selected;
        const QString name = m_name->text();
        MergeAction action = m_onMerge;
        // The sheet closes first; the action outlives it.
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish(true);
        if (action)
            action(ids, name);
    });
    // Must come after m_count and m_merge are made. With only the opening cookbook selected, the
    // merge button starts disabled.
    refreshCounts();
}

QCheckBox* MergeCookbooksSheet::rowOf(const QString& cookbookId) const
{
    // Finds the row by its object name, so the prefix must stay the same as the one set in the
    // constructor.
    return findChild<QCheckBox*>(QStringLiteral("mergeRow:") + cookbookId);
}

void MergeCookbooksSheet::toggled(const QString& id, bool on)
{
    // Removing first keeps each id in the list once, and a cookbook ticked again goes to the end:
    // tick A, tick B, untick A, tick A gives B, A.
    m_selected.removeAll(id);
    if (on)
        m_selected.append(id);
    refreshCounts();
}

void MergeCookbooksSheet::refreshCounts()
{
    const auto l10n = contextCatalogue(this);
    m_count->setText(l10n->cravingCountSelected(m_selected.size()));
    m_merge->setText(l10n->mergeCookbooksButton(m_selected.size()));
    m_merge->setEnabled(m_selected.size() >= 2);
}

} // namespace quillmere

#include "moc_merge_cookbooks_sheet.cpp"
