/*
 * Tests the sheet that invites people into a family, from its member count and copy rows to its QR
 * code and share message. The fixture attaches the application context to the window, open()
 * starts the sheet as a coroutine and keeps its task in m_task, and a test that opens several
 * sheets finishes and awaits each one before the next. The expected values come from the
 * FamilyInfo that familyOf() builds, so link, code and counts can be worked out by hand.
 */
#include "../screens/share/share_ui_fixture.h"

#include "platform/barcode_image_decoder.h"
#include "support/screenshot.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_context_scope.h"
#include "ui/widgets/family_invite_sheet.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace quillmere::test {
namespace family_invite_sheet_test {

// Members get the ids u1, u2 and so on, so the owner u1 is among them whenever members is at least
// 1. The name holds markup, which lets a test tell a plain text label from a rich text one.
FamilyInfo familyOf(int members, int maxMembers, const QString& code = QStringLiteral("ab12cd34"))
{
    FamilyInfo family;
    family.id = QStringLiteral("fam_1");
    family.name = QStringLiteral("The <b>Millers</b>");
    family.ownerId = QStringLiteral("u1");
    family.inviteCode = code;
    family.maxMembers = maxMembers;
    for (int i = 0; i < members; ++i)
        family.members.append(FamilyMemberInfo{QStringLiteral("u%1").arg(i + 1)});
    return family;
}

class FamilyInviteSheetTest : public ShareUiTest {
protected:
    // The base set-up comes first because the next line dereferences m_window and m_context.
    void SetUp() override
    {
        ShareUiTest::SetUp();
        AppContextScope::attach(m_window.get(), *m_context);
    }

    // A test that stops at a failed ASSERT leaves its sheet open. Finishing what is left and
    // settling lets the waiting coroutine end while the window still stands.
    void TearDown() override
    {
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>())
            sheet->finish();
        settle();
        ShareUiTest::TearDown();
    }

    // The window takes its width before the sheet opens, so the sheet is laid out for that width
    // from the start. The lookup returns the first sheet found under the window, or null, so an
    // earlier sheet must be gone by then.
    FamilyInviteSheet* open(const FamilyInfo& family, int width = 1280)
    {
        m_window->resize(width, 900);
        settle();
        m_task.emplace(showFamilyInviteSheet(m_routerView, family));
        settle();
        return m_window->findChild<FamilyInviteSheet*>();
    }

    // A row that is not found gives an empty string, which fails the caller's comparison with a
    // message. A row that is found must hold a label named copyValue.
    QString rowValue(FamilyInviteSheet* sheet, const char* row) const
    {
        auto* box = sheet->findChild<QWidget*>(QString::fromLatin1(row));
        return box ? box->findChild<QLabel*>(QStringLiteral("copyValue"))->text() : QString();
    }

    std::optional<QCoro::Task<void>> m_task;
};

TEST_F(FamilyInviteSheetTest, CountsTheMembersAndTheSpotsLeft)
{
    // The spots left are the maximum less the members: 5 - 2 = 3, 5 - 4 = 1 and 5 - 5 = 0. One
    // spot takes the singular, none takes the plural.
    const struct {
        int members;
        const char* line;
    } cases[] = {{2, "2 of 5 members · 3 spots left"}, {4, "4 of 5 members · 1 spot left"},
        {5, "5 of 5 members · 0 spots left"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        FamilyInviteSheet* sheet = open(familyOf(c.members, 5));
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->countLine()->text(), QString::fromUtf8(c.line));
        // Finishing comes before the await, since the task runs for as long as the sheet is open.
        AdaptiveSheet::of(sheet)->finish();
        await(std::move(*m_task));
    }
}

TEST_F(FamilyInviteSheetTest, EachCopyRowPutsExactlyItsValueOnTheClipboard)
{
    FamilyInviteSheet* sheet = open(familyOf(2, 5));
    ASSERT_NE(sheet, nullptr);
    const auto* title = sheet->findChild<QLabel*>(QStringLiteral("familyInviteTitle"));
    EXPECT_EQ(title->text(), QStringLiteral("Invite to The <b>Millers</b>"));
    // text() returns the same string in either format, so the format needs its own check: a label
    // left to detect rich text would show the name in bold and hide the tags.
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    const struct {
        const char* row;
        const char* value;
        const char* toast;
    } rows[] = {{"familyInviteLinkRow", "https://quillmere.app/family/join/ab12cd34", "Invite link copied!"},
        {"familyInviteCodeRow", "ab12cd34", "Invite code copied!"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(rowValue(sheet, r.row), QString::fromLatin1(r.value));
        auto* copy = sheet->findChild<QWidget*>(QString::fromLatin1(r.row))->findChild<QToolButton*>(QStringLiteral("copyButton"));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->toolTip(), QStringLiteral("Copy"));
        copy->click();
        EXPECT_EQ(clipboard(), QString::fromLatin1(r.value));
        EXPECT_EQ(toast(), QString::fromLatin1(r.toast));
    }
}

TEST_F(FamilyInviteSheetTest, TheQrCodeTheLinkRowAndTheMessageCarryOneEncodedLink)
{
    // A code the server should never make, but one that must not break out of its segment.
    FamilyInviteSheet* sheet = open(familyOf(3, 6, QStringLiteral("a/b?c#d")));
    ASSERT_NE(sheet, nullptr);
    // Each reserved character is percent-encoded: / becomes %2F, ? becomes %3F and # becomes %23.
    // Left as they are, they would start a new segment, a query and a fragment.
    const QString link = QStringLiteral("https://quillmere.app/family/join/a%2Fb%3Fc%23d");
    EXPECT_EQ(sheet->link(), link);
    EXPECT_EQ(rowValue(sheet, "familyInviteLinkRow"), link);
    // The code row keeps the raw code; the encoding belongs to the link alone.
    EXPECT_EQ(rowValue(sheet, "familyInviteCodeRow"), QStringLiteral("a/b?c#d"));

    const QImage qr = sheet->qrCode();
    ASSERT_FALSE(qr.isNull());
    EXPECT_EQ(qr.pixelColor(0, 0), QColor(Qt::white)); // the quiet zone
    // Reading the image back proves that the code can be scanned and what it says, whatever its
    // size or pattern.
    const BarcodeImageResult decoded = BarcodeImageDecoder::decode(qr);
    ASSERT_TRUE(decoded.found()) << decoded.error.toStdString();
    EXPECT_EQ(decoded.capture->codes.value(0).rawValue, std::optional(link));

    sheet->shareButton()->click();
    // The share call may arrive after the click returns, so the test waits for it before reading
    // the last call.
    ASSERT_TRUE(waitUntil([&] { return !m_shareCalls.isEmpty(); }));
    EXPECT_EQ(m_shareCalls.constLast().arguments.value(QStringLiteral("text")).toString(),
        QStringLiteral("Join my family on Quillmere! Code: a/b?c#d or use this link: ") + link);
    EXPECT_EQ(m_shareCalls.constLast().arguments.value(QStringLiteral("subject")).toString(),
        QStringLiteral("Join my Quillmere family"));
}

TEST_F(FamilyInviteSheetTest, Screenshots)
{
    // Two themes and two widths give four pictures, named like family_invite_sheet_700_light. The
    // check is that each was saved, not what it shows.
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        for (const int width : {700, 1280}) {
            FamilyInviteSheet* sheet = open(familyOf(2, 5), width);
            ASSERT_NE(sheet, nullptr);
            settle();
            EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("family_invite_sheet_%1_%2").arg(width).arg(theme)).isEmpty());
            AdaptiveSheet::of(sheet)->finish();
            await(std::move(*m_task));
        }
    }
}

} // namespace family_invite_sheet_test
} // namespace quillmere::test
