/*
 * Asks how to go on before a list is deleted and returns the decision; deleting or unsharing is
 * left to the caller. Each button goes through one local helper that finishes the enclosing sheet
 * with the answer as an integer, or with no value for Cancel. ask() awaits that result and turns
 * it back into the enum, so both ends have to agree on this encoding.
 */
#include "ui/screens/shopping/shopping_delete_list_dialog.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/dialog_sheet.h"
#include "ui/widgets/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

ShoppingDeleteListDialog::ShoppingDeleteListDialog(const QString& message, bool shared, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shoppingDeleteListDialog"));
    const auto l10n = contextCatalogue(parent);
    const AppColors colors = appColors(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(14);
    column->addWidget(plainTextLabel(l10n->shoppingDeleteList(), 20, QFont::DemiBold, colors.ink, this));
    QLabel* body = plainTextLabel(message, 14, QFont::Normal, colors.inkSecondary, this);
    body->setObjectName(QStringLiteral("shoppingDeleteMessage"));
    body->setWordWrap(true);
    column->addWidget(body);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    m_cancel = new QPushButton(l10n->actionCancel(), this);
    m_cancel->setProperty("variant", QStringLiteral("text"));
    buttons->addWidget(m_cancel);
    // Cancel must send an invalid variant, not a number: deleteList is the enum's first value, 0,
    // so a zero would read as consent to delete. The helper captures just `this`, which lets the
    // click handlers keep copies of it after the constructor has returned.
    const auto answer = [this](std::optional<Answer> value) {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish(value ? QVariant(int(*value)) : QVariant());
    };
    // For a list that is not shared the button is not created, so m_stopSharing stays null and
    // users of stopSharingButton() have to check for that.
    if (shared) {
        m_stopSharing = new QPushButton(l10n->shoppingStopSharingOnly(), this);
        m_stopSharing->setProperty("variant", QStringLiteral("outlined"));
        buttons->addWidget(m_stopSharing);
        connect(m_stopSharing, &QPushButton::clicked, this, [answer] { answer(Answer::stopSharingOnly); });
    }
    m_delete = new QPushButton(l10n->actionDelete(), this);
    m_delete->setProperty("variant", QStringLiteral("danger"));
    m_delete->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 10px; "
                                           "padding: 8px 16px; font-weight: 600; }")
                                .arg(colors.danger.name(QColor::HexArgb)));
    buttons->addWidget(m_delete);
    column->addLayout(buttons);
    // The list may hold the null stop-sharing button, hence the test inside the loop.
    for (QPushButton* button : {m_cancel, m_stopSharing, m_delete}) {
        if (button)
            button->setCursor(Qt::PointingHandCursor);
    }
    connect(m_cancel, &QPushButton::clicked, this, [answer] { answer(std::nullopt); });
    connect(m_delete, &QPushButton::clicked, this, [answer] { answer(Answer::deleteList); });
}

QCoro::Task<std::optional<ShoppingDeleteListDialog::Answer>> ShoppingDeleteListDialog::ask(QWidget* context, QString message,
    bool shared)
{
    auto asking = askDialogSheet(context,
        [message, shared](QWidget* host) { return new ShoppingDeleteListDialog(message, shared, host); }, 440);
    const QVariant result = co_await std::move(asking);
    // Validity is tested before the conversion, since toInt() on an invalid variant gives 0 and
    // that means deleteList.
    if (!result.isValid())
        co_return std::nullopt;
    co_return Answer(result.toInt());
}

} // namespace quillmere

#include "moc_shopping_delete_list_dialog.cpp"
