// A sheet is a child of the window, not of the root view: what it shows finds the application
// context there (the family invite sheet's Share reaches the host's share plugin through it).
#include "root_view_fixture.h"

#include "services/family/family_info.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_context_scope.h"
#include "ui/widgets/family_invite_sheet.h"

#include <gtest/gtest.h>

namespace quillmere::test {
namespace sheet_context_test {

class SheetContext : public RootViewTest {};

TEST_F(SheetContext, WhatASheetShowsFindsTheApplicationContext)
{
    FamilyInfo family;
    family.name = QStringLiteral("Home");
    family.inviteCode = QStringLiteral("ab12cd34");
    family.members.append(FamilyMemberInfo{QStringLiteral("u1")});
    auto showing = showFamilyInviteSheet(m_root, family);
    settle();
    auto* sheet = m_window->findChild<FamilyInviteSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(AppContextScope::of(sheet), m_context.get());
    AdaptiveSheet::of(sheet)->finish();
    settle();
}

} // namespace sheet_context_test
} // namespace quillmere::test
