/*
 * Asks for confirmation before a bulk trash and turns the choice into a bool. The static ask()
 * opens an AdaptiveSheet in dialog form, whose factory builds the widget from the question, then
 * suspends until the sheet ends. Both buttons report through the sheet's finish(), so the dialog
 * keeps no answer of its own.
 */
#include "ui/screens/library/bulk_delete_dialog.h"

#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/sheet_answer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// The search and uncategorized screens draw their delete in a fixed red, not the theme's.
const QColor kPlainRed(0xF4, 0x43, 0x36);

} // namespace

BulkDeleteDialog::BulkDeleteDialog(const BulkDeleteQuestion& question, QWidget* parent)
    : QWidget(parent), m_themeDanger(question.themeDanger)
{
    setObjectName(QStringLiteral("bulkDeleteDialog"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 14);
    column->setSpacing(12);

    // A copied bool, so the icon's colour callback holds no pointer to the dialog. It makes the
    // same choice as dangerColor(), which tints the button, so the two must change together.
    const bool themeDanger = m_themeDanger;
    m_icon = new IconView(QStringLiteral(":/icons/delete_outlined.svg"), 32,
        [themeDanger](const AppColors& c) { return themeDanger ? c.danger : kPlainRed; }, this);
    m_icon->setFixedSize(32, 32);
    column->addWidget(m_icon, 0, Qt::AlignHCenter);

    m_title = new QLabel(question.title, this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignHCenter);
    m_title->setProperty("textStyle", QStringLiteral("titleLarge"));
    column->addWidget(m_title);

    m_body = new QLabel(question.body, this);
    m_body->setTextFormat(Qt::PlainText);
    m_body->setWordWrap(true);
    m_body->setAlignment(Qt::AlignHCenter);
    m_body->setStyleSheet(QStringLiteral("color: %1;").arg(appColors(parent).inkSecondary.name()));
    column->addWidget(m_body);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    m_cancel = new QPushButton(question.cancelLabel, this);
    m_cancel->setProperty("variant", QStringLiteral("text"));
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_delete = new QPushButton(question.deleteLabel, this);
    m_delete->setCursor(Qt::PointingHandCursor);
    m_delete->setDefault(true);
    m_delete->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: #ffffff; }").arg(dangerColor().name()));
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_delete);
    column->addLayout(buttons);

    // The sheet is looked up at click time; when there is none, the click does nothing.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish(false);
    });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish(true);
    });
}

QColor BulkDeleteDialog::dangerColor() const
{
    return m_themeDanger ? appColors(this).danger : kPlainRed;
}

QCoro::Task<bool> BulkDeleteDialog::ask(QWidget* context, BulkDeleteQuestion question)
{
    QWidget* window = context ? context->window() : nullptr;
    // Without a window nothing can be asked, so the answer is the same as for Cancel.
    if (!window)
        co_return false;
    // The factory below borrows question by reference: as a by-value parameter it lives in this
    // coroutine's frame until ask() ends.
    AdaptiveSheetOptions options;
    options.desktopMaxWidth = kWidth;
    // A question is never a bottom sheet.
    auto* sheet = new AdaptiveSheet(window, SheetForm::Dialog,
        [&question](QWidget* host) { return new BulkDeleteDialog(question, host); }, options);
    // Taken before show(), so the answer object exists before the user can press a button.
    auto answer = sheetResult(sheet);
    sheet->show();
    sheet->raise();
    if (auto* dialog = qobject_cast<BulkDeleteDialog*>(sheet->content()))
        dialog->deleteButton()->setFocus();
    const QVariant result = co_await answer;
    // Only a valid true counts as consent; Cancel's false and an invalid result both give false.
    co_return result.isValid() && result.toBool();
}

} // namespace quillmere

#include "moc_bulk_delete_dialog.cpp"
