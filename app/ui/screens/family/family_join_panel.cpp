/*
 * Turns the state of the family join page into a face, a plain description of texts, picture and
 * buttons, and builds the widgets that show it. familyJoinFace picks the face and leaves the
 * invitation cases to previewFace and the failures to errorFace; none of them touches a widget.
 * FamilyJoinPanel then lays the face out once, in its constructor, and has no way to change it
 * later, so a changed state needs a new panel. Clicks do no work here: each button passes its
 * FamilyJoinAction to the callback the panel was given.
 */
#include "ui/screens/family/family_join_panel.h"

#include "l10n/app_localizations.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/person_avatar.h"
#include "ui/widgets/progress_ring.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kJoinIconSize = 64;
constexpr int kJoinAvatar = 80;
const QString kJoinFamilyIcon = QStringLiteral(":/icons/family_restroom_outlined.svg");

// The order of the tests matters. Membership comes first, so a member of a full family still gets
// the button that opens it, and someone in another family is told about that before hearing that
// this one is full.
FamilyJoinFace previewFace(const FamilyJoinState& state, const FamilyInvitePreview& preview, const AppLocalizations& l10n)
{
    FamilyJoinFace face;
    if (preview.alreadyMember) {
        face.icon = QStringLiteral(":/icons/check_circle_outlined.svg");
        face.title = l10n.familyJoinAlreadyMember(preview.familyName);
        face.primaryLabel = l10n.familyJoinOpenFamily();
        face.primary = FamilyJoinAction::openFamily;
        return face;
    }
    if (preview.currentFamilyName) {
        face.icon = kJoinFamilyIcon;
        face.title = l10n.familyJoinPrompt(preview.familyName);
        face.message = l10n.familyJoinInOtherFamily(*preview.currentFamilyName);
        face.primaryLabel = l10n.familyJoinOpenFamily();
        // Joining is not offered from here; the main button opens a family instead.
        face.primary = FamilyJoinAction::openFamily;
        face.secondaryLabel = l10n.actionCancel();
        face.secondary = FamilyJoinAction::close;
        return face;
    }
    if (preview.isFull) {
        // The icon set has no crossed-out group; the group in the error colour stands for it.
        face.icon = QStringLiteral(":/icons/groups_outlined.svg");
        face.title = l10n.familyErrorFull();
        face.message = l10n.familyJoinFullBody(preview.familyName, preview.maxMembers);
        // Only the secondary button is filled in. The primary label stays empty, and the panel
        // makes no primary button for an empty label.
        face.secondaryLabel = l10n.closeLabel();
        face.secondary = FamilyJoinAction::close;
        return face;
    }
    // Set even when the owner has no picture: a present but empty link makes the panel show the
    // avatar with the family icon, while an unset one would make it look for an icon, which this
    // face leaves empty.
    face.avatarUrl = preview.ownerAvatarUrl.value_or(QString());
    face.title = l10n.familyJoinPrompt(preview.familyName);
    const QString owner = preview.ownerName.value_or(QString());
    // A missing owner name and an empty one are treated alike, so the invitation never names a
    // blank person.
    face.message = owner.isEmpty() ? l10n.familySharingDescription() : l10n.familyJoinInvitedBy(owner);
    face.detail = l10n.familyMembersCount(preview.memberCount, preview.maxMembers);
    face.primaryLabel = l10n.familyJoinConfirm();
    face.primary = FamilyJoinAction::join;
    // While the join runs both buttons are disabled, so neither a second join nor a cancel can
    // start from this face. The label is still set, because the panel needs it to create the
    // button that carries the spinner.
    face.primaryEnabled = !state.joining;
    face.primaryBusy = state.joining;
    face.secondaryLabel = l10n.actionCancel();
    face.secondary = FamilyJoinAction::close;
    face.secondaryEnabled = !state.joining;
    return face;
}

FamilyJoinFace errorFace(InviteErrorKind error, const AppLocalizations& l10n)
{
    FamilyJoinFace face;
    // Cancel is the default for the failures below; only notFound replaces it, with the way home.
    face.secondaryLabel = l10n.actionCancel();
    face.secondary = FamilyJoinAction::close;
    switch (error) {
    case InviteErrorKind::notFound:
        face.icon = QStringLiteral(":/icons/link_off.svg");
        face.title = l10n.familyJoinInvalid();
        face.message = l10n.familyJoinInvalidHint();
        face.primaryLabel = l10n.inviteTryAnother();
        face.primary = FamilyJoinAction::tryAnother;
        face.secondaryLabel = l10n.shareViewerGoHome();
        face.secondary = FamilyJoinAction::goHome;
        return face;
    case InviteErrorKind::sessionExpired:
        // No lock-with-clock glyph in the icon set; the clock says the session ran out.
        face.icon = QStringLiteral(":/icons/schedule.svg");
        face.title = l10n.familyJoinScreenTitle();
        face.message = l10n.inviteErrorSessionExpired();
        face.primaryLabel = l10n.signIn();
        // Kept apart from signIn, which the face for a signed-out user sends, so the page can tell
        // an expired session from a missing one.
        face.primary = FamilyJoinAction::signInAgain;
        return face;
    case InviteErrorKind::network:
        face.icon = QStringLiteral(":/icons/wifi_off.svg");
        face.title = l10n.familyJoinScreenTitle();
        face.message = l10n.inviteErrorNetwork();
        face.primaryLabel = l10n.actionRetry();
        face.primary = FamilyJoinAction::retry;
        return face;
    // Every other kind lands here, including kinds added later. No message is set, so the panel
    // shows the title alone above the buttons.
    default:
        face.icon = QStringLiteral(":/icons/error_outlined.svg");
        face.title = l10n.familyJoinFailed();
        face.primaryLabel = l10n.actionRetry();
        face.primary = FamilyJoinAction::retry;
        return face;
    }
}

} // namespace

FamilyJoinFace familyJoinFace(const FamilyJoinState& state, const AppLocalizations& l10n)
{
    // Tested before all else: a preview or an error already in the state is not shown while
    // sign-in is needed.
    if (state.needsSignIn) {
        FamilyJoinFace face;
        face.icon = kJoinFamilyIcon;
        face.title = l10n.familyJoinScreenTitle();
        face.message = l10n.familyJoinSignIn();
        face.primaryLabel = l10n.signIn();
        face.primary = FamilyJoinAction::signIn;
        face.secondaryLabel = l10n.actionCancel();
        face.secondary = FamilyJoinAction::close;
        return face;
    }
    if (!state.error && !state.preview) {
        FamilyJoinFace face;
        face.icon = kJoinFamilyIcon;
        // Upper case is for display only; "ab12" reads as "AB12" while the state keeps the code as
        // it was.
        face.title = l10n.familyJoinGenericPrompt(state.code.toUpper());
        face.message = l10n.familySharingDescription();
        face.primaryLabel = l10n.familyJoinConfirm();
        face.primary = FamilyJoinAction::join;
        // Without a preview the button stays disabled unless the state is marked unsupported, in
        // which case the user can join on the code alone. Cancel stays enabled here even while
        // joining, unlike on the invitation face.
        face.primaryEnabled = state.unsupported && !state.joining;
        face.primaryBusy = state.joining;
        face.secondaryLabel = l10n.actionCancel();
        face.secondary = FamilyJoinAction::close;
        return face;
    }
    // A preview wins over an error when both are set. Past this line the error must be present,
    // since the case with neither has already returned, so the dereference below holds a value.
    if (state.preview)
        return previewFace(state, *state.preview, l10n);
    return errorFace(*state.error, l10n);
}

FamilyJoinPanel::FamilyJoinPanel(const FamilyJoinFace& face, std::function<void(FamilyJoinAction)> act,
    NetworkImageCache& pictures, const QString& apiBaseUrl, QWidget* parent)
    : QWidget(parent), m_face(face)
{
    setObjectName(QStringLiteral("familyJoinPanel"));
    const AppColors colors = appColors(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    if (face.avatarUrl) {
        m_avatar = new PersonAvatar(pictures, apiBaseUrl, kJoinAvatar, this);
        m_avatar->setObjectName(QStringLiteral("familyJoinAvatar"));
        m_avatar->setIcon(kJoinFamilyIcon);
        m_avatar->setPicture(*face.avatarUrl);
        column->addWidget(m_avatar, 0, Qt::AlignHCenter);
    } else if (!face.icon.isEmpty()) {
        // The error colour is chosen by the icon's path, not by the action or the error kind. The
        // full family and the general failure get it; the broken link, clock and network icons
        // take the accent colour. Renaming or swapping either icon means changing this test too.
        const bool failure = face.icon.contains(u"groups_outlined") || face.icon.contains(u"error_outlined");
        m_icon = new QLabel(this);
        m_icon->setObjectName(QStringLiteral("familyJoinIcon"));
        m_icon->setProperty("iconPath", face.icon);
        m_icon->setPixmap(AppIcons::pixmap(face.icon, kJoinIconSize, failure ? colors.error : colors.accent, devicePixelRatioF()));
        column->addWidget(m_icon, 0, Qt::AlignHCenter);
    }
    const auto text = [this, column](const QString& value, const QString& name, int size, int weight, const QColor& ink) {
        // An empty text makes no label, so it leaves no gap in the column, and the matching
        // accessor returns null.
        if (value.isEmpty())
            return static_cast<QLabel*>(nullptr);
        auto* label = new QLabel(value, this);
        label->setObjectName(name);
        // Family and owner names are part of these texts; plain text shows them literally, where
        // QLabel's automatic detection could read them as markup.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignHCenter);
        QFont font = label->font();
        font.setPixelSize(size);
        font.setWeight(QFont::Weight(weight));
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name(QColor::HexArgb)));
        column->addWidget(label);
        return label;
    };
    const std::optional<ThemeData> theme = themeOf(parent ? parent : this);
    m_title = text(face.title, QStringLiteral("familyJoinTitle"), 22, 700, colors.ink);
    m_message = text(face.message, QStringLiteral("familyJoinMessage"), 15, 400, colors.inkSecondary);
    m_detail = text(face.detail, QStringLiteral("familyJoinDetail"), 13, 400, theme ? theme->colorScheme.outline : colors.inkMuted);
    column->addSpacing(12);
    if (!face.primaryLabel.isEmpty()) {
        m_primary = new QPushButton(face.primaryBusy ? QString() : face.primaryLabel, this);
        m_primary->setObjectName(QStringLiteral("familyJoinPrimary"));
        // The visible text is blank while busy, so the accessible name keeps the label for screen
        // readers.
        m_primary->setAccessibleName(face.primaryLabel);
        m_primary->setMinimumHeight(48);
        m_primary->setCursor(Qt::PointingHandCursor);
        // An action of none disables the button even if the face calls it enabled.
        m_primary->setEnabled(face.primaryEnabled && face.primary != FamilyJoinAction::none);
        // Colours are written with their alpha (HexArgb), which the disabled background relies on:
        // it is the accent at 100 of 255, about 39 percent opacity.
        m_primary->setStyleSheet(QStringLiteral("QPushButton#familyJoinPrimary { background: %1; color: %2; border: none;"
                                                " border-radius: 24px; padding: 0 16px; min-height: 48px; font-weight: 600; font-size: 15px; }"
                                                " QPushButton#familyJoinPrimary:disabled { background: %3; }")
                .arg(colors.accent.name(QColor::HexArgb), colors.onAccent.name(QColor::HexArgb),
                    QColor(colors.accent.red(), colors.accent.green(), colors.accent.blue(), 100).name(QColor::HexArgb)));
        if (face.primaryBusy) {
            auto* centre = new QHBoxLayout(m_primary);
            centre->setContentsMargins(0, 0, 0, 0);
            m_spinner = new ProgressRing(20, [](const AppColors& c) { return c.onAccent; }, m_primary);
            centre->addWidget(m_spinner, 0, Qt::AlignCenter);
        }
        const FamilyJoinAction action = face.primary;
        // The callback and the action are captured by value, because the face is only a reference
        // parameter and may be gone by the time of a click. With an empty callback a click does
        // nothing.
        connect(m_primary, &QPushButton::clicked, this, [act, action] { if (act) act(action); });
        column->addWidget(m_primary);
    }
    if (!face.secondaryLabel.isEmpty()) {
        m_secondary = new QPushButton(face.secondaryLabel, this);
        m_secondary->setObjectName(QStringLiteral("familyJoinSecondary"));
        m_secondary->setMinimumHeight(44);
        m_secondary->setCursor(Qt::PointingHandCursor);
        // Unlike the primary button, this one is not checked for an action of none, so a face that
        // sets a secondary label should set its action as well.
        m_secondary->setEnabled(face.secondaryEnabled);
        m_secondary->setStyleSheet(QStringLiteral("QPushButton#familyJoinSecondary { background: transparent; color: %1;"
                                                  " border: none; padding: 0 16px; min-height: 40px; font-weight: 600; font-size: 15px; }"
                                                  " QPushButton#familyJoinSecondary:disabled { color: %2; }")
                .arg(colors.accent.name(QColor::HexArgb), colors.inkMuted.name(QColor::HexArgb)));
        const FamilyJoinAction action = face.secondary;
        connect(m_secondary, &QPushButton::clicked, this, [act, action] { if (act) act(action); });
        column->addWidget(m_secondary);
    }
}

} // namespace quillmere

#include "moc_family_join_panel.cpp"
