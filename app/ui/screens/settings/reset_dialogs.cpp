/*
 * Asks the questions that come before an app reset and covers the window while one is under way.
 * Each dialog function builds a sheet through openDialog, wires its buttons, shows it and then
 * suspends as a coroutine until an answer arrives; closing without a choice counts as no. Buttons
 * are looked up by object name, so those names are part of the wiring. The functions only collect
 * answers and delete nothing: acting on them is up to the caller. ResetProgressCard swallows the
 * mouse presses and keys that reach it and refuses to let its window close.
 */
#include "ui/screens/settings/reset_dialogs.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/clickable.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/sheet_answer.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere::reset_dialogs {

namespace {

constexpr double kResetDialogWidth = 440;

// The pixmap is rendered once, in the error colour and at the pixel ratio of this moment, so it
// does not follow a later theme change.
QLabel* iconLabel(QWidget* parent, const QString& icon, int size)
{
    auto* label = new QLabel(parent);
    label->setPixmap(AppIcons::pixmap(icon, size, appColors(parent).error, parent->devicePixelRatioF()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Plain text is forced because a QLabel otherwise guesses the format: an address or message
// containing something like <b> would be taken as markup.
QLabel* textLabel(QWidget* parent, const QString& text, const QString& style = {})
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (!style.isEmpty())
        label->setStyleSheet(style);
    return label;
}

// The common frame: the 48-pixel icon, the title, then the caller's rows.
QVBoxLayout* dialogColumn(QWidget* content, const QString& icon, const QString& title)
{
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 14);
    column->setSpacing(12);
    // Without an icon the title is aligned left instead of being centred below it.
    if (!icon.isEmpty())
        column->addWidget(iconLabel(content, icon, 48));
    auto* heading = textLabel(content, title);
    heading->setObjectName(QStringLiteral("resetDialogTitle"));
    heading->setProperty("textStyle", QStringLiteral("titleLarge"));
    heading->setAlignment(icon.isEmpty() ? Qt::AlignLeft : Qt::AlignCenter);
    column->addWidget(heading);
    return column;
}

// The colours are fixed when the button is made. Disabled, it shows the error colour at 35 percent
// opacity, which needs HexArgb because a plain name() drops the alpha.
QPushButton* dangerButton(QWidget* parent, const QString& text, const char* name)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    const AppColors colors = appColors(parent);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: #ffffff; } QPushButton:disabled { background: %2; }")
            .arg(colors.error.name(), color::withOpacity(colors.error, 0.35).name(QColor::HexArgb)));
    return button;
}

// The object name does more than label the button: openDialog searches for it to connect the
// click.
QPushButton* cancelButton(QWidget* parent)
{
    auto* button = new QPushButton(contextCatalogue(parent)->actionCancel(), parent);
    button->setObjectName(QStringLiteral("resetDialogCancel"));
    button->setProperty("variant", QStringLiteral("text"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The stretch comes first, so buttons added by the caller gather at the far end of the row.
QHBoxLayout* buttonRow(QVBoxLayout* column)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    column->addLayout(row);
    return row;
}

// Creates the sheet but does not show it, so that the caller can first connect its own buttons.
// Gives null when there is no window to hold the dialog, which each caller has to test. The cancel
// button is looked up right after construction, so the builder must have run by then.
AdaptiveSheet* openDialog(QWidget* from, const SheetContentBuilder& builder)
{
    QWidget* window = from ? from->window() : nullptr;
    if (!window)
        return nullptr;
    AdaptiveSheetOptions options;
    options.desktopMaxWidth = kResetDialogWidth;
    auto* sheet = new AdaptiveSheet(window, SheetForm::Dialog, builder, options);
    // Cancel finishes without a value, which the callers read as no answer. A dialog without this
    // button, such as the one of showUnfinished, skips the connection.
    if (auto* cancel = sheet->findChild<QPushButton*>(QStringLiteral("resetDialogCancel")))
        QObject::connect(cancel, &QPushButton::clicked, sheet, [sheet] { sheet->finish(); });
    return sheet;
}

// An outlined, tappable row of the first dialog; a click finishes the dialog with `scope`.
QWidget* optionTile(QWidget* content, const QString& icon, const QString& title, const QString& description, const char* name,
    ResetScope scope)
{
    // The paint function below runs long after this call, so it captures finished colours by value
    // and keeps those of the moment the tile was built.
    const AppColors colors = appColors(content);
    const QColor outline = color::withOpacity(colors.error, 0.3);
    const QColor hover = color::withOpacity(colors.error, 0.06);
    auto* tile = new Clickable(
        [outline, hover](QPainter& painter, const QRect& rect, bool highlighted) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(outline, 1));
            painter.setBrush(highlighted ? QBrush(hover) : QBrush(Qt::NoBrush));
            // The half-pixel inset puts the 1 px line on pixel centres, so it stays sharp and is
            // not cut off at the edge.
            painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        },
        [content, scope] {
            // The tile is made inside the sheet's builder, before any caller holds the sheet, so
            // the sheet is looked up at the click. The scope travels as an int and chooseScope
            // turns it back.
            if (AdaptiveSheet* sheet = AdaptiveSheet::of(content))
                sheet->finish(int(scope));
        },
        title, content);
    tile->setObjectName(QLatin1String(name));
    tile->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(14, 12, 12, 12);
    row->setSpacing(12);
    row->addWidget(iconLabel(tile, icon, 24));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(textLabel(tile, title, QStringLiteral("color: %1; font-weight: 600;").arg(colors.error.name())));
    texts->addWidget(textLabel(tile, description, QStringLiteral("color: %1; font-size: 12px;").arg(colors.inkMuted.name())));
    row->addLayout(texts, 1);
    auto* chevron = new QLabel(tile);
    chevron->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/chevron_right.svg"), 20, colors.inkMuted, tile->devicePixelRatioF()));
    row->addWidget(chevron);
    // The labels cover much of the tile, and letting the mouse through keeps the whole row
    // clickable. The loop has to come after the last label is added, so that the chevron is
    // included.
    for (QLabel* label : tile->findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return tile;
}

} // namespace

// Ignores case but nothing else: for the word DELETE, "delete" matches, while "delete" followed by
// a space does not.
bool typedWordMatches(const QString& typed, const QString& word)
{
    return typed.toUpper() == word.toUpper();
}

// Gives the scope of the clicked tile, or nothing if there is no window or the dialog ends without
// a choice.
QCoro::Task<std::optional<ResetScope>> chooseScope(QWidget* from)
{
    AdaptiveSheet* sheet = openDialog(from, [](QWidget* host) {
        const auto l10n = contextCatalogue(host);
        auto* content = new QWidget(host);
        content->setObjectName(QStringLiteral("resetScopeDialog"));
        QVBoxLayout* column = dialogColumn(content, QStringLiteral(":/icons/warning.svg"), l10n->resetApp());
        column->addWidget(textLabel(content, l10n->resetAppWarning()));
        column->addWidget(textLabel(content, l10n->whatToDelete(), QStringLiteral("font-weight: bold;")));
        column->addWidget(optionTile(content, QStringLiteral(":/icons/phone_android.svg"), l10n->localData(), l10n->localDataDesc(),
            "resetLocalTile", ResetScope::local));
        column->addWidget(optionTile(content, QStringLiteral(":/icons/delete_forever_outlined.svg"), l10n->allData(), l10n->allDataDesc(),
            "resetAllTile", ResetScope::all));
        buttonRow(column)->addWidget(cancelButton(content));
        return content;
    });
    if (!sheet)
        co_return std::nullopt;
    // Set up before the sheet is shown, so it is in place before the user can answer.
    auto result = sheetResult(sheet);
    sheet->show();
    sheet->raise();
    const QVariant answer = co_await result;
    // Validity is tested rather than the number, so a scope whose value is 0 is not mistaken for a
    // dismissed dialog.
    co_return answer.isValid() ? std::optional(ResetScope(answer.toInt())) : std::nullopt;
}

// The email is taken by value, so the coroutine's frame holds its own copy. The builder only
// borrows it by reference, which works because it runs inside openDialog, before the first
// suspension.
QCoro::Task<bool> confirmAllData(QWidget* from, std::optional<QString> email)
{
    AdaptiveSheet* sheet = openDialog(from, [&email](QWidget* host) {
        const auto l10n = contextCatalogue(host);
        auto* content = new QWidget(host);
        content->setObjectName(QStringLiteral("resetAllDataDialog"));
        QVBoxLayout* column = dialogColumn(content, QStringLiteral(":/icons/warning.svg"), l10n->allDataWarningTitle());
        const auto bullet = [content, column](const QString& icon, const QString& text) {
            auto* row = new QHBoxLayout;
            row->setSpacing(10);
            row->addWidget(iconLabel(content, icon, 18), 0, Qt::AlignTop);
            row->addWidget(textLabel(content, text, QStringLiteral("font-size: 13px;")), 1);
            column->addLayout(row);
        };
        bullet(QStringLiteral(":/icons/cloud_outlined.svg"), l10n->allDataWarningCloudData());
        bullet(QStringLiteral(":/icons/phone_android.svg"), l10n->allDataWarningLocalData());
        // The account line appears only if an email was given.
        if (email)
            bullet(QStringLiteral(":/icons/person_outlined.svg"), l10n->allDataWarningAccount(*email));
        bullet(QStringLiteral(":/icons/settings_outlined.svg"), l10n->allDataWarningSettings());
        auto* understand = new QCheckBox(l10n->allDataIUnderstand(), content);
        understand->setObjectName(QStringLiteral("resetUnderstandBox"));
        auto* noUndo = new QCheckBox(l10n->allDataNoUndo(), content);
        noUndo->setObjectName(QStringLiteral("resetNoUndoBox"));
        column->addWidget(understand);
        column->addWidget(noUndo);
        QHBoxLayout* buttons = buttonRow(column);
        buttons->addWidget(cancelButton(content));
        auto* proceed = dangerButton(content, l10n->actionContinue(), "resetContinue");
        // Both boxes start unticked and recompute runs only on a toggle, so the button has to be
        // disabled by hand at first.
        proceed->setEnabled(false);
        buttons->addWidget(proceed);
        // Each toggle tests both boxes, because either can be cleared again: one tick leaves the
        // button disabled, two enable it, and removing one disables it once more.
        const auto recompute = [understand, noUndo, proceed] { proceed->setEnabled(understand->isChecked() && noUndo->isChecked()); };
        QObject::connect(understand, &QCheckBox::toggled, proceed, recompute);
        QObject::connect(noUndo, &QCheckBox::toggled, proceed, recompute);
        return content;
    });
    if (!sheet)
        co_return false;
    // Connected out here because the builder has no pointer to the sheet. The lookup must find the
    // button, so its name has to match the one given in the builder.
    QObject::connect(sheet->findChild<QPushButton*>(QStringLiteral("resetContinue")), &QPushButton::clicked, sheet,
        [sheet] { sheet->finish(true); });
    auto result = sheetResult(sheet);
    sheet->show();
    sheet->raise();
    const QVariant answer = co_await result;
    // Only Continue finishes with true. An invalid QVariant converts to false, so a cancelled
    // dialog counts as no.
    co_return answer.toBool();
}

// Enables its delete button only while the field holds the confirmation word, and gives true only
// if that button was clicked.
QCoro::Task<bool> confirmTyped(QWidget* from, ResetScope scope)
{
    AdaptiveSheet* sheet = openDialog(from, [scope](QWidget* host) {
        const auto l10n = contextCatalogue(host);
        auto* content = new QWidget(host);
        content->setObjectName(QStringLiteral("resetTypedDialog"));
        QVBoxLayout* column = dialogColumn(content, QStringLiteral(":/icons/delete_forever_outlined.svg"), l10n->finalConfirmation());
        // The warning names what will go, with one wording for ResetScope::all and the local
        // wording otherwise.
        auto* warning = textLabel(content,
            l10n->permanentlyDeleteWarning(scope == ResetScope::all ? l10n->resetScopeAll() : l10n->resetScopeLocal()));
        warning->setObjectName(QStringLiteral("resetTypedWarning"));
        column->addWidget(warning);
        column->addWidget(textLabel(content, l10n->typeDeleteToConfirm(), QStringLiteral("font-weight: bold;")));
        auto* field = new QLineEdit(content);
        field->setObjectName(QStringLiteral("resetTypedField"));
        field->setPlaceholderText(l10n->typeDeleteHint());
        // This is a hint for on-screen keyboards and does not convert anything, so small letters
        // can still arrive; typedWordMatches accepts them.
        field->setInputMethodHints(Qt::ImhUppercaseOnly);
        column->addWidget(field);
        QHBoxLayout* buttons = buttonRow(column);
        buttons->addWidget(cancelButton(content));
        auto* remove = dangerButton(content, l10n->actionDelete(), "resetTypedDelete");
        remove->setEnabled(false);
        buttons->addWidget(remove);
        // The word compared is the same translated hint that the field displays, so the two agree
        // in any language. The test runs on every edit, so removing a letter disables the button
        // again.
        QObject::connect(field, &QLineEdit::textChanged, remove,
            [remove, word = l10n->typeDeleteHint()](const QString& typed) { remove->setEnabled(typedWordMatches(typed, word)); });
        return content;
    });
    if (!sheet)
        co_return false;
    QObject::connect(sheet->findChild<QPushButton*>(QStringLiteral("resetTypedDelete")), &QPushButton::clicked, sheet,
        [sheet] { sheet->finish(true); });
    auto result = sheetResult(sheet);
    sheet->show();
    sheet->raise();
    // Puts the cursor in the field once the sheet is up, so the user can type without clicking
    // first.
    if (auto* field = sheet->findChild<QLineEdit*>(QStringLiteral("resetTypedField")))
        field->setFocus();
    const QVariant answer = co_await result;
    co_return answer.toBool();
}

// Shows the message with a single button and no Cancel. Quitting is not done here: the task simply
// ends when the message closes, or at once if there is no window to show it on.
QCoro::Task<void> showUnfinished(QWidget* from, QString message)
{
    AdaptiveSheet* sheet = openDialog(from, [&message](QWidget* host) {
        const auto l10n = contextCatalogue(host);
        auto* content = new QWidget(host);
        content->setObjectName(QStringLiteral("resetUnfinishedDialog"));
        QVBoxLayout* column = dialogColumn(content, QStringLiteral(":/icons/warning.svg"), l10n->resetUnfinishedTitle());
        auto* text = textLabel(content, message);
        text->setObjectName(QStringLiteral("resetUnfinishedMessage"));
        column->addWidget(text);
        buttonRow(column)->addWidget(dangerButton(content, l10n->resetCloseApp(), "resetCloseApp"));
        return content;
    });
    if (!sheet)
        co_return;
    QObject::connect(sheet->findChild<QPushButton*>(QStringLiteral("resetCloseApp")), &QPushButton::clicked, sheet,
        [sheet] { sheet->finish(true); });
    auto result = sheetResult(sheet);
    sheet->show();
    sheet->raise();
    // Any way the message closes, the app quits after it: there is nothing left to carry on with.
    co_await result;
}

} // namespace quillmere::reset_dialogs

namespace quillmere {

// Covers the window from construction on: it takes the window's size, rises above its siblings and
// takes the focus so that keys come here. The window must not be null. Nothing in the class
// removes the cover, so whoever created it has to.
ResetProgressCard::ResetProgressCard(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("resetProgressCard"));
    // Closing the card must not delete it, so its lifetime stays in the hands of its owner.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    // Equal stretches above and below centre the ring and its label, over the panel that
    // paintEvent draws in the middle.
    column->addStretch(1);
    column->addWidget(new ProgressRing(40, [](const AppColors& colors) { return colors.accent; }, this), 0, Qt::AlignHCenter);
    auto* label = new QLabel(contextCatalogue(window)->actionDelete(), this);
    label->setObjectName(QStringLiteral("resetProgressLabel"));
    label->setStyleSheet(QStringLiteral("font-size: 16pt;"));
    column->addWidget(label, 0, Qt::AlignHCenter);
    column->addStretch(1);
    setGeometry(window->rect());
    // The filter lets the card see the window's events before the window does. Qt drops it when
    // the card is destroyed, and closing works again from then on.
    window->installEventFilter(this);
    show();
    raise();
    setFocus();
}

bool ResetProgressCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Close) {
            // Both steps are needed: ignoring the event tells Qt that the close was refused, and
            // returning true keeps it from the window, which might accept it.
            event->ignore();
            return true;
        }
        // A resize is only observed. The card follows the new size and the event still goes on to
        // the window.
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void ResetProgressCard::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The dark veil covers the whole window, with the panel painted on top of it.
    painter.fillRect(rect(), QColor(0, 0, 0, 110));
    // A fixed 220 x 160 panel, centred: in an 800 x 600 window its top left corner is at 290, 220.
    const QRectF card(width() / 2.0 - 110, height() / 2.0 - 80, 220, 160);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.surfaceHigh);
    painter.drawRoundedRect(card, 16, 16);
}

// An ignored press would travel on to the parent window; accepting it stops it at the cover.
void ResetProgressCard::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

// Keys that reach the card end here as well, Escape included, so the page below does not go back
// during the reset.
void ResetProgressCard::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

} // namespace quillmere

#include "moc_reset_dialogs.cpp"
