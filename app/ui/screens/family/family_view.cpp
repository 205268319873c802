/*
 * Builds the family face in one pass from a FamilyInfo snapshot and leaves it fixed: after the
 * constructor only setBusy() changes anything. The constructor stacks the header, then the full
 * card, the invite card or neither, then the members and the role's buttons. Each builder returns
 * its card and stores the widgets worth reaching in the m_ pointers, so a pointer stays null when
 * its part was not built. Clicks go out through the callbacks in m_actions, and nothing here
 * alters the family itself. Colours and texts are looked up while building and mostly written into
 * style sheets as fixed values, so a changed family, role or language needs a new view.
 */
#include "ui/screens/family/family_view.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/screens/family/family_role_rules.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/person_avatar.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kMemberAvatar = 40;
// Base colour of the OWNER badge: a faint version fills the background, and a lighter or darker
// one, chosen by theme brightness, colours the text.
const QColor kOwnerAmber(0xF5, 0x9E, 0x0B);

// Unscoped, so a value converts to the int that button() takes. The enumerator named text is
// hidden by any parameter or local of that name, which is why a function that compares against it
// must name its strings differently.
enum ButtonLook { filled, outlined, outlinedDanger, text };

// Makes a label that shows its string literally. QLabel would otherwise guess the format, and a
// family name or email containing markup would be rendered as rich text. Weight is on Qt's 100 to
// 900 scale, so 400 is normal and 700 bold.
QLabel* familyLabel(const QString& text, QWidget* parent, int pixelSize = 14, int weight = 400)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    return label;
}

// Gives "#AARRGGBB", because the default name() drops the alpha and the translucent tints would
// turn solid. The owner amber at 0.2 opacity has alpha 51, so it becomes "#33f59e0b".
QString hex(const QColor& color)
{
    return color.name(QColor::HexArgb);
}

} // namespace

// The family is only read during construction and not kept; what the rows need later is copied
// into m_rows and the click handlers. The actions are moved in, since they must live as long as
// the buttons.
FamilyView::FamilyView(const FamilyInfo& family, Viewer viewer, Actions actions, NetworkImageCache& pictures,
    const QString& apiBaseUrl, QWidget* parent)
    : QWidget(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("familyView"));
    // Falls back to the view itself when it is built without a parent, so the lookup always starts
    // from a real widget.
    const auto l10n = contextCatalogue(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(headerCard(family));
    // Being full is tested first, so a full family shows no invite code even to a role that may
    // invite. A role that may not invite sees neither card while seats remain.
    if (FamilyRoleRules::isFull(family))
        column->addWidget(fullCardFor(family));
    else if (FamilyRoleRules::allows(family.myRole, FamilyAction::invite))
        column->addWidget(inviteCardFor(family, viewer));
    column->addWidget(membersCard(family, viewer, pictures, apiBaseUrl));

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(8);
    // The three buttons are tested separately against the role table, so the set shown follows the
    // table alone. A refused action creates no button at all, rather than a disabled one.
    if (FamilyRoleRules::allows(family.myRole, FamilyAction::rename)) {
        m_rename = button(QStringLiteral("familyRename"), QStringLiteral(":/icons/edit.svg"), l10n->familyRename(), outlined);
        // The callback is tested first because calling an empty std::function throws; an action
        // left unset makes the press do nothing.
        connect(m_rename, &QPushButton::clicked, this, [this] { if (m_actions.rename) m_actions.rename(); });
        buttons->addWidget(m_rename);
    }
    if (FamilyRoleRules::allows(family.myRole, FamilyAction::deleteFamily)) {
        m_delete = button(QStringLiteral("familyDelete"), QStringLiteral(":/icons/delete_outlined.svg"), l10n->familyDelete(),
            outlinedDanger);
        connect(m_delete, &QPushButton::clicked, this, [this] { if (m_actions.deleteFamily) m_actions.deleteFamily(); });
        buttons->addWidget(m_delete);
    }
    if (FamilyRoleRules::allows(family.myRole, FamilyAction::leave)) {
        m_leave = button(QStringLiteral("familyLeave"), QStringLiteral(":/icons/logout.svg"), l10n->familyLeave(), outlinedDanger);
        connect(m_leave, &QPushButton::clicked, this, [this] { if (m_actions.leave) m_actions.leave(); });
        buttons->addWidget(m_leave);
    }
    column->addLayout(buttons);
    // Takes up the spare height, so the cards stay at the top at their natural size instead of
    // being spread apart.
    column->addStretch(1);
}

// Covers push buttons and tool buttons alike, including those inside the cards and member rows,
// because findChildren() searches the whole tree. Labels stay enabled, so the invite code can
// still be selected meanwhile.
void FamilyView::setBusy(bool busy)
{
    m_busy = busy;
    // Passing false enables every button found, whatever its state was before. A button that must
    // stay disabled for a reason of its own would need an exception here.
    for (QAbstractButton* pressable : findChildren<QAbstractButton*>())
        pressable->setEnabled(!busy);
}

// Creates a rounded box as a child of the view; the caller adds the layout and contents. The name
// serves as both object name and style selector, which keeps the border off the widgets inside. An
// invalid tint, which is what {} gives, selects the normal card surface.
QWidget* FamilyView::card(const QString& name, const QColor& tint)
{
    const AppColors colors = appColors(this);
    auto* box = new QWidget(this);
    box->setObjectName(name);
    // Makes a plain QWidget paint the background and border from its style sheet.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }")
            .arg(name, hex(tint.isValid() ? tint : colors.surfaceHigh), hex(colors.border)));
    return box;
}

// Creates a styled button as a child of the view, without connecting it. The style sheet selects
// by object name, so the name must be usable as a selector and must not be changed afterwards.
QPushButton* FamilyView::button(const QString& name, const QString& icon, const QString& label, int look)
{
    const AppColors colors = appColors(this);
    // The ink colours the icon in every look, and the label and icon agree: onAccent on the filled
    // look, error on the dangerous one, accent on the rest.
    const QColor ink = look == filled ? colors.onAccent : look == outlinedDanger ? colors.error : colors.accent;
    auto* pressable = new QPushButton(AppIcons::icon(icon, ink, 18), label, this);
    pressable->setObjectName(name);
    pressable->setCursor(Qt::PointingHandCursor);
    pressable->setMinimumHeight(look == text ? 36 : 44);
    QString style;
    switch (look) {
    case filled:
        style = QStringLiteral("QPushButton#%1 { background: %2; color: %3; border: none; border-radius: 22px; padding: 0 16px;"
                               " min-height: 44px; font-weight: 600; } QPushButton#%1:disabled { background: %4; }")
                    .arg(name, hex(colors.accent), hex(colors.onAccent), hex(color::withOpacity(colors.accent, 0.4)));
        break;
    case outlined:
    // The minimum height of 42 plus a 1px border above and below makes 44, the same as the
    // borderless filled look. The 22px radius is half of that, which gives round ends.
    case outlinedDanger:
        style = QStringLiteral("QPushButton#%1 { background: transparent; color: %2; border: 1px solid %3; border-radius: 22px;"
                               " padding: 0 16px; min-height: 42px; font-weight: 600; } QPushButton#%1:disabled { color: %4; border-color: %4; }")
                    .arg(name, hex(ink), hex(look == outlinedDanger ? color::withOpacity(colors.error, 0.6) : colors.border),
                        hex(colors.inkMuted));
        break;
    // Handles the text look, and any other int passed in.
    default:
        style = QStringLiteral("QPushButton#%1 { background: transparent; color: %2; border: none; padding: 0 8px;"
                               " min-height: 32px; font-weight: 600; } QPushButton#%1:disabled { color: %3; }")
                    .arg(name, hex(colors.accent), hex(colors.inkMuted));
        break;
    }
    pressable->setStyleSheet(style);
    return pressable;
}

// Always built, for every role. It fills the name, role, bar and count pointers, and the seats
// pointer only while there is room.
QWidget* FamilyView::headerCard(const FamilyInfo& family)
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    QWidget* box = card(QStringLiteral("familyHeaderCard"), {});
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(10);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    auto* icon = new QLabel(box);
    // Rendered at the screen's pixel ratio, so the icon stays sharp on high-density displays.
    icon->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/family_restroom.svg"), 32, colors.accent, devicePixelRatioF()));
    top->addWidget(icon);
    m_name = familyLabel(family.name, box, 20, 700);
    m_name->setObjectName(QStringLiteral("familyName"));
    m_name->setWordWrap(true);
    // The name takes all the spare width and wraps, so a long one grows downwards and the badge
    // keeps its natural size.
    top->addWidget(m_name, 1);
    // Shows the role string itself in capitals, not a text from the catalogue, so it is not
    // translated.
    m_role = familyLabel(family.myRole.toUpper(), box, 11, 700);
    m_role->setObjectName(QStringLiteral("familyRoleBadge"));
    m_role->setStyleSheet(QStringLiteral("QLabel#familyRoleBadge { background: %1; color: %2; border-radius: 10px;"
                                         " padding: 3px 10px; }")
            .arg(hex(color::withOpacity(colors.accent, 0.15)), hex(colors.accent)));
    top->addWidget(m_role, 0, Qt::AlignVCenter);
    column->addLayout(top);

    const bool full = FamilyRoleRules::isFull(family);
    m_bar = new QProgressBar(box);
    m_bar->setObjectName(QStringLiteral("familyMembersBar"));
    // The bar holds whole numbers, so the fill fraction is scaled to thousandths: 0.75 becomes
    // 750. The cast cuts off the remainder instead of rounding.
    m_bar->setRange(0, 1000);
    m_bar->setValue(int(FamilyRoleRules::fill(family) * 1000));
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(8);
    // Keeps the chosen colour readable from the widget, without parsing the style sheet. Both must
    // use the same condition.
    m_bar->setProperty("barColor", full ? colors.error : colors.accent);
    m_bar->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 4px; }"
                                        " QProgressBar::chunk { background: %2; border-radius: 4px; }")
            .arg(hex(colors.border), hex(full ? colors.error : colors.accent)));
    column->addWidget(m_bar);
    auto* counts = new QHBoxLayout;
    const int members = int(family.members.size());
    m_count = familyLabel(l10n->familyMembersCount(members, family.maxMembers), box, 13);
    m_count->setObjectName(QStringLiteral("familyMembersCount"));
    m_count->setStyleSheet(QStringLiteral("color: %1;").arg(hex(colors.inkSecondary)));
    counts->addWidget(m_count);
    counts->addStretch(1);
    // With 4 members and a limit of 6 the label reports 2 seats. A full family gets no label, so
    // m_seats stays null.
    if (!full) {
        m_seats = familyLabel(l10n->familySeatsLeft(family.maxMembers - members), box, 13, 600);
        m_seats->setObjectName(QStringLiteral("familySeatsLeft"));
        m_seats->setStyleSheet(QStringLiteral("color: %1;").arg(hex(colors.accent)));
        counts->addWidget(m_seats);
    }
    column->addLayout(counts);
    return box;
}

// Built only when the family has room and the role may invite, so everything created here, the
// code label included, is null otherwise.
QWidget* FamilyView::inviteCardFor(const FamilyInfo& family, const Viewer& viewer)
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    QWidget* box = card(QStringLiteral("familyInviteCard"), {});
    m_inviteCard = box;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(20, 18, 20, 14);
    column->setSpacing(12);
    column->addWidget(familyLabel(l10n->familyInvite(), box, 16, 700));
    // The hint appears only when nobody but the viewer is in the family.
    if (family.otherMembers(viewer.userId.value_or(QString())).isEmpty()) {
        m_alone = familyLabel(l10n->familyAloneHint(), box, 13);
        m_alone->setObjectName(QStringLiteral("familyAloneHint"));
        m_alone->setWordWrap(true);
        m_alone->setStyleSheet(QStringLiteral("color: %1;").arg(hex(colors.inkSecondary)));
        column->addWidget(m_alone);
    }
    m_inviteButton = button(QStringLiteral("familyInviteMember"), QStringLiteral(":/icons/person_add_outlined.svg"),
        l10n->familyInviteMember(), filled);
    // button() parents to the view, so the button is moved into the card it belongs to. setBusy()
    // still reaches it there.
    m_inviteButton->setParent(box);
    connect(m_inviteButton, &QPushButton::clicked, this, [this] { if (m_actions.invite) m_actions.invite(); });
    column->addWidget(m_inviteButton);

    auto* codeBox = new QWidget(box);
    codeBox->setObjectName(QStringLiteral("familyCodeBox"));
    codeBox->setAttribute(Qt::WA_StyledBackground);
    codeBox->setStyleSheet(QStringLiteral("#familyCodeBox { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(hex(colors.surface), hex(colors.border)));
    auto* codeRow = new QHBoxLayout(codeBox);
    codeRow->setContentsMargins(14, 10, 8, 10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* caption = familyLabel(l10n->familyInviteCode(), codeBox, 12);
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(hex(colors.inkSecondary)));
    texts->addWidget(caption);
    // Built by hand because it needs a fixed-width font, so the plain text format that
    // familyLabel() would set is set here too.
    m_code = new QLabel(family.inviteCode, codeBox);
    m_code->setObjectName(QStringLiteral("familyInviteCodeValue"));
    m_code->setTextFormat(Qt::PlainText);
    m_code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(22);
    mono.setWeight(QFont::Bold);
    // Adds 4 pixels after each character, so an eight-character code becomes 32 pixels wider and
    // is easier to read out.
    mono.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    m_code->setFont(mono);
    texts->addWidget(m_code);
    codeRow->addLayout(texts, 1);
    m_copyCode = new QToolButton(codeBox);
    m_copyCode->setObjectName(QStringLiteral("familyCopyCode"));
    m_copyCode->setIcon(AppIcons::icon(QStringLiteral(":/icons/content_copy.svg"), colors.inkSecondary, 20));
    m_copyCode->setIconSize({20, 20});
    m_copyCode->setAutoRaise(true);
    m_copyCode->setCursor(Qt::PointingHandCursor);
    m_copyCode->setToolTip(l10n->copyLabel());
    connect(m_copyCode, &QToolButton::clicked, this, [this] { if (m_actions.copyCode) m_actions.copyCode(); });
    codeRow->addWidget(m_copyCode);
    column->addWidget(codeBox);

    auto* links = new QHBoxLayout;
    m_copyLink = button(QStringLiteral("familyCopyLink"), QStringLiteral(":/icons/link.svg"), l10n->familyCopyLink(), text);
    m_copyLink->setParent(box);
    connect(m_copyLink, &QPushButton::clicked, this, [this] { if (m_actions.copyLink) m_actions.copyLink(); });
    links->addWidget(m_copyLink);
    // Checked apart from the invite right, so a role may share the code without being able to
    // replace it.
    if (FamilyRoleRules::allows(family.myRole, FamilyAction::regenerateCode)) {
        m_regenerate = button(QStringLiteral("familyRegenerateCode"), QStringLiteral(":/icons/refresh.svg"),
            l10n->familyRegenerateCode(), text);
        m_regenerate->setParent(box);
        connect(m_regenerate, &QPushButton::clicked, this, [this] { if (m_actions.regenerateCode) m_actions.regenerateCode(); });
        links->addWidget(m_regenerate);
    }
    links->addStretch(1);
    column->addLayout(links);
    return box;
}

// Takes the invite card's place, tinted with a faint error colour. The body text differs for the
// owner and for everyone else, but both state the member limit.
QWidget* FamilyView::fullCardFor(const FamilyInfo& family)
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    QWidget* box = card(QStringLiteral("familyFullCard"), color::withOpacity(colors.error, 0.10));
    m_fullCard = box;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    auto* icon = new QLabel(box);
    icon->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/groups_outlined.svg"), 24, colors.error, devicePixelRatioF()));
    top->addWidget(icon);
    auto* title = familyLabel(l10n->familyFullTitle(), box, 16, 700);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(hex(colors.error)));
    top->addWidget(title, 1);
    column->addLayout(top);
    m_fullBody = familyLabel(family.isOwner() ? l10n->familyFullOwnerBody(family.maxMembers)
                                              : l10n->familyFullMemberBody(family.maxMembers),
        box, 13);
    m_fullBody->setObjectName(QStringLiteral("familyFullBody"));
    m_fullBody->setWordWrap(true);
    m_fullBody->setStyleSheet(QStringLiteral("color: %1;").arg(hex(colors.inkSecondary)));
    column->addWidget(m_fullBody);
    return box;
}

// Adds one line per member, in the order of family.members, and records each in m_rows in that
// same order. The pointers in a row do not own anything: the widgets belong to the card.
QWidget* FamilyView::membersCard(const FamilyInfo& family, const Viewer& viewer, NetworkImageCache& pictures,
    const QString& apiBaseUrl)
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    const std::optional<ThemeData> theme = themeOf(this);
    // Uses the muted ink when no theme is found, so the "you" mark always has a colour.
    const QColor outline = theme ? theme->colorScheme.outline : colors.inkMuted;
    QWidget* box = card(QStringLiteral("familyMembersCard"), {});
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(20, 18, 12, 14);
    column->setSpacing(12);
    column->addWidget(familyLabel(l10n->familyMembers(), box, 16, 700));
    for (const FamilyMemberInfo& member : family.members) {
        MemberRow row;
        row.member = member;
        auto* line = new QHBoxLayout;
        line->setSpacing(12);
        row.avatar = new PersonAvatar(pictures, apiBaseUrl, kMemberAvatar, box);
        row.avatar->setLetter(FamilyRoleRules::initial(member));
        row.avatar->setPicture(member.avatarUrl.value_or(QString()));
        line->addWidget(row.avatar);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* nameLine = new QHBoxLayout;
        nameLine->setSpacing(6);
        row.name = new ElidedLabel(member.displayName(), TextLook(15, 600), [](const AppColors& c) { return c.ink; }, 1, box);
        row.name->setObjectName(QStringLiteral("familyMemberName"));
        // The name gets no stretch and the spacer after the marks takes the rest, so the "you"
        // mark and the owner badge sit right behind the name.
        nameLine->addWidget(row.name, 0);
        // With no user id known, no row is marked as the viewer's.
        if (viewer.userId && member.userId == *viewer.userId) {
            row.you = familyLabel(QStringLiteral(" (") + l10n->familyYou() + u')', box, 14);
            row.you->setObjectName(QStringLiteral("familyMemberYou"));
            row.you->setStyleSheet(QStringLiteral("color: %1;").arg(hex(outline)));
            nameLine->addWidget(row.you);
        }
        if (member.isOwner()) {
            row.owner = familyLabel(l10n->familyOwner(), box, 10, 700);
            row.owner->setObjectName(QStringLiteral("familyOwnerBadge"));
            // The text needs contrast with the pale amber behind it. On a dark theme the amber is
            // lightened; otherwise, also when no theme is found, darker(150) divides its
            // brightness by 1.5, from 245 to about 163.
            row.owner->setStyleSheet(QStringLiteral("QLabel#familyOwnerBadge { background: %1; color: %2; border-radius: 8px;"
                                                    " padding: 2px 8px; }")
                    .arg(hex(color::withOpacity(kOwnerAmber, 0.2)),
                        hex(theme && theme->colorScheme.brightness == Brightness::dark ? kOwnerAmber.lighter(130)
                                                                                      : kOwnerAmber.darker(150))));
            nameLine->addWidget(row.owner);
        }
        nameLine->addStretch(1);
        texts->addLayout(nameLine);
        // Created even for a member without an address, with empty text, so row.email is never
        // null.
        row.email = familyLabel(member.email.value_or(QString()), box, 12);
        row.email->setObjectName(QStringLiteral("familyMemberEmail"));
        row.email->setStyleSheet(QStringLiteral("color: %1;").arg(hex(colors.inkSecondary)));
        texts->addWidget(row.email);
        line->addLayout(texts, 1);
        if (FamilyRoleRules::canRemove(family, member, viewer.userId, viewer.lastReadOwnerId)) {
            row.remove = new QToolButton(box);
            row.remove->setObjectName(QStringLiteral("familyRemoveMember"));
            row.remove->setIcon(AppIcons::icon(QStringLiteral(":/icons/remove.svg"), colors.error, 22));
            row.remove->setIconSize({22, 22});
            row.remove->setAutoRaise(true);
            row.remove->setCursor(Qt::PointingHandCursor);
            row.remove->setToolTip(l10n->familyRemoveMember());
            // The button has only an icon, so a screen reader needs this name to announce it.
            row.remove->setAccessibleName(l10n->familyRemoveMember());
            // Captures the member by value: the loop variable refers into the caller's family,
            // which may be gone by the time of the click.
            connect(row.remove, &QToolButton::clicked, this, [this, member] {
                if (m_actions.remove)
                    m_actions.remove(member);
            });
            line->addWidget(row.remove);
        }
        column->addLayout(line);
        m_rows.append(row);
    }
    return box;
}

} // namespace quillmere

#include "moc_family_view.cpp"
