/*
 * Asks a two-button question as a coroutine. askChoice() has buildContent() fill a dialog sheet,
 * finds the two buttons again by object name and lets each finish the sheet with false or true. It
 * then waits for the sheet's result and turns an invalid one into no answer. The button names are
 * a contract between the two functions: changing one in only one place would leave that button
 * unconnected.
 */
#include "ui/widgets/choice_dialog.h"

#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/sheet_answer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>


namespace quillmere {

namespace {

constexpr double kDialogWidth = 400;

// Stacks the heading, the message, the optional lines and the button row from top to bottom. The
// colours are read from the host's theme here and written into style sheets as fixed values.
QWidget* buildContent(QWidget* host, const ChoiceDialogParts& parts)
{
    auto* content = new QWidget(host);
    content->setObjectName(QStringLiteral("choiceDialog"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 18, 24, 12);
    column->setSpacing(12);

    auto* title = new QLabel(parts.title, content);
    title->setObjectName(QStringLiteral("choiceDialogTitle"));
    // QLabel would otherwise guess the format and could read a caller's text with angle brackets
    // in it as rich text.
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setProperty("textStyle", QStringLiteral("titleLarge"));
    if (parts.icon.isEmpty()) {
        column->addWidget(title);
    } else {
        auto* heading = new QHBoxLayout;
        heading->setSpacing(12);
        auto* icon = new QLabel(content);
        icon->setObjectName(QStringLiteral("choiceDialogIcon"));
        icon->setPixmap(AppIcons::pixmap(parts.icon, 24, appColors(host).error, content->devicePixelRatioF()));
        heading->addWidget(icon, 0, Qt::AlignVCenter);
        heading->addWidget(title, 1);
        column->addLayout(heading);
    }

    auto* message = new QLabel(parts.message, content);
    message->setObjectName(QStringLiteral("choiceDialogMessage"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setStyleSheet(QStringLiteral("color: %1;").arg(appColors(host).inkSecondary.name()));
    column->addWidget(message);
    if (!parts.highlight.isEmpty()) {
        auto* highlight = new QLabel(parts.highlight, content);
        highlight->setObjectName(QStringLiteral("choiceDialogHighlight"));
        highlight->setTextFormat(Qt::PlainText);
        highlight->setWordWrap(true);
        highlight->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(appColors(host).accent.name()));
        column->addWidget(highlight);
    }
    if (!parts.footnote.isEmpty()) {
        auto* footnote = new QLabel(parts.footnote, content);
        footnote->setObjectName(QStringLiteral("choiceDialogFootnote"));
        footnote->setTextFormat(Qt::PlainText);
        footnote->setWordWrap(true);
        footnote->setStyleSheet(message->styleSheet());
        column->addWidget(footnote);
    }

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // The leading stretch takes the spare width and pushes both buttons to the trailing edge.
    buttons->addStretch(1);
    auto* decline = new QPushButton(parts.declineLabel, content);
    decline->setObjectName(QStringLiteral("choiceDialogDecline"));
    decline->setProperty("variant", QStringLiteral("text"));
    decline->setCursor(Qt::PointingHandCursor);
    auto* confirm = new QPushButton(parts.confirmLabel, content);
    confirm->setObjectName(QStringLiteral("choiceDialogConfirm"));
    confirm->setCursor(Qt::PointingHandCursor);
    confirm->setDefault(true);
    if (parts.destructive) {
        const AppColors colors = appColors(host);
        confirm->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; }")
                .arg(colors.error.name(), QStringLiteral("#ffffff")));
    }
    buttons->addWidget(decline);
    buttons->addWidget(confirm);
    column->addLayout(buttons);
    return content;
}

} // namespace

// The parts are taken by value so that they live in the coroutine's frame, since the builder
// handed to the sheet holds a reference to them.
QCoro::Task<std::optional<bool>> askChoice(QWidget* context, ChoiceDialogParts parts)
{
    QWidget* window = context ? context->window() : nullptr;
    if (!window)
        co_return std::nullopt;
    AdaptiveSheetOptions options;
    options.desktopMaxWidth = kDialogWidth;
    // Always the centred form: a question is never a bottom sheet.
    auto* sheet = new AdaptiveSheet(
        window, SheetForm::Dialog, [&parts](QWidget* host) { return buildContent(host, parts); }, options);
    // The sheet is also the context object of both connections, so neither lambda can run after it
    // is destroyed.
    if (auto* decline = sheet->findChild<QPushButton*>(QStringLiteral("choiceDialogDecline")))
        QObject::connect(decline, &QPushButton::clicked, sheet, [sheet] { sheet->finish(false); });
    if (auto* confirm = sheet->findChild<QPushButton*>(QStringLiteral("choiceDialogConfirm")))
        QObject::connect(confirm, &QPushButton::clicked, sheet, [sheet] { sheet->finish(true); });
    // Obtained before the sheet is shown, so it exists before a click can finish the sheet.
    auto result = sheetResult(sheet);
    sheet->show();
    sheet->raise();
    if (auto* confirm = sheet->findChild<QPushButton*>(QStringLiteral("choiceDialogConfirm")))
        confirm->setFocus();
    // Validity is checked before the value because toBool() on an invalid QVariant gives false,
    // which would make a dismissed dialog look like a declined one.
    const QVariant answer = co_await result;
    co_return answer.isValid() ? std::optional<bool>(answer.toBool()) : std::nullopt;
}

} // namespace quillmere
