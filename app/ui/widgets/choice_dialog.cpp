#include "ui/widgets/choice_dialog.h"

#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoreApplication>
#include <QTimer>

#include <coroutine>
#include <memory>

namespace quillmere {

namespace {

constexpr double kDialogWidth = 400;

QWidget* buildContent(QWidget* host, const ChoiceDialogParts& parts)
{
    auto* content = new QWidget(host);
    content->setObjectName(QStringLiteral("choiceDialog"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 18, 24, 12);
    column->setSpacing(12);

    auto* title = new QLabel(parts.title, content);
    title->setObjectName(QStringLiteral("choiceDialogTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setProperty("textStyle", QStringLiteral("titleLarge"));
    column->addWidget(title);

    auto* message = new QLabel(parts.message, content);
    message->setObjectName(QStringLiteral("choiceDialogMessage"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setStyleSheet(QStringLiteral("color: %1;").arg(appColors(host).inkSecondary.name()));
    column->addWidget(message);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    auto* decline = new QPushButton(parts.declineLabel, content);
    decline->setObjectName(QStringLiteral("choiceDialogDecline"));
    decline->setProperty("variant", QStringLiteral("text"));
    decline->setCursor(Qt::PointingHandCursor);
    auto* confirm = new QPushButton(parts.confirmLabel, content);
    confirm->setObjectName(QStringLiteral("choiceDialogConfirm"));
    confirm->setCursor(Qt::PointingHandCursor);
    confirm->setDefault(true);
    buttons->addWidget(decline);
    buttons->addWidget(confirm);
    column->addLayout(buttons);
    return content;
}

// The answer of one showing. It arrives once, from the buttons or from the sheet going away;
// the waiting coroutine is resumed from the event loop, never inside the sheet's own teardown.
struct Answer {
    struct State {
        bool done = false;
        std::optional<bool> value;
        std::coroutine_handle<> waiting;
    };
    std::shared_ptr<State> state = std::make_shared<State>();

    void give(std::optional<bool> value) const
    {
        if (state->done)
            return;
        state->done = true;
        state->value = value;
        if (const std::coroutine_handle<> waiting = state->waiting)
            QTimer::singleShot(0, QCoreApplication::instance(), [waiting] { waiting.resume(); });
    }

    bool await_ready() const { return state->done; }
    void await_suspend(std::coroutine_handle<> waiting) const { state->waiting = waiting; }
    std::optional<bool> await_resume() const { return state->value; }
};

} // namespace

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
    const Answer answer;
    if (auto* decline = sheet->findChild<QPushButton*>(QStringLiteral("choiceDialogDecline")))
        QObject::connect(decline, &QPushButton::clicked, sheet, [sheet] { sheet->finish(false); });
    if (auto* confirm = sheet->findChild<QPushButton*>(QStringLiteral("choiceDialogConfirm")))
        QObject::connect(confirm, &QPushButton::clicked, sheet, [sheet] { sheet->finish(true); });
    QObject::connect(sheet, &AdaptiveSheet::finished, [answer](const QVariant& result) {
        answer.give(result.isValid() ? std::optional<bool>(result.toBool()) : std::nullopt);
    });
    QObject::connect(sheet, &QObject::destroyed, [answer] { answer.give(std::nullopt); });
    sheet->show();
    sheet->raise();
    if (auto* confirm = sheet->findChild<QPushButton*>(QStringLiteral("choiceDialogConfirm")))
        confirm->setFocus();
    co_return co_await answer;
}

} // namespace quillmere
