/*
 * Builds a column of a handle, the cookbook's name, a subtitle and one row per member, and opens
 * it in an adaptive sheet. The labels take their texts once, in the constructor, while the avatars
 * read the theme and ask for their picture at each paint. The shared picture store gives an empty
 * image until a download ends, and its signal then repaints the avatars.
 */
#include "ui/screens/cookbooks/cookbook_members_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/screens/cookbooks/cookbook_avatar_painter.h"
#include "ui/screens/cookbooks/cookbook_pictures.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/sheet_chrome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Avatars are decoded 80 pixels high, which covers this size at a device ratio of 2: 40 × 2 = 80.
constexpr int kAvatar = 40;

// One member's picture, repainted when the pictures arrive.
class MemberAvatar final : public QWidget {
public:
    MemberAvatar(CookbookMember member, CookbookPictures& pictures, QWidget* parent)
        : QWidget(parent), m_member(std::move(member)), m_pictures(&pictures)
    {
        setFixedSize(kAvatar, kAvatar);
        // The signal does not say which picture came, so each avatar repaints and looks up its
        // own.
        connect(&pictures, &CookbookPictures::pictureReady, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const AppColors colors = appColors(this);
        const std::optional<ThemeData> theme = themeOf(this);
        const cookbook_avatars::AvatarLook look{theme ? theme->colorScheme.primaryContainer : colors.accent,
            theme ? theme->colorScheme.onPrimaryContainer : colors.onAccent, colors.surface};
        const QString url = m_member.avatarUrl.value_or(QString());
        // The look-up in paint also starts the download the first time. A null image goes in when
        // the member has no address or the picture store has been destroyed.
        cookbook_avatars::paintAvatar(painter, QRectF(rect()), m_member,
            m_pictures && !url.isEmpty() ? m_pictures->avatar(url) : QImage(), look);
    }

private:
    CookbookMember m_member;
    // Clears itself when the pictures go, since the sheet and the pictures have different owners.
    QPointer<CookbookPictures> m_pictures;
};

} // namespace

CookbookMembersSheet::CookbookMembersSheet(const QString& cookbookName, QList<CookbookMember> members,
    CookbookPictures& pictures, QWidget* parent)
    : QWidget(parent), m_members(std::move(members))
{
    const AppColors colors = appColors(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 20);
    column->setSpacing(6);
    column->addWidget(new SheetHandle(8, 8, this));
    auto* title = new QLabel(cookbookName, this);
    title->setObjectName(QStringLiteral("membersSheetTitle"));
    // Names are free text: without this, QLabel could take one with tags in it for rich text.
    title->setTextFormat(Qt::PlainText);
    title->setProperty("textStyle", QStringLiteral("titleLarge"));
    QFont titleFont = title->font();
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    column->addWidget(title);
    auto* line = new QLabel(contextCatalogue(this)->cookbookMembersSubtitle(), this);
    line->setTextFormat(Qt::PlainText);
    line->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(colors.inkMuted.name(QColor::HexArgb)));
    column->addWidget(line);
    column->addSpacing(8);
    // Reads the field because the parameter was already moved from in the initialiser list.
    for (const CookbookMember& member : m_members) {
        auto* row = new QHBoxLayout;
        row->setSpacing(14);
        row->addWidget(new MemberAvatar(member, pictures, this));
        auto* name = new QLabel(member.name.value_or(contextCatalogue(this)->cookbookMemberFallbackName()), this);
        name->setObjectName(QStringLiteral("memberName"));
        name->setTextFormat(Qt::PlainText);
        name->setStyleSheet(QStringLiteral("color: %1; font-size: 15px;").arg(colors.ink.name(QColor::HexArgb)));
        row->addWidget(name, 1);
        column->addLayout(row);
    }
}

QStringList CookbookMembersSheet::rowNames() const
{
    // Relies on the object name set in the constructor; the labels come back in the order the rows
    // were made.
    QStringList names;
    for (const QLabel* label : findChildren<QLabel*>(QStringLiteral("memberName")))
        names.append(label->text());
    return names;
}

void showCookbookMembers(QWidget* context, const QString& cookbookName, const QList<CookbookMember>& members,
    CookbookPictures& pictures)
{
    AdaptiveSheetOptions options;
    options.isScrollControlled = false;
    // Captures by reference, so the builder may run only while this call is still in progress.
    showAdaptiveSheet(context, [&](QWidget* host) {
        return new CookbookMembersSheet(cookbookName, members, pictures, host);
    }, options);
}

} // namespace quillmere

#include "moc_cookbook_members_sheet.cpp"
