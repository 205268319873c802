/*
 * Asks for a sign-in through a sheet, and waits for the sign-in state to settle, both as
 * coroutines that suspend while the event loop runs. The sheet's buttons finish it with a provider
 * string; promptSignIn resumes with that answer, runs the matching sign-in and then takes its
 * result from the auth service. The other wait hangs on one promise, finished by whichever comes
 * first of a settled state, the state's destruction or the time limit.
 */
#include "ui/widgets/sign_in_prompt.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/sheet_answer.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/sign_in_buttons.h"

#include <QFuture>
#include <QLabel>
#include <QPointer>
#include <QPromise>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorofuture.h>

#include <memory>

namespace quillmere {

namespace {

// These two strings are the sheet's answers: the buttons send them and promptSignIn compares
// against them.
const QString kGoogle = QStringLiteral("google");
const QString kApple = QStringLiteral("apple");

QWidget* promptContent(QWidget* host, const QString& icon, const QString& message, bool appleAvailable)
{
    const auto l10n = contextCatalogue(host);
    auto* content = new QWidget(host);
    content->setObjectName(QStringLiteral("signInPrompt"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    // Holds the content at no less than its layout's minimum size, so the sheet cannot squeeze the
    // rows together.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    column->addWidget(new SheetHandle(0, 0, content), 0, Qt::AlignHCenter);
    column->addSpacing(24);
    column->addWidget(new IconView(icon, 48, [](const AppColors& c) { return c.accent; }, content), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    auto* title = new QLabel(l10n->signInToContinue(), content);
    title->setObjectName(QStringLiteral("signInPromptTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setProperty("textStyle", QStringLiteral("titleLarge"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    auto* why = new QLabel(message, content);
    why->setObjectName(QStringLiteral("signInPromptMessage"));
    why->setTextFormat(Qt::PlainText);
    why->setWordWrap(true);
    why->setAlignment(Qt::AlignCenter);
    why->setStyleSheet(QStringLiteral("color: %1;").arg(appColors(host).inkSecondary.name()));
    column->addWidget(why);
    column->addSpacing(24);
    // The sheet is looked up at the click, not while the content is being built. With no sheet
    // around the content, a click does nothing.
    const auto answer = [content](const QString& provider) {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(content))
            sheet->finish(provider);
    };
    SignInButtons::Look look;
    look.height = 50; // 14 above and below the text
    look.letterSize = 20;
    look.spacing = 10;
    auto* buttons = new SignInButtons(look, [answer] { answer(kGoogle); }, [answer] { answer(kApple); }, content);
    buttons->setAppleAvailable(appleAvailable);
    column->addWidget(buttons);
    column->addSpacing(8);
    return content;
}

} // namespace

// The icon and message are taken by value so that they live in the coroutine's frame across
// suspensions. The app is a reference and has to outlive the whole call.
QCoro::Task<bool> promptSignIn(QWidget* context, AppContext& app, QString icon, QString message)
{
    const AuthService& service = app.authService();
    if (service.isSignedIn())
        co_return true;
    // The calling widget may be destroyed while the sheet or the sign-in is pending; the guarded
    // pointer then turns null and no toast is shown.
    const QPointer<QWidget> caller(context);
    const bool appleAvailable = service.appleSignInAvailable();
    AdaptiveSheet* sheet = showAdaptiveSheet(context, [&icon, &message, appleAvailable](QWidget* host) {
        return promptContent(host, icon, message, appleAvailable);
    });
    auto waiting = sheetResult(sheet);
    const QVariant answer = co_await waiting;
    // Dismissed without a choice. The service is asked again, since somebody may have signed in by
    // another way while the sheet was open.
    if (!answer.isValid())
        co_return service.isSignedIn();
    if (answer.toString() == kApple) {
        auto signIn = app.auth().signInWithApple();
        co_await signIn;
    } else {
        auto signIn = app.auth().signInWithGoogle();
        co_await signIn;
    }
    const AuthState& state = app.auth().value();
    if (!service.isSignedIn() && state.error && caller) {
        // The shell reports a failed sign-in too; one toast of the same text is enough.
        const SnackbarToast* shown = AppSnackbar::current();
        if (!shown || shown->message() != *state.error)
            AppSnackbar::error(caller, *state.error);
    }
    co_return service.isSignedIn();
}

QCoro::Task<void> waitForAuthReady(const ValueSource<AuthState>& auth, AuthReadyTimeout timeout)
{
    // There is no suspension between this check and the connections below, so no change on this
    // thread is missed.
    if (!auth.value().isLoading)
        co_return;
    // Shared, because a timeout function passed in may keep its callback longer than this wait
    // lasts. A late call finds the promise finished and does nothing.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> settled = promise->future();
    const auto finish = [promise] {
        if (!promise->future().isFinished())
            promise->finish();
    };
    // Holds this wait's connections; they end with it.
    const auto connections = std::make_unique<QObject>();
    QObject::connect(&auth, &ChangeNotifier::changed, connections.get(), [&auth, finish] {
        if (!auth.value().isLoading)
            finish();
    });
    QObject::connect(&auth, &QObject::destroyed, connections.get(), finish);
    // The real timer is tied to the connections object and ends with the wait; a supplied timeout
    // is not.
    if (timeout)
        timeout(kAuthReadyWait, finish);
    else
        QTimer::singleShot(kAuthReadyWait, connections.get(), finish);
    // The state may be gone by the time this resumes, so it must not be read afterwards.
    co_await settled;
}

} // namespace quillmere
