/*
 * Runs the page that moves a recipe library between two devices: the widgets are built once, and
 * state fields then decide what shows. On the send side a card press leads to prepareSend, which
 * waits for the service and has refreshSend draw a ring, an error or the code. On the receive side
 * typed text passes through codeEdited and submitCode to receiveData, and refreshReceive swaps the
 * form for a result. Nothing watches the fields, so they must be set before the matching refresh
 * is called. Both requests can outlast the page, so each checks a QPointer before touching it
 * again.
 */
#include "ui/screens/import/transfer_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/clipboard_text.h"
#include "providers/app_context.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "services/account/auth_service.h"
#include "services/images/qr_code_image.h"
#include "services/transfer/transfer_error.h"
#include "services/transfer/transfer_service.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/import/transfer_mode_card.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/cross_fade_stack.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/progress_ring.h"
#include "utils/diagnostics.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace quillmere {

namespace {

// Builds the resource path from a bare icon name, so "refresh" gives ":/icons/refresh.svg". The
// name is read as Latin-1 and has no folder or extension of its own.
QString transferIconPath(const char* name)
{
    return QStringLiteral(":/icons/") + QString::fromLatin1(name) + QStringLiteral(".svg");
}

// Qt style sheets read eight hex digits as alpha first, which is the order HexArgb writes: opaque
// white becomes #ffffffff and half-transparent black #80000000. Translucent theme colours
// therefore keep their alpha.
QString cssColour(const QColor& color)
{
    return color.name(QColor::HexArgb);
}

// Labels made here wrap by default. Callers that need a single line, such as the title and the
// expiry text, turn wrapping off again afterwards.
QLabel* transferText(const QString& text, int pixelSize, bool bold, const QColor& color, QWidget* parent)
{
    QLabel* label = plainTextLabel(text, pixelSize, bold ? QFont::Bold : QFont::Normal, color, parent);
    // The app's style sheet colours every widget's text; a rule of the label's own wins over it.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(color)));
    label->setWordWrap(true);
    return label;
}

// The parent must not be null, because its device pixel ratio is read to draw the icon sharply.
// The size is in logical pixels, and the ratio is the one in force when the label is built.
QLabel* transferGlyph(const char* icon, int size, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(AppIcons::pixmap(transferIconPath(icon), size, color, parent->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

// Uses the system's fixed-width font so that every character of a code takes the same width. The
// spacing is a number of pixels added between letters, not a percentage.
QFont codeFont(int pixelSize, qreal spacing)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

// A rounded panel on the raised surface, holding the layout it returns.
QVBoxLayout* transferPanel(QWidget* parent, const char* name, QWidget** made)
{
    // The caller gets two things back: the layout as the result, to fill, and the panel through
    // the out pointer, to parent the contents and to place in the page. The pointer must not be
    // null, and the panel is in no layout until the caller adds it.
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setAttribute(Qt::WA_StyledBackground);
    const AppColors colors = appColors(parent);
    // The rule selects the panel by its object name, so the border and background do not cascade
    // to the labels inside it. The name must therefore be set on the panel and be usable as a
    // style sheet identifier.
    panel->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }")
                             .arg(QLatin1String(name), cssColour(colors.surface), cssColour(colors.border)));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(12);
    *made = panel;
    return column;
}

// Without a theme around the widget, the app's accent colour stands in for the scheme's primary.
QColor primaryOf(const QWidget* widget)
{
    const std::optional<ThemeData> theme = themeOf(widget);
    return theme ? theme->colorScheme.primary : appColors(widget).accent;
}

// Falls back in two steps: the accent when there is no theme, and the scheme's secondary when
// there is a theme whose tertiary colour is not valid.
QColor tertiaryOf(const QWidget* widget)
{
    const std::optional<ThemeData> theme = themeOf(widget);
    if (!theme)
        return appColors(widget).accent;
    return theme->colorScheme.tertiary.isValid() ? theme->colorScheme.tertiary : theme->colorScheme.secondary;
}

// The sentence for a failed create or claim in the page's language.
QString transferErrorText(const AppLocalizations& l10n, const std::exception_ptr& error)
{
    // Rethrowing is the way to get at the type held in an exception_ptr. The pointer must not be
    // null, so callers come here only after a catch has filled it.
    try {
        std::rethrow_exception(error);
    } catch (const TransferError& failure) {
        // The switch has no default, so a compiler that checks enum switches can point out a
        // missing case. A value without a case leaves the try block and gets the general text at
        // the end, as do exceptions of other types, which the empty catch lets through.
        switch (failure.failure()) {
        case TransferFailure::CreateRefused:
            return l10n.transferCreateFailed(failure.detail());
        case TransferFailure::CodeNotFound:
            return l10n.transferCodeNotFound();
        case TransferFailure::CodeUsed:
            return l10n.transferCodeUsed();
        case TransferFailure::CodeExpired:
            return l10n.transferCodeExpired();
        case TransferFailure::ClaimRefused:
            return l10n.transferClaimFailed(failure.detail());
        case TransferFailure::BadCode:
            return l10n.transferCodeLength();
        case TransferFailure::InvalidBundle:
            return l10n.transferInvalidBundle(failure.detail());
        case TransferFailure::SyncRunning:
            return l10n.transferSyncRunning();
        case TransferFailure::TooLarge:
            return l10n.transferTooLarge();
        case TransferFailure::Offline:
            return l10n.transferNoConnection();
        case TransferFailure::TimedOut:
            return l10n.transferTimedOut();
        }
    } catch (...) {
    }
    return error_report::userText(l10n, error);
}

} // namespace

TransferScreen::TransferScreen(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("transferScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    auto* scroll = new CentredScrollColumn(kMaxWidth, QMargins(24, 16, 24, 32), this);
    scroll->setObjectName(QStringLiteral("transferBody"));
    // The stack must exist before the views are added to it, and the views are built without a
    // parent of their own. Each build function also fills member pointers that the refresh
    // functions use later.
    m_views = new CrossFadeStack(scroll->columnWidget());
    m_views->animation()->setDuration(kFadeMs);
    m_picker = buildPicker();
    // The member is assigned only when the build function returns, so it is still null while
    // buildSendView runs. That matters to refreshSend, which checks it.
    m_sendView = buildSendView();
    m_receiveView = buildReceiveView();
    for (QWidget* view : {m_picker, m_sendView, m_receiveView})
        m_views->addWidget(view);
    // The first view is set directly rather than through showMode, so no fade is asked for when
    // the page opens. It matches the initial value of m_mode.
    m_views->setCurrentWidget(m_picker);
    scroll->column()->addWidget(m_views);
    scroll->column()->addStretch(1);
    column->addWidget(scroll, 1);
}

TransferScreen::~TransferScreen() = default;

QString TransferScreen::codeFieldText(const QString& typed)
{
    QString kept;
    // Filters and counts in one pass, stopping at the sixth kept character: "ab-12 cd3" gives
    // "AB12CD" and the 3 is never reached. The ranges are plain ASCII, so an accented letter is
    // dropped rather than turned into its base letter. Empty input gives an empty string.
    for (const QChar c : typed) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            kept.append(c.toUpper());
        if (kept.size() == 6)
            break;
    }
    return kept;
}

QWidget* TransferScreen::buildHeader()
{
    const auto l10n = contextCatalogue(this);
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("transferHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(8, 8, 16, 8);
    row->setSpacing(8);
    // The button's callback holds a guarded pointer instead of a bare this, so a call that comes
    // after the page has been destroyed does nothing.
    QPointer<TransferScreen> self(this);
    row->addWidget(new HeaderBackButton([self](const QWidget*) {
        if (self)
            self->goBack();
    }, header));
    auto* title = transferText(l10n->transferTitle(), 20, true, appColors(this).ink, header);
    title->setObjectName(QStringLiteral("transferTitle"));
    // A wrapped title would make the header taller in a narrow window; it stays on one line and
    // takes the width the back button leaves.
    title->setWordWrap(false);
    row->addWidget(title, 1);
    return header;
}

QWidget* TransferScreen::buildPicker()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    // The two device names are fixed: this side is always named as the desktop and the other as
    // the mobile app. The same pair fills the explanation and the cards, so the texts agree with
    // each other.
    const QString here = l10n->transferDeviceDesktop();
    const QString other = l10n->transferDeviceMobileApp();
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("transferPicker"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 24, 0, 0);
    column->setSpacing(16);
    column->addWidget(transferGlyph("swap_horiz", 72, primaryOf(this), view), 0, Qt::AlignHCenter);
    auto* heading = transferText(l10n->transferYourRecipes(), 24, true, colors.ink, view);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    auto* explanation = transferText(l10n->transferExplanation(here, other), 15, false, colors.inkSecondary, view);
    explanation->setAlignment(Qt::AlignCenter);
    column->addWidget(explanation);
    column->addSpacing(8);
    m_sendCard = new TransferModeCard(transferIconPath("upload_outlined"), l10n->transferSendFrom(here),
        l10n->transferSendSubtitle(other), primaryOf, view);
    m_sendCard->setObjectName(QStringLiteral("transferSendCard"));
    m_receiveCard = new TransferModeCard(transferIconPath("download_outlined"), l10n->transferReceiveOn(here),
        l10n->transferReceiveSubtitle(), tertiaryOf, view);
    m_receiveCard->setObjectName(QStringLiteral("transferReceiveCard"));
    column->addWidget(m_sendCard);
    column->addWidget(m_receiveCard);
    // Each press asks for a fresh code, even if an earlier one is still held. The view changes
    // first, and prepareSend then draws the ring before it waits. The returned task is dropped on
    // purpose: a QCoro task starts at once and keeps running without its handle.
    connect(m_sendCard, &QAbstractButton::clicked, this, [this] {
        showMode(Mode::send);
        prepareSend();
    });
    connect(m_receiveCard, &QAbstractButton::clicked, this, [this] { showMode(Mode::receive); });
    // The stack is as tall as its tallest view: the rest of the height stays below.
    column->addStretch(1);
    return view;
}

QWidget* TransferScreen::buildSendView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("transferSendView"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 24, 0, 0);
    column->setSpacing(0);
    // The stretch stays last and takes the spare height. refreshSend inserts its content at index
    // 0, above it, so the content sits at the top of the view.
    column->addStretch(1);
    refreshSend();
    return view;
}

void TransferScreen::refreshSend()
{
    // True during construction, when buildSendView calls this before its result is stored. The
    // send view then holds no content until prepareSend runs for the first time.
    if (!m_sendView)
        return;
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    // Later: the Try Again button that asked for this lives in the old content.
    if (m_sendContent) {
        // Deletion waits for the event loop, so the old content is hidden now; a hidden widget
        // takes no room in the layout, and old and new are not stacked for a moment.
        m_sendContent->hide();
        m_sendContent->deleteLater();
    }
    m_sendContent = new QWidget(m_sendView);
    m_sendContent->setObjectName(QStringLiteral("transferSendContent"));
    static_cast<QVBoxLayout*>(m_sendView->layout())->insertWidget(0, m_sendContent);
    auto* column = new QVBoxLayout(m_sendContent);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // Cleared on each rebuild and filled again only in the ready state, so qrImage() is null while
    // the ring or an error shows.
    m_qrImage = QImage();

    // The order of these checks decides what shows when several fields are set. Preparing comes
    // first, so an older code stays hidden during a new request; an error comes before the code,
    // so a failed second request is shown even though m_code still holds the first one.
    if (m_preparing) {
        column->addSpacing(48);
        column->addWidget(new ProgressRing(40, [](const AppColors& c) { return c.accent; }, m_sendContent), 0,
            Qt::AlignHCenter);
        auto* preparing = transferText(l10n->transferPreparing(), 15, false, colors.inkSecondary, m_sendContent);
        preparing->setAlignment(Qt::AlignCenter);
        column->addWidget(preparing);
        return;
    }
    if (m_sendError) {
        column->addSpacing(32);
        column->addWidget(transferGlyph("error_outlined", 56, colors.error, m_sendContent), 0, Qt::AlignHCenter);
        auto* failed = transferText(l10n->transferFailed(), 20, true, colors.ink, m_sendContent);
        failed->setAlignment(Qt::AlignCenter);
        column->addWidget(failed);
        auto* message = transferText(*m_sendError, 14, false, colors.inkSecondary, m_sendContent);
        message->setObjectName(QStringLiteral("transferSendError"));
        message->setAlignment(Qt::AlignCenter);
        column->addWidget(message);
        auto* retry = new QPushButton(AppIcons::icon(transferIconPath("refresh"), colors.onAccent), l10n->tryAgain(),
            m_sendContent);
        retry->setObjectName(QStringLiteral("transferTryAgain"));
        retry->setMinimumHeight(44);
        retry->setCursor(Qt::PointingHandCursor);
        // The click reaches refreshSend before prepareSend first waits, so this button's own
        // parent is being replaced while its signal is still being delivered.
        connect(retry, &QPushButton::clicked, this, [this] { prepareSend(); });
        column->addWidget(retry, 0, Qt::AlignHCenter);
        return;
    }
    // prepareSend sets both together after a success. Before that the content is left empty.
    if (!m_ready || !m_code)
        return;

    // The code text itself and nothing else, for the other device's camera.
    m_qrImage = qrCodeImage(*m_code, QrCorrection::Low, kQrSide, kQrQuietZone);
    auto* tile = new QWidget(m_sendContent);
    tile->setObjectName(QStringLiteral("transferQrTile"));
    tile->setAttribute(Qt::WA_StyledBackground);
    // The tile is white in every theme, because a QR picture needs a light surround to be read on
    // a dark page. With 8 pixels of margin on each side of the 180-pixel label, the tile is 196
    // wide.
    tile->setStyleSheet(QStringLiteral("#transferQrTile { background: #ffffff; border-radius: 16px; }"));
    auto* tileLayout = new QVBoxLayout(tile);
    tileLayout->setContentsMargins(8, 8, 8, 8);
    auto* qr = new QLabel(tile);
    qr->setObjectName(QStringLiteral("transferQr"));
    qr->setFixedSize(kQrSide, kQrSide);
    QPixmap pixmap = QPixmap::fromImage(m_qrImage);
    qr->setPixmap(pixmap);
    tileLayout->addWidget(qr);
    column->addWidget(tile, 0, Qt::AlignHCenter);

    auto* scan = transferText(l10n->transferScanDesc(), 14, false, colors.inkSecondary, m_sendContent);
    scan->setAlignment(Qt::AlignCenter);
    column->addWidget(scan);

    auto* codeRow = new QHBoxLayout;
    codeRow->setSpacing(8);
    codeRow->addStretch(1);
    auto* code = new QLabel(*m_code, m_sendContent);
    code->setObjectName(QStringLiteral("transferCode"));
    // Keeps the label from treating the code as markup. The text can also be selected with the
    // mouse, as another way to copy it.
    code->setTextFormat(Qt::PlainText);
    code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    code->setFont(codeFont(36, 8));
    code->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(colors.ink)));
    codeRow->addWidget(code);
    auto* copy = new QPushButton(AppIcons::icon(transferIconPath("content_copy"), colors.inkSecondary, 20), QString(),
        m_sendContent);
    copy->setObjectName(QStringLiteral("transferCopy"));
    copy->setProperty("variant", QStringLiteral("text"));
    copy->setToolTip(l10n->copyLabel());
    // The button has an icon and no text, so a screen reader needs this name to announce it.
    copy->setAccessibleName(l10n->copyLabel());
    copy->setCursor(Qt::PointingHandCursor);
    connect(copy, &QPushButton::clicked, this, &TransferScreen::copyCode);
    codeRow->addWidget(copy);
    codeRow->addStretch(1);
    column->addLayout(codeRow);

    QWidget* panel = nullptr;
    QVBoxLayout* panelColumn = transferPanel(m_sendContent, "transferReadyPanel", &panel);
    auto* ready = transferText(l10n->transferReady(), 15, true, colors.ink, panel);
    ready->setAlignment(Qt::AlignCenter);
    panelColumn->addWidget(ready);
    auto* stats = new QHBoxLayout;
    // Captures by reference, which works because it is called only below, while the locals are
    // alive. Both tiles are added with a stretch of 1, so they share the panel's width equally.
    const auto stat = [&](const char* icon, int value, const QString& label, const char* name) {
        auto* tileWidget = new QWidget(panel);
        tileWidget->setObjectName(QLatin1String(name));
        auto* tileColumn = new QVBoxLayout(tileWidget);
        tileColumn->setSpacing(4);
        tileColumn->addWidget(transferGlyph(icon, 28, primaryOf(this), tileWidget), 0, Qt::AlignHCenter);
        auto* number = transferText(QString::number(value), 22, true, colors.ink, tileWidget);
        number->setAlignment(Qt::AlignCenter);
        tileColumn->addWidget(number);
        auto* caption = transferText(label, 13, false, colors.inkSecondary, tileWidget);
        caption->setAlignment(Qt::AlignCenter);
        tileColumn->addWidget(caption);
        stats->addWidget(tileWidget, 1);
    };
    stat("restaurant_menu", m_recipesCount, l10n->recipesTitle(), "transferRecipesStat");
    stat("menu_book", m_cookbooksCount, l10n->navCookbooks(), "transferCookbooksStat");
    panelColumn->addLayout(stats);
    column->addWidget(panel);

    auto* expiry = new QHBoxLayout;
    expiry->addStretch(1);
    expiry->addWidget(transferGlyph("schedule", 16, colors.inkSecondary, m_sendContent));
    QLabel* expires = transferText(l10n->transferCodeExpires(), 13, false, colors.inkSecondary, m_sendContent);
    // Between two stretches a wrapping label could be squeezed into several short lines; without
    // wrapping it keeps its full width and the row stays centred.
    expires->setWordWrap(false);
    expiry->addWidget(expires);
    expiry->addStretch(1);
    column->addLayout(expiry);
}

QWidget* TransferScreen::buildReceiveView()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("transferReceiveView"));
    auto* outer = new QVBoxLayout(view);
    outer->setContentsMargins(0, 24, 0, 0);
    outer->setSpacing(0);

    // The form and the finished panel are both built here, side by side in one layout.
    // refreshReceive shows one and hides the other, so finishing a transfer creates no widgets.
    m_receiveForm = new QWidget(view);
    auto* column = new QVBoxLayout(m_receiveForm);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // No camera on this desktop: the tile only says so.
    m_scanTile = new QPushButton(m_receiveForm);
    m_scanTile->setObjectName(QStringLiteral("transferScanTile"));
    m_scanTile->setProperty("variant", QStringLiteral("outlined"));
    // A push button works out its size from its own text and icon, not from a layout placed inside
    // it, so the height that holds the glyph and the two texts is fixed here.
    m_scanTile->setFixedHeight(160);
    m_scanTile->setCursor(Qt::PointingHandCursor);
    auto* scanColumn = new QVBoxLayout(m_scanTile);
    scanColumn->setSpacing(6);
    scanColumn->addStretch(1);
    scanColumn->addWidget(transferGlyph("qr_code_scanner_outlined", 48, tertiaryOf(this), m_scanTile), 0, Qt::AlignHCenter);
    auto* scanTitle = transferText(l10n->transferScanQr(), 16, true, colors.ink, m_scanTile);
    scanTitle->setAlignment(Qt::AlignCenter);
    // Lets the mouse through to the button below, so the words act as part of the tile instead of
    // covering it.
    scanTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    scanColumn->addWidget(scanTitle);
    auto* scanDesc = transferText(l10n->transferScanQrDesc(), 13, false, colors.inkSecondary, m_scanTile);
    scanDesc->setAlignment(Qt::AlignCenter);
    scanDesc->setAttribute(Qt::WA_TransparentForMouseEvents);
    scanColumn->addWidget(scanDesc);
    scanColumn->addStretch(1);
    connect(m_scanTile, &QPushButton::clicked, this, &TransferScreen::scanQr);
    column->addWidget(m_scanTile);

    auto* orRow = new QHBoxLayout;
    // Makes one hairline per call. The two in the row have equal stretch, which keeps the word
    // between them in the middle.
    const auto rule = [&] {
        auto* line = new QWidget(m_receiveForm);
        line->setFixedHeight(1);
        line->setAttribute(Qt::WA_StyledBackground);
        line->setStyleSheet(QStringLiteral("background: %1;").arg(cssColour(colors.border)));
        return line;
    };
    orRow->addWidget(rule(), 1);
    orRow->addWidget(transferText(l10n->transferOr(), 13, true, colors.inkSecondary, m_receiveForm));
    orRow->addWidget(rule(), 1);
    column->addLayout(orRow);

    column->addWidget(transferText(l10n->transferEnterCode(), 16, true, colors.ink, m_receiveForm));
    // The field has no length limit, since codeEdited does the trimming. A limit of six would cut
    // a pasted "AB1-2CD" to "AB1-2C" before the dash was removed and lose the D; as it is, all of
    // "AB12CD" arrives.
    m_codeField = new QLineEdit(m_receiveForm);
    m_codeField->setObjectName(QStringLiteral("transferCodeField"));
    m_codeField->setAlignment(Qt::AlignCenter);
    m_codeField->setFont(codeFont(28, 6));
    m_codeField->setPlaceholderText(QStringLiteral("------"));
    m_codeField->setMinimumHeight(56);
    m_codeField->setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText);
    connect(m_codeField, &QLineEdit::textChanged, this, &TransferScreen::codeEdited);
    // Return and the import button lead to the same check. Disabling the button does not stop
    // Return, so submitCode looks at m_receiving itself.
    connect(m_codeField, &QLineEdit::returnPressed, this, &TransferScreen::submitCode);
    column->addWidget(m_codeField);
    m_codeError = transferText(QString(), 13, false, colors.error, m_receiveForm);
    m_codeError->setObjectName(QStringLiteral("transferCodeError"));
    m_codeError->hide();
    column->addWidget(m_codeError);

    m_importButton = new QPushButton(l10n->settingsImport(), m_receiveForm);
    m_importButton->setObjectName(QStringLiteral("transferImport"));
    m_importButton->setMinimumHeight(48);
    m_importButton->setCursor(Qt::PointingHandCursor);
    // The ring lies in a layout inside the button, centred over the place of its text.
    // refreshReceive empties the text while the ring shows, so the two do not overlap.
    auto* spinnerRow = new QHBoxLayout(m_importButton);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    m_importSpinner = new ProgressRing(20, [](const AppColors& c) { return c.onAccent; }, m_importButton);
    spinnerRow->addWidget(m_importSpinner, 0, Qt::AlignCenter);
    m_importSpinner->hide();
    connect(m_importButton, &QPushButton::clicked, this, &TransferScreen::submitCode);
    column->addWidget(m_importButton);

    QWidget* panel = nullptr;
    QVBoxLayout* panelColumn = transferPanel(m_receiveForm, "transferWhatMovesPanel", &panel);
    panelColumn->addWidget(transferText(l10n->transferWhatMoves(), 15, true, colors.ink, panel));
    // No bundle carries the settings, so the list does not promise them.
    const std::pair<const char*, QString> items[] = {
        {"restaurant_menu", l10n->transferItemRecipes()},
        {"menu_book", l10n->transferItemCookbooks()},
        {"calendar_month", l10n->transferItemMealPlans()},
        {"shopping_cart", l10n->transferItemShoppingLists()},
        {"person", l10n->transferItemAccount()},
    };
    for (const auto& [icon, text] : items) {
        auto* line = new QHBoxLayout;
        line->setSpacing(10);
        line->addWidget(transferGlyph(icon, 20, primaryOf(this), panel));
        line->addWidget(transferText(text, 14, false, colors.ink, panel), 1);
        panelColumn->addLayout(line);
    }
    column->addWidget(panel);

    auto* note = new QHBoxLayout;
    note->setSpacing(10);
    note->addWidget(transferGlyph("warning_outlined", 20, colors.inkSecondary, m_receiveForm), 0, Qt::AlignTop);
    auto* noteText = transferText(l10n->transferMergeNote(), 13, false, colors.inkSecondary, m_receiveForm);
    noteText->setObjectName(QStringLiteral("transferMergeNote"));
    note->addWidget(noteText, 1);
    column->addLayout(note);
    outer->addWidget(m_receiveForm);

    m_receiveDone = new QWidget(view);
    m_receiveDone->setObjectName(QStringLiteral("transferReceived"));
    auto* done = new QVBoxLayout(m_receiveDone);
    done->setContentsMargins(0, 32, 0, 0);
    done->setSpacing(16);
    done->addWidget(transferGlyph("check_circle", 72, QColor(0x2e, 0x7d, 0x32), m_receiveDone), 0, Qt::AlignHCenter);
    auto* complete = transferText(l10n->transferComplete(), 22, true, colors.ink, m_receiveDone);
    complete->setAlignment(Qt::AlignCenter);
    done->addWidget(complete);
    m_importedLine = transferText(QString(), 15, false, colors.inkSecondary, m_receiveDone);
    m_importedLine->setObjectName(QStringLiteral("transferImportedLine"));
    m_importedLine->setAlignment(Qt::AlignCenter);
    done->addWidget(m_importedLine);
    // Built in every case and shown only if this transfer signed the device in.
    m_accountLine = new QWidget(m_receiveDone);
    m_accountLine->setObjectName(QStringLiteral("transferAccountLine"));
    auto* account = new QHBoxLayout(m_accountLine);
    account->addStretch(1);
    account->addWidget(transferGlyph("person", 20, primaryOf(this), m_accountLine));
    account->addWidget(transferText(l10n->transferAccountSynced(), 14, false, colors.ink, m_accountLine));
    account->addStretch(1);
    done->addWidget(m_accountLine);
    auto* doneButton = new QPushButton(l10n->actionDone(), m_receiveDone);
    doneButton->setObjectName(QStringLiteral("transferDone"));
    doneButton->setMinimumHeight(44);
    doneButton->setMinimumWidth(160);
    doneButton->setCursor(Qt::PointingHandCursor);
    // Leaves the page directly. goBack would only return to the choice, because the mode is still
    // receive at this point.
    connect(doneButton, &QPushButton::clicked, this, [this] { guardedBackFrom(this); });
    done->addWidget(doneButton, 0, Qt::AlignHCenter);
    done->addStretch(1);
    outer->addWidget(m_receiveDone);
    // Must come last: refreshReceive uses the form, the field, the button and the finished panel
    // without null checks, so all of them have to exist.
    refreshReceive();
    return view;
}

// Sets every changing part of the receive view from the fields in one go, so callers change the
// fields and then call this once. Nothing sets m_received back to false, so after a success the
// finished panel stays for as long as the page lives.
void TransferScreen::refreshReceive()
{
    m_receiveForm->setVisible(!m_received);
    m_receiveDone->setVisible(m_received);
    m_codeError->setText(m_receiveError.value_or(QString()));
    m_codeError->setVisible(m_receiveError.has_value());
    // As a field showing its error text, the field's outline takes the error colour.
    const AppColors colors = appColors(this);
    m_codeField->setStyleSheet(QStringLiteral("#transferCodeField { border: 1px solid %1; border-radius: 12px; }")
                                   .arg(cssColour(m_receiveError ? colors.error : colors.border)));
    m_importButton->setEnabled(!m_receiving);
    m_importButton->setText(m_receiving ? QString() : contextCatalogue(this)->settingsImport());
    m_importSpinner->setVisible(m_receiving);
    m_importedLine->setText(contextCatalogue(this)->transferImportedSuccess(m_importedCount));
    m_accountLine->setVisible(m_accountSignedIn);
}

// Changes the view and nothing else. Going to send does not request a code; whoever calls this for
// send must call prepareSend as well, as the send card does.
void TransferScreen::showMode(Mode mode)
{
    m_mode = mode;
    m_views->fadeTo(mode == Mode::picker ? m_picker : mode == Mode::send ? m_sendView : m_receiveView);
    // Focus goes to the field only while the form shows. After a finished transfer the field is
    // hidden and there is nothing to type.
    if (mode == Mode::receive && !m_received)
        m_codeField->setFocus();
}

void TransferScreen::goBack()
{
    // Returning to the choice cancels nothing: a running request goes on and its result is waiting
    // when the view is opened again.
    if (m_mode != Mode::picker) {
        showMode(Mode::picker);
        return;
    }
    guardedBackFrom(this);
}

// Everything up to the co_await runs inside the caller's click, so the ring is up before control
// returns to the event loop. After the wait the page may be gone, and members may be read or
// written only once self has been checked.
QCoro::Task<> TransferScreen::prepareSend()
{
    QPointer<TransferScreen> self(this);
    m_preparing = true;
    m_sendError.reset();
    refreshSend();
    std::exception_ptr failure;
    std::optional<TransferCreateResult> created;
    try {
        auto creating = m_context.transfer().createTransfer();
        created = co_await std::move(creating);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Logged before the check on the page, so a failure is recorded even if the user has left.
        // The log gets the technical detail and the page gets the translated sentence.
        logLine(u"Transfer", QStringLiteral("Send failed: ") + error_report::detail(failure));
        if (!self)
            co_return;
        // Has to be cleared before the refresh, because refreshSend tests it first and would go on
        // drawing the ring over the error.
        m_preparing = false;
        m_sendError = transferErrorText(*contextCatalogue(this), failure);
        refreshSend();
        co_return;
    }
    if (!self)
        co_return;
    // No failure means the result is set, so it can be read without a test. The code, the counts
    // and both flags are all stored before the single refresh that draws them.
    m_code = created->code;
    m_recipesCount = created->recipesCount;
    m_cookbooksCount = created->cookbooksCount;
    m_preparing = false;
    m_ready = true;
    refreshSend();
}

void TransferScreen::submitCode()
{
    // The pattern is compiled once and kept for later calls. codeEdited has already reduced the
    // field to capitals and digits, at most six, so what fails here in practice is a code that is
    // too short, which is why the message is about length.
    static const QRegularExpression kShape(QStringLiteral("^[A-Z0-9]{6}$"));
    const QString code = m_codeField->text().trimmed().toUpper();
    if (!kShape.match(code).hasMatch()) {
        m_receiveError = contextCatalogue(this)->transferCodeLength();
        refreshReceive();
        return;
    }
    // A second press or Return while a claim is running is ignored, so one code is not claimed
    // twice at the same time.
    if (!m_receiving)
        receiveData(code);
}

// The code is taken by value because a coroutine keeps its own copy of such a parameter; a
// reference to the caller's local would dangle after the first wait.
QCoro::Task<> TransferScreen::receiveData(QString code)
{
    QPointer<TransferScreen> self(this);
    m_receiving = true;
    m_receiveError.reset();
    refreshReceive();
    // Taken while the page surely exists. The steps after the claim use this reference instead of
    // the member, so the sign-in and the release of the sync hold still happen if the page closes
    // during the wait.
    AppContext& context = m_context;
    std::exception_ptr failure;
    std::optional<TransferClaimResult> claimed;
    try {
        auto claiming = context.transfer().claimTransfer(code);
        claimed.emplace(co_await std::move(claiming));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        logLine(u"Transfer", QStringLiteral("Receive failed: ") + error_report::detail(failure));
        if (!self)
            co_return;
        m_receiving = false;
        m_receiveError = transferErrorText(*contextCatalogue(this), failure);
        refreshReceive();
        co_return;
    }
    // A device that is signed in keeps its own account, whatever the sender brought.
    bool signedIn = false;
    // Asked after the claim, so it reflects the sign-in state at that moment. A signed-out device
    // that receives both a token and a user id tries the sign-in, and signedIn takes its result; a
    // signed-in device skips it, signedIn stays false and the account line stays hidden.
    if (claimed->authToken && claimed->userId && !context.authService().isSignedIn()) {
        auto handing = context.auth().restoreFromTransfer(*claimed->authToken);
        signedIn = co_await std::move(handing);
    }
    // Sync may run again now that the library and the sign-in are in place.
    claimed->syncHold.release();
    if (!self)
        co_return;
    // From here on only the page's own display is concerned, so a closed page loses nothing but
    // the result text.
    m_receiving = false;
    m_received = true;
    m_importedCount = claimed->importedCount;
    m_accountSignedIn = signedIn;
    refreshReceive();
}

void TransferScreen::codeEdited(const QString& text)
{
    const QString kept = codeFieldText(text);
    // setText would emit textChanged and enter this method again, so the field's signals are
    // blocked while the cleaned text goes in. When nothing was removed or upper-cased, the field
    // is left alone.
    if (kept != text) {
        const QSignalBlocker blocker(m_codeField);
        // Worked out before setText, which moves the cursor to the end. Filtering just the text
        // left of the cursor gives its new place: for "AB-C" with the cursor after the dash, "AB-"
        // becomes "AB" and the cursor lands at 2. With a seventh character typed in the middle,
        // the last one drops off and the cursor stays beside the new one.
        const int cursor = int(codeFieldText(text.left(m_codeField->cursorPosition())).size());
        m_codeField->setText(kept);
        m_codeField->setCursorPosition(cursor);
    }
    // The first edit after an error removes the message and the red outline. The test saves
    // restyling the view on every key press when there is no error.
    if (m_receiveError) {
        m_receiveError.reset();
        refreshReceive();
    }
}

void TransferScreen::copyCode()
{
    // The button exists only beside a shown code, but the optional is tested before it is read.
    // The clipboard gets the bare code, the same text that the QR picture carries.
    if (!m_code)
        return;
    ClipboardText::write(*m_code);
    AppSnackbar::success(this, contextCatalogue(this)->codeCopied());
}

void TransferScreen::scanQr()
{
    AppSnackbar::info(this, contextCatalogue(this)->qrScanningMobileOnly());
}

} // namespace quillmere

#include "moc_transfer_screen.cpp"
