/*
 * Shows the user's picture, name and e-mail address and sends changes of the first two to the
 * server. A tap opens a sheet, the sheet's callback starts a coroutine, and that awaits
 * updateProfile and reports the outcome in a snackbar. The coroutines do not write the new values
 * into the widgets; these change only when setUser is called with the updated user. m_busy covers
 * picture changes alone and keeps a second one from starting.
 */
#include "ui/screens/account/profile_header.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "services/community/avatar_url.h"
#include "services/images/image_service.h"
#include "ui/screens/account/avatar_sheet.h"
#include "ui/screens/account/edit_name_sheet.h"
#include "ui/screens/account/profile_avatar.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/icon_view.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace quillmere {

ProfileHeader::ProfileHeader(AppContext& context, const AuthUser& user, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("profileHeader"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(6);
    m_avatar = new ProfileAvatar(m_context.networkImages(), [this] { showAvatarSheet(); }, this);
    column->addWidget(m_avatar, 0, Qt::AlignHCenter);
    column->addSpacing(8);

    m_nameRow = new QPushButton(this);
    m_nameRow->setObjectName(QStringLiteral("profileNameRow"));
    m_nameRow->setProperty("variant", QStringLiteral("text"));
    m_nameRow->setCursor(Qt::PointingHandCursor);
    auto* nameLine = new QHBoxLayout(m_nameRow);
    nameLine->setContentsMargins(12, 0, 12, 0);
    nameLine->setSpacing(8);
    m_name = new ElidedLabel(QString(), TextLook(22, 700), [](const AppColors& c) { return c.ink; }, 1, m_nameRow);
    // Lets taps on the name go to the button beneath it.
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
    nameLine->addWidget(m_name);
    nameLine->addWidget(new IconView(QStringLiteral(":/icons/edit.svg"), 18, [](const AppColors& c) { return c.inkMuted; }, m_nameRow));
    m_nameRow->setMinimumHeight(40);
    column->addWidget(m_nameRow, 0, Qt::AlignHCenter);
    connect(m_nameRow, &QPushButton::clicked, this, &ProfileHeader::showEditNameSheet);

    m_email = new ElidedLabel(QString(), TextLook(14, 400), [](const AppColors& c) { return c.inkMuted; }, 1, this);
    m_email->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    column->addWidget(m_email);
    // Has to come last, because setUser fills the avatar, the name row and the e-mail label made
    // above.
    setUser(user);
}

// A display name of "anna" gives "A".
QString ProfileHeader::avatarFallback(const AuthUser& user)
{
    const QString name = user.displayName();
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

void ProfileHeader::setUser(const AuthUser& user)
{
    m_user = user;
    const QString name = user.displayName();
    m_name->setText(name);
    // The row is as wide as the name and the pencil need, up to the column; a button's size
    // hint knows nothing of the layout inside it.
    const int nameWidth = std::min(QFontMetrics(m_name->textFont()).horizontalAdvance(name) + 4, 420);
    m_name->setMinimumWidth(nameWidth);
    // Adds the pencil (18), the spacing (8) and the two side margins (24) to the name. A name 100
    // wide makes the row 104 + 50 = 154; from 416 on it stays at 470 and the label has to elide
    // the rest.
    m_nameRow->setFixedWidth(nameWidth + 18 + 8 + 24);
    m_nameRow->setAccessibleName(name);
    m_email->setText(user.email);
    m_avatar->setLetter(avatarFallback(user));
    const QString avatar = user.avatarUrl.value_or(QString());
    // An empty address is passed on as it is instead of being resolved against the server's base
    // address, so the avatar falls back to the letter.
    m_avatar->setPicture(avatar.isEmpty() ? QString() : resolveAvatarUrl(avatar, m_context.buildSettings().apiBaseUrl));
}

QString ProfileHeader::nameText() const
{
    return m_name->text();
}

QString ProfileHeader::emailText() const
{
    return m_email->text();
}

void ProfileHeader::setBusy(bool busy)
{
    m_busy = busy;
    m_avatar->setBusy(busy);
}

void ProfileHeader::showEditNameSheet()
{
    const QPointer<ProfileHeader> self(this);
    // The namespace must be spelled out, as the member of the same name hides the free function.
    // The field starts with the stored name, empty when there is none, and not with what
    // displayName() returns.
    quillmere::showEditNameSheet(this, m_user.name.value_or(QString()), [self](QString name) {
        if (self)
            self->saveName(std::move(name));
    });
}

void ProfileHeader::showAvatarSheet()
{
    if (m_busy)
        return;
    const QPointer<ProfileHeader> self(this);
    // The second argument tells the sheet whether there is a picture at present.
    quillmere::showAvatarSheet(this, !m_user.avatarUrl.value_or(QString()).isEmpty(),
        [self] {
            if (self)
                self->pickAvatarFromLibrary();
        },
        [self] {
            if (self)
                self->removeAvatar();
        });
}

// Ends in one of three messages: success, a warning with the text nameChangeErrorText found for
// the answer, or the general failure when it found none or the callback did not run.
QCoro::Task<> ProfileHeader::saveName(QString name)
{
    const QPointer<ProfileHeader> self(this);
    const auto l10n = contextCatalogue(this);
    // The callback may run after the header has gone: it writes only into this shared text.
    auto errorText = std::make_shared<std::optional<QString>>();
    AuthService::ProfileChange change;
    change.name = name;
    auto updating = m_context.auth().updateProfile(change, [errorText, l10n](int status, const Json& answer) {
        *errorText = nameChangeErrorText(status, answer, *l10n);
    });
    const bool updated = co_await std::move(updating);
    if (!self)
        co_return;
    if (updated)
        AppSnackbar::success(this, l10n->accountProfileUpdated());
    else if (*errorText)
        AppSnackbar::warning(this, **errorText);
    else
        AppSnackbar::error(this, l10n->accountProfileUpdateFailed());
}

QCoro::Task<> ProfileHeader::pickAvatarFromLibrary()
{
    // Tested again although showAvatarSheet did so, since the sheet may have been open for a
    // while. changePicture sets busy before it first suspends, so a second call stops here.
    if (m_busy)
        co_return;
    co_await changePicture(false);
}

QCoro::Task<> ProfileHeader::removeAvatar()
{
    if (m_busy)
        co_return;
    co_await changePicture(true);
}

// path carries the decision: unset means there is nothing to send, an empty string removes the
// picture, and any other value is the uploaded file's path. Every way through, exceptions
// included, reaches the setBusy(false) at the end if the header still exists.
QCoro::Task<> ProfileHeader::changePicture(bool remove)
{
    const QPointer<ProfileHeader> self(this);
    const auto l10n = contextCatalogue(this);
    // Taken before the first co_await so that updateProfile can be called without reading
    // m_context. If the header goes away during the upload, the change is still sent and only the
    // messages are skipped.
    AuthNotifier& auth = m_context.auth();
    setBusy(true);
    try {
        std::optional<QString> path;
        if (remove) {
            path = QString();
        } else {
            auto picking = m_context.images().pickAndUploadFromGallery();
            const std::optional<ImageUploadResult> uploaded = co_await std::move(picking);
            // A cancelled pick and a failed upload end quietly.
            if (uploaded)
                path = uploaded->path;
        }
        // Skipped after a cancelled pick or an upload without a result, so the present picture
        // stays.
        if (path) {
            AuthService::ProfileChange change;
            change.avatarUrl = *path;
            auto updating = auth.updateProfile(change);
            const bool updated = co_await std::move(updating);
            if (self) {
                if (updated)
                    AppSnackbar::success(this, l10n->accountProfilePictureUpdated());
                else
                    AppSnackbar::error(this, l10n->accountProfilePictureUpdateFailed());
            }
        }
    } catch (...) {
        // The upload's own text says more here than the cause would.
        error_report::log(u"Account", u"Changing the picture failed", std::current_exception());
        if (self)
            AppSnackbar::error(this, l10n->accountFailedToUploadImage());
    }
    if (self)
        setBusy(false);
}

} // namespace quillmere

#include "moc_profile_header.cpp"
