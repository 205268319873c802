/*
 * Builds a two-line header of counts with a text button at its right. The constructor makes the
 * widgets once and leaves the counts empty; show() then fills them and picks which of the
 * duplicate and checking groups can be seen. The read-back methods take their answers from the
 * widgets, so they reflect the last show(). A click changes nothing here: it emits a request, and
 * the wording follows when show() is called again.
 */
#include "ui/screens/import/import_summary_bar.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "ui/screens/import/preview_palette.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/progress_ring.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

ImportSummaryBar::ImportSummaryBar(const Texts& texts, QWidget* parent) : QWidget(parent), m_texts(texts)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 8, 4, 8);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    m_found = new QLabel(this);
    m_found->setTextFormat(Qt::PlainText);
    QFont bold = m_found->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    m_found->setFont(bold);
    column->addWidget(m_found);

    auto* second = new QHBoxLayout;
    second->setSpacing(6);
    m_selected = new QLabel(this);
    m_selected->setTextFormat(Qt::PlainText);
    second->addWidget(m_selected);

    const QColor tertiary = previewScheme(this).tertiary;
    // The separator dot sits inside this container, so hiding it removes dot, icon and text
    // together and leaves no stray dot after the selected count.
    m_duplicates = new QWidget(this);
    auto* dupRow = new QHBoxLayout(m_duplicates);
    dupRow->setContentsMargins(0, 0, 0, 0);
    dupRow->setSpacing(4);
    dupRow->addWidget(new QLabel(QStringLiteral("·"), m_duplicates));
    dupRow->addWidget(new IconView(QStringLiteral(":/icons/content_copy.svg"), 14,
        [this](const AppColors&) { return previewScheme(this).tertiary; }, m_duplicates));
    m_duplicateText = new QLabel(m_duplicates);
    m_duplicateText->setStyleSheet(QStringLiteral("color: %1;").arg(tertiary.name()));
    dupRow->addWidget(m_duplicateText);
    second->addWidget(m_duplicates);

    m_checking = new QWidget(this);
    auto* checkRow = new QHBoxLayout(m_checking);
    checkRow->setContentsMargins(0, 0, 0, 0);
    checkRow->setSpacing(4);
    checkRow->addWidget(new QLabel(QStringLiteral("·"), m_checking));
    auto* spinner = new ProgressRing(12, [](const AppColors& c) { return c.inkMuted; }, m_checking);
    checkRow->addWidget(spinner);
    m_checkingText = new QLabel(contextCatalogue(parent)->importCheckingDuplicates(), m_checking);
    checkRow->addWidget(m_checkingText);
    second->addWidget(m_checking);
    second->addStretch(1);
    column->addLayout(second);
    row->addLayout(column, 1);

    m_toggle = new QPushButton(this);
    m_toggle->setFlat(true);
    m_toggle->setProperty("variant", QStringLiteral("text"));
    row->addWidget(m_toggle, 0, Qt::AlignVCenter);
    // Asks for the opposite of the state last given to show(): with everything selected it emits
    // false. The member is read at click time, so one connection serves every state.
    connect(m_toggle, &QPushButton::clicked, this, [this] { emit toggleAllRequested(!m_allSelected); });
}

// Sets the contents only. It hides QWidget::show() for callers that hold an ImportSummaryBar, and
// does not make the bar itself visible.
void ImportSummaryBar::show(qsizetype total, qsizetype selected, qsizetype duplicates, bool checked, bool allSelected)
{
    m_allSelected = allSelected;
    const auto l10n = contextCatalogue(this);
    m_found->setText(l10n->importRecipesFound(total));
    m_selected->setText(l10n->selectedCount(selected));
    m_duplicateText->setText(l10n->importDuplicateCount(duplicates));
    // While checked is false the count stays out of sight whatever its value. Once checked, 3
    // shows the count and 0 shows neither group.
    m_duplicates->setVisible(checked && duplicates > 0);
    m_checking->setVisible(!checked);
    m_toggle->setText(allSelected ? m_texts.deselectAll : m_texts.selectAll);
}

QString ImportSummaryBar::foundText() const
{
    return m_found->text();
}

QString ImportSummaryBar::selectedText() const
{
    QString text = m_selected->text();
    // isHidden() reports what setVisible() was last told; isVisible() would stay false until the
    // bar's window is on screen.
    if (!m_duplicates->isHidden())
        text += QStringLiteral(" · ") + m_duplicateText->text();
    if (!m_checking->isHidden())
        text += QStringLiteral(" · ") + m_checkingText->text();
    return text;
}

bool ImportSummaryBar::showsSpinner() const
{
    return !m_checking->isHidden();
}

} // namespace quillmere

#include "moc_import_summary_bar.cpp"
