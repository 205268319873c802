/*
 * Checks the top part of the signed-in account page: the name, address and avatar it shows, the
 * sheet that edits the name and the sheet that changes the picture. The tests that need the page
 * sign in through signedInPage() and then reach the widgets through header(). A fault is queued on
 * the fake before the action that sends the request, and it shapes that reply. Outcomes are read
 * from the toast, the header, the auth state and the user the fake has stored. Sheets and toasts
 * come and go with a delay, so the tests wait for one to close before they open the next.
 */
#include "account_page_fixture.h"

#include "platform/plugin_registry.h"
#include "support/image_bytes.h"
#include "support/param_name.h"
#include "ui/screens/account/avatar_sheet.h"
#include "ui/screens/account/edit_name_sheet.h"
#include "ui/screens/account/profile_avatar.h"
#include "ui/screens/account/profile_header.h"
#include "ui/widgets/network_image_view.h"
#include "ui/widgets/touch_row.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace profile_header_test {

using namespace quillmere;
using namespace quillmere::test;
using Header = quillmere::ProfileHeader;

// Hides the widget of the same name in this namespace; the tests name that one through the Header
// alias.
class ProfileHeader : public AccountPageTest {
protected:
    // The desktop's picker, as the host registers it: it hands over m_pick, or cancels when
    // that is empty. The context reads the channel when it is made.
    void makeContext() override
    {
        // The handler reads m_pick when it is called, not when it is registered, so a test can
        // change the answer after the context has been made.
        m_account.plugins.ensureChannel(QStringLiteral("quillmere/file_open"))
            .setHandler([this](const QString&, const QVariant&) { return ChannelReply::success(m_pick); });
        AccountPageTest::makeContext();
    }

    Header* header() const
    {
        // Looked up at each call and not stored, since a change of session can replace the body.
        // The result is null while no signed-in body exists, so a test must have signed in before
        // it uses this.
        auto* body = m_window->findChild<SignedInBody*>();
        return body ? body->header() : nullptr;
    }

    // Opens the name sheet, types the name and saves it.
    void saveName(const QString& name)
    {
        // Returns right after the click, without waiting for the server's answer; the caller waits
        // for the toast. A failed assertion in here leaves only this helper, and the test itself
        // goes on.
        header()->nameRow()->click();
        auto* sheet = openSheetContent<EditNameSheet>();
        ASSERT_NE(sheet, nullptr);
        sheet->field()->setText(name);
        ASSERT_TRUE(sheet->saveButton()->isEnabled());
        sheet->saveButton()->click();
    }

    // The picker's next answer: a copy of a picture, as the desktop's picker writes one.
    void offerPicture()
    {
        QImage picture(QSize(64, 48), QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        m_pick = m_dir.write(QStringLiteral("pick.jpg"), encodedImage(picture, "JPEG"));
    }

    // Starts empty, so a pick is a cancelled one until offerPicture() has been called.
    QString m_pick;
};

TEST_F(ProfileHeader, AUserWithoutANameShowsTheAddressLocalPartAndItsLetterAndAnEmptyField)
{
    // Queued before signing in, because the session takes its user from this reply. With a null
    // name the header shows the part before the @, "zoe.k", and the avatar its capital "Z".
    m_account.fake.addFault("GET", QStringLiteral("/v1/auth/me"), 0,
        FakeFault{200, R"({"user":{"id":"u1","email":"zoe.k@example.org","name":null}})"});
    ASSERT_NE(signedInPage(), nullptr);
    EXPECT_EQ(header()->nameText(), QStringLiteral("zoe.k"));
    EXPECT_EQ(header()->emailText(), QStringLiteral("zoe.k@example.org"));
    EXPECT_EQ(header()->avatar()->letter(), QStringLiteral("Z"));
    EXPECT_TRUE(header()->avatar()->showsLetter());
    header()->nameRow()->click();
    auto* sheet = openSheetContent<EditNameSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->field()->text(), QString());
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    EXPECT_EQ(sheet->errorText(), QString()); // empty: no error, just disabled
}

TEST_F(ProfileHeader, TheLetterAvatarIsTheDisplayNamesFirstLetterOrAQuestionMark)
{
    const struct {
        const char* name;
        std::optional<QString> userName;
        const char* email;
        const char* letter;
    } cases[] = {
        {"name", QStringLiteral("ann"), "ann@example.org", "A"},
        {"no name", std::nullopt, "ben@example.org", "B"},
        {"empty name", QString(), "ann@example.org", "?"},
        {"neither", std::nullopt, "", "?"},
        {"non-Latin", QStringLiteral("élodie"), "", "É"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AuthUser user;
        user.email = QString::fromUtf8(c.email);
        user.name = c.userName;
        EXPECT_EQ(Header::avatarFallback(user), QString::fromUtf8(c.letter));
    }
}

TEST_F(ProfileHeader, AServerPathIsLoadedFromTheAvatarAddressAndAWebLinkAsItIs)
{
    const struct {
        const char* avatar;
        QString expected;
    } cases[] = {
        {"ab12/cd34.jpg", m_account.fake.baseUrl().toString() + QStringLiteral("/v1/web/avatar/ab12/cd34.jpg")},
        {"https://cdn.example.org/a.png", QStringLiteral("https://cdn.example.org/a.png")},
    };
    ASSERT_NE(signedInPage(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.avatar);
        // The current user is copied and published again with the same token, so that only the
        // avatar differs and the page stays signed in.
        AuthUser user = *m_context->auth().value().user;
        user.avatarUrl = QString::fromUtf8(c.avatar);
        m_context->auth().publish(AuthState::signedIn(user, *m_context->auth().value().token));
        settle();
        ASSERT_NE(header()->avatar()->picture(), nullptr);
        EXPECT_EQ(header()->avatar()->picture()->source(), c.expected);
    }
    // Neither picture can be had here: the letter stays in view.
    ASSERT_TRUE(waitUntil([&] { return header()->avatar()->picture()->state() == NetworkImageView::State::Failed; }));
    EXPECT_TRUE(header()->avatar()->showsLetter());
}

TEST_F(ProfileHeader, TheNameFieldChecksTheTrimmedTextAndCountsTheUntrimmedOne)
{
    ASSERT_NE(signedInPage(), nullptr);
    header()->nameRow()->click();
    auto* sheet = openSheetContent<EditNameSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->field()->text(), QStringLiteral("Ann"));
    EXPECT_TRUE(sheet->field()->hasFocus());
    // The rules look at the trimmed text and the counter at the raw text: "  a  " is one character
    // to the length rule but counts as 5/30. Three spaces trim to nothing, which disables the
    // button without an error. An apostrophe is refused while a hyphen, comma, "!" and "?" pass,
    // and three Chinese characters satisfy the minimum of two.
    const struct {
        const char* text;
        const char* error;
        bool enabled;
        const char* counter;
    } cases[] = {
        {"  a  ", "Name must be at least 2 characters", false, "5/30"},
        {"a@", "Name contains unsupported characters", false, "2/30"},
        {"@", "Name contains unsupported characters", false, "1/30"}, // the character error wins
        {"Zoë-Ann", "", true, "7/30"},
        {"Ann O'Neil", "Name contains unsupported characters", false, "10/30"},
        {"李小龙", "", true, "3/30"},
        {"Hi! Me, again?", "", true, "14/30"},
        {"   ", "", false, "3/30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        sheet->field()->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(sheet->errorText(), QString::fromUtf8(c.error));
        EXPECT_EQ(sheet->saveButton()->isEnabled(), c.enabled);
        EXPECT_EQ(sheet->counter()->text(), QString::fromUtf8(c.counter));
    }
    // Empties the spaces left by the last case, so that the 30 characters kept all come from the
    // typed keys.
    sheet->field()->clear();
    QTest::keyClicks(sheet->field(), QString(35, QLatin1Char('x')));
    EXPECT_EQ(sheet->field()->text().size(), 30); // input beyond 30 is refused
    EXPECT_EQ(sheet->counter()->text(), QStringLiteral("30/30"));
}

TEST_F(ProfileHeader, ASavedNameReachesTheServerAndTheHeaderAndASecondChangeMeetsTheCooldown)
{
    ASSERT_NE(signedInPage(), nullptr);
    saveName(QStringLiteral("  Annie  "));
    // The first sheet must be gone before saveName() runs again, as the lookup returns the first
    // visible sheet and could pick the closing one.
    EXPECT_TRUE(sheetClosed<EditNameSheet>());
    ASSERT_TRUE(toastSays(QStringLiteral("Profile updated")));
    EXPECT_EQ(m_account.fake.user(QStringLiteral("u1"))->name, QStringLiteral("Annie"));
    EXPECT_EQ(header()->nameText(), QStringLiteral("Annie"));

    AppSnackbar::dismiss();
    saveName(QStringLiteral("Anna"));
    // The cooldown is 14 days, 1,209,600,000 ms, counted from the change time the fake recorded.
    // The date is worked out in UTC, as a local zone could land on the day before or after.
    const qint64 nextMs = m_account.fake.user(QStringLiteral("u1"))->nameChangedAtMs + 14LL * 24 * 3600 * 1000;
    const QString date = QDateTime::fromMSecsSinceEpoch(nextMs, Qt::UTC).date().toString(Qt::ISODate);
    // Waits for the fixed beginning only, so that a wrong date fails in the comparison below with
    // both texts printed.
    ASSERT_TRUE(waitUntil([&] { return toastText().startsWith(QStringLiteral("You can change your name again on ")); }));
    EXPECT_EQ(toastText(), QStringLiteral("You can change your name again on ") + date);
    EXPECT_EQ(header()->nameText(), QStringLiteral("Annie"));
}

// One refused reply and the toast it must produce; warning says whether that toast carries the
// warning accent.
struct RefusalCase {
    const char* name;
    int status;
    const char* body;
    const char* toast;
    bool warning;
};

class ProfileHeaderRefusals : public ProfileHeader, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ProfileHeaderRefusals, ARefusedNameSaysWhy)
{
    const RefusalCase& c = GetParam();
    ASSERT_NE(signedInPage(), nullptr);
    m_account.fake.addFault("PATCH", QStringLiteral("/v1/auth/profile"), 0, FakeFault{c.status, QByteArray(c.body)});
    saveName(QStringLiteral("Annie"));
    ASSERT_TRUE(toastSays(QString::fromUtf8(c.toast)));
    const QColor warningAccent(0xFFE65100);
    // Compares two booleans, so a plain failure that wrongly takes the warning colour fails too.
    // The snackbar can be dereferenced because toastSays() has just matched a non-empty text on
    // it.
    EXPECT_EQ(AppSnackbar::current()->accent() == warningAccent, c.warning);
    EXPECT_EQ(header()->nameText(), QStringLiteral("Ann"));
}

// A date with an offset is converted to UTC first: 01:00 at +05:00 is 20:00 the day before, hence
// 2025-03-06. Without a zone the date stays as written, and a missing or unreadable one becomes
// "soon". A 400 passes on the server's own text if there is one, while the texts of a 500 and of a
// 429 that is no cooldown are replaced by the general message.
INSTANTIATE_TEST_SUITE_P(ProfileHeader, ProfileHeaderRefusals,
    ::testing::Values(
        RefusalCase{"CooldownInUtc", 429, R"({"error":"name_cooldown","nextChangeAt":"2025-03-07T10:00:00Z"})",
            "You can change your name again on 2025-03-07", true},
        RefusalCase{"CooldownWithAnOffsetGivesTheUtcDate", 429, R"({"error":"name_cooldown","nextChangeAt":"2025-03-07T01:00:00+05:00"})",
            "You can change your name again on 2025-03-06", true},
        RefusalCase{"CooldownWithoutAZoneAsWritten", 429, R"({"error":"name_cooldown","nextChangeAt":"2025-03-07T23:30:00"})",
            "You can change your name again on 2025-03-07", true},
        RefusalCase{"CooldownWithoutADate", 429, R"({"error":"name_cooldown"})", "You can change your name again on soon", true},
        RefusalCase{"CooldownWithAnUnreadableDate", 429, R"({"error":"name_cooldown","nextChangeAt":"next week"})",
            "You can change your name again on soon", true},
        RefusalCase{"TooManyRequestsOfAnotherKind", 429, R"({"error":"rate_limited"})", "Failed to update profile", false},
        RefusalCase{"BadRequestWithTheServersText", 400, R"({"error":"Name is taken"})", "Name is taken", true},
        RefusalCase{"BadRequestWithoutText", 400, R"({})", "Failed to update profile", true},
        RefusalCase{"BadRequestThatIsNoJson", 400, "<html>", "Unknown error", true},
        RefusalCase{"ServerError", 500, R"({"error":"boom"})", "Failed to update profile", false}),
    ParamName());

TEST_F(ProfileHeader, RemovePhotoIsOfferedOnlyForAUserWithAPicture)
{
    ASSERT_NE(signedInPage(), nullptr);
    // Absent and empty both mean no picture; only the third value, a real path, brings the remove
    // row.
    for (const std::optional<QString>& avatar : {std::optional<QString>(), std::optional<QString>(QString()),
             std::optional<QString>(QStringLiteral("u1/1.jpg"))}) {
        SCOPED_TRACE(avatar.value_or(QStringLiteral("<absent>")).toStdString());
        AuthUser user = *m_context->auth().value().user;
        user.avatarUrl = avatar;
        m_context->auth().publish(AuthState::signedIn(user, *m_context->auth().value().token));
        settle();
        header()->avatar()->click();
        auto* sheet = openSheetContent<AvatarSheet>();
        ASSERT_NE(sheet, nullptr);
        EXPECT_NE(sheet->chooseRow(), nullptr);
        EXPECT_EQ(sheet->removeRow() != nullptr, !avatar.value_or(QString()).isEmpty());
        AdaptiveSheet::of(sheet)->finish();
        // Otherwise the next round could find this sheet and check the wrong user's rows.
        ASSERT_TRUE(sheetClosed<AvatarSheet>());
    }
}

TEST_F(ProfileHeader, APickedPictureIsUploadedAndSetWhileTheCircleIgnoresTaps)
{
    ASSERT_NE(signedInPage(), nullptr);
    offerPicture();
    m_account.fake.addFault("POST", QStringLiteral("/v1/images/upload"), 1, FakeFault{0, {}, 600});
    header()->avatar()->click();
    auto* sheet = openSheetContent<AvatarSheet>();
    ASSERT_NE(sheet, nullptr);
    sheet->chooseRow()->click();
    ASSERT_TRUE(waitUntil([&] { return header()->isBusy(); }));
    EXPECT_FALSE(header()->avatar()->showsLetter()); // the ring instead
    // The first sheet has to be gone, or the check after the second tap would find it and not a
    // new one.
    ASSERT_TRUE(sheetClosed<AvatarSheet>());
    header()->avatar()->click();
    EXPECT_EQ(openSheetContent<AvatarSheet>(), nullptr); // no sheet while busy
    ASSERT_TRUE(toastSays(QStringLiteral("Profile picture updated")));
    EXPECT_FALSE(header()->isBusy());
    // The name the fake gave the single upload must turn up in its stored user, in the auth state
    // and, behind the avatar address, in the picture's source.
    const QStringList uploads = m_account.fake.uploadedPictures();
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_EQ(m_account.fake.user(QStringLiteral("u1"))->avatarUrl, uploads.first());
    EXPECT_EQ(m_context->auth().value().user->avatarUrl, uploads.first());
    EXPECT_EQ(header()->avatar()->picture()->source(),
        m_account.fake.baseUrl().toString() + QStringLiteral("/v1/web/avatar/") + uploads.first());
}

TEST_F(ProfileHeader, ACancelledPickEndsQuietlyAndARefusedUpdateSaysSo)
{
    ASSERT_NE(signedInPage(), nullptr);
    header()->avatar()->click();
    openSheetContent<AvatarSheet>()->chooseRow()->click();
    ASSERT_TRUE(sheetClosed<AvatarSheet>());
    ASSERT_TRUE(waitUntil([&] { return !header()->isBusy(); }));
    settle();
    // No pick has been offered yet, so the picker cancels: no toast appears and no profile update
    // is sent.
    EXPECT_EQ(AppSnackbar::current(), nullptr);
    EXPECT_EQ(m_account.fake.callCount("PATCH", u"/v1/auth/profile"), 0);

    offerPicture();
    // Only the profile update is made to fail, so the refusal comes after a picture has been
    // chosen. The header must leave its busy state on this path as well.
    m_account.fake.addFault("PATCH", QStringLiteral("/v1/auth/profile"), 0, FakeFault{500, "{}"});
    header()->avatar()->click();
    openSheetContent<AvatarSheet>()->chooseRow()->click();
    ASSERT_TRUE(toastSays(QStringLiteral("Failed to update profile picture")));
    EXPECT_FALSE(header()->isBusy());
}

TEST_F(ProfileHeader, RemovingThePhotoClearsItOnTheServerAndShowsTheLetter)
{
    // Gives the session a picture from the start, without which the sheet would have no remove
    // row.
    m_account.fake.addFault("GET", QStringLiteral("/v1/auth/me"), 0,
        FakeFault{200, R"({"user":{"id":"u1","email":"ann@example.org","name":"Ann","avatarUrl":"u1/old.jpg"}})"});
    ASSERT_NE(signedInPage(), nullptr);
    ASSERT_NE(header()->avatar()->picture(), nullptr);
    header()->avatar()->click();
    auto* sheet = openSheetContent<AvatarSheet>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->removeRow(), nullptr);
    sheet->removeRow()->click();
    ASSERT_TRUE(toastSays(QStringLiteral("Profile picture updated")));
    EXPECT_EQ(m_account.fake.user(QStringLiteral("u1"))->avatarUrl, std::nullopt);
    // After a removal there is no picture view at all, unlike a failed load, where the view stays
    // and the letter is shown.
    EXPECT_EQ(header()->avatar()->picture(), nullptr);
    EXPECT_TRUE(header()->avatar()->showsLetter());
}

} // namespace profile_header_test
