/*
 * Builds the content of the not-found dialog as one column: title, icon, the message with the
 * scanned code, a hint and a two-button footer. Both buttons end in the same helper, which looks
 * up the enclosing adaptive sheet and finishes it with a fixed answer string, so the widget
 * neither closes itself nor keeps the choice.
 */
#include "ui/screens/import/product_not_found_dialog.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/dialog_footer.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

ProductNotFoundDialog::ProductNotFoundDialog(const QString& code, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("productNotFoundDialog"));
    const auto l10n = contextCatalogue(parent);
    const AppColors colors = appColors(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 18, 24, 12);
    column->setSpacing(12);
    auto* title = new QLabel(l10n->productNotFound(), this);
    title->setTextFormat(Qt::PlainText);
    title->setProperty("textStyle", QStringLiteral("titleLarge"));
    column->addWidget(title);
    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/search_off.svg"), 48, colors.inkSecondary, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignHCenter);
    column->addWidget(icon);
    // The code is shown as it was scanned: the plain-text format keeps any markup-like characters
    // in it literal, the newline gives it its own line, and mouse selection lets the user copy it.
    m_message = new QLabel(QStringLiteral("No product found for barcode:\n") + code, this);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignHCenter);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_message);
    auto* hint = new QLabel(l10n->manualEntryHint(), this);
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignHCenter);
    hint->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(colors.inkSecondary.name()));
    column->addWidget(hint);
    auto* footer = new DialogFooter(l10n->scanAgain(), l10n->enterManually(), this);
    m_scanAgain = footer->cancelButton();
    m_enterManually = footer->confirmButton();
    column->addWidget(footer);
    // The sheet is looked up at click time, so this widget need not be inside it yet during
    // construction; without a sheet the click does nothing.
    const auto finishWith = [this](const QString& answer) {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish(answer);
    };
    connect(m_scanAgain, &QPushButton::clicked, this, [finishWith] { finishWith(kScanAgain); });
    connect(m_enterManually, &QPushButton::clicked, this, [finishWith] { finishWith(kEnterManually); });
}

} // namespace quillmere

#include "moc_product_not_found_dialog.cpp"
